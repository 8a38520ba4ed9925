// The UI host: one event system, the panel spanning the canvas, the rate dialog reused, and the
// canvas rebuilt after a scene change.
#include "shell/ui_engine.h"
#include "shell_fixture.h"

#include "engine/scenes.h"
#include "ui/event_system.h"
#include "ui/ui_builder.h"

using namespace qx5;
using shell_test::ShellTest;

namespace {

class UIEngineTest : public ShellTest {
protected:
    UIEngineTest()
    {
        Resources::Register(UIEngine::kPanelPath, [] {
            auto panel = shell_test::MakeRectTemplate("VelkorPanel", { 0, 0 });
            // With anchors at opposite corners and a zero size delta, the panel takes exactly the
            // size of its parent.
            RectTransform::Of(*panel)->SetAnchors({ 0, 0 }, { 1, 1 });
            return panel;
        });
        Resources::Register(UIEngine::kRateDialogPath, [] { return shell_test::MakeRectTemplate("RateDialog", { 300, 200 }); });
        Resources::Register(UIEngine::kPromoteIconPath, [] { return shell_test::MakeRectTemplate("PromoteIcon", { 100, 100 }); });
        SceneRegistry::Register("Test/Empty", [](World&) { });
    }

    UIEngine& StartEngine()
    {
        GameObject& object = harness.GetWorld().SceneRoot().CreateChild("UIEngine");
        // The engine has to outlive LoadScene so that the scene-change test can call it
        // afterwards; the canvas it made does not survive.
        object.SetSurvivesSceneLoad(true);
        auto& engine = object.AddComponent<UIEngine>();
        // The canvas and panel exist only after the engine's first frame.
        harness.Step();
        return engine;
    }
};

TEST_F(UIEngineTest, MakesAnEventSystemOnlyWhenTheSceneHasNone)
{
    for (bool present : { false, true }) {
        SCOPED_TRACE(present ? "one present" : "none present");
        test::Harness local;
        if (present)
            MakeEventSystem(local.GetWorld());
        local.GetWorld().SceneRoot().CreateChild("UIEngine").AddComponent<UIEngine>();
        local.Step();
        // Inactive objects are counted too, so a second event system that is merely switched off
        // would also fail.
        EXPECT_EQ(local.GetWorld().FindObjectsOfType<EventSystem>(IncludeInactive::Yes).size(), 1u);
    }
}

TEST_F(UIEngineTest, PanelSpansTheCanvasAndTheRateDialogIsMadeOnce)
{
    UIEngine& engine = StartEngine();
    EXPECT_EQ(UIEngine::sInstance.Get(), &engine);
    ASSERT_TRUE(engine.canvas);
    ASSERT_TRUE(engine.mPanel);
    RectTransform* panel = RectTransform::Of(*engine.mPanel);
    EXPECT_EQ(panel->Size(), RectTransform::Of(engine.canvas->Owner())->Size());

    GameObject* dialog = engine.setupRateDialog();
    ASSERT_NE(dialog, nullptr);
    // The same pointer has to come back, since a second dialog would stack on the first.
    EXPECT_EQ(engine.setupRateDialog(), dialog);
    EXPECT_TRUE(dialog->IsChildOf(*engine.mPanel));
}

TEST_F(UIEngineTest, AfterASceneChangeTheIconRebuildsTheCanvas)
{
    UIEngine& engine = StartEngine();
    harness.GetWorld().LoadScene("Test/Empty");
    // LoadScene only requests the change; the step carries it out.
    harness.Step();
    // The reference turns false once its object is destroyed, and that is how the loss of the
    // canvas shows.
    EXPECT_FALSE(engine.mPanel) << "the canvas belonged to the old scene";
    // No step follows, so the call itself has to rebuild canvas and panel before it adds the icon.
    engine.setupRightIcon();
    ASSERT_TRUE(engine.mPanel);
    EXPECT_NE(engine.mPanel->Find("PromoteIcon(Clone)"), nullptr);
}

} // namespace
