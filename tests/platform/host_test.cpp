/*
 * Checks the fake Java host that stands behind javaBridge() in tests: how lookups succeed or fail,
 * how a canned answer is read according to the signature's return type, and what is recorded and
 * traced. Most tests go through the fixture's call(), which does a lookup, a static call and a
 * release, then inspect the counters and call list of the same FakeHost. The rest cover callbacks
 * from the host into native code and the splitting of exported JNI names.
 */
#include <gtest/gtest.h>

#include <thread>

#include "tests/support/engine_fixture.h"

using namespace eng;

namespace {

class HostTest : public testing_support::EngineTest {
protected:
    // Looks up, calls and releases, as the game's bridges do.
    std::optional<JavaAnswer> call(const std::string& name, const std::string& sig, std::vector<JavaArg> args = {},
                                   const std::string& cls = "org/vexlo/cpp/AppActivity") {
        JavaMethod m;
        // An empty optional means the lookup failed, and there is then nothing to release. A void
        // method still yields a value, of kind Void, so the two cases stay distinct.
        if (!javaBridge().findStatic(cls, name, sig, m)) return std::nullopt;
        JavaAnswer a = javaBridge().callStatic(m, args);
        javaBridge().release(m);
        return a;
    }
    FakeHost& host = FakeHost::instance();
};

TEST_F(HostTest, PermissiveByDefaultAnsweringByReturnType) {
    auto v = call("Review_Popup", "()V");
    auto s = call("bannerHeight", "()Ljava/lang/String;");
    auto i = call("count", "(I)I", {3});
    auto z = call("isiconAdLoaded", "()Z");
    ASSERT_TRUE(v && s && i && z);
    EXPECT_EQ(v->kind, JavaAnswer::Kind::Void);
    EXPECT_EQ(s->kind, JavaAnswer::Kind::String);
    // The default is a present but empty string, not a null one; null is a missing text, as
    // setNullAnswer shows in the next test.
    EXPECT_EQ(s->text, std::optional<std::string>(""));
    EXPECT_EQ(i->kind, JavaAnswer::Kind::Int);
    EXPECT_EQ(i->number, 0);
    EXPECT_EQ(z->kind, JavaAnswer::Kind::Bool);
    EXPECT_FALSE(z->flag);
    EXPECT_EQ(host.openReferences(), 0) << "every lookup was released";
}

TEST_F(HostTest, AnswersByMethodNameReadByReturnType) {
    host.setAnswer("isLoadinterstitialAd", "YES");
    host.setAnswer("bannerHeight", "90px");
    // Read as an int, this skips the leading blanks and stops at the first character that is not a
    // digit, giving -42.
    host.setAnswer("count", "  -42abc");
    host.setAnswer("isiconAdLoaded", "true");
    host.setNullAnswer("Show_Level_call");
    EXPECT_EQ(call("isLoadinterstitialAd", "()Ljava/lang/String;")->text, "YES");
    EXPECT_EQ(call("bannerHeight", "()Ljava/lang/String;")->text, "90px") << "strings pass unchanged";
    EXPECT_EQ(call("count", "()I")->number, -42);
    EXPECT_TRUE(call("isiconAdLoaded", "()Z")->flag);
    EXPECT_EQ(call("Show_Level_call", "(I)Ljava/lang/String;", {0})->text, std::nullopt);
    // "YES" is just text to a method returning boolean and reads as false, while "true" above
    // reads as true.
    host.setAnswer("isiconAdLoaded", "YES");
    EXPECT_FALSE(call("isiconAdLoaded", "()Z")->flag);
}

TEST_F(HostTest, MissingDeclaredAndMalformedLookupsFail) {
    host.setMissing("bannerHeight");
    EXPECT_FALSE(call("bannerHeight", "()Ljava/lang/String;"));
    host.setMissing("bannerHeight", false);
    EXPECT_TRUE(call("bannerHeight", "()Ljava/lang/String;"));

    // Nine signatures that must be refused: incomplete ones, trailing characters, a class name
    // without its semicolon, and types such as F, J and Object that the fake does not take.
    for (const char* sig : {"", "()", "V", "(I", "()F", "(J)V", "()Ljava/lang/Object;", "()VV", "(Ljava/lang/String)V"})
        EXPECT_FALSE(call("m", sig)) << sig;

    // The first declaration ends the permissive mode. From here class, name and signature must all
    // match a declared method.
    host.declare("com/sdk/tellimax/TellimaxVexlo", "moreApps", "()V");
    EXPECT_TRUE(call("moreApps", "()V", {}, "com/sdk/tellimax/TellimaxVexlo"));
    EXPECT_FALSE(call("moreApps", "(I)V", {1}, "com/sdk/tellimax/TellimaxVexlo")) << "wrong signature";
    EXPECT_FALSE(call("moreApps", "()V", {}, "org/vexlo/cpp/AppActivity")) << "wrong class";
    EXPECT_FALSE(call("Review_Popup", "()V")) << "undeclared once methods are declared";
    // One lookup of the missing method, nine bad signatures and three mismatches after the
    // declaration: 1 + 9 + 3 = 13.
    EXPECT_EQ(host.failedLookups(), 13);
    EXPECT_EQ(host.calls().size(), 2u) << "failed lookups make no call";
    EXPECT_EQ(host.openReferences(), 0);
}

TEST_F(HostTest, CallsRecordedWithArgumentsAndTraced) {
    testing_support::runFrames(3);
    call("Screen_View_Name", "(Ljava/lang/String;)V", {std::string("LevelScreen")});
    call("showIconAds", "(IIII)V", {1750, 16, 400, 400}, "org/vexlo/cpp/IconAdNative");
    const auto& c = host.calls();
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[1].classPath, "org/vexlo/cpp/IconAdNative");
    EXPECT_EQ(c[1].signature, "(IIII)V");
    EXPECT_EQ(c[1].args, (std::vector<JavaArg>{1750, 16, 400, 400}));
    // Calls are stamped with engine time, not wall time: three frames at 60 a second.
    EXPECT_NEAR(c[0].time, 3.0 / 60, 1e-9);
    EXPECT_EQ(host.callsNamed("Screen_View_Name").size(), 1u);
    std::vector<std::string> traced;
    for (const auto& e : Trace::instance().entries())
        if (e.kind == "host") traced.push_back(e.text);
    EXPECT_EQ(traced, (std::vector<std::string>{"Screen_View_Name(\"LevelScreen\")", "showIconAds(1750, 16, 400, 400)"}));

