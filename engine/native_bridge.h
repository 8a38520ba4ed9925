#pragma once
// The bridge to Android's Java side: every Android service the game uses goes through this one
// interface, so an Android build only adds a JNI implementation of it.
//
// What it models: static fields and static methods of classes named in Java notation
// ("com.bytedance.android.SplashDialogManager"), new objects, instance calls, a call by method
// id with a JNI signature, and proxies: game objects that implement a Java interface by name,
// whose methods the Java side calls back by name.
//
// Implementations here:
//   RecordingBridge  for tests: records every call in order and plays back scripted answers.
//   DesktopBridge    for desktop builds: serves named classes with registered desktop handlers.
//   JniBridge        (engine/jni_bridge.h, built where a JDK is found) for Android: real Java.
// All of it runs on the main thread.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace qx5 {

// A Java object on the other side; id 0 is Java's null. Ids are meaningful to one bridge only.
struct JavaObject {
    std::int64_t id { 0 };

    [[nodiscard]] bool IsNull() const { return id == 0; }
    friend bool operator==(JavaObject, JavaObject) = default;
};

// A value crossing the bridge: null, boolean, int, long, float, double, string or object.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, JavaObject>;
using JavaArgs = std::vector<JavaValue>;

// A method looked up by name and JNI signature; id 0 is none.
struct JavaMethodId {
    std::int64_t id { 0 };

    friend bool operator==(JavaMethodId, JavaMethodId) = default;
};

enum class JavaCallKind { GetStatic, CallStatic, New, Call, CallById };

// One call as implementations see it: recorded by RecordingBridge, served by DesktopBridge.
struct JavaCall {
    JavaCallKind kind { JavaCallKind::CallStatic };
    // The class called, or the class of the target object.
    std::string className;
    // Method or static field name; "<init>" for New, as in JNI.
    std::string member;
    // JNI signature of CallById, e.g. "(Landroid.content.Context;)V"; empty otherwise.
    std::string signature;
    // The instance of Call and CallById; null otherwise.
    JavaObject target;
    JavaArgs args;

    friend bool operator==(const JavaCall&, const JavaCall&) = default;
};

// Short text for logs and tests: null, true, 5, 5L, 1.5f, 1.5, "text", object#3.
[[nodiscard]] std::string ToString(const JavaValue& value);
// E.g. Call com.zelt.lib.HuaweiAdManager.init(object#1) on object#2
[[nodiscard]] std::string ToString(const JavaCall& call);

// The game's side of a Java interface. Subclasses add the interface's methods in their
// constructor; the Java side then calls them by name.
class JavaProxy {
public:
    using Method = std::function<JavaValue(std::span<const JavaValue> args)>;

    explicit JavaProxy(std::string interfaceName);
    virtual ~JavaProxy() = default;

    // The Java interface in Java notation, e.g. "com.zelt.lib.PrivacyListener".
    [[nodiscard]] const std::string& InterfaceName() const { return _interfaceName; }
    // Adds or replaces the method of that name.
    void AddMethod(std::string name, Method method);
    // Runs the method of that name; an unknown name logs a warning and answers null.
    JavaValue Invoke(std::string_view method, std::span<const JavaValue> args);

private:
    std::string _interfaceName;
    std::map<std::string, Method, std::less<>> _methods;
};

class NativeBridge {
public:
    // The Java class of our Android player; its static field "currentActivity" is the activity.
    static constexpr std::string_view kPlayerClass = "com.qx5.player.PlayerActivity";

    virtual ~NativeBridge() = default;

    // The process-wide bridge. When none is set, a DesktopBridge is installed on first use.
    [[nodiscard]] static NativeBridge& Current();
    // Replaces the process-wide bridge; null drops it (the next Current() makes a desktop one).
    static void SetCurrent(std::unique_ptr<NativeBridge> bridge);

    JavaValue GetStatic(std::string_view className, std::string_view field);
    JavaValue CallStatic(std::string_view className, std::string_view method, JavaArgs args = {});
    // A new object of the class, constructed with the arguments; null when it cannot be made.
    JavaObject New(std::string_view className, JavaArgs args = {});
    JavaValue Call(JavaObject target, std::string_view method, JavaArgs args = {});
    // Looks up a method of the target's class by name and JNI signature.
    [[nodiscard]] JavaMethodId GetMethodId(JavaObject target, std::string_view method, std::string_view signature);
    JavaValue CallById(JavaObject target, JavaMethodId method, JavaArgs args = {});
    // The player's "currentActivity"; null when there is none.
    [[nodiscard]] JavaObject CurrentActivity();

