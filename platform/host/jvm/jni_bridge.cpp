/*
 * Calls static Java methods in a running VM through JNI. findStatic resolves a class and method
 * and keeps them in a numbered slot; callStatic copies that slot, converts the arguments, makes
 * the call and converts the result; release gives the slot back for reuse. Lookups, string
 * arguments and calls are followed by clearException, which leaves no Java exception pending and
 * logs a given failure once until forgetLogged. The mutex guards the slots, the free numbers and
 * the logged marks, and is not held while a Java method runs.
 */
#include "platform/host/jvm/jni_bridge.h"

#include <cstdio>

#include "platform/host/utf16.h"
#include "platform/util/runtime.h"

// Lets a Java host load the game as a library built into this program (System.loadLibrary
// ("garage")): its native methods are then found under their exported names, as on the phone.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_garage(JavaVM*, void*) { return JNI_VERSION_1_8; }

namespace eng {

namespace {
constexpr const char* kTag = "host";

// A thread that attached itself detaches when it ends, so the VM does not keep it.
struct Attachment {
    // Stays null on a thread that was already attached when env() asked, so such a thread is not
    // detached here.
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local Attachment attachment;
}  // namespace

jstring newJavaString(JNIEnv* e, const std::string& bytes) {
    // Goes through UTF-16 because NewStringUTF expects modified UTF-8, which encodes zero and
    // characters beyond U+FFFF differently. The length passed counts UTF-16 units, so such a
    // character counts as two.
    const std::u16string text = utf8ToUtf16(bytes);
    return e->NewString(reinterpret_cast<const jchar*>(text.data()), jsize(text.size()));
}

std::string fromJavaString(JNIEnv* e, jstring s) {
    // A null string reads as empty here; a caller that must tell the two apart tests for null
    // first, as callSlot does.
    if (!s) return std::string();
    const jsize n = e->GetStringLength(s);
    std::u16string text(size_t(n), u'\0');
    e->GetStringRegion(s, 0, n, reinterpret_cast<jchar*>(text.data()));
    return utf16ToUtf8(text);
}

JniBridge::~JniBridge() {
    JNIEnv* e = nullptr;
    // Uses GetEnv rather than env(), so a thread unknown to the VM is not attached just for this
    // clean-up.
    if (vm_->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_8) == JNI_OK)
        for (Slot& s : slots_)
            if (s.open) e->DeleteGlobalRef(s.cls);
}

void JniBridge::report(const std::string& line, bool error) {
    // Only the thread that ownThread() accepts goes through log(); others write to stderr, where
    // the level is not shown.
    if (ownThread())
        log(kTag, error ? LogLevel::Error : LogLevel::Warn, line);
    else
        std::fprintf(stderr, "garage: %s: %s (on a thread of its own)\n", kTag, line.c_str());
}

void JniBridge::forgetLogged() {
    std::lock_guard<std::mutex> lock(mu_);
    logged_.clear();
}

// A JNIEnv belongs to one thread, so it is asked for on each use instead of being stored.
JNIEnv* JniBridge::env() {
    JNIEnv* e = nullptr;
    const jint got = vm_->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_8);
    if (got == JNI_OK) return e;
    if (got == JNI_EDETACHED && vm_->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) == JNI_OK) {
        attachment.vm = vm_;
        return e;
    }
    report("this thread cannot reach the Java VM", true);
    return nullptr;
}

