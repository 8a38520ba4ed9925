#pragma once
// The one JVM of the JNI suite, with the Java stand-ins on its class path. A JVM cannot be
// started twice in one process, so it is made on first use and lives until the process ends.
#include <jni.h>

namespace qx5::test {

[[nodiscard]] JavaVM* TestJvm();

} // namespace qx5::test
