#pragma once
// The native bridge over real JNI: the game's Java calls reach a running JVM (Android's, or a
// desktop JVM in tests) through the JavaVM it is given.
//
//   classes     found by their Java name through the context class loader of the thread that
//               made the bridge, so app classes resolve from any thread
//   methods     picked by name and by the arguments' kinds (the most specific public overload);
//               CallById takes the JNI signature as written, "." or "/" in its class names
//   objects     every Java object the game holds is a global reference owned by its handle and
//               deleted by Release or with the bridge
//   failures    a missing class, member or a Java exception is logged as an error and the call
//               answers null; the game goes on
//   proxies     a java.lang.reflect.Proxy of the named interface whose handler forwards each
//               call to the C++ JavaProxy, on whichever Java thread calls it
//
// Threads: the bridge is used from the thread that made it. A proxy may be called from any Java
// thread: the JavaProxy runs right there (the game's listeners only set a flag that the main
// thread takes), and the bridge's own tables are not touched from that thread, so object
// arguments and results of such a call cross as null. On the bridge's thread proxies get
// and give objects as usual.
#include "native_bridge.h"

#include <jni.h>

#include <string>
#include <thread>
#include <unordered_map>

namespace qx5 {

class JniBridge final : public NativeBridge {
public:
    // The JVM must outlive the bridge. The calling thread becomes the bridge's thread; it is
    // attached to the JVM when it is not yet.
    explicit JniBridge(JavaVM* vm);
    ~JniBridge() override;

    JniBridge(const JniBridge&) = delete;
    JniBridge& operator=(const JniBridge&) = delete;

    // The Java object behind a handle, for code that hands it to JNI itself; null when unknown.
    [[nodiscard]] jobject JavaObjectOf(JavaObject object) const;
    // A handle of a new global reference to the object; a String answers its text, null answers
    // null. On the bridge's thread only.
    JavaValue Adopt(JNIEnv* env, jobject object);

protected:
    JavaValue Invoke(const JavaCall& call) override;
    void OnProxyMade(JavaObject handle, const std::shared_ptr<JavaProxy>& proxy) override;
    void OnReleased(JavaObject object) override;

private:
    friend struct JniCall;

    [[nodiscard]] jclass FindClass(JNIEnv* env, std::string_view className);

    JavaVM* _vm;
    std::thread::id _thread;
    jobject _classLoader { nullptr };
    std::unordered_map<std::int64_t, jobject> _globals;
    std::unordered_map<std::string, jclass> _classes;
    // Handle of each of this bridge's proxies to its key in the process-wide proxy table.
    std::unordered_map<std::int64_t, std::int64_t> _proxyKeys;
};

} // namespace qx5
