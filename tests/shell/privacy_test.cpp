// The consent flow: native confirmations become one callback on the next frame, the splash
// components load their scene only after their wait, the consent is stored before subscribers
// run and lasts across restarts, and the desktop dialog manager shows its dialog only until
// the consent is stored.
#include "shell/multicast_callback.h"
#include "shell/privacy_dialog.h"
#include "shell/privacy_engine.h"
#include "shell/splash_control.h"
#include "shell/splash_scene.h"
#include "shell_fixture.h"

#include "engine/scenes.h"

#include <filesystem>
#include <unistd.h>

using namespace qx5;
using shell_test::ShellTest;

namespace {

// Count() includes a built-in no-op entry, so a callback without subscribers can be invoked and
// counts 1. The second subscriber removes the first while the list is running: the first Invoke
// appends "ab", the next only "b", which gives "abb".
TEST(MulticastCallbackTest, StartsWithANoOpAndCallsInSubscriptionOrder)
{
    MulticastCallback callback;
    callback.Invoke();
    EXPECT_EQ(callback.Count(), 1u) << "only the no-op entry";
    std::string order;
    int a = 0, b = 0;
    callback.Subscribe(&a, [&] { order += "a"; });
    callback.Subscribe(&b, [&] {
        order += "b";
        callback.Unsubscribe(&a); // effective from the next invocation
    });
    callback.Invoke();
    callback.Invoke();
    EXPECT_EQ(order, "abb");
    callback.Unsubscribe(&b);
    EXPECT_EQ(callback.Count(), 1u);
}

// A recording bridge with canned answers takes the place of the Java side, so a test plays the
// native confirmation itself by calling the listener that the component registered.
class PrivacyTest : public ShellTest {
protected:
    PrivacyTest()
    {
        auto bridge = std::make_unique<RecordingBridge>();
        // The raw pointer is taken before the bridge moves into NativeBridge, because the
        // unique_ptr is null afterwards. It must not be used once the ShellTest destructor has
        // cleared the current bridge.
        _bridge = bridge.get();
        _manager = _bridge->MakeObject(kSplashDialogManagerClass);
        _bridge->Answer(kSplashDialogManagerClass, "getManager", _manager);
        _activity = _bridge->MakeObject("android.app.Activity");
        _bridge->Answer(NativeBridge::kPlayerClass, "currentActivity", _activity);
        NativeBridge::SetCurrent(std::move(bridge));
        SplashControl::onPrivacyCallback.Reset();
        PrivacyEngine::onPrivacyConfirm.Reset();
        SceneRegistry::Register("Test/Next", [](World& world) { world.SceneRoot().CreateChild("NextMarker"); });
    }
    // Subscribers capture the fixture or a test's locals, so one left in these static callbacks
    // would dangle when a later test invokes them.
    ~PrivacyTest() override
    {
        SplashControl::onPrivacyCallback.Reset();
        PrivacyEngine::onPrivacyConfirm.Reset();
    }

    // The listener the component handed to "setListener".
    JavaObject ListenerSet() const
    {
        for (const JavaCall& call : _bridge->Calls())
            if (call.member == "setListener")
                return std::get<JavaObject>(call.args.at(0));
        ADD_FAILURE() << "no setListener call";
        return {};
    }
    void NativeConfirm() { _bridge->CallProxy(ListenerSet(), "onPrivacyConfirm"); }
    

