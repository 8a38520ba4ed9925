#include "test_jvm.h"

#include <cstdlib>
#include <cstdio>
#include <string>

// The leak check reads these at start: the JVM keeps what it allocates (its own, and its jar
// reading through zlib) until the process ends. Our own leaks are still reported.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libjvm.so\nleak:libjli.so\nleak:libjava.so\nleak:libzip.so\nleak:libz.so\n";
}

namespace qx5::test {

JavaVM* TestJvm()
{
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + QX5_JAVA_JAR;
        JavaVMOption options[] = {
            { const_cast<char*>(classPath.c_str()), nullptr },
            // Fewer signal handlers of the JVM's own, and no performance files in the temp folder.
            { const_cast<char*>("-Xrs"), nullptr },
            { const_cast<char*>("-XX:-UsePerfData"), nullptr },
            { const_cast<char*>("-XX:+UseSerialGC"), nullptr },
            { const_cast<char*>("-Xmx64m"), nullptr },
        };
        JavaVMInitArgs args {};
        args.version = JNI_VERSION_1_8;
        args.nOptions = jint(sizeof options / sizeof options[0]);
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* made = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&made, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            std::fprintf(stderr, "The test JVM did not start\n");
            std::abort();
        }
        return made;
    }();
    return vm;
}

} // namespace qx5::test
