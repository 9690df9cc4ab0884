// Host bridges: exact methods and arguments, answer conversions, missing methods, icon-ad
// rectangles and the reward callbacks.
#include <climits>
#include <functional>
#include <thread>

#include "app/bridges.h"
#include "tests/screens/shell_test_util.h"

using namespace shelltest;
using eng::JavaArg;

namespace {

// One row of the table: a wrapper to call and the Java call that must come out of it. what only
// labels failures.
struct Expected {
    const char* what;
    std::function<void()> call;
    const char* classPath;
    const char* name;
    const char* signature;
    std::vector<JavaArg> args;
};

class BridgesTest : public ShellTest {};

// Runs each wrapper in the table against the fake host and compares the recorded class, method,
// signature and arguments. These strings must match the Java side exactly, since JNI finds a
// method by its name and signature.
TEST_F(BridgesTest, EveryWrapperCallsItsMethodWithItsSignatureAndArguments) {
    // Twice the design size of 1024 x 768, so design lengths double in the icon rows below.
    director()->getGLView()->setSurfaceSize(eng::Size(2048, 1536));
    const char* A = "org/vexlo/cpp/AppActivity";
    const char* T = "com/sdk/tellimax/TellimaxVexlo";
    const char* I = "org/vexlo/cpp/IconAdNative";
    // The icon rows pass a centre and a size, and expect left, top, width and height in pixels.
    // For 975, 660, 200, 200 the left is (975 - 100) x 2 = 1750 and the top is (768 - 660 - 100) x
    // 2 = 16. The Tellimax icon is hidden by showing an empty rectangle at the bottom edge, 1536,
    // while IconAd has a hide method of its own.
    const std::vector<Expected> table = {
        {"screen name", [] { AdSponsor::setFirebaseCurrentScreen("busView"); }, A, "Screen_View_Name",
         "(Ljava/lang/String;)V", {std::string("busView")}},
        {"event", [] { AdSponsor::setFirebaseEvent("e"); }, A, "firebaseEvent", "(Ljava/lang/String;)V",
         {std::string("e")}},
        {"review", [] { AdSponsor::RateGame(); }, A, "Review_Popup", "()V", {}},
        {"app open", [] { AdSponsor::AppOpenMethod(); }, A, "AppOpenMethod", "()V", {}},
        {"sponsor", [] { AdSponsor::showSponsorAds(); }, A, "showSponsorAdsMethod", "()V", {}},
        {"video", [] { AdSponsor::showVideoSponsorAds(); }, A, "showVideoSponsorAdsMethod", "()V", {}},
        {"switch", [] { AdSponsor::Show_Level_No(0); }, A, "Show_Level_call", "(I)Ljava/lang/String;", {0}},
        {"icon loaded", [] { Tellimax::isIconADLoaded(); }, T, "isIconLoaded", "()Ljava/lang/String;", {}},
        {"interstitial ready", [] { Tellimax::isInterstitalADLoaded(); }, T, "isLoadinterstitialAd",
         "()Ljava/lang/String;", {}},
        {"overlay", [] { Tellimax::ShowOverlayAD(); }, T, "ShowAlertAD", "()V", {}},
        {"overlay loaded", [] { Tellimax::isOverlayADLoaded(); }, T, "isAlertLoaded", "()Ljava/lang/String;", {}},
        {"more apps", [] { Tellimax::showMoreApps(); }, T, "moreApps", "()V", {}},
        {"reward", [] { Tellimax::showRewardAds(); }, T, "RewardVideoAD", "()V", {}},
        {"app open ad", [] { Tellimax::showAppOpenAD(); }, T, "AppOpenAD", "()V", {}},
        {"banner top", [] { Tellimax::showBannerAdsTop(); }, T, "bannerAdTop", "()V", {}},
        {"banner height", [] { Tellimax::getBannerHeight(); }, T, "bannerHeight", "()Ljava/lang/String;", {}},
        {"banner bottom", [] { Tellimax::showBannerAdsBottom(); }, T, "bannerAdBottom", "()V", {}},
        {"hide banner", [] { Tellimax::hideBannerAds(); }, T, "hideBanner", "()V", {}},
        {"interstitial", [] { Tellimax::showInterstitialAds(); }, T, "interstitialAd", "()V", {}},
        {"rectangle", [] { Tellimax::showRectangleBanner(Tellimax::CENTER); }, T, "showRectangleBanner", "(I)V", {4}},
        {"hide rectangle", [] { Tellimax::hideRectangleBanner(); }, T, "rectangleBannerHide", "()V", {}},
        {"tellimax icon", [] { Tellimax::showIconAd(975, 660, 200, 200); }, T, "showIconAd", "(IIII)V",
         {1750, 16, 400, 400}},
        {"tellimax hide icon", [] { Tellimax::hideIconAd(); }, T, "showIconAd", "(IIII)V", {0, 1536, 0, 0}},
        {"icon", [] { IconAd::showIconad(975, 660, 200, 200); }, I, "showIconAds", "(IIII)V", {1750, 16, 400, 400}},
        {"hide icon", [] { IconAd::hideIconad(); }, I, "hideIconAds", "()V", {}},
        {"icon ready", [] { IconAd::isIconAdLoaded(); }, I, "isiconAdLoaded", "()Z", {}},
    };
    auto& host = eng::FakeHost::instance();
    for (const auto& e : table) {
        const size_t mark = host.calls().size();
        e.call();
        // Exactly one call per wrapper. The assert stops the test here, because back() would
        // otherwise return the call of an earlier row.
        ASSERT_EQ(host.calls().size(), mark + 1) << e.what;
        const auto& c = host.calls().back();
        EXPECT_EQ(c.classPath, e.classPath) << e.what;
        EXPECT_EQ(c.name, e.name) << e.what;
        EXPECT_EQ(c.signature, e.signature) << e.what;
        EXPECT_EQ(c.args, e.args) << e.what;
    }
    // Checked once after all the rows, so a failed lookup or an unreleased reference in any
    // wrapper shows up here.
    EXPECT_EQ(host.failedLookups(), 0);
    EXPECT_EQ(host.openReferences(), 0);
}

// Hides each listed method and also sets answers that would mean yes, 90 or 1. The false, 0 and
// empty results can then only come from the method being absent.
TEST_F(BridgesTest, AHostWithoutTheMethodsNeverStopsTheGame) {
    auto& host = eng::FakeHost::instance();
    for (const auto& m : host::gameMethods()) host.setMissing(m.name);
    host.setAnswer("isLoadinterstitialAd", "YES");
    host.setAnswer("bannerHeight", "90");
    host.setAnswer("Show_Level_call", "1");
    host.setAnswer("isiconAdLoaded", "true");
    EXPECT_FALSE(Tellimax::isInterstitalADLoaded());
    EXPECT_FALSE(Tellimax::isIconADLoaded());
    EXPECT_FALSE(Tellimax::isOverlayADLoaded());
    EXPECT_FALSE(IconAd::isIconAdLoaded());
    EXPECT_EQ(Tellimax::getBannerHeight(), 0);
    EXPECT_EQ(AdSponsor::Show_Level_No(0), "");
    // Calls without a result must simply return, with no arguments, with numbers or with a string.
    Tellimax::showMoreApps();
    IconAd::showIconad(1, 2, 3, 4);
    AdSponsor::setFirebaseCurrentScreen("x");
    EXPECT_TRUE(host.calls().empty());
    EXPECT_EQ(host.openReferences(), 0);
}

// Checks the conversion directly and then through a wrapper, so both the rule and its use are
// covered. Case, spaces and extra letters all turn the answer into false.
TEST_F(BridgesTest, StringBooleanIsExactlyYes) {
    const std::pair<const char*, bool> cases[] = {{"YES", true}, {"yes", false}, {"Yes", false}, {"YES ", false},
                                                  {" YES", false}, {"", false}, {"NO", false}, {"YESS", false}};
    auto& host = eng::FakeHost::instance();
    for (auto [answer, expected] : cases) {
        EXPECT_EQ(stringBoolean(answer), expected) << '"' << answer << '"';
        host.setAnswer("isLoadinterstitialAd", answer);
        EXPECT_EQ(Tellimax::isInterstitalADLoaded(), expected) << '"' << answer << '"';
    }
    // A null Java string is a different case from an empty one and must also read as false.
    host.setNullAnswer("isLoadinterstitialAd");
    EXPECT_FALSE(Tellimax::isInterstitalADLoaded());
}

// Each answer goes through the plain function and then through the banner wrapper, and both must
// agree.
TEST_F(BridgesTest, BannerHeightReadsTheLeadingNumberWithoutOverflow) {
    // White space and one sign may come before the digits, and reading stops at the first other
    // character, so "\t\n7 8" gives 7. Without digits the result is 0. Values beyond an int stop
    // at its limits instead of wrapping round.
    const std::pair<const char*, int> cases[] = {
        {"90", 90}, {"90px", 90}, {"  90", 90}, {"+90", 90}, {"-90", -90}, {"", 0}, {"abc", 0}, {"px90", 0},
        {"-", 0}, {"2147483647", INT_MAX}, {"2147483648", INT_MAX}, {"99999999999999999999999", INT_MAX},
        {"-2147483648", INT_MIN}, {"-99999999999999999999", INT_MIN}, {"\t\n7 8", 7}};
    auto& host = eng::FakeHost::instance();
    for (auto [answer, expected] : cases) {
        EXPECT_EQ(leadingInteger(answer), expected) << '"' << answer << '"';
        host.setAnswer("bannerHeight", answer);
        EXPECT_EQ(Tellimax::getBannerHeight(), expected) << '"' << answer << '"';
    }
    int v = 0;
    // This variant reports overflow rather than clamping it: 2147483648 is one more than INT_MAX
    // and fails, while -2147483648 is INT_MIN itself and still fits.
    EXPECT_FALSE(parseLeadingInteger("2147483648", v));
    EXPECT_TRUE(parseLeadingInteger("-2147483648", v));
    EXPECT_EQ(v, INT_MIN);
}

TEST_F(BridgesTest, IconAdRectanglesInScreenPixels) {
    director()->getGLView()->setSurfaceSize(eng::Size(1920, 1080));
    // All zeros is the hiding rectangle: empty, with its top at the surface height, just past the
    // last row of pixels.
    PixelRect hide = iconAdPixels(0, 0, 0, 0);
    EXPECT_EQ(hide.left, 0);
    EXPECT_EQ(hide.top, 1080);
    EXPECT_EQ(hide.width, 0);
    EXPECT_EQ(hide.height, 0);
    // 1024 x 768: the design rectangle itself, top measured from the top edge.
    director()->getGLView()->setSurfaceSize(eng::Size(1024, 768));
    // At this size one design unit is one pixel. The left is 80 - 75 = 5, and the top is 768 - 135
    // - 75 = 558, since design y counts from the bottom.
    PixelRect r = iconAdPixels(80, 135, 150, 150);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 558);
    EXPECT_EQ(r.width, 150);
    EXPECT_EQ(r.height, 150);
    // Sizes far outside any screen stay defined.
    PixelRect huge = iconAdPixels(1e30f, -1e30f, 1e30f, 1e30f);
    // Converting a float that does not fit an int is undefined in C++, so the values have to be
    // limited first. A centre far below the screen gives a huge distance from the top, hence
    // INT_MAX for top.
    EXPECT_EQ(huge.width, INT_MAX);
    EXPECT_EQ(huge.top, INT_MAX);
}