    RecordingBridge* _bridge { nullptr };
    JavaObject _manager;
    JavaObject _activity;
};

TEST_F(PrivacyTest, SplashControlAsksForTheDialogAndDeliversOneCallbackPerFrame)
{
    harness.GetWorld().SceneRoot().CreateChild("Splash").AddComponent<SplashControl>();
    harness.Step();
    std::vector<std::string> members;
    for (const JavaCall& call : _bridge->Calls())
        members.push_back(call.member);
    // The whole order is compared: the listener is set before the dialog is shown, so even an
    // immediate confirmation finds a receiver.
    EXPECT_EQ(members, (std::vector<std::string> { "currentActivity", "getManager", "setListener", "showSplashDialog" }));
    // Index 3 is showSplashDialog in the list just compared, and the current activity is its only
    // argument.
    EXPECT_EQ(_bridge->Calls()[3].args, (JavaArgs { _activity }));
    EXPECT_EQ(_bridge->ClassOf(ListenerSet()), kPrivacyListenerInterface);

    int calls = 0;
    SplashControl::onPrivacyCallback.Subscribe(this, [&] { ++calls; });
    NativeConfirm();
    NativeConfirm();
    EXPECT_EQ(calls, 0) << "the native call only sets the flag";
    EXPECT_TRUE(Logged("onPrivacyConfirm"));
    harness.Step();
    EXPECT_EQ(calls, 1) << "two confirmations in one frame: one delivery";
    harness.Step();
    EXPECT_EQ(calls, 1);
    // The lambda holds a reference to the local counter, so it has to go before the test returns.
    SplashControl::onPrivacyCallback.Unsubscribe(this);
    NativeConfirm();
    harness.Step(); // no subscriber: only the no-op entry runs
}

TEST_F(PrivacyTest, SplashLoadsItsSceneOnlyAfterItsWait)
{
    struct Case {
        const char* name;
        float waitSeconds;
        std::function<void(GameObject&)> add;
    };
    const Case cases[] = {
        { "SplashScene", SplashScene::kWaitSeconds, [](GameObject& o) { o.AddComponent<SplashScene>(); } },
        { "Splash", 2, [](GameObject& o) {
             auto& splash = o.AddComponent<Splash>();
             splash.sceneName = "Test/Next";
             splash.waitTime = 2;
         } },
    };
    // The SplashScene case is given no scene name and reaches its marker through "MainScene",
    // while the Splash case uses "Test/Next" from the fixture. Both scenes make the same marker,
    // so one check serves both cases.
    SceneRegistry::Register("MainScene", [](World& world) { world.SceneRoot().CreateChild("NextMarker"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world per case keeps the marker of the first case from satisfying the second.
        test::Harness local(0.1f);
        GameObject& splash = local.GetWorld().SceneRoot().CreateChild("Splash");
        splash.AddComponent<SplashControl>();
        c.add(splash);
        local.Step();
        NativeConfirm();
        local.Step(); // delivered: the wait starts
        // Adding 0.5 rounds to the nearest frame, so an inexact quotient is not cut down by one.
        // For a wait of 2 seconds this gives 20 frames: the marker must be missing after 19 and
        // present after 21.
        const int frames = int(c.waitSeconds / 0.1f + 0.5f);
        local.Step(frames - 1);
        EXPECT_EQ(local.GetWorld().Find("NextMarker"), nullptr) << "not before the wait";
        local.Step(2);
        EXPECT_NE(local.GetWorld().Find("NextMarker"), nullptr);
        // Without this, ListenerSet would find the first case's listener again, whose world is
        // destroyed at the end of the iteration.
        _bridge->ClearCalls();
    }
}

TEST_F(PrivacyTest, ConsentIsStoredBeforeSubscribersRunAndSurvivesARestart)
{
    // The process id keeps test runs that go on at the same time out of each other's settings.
    const auto folder = std::filesystem::temp_directory_path() / ("qx5_privacy_" + std::to_string(::getpid()));
    ASSERT_TRUE(Settings::Open(folder));
    EXPECT_FALSE(PrivacyEngine::hasGranted());
    harness.GetWorld().SceneRoot().CreateChild("PrivacyEngine").AddComponent<PrivacyEngine>();
    harness.Step();
    bool seenGranted = false;
    // The subscriber samples hasGranted while it runs, which is what proves that storing comes
    // before the notification.
    PrivacyEngine::onPrivacyConfirm.Subscribe(this, [&] { seenGranted = PrivacyEngine::hasGranted(); });
    NativeConfirm();
    EXPECT_FALSE(PrivacyEngine::hasGranted()) << "nothing before the next frame";
    harness.Step();
    EXPECT_TRUE(seenGranted);
    // The frame that delivers the confirmation also consumes the flag, so later frames do not
    // deliver it again.
    EXPECT_FALSE(PrivacyEngine::sInstance->mPrivacyClicked.IsSet());

    // Closing makes hasGranted false, so the true value after reopening can only come from the
    // file.
    Settings::Close();
    EXPECT_FALSE(PrivacyEngine::hasGranted());
    ASSERT_TRUE(Settings::Open(folder));
    EXPECT_TRUE(PrivacyEngine::hasGranted()) << "read back from the file";
    Settings::Close();
    std::filesystem::remove_all(folder);
}

// The desktop manager with a bare dialog template: a canvas-less object with the component.
class DesktopDialogTest : public ShellTest {
protected:
    DesktopDialogTest()
    {
        Resources::Register(PrivacyDialog::kPath, [] {
            auto root = GameObject::Make("DialogRoot");
            root->CreateChild("PrivacyDialog").AddComponent<PrivacyDialog>();
            return root;
        });
        auto bridge = std::make_unique<DesktopBridge>();
        RegisterShellDesktopHandlers(*bridge);
        NativeBridge::SetCurrent(std::move(bridge));
        SplashControl::onPrivacyCallback.Reset();
    }

    // Subscribes before the first frame, so a confirmation delivered as early as that frame is
    // still counted.
    int StartSplash()
    {
        harness.GetWorld().SceneRoot().CreateChild("Splash").AddComponent<SplashControl>();
        SplashControl::onPrivacyCallback.Subscribe(this, [this] { ++_delivered; });
        harness.Step();
        return _delivered;
    }
    // Looks the dialog up afresh on each call, because it is destroyed on closing and a kept
    // pointer would dangle. Null means that it is not shown.
    GameObject* Dialog() { return harness.GetWorld().Find("DialogRoot(Clone)/PrivacyDialog"); }

    int _delivered { 0 };
};

TEST_F(DesktopDialogTest, ShowsTheDialogUntilConsentIsStored)
{
    StartSplash();
    ASSERT_NE(Dialog(), nullptr) << "first launch: the dialog is shown";
    Dialog()->GetComponent<PrivacyDialog>()->Confirm();
    harness.Step();
    harness.Step();
    EXPECT_EQ(_delivered, 1);
    EXPECT_EQ(Dialog(), nullptr) << "the dialog closed";
    // The subscriber captures the fixture, which has no destructor of its own to reset the
    // callback, so each test does it.
    SplashControl::onPrivacyCallback.Reset();
}

TEST_F(DesktopDialogTest, ConfirmsAtOnceOnceConsentIsStored)
{
    PrivacyEngine::setGranted();
    StartSplash();
    EXPECT_EQ(Dialog(), nullptr);
    // The confirmation comes without a dialog but still passes through the flag, so the count is
    // checked only after another frame.
    harness.Step();
    EXPECT_EQ(_delivered, 1);
    SplashControl::onPrivacyCallback.Reset();
}

} // namespace