// Returns whether an exception was pending. It locks mu_, so it must not be called with that mutex
// held.
bool JniBridge::clearException(JNIEnv* e, const std::string& what, const std::string& method) {
    jthrowable t = e->ExceptionOccurred();
    if (!t) return false;
    // Cleared before anything else, since FindClass and most other JNI functions must not be
    // called with an exception pending.
    e->ExceptionClear();
    bool first;
    {
        std::lock_guard<std::mutex> lock(mu_);
        // The key leaves out the exception's text, so a method failing in the same step with
        // another message is not logged again.
        first = logged_.insert(what + " " + method).second;
    }
    if (first) {
        std::string text = "(no description)";
        if (jclass throwable = e->FindClass("java/lang/Throwable")) {
            jmethodID toString = e->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
            if (toString) {
                auto s = static_cast<jstring>(e->CallObjectMethod(t, toString));
                if (!e->ExceptionCheck()) text = fromJavaString(e, s);
                if (s) e->DeleteLocalRef(s);
            }
            e->DeleteLocalRef(throwable);
        }
        e->ExceptionClear();  // whatever describing it threw
        report(what + ": " + method + ": " + text);
    }
    // Local references on a thread attached from native code last until it detaches, so they are
    // deleted by hand throughout.
    e->DeleteLocalRef(t);
    return true;
}

bool JniBridge::findStatic(const std::string& classPath, const std::string& name, const std::string& signature,
                           JavaMethod& out) {
    // Set first, so every failing return leaves a handle that callStatic and release refuse.
    out.handle = -1;
    const std::string method = classPath + "." + name + signature;
    Slot s;
    if (!parseJavaSignature(signature, s.params, s.ret)) {
        bool first;
        {
            std::lock_guard<std::mutex> lock(mu_);
            first = logged_.insert("unsupported signature " + method).second;
        }
        if (first) report("unsupported signature: " + method);
        return false;
    }
    JNIEnv* e = env();
    if (!e) return false;
    s.cls = e->FindClass(classPath.c_str());
    // Runs before the null test, because a failed FindClass leaves an exception that has to be
    // cleared in any case.
    const bool noClass = clearException(e, "no such class", method);
    if (!s.cls || noClass) {
        if (s.cls) e->DeleteLocalRef(s.cls);
        return false;
    }
    // This also initialises the class, so an exception thrown by its static initialiser is
    // reported under "no such method", with its own text.
    s.id = e->GetStaticMethodID(s.cls, name.c_str(), signature.c_str());
    const bool noMethod = clearException(e, "no such method", method);
    if (!s.id || noMethod) {
        e->DeleteLocalRef(s.cls);
        return false;
    }
    // Held beyond this thread's frame: the method may be called from another thread.
    auto global = static_cast<jclass>(e->NewGlobalRef(s.cls));
    e->DeleteLocalRef(s.cls);
    if (!global) {
        clearException(e, "cannot hold the class of", method);
        return false;
    }
    s.cls = global;
    s.method = method;
    s.open = true;
    // Taken only after the last clearException, which locks the same mutex.
    std::lock_guard<std::mutex> lock(mu_);
    int handle;
    // Released numbers are used again first: with three slots and number 1 released, the next
    // lookup gets 1 and the table stays at three.
    if (!free_.empty()) {
        handle = free_.back();
        free_.pop_back();
        slots_[size_t(handle)] = std::move(s);
    } else {
        handle = int(slots_.size());
        slots_.push_back(std::move(s));
    }
    out.classPath = classPath;
    out.name = name;
    out.signature = signature;
    out.handle = handle;
    return true;
}

JavaAnswer JniBridge::callStatic(const JavaMethod& m, const std::vector<JavaArg>& args) {
    JavaAnswer answer;
    JNIEnv* e = env();
    if (!e) return answer;
    // A copy, with the class held for this call: another thread may release the slot meanwhile.
    Slot s;
    {
        std::lock_guard<std::mutex> lock(mu_);
        if (m.handle >= 0 && size_t(m.handle) < slots_.size() && slots_[size_t(m.handle)].open) {
            s = slots_[size_t(m.handle)];
            // Made under the lock that release needs to delete the global reference, so that
            // reference is still alive here. The local one keeps the class loaded, and with it the
            // method ID valid.
            s.cls = static_cast<jclass>(e->NewLocalRef(s.cls));
        }
    }
    // Null when the handle is out of range, its slot is closed or no local reference could be
    // made.
    if (!s.cls) {
        report("call through a method that is not looked up: " + m.name, true);
        return answer;
    }
    answer = callSlot(e, s, args);
    e->DeleteLocalRef(s.cls);
    return answer;
}

