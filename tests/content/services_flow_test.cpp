// The maker's promotion flow end to end in the app's own scenes: a local configuration server,
// the icon downloaded and shown on the main scene, the parental gate, the store link. And the
// packaged settings, with which nothing is sent at all.
#include "content/content_registry.h"
#include "content/programming_scene.h"
#include "content/shell_scenes.h"
#include "engine/data_folder.h"
#include "engine/http.h"
#include "engine/image_codec.h"
#include "engine/log.h"
#include "engine/native_bridge.h"
#include "engine/resources.h"
#include "engine/settings.h"
#include "engine/url_handler.h"
#include "engine/world.h"
#include "services/config_engine_v2.h"
#include "shell/parent_gate_popup.h"
#include "shell/privacy_engine.h"
#include "shell/shell_settings.h"
#include "support/harness.h"
#include "support/local_http_server.h"
#include "ui/rect_transform.h"
#include "ui/screen.h"
#include "ui/text_widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

using namespace qx5;

namespace {

// Gives each test the shell's scenes with empty settings, consent granted, a temporary data folder
// and a handler that records links instead of opening them. These are process-wide, so the
// destructor puts back defaults for the tests that follow.
class ServicesFlowTest : public ::testing::Test {
protected:
    ServicesFlowTest()
    {
        Screen::SetSize({ 1280, 720 });
        RegisterContent();
        RegisterProgrammingScene();
        Settings::Close();
        Settings::DeleteAll();
        // Must come after DeleteAll, which would wipe the consent again.
        PrivacyEngine::setGranted(); // given in the splash scene
        // The process id keeps test processes running side by side from sharing, and deleting,
        // each other's folder.
        _folder = std::filesystem::temp_directory_path() / ("qx5_services_flow_" + std::to_string(::getpid()));
        DataFolder::Set(_folder);
        NativeBridge::SetCurrent(nullptr);
        auto recorder = std::make_unique<RecordingUrlHandler>();
        // The pointer is taken before ownership moves to UrlHandler. It is only borrowed, and is
        // valid until the destructor replaces the handler.
        links = recorder.get();
        UrlHandler::SetCurrent(std::move(recorder));
        Log::SetQuiet(true);
    }
    ~ServicesFlowTest() override
    {
        ShellSettings::SetCurrent(ParseShellSettings("{}", "defaults").settings);
        Resources::ClearBuilt();
        UrlHandler::SetCurrent(nullptr);
        // The settings are closed and the data folder is unset before the directory is removed, so
        // neither still refers to it when its files go.
        Settings::Close();
        DataFolder::Set({});
        std::filesystem::remove_all(_folder);
    }

    // Call this before loading a scene: a root that is already built keeps the settings it was
    // built with.
    void UseSettings(const ShellSettings& settings)
    {
        ShellSettings::SetCurrent(settings);
        Resources::ClearBuilt(); // the root template reads the settings when it is built
    }

