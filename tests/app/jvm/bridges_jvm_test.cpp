// The game's host bridges against the Java host classes in a real VM: every method the game looks
// up exists there with its signature, calls arrive with their arguments, a method the host lacks
// is skipped, and the reward callbacks travel from a Java thread to the game's next frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/bridges.h"
#include "app/game_state.h"
#include "app/host_methods.h"
#include "app/tlx_native_jni.h"
#include "sim/runner.h"
#include "sim/the_game.h"
#include "tests/platform/jvm/java_host_fixture.h"

namespace {

using eng::JavaArg;
using jvmtest::JavaHostTest;

// Looks up each entry of the game's own method table by class, name and signature, so a typo in
// one of the three shows here and not as a silently skipped call in play.
TEST_F(JavaHostTest, EveryGameMethodExistsInTheJavaHostWithItsSignature) {
    const auto& hidden = jvmtest::hostOptions().hidden;
    for (const auto& m : host::gameMethods()) {
        eng::JavaMethod found;
        // Methods the test host is told to lack are matched by name alone. For them the
        // expectation turns round: the lookup has to fail.
        const bool isHidden = std::find(hidden.begin(), hidden.end(), m.name) != hidden.end();
        EXPECT_EQ(host().findStatic(m.classPath, m.name, m.signature, found), !isHidden)
            << m.classPath << "." << m.name << m.signature;
        // Each lookup is paired with a release, the failed ones included.
        host().release(found);
    }
}

// The answers are set first, then the bridges are called in a fixed order, and last the host's log
// is compared entry by entry with that order.
TEST_F(JavaHostTest, TheGamesCallsArriveInJavaWithTheirArgumentsAndAnswers) {
    // The icon ad's expected numbers depend on this size. They fit a factor of 2 and a centre
    // turned into a top left corner: 200 becomes 400, x is (975 - 100) * 2 = 1750, and y, counted
    // from the top, is 1536 - (660 + 100) * 2 = 16.
    eng::Director::getInstance()->getGLView()->setSurfaceSize(eng::Size(2048, 1536));
    // The host answers in strings and the bridges convert them: "YES" and "true" have to read as
    // true, and "90px" as the number 90.
    host().setAnswer("Show_Level_call", "7 apps");
    host().setAnswer("isLoadinterstitialAd", "YES");
    host().setAnswer("bannerHeight", "90px");
    host().setAnswer("isiconAdLoaded", "true");
    EXPECT_EQ(AdSponsor::Show_Level_No(0), "7 apps");
    EXPECT_TRUE(Tellimax::isInterstitalADLoaded());
    EXPECT_EQ(Tellimax::getBannerHeight(), 90);
    EXPECT_TRUE(IconAd::isIconAdLoaded());
    AdSponsor::setFirebaseCurrentScreen("SkyCarView");
    Tellimax::showRectangleBanner(Tellimax::CENTER);
    IconAd::showIconad(975, 660, 200, 200);
    AdSponsor::setFirebaseEvent("hidden");  // the test host lacks it: skipped
    TLXNativeJNI::showNativeAds();

    // One row for each logged call, in call order. Nine calls are made above but only eight rows
    // stand here, as the skipped firebase event leaves no entry.
    const struct {
        const char* cls;
        const char* name;
        std::vector<JavaArg> args;
    } expected[] = {
        {"org/vexlo/cpp/AppActivity", "Show_Level_call", {0}},
        {"com/sdk/tellimax/TellimaxVexlo", "isLoadinterstitialAd", {}},
        {"com/sdk/tellimax/TellimaxVexlo", "bannerHeight", {}},
        {"org/vexlo/cpp/IconAdNative", "isiconAdLoaded", {}},
        {"org/vexlo/cpp/AppActivity", "Screen_View_Name", {std::string("SkyCarView")}},
        {"com/sdk/tellimax/TellimaxVexlo", "showRectangleBanner", {4}},
        {"org/vexlo/cpp/IconAdNative", "showIconAds", {1750, 16, 400, 400}},
        {"org/vexlo/cpp/TellimaxNative", "showNativeAds", {}},
    };
    const auto& calls = host().calls();
    // Fatal, since the loop runs over the logged calls and would read past the end of expected if
    // the log were longer.
    ASSERT_EQ(calls.size(), std::size(expected));
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].classPath, expected[i].cls) << i;
        EXPECT_EQ(calls[i].name, expected[i].name) << i;
        EXPECT_EQ(calls[i].args, expected[i].args) << i;
    }
}

