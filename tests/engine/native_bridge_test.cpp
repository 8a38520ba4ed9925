/*
 * Exercises the bridge that carries Java calls, through its two implementations. The recording
 * bridge notes calls in order and plays back scripted answers, while the desktop bridge runs
 * registered handlers and answers null with a warning where there is none. Proxies cover the
 * opposite direction: the bridge hands out a handle, and a call on that handle reaches a C++
 * listener by method name. The log history and the current bridge are shared by all tests, so the
 * fixture resets both around each one.
 */
#include "engine/native_bridge.h"

#include "engine/log.h"

#include <gtest/gtest.h>

namespace qx5 {
namespace {

constexpr std::string_view kDialogManager = "com.bytedance.android.SplashDialogManager";

// Keeps the log's order and drops other levels, so tests can compare the exact sequence of
// warnings.
std::vector<std::string> Warnings()
{
    std::vector<std::string> warnings;
    for (const auto& entry : Log::History())
        if (entry.level == LogLevel::Warning)
            warnings.push_back(entry.message);
    return warnings;
}

// A listener proxy as the shell writes them: the Java side calls its methods by name.
class RewardListener : public JavaProxy {
public:
    // The handlers capture this, so the listener must stay at one address for as long as a bridge
    // can call it. The tests ensure that by creating it through make_shared.
    RewardListener()
        : JavaProxy("com.zelt.lib.HuaweiAdListener")
    {
        AddMethod("onRewardedLoaded", [this](std::span<const JavaValue>) {
            calls.push_back("loaded");
            return JavaValue {};
        });
        // The arguments are read by exact type: a string, then a 32-bit int. A long in the second
        // place would make std::get throw rather than convert.
        AddMethod("onRewarded", [this](std::span<const JavaValue> args) {
            calls.push_back("rewarded " + std::get<std::string>(args[0]) + " " + std::to_string(std::get<std::int32_t>(args[1])));
            return JavaValue { true };
        });
    }

    std::vector<std::string> calls;
};

// Clearing the history first keeps warnings of earlier tests out of the expectations. Dropping the
// installed bridge afterwards keeps a recording bridge from leaking into the next test.
class NativeBridgeTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearHistory(); }
    void TearDown() override { NativeBridge::SetCurrent(nullptr); }
};

TEST_F(NativeBridgeTest, RecordingBridgeRecordsEveryCallInOrderWithItsArguments)
{
    RecordingBridge bridge;
    auto activity = bridge.MakeObject("android.app.Activity");
    auto manager = bridge.MakeObject(std::string(kDialogManager));
    // CurrentActivity reads this static field, so scripting the field is what gives the recording
    // bridge an activity to return.
    bridge.Answer(NativeBridge::kPlayerClass, "currentActivity", activity);
    bridge.Answer(kDialogManager, "getManager", manager);

    auto gotActivity = bridge.CurrentActivity();
    auto gotManager = std::get<JavaObject>(bridge.CallStatic(kDialogManager, "getManager"));
    auto listener = bridge.MakeProxy(std::make_shared<RewardListener>());
    bridge.Call(gotManager, "setListener", { listener });
    // The C++ type of each literal decides the Java type that is recorded: 7 is an int, the
    // int64_t 8 a long, 1.5f a float, 2.5 a double, and an empty JavaValue is null.
    bridge.Call(gotManager, "loadSplashAd", { gotActivity, "1234567890", 7, std::int64_t(8), 1.5f, 2.5, true, JavaValue {} });
    auto file = bridge.New("java.io.File", { "share.png" });
    // Looking up a method id is not recorded itself; the signature given here shows up later in
    // the record of the CallById that uses the id.
    auto showSplash = bridge.GetMethodId(gotManager, "showSplashAd", "(Landroid.content.Context;Lcom.bytedance.sdk.openadsdk.TTSplashAd;)V");
    bridge.CallById(gotManager, showSplash, { gotActivity, file });

    // Handle texts are taken from ToString instead of being spelled out, so the expected list does
    // not depend on how the bridge numbers or prints its objects.
    std::string activityText = ToString(activity), managerText = ToString(manager);
    std::vector<std::string> expected {
        "GetStatic " + std::string(NativeBridge::kPlayerClass) + ".currentActivity",
        "CallStatic com.bytedance.android.SplashDialogManager.getManager()",
        "Call com.bytedance.android.SplashDialogManager.setListener(" + ToString(listener) + ") on " + managerText,
        "Call com.bytedance.android.SplashDialogManager.loadSplashAd(" + activityText
            + R"(, "1234567890", 7, 8L, 1.5f, 2.5, true, null) on )" + managerText,
        R"(New java.io.File("share.png"))",
        "CallById com.bytedance.android.SplashDialogManager.showSplashAd "
        "(Landroid.content.Context;Lcom.bytedance.sdk.openadsdk.TTSplashAd;)V (" + activityText + ", " + ToString(file) + ") on " + managerText,
    };
    EXPECT_EQ(bridge.CallTexts(), expected);

    // The record itself keeps typed arguments apart (7 is an int, 8L a long).
    const auto& load = bridge.Calls()[3];
    EXPECT_EQ(load.kind, JavaCallKind::Call);
    EXPECT_EQ(load.target, manager);
    // Stops the test here if the count is off, since the lines below index into the arguments.
    ASSERT_EQ(load.args.size(), 8u);
    EXPECT_EQ(load.args[2], JavaValue(std::int32_t(7)));
    EXPECT_EQ(load.args[3], JavaValue(std::int64_t(8)));
    const auto& byId = bridge.Calls()[5];
    EXPECT_EQ(byId.kind, JavaCallKind::CallById);
    EXPECT_EQ(byId.signature, "(Landroid.content.Context;Lcom.bytedance.sdk.openadsdk.TTSplashAd;)V");
    EXPECT_EQ(bridge.ClassOf(listener), "com.zelt.lib.HuaweiAdListener");
    EXPECT_EQ(bridge.ClassOf(file), "java.io.File");
}