    // Mixes simulated frames with real time, because the local server answers on the real clock.
    // The 1 ms sleep gives it at least 1.2 seconds over 1200 frames. The condition is evaluated
    // before each frame and once more at the end, so it must tolerate being called again after it
    // has become true.
    bool StepUntil(const std::function<bool()>& done)
    {
        for (int frame = 0; frame < 1200 && !done(); ++frame) {
            harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    void Tap(GameObject& object)
    {
        Rect rect = RectTransform::Of(object)->WorldRect();
        Vector2 at { rect.x + rect.width / 2, rect.y + rect.height / 2 };
        // Press and release go into separate frames, so the scene sees the touch begin before it
        // sees it end.
        harness.TouchAt(0, TouchPhase::Began, at);
        harness.Step();
        harness.TouchAt(0, TouchPhase::Ended, at);
        harness.Step();
    }

    test::Harness harness;
    RecordingUrlHandler* links { nullptr };

private:
    std::filesystem::path _folder;
};

// A parent's right answer on the open gate.
void AnswerTheGate()
{
    // A fatal assertion here leaves only this helper and the calling test carries on, so callers
    // check the opened links afterwards.
    ASSERT_TRUE(ParentGatePopup::instance);
    const std::string product = std::to_string(ParentGatePopup::instance->mTotal);
    // Finds the right answer by comparing the text on the four answer buttons with the product:
    // for a total of 42 it presses the button labelled 42.
    for (auto* label : { &ParentGatePopup::instance->mNum3, &ParentGatePopup::instance->mNum4, &ParentGatePopup::instance->mNum5,
             &ParentGatePopup::instance->mNum6 })
        if ((*label)->GetText() == product) {
            (*label)->Owner().GetComponentInParent<ParentGatePopupBtn>()->OnBtnClick();
            // Stops after the first match so that only one button is pressed, even if two carried
            // the same number.
            return;
        }
    FAIL() << "no button carries the product";
}

// Follows one promotion through the whole chain: configuration fetched, icon fetched from the
// address inside it, panel shown, tap, gate, link. The order of the checks matters, since the link
// list must be empty before the gate is answered and hold one entry after it.
TEST_F(ServicesFlowTest, TheIconFromTheServerShowsOnTheMainSceneAndOpensTheStoreBehindTheGate)
{
    // Four by four pixels at four bytes each make the 64 bytes of the buffer.
    RgbaImage picture { .width = 4, .height = 4, .rgba = std::vector<std::uint8_t>(64, 180) };
    PngEncodeResult png = EncodePng(picture);
    // Declared before the server, whose handler holds a reference to it, and filled in afterwards
    // because the icon's address contains the server's own URL. No request arrives in between, as
    // the scene is loaded later.
    std::string document;
    test::LocalHttpServer server([&](const test::ReceivedRequest& request) {
        // The A and P in this path are the app id and package name set below, so changing either
        // there means changing it here.
        if (request.target == "/cfg/A/P/huawei/0")
            return test::ServerResponse { .body = document };
        if (request.target == "/icon.png")
            return test::ServerResponse { .body = std::string(png.bytes.begin(), png.bytes.end()) };
        return test::ServerResponse { .status = 404, .reason = "Not Found" };
    });
    document = R"({"ret_code":0,"version":3,"data":[{"name":"Rocket","channel":"https://store.qx5.example/rocket","icon":")"
        + server.Url("/icon.png") + R"(","percent":5}]})";
    ShellSettings settings = ParseShellSettings("{}", "test").settings;
    settings.enablePromote = true;
    settings.configUrl = server.Url("/cfg/");
    settings.appId = "A";
    settings.packageName = "P";
    UseSettings(settings);

    ASSERT_TRUE(harness.GetWorld().LoadSceneNow(kMainSceneName));
    GameObject* panel = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        panel = harness.GetWorld().Find("Canvas/VelkorPanel(Clone)/PromoteIconPanel");
        if (!panel)
            for (const auto& top : harness.GetWorld().TopLevel())
                if (GameObject* found = top->Find("VelkorPanel(Clone)/PromoteIconPanel"))
                    panel = found;
        // Finding the panel isn't enough, since it can exist before it is shown. A scale of 1 is
        // the sign that it is on display.
        return panel && panel->LocalScale().x == 1;
    }));
    EXPECT_EQ(panel->Find("Name")->GetComponent<Text>()->GetText(), "Rocket");
    // The version field of the served document ends up in the stored settings.
    EXPECT_EQ(Settings::GetInt("config_version"), 3);

    Tap(*panel->Find("Icon"));
    ASSERT_TRUE(ParentGatePopup::instance);
    EXPECT_EQ(ParentGatePopup::instance->Owner().LocalScale().x, 1) << "the tap opens the gate";
    EXPECT_TRUE(links->Opened().empty()) << "nothing opens before the gate is answered";
    AnswerTheGate();
    EXPECT_EQ(links->Opened(), std::vector<std::string> { "https://store.qx5.example/rocket" });
}