    // A default JavaMethod that no lookup has filled in. The call answers Void and is not
    // recorded, so the count stays at 2.
    JavaMethod never;
    EXPECT_EQ(host.callStatic(never, {}).kind, JavaAnswer::Kind::Void) << "an unlooked-up method is refused";
    EXPECT_EQ(host.calls().size(), 2u);
}

TEST_F(HostTest, NativeCallbacksAreCalledOnTheHostsThreadLikeExportedFunctions) {
    int runs = 0;
    std::thread::id ranOn;
    host.registerNative("Java_cb", [&] {
        ++runs;
        ranOn = std::this_thread::get_id();
    });
    std::thread::id hostId;
    std::thread hostThread([&] {
        hostId = std::this_thread::get_id();
        EXPECT_TRUE(host.fireNative("Java_cb"));
    });
    // The join has to come before runs, ranOn and hostId are read, as the other thread writes them
    // without a lock.
    hostThread.join();
    EXPECT_FALSE(host.fireNative("Java_nothing"));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, hostId);
    // Still the last entry, although an unknown name was fired after it: a failed fire leaves no
    // trace.
    EXPECT_EQ(Trace::instance().entries().back().text, "native Java_cb");

    host.reset();
    EXPECT_EQ(host.nativeNames(), std::vector<std::string>{"Java_cb"}) << "natives survive a reset";
}

// An underscore separates parts, "_1" stands for a real underscore, and the last part is the
// method. So "org_my_1app_Main_on_1load" splits into org, my_app, Main and on_load. Names without
// a class, with an empty part, or with the "__" and "_2" forms are refused.
TEST(JniNameTest, ExportedNamesSplitIntoClassAndMethod) {
    const struct {
        const char* name;
        bool ok;
        const char* cls;
        const char* method;
    } table[] = {
        {"Java_com_sdk_tellimax_TellimaxRewardedAdmob_TellimaxOnRewardADLoaded", true,
         "com/sdk/tellimax/TellimaxRewardedAdmob", "TellimaxOnRewardADLoaded"},
        {"Java_org_my_1app_Main_on_1load", true, "org/my_app/Main", "on_load"},
        {"Java_Main_run", true, "Main", "run"},
        {"Java_run", false, "", ""},
        {"Jawa_com_Main_run", false, "", ""},
        {"Java_com_Main_run__I", false, "", ""},
        {"Java_com_Main_run_2", false, "", ""},
        {"Java_com_Main_", false, "", ""},
        {"Java_com__Main_run", false, "", ""},
        {"Java_com_Ma-in_run", false, "", ""},
    };
    for (const auto& t : table) {
        std::string cls, method;
        EXPECT_EQ(eng::splitJniName(t.name, cls, method), t.ok) << t.name;
        // The outputs are compared only on success; after a refusal their contents are left
        // unspecified.
        if (t.ok) {
            EXPECT_EQ(cls, t.cls) << t.name;
            EXPECT_EQ(method, t.method) << t.name;
        }
    }
}

}  // namespace
