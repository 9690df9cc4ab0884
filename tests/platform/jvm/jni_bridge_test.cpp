// The Java bridge over a real VM: lookups that fail in the VM, methods that throw, strings in and
// out, arguments that do not fit, local references, and exported names. The Java classes called
// are the host classes on the test VM's class path.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/platform/jvm/java_host_fixture.h"

namespace {

using eng::JavaAnswer;
using eng::JavaArg;
using eng::JavaMethod;
using jvmtest::JavaHostTest;

constexpr const char* kActivity = "org/vexlo/cpp/AppActivity";
constexpr const char* kTellimax = "com/sdk/tellimax/TellimaxVexlo";

// Looks up, calls and releases, as the game's bridges do; nullopt when the lookup fails.
std::optional<JavaAnswer> call(const char* cls, const char* name, const char* sig, const std::vector<JavaArg>& args = {}) {
    auto& bridge = eng::javaBridge();
    JavaMethod m;
    if (!bridge.findStatic(cls, name, sig, m)) return std::nullopt;
    JavaAnswer a = bridge.callStatic(m, args);
    bridge.release(m);
    return a;
}

TEST_F(JavaHostTest, ALookupThatFailsInTheVmIsLoggedOnceAndLeavesNothingPending) {
    const struct {
        const char* what;
        const char* cls;
        const char* name;
        const char* sig;
        const char* logged;
    } table[] = {
        {"wrong return type", kActivity, "Show_Level_call", "(I)I", "NoSuchMethodError"},
        {"wrong parameter", kActivity, "Screen_View_Name", "(I)V", "NoSuchMethodError"},
        {"no such name", kTellimax, "bannerHeightInDp", "()Ljava/lang/String;", "NoSuchMethodError"},
        {"no such class", "org/vexlo/cpp/NoActivity", "Review_Popup", "()V", "NoClassDefFoundError"},
        {"hidden from the host", kActivity, "firebaseEvent", "(Ljava/lang/String;)V", "NoSuchMethodError"},
    };
    for (const auto& t : table) {
        const size_t mark = eng::logLines().size();
        for (int i = 0; i < 3; ++i) EXPECT_FALSE(call(t.cls, t.name, t.sig)) << t.what;
        const auto logged = hostLogFrom(mark);
        ASSERT_EQ(logged.size(), 1u) << t.what;
        EXPECT_NE(logged[0].find(t.logged), std::string::npos) << t.what << ": " << logged[0];
        EXPECT_NE(logged[0].find(std::string(t.name) + t.sig), std::string::npos) << t.what;
        // The exception is cleared: the next call goes through.
        ASSERT_TRUE(call(kTellimax, "moreApps", "()V")) << t.what;
    }
    EXPECT_EQ(host().calls().size(), std::size(table));
    for (const auto& c : host().calls()) EXPECT_EQ(c.name, "moreApps");
}

TEST_F(JavaHostTest, AMethodThatThrowsAnswersAsAMissingOneAndTheNextCallWorks) {
    for (const char* name : {"bannerHeight", "isiconAdLoaded", "hideBanner"}) host().setThrowing(name);
    host().setAnswer("bannerHeight", "90");
    host().setAnswer("isiconAdLoaded", "true");
    const size_t mark = eng::logLines().size();
    for (int i = 0; i < 2; ++i) {
        auto height = call(kTellimax, "bannerHeight", "()Ljava/lang/String;");
        ASSERT_TRUE(height);
        EXPECT_EQ(height->text, std::optional<std::string>(""));
        auto loaded = call("org/vexlo/cpp/IconAdNative", "isiconAdLoaded", "()Z");
        ASSERT_TRUE(loaded);
        EXPECT_FALSE(loaded->flag);
        EXPECT_TRUE(call(kTellimax, "hideBanner", "()V"));
    }
    // Each arrived in Java; each is logged once, with what it threw.
    EXPECT_EQ(host().calls().size(), 6u);
    const auto logged = hostLogFrom(mark);
    ASSERT_EQ(logged.size(), 3u);
    for (const auto& line : logged) EXPECT_NE(line.find("IllegalStateException: the host failed in"), std::string::npos) << line;

    for (const char* name : {"bannerHeight", "isiconAdLoaded"}) host().setThrowing(name, false);
    EXPECT_EQ(call(kTellimax, "bannerHeight", "()Ljava/lang/String;")->text, std::optional<std::string>("90"));
    EXPECT_TRUE(call("org/vexlo/cpp/IconAdNative", "isiconAdLoaded", "()Z")->flag);
}

TEST_F(JavaHostTest, StringsCrossWholeBothWays) {
    const std::string texts[] = {
        "YES", "", "Gr\xC3\xB6\xC3\x9F" "e \xE2\x9C\x93", "smile \xF0\x9F\x98\x80", std::string("a\0b", 3),
    };
    for (const auto& text : texts) {
        host().setAnswer("Show_Level_call", text);
        auto a = call(kActivity, "Show_Level_call", "(I)Ljava/lang/String;", {3});
        ASSERT_TRUE(a);
        EXPECT_EQ(a->kind, JavaAnswer::Kind::String);
        EXPECT_EQ(a->text, std::optional<std::string>(text));
        ASSERT_TRUE(call(kActivity, "Screen_View_Name", "(Ljava/lang/String;)V", {text}));
        ASSERT_FALSE(host().calls().empty());
        EXPECT_EQ(host().calls().back().args, std::vector<JavaArg>{text});
    }
    // A null String is told apart from the empty one.
    host().setNullAnswer("Show_Level_call");
    EXPECT_EQ(call(kActivity, "Show_Level_call", "(I)Ljava/lang/String;", {3})->text, std::nullopt);
    // Bytes that are not UTF-8 reach Java as replacement characters, never as bad modified UTF-8.
    ASSERT_TRUE(call(kActivity, "Screen_View_Name", "(Ljava/lang/String;)V", {std::string("a\xC0\x80z")}));
    EXPECT_EQ(host().calls().back().args, std::vector<JavaArg>{std::string("a\xEF\xBF\xBD\xEF\xBF\xBDz")});
}

TEST_F(JavaHostTest, ArgumentsThatDoNotFitTheSignatureAreNotPassed) {
    const struct {
        const char* cls;
        const char* name;
        const char* sig;
        std::vector<JavaArg> args;
    } table[] = {
        {kActivity, "Show_Level_call", "(I)Ljava/lang/String;", {std::string("0")}},
        {kActivity, "Screen_View_Name", "(Ljava/lang/String;)V", {7}},
        {kTellimax, "showRectangleBanner", "(I)V", {}},
        {kTellimax, "showIconAd", "(IIII)V", {1, 2, 3}},
    };
    for (const auto& t : table) {
        auto a = call(t.cls, t.name, t.sig, t.args);
        ASSERT_TRUE(a) << t.name;
        EXPECT_EQ(a->text.value_or(""), "") << t.name;
    }
    EXPECT_TRUE(host().calls().empty());
}

TEST_F(JavaHostTest, AHundredThousandCallsLeaveNoLocalReferenceBehind) {
    // The VM runs with -Xcheck:jni, which reports a thread holding more local references than
    // it planned for.
    host().setAnswer("Show_Level_call", "12");
    for (int i = 0; i < 25000; ++i) {
        ASSERT_EQ(call(kActivity, "Show_Level_call", "(I)Ljava/lang/String;", {i})->text, std::optional<std::string>("12"));
        call(kActivity, "Screen_View_Name", "(Ljava/lang/String;)V", {std::string("busView")});
        call(kTellimax, "showIconAd", "(IIII)V", {i, 0, 1, 1});
        call("org/vexlo/cpp/NoActivity", "Review_Popup", "()V");
    }
    EXPECT_EQ(host().calls().size(), 75000u);
    EXPECT_EQ(eng::JavaHost::vmOutput().find("local refs"), std::string::npos) << eng::JavaHost::vmOutput();

    // The check itself: references held by the caller are reported.
    vmWarningExpected = true;
    JNIEnv* e = host().env();
    std::vector<jstring> held;
    for (int i = 0; i < 40; ++i) held.push_back(e->NewStringUTF("held"));
    call(kTellimax, "moreApps", "()V");
    EXPECT_NE(eng::JavaHost::vmOutput().find("local refs"), std::string::npos);
    for (jstring s : held) e->DeleteLocalRef(s);
}

// A string argument the VM cannot make (more than its heap holds) answers as a failed call, and
// the exception is cleared there: the next call is not blamed for it, and the VM sees no call
// made with an exception pending.
TEST_F(JavaHostTest, AStringTheVmCannotMakeFailsItsOwnCallOnly) {
    const size_t mark = eng::logLines().size();
    // 2^25 times "\u0100": 64 MiB in Java, two bytes a char, more than the VM's heap holds.
    std::string huge = "\xC4\x80";
    while (huge.size() < size_t(2) << 25) huge += huge;
    auto sent = call(kActivity, "Screen_View_Name", "(Ljava/lang/String;)V", {huge});
    huge.clear();
    huge.shrink_to_fit();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->kind, JavaAnswer::Kind::Void);
    ASSERT_TRUE(call(kTellimax, "moreApps", "()V"));
    ASSERT_EQ(host().calls().size(), 1u) << "only the call after it reached Java";
    EXPECT_EQ(host().calls()[0].name, "moreApps");
    const auto logged = hostLogFrom(mark);
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().find("cannot make a string argument for"), std::string::npos) << logged.back();
    EXPECT_NE(logged.back().find("OutOfMemoryError"), std::string::npos) << logged.back();
    for (const auto& line : logged) EXPECT_EQ(line.find("moreApps"), std::string::npos) << line;
}

