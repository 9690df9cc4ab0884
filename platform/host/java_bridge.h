// The Java bridge: static method lookup by class path, name and JNI signature, calls with int or
// string arguments, answers of void, string, int or bool. The default implementation is a fake host
// that tests and the simulator configure.
#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace eng {

using JavaArg = std::variant<int, std::string>;

struct JavaMethod {
    std::string classPath, name, signature;
    int handle = -1;  // valid after a successful lookup
};

struct JavaAnswer {
    enum class Kind { Void, String, Int, Bool } kind = Kind::Void;
    std::optional<std::string> text;  // nullopt: a null Java string
    int number = 0;
    bool flag = false;
};

class JavaBridge {
public:
    virtual ~JavaBridge() = default;
    // False when the class or method is missing or the signature does not match.
    virtual bool findStatic(const std::string& classPath, const std::string& name,
                            const std::string& signature, JavaMethod& out) = 0;
    virtual JavaAnswer callStatic(const JavaMethod& m, const std::vector<JavaArg>& args) = 0;
    // Releases the local references a lookup and call made.
    virtual void release(JavaMethod& m) = 0;
};

JavaBridge& javaBridge();
void setJavaBridge(JavaBridge* b);  // nullptr restores the fake host

// Parameter types ('I', 'Z', or 'S' for String) and return type ('V', 'I', 'Z' or 'S') of the
// signatures both hosts take; false for any other or a malformed one.
bool parseJavaSignature(const std::string& signature, std::string& params, char& ret);
// Whether the arguments fit the parameter types: a string for 'S', an int for 'I' and 'Z'.
bool javaArgsMatch(const std::string& params, const std::vector<JavaArg>& args);
// Class path and method name of a native method from its exported JNI name
// ("Java_com_sdk_Ads_onLoaded": "com/sdk/Ads", "onLoaded"); false for any other name.
bool splitJniName(const std::string& exportName, std::string& classPath, std::string& method);
// "5, \"busView\"": arguments as the trace shows them.
std::string describeJavaArgs(const std::vector<JavaArg>& args);

// One call that reached a host.
struct HostCall {
    double time;
    std::string classPath, name, signature;
    std::vector<JavaArg> args;
};

// A host that a simulator or test drives: told what to answer, which methods to lack and which
// native callbacks to fire, it lists the calls that reached it.
class Host : public JavaBridge {
public:
    virtual void setAnswer(const std::string& name, const std::string& answer) = 0;
    // False when this host cannot lack the method from now on.
    virtual bool dropMethod(const std::string& name) = 0;
    // Calls the native callback exported under this name as the host would; false when none is bound.
    virtual bool fireNative(const std::string& exportName) = 0;
    virtual const std::vector<HostCall>& calls() const = 0;
};

// Fake host. By default every lookup succeeds and every call answers void, "" , 0 or false by its
// signature's return type; answers are set by method name. A method marked missing fails its
// lookup, and a native callback of that name is never fired. When methods are declared, only declared (class, name, signature) triples are found.
// Signatures take int, boolean and String parameters and return void, int, boolean or String;
// any other (or a malformed) signature fails its lookup. Failed lookups are logged.
class FakeHost : public Host {
public:
    static FakeHost& instance();

    bool findStatic(const std::string& classPath, const std::string& name, const std::string& signature,
                    JavaMethod& out) override;
    JavaAnswer callStatic(const JavaMethod& m, const std::vector<JavaArg>& args) override;
    void release(JavaMethod& m) override;

    void declare(const std::string& classPath, const std::string& name, const std::string& signature);
    // A string, an int (leading decimal, else 0) or a boolean ("true" or "1"; anything else false),
    // read by the method's return type.
    void setAnswer(const std::string& name, const std::string& answer) override;
    void setNullAnswer(const std::string& name);
    void setMissing(const std::string& name, bool missing = true);
    bool dropMethod(const std::string& name) override {
        setMissing(name);
        return true;
    }

    using Call = HostCall;
    const std::vector<Call>& calls() const override { return calls_; }
    std::vector<Call> callsNamed(const std::string& name) const;
    int failedLookups() const { return failedLookups_; }
    int openReferences() const { return openRefs_; }  // lookups not yet released

    // Native callbacks the host can fire, registered by the game under their exported names. Like
    // the real host, fireNative calls the function on the caller's thread (trace "host": "native
    // <name>"); the exported functions hand their work over to the game thread themselves.
    void registerNative(const std::string& exportName, std::function<void()> fn);
    bool fireNative(const std::string& exportName) override;  // false when nothing is registered
    std::vector<std::string> nativeNames() const;

    void reset();  // answers, missing marks, declarations and calls cleared; natives kept
    // Forgets the record of calls (a long run's record), and of lookups once none is left open;
    // answers, missing marks and declarations stay.
    void clearCalls();

private:
    friend class Engine;
    FakeHost() = default;
    std::map<std::string, std::optional<std::string>> answers_;
    std::set<std::string> missing_;
    std::set<std::tuple<std::string, std::string, std::string>> declared_;
    mutable std::mutex nativesMu_;  // natives (and missing marks) are read from any thread
    std::map<std::string, std::function<void()>> natives_;
    std::vector<Call> calls_;
    struct Handle { JavaMethod method; bool open; };
    std::vector<Handle> handles_;
    int failedLookups_ = 0, openRefs_ = 0;
};

}  // namespace eng