// An answer is stored under class and member name alone, so one script serves static fields,
// static methods, instance calls and calls by id alike.
TEST_F(NativeBridgeTest, RecordingBridgePlaysBackAnswersPerClassAndMember)
{
    RecordingBridge bridge;
    auto manager = bridge.MakeObject("com.zelt.lib.HuaweiAdManager");
    auto other = bridge.MakeObject("com.zelt.lib.Other");
    bridge.Answer("android.content.Intent", "ACTION_SEND", "android.intent.action.SEND");
    bridge.Answer("com.zelt.lib.HuaweiAdManager", "getInstance", manager);
    bridge.Answer("com.zelt.lib.HuaweiAdManager", "isRewardLoaded", true);
    // 1 << 40 does not fit in 32 bits, so the value survives only if it is kept as a long all the
    // way.
    bridge.Answer("com.zelt.lib.HuaweiAdManager", "count", std::int64_t(1) << 40);
    bridge.Answer("com.zelt.lib.HuaweiAdManager", "ratio", 0.25);

    struct Case {
        const char* name;
        // Each call is wrapped in a function so that it runs inside the loop, under the trace with
        // its case name, and not while the table is being built.
        std::function<JavaValue()> call;
        JavaValue expected;
    };
    const Case cases[] {
        { "static field", [&] { return bridge.GetStatic("android.content.Intent", "ACTION_SEND"); }, "android.intent.action.SEND" },
        { "static method", [&] { return bridge.CallStatic("com.zelt.lib.HuaweiAdManager", "getInstance"); }, manager },
        { "instance method by the object's class", [&] { return bridge.Call(manager, "isRewardLoaded"); }, true },
        { "same method on another class", [&] { return bridge.Call(other, "isRewardLoaded"); }, JavaValue {} },
        { "long", [&] { return bridge.Call(manager, "count"); }, std::int64_t(1) << 40 },
        { "by id", [&] { return bridge.CallById(manager, bridge.GetMethodId(manager, "ratio", "()D")); }, 0.25 },
        { "unscripted", [&] { return bridge.CallStatic("com.zelt.lib.HuaweiAdManager", "nothing"); }, JavaValue {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), c.expected);
    }

    // A later answer replaces the earlier one.
    bridge.Answer("com.zelt.lib.HuaweiAdManager", "isRewardLoaded", false);
    EXPECT_EQ(bridge.Call(manager, "isRewardLoaded"), JavaValue(false));

    // New makes a distinct object of its class unless scripted.
    auto first = bridge.New("android.content.Intent");
    auto second = bridge.New("android.content.Intent");
    EXPECT_FALSE(first.IsNull());
    EXPECT_NE(first, second);
    EXPECT_EQ(bridge.ClassOf(second), "android.content.Intent");
    // Constructors are scripted under the name <init>. A scripted null handle takes the place of
    // the fresh object New would make otherwise.
    bridge.Answer("java.io.File", "<init>", JavaObject {});
    EXPECT_TRUE(bridge.New("java.io.File", { "x" }).IsNull());
}

