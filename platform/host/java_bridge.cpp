/*
 * Parses JNI signatures and exported JNI names, and implements an in-memory host that answers
 * calls from tables instead of a VM. A lookup checks the signature, the missing marks and the
 * declarations, then stores the method in a handle table; a call finds it there by index, records
 * itself and shapes its answer by the signature's return type. So findStatic must come before
 * callStatic, and release pairs with a successful lookup. Native callbacks go the other way:
 * registered functions are run by fireNative on the calling thread, with a mutex around the table
 * that holds them.
 */
#include "platform/host/java_bridge.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "platform/director/engine_owner.h"
#include "platform/util/runtime.h"

namespace eng {

namespace {
constexpr const char* kTag = "host";
constexpr const char* kString = "Ljava/lang/String;";

// Null means that no bridge was set, which javaBridge() turns into the fake host. The pointer is
// not owned, so a bridge must outlive its time as the current one.
JavaBridge*& currentBridge() {
    static JavaBridge* b = nullptr;
    return b;
}

// Reads one type at position at and moves past it, so that calls can follow one another; on
// failure both at and out stay unchanged.
bool parseType(const std::string& s, size_t& at, char& out, bool allowVoid) {
    if (at >= s.size()) return false;
    const char c = s[at];
    if (c == 'I' || c == 'Z' || (allowVoid && c == 'V')) {
        out = c;
        ++at;
        return true;
    }
    // 18 is the length of kString. A signature cut off inside the class name compares unequal and
    // is refused.
    if (s.compare(at, 18, kString) == 0) {
        out = 'S';
        at += 18;
        return true;
    }
    return false;
}

// Skips white space, takes one sign, then digits up to the first other character: " -7x" gives -7,
// and "abc" gives 0.
int leadingInt(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    bool neg = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    long long v = 0;
    // The cap at each step keeps the product from overflowing however many digits follow, and
    // still lies beyond int, so "99999999999" ends as INT_MAX after the clamp.
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i) v = std::min(v * 10 + (s[i] - '0'), 1LL << 32);
    v = neg ? -v : v;
    return int(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

}  // namespace

bool parseJavaSignature(const std::string& s, std::string& params, char& ret) {
    // A reused string must not keep older types. After a false return it may hold the types read
    // before the parse stopped.
    params.clear();
    if (s.empty() || s[0] != '(') return false;
    size_t at = 1;
    while (at < s.size() && s[at] != ')') {
        char t;
        if (!parseType(s, at, t, false)) return false;
        params += t;
    }
    // The loop also stops at the end of the text, which means the closing parenthesis never came.
    if (at >= s.size()) return false;
    ++at;
    // Text left after the return type is refused: "(ILjava/lang/String;)V" gives params "IS" and
    // ret 'V', but "()VI" fails.
    return parseType(s, at, ret, true) && at == s.size();
}

bool javaArgsMatch(const std::string& params, const std::vector<JavaArg>& args) {
    if (params.size() != args.size()) return false;
    for (size_t i = 0; i < args.size(); ++i)
        if ((params[i] == 'S') != std::holds_alternative<std::string>(args[i])) return false;
    return true;
}

std::string describeJavaArgs(const std::vector<JavaArg>& args) {
    std::string out;
    for (const auto& a : args) {
        if (!out.empty()) out += ", ";
        if (const int* i = std::get_if<int>(&a))
            out += std::to_string(*i);
        else
            out += "\"" + std::get<std::string>(a) + "\"";
    }
    return out;
}

// The outputs are written only on success. An underscore separates path parts and "_1" stands for
// a real underscore: "Java_com_sdk_My_1Ads_onLoaded" gives "com/sdk/My_Ads" and "onLoaded".
bool splitJniName(const std::string& name, std::string& classPath, std::string& method) {
    const std::string prefix = "Java_";
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    std::string path;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (c != '_') {
            if (!std::isalnum(static_cast<unsigned char>(c))) return false;
            path += c;
        } else if (i + 1 < name.size() && name[i + 1] == '1') {
            path += '_', ++i;
        } else if (i + 1 < name.size() && std::isdigit(static_cast<unsigned char>(name[i + 1]))) {
            return false;  // ';', '[', a non-ASCII character or an overloaded name's signature
        } else {
            path += '/';
        }
    }
    const size_t cut = path.rfind('/');
    // Needs a class and a method with no empty part between separators, so "Java_foo" and
    // "Java_a__b" both fail.
    if (cut == std::string::npos || cut == 0 || cut + 1 == path.size() || path.find("//") != std::string::npos)
        return false;
    classPath = path.substr(0, cut);
    method = path.substr(cut + 1);
    return true;
}

JavaBridge& javaBridge() { return currentBridge() ? *currentBridge() : FakeHost::instance(); }
void setJavaBridge(JavaBridge* b) { currentBridge() = b; }

FakeHost& FakeHost::instance() { return Engine::instance().host(); }

bool FakeHost::findStatic(const std::string& classPath, const std::string& name, const std::string& signature,
                          JavaMethod& out) {
    std::string params;
    char ret;
    const char* why = nullptr;
    // The signature is checked first, so a bad one is logged as unsupported even when the name is
    // marked missing too.
    if (!parseJavaSignature(signature, params, ret))
        why = "unsupported signature";
    else if (missing_.count(name))
        why = "no such method";
    else if (!declared_.empty() && !declared_.count({classPath, name, signature}))
        why = "no such method";
    if (why) {
        ++failedLookups_;
        log(kTag, LogLevel::Warn, std::string(why) + ": " + classPath + "." + name + signature);
        // A handle of -1 makes a later callStatic log an error and a later release do nothing.
        out.handle = -1;
        return false;
    }
    out.classPath = classPath;
    out.name = name;
    out.signature = signature;
    // The handle is the index the entry is about to get, set before the push so that the stored
    // copy carries it. Looking up one method twice gives two handles, each counted as open.
    out.handle = int(handles_.size());
    handles_.push_back({out, true});
    ++openRefs_;
    return true;
}

JavaAnswer FakeHost::callStatic(const JavaMethod& m, const std::vector<JavaArg>& args) {
    JavaAnswer answer;
    if (m.handle < 0 || size_t(m.handle) >= handles_.size()) {
        log(kTag, LogLevel::Error, "call through a method that was never looked up: " + m.name);
        return answer;
    }
    const JavaMethod& found = handles_[size_t(m.handle)].method;
    // Recorded before the arguments are checked, so a mismatched call is listed and still gets its
    // answer.
    calls_.push_back({simNow(), found.classPath, found.name, found.signature, args});
    Trace::instance().add("host", found.name + "(" + describeJavaArgs(args) + ")");

    std::string params;
    char ret = 'V';
    // The result needs no check, because findStatic stores only signatures that parse.
    parseJavaSignature(found.signature, params, ret);
    if (!javaArgsMatch(params, args)) log(kTag, LogLevel::Error, "arguments do not match " + found.name + found.signature);

    // Answers are keyed by the bare method name, so overloads and methods of the same name in
    // other classes share one.
    auto it = answers_.find(found.name);
    const bool set = it != answers_.end();
    switch (ret) {
        case 'V': answer.kind = JavaAnswer::Kind::Void; break;
        case 'S':
            answer.kind = JavaAnswer::Kind::String;
            // Three outcomes: no answer set gives "", a set one gives its text, and a null answer
            // gives nullopt.
            answer.text = set ? it->second : std::optional<std::string>(std::string());
            break;
        case 'I':
            answer.kind = JavaAnswer::Kind::Int;
            answer.number = set && it->second ? leadingInt(*it->second) : 0;
            break;
        case 'Z':
            answer.kind = JavaAnswer::Kind::Bool;
            answer.flag = set && it->second && (*it->second == "true" || *it->second == "1");
            break;
    }
    return answer;
}

void FakeHost::release(JavaMethod& m) {
    // The open flag keeps a second release through a copied JavaMethod from lowering the count
    // twice. The entry itself stays, so the indexes of other handles do not shift.
    if (m.handle >= 0 && size_t(m.handle) < handles_.size() && handles_[size_t(m.handle)].open) {
        handles_[size_t(m.handle)].open = false;
        --openRefs_;
    }
    m.handle = -1;
}

void FakeHost::declare(const std::string& classPath, const std::string& name, const std::string& signature) {
    declared_.insert({classPath, name, signature});
}

void FakeHost::setAnswer(const std::string& name, const std::string& answer) { answers_[name] = answer; }
void FakeHost::setNullAnswer(const std::string& name) { answers_[name] = std::nullopt; }

void FakeHost::setMissing(const std::string& name, bool missing) {
    std::lock_guard<std::mutex> lock(nativesMu_);  // fireNative reads the marks from any thread
    if (missing)
        missing_.insert(name);
    else
        missing_.erase(name);
}

std::vector<FakeHost::Call> FakeHost::callsNamed(const std::string& name) const {
    std::vector<Call> out;
    for (const auto& c : calls_)
        if (c.name == name) out.push_back(c);
    return out;
}

void FakeHost::registerNative(const std::string& exportName, std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(nativesMu_);
    natives_[exportName] = std::move(fn);
}

bool FakeHost::fireNative(const std::string& exportName) {
    std::function<void()> fn;
    {
        std::lock_guard<std::mutex> lock(nativesMu_);
        // A host that lacks the native method never calls it, as a VM whose class lacks it.
        std::string cls, method;
        if (splitJniName(exportName, cls, method) && missing_.count(method)) return false;
        auto it = natives_.find(exportName);
        if (it == natives_.end() || !it->second) return false;
        // Copied out so that the call happens after the lock is gone: the function may then
        // register or fire natives itself without deadlocking on this mutex.
        fn = it->second;
    }
    // Called like the real host calls an exported function: on the caller's thread. Handing the work
    // over to the game thread is the exported function's job.
    Trace::instance().add("host", "native " + exportName);
    fn();
    return true;
}

std::vector<std::string> FakeHost::nativeNames() const {
    std::lock_guard<std::mutex> lock(nativesMu_);
    std::vector<std::string> out;
    for (const auto& [name, fn] : natives_) out.push_back(name);
    return out;
}

void FakeHost::clearCalls() {
    calls_.clear();
    // Handles are indexes into this table, so emptying it while one is open would leave that
    // handle pointing at nothing or at a later lookup.
    if (openRefs_ == 0) handles_.clear();
}

void FakeHost::reset() {
    answers_.clear();
    {
        std::lock_guard<std::mutex> lock(nativesMu_);
        missing_.clear();
    }
    declared_.clear();
    calls_.clear();
    // Cleared even with lookups still open. Numbering starts again at 0, so methods found before a
    // reset must be looked up anew.
    handles_.clear();
    failedLookups_ = 0;
    openRefs_ = 0;
}

}  // namespace eng
