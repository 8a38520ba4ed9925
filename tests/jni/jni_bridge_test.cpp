// The JNI bridge against a running JVM and the Java stand-ins of the app's Java side: the call
// sequences the shell makes, values and text both ways, proxies called from Java threads, and
// failures that are logged while the game goes on.
#include "test_jvm.h"

#include "engine/jni_bridge.h"
#include "engine/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <sstream>
#include <thread>

namespace qx5 {
namespace {

constexpr std::string_view kCallLog = "com.qx5.standin.CallLog";
constexpr std::string_view kProbe = "com.qx5.standin.Probe";
constexpr std::string_view kDialogManager = "com.bytedance.android.SplashDialogManager";
constexpr std::string_view kHuaweiManager = "com.zelt.lib.HuaweiAdManager";
constexpr std::string_view kSplashAdManager = "com.bytedance.android.SplashAdManager";

// A listener proxy that counts its calls and notes the threads they came on.
class CountingProxy : public JavaProxy {
public:
    CountingProxy(std::string interfaceName, std::vector<std::string> methods)
        : JavaProxy(std::move(interfaceName))
    {
        // Each handler holds its own copy of `method`, since the loop variable is gone by the time
        // Java calls. It also holds a raw `this`, which stays valid because the handlers live in
        // the proxy's own base. An empty list is allowed: such a proxy counts nothing.
        for (auto& method : methods)
            AddMethod(method, [this, method](std::span<const JavaValue>) {
                // The count is atomic and raised outside the lock, so a test can read it alone.
                // `seen` is a plain vector and needs the mutex while Java threads may still be
                // calling.
                ++calls;
                std::lock_guard lock(mutex);
                seen.push_back({ method, std::this_thread::get_id() });
                // An empty value is Java's null, the fitting answer for listener methods that
                // return nothing.
                return JavaValue {};
            });
    }

    std::atomic<int> calls { 0 };
    std::mutex mutex;
    // Method name and calling thread, in order of arrival. The tests read it without the lock,
    // which holds only once the Java calls have finished.
    std::vector<std::pair<std::string, std::thread::id>> seen;
};

// Splits on newlines. A final newline adds no empty entry, so "a\nb\n" gives two lines, and an
// empty text gives an empty list, equal to "nothing was called".
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// Keeps only entries of level Error, so ordinary log lines do not disturb a comparison with the
// empty list. It covers the time since the last `Log::ClearHistory`.
std::vector<std::string> Errors()
{
    std::vector<std::string> errors;
    for (const auto& entry : Log::History())
        if (entry.level == LogLevel::Error)
            errors.push_back(entry.message);
    return errors;
}

class JniBridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared before the bridge is made, so that an error logged while making it still counts
        // against the test.
        Log::ClearHistory();
        bridge = std::make_unique<JniBridge>(test::TestJvm());
        // The JVM outlives each test and its static fields with it. Without this the calls of an
        // earlier test would head the lists compared below.
        bridge->CallStatic(kCallLog, "clear");
    }

    // What the stand-ins were called with since the test began.
    std::vector<std::string> JavaCalls() { return Lines(std::get<std::string>(bridge->CallStatic(kCallLog, "text"))); }

    // Unwraps an answer that has to be a live object. It uses EXPECT because gtest's ASSERT macros
    // cannot be used in a function that returns a value; after a failure the test goes on with a
    // null handle.
    JavaObject ObjectOf(const JavaValue& value)
    {
        const auto* object = std::get_if<JavaObject>(&value);
        EXPECT_TRUE(object && !object->IsNull()) << ToString(value);
        return object ? *object : JavaObject {};
    }

    // Made anew for each test. Object handles belong to the bridge that gave them out, so none may
    // be carried over to another one.
    std::unique_ptr<JniBridge> bridge;
};

