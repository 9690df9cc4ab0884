#include "platform/host/jvm/java_host.h"

#include <dlfcn.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/util/runtime.h"

namespace eng {

namespace {

// The VM library is opened when a VM is first wanted: linked into the program, it cost every run
// several milliseconds of loading, with --jvm or without.
using CreateVm = jint (*)(JavaVM**, void**, void*);
CreateVm createVmFunction(std::string& error) {
    static std::string failure;
    static const CreateVm create = [] {
        void* lib = dlopen(GARAGE_LIBJVM, RTLD_NOW | RTLD_GLOBAL);
        if (!lib) {
            const char* why = dlerror();
            failure = std::string("cannot load the Java VM library " GARAGE_LIBJVM) + (why ? ": " + std::string(why) : "");
            return CreateVm(nullptr);
        }
        auto fn = reinterpret_cast<CreateVm>(dlsym(lib, "JNI_CreateJavaVM"));
        if (!fn) failure = "the Java VM library " GARAGE_LIBJVM " has no JNI_CreateJavaVM";
        return fn;
    }();
    if (!create) error = failure;
    return create;
}

constexpr const char* kTag = "host";
constexpr const char* kControl = "standin/Host";

struct Vm {
    JavaVM* vm = nullptr;
    JavaHostOptions options;
};
Vm& theVm() {
    static Vm v;
    return v;
}

// Never destroyed: the VM's own threads may still print while the program's exit handlers run.
std::mutex& outputMu() {
    static auto* m = new std::mutex;
    return *m;
}
std::string& output() {
    static auto* s = new std::string;
    return *s;
}

// The VM's own printing (warnings, JNI checks) is kept for tests and passed on to stderr.
jint JNICALL vmPrint(FILE* fp, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    char buf[1024];
    const int n = std::vsnprintf(buf, sizeof buf, format, copy);
    va_end(copy);
    if (n > 0) {
        std::lock_guard<std::mutex> lock(outputMu());
        output().append(buf, size_t(n) < sizeof buf ? size_t(n) : sizeof buf - 1);
    }
    return std::vfprintf(fp ? fp : stderr, format, args);
}

std::string joined(const std::vector<std::string>& parts, char sep) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : std::string(1, sep)) + p;
    return out;
}

JavaVM* startVm(const JavaHostOptions& o, std::string& error) {
    // Without its class loader the VM would end the whole program while it starts.
    bool loader = false;
    for (const auto& dir : o.classPath) {
        std::error_code ec;
        loader = loader || std::filesystem::is_regular_file(dir + "/standin/HostLoader.class", ec);
    }
    if (!loader) {
        error = "no host classes in " + joined(o.classPath, ':') + " (they are compiled by the build)";
        return nullptr;
    }
    Vm& v = theVm();
    if (v.vm) {
        if (v.options == o) return v.vm;
        error = "a Java VM with other host classes or hidden methods already runs in this process";
        return nullptr;
    }
    const std::vector<std::string> strings = {
        "-Djava.class.path=" + joined(o.classPath, ':'),
        "-Djava.system.class.loader=standin.HostLoader",
        "-Dstandin.hidden=" + joined(o.hidden, ','),
        "-Xcheck:jni",             // misuse of JNI is reported, not silently survived
        "-Xrs",                    // signals such as SIGINT stay the program's
        // Without it, the JNI checks also compare the signal handlers now and then with a record
        // of them that this VM keeps wrongly, and print pages of false "handler modified" alarms.
        "-XX:+AllowUserSignalHandlers",
        "-Xmx64m",
        "-XX:+UseSerialGC",
        "-XX:TieredStopAtLevel=1",  // a quick start matters more than peak speed here
        "-XX:-UsePerfData",
        "-Xshare:off",  // the shared archive cannot serve a custom system class loader, and says so
    };
    std::vector<JavaVMOption> opts;
    for (const auto& s : strings) opts.push_back({const_cast<char*>(s.c_str()), nullptr});
    opts.push_back({const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&vmPrint)});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_10;
    args.nOptions = jint(opts.size());
    args.options = opts.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const CreateVm create = createVmFunction(error);
    if (!create) return nullptr;
    const jint status = create(&vm, reinterpret_cast<void**>(&env), &args);
    if (status != JNI_OK) {
        error = "the Java VM did not start (JNI error " + std::to_string(status) + ")";
        return nullptr;
    }
    v.vm = vm;
    v.options = o;
    return vm;
}
}  // namespace

std::unique_ptr<JavaHost> JavaHost::start(const JavaHostOptions& options, std::string& error) {
    JavaVM* vm = startVm(options, error);
    if (!vm) return nullptr;
    std::unique_ptr<JavaHost> host(new JavaHost(vm, options));
    if (!host->env()) {
        error = "this thread cannot reach the Java VM";
        return nullptr;
    }
    if (!host->control("reset", "()V", {})) {
        error = "the host classes are not on the class path: " + joined(options.classPath, ':');
        return nullptr;
    }
    return host;
}