JavaAnswer JniBridge::callSlot(JNIEnv* e, const Slot& s, const std::vector<JavaArg>& args) {
    JavaAnswer answer;
    // The kind is set before anything can fail, so a skipped or throwing call still answers in the
    // declared type with "", 0 or false.
    switch (s.ret) {
        case 'S': answer.kind = JavaAnswer::Kind::String, answer.text = std::string(); break;
        case 'I': answer.kind = JavaAnswer::Kind::Int; break;
        case 'Z': answer.kind = JavaAnswer::Kind::Bool; break;
        default: break;
    }
    // Arguments of the wrong type would be read as whatever the VM expects there.
    if (!javaArgsMatch(s.params, args)) {
        report("arguments do not match " + s.method + "; the call is skipped", true);
        return answer;
    }

    std::vector<jvalue> values(args.size());
    std::vector<jstring> strings;
    bool made = true;
    for (size_t i = 0; i < args.size(); ++i) {
        if (const int* n = std::get_if<int>(&args[i])) {
            // A jvalue is a union and the VM reads the member the signature names, so a boolean
            // must go into z; an int of 5 becomes JNI_TRUE.
            if (s.params[i] == 'Z')
                values[i].z = *n ? JNI_TRUE : JNI_FALSE;
            else
                values[i].i = *n;
        } else {
            jstring str = newJavaString(e, std::get<std::string>(args[i]));
            // Cleared here, not left pending for the next call into the VM to be blamed for.
            const bool failed = clearException(e, "cannot make a string argument for", s.method);
            if (!str || failed) {
                if (str) e->DeleteLocalRef(str);
                // The Java method is then not called, and the strings made so far are freed at the
                // end.
                made = false;
                break;
            }
            strings.push_back(str);
            values[i].l = str;
        }
    }
    if (made) {
        switch (s.ret) {
            case 'V': e->CallStaticVoidMethodA(s.cls, s.id, values.data()); break;
            case 'I': answer.number = e->CallStaticIntMethodA(s.cls, s.id, values.data()); break;
            case 'Z': answer.flag = e->CallStaticBooleanMethodA(s.cls, s.id, values.data()) == JNI_TRUE; break;
            case 'S': {
                auto r = static_cast<jstring>(e->CallStaticObjectMethodA(s.cls, s.id, values.data()));
                // After an exception the result means nothing and must not be read. Otherwise a
                // null becomes nullopt, distinct from an empty string.
                if (!e->ExceptionCheck()) answer.text = r ? std::optional<std::string>(fromJavaString(e, r)) : std::nullopt;
                if (r) e->DeleteLocalRef(r);
                break;
            }
        }
        if (clearException(e, "exception in host method", s.method)) {
            // The switch has already stored whatever the throwing call returned, so the defaults
            // are put back.
            answer.number = 0;
            answer.flag = false;
            if (s.ret == 'S') answer.text = std::string();
        }
    }
    for (jstring str : strings) e->DeleteLocalRef(str);
    return answer;
}

void JniBridge::release(JavaMethod& m) {
    JNIEnv* e = env();
    std::lock_guard<std::mutex> lock(mu_);
    // The open flag makes releasing a closed slot harmless. A copied JavaMethod keeps its old
    // number, which a later lookup may hand out again, so copies must not be used after the
    // release.
    if (e && m.handle >= 0 && size_t(m.handle) < slots_.size() && slots_[size_t(m.handle)].open) {
        Slot& s = slots_[size_t(m.handle)];
        // A call in progress on another thread holds its own local reference and is not disturbed.
        e->DeleteGlobalRef(s.cls);
        // Closes the slot and empties its class, so the destructor passes over it.
        s = Slot();
        free_.push_back(m.handle);
    }
    m.handle = -1;
}

}  // namespace eng