// With a store page set, a fresh install meets the rate dialog on the main scene; its first button
// rates, the second only closes.
TEST_F(ServicesFlowTest, TheRateDialogShowsOnceAStorePageIsSetAndItsOkButtonRates)
{
    ShellSettings settings = ParseShellSettings(R"({"links":{"google":"https://store.qx5.example/qx5"}})", "test").settings;
    UseSettings(settings);
    ASSERT_TRUE(harness.GetWorld().LoadSceneNow(kMainSceneName));
    GameObject* dialog = nullptr;
    ASSERT_TRUE(StepUntil([&] {
        // The dialog is a clone that appears some frames after the load, under a top-level object,
        // so the search is repeated each frame until it exists and is active.
        for (const auto& top : harness.GetWorld().TopLevel())
            if (GameObject* found = top->Find("VelkorPanel(Clone)/RateDialog(Clone)"))
                dialog = found;
        return dialog && dialog->ActiveInHierarchy();
    }));
    EXPECT_FALSE(Settings::GetString("last_show_time").empty());
    Tap(*dialog->Find("Card/Ok"));
    EXPECT_FALSE(dialog->ActiveSelf());
    // The rating is recorded by the tap itself, before the gate is answered, while the link opens
    // only after the answer.
    EXPECT_EQ(Settings::GetInt("is_rated"), 1);
    EXPECT_TRUE(links->Opened().empty()) << "the store page waits behind the gate";
    AnswerTheGate();
    EXPECT_EQ(links->Opened(), std::vector<std::string> { "https://store.qx5.example/qx5" });
}

// The main scene keeps stepping while the configuration server stalls; the figure is printed, the
// bound is generous (speed belongs in benchmarks).
TEST_F(ServicesFlowTest, AStalledServerLeavesTheMainSceneRunning)
{
    // Atomic because the test sets it while the server's handler polls it. It is declared before
    // the server so that it outlives the handler.
    std::atomic<bool> release { false };
    test::LocalHttpServer server([&](const test::ReceivedRequest&) {
        // The stall ends by itself after about ten seconds (2000 waits of 5 ms), so a test that
        // fails before setting the flag doesn't hang.
        for (int i = 0; i < 2000 && !release; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return test::ServerResponse { .status = 503, .reason = "Service Unavailable" };
    });
    ShellSettings settings = ParseShellSettings("{}", "test").settings;
    settings.configUrl = server.Url("/cfg/");
    settings.appId = "A";
    settings.packageName = "P";
    UseSettings(settings);
    ASSERT_TRUE(harness.GetWorld().LoadSceneNow(kMainSceneName));
    harness.Step(62);
    // The measurement only means something if the request is already in flight. The same check
    // after the loop shows it was still waiting when the last frame was timed.
    ASSERT_EQ(Http::RunningCount(), 1);
    double longest = 0;
    for (int frame = 0; frame < 120; ++frame) {
        auto start = std::chrono::steady_clock::now();
        harness.Step();
        longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    EXPECT_EQ(Http::RunningCount(), 1) << "still stalled";
    std::printf("longest main-scene frame while the configuration request stalls: %.3f ms\n", longest * 1000);
    EXPECT_LT(longest, 0.5);
    release = true;
    // Waits for the request to finish, so that none is left running when the test ends.
    EXPECT_TRUE(StepUntil([] { return Http::RunningCount() == 0; }));
}

// A configured server hears nothing while the splash waits for consent; after it, the main scene
// starts the analytics SDK (on the first visit too) and fetches the configuration.
TEST_F(ServicesFlowTest, NothingIsSentBeforeConsent)
{
    // Takes back the consent that the fixture granted, so the splash scene has to ask for it.
    Settings::DeleteAll();
    test::LocalHttpServer server([](const test::ReceivedRequest&) { return test::ServerResponse { .status = 404, .reason = "Not Found" }; });
    ShellSettings settings = ParseShellSettings("{}", "test").settings;
    settings.configUrl = server.Url("/cfg/");
    settings.loginUrl = server.Url("/login/");
    settings.appId = "A";
    settings.packageName = "P";
    settings.appVersion = "1.0";
    UseSettings(settings);
    // Older log entries are dropped so that the start message found at the end can only come from
    // this test.
    Log::ClearHistory();
    ASSERT_TRUE(harness.GetWorld().LoadSceneNow(kSplashSceneName));
    for (int frame = 0; frame < 240; ++frame)
        harness.Step();
    EXPECT_TRUE(server.Requests().empty());
    // The server's list shows what has arrived, and this count shows what is still under way. Both
    // must be empty while the dialog waits.
    EXPECT_EQ(Http::RunningCount(), 0);

    Tap(*harness.GetWorld().Find("PrivacyDialogCanvas(Clone)/PrivacyDialog/Card/Confirm"));
    ASSERT_TRUE(StepUntil([&] { return server.Requests().size() >= 2; }));
    std::vector<std::string> targets;
    for (const auto& request : server.Requests())
        targets.push_back(request.method + " " + request.target);
    // The two requests may arrive in either order, so they are sorted before the comparison.
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, (std::vector<std::string> { "GET /cfg/A/P/huawei/0", "POST /login/" }));
    bool started = false;
    for (const LogEntry& entry : Log::History())
        started |= entry.message.starts_with("Umeng start");
    EXPECT_TRUE(started) << "the main scene's first visit starts the analytics SDK";
}

// An empty settings document stands for the packaged defaults. The request count is checked in
// each of the 180 frames, because a short request could come and go before a single check at the
// end.
TEST_F(ServicesFlowTest, WithThePackagedSettingsNothingIsSent)
{
    UseSettings(ParseShellSettings("{}", "test").settings);
    ASSERT_TRUE(harness.GetWorld().LoadSceneNow(kMainSceneName));
    for (int frame = 0; frame < 180; ++frame) {
        harness.Step();
        ASSERT_EQ(Http::RunningCount(), 0) << "frame " << frame;
    }
    // Shows that the zero count isn't just the result of services that were never created.
    EXPECT_TRUE(harness.GetWorld().Find("Velkor/ConfigEngine")) << "the services run, with nowhere to send";
}

} // namespace