// A plain C++ thread makes the call, so the bridge has to get it attached to the VM before any
// Java method can run on it.
TEST_F(JavaHostTest, AThreadTheVmDoesNotKnowIsAttachedForItsCalls) {
    host().setAnswer("Show_Level_call", "from Java");
    std::string answer;
    // The join comes before answer is read: the thread writes it by reference, and without the
    // join the two would race.
    std::thread([&] { answer = AdSponsor::Show_Level_No(2); }).join();
    EXPECT_EQ(answer, "from Java");
    ASSERT_EQ(host().calls().size(), 1u);
    EXPECT_EQ(host().calls()[0].args, std::vector<JavaArg>{2});
}

// Keeps the callbacks in the order they arrive. The vector has no lock, which works because the
// callbacks run inside stepFrame on the test's thread and not on the Java thread that fired them.
class Listener : public TellimaxRewardListener {
public:
    std::vector<std::string> heard;
    void onRewardAdLoaded() override { heard.push_back("loaded"); }
    void onRewardAdFailedToLoad() override { heard.push_back("failed"); }
    void onUserEarnedReward() override { heard.push_back("earned"); }
};

TEST_F(JavaHostTest, RewardCallbacksFromAJavaThreadReachTheGameOnItsNextFrame) {
    Listener listener;
    // Cleared first, so that the true seen after the frame can only come from the callbacks.
    LockManage = false;
    Tellimax::setTellimaxRewardListener(&listener);
    // Fires the native callbacks in table order; the listener has to hear them in that same order.
    for (const auto& name : host::rewardCallbackNames()) ASSERT_TRUE(host().fireNative(name)) << name;
    // The Java thread has returned; the game thread has not run them yet.
    EXPECT_FALSE(LockManage);
    EXPECT_TRUE(listener.heard.empty());
    // The queued callbacks run in this frame, which is why the same two values are checked before
    // and after it.
    eng::Director::getInstance()->stepFrame();
    EXPECT_TRUE(LockManage);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"loaded", "failed", "earned"}));
    // The listener is a local of this test, so it is taken out before it goes out of scope and
    // leaves a dangling pointer behind.
    Tellimax::removeTellimaxRewardListener();

    // A callback name that is not among the native ones is refused with false.
    EXPECT_FALSE(host().fireNative("Java_com_sdk_tellimax_TellimaxRewardedAdmob_TellimaxOnRewardClosed"));
    EXPECT_FALSE(host().fireNative("Java_org_vexlo_cpp_AppActivity_Review_1Popup"));  // not native
}

TEST_F(JavaHostTest, TheSimulatorPlaysAgainstTheJavaHostAndRefusesALateMissingMethod) {
    const std::string script = testing_support::scratchPathForTest("jvm") + ".sim";
    // Writes the text as a script, runs the whole simulator on it and returns the exit status. The
    // two output strings are overwritten by each run, so they have to be checked before the next
    // one.
    const auto play = [&](const std::string& text, std::string& out, std::string& err) {
        {
            // The stream is closed at the end of this inner block, so the text is on disk before
            // the simulator opens the script.
            std::ofstream f(script);
            f << text;
        }
        sim::Game game = sim::theGame();
        // Starts the VM with the test's Java classes and hands on the names given by --missing, so
        // the host lacks firebaseEvent from its start.
        game.javaHost = [](const sim::Options& o, std::string& error) -> std::unique_ptr<eng::Host> {
            return eng::JavaHost::start({{GARAGE_JAVA_CLASSES}, o.missing}, error);
        };
        std::ostringstream o, e;
        const int status = sim::runMain({"--jvm", "--missing", "firebaseEvent", "--trace", "--script", script}, game, o, e);
        out = o.str();
        err = e.str();
        return status;
    };
    // The script sets its answer before it waits for the call, and a status of 0 means that its
    // expectations held.
    std::string out, err;
    EXPECT_EQ(play("host isLoadinterstitialAd YES\nexpect host isLoadinterstitialAd within 4\n"
                   "expect scene Main_Screen within 10\nexpect host Show_Level_call\nreward loaded\n",
                   out, err),
              0)
        << err;
    EXPECT_NE(out.find("host isLoadinterstitialAd()"), std::string::npos) << out;
    EXPECT_NE(out.find("host native Java_com_sdk_tellimax_TellimaxRewardedAdmob_TellimaxOnRewardADLoaded"),
              std::string::npos);
    EXPECT_EQ(play("missing moreApps\n", out, err), 2);
    EXPECT_NE(err.find(":1: this host cannot lack a method once it runs"), std::string::npos) << err;
}

}  // namespace
