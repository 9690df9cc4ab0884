// The Java bridge over a real VM, as on the phone: FindClass, GetStaticMethodID with the exact
// signature, CallStatic<Type>MethodA. Every local reference a lookup or call makes is deleted by
// the call, and the class a lookup holds by release(); a pending Java exception (a missing class
// or method, one the method threw, or a string argument the VM could not make) is cleared where
// it arises and logged once per method, and the call answers as a missing method would: void,
// "", 0 or false.
//
// Any thread may call at once: each uses its own environment (a thread the VM does not know is
// attached on its first call), the table of looked-up methods and the once-only marks are
// guarded, and a looked-up class is held as a global reference, so a method found on one thread
// may be called on another. A failure on a thread other than the bridge's own is told on stderr,
// since the log and the trace belong to the game thread.
#pragma once
#include <jni.h>

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/java_bridge.h"

namespace eng {

class JniBridge : public JavaBridge {
public:
    explicit JniBridge(JavaVM* vm) : vm_(vm), owner_(std::this_thread::get_id()) {}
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
    void forgetLogged();
    // The thread that made the bridge (the game thread), whose log it writes.
    bool ownThread() const { return std::this_thread::get_id() == owner_; }

private:
    struct Slot {
        jclass cls = nullptr;  // a global reference
        jmethodID id = nullptr;
        std::string method, params;
        char ret = 'V';
        bool open = false;
    };
    JavaAnswer callSlot(JNIEnv* e, const Slot& s, const std::vector<JavaArg>& args);
    void report(const std::string& line, bool error = false);
    JavaVM* vm_;
    std::thread::id owner_;
    std::mutex mu_;  // guards the slots, the free list and the once-only marks
    std::vector<Slot> slots_;
    std::vector<int> free_;
    std::set<std::string> logged_;
};

// Java's String from UTF-8 bytes and back, through UTF-16 so that no character is mangled. The
// returned local reference is the caller's to delete; nullptr, with the VM's exception still
// pending for the caller to clear, when the VM could not make it (out of memory).
jstring newJavaString(JNIEnv* e, const std::string& bytes);
std::string fromJavaString(JNIEnv* e, jstring s);

}  // namespace eng