// Threads calling the bridge at once: each gets its answers and every call is recorded, with no
// use of another thread's references (the VM's JNI checks would say so, or stop the program).
TEST_F(JavaHostTest, ThreadsCallTheBridgeAtOnce) {
    host().setAnswer("Show_Level_call", "7");
    constexpr int kThreads = 4, kCalls = 500;
    std::atomic<int> wrong{0}, ready{0};
    // One method looked up here and called from every thread.
    JavaMethod shared;
    ASSERT_TRUE(eng::javaBridge().findStatic(kTellimax, "moreApps", "()V", shared));
    auto work = [&] {
        ++ready;
        while (ready < kThreads + 1) std::this_thread::yield();
        for (int i = 0; i < kCalls; ++i) {
            auto a = call(kActivity, "Show_Level_call", "(I)Ljava/lang/String;", {i});
            if (!a || a->text != std::optional<std::string>("7")) ++wrong;
            if (call("org/vexlo/cpp/NoActivity", "Review_Popup", "()V")) ++wrong;
            eng::javaBridge().callStatic(shared, {});
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
    eng::javaBridge().release(shared);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(host().calls().size(), size_t(2 * (kThreads + 1) * kCalls));
}

TEST(JavaHostStartTest, WithoutTheHostClassesNoVmStartsAndTheReasonIsGiven) {
    std::string error;
    EXPECT_EQ(eng::JavaHost::start({{"/nonexistent/classes"}, {}}, error), nullptr);
    EXPECT_NE(error.find("no host classes in /nonexistent/classes"), std::string::npos) << error;
}

}  // namespace