TEST_F(JniBridgeTest, ConsentSequenceReachesTheDialogManagerAndItsConfirmationComesBackFromAJavaThread)
{
    auto activity = bridge->CurrentActivity();
    ASSERT_FALSE(activity.IsNull());
    EXPECT_EQ(bridge->ClassOf(activity), NativeBridge::kPlayerClass);
    auto manager = ObjectOf(bridge->CallStatic(kDialogManager, "getManager"));
    EXPECT_EQ(bridge->ClassOf(manager), kDialogManager);
    // The test keeps its own shared pointer to read the counts, while Java only gets the handle
    // from `MakeProxy`.
    auto proxy = std::make_shared<CountingProxy>("com.zelt.lib.PrivacyListener", std::vector<std::string> { "onPrivacyConfirm" });
    auto listener = bridge->MakeProxy(proxy);
    bridge->Call(manager, "setListener", { listener });
    bridge->Call(manager, "showSplashDialog", { activity });
    // The log writes a proxy as its interface name and other objects as their class name, so the
    // list checks order and arguments at once.
    EXPECT_EQ(JavaCalls(), (std::vector<std::string> {
                               "SplashDialogManager.getManager()",
                               "SplashDialogManager.setListener(proxy of com.zelt.lib.PrivacyListener)",
                               "SplashDialogManager.showSplashDialog(com.qx5.player.PlayerActivity)",
                           }));

    // The flag picks the thread: false calls the listener inside this very call, true calls it
    // from another Java thread. Neither `confirm` is in the list above, which was compared before
    // them.
    bridge->Call(manager, "confirm", { false });
    bridge->Call(manager, "confirm", { true });
    // Has to stop the test on failure, as the next lines index the first two entries. It also
    // relies on `confirm(true)` returning only after the other thread has delivered its call.
    ASSERT_EQ(proxy->calls, 2);
    EXPECT_EQ(proxy->seen[0].second, std::this_thread::get_id()) << "a call made while Java runs on our thread";
    EXPECT_NE(proxy->seen[1].second, std::this_thread::get_id()) << "the dialog's own thread";
    EXPECT_EQ(Errors(), std::vector<std::string> {});
}

TEST_F(JniBridgeTest, HuaweiManagerTakesItsCallsAndItsThreeCallbacksReachTheListener)
{
    auto activity = bridge->CurrentActivity();
    auto manager = ObjectOf(bridge->CallStatic(kHuaweiManager, "getInstance"));
    auto proxy = std::make_shared<CountingProxy>("com.zelt.lib.HuaweiAdListener",
        std::vector<std::string> { "onRewardedLoaded", "onRewardAdFailedToLoad", "onRewarded" });
    bridge->Call(manager, "init", { activity });
    bridge->Call(manager, "setHuaweiAdListener", { bridge->MakeProxy(proxy) });
    bridge->Call(manager, "loadSplashAd", { activity, std::string("splashslot") });
    bridge->Call(manager, "loadRewardAd", { activity, std::string("rewardslot") });
    EXPECT_EQ(bridge->Call(manager, "isRewardLoaded"), JavaValue { false });
    // The first argument picks the outcome: true gives `onRewardedLoaded` and turns
    // `isRewardLoaded` from false to true, false gives `onRewardAdFailedToLoad`.
    bridge->Call(manager, "reportLoad", { true, true });
    EXPECT_EQ(bridge->Call(manager, "isRewardLoaded"), JavaValue { true });
    bridge->Call(manager, "showRewardAd", { activity });
    bridge->Call(manager, "reportLoad", { false, true });
    bridge->Call(manager, "reportRewarded", { true });

    EXPECT_EQ(JavaCalls(), (std::vector<std::string> {
                               "HuaweiAdManager.getInstance()",
                               "HuaweiAdManager.init(com.qx5.player.PlayerActivity)",
                               "HuaweiAdManager.setHuaweiAdListener(proxy of com.zelt.lib.HuaweiAdListener)",
                               "HuaweiAdManager.loadSplashAd(com.qx5.player.PlayerActivity, \"splashslot\")",
                               "HuaweiAdManager.loadRewardAd(com.qx5.player.PlayerActivity, \"rewardslot\")",
                               "HuaweiAdManager.isRewardLoaded()",
                               "HuaweiAdManager.isRewardLoaded()",
                               "HuaweiAdManager.showRewardAd(com.qx5.player.PlayerActivity)",
                           }));
    std::vector<std::string> methods;
    for (const auto& [method, thread] : proxy->seen) {
        methods.push_back(method);
        EXPECT_NE(thread, std::this_thread::get_id());
    }
    EXPECT_EQ(methods, (std::vector<std::string> { "onRewardedLoaded", "onRewardAdFailedToLoad", "onRewarded" }));
}

