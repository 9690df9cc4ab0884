// The JNI types the game's exported functions are declared with: the JDK's own when the build
// has one, else opaque stand-ins (the functions are C functions, so only their shape matters).
#pragma once
#if defined(GARAGE_HAVE_JNI)
#include <jni.h>
#else
struct JNIEnv_;
using JNIEnv = JNIEnv_;
class _jclass;
using jclass = _jclass*;
#define JNIEXPORT __attribute__((visibility("default")))
#define JNICALL
#endif