// Notes each callback in order of arrival, so a test can check both which ones came and their
// sequence.
struct Recorder : TellimaxRewardListener {
    std::vector<std::string> seen;
    void onRewardAdLoaded() override { seen.push_back("loaded"); }
    void onRewardAdFailedToLoad() override { seen.push_back("failed"); }
    void onUserEarnedReward() override { seen.push_back("earned"); }
};

// Fires the callbacks as the host would and checks that they take effect in the next frame, not at
// the moment of the call.
TEST_F(BridgesTest, RewardCallbacksReachTheListenerOnTheGameThread) {
    // Has to come before fireNative, which finds the callbacks by their registered names.
    host::registerRewardCallbacks();
    auto& host = eng::FakeHost::instance();
    const auto& names = host::rewardCallbackNames();
    // No listener: only "loaded" changes anything. Fired from the host's own thread.
    std::thread hostThread([&] {
        for (const auto& n : names) EXPECT_TRUE(host.fireNative(n));
    });
    // Joining first means that all the callbacks have been fired before the flag is read, so a
    // false value shows they are waiting and not merely late.
    hostThread.join();
    EXPECT_FALSE(LockManage);  // queued for the next frame
    director()->stepFrame();
    EXPECT_TRUE(LockManage);

    Recorder r;
    Tellimax::setTellimaxRewardListener(&r);
    // All three are fired before a single frame, so the queue must deliver them together and in
    // the order they came.
    for (const auto& n : names) host.fireNative(n);
    director()->stepFrame();
    EXPECT_EQ(r.seen, (std::vector<std::string>{"loaded", "failed", "earned"}));
    // The listener is a plain pointer to a local object, so it must be taken off before r goes out
    // of scope.
    Tellimax::removeTellimaxRewardListener();
    EXPECT_EQ(tellimaxRewardListener, nullptr);
    // The third name is the earned callback. With no listener it must be dropped quietly, leaving
    // the three entries already recorded.
    host.fireNative(names[2]);
    director()->stepFrame();
    EXPECT_EQ(r.seen.size(), 3u);
}

}  // namespace