TEST_F(JniBridgeTest, ShowSplashAdByMethodIdTakesTheSignatureWrittenWithDots)
{
    auto activity = bridge->CurrentActivity();
    auto manager = ObjectOf(bridge->CallStatic(kSplashAdManager, "getSplashAdManager"));
    auto ad = bridge->New("com.qx5.standin.LoadedSplashAd");
    ASSERT_FALSE(ad.IsNull());
    // JNI itself wants slashes in class names and the exact declared parameter types. The bridge
    // turns the dots into slashes, and the signature names `Context` although a player activity is
    // passed.
    auto method = bridge->GetMethodId(manager, "showSplashAd", "(Landroid.content.Context;Lcom.bytedance.sdk.openadsdk.TTSplashAd;)V");
    // A void method answers the same empty value as a failed call. Only the call list and the
    // empty error list below tell the two apart.
    EXPECT_EQ(bridge->CallById(manager, method, { activity, ad }), JavaValue {});
    bridge->Call(manager, "destorySplashView", { activity });
    EXPECT_EQ(JavaCalls(), (std::vector<std::string> {
                               "SplashAdManager.getSplashAdManager()",
                               "SplashAdManager.showSplashAd(com.qx5.player.PlayerActivity, com.qx5.standin.LoadedSplashAd)",
                               "SplashAdManager.destorySplashView(com.qx5.player.PlayerActivity)",
                           }));
    EXPECT_EQ(Errors(), std::vector<std::string> {});
}

