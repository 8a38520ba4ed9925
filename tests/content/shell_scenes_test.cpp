// The shell's screens as a child sees them, in both languages, against their reference pictures
// (tests/render/reference/shell_*.png; refresh with QX5_UPDATE_REFERENCES=1 and look first),
// and the way from the splash to the programming scene by touch.
#include "content/content_registry.h"
#include "content/programming_scene.h"
#include "content/shell_scenes.h"
#include "engine/native_bridge.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "render/reference_image.h"
#include "render/renderer.h"
#include "render/scene_renderer.h"
#include "shell/device_language.h"
#include "shell/privacy_engine.h"
#include "support/harness.h"
#include "ui/rect_transform.h"
#include "ui/screen.h"

#include <gtest/gtest.h>

using namespace qx5;

namespace {

class ShellScenesTest : public ::testing::Test {
protected:
    ShellScenesTest()
    {
        Screen::SetSize({ 1280, 720 });
        RegisterContent();
        RegisterProgrammingScene();
        Settings::Close(); // no consent stored
        NativeBridge::SetCurrent(nullptr); // a desktop bridge with the shell's classes
    }
    ~ShellScenesTest() override
    {
        SetDeviceLanguageOverride(std::nullopt);
        NativeBridge::SetCurrent(nullptr);
        Settings::Close();
    }

    Vector2 Centre(const std::string& path)
    {
        GameObject* object = harness.GetWorld().Find(path);
        EXPECT_NE(object, nullptr) << path;
        if (!object)
            return {};
        Rect rect = RectTransform::Of(*object)->WorldRect();
        return { rect.x + rect.width / 2, rect.y + rect.height / 2 };
    }
    void Tap(const std::string& path)
    {
        const Vector2 at = Centre(path);
        harness.TouchAt(0, TouchPhase::Began, at);
        harness.Step();
        harness.TouchAt(0, TouchPhase::Ended, at);
        harness.Step();
    }
    void ExpectPicture(const std::string& name)
    {
        std::string error;
        auto renderer = Renderer::InMemory(1280, 720, error);
        ASSERT_NE(renderer, nullptr) << error;
        SceneRenderer drawer;
        drawer.Draw(*renderer, harness.GetWorld());
        test::ExpectMatchesReference(renderer->ReadPixels(), name);
    }

    test::Harness harness;
};

constexpr const char* kConfirm = "PrivacyDialogCanvas(Clone)/PrivacyDialog/Card/Confirm";

TEST_F(ShellScenesTest, ConsentDialogAndMainSceneInBothLanguages)
{
    for (const char* language : { "en", "zh" }) {
        SCOPED_TRACE(language);
        SetDeviceLanguageOverride(std::string(language) == "zh");
        Settings::DeleteAll(); // each language asks for consent afresh
        ASSERT_TRUE(harness.GetWorld().LoadSceneNow(kSplashSceneName));
        harness.Step(2);
        ExpectPicture(std::string("shell_consent_") + language);
        PrivacyEngine::setGranted(); // the root starts in the main scene and would ask again
        ASSERT_TRUE(harness.GetWorld().LoadSceneNow(kMainSceneName));
        harness.Step(2);
        ExpectPicture(std::string("shell_main_") + language);
    }
}

TEST_F(ShellScenesTest, SplashToProgrammingSceneByTouch)
{
    ASSERT_TRUE(harness.GetWorld().LoadSceneNow(kSplashSceneName));
    harness.Step();
    Tap(kConfirm);
    harness.Step(95); // 1.5 s
    ASSERT_EQ(harness.GetWorld().SceneName(), kMainSceneName);
    Tap("Canvas/Start");
    harness.Step();
    EXPECT_EQ(harness.GetWorld().SceneName(), "QX5SampleScene");
    EXPECT_NE(harness.GetWorld().Find("Canvas/Stage/Toolbar/Back"), nullptr);
}

// The gate stands in front of every link of the main scene: a tap shows the question, nothing opens.
TEST_F(ShellScenesTest, MainSceneLinksOpenTheGate)
{
    SetDeviceLanguageOverride(false);
    Random::Seed(3); // the question in the picture
    PrivacyEngine::setGranted();
    ASSERT_TRUE(harness.GetWorld().LoadSceneNow(kMainSceneName));
    harness.Step();
    GameObject* gate = harness.GetWorld().Find("Canvas/ParentGatePopup");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->LocalScale(), (Vector3 { 0, 0, 0 }));
    for (const char* link : { "Canvas/Links/Facebook", "Canvas/Links/Twitter", "Canvas/Links/GooglePlay" }) {
        SCOPED_TRACE(link);
        gate->SetLocalScale({ 0, 0, 0 });
        Tap(link);
        EXPECT_EQ(gate->LocalScale(), (Vector3 { 1, 1, 0 }));
    }
    ExpectPicture("shell_gate_en");
}

} // namespace