TEST_F(NativeBridgeTest, TheNativeSideCallsAProxyBackByName)
{
    RecordingBridge bridge;
    auto manager = bridge.MakeObject("com.zelt.lib.HuaweiAdManager");
    auto listener = std::make_shared<RewardListener>();
    bridge.Call(manager, "setHuaweiAdListener", { bridge.MakeProxy(listener) });

    // The native side only has what it was given: the handle passed to setHuaweiAdListener.
    auto handle = std::get<JavaObject>(bridge.Calls().back().args.at(0));
    // The handler returns null itself, which is also the answer for an unknown method. The
    // listener's own list and the empty warnings below are what prove that it ran.
    EXPECT_EQ(bridge.CallProxy(handle, "onRewardedLoaded"), JavaValue {});
    EXPECT_EQ(bridge.CallProxy(handle, "onRewarded", { "coins", 5 }), JavaValue(true));
    EXPECT_EQ(listener->calls, (std::vector<std::string> { "loaded", "rewarded coins 5" }));
    EXPECT_TRUE(Warnings().empty());

    // Unknown methods and handles that are no proxy answer null with a warning quoting them.
    EXPECT_EQ(bridge.CallProxy(handle, "onRewardAdFailedToLoad"), JavaValue {});
    // The manager is a real object of this bridge but was not made by MakeProxy, so there is no
    // listener to pass the call to.
    EXPECT_EQ(bridge.CallProxy(manager, "onRewarded"), JavaValue {});
    auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("'com.zelt.lib.HuaweiAdListener' has no method 'onRewardAdFailedToLoad'"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("'onRewarded'"), std::string::npos) << warnings[1];
    // Still the two entries from the successful calls: neither failed call reached a handler.
    EXPECT_EQ(listener->calls.size(), 2u);
}

TEST_F(NativeBridgeTest, DesktopBridgeServesRegisteredHandlersAndWarnsOnceForOthers)
{
    DesktopBridge bridge;
    std::vector<std::string> seen;
    auto manager = bridge.MakeObject(std::string(kDialogManager));
    // Later instance calls are looked up by the class of the handle they are made on, so returning
    // an object made as kDialogManager is what leads them to the handlers registered under that
    // name.
    bridge.Register(kDialogManager, "getManager", [&](DesktopBridge&, const JavaCall&) { return JavaValue(manager); });
    bridge.Register(kDialogManager, "showSplashDialog", [&](DesktopBridge&, const JavaCall& call) {
        seen.push_back(ToString(call.args.at(0)));
        return JavaValue {};
    });

    // The desktop bridge supplies an activity on its own; no handler is registered for it here.
    auto activity = bridge.CurrentActivity();
    EXPECT_EQ(bridge.ClassOf(activity), "android.app.Activity");
    auto gotManager = std::get<JavaObject>(bridge.CallStatic(kDialogManager, "getManager"));
    bridge.Call(gotManager, "showSplashDialog", { activity });
    EXPECT_EQ(seen, std::vector<std::string> { ToString(activity) });
    EXPECT_TRUE(Warnings().empty());

    EXPECT_EQ(bridge.CallStatic("com.example.Missing", "start", { 1 }), JavaValue {});
    EXPECT_EQ(bridge.Call(gotManager, "destorySplashView", { activity }), JavaValue {});
    EXPECT_TRUE(bridge.New("android.content.Intent").IsNull());
    // Repeats the first missing call without its argument. Four unhandled calls give three
    // warnings, so the once-only rule goes by class and member and ignores the arguments.
    EXPECT_EQ(bridge.CallStatic("com.example.Missing", "start"), JavaValue {});
    EXPECT_EQ(Warnings(), (std::vector<std::string> {
        "The Java call 'com.example.Missing.start' has no desktop behaviour; answering null",
        "The Java call 'com.bytedance.android.SplashDialogManager.destorySplashView' has no desktop behaviour; answering null",
        "The Java call 'android.content.Intent.<init>' has no desktop behaviour; answering null",
    }));
}

TEST_F(NativeBridgeTest, CurrentIsDesktopUntilReplaced)
{
    EXPECT_EQ(NativeBridge::Current().ClassOf(NativeBridge::Current().CurrentActivity()), "android.app.Activity");

    auto recording = std::make_unique<RecordingBridge>();
    // The plain pointer has to be taken before the move, because SetCurrent takes over the bridge
    // and leaves the unique_ptr empty.
    auto* installed = recording.get();
    NativeBridge::SetCurrent(std::move(recording));
    EXPECT_EQ(&NativeBridge::Current(), installed);
    NativeBridge::Current().CallStatic(kDialogManager, "getManager");
    EXPECT_EQ(installed->Calls().size(), 1u);

    NativeBridge::SetCurrent(nullptr);
    // From here on installed serves only as an address to compare and must not be dereferenced,
    // since its bridge was given up by the call above.
    EXPECT_NE(&NativeBridge::Current(), installed);
    EXPECT_FALSE(NativeBridge::Current().CurrentActivity().IsNull());
}

} // namespace
} // namespace qx5