TEST_F(JniBridgeTest, ValuesOfEveryKindCrossBothWaysAndOverloadsFollowTheArguments)
{
    auto activity = bridge->CurrentActivity();
    struct Case {
        const char* method;
        JavaArgs args;
        // Compared by kind as well as by value: an `std::int32_t` 4 does not equal an
        // `std::int64_t` 4, so a number that crosses in the wrong width fails.
        JavaValue expected;
    };
    // `twiceLong` needs more than 32 bits: 2^41 cut to an int would be 0. `length` counts UTF-16
    // units, one for each Chinese character and two for the emoji, so 4. The `echo` text is given
    // its size because a plain literal would end at the NUL: 4 bytes for "a", NUL, "b" and a
    // space, 6 for the Chinese, 1 space, 4 for the emoji, 15 in all.
    const Case cases[] {
        { "not", { true }, false },
        { "twice", { std::int32_t(-21) }, std::int32_t(-42) },
        { "twiceLong", { std::int64_t(1) << 40 }, std::int64_t(1) << 41 },
        { "halfFloat", { 3.0f }, 1.5f },
        { "halfDouble", { 3.0 }, 1.5 },
        { "kind", { std::int32_t(7) }, std::string("int") },
        { "kind", { std::string("x") }, std::string("String") },
        { "kind", { activity }, std::string("Object") },
        { "chinese", {}, std::string("开屏广告 😀") },
        { "length", { std::string("中文😀") }, std::int32_t(4) },
        // Modified UTF-8 would write the NUL as two bytes and the emoji as six.
        { "echo", { std::string("a\0b 中文 😀", 15) }, std::string("a\0b 中文 😀", 15) },
        { "echo", { JavaValue {} }, JavaValue {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + (c.args.empty() ? "" : ToString(c.args[0])));
        EXPECT_EQ(bridge->CallStatic(kProbe, c.method, c.args), c.expected);
    }
    EXPECT_EQ(bridge->GetStatic("java.lang.Integer", "MAX_VALUE"), JavaValue { std::int32_t(2147483647) });
    auto builder = bridge->New("java.lang.StringBuilder", { std::string("文") });
    EXPECT_EQ(bridge->ClassOf(builder), "java.lang.StringBuilder");
    EXPECT_EQ(bridge->Call(builder, "toString"), JavaValue { std::string("文") });
    // Needed for the null `echo` case too, where a failed call would give the expected empty
    // value.
    EXPECT_EQ(Errors(), std::vector<std::string> {});
}

TEST_F(JniBridgeTest, ProxiesTakeArgumentsAnswerAndBehaveAsJavaObjects)
{
    auto sampler = std::make_shared<JavaProxy>("com.qx5.standin.Sampler");
    sampler->AddMethod("describe", [](std::span<const JavaValue> args) {
        EXPECT_EQ(args.size(), 3u);
        // Gives "文字 3 true" for the arguments Java passes. The "/0" at the end of the answer
        // checked below is the default that Java sees for `count`.
        return JavaValue { std::get<std::string>(args[0]) + " " + ToString(args[1]) + " " + ToString(args[2]) };
    });
    JavaObject passed;
    sampler->AddMethod("pass", [&](std::span<const JavaValue> args) {
        // Written through a reference to a local, which works because `passesThrough` calls back
        // before it returns. `std::get` throws if the argument came as something other than an
        // object.
        passed = std::get<JavaObject>(args[0]);
        return args[0];
    });
    // "count" is not given: the proxy answers null and Java sees its default 0.
    auto handle = bridge->MakeProxy(sampler);
    auto activity = bridge->CurrentActivity();
    EXPECT_EQ(bridge->CallStatic(kProbe, "passesThrough", { handle, activity }), JavaValue { true });
    EXPECT_EQ(bridge->ClassOf(passed), NativeBridge::kPlayerClass) << "an object argument becomes a handle on the bridge's thread";
    EXPECT_EQ(bridge->CallStatic(kProbe, "ask", { handle }), JavaValue { std::string("文字 3 true/0") });
    EXPECT_EQ(bridge->CallStatic(kProbe, "behavesAsObject", { handle }), JavaValue { true });

    auto throwing = std::make_shared<JavaProxy>("com.qx5.standin.Sampler");
    // The return type is spelled out because a body that only throws would be deduced as void. The
    // exception leaves the handler, passes through Java's `ask` as a RuntimeException and comes
    // out of `CallStatic` as one logged error.
    throwing->AddMethod("describe", [](std::span<const JavaValue>) -> JavaValue { throw std::runtime_error("listener broke"); });
    bridge->CallStatic(kProbe, "ask", { bridge->MakeProxy(throwing) });
    ASSERT_EQ(Errors().size(), 1u) << "a C++ failure becomes a Java exception, which the call reports";
    EXPECT_NE(Errors()[0].find("java.lang.RuntimeException: listener broke"), std::string::npos) << Errors()[0];
}

TEST_F(JniBridgeTest, FailuresAreLoggedAsErrorsAndTheNextCallWorks)
{
    auto activity = bridge->CurrentActivity();
    auto manager = ObjectOf(bridge->CallStatic(kSplashAdManager, "getSplashAdManager"));
    auto released = ObjectOf(bridge->CallStatic(kSplashAdManager, "getSplashAdManager"));
    // Both handles came from the same Java call. Releasing one must leave `manager` working, since
    // later cases still call through it.
    bridge->Release(released);
    struct Case {
        const char* name;
        // Kept as a function so that each call runs inside the loop, after the log has been
        // cleared for it.
        std::function<JavaValue()> call;
        const char* error;
    };
    const Case cases[] {
        { "a Java exception", [&] { return bridge->CallStatic(kProbe, "fail", { std::string("boom") }); },
            "The Java call 'CallStatic com.qx5.standin.Probe.fail(\"boom\")' failed: it threw java.lang.IllegalStateException: boom; answering null" },
        { "a missing class", [&] { return bridge->CallStatic("com.zelt.lib.Missing", "getInstance"); },
            "The Java call 'CallStatic com.zelt.lib.Missing.getInstance()' failed: class 'com.zelt.lib.Missing' was not found; answering null" },
        { "a missing method", [&] { return bridge->Call(manager, "showBanner", { activity, std::int32_t(2) }); },
            "class 'com.bytedance.android.SplashAdManager' has no public method 'showBanner' taking (com.qx5.player.PlayerActivity, int)" },
        { "arguments that fit no overload", [&] { return bridge->CallStatic(kProbe, "twice", { std::string("2") }); },
            "has no public static method 'twice' taking (String)" },
        { "a missing static field", [&] { return bridge->GetStatic(NativeBridge::kPlayerClass, "previousActivity"); },
            "has no public static field 'previousActivity'" },
        { "a signature the method does not have", [&] {
             // The failed look-up logs the one error. `CallById` with the id it gave must answer
             // null without logging a second one, or the count below fails.
             return bridge->CallById(manager, bridge->GetMethodId(manager, "showSplashAd", "(Landroid.app.Activity;)V"), { activity });
         },
            "has no method 'showSplashAd' with signature '(Landroid/app/Activity;)V'" },
        { "arguments that do not fit the signature", [&] {
             // The signature exists here, but an int is passed for an object. JNI does not check
             // arguments itself, so the bridge has to refuse before calling; its message counts
             // arguments from 1.
             return bridge->CallById(manager, bridge->GetMethodId(manager, "destorySplashView", "(Landroid/app/Activity;)V"), { std::int32_t(1) });
         },
            "argument 1 (1) does not fit the signature" },
        { "a released object", [&] { return bridge->Call(released, "destorySplashView", { activity }); }, "is null or unknown to this bridge" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log::ClearHistory();
        EXPECT_EQ(c.call(), JavaValue {});
        auto errors = Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        // A Java exception left pending would spoil the following JNI calls, so a plain call after
        // each failure shows that it was cleared.
        EXPECT_EQ(bridge->CallStatic(kProbe, "twice", { std::int32_t(2) }), JavaValue { std::int32_t(4) }) << "the bridge goes on";
    }
}

TEST_F(JniBridgeTest, ProxyCallsFromAJavaThreadDoNotRaceTheBridgeOnItsOwnThread)
{
    auto busy = std::make_shared<CountingProxy>("com.zelt.lib.PrivacyListener", std::vector<std::string> { "onPrivacyConfirm" });
    // Returns while the Java thread is still calling; the handle is needed to join it later.
    auto caller = ObjectOf(bridge->CallStatic(kProbe, "startCalling", { bridge->MakeProxy(busy), std::int32_t(20000) }));
    // Meanwhile this thread grows the bridge's tables: new proxies, new objects, released ones.
    for (int i = 0; i < 1000; ++i) {
        auto other = bridge->MakeProxy(std::make_shared<CountingProxy>("com.zelt.lib.PrivacyListener", std::vector<std::string> {}));
        auto activity = bridge->CurrentActivity();
        bridge->Release(activity);
        // Odd rounds release their proxy and even ones keep it, so 500 stay and the tables both
        // grow and shrink while the other thread calls in.
        if (i % 2)
            bridge->Release(other);
    }
    // The join must come before the count is read, and before the test ends and takes the bridge
    // away from a thread still calling.
    bridge->CallStatic(kProbe, "join", { caller });
    EXPECT_EQ(busy->calls, 20000);
    EXPECT_EQ(Errors(), std::vector<std::string> {});
}

TEST_F(JniBridgeTest, ABridgeMadeOnAThreadTheJvmDoesNotKnowAttachesIt)
{
    JavaValue answer;
    std::thread([&] {
        // Made, used and destroyed on the new thread, because a JNI environment is valid only on
        // its own thread. `answer` is read only after the join.
        JniBridge own(test::TestJvm());
        answer = own.CallStatic(kProbe, "twice", { std::int32_t(21) });
    }).join();
    EXPECT_EQ(answer, JavaValue { std::int32_t(42) });
}

} // namespace
} // namespace qx5