JavaHost::~JavaHost() = default;

bool JavaHost::findStatic(const std::string& classPath, const std::string& name, const std::string& signature,
                          JavaMethod& out) {
    return bridge_.findStatic(classPath, name, signature, out);
}

JavaAnswer JavaHost::callStatic(const JavaMethod& m, const std::vector<JavaArg>& args) {
    JavaAnswer answer = bridge_.callStatic(m, args);
    // The record and the trace are the game thread's: a call on another thread is taken in by
    // the game thread's next call or look at the calls.
    if (bridge_.ownThread()) takeCalls();
    return answer;
}

void JavaHost::release(JavaMethod& m) { bridge_.release(m); }

std::optional<JavaAnswer> JavaHost::control(const char* name, const char* signature,
                                            const std::vector<JavaArg>& args) {
    JavaMethod m;
    if (!bridge_.findStatic(kControl, name, signature, m)) return std::nullopt;
    JavaAnswer a = bridge_.callStatic(m, args);
    bridge_.release(m);
    return a;
}

void JavaHost::reset() {
    control("reset", "()V", {});
    calls_.clear();
    bridge_.forgetLogged();
}

void JavaHost::setAnswer(const std::string& name, const std::string& answer) {
    control("setAnswer", "(Ljava/lang/String;Ljava/lang/String;)V", {name, answer});
}

void JavaHost::setNullAnswer(const std::string& name) { control("setNullAnswer", "(Ljava/lang/String;)V", {name}); }

void JavaHost::setThrowing(const std::string& name, bool throws) {
    control("setThrowing", "(Ljava/lang/String;Z)V", {name, throws ? 1 : 0});
}

bool JavaHost::hides(const std::string& name) const {
    for (const auto& h : options_.hidden)
        if (h == name) return true;
    return false;
}

bool JavaHost::dropMethod(const std::string& name) { return hides(name); }

bool JavaHost::fireNative(const std::string& exportName) {
    std::string cls, method;
    if (!splitJniName(exportName, cls, method)) {
        log(kTag, LogLevel::Warn, "not the exported name of a native method: " + exportName);
        return false;
    }
    if (hides(method)) return false;  // a host without the method never calls it
    Trace::instance().add("host", "native " + exportName);
    const auto a = control("fireNative", "(Ljava/lang/String;Ljava/lang/String;)Z", {cls, method});
    return a && a->flag;
}

const std::vector<HostCall>& JavaHost::calls() const {
    if (bridge_.ownThread()) const_cast<JavaHost*>(this)->takeCalls();
    return calls_;
}

void JavaHost::takeCalls() {
    JNIEnv* e = bridge_.env();
    if (!e) return;
    jclass host = e->FindClass(kControl);
    if (bridge_.clearException(e, "no such class", kControl) || !host) return;
    jmethodID take = e->GetStaticMethodID(host, "takeCalls", "()[[Ljava/lang/String;");
    auto all = take && !bridge_.clearException(e, "no such method", "takeCalls")
                   ? static_cast<jobjectArray>(e->CallStaticObjectMethod(host, take))
                   : nullptr;
    if (!bridge_.clearException(e, "exception in", "takeCalls") && all) {
        const jsize n = e->GetArrayLength(all);
        for (jsize i = 0; i < n; ++i) {
            auto record = static_cast<jobjectArray>(e->GetObjectArrayElement(all, i));
            std::vector<std::string> fields;
            for (jsize k = 0, size = record ? e->GetArrayLength(record) : 0; k < size; ++k) {
                auto s = static_cast<jstring>(e->GetObjectArrayElement(record, k));
                fields.push_back(fromJavaString(e, s));
                if (s) e->DeleteLocalRef(s);
            }
            if (record) e->DeleteLocalRef(record);
            // class path, name, signature, then the arguments as text
            std::string params;
            char ret;
            if (fields.size() < 3 || !parseJavaSignature(fields[2], params, ret) ||
                params.size() != fields.size() - 3)
                continue;
            HostCall call{simNow(), fields[0], fields[1], fields[2], {}};
            for (size_t k = 0; k < params.size(); ++k) {
                const std::string& f = fields[3 + k];
                if (params[k] == 'S')
                    call.args.emplace_back(f);
                else
                    call.args.emplace_back(params[k] == 'Z' ? int(f == "true") : int(std::strtol(f.c_str(), nullptr, 10)));
            }
            Trace::instance().add("host", call.name + "(" + describeJavaArgs(call.args) + ")");
            calls_.push_back(std::move(call));
        }
    }
    if (all) e->DeleteLocalRef(all);
    e->DeleteLocalRef(host);
}

std::string JavaHost::vmOutput() {
    std::lock_guard<std::mutex> lock(outputMu());
    return output();
}

}  // namespace eng