    // A handle of the proxy that Java calls can take as an argument. The bridge keeps the proxy
    // alive as long as itself, as the Java side may call it at any later time.
    [[nodiscard]] JavaObject MakeProxy(std::shared_ptr<JavaProxy> proxy);
    // The Java side calls a method of the proxy behind the handle; a handle that is not a proxy
    // logs a warning and answers null.
    JavaValue CallProxy(JavaObject proxy, std::string_view method, JavaArgs args = {});

    // The class of an object this bridge handed out (the interface, for a proxy); empty for
    // null or a handle it does not know.
    [[nodiscard]] std::string_view ClassOf(JavaObject object) const;

    // Forgets the object behind the handle, so the bridge can free what it holds for it (a
    // JNI global reference); the handle then reads as unknown. A released proxy answers the
    // Java side's later calls with null.
    void Release(JavaObject object);

protected:
    // Does one call; for New the answer is the new object or null.
    virtual JavaValue Invoke(const JavaCall& call) = 0;
    // A proxy was given its handle; implementations that talk to a real Java side make its
    // Java object here.
    virtual void OnProxyMade(JavaObject handle, const std::shared_ptr<JavaProxy>& proxy) { }
    // The handle is about to be forgotten.
    virtual void OnReleased(JavaObject object) { }
    // A new handle of an object of the class, for implementations to answer with.
    JavaObject AddObject(std::string className);

private:
    struct ObjectEntry {
        std::string className;
        std::shared_ptr<JavaProxy> proxy;
    };
    struct MethodEntry {
        std::string className;
        std::string name;
        std::string signature;
    };

    // Entries live until Release; the game makes a handful per run and keeps them.
    std::unordered_map<std::int64_t, ObjectEntry> _objects;
    // A method id is its index here plus one.
    std::vector<MethodEntry> _methods;
    std::int64_t _nextObjectId { 1 };
};

// For tests: records every call in order and answers from a script.
class RecordingBridge final : public NativeBridge {
public:
    // Every later call of that class and member answers the value: static or instance method,
    // static field, method by id, or "<init>" for New. Unscripted calls answer null, and an
    // unscripted New answers a fresh object of the class.
    void Answer(std::string_view className, std::string_view member, JavaValue value);
    // A fresh object of the class, to hand out as a scripted answer.
    [[nodiscard]] JavaObject MakeObject(std::string_view className);

    [[nodiscard]] const std::vector<JavaCall>& Calls() const { return _calls; }
    // The calls as ToString text, oldest first.
    [[nodiscard]] std::vector<std::string> CallTexts() const;
    void ClearCalls() { _calls.clear(); }

protected:
    JavaValue Invoke(const JavaCall& call) override;

private:
    std::map<std::string, JavaValue, std::less<>> _answers;
    std::vector<JavaCall> _calls;
};

// Desktop builds: serves named classes with desktop behaviour registered per class and member.
// A call nobody registered answers null and logs a warning quoting the class and member, once
// per class and member so that a call made every frame does not flood the log.
class DesktopBridge final : public NativeBridge {
public:
    using Handler = std::function<JavaValue(DesktopBridge& bridge, const JavaCall& call)>;

    // Serves the player's current activity: one object of class "android.app.Activity", then
    // runs every setup added so far (the app's layers register their classes this way).
    DesktopBridge();

    // Runs for every desktop bridge made from now on; the game's upper layers add the desktop
    // behaviour of the Java classes they call, which the engine cannot know.
    static void AddSetup(std::function<void(DesktopBridge&)> setup);

    // Serves every later call of that class and member (static or instance method, static
    // field, method by id, "<init>" for New); replaces an earlier handler.
    void Register(std::string_view className, std::string_view member, Handler handler);
    // A fresh object of the class, for handlers to answer with.
    [[nodiscard]] JavaObject MakeObject(std::string_view className);

protected:
    JavaValue Invoke(const JavaCall& call) override;

private:
    std::map<std::string, Handler, std::less<>> _handlers;
    std::set<std::string, std::less<>> _warned;
};

} // namespace qx5
