// A Java host inside this process: a VM started with the host classes on its class path, the
// bridge over it, and the host's controls. Host classes record each call and answer through
// standin.Host (java/standin/Host.java); standin.HostLoader, the VM's system class loader, loads
// them without the methods named as hidden, so looking those up really fails in the VM.
#pragma once
#include <jni.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/jvm/jni_bridge.h"

namespace eng {

struct JavaHostOptions {
    std::vector<std::string> classPath;  // directories of compiled classes
    std::vector<std::string> hidden;     // method names the host classes lack
    bool operator==(const JavaHostOptions&) const = default;
};

class JavaHost : public Host {
public:
    // Starts the VM, or joins the one this process started with the same options: a process can
    // start only one. nullptr, with the reason, when neither can be done.
    static std::unique_ptr<JavaHost> start(const JavaHostOptions& options, std::string& error);
    ~JavaHost() override;

    bool findStatic(const std::string& classPath, const std::string& name, const std::string& signature,
                    JavaMethod& out) override;
    JavaAnswer callStatic(const JavaMethod& m, const std::vector<JavaArg>& args) override;
    void release(JavaMethod& m) override;

    // A string method answers the text, a boolean one true for "true" or "1"; by default "" and
    // false. Answers, throwing methods and calls belong to the VM: a new JavaHost starts clean.
    void setAnswer(const std::string& name, const std::string& answer) override;
    void setNullAnswer(const std::string& name);
    // The method throws when called.
    void setThrowing(const std::string& name, bool throws = true);
    // True only for a method hidden since the start: a loaded class keeps its methods.
    bool dropMethod(const std::string& name) override;
    // The host calls the native method bound to this exported name from a Java thread of its
    // own and waits for it to return; false when the class lacks it (hidden) or the call failed.
    bool fireNative(const std::string& exportName) override;
    // The calls the host classes recorded, in order (those made on any thread).
    const std::vector<HostCall>& calls() const override;

    // Answers, throwing methods, recorded calls and the once-only log marks cleared.
    void reset();

    JNIEnv* env() { return bridge_.env(); }
    // Everything the VM printed since it started (its JNI checks among it).
    static std::string vmOutput();

private:
    explicit JavaHost(JavaVM* vm, const JavaHostOptions& o) : bridge_(vm), options_(o) {}
    // Calls a control of standin.Host; nullopt when it cannot be looked up.
    std::optional<JavaAnswer> control(const char* name, const char* signature, const std::vector<JavaArg>& args);
    void takeCalls();
    bool hides(const std::string& name) const;  // hidden since the start

    JniBridge bridge_;
    JavaHostOptions options_;
    std::vector<HostCall> calls_;
};

}  // namespace eng
