// The Java bridge over a real VM, as on the phone: FindClass, GetStaticMethodID with the exact
// signature, CallStatic<Type>MethodA. Every local reference a lookup or call makes is deleted by
// the call or by release(); a pending Java exception (a missing class or method, or one the
// method threw) is cleared and logged once per method, and the call answers as a missing method
// would: void, "", 0 or false.
#pragma once
#include <jni.h>

#include <set>
#include <string>
#include <vector>

#include "platform/host/java_bridge.h"

namespace eng {

class JniBridge : public JavaBridge {
public:
    explicit JniBridge(JavaVM* vm) : vm_(vm) {}
    ~JniBridge() override;  // releases what is still looked up

    bool findStatic(const std::string& classPath, const std::string& name, const std::string& signature,
                    JavaMethod& out) override;
    JavaAnswer callStatic(const JavaMethod& m, const std::vector<JavaArg>& args) override;
    void release(JavaMethod& m) override;

    // The calling thread's environment; a thread the VM does not know is attached first, and
    // detached when it ends.
    JNIEnv* env();
    // Clears a pending exception; true when there was one. The first of each kind for a method is
    // logged with the exception's text.
    bool clearException(JNIEnv* e, const std::string& what, const std::string& method);
    // Failures logged before are logged again once.
    void forgetLogged() { logged_.clear(); }

private:
    struct Slot {
        jclass cls = nullptr;
        jmethodID id = nullptr;
        std::string method, params;
        char ret = 'V';
        bool open = false;
    };
    JavaVM* vm_;
    std::vector<Slot> slots_;
    std::vector<int> free_;
    std::set<std::string> logged_;
};

// Java's String from UTF-8 bytes and back, through UTF-16 so that no character is mangled. The
// returned local reference is the caller's to delete; nullptr with an exception pending when the
// VM is out of memory.
jstring newJavaString(JNIEnv* e, const std::string& bytes);
std::string fromJavaString(JNIEnv* e, jstring s);

}  // namespace eng
