// The host calls each screen makes when it is created, in order, with the analytics names.
#include <functional>

#include "app/bridges.h"

#include "levels/autorickshaw/level.h"
#include "levels/bus/level.h"
#include "levels/car/level.h"
#include "levels/icecreamvan/level.h"
#include "levels/scooter/level.h"
#include "levels/smallcar/level.h"
#include "levels/sportscar/level.h"
#include "levels/truck/level.h"
#include "screens/exit_popup_ad_view.h"
#include "screens/loading_screen.h"
#include "screens/loading_screen_m.h"
#include "screens/main_screen.h"
#include "screens/play_area_new_screen.h"
#include "tests/screens/shell_test_util.h"

using namespace shelltest;

namespace {

// One screen to build and the host calls expected from building it. The scene is made but never
// started, so calls lists only what creation sends.
struct Creation {
    const char* screen;
    std::function<eng::Node*()> make;
    std::vector<std::string> calls;
    const char* analyticsName;  // argument of Screen_View_Name, when sent
};

// Does nothing when called; the test needs only a non-null address to see whether a screen clears
// it.
struct AnyListener : TellimaxRewardListener {
    void onRewardAdLoaded() override {}
    void onRewardAdFailedToLoad() override {}
    void onUserEarnedReward() override {}
};

class CreationTest : public ShellTest {};

TEST_F(CreationTest, EachScreenCallsTheHostInItsOrder) {
    // Shared by the eight vehicle levels, which differ only in the analytics name.
    const std::vector<std::string> level = {"Screen_View_Name", "bannerHeight"};
    const std::vector<Creation> table = {
        {"splash", [] { return Loading_ScreenM::createScene(); }, {}, nullptr},
        {"title", [] { return Main_Screen::createScene(); }, {"Show_Level_call", "isiconAdLoaded", "hideIconAds"}, nullptr},
        {"overlay", [] { return PlayArea_NewScreen::createScene(); }, {"hideBanner", "isiconAdLoaded", "hideIconAds"},
         nullptr},
        {"exit popup", [] { return Exit_PopUp_Ad_View::scene(); },
         {"hideIconAds", "hideBanner", "showRectangleBanner", "isiconAdLoaded", "hideIconAds"}, nullptr},
        {"loading", [] { return Loading_Screen::createScene(); },
         {"Screen_View_Name", "interstitialAd", "hideBanner", "showRectangleBanner", "isiconAdLoaded", "hideIconAds"},
         "LoadingScreen"},
        {"bus", [] { return busView::createScene(); }, level, "busView"},
        {"small car", [] { return car_1_view::createScene(); }, level, "SkyCarView"},
        {"sports car", [] { return Sports_Car::createScene(); }, level, "SportsCarView"},
        {"car", [] { return Car_View::createScene(); }, level, "CarView"},
        {"van", [] { return VanView::createScene(); }, level, "VanView"},
        {"auto", [] { return Auto::createScene(); }, level, "autoView"},
        {"scooter", [] { return Scooter_View::createScene(); }, level, "ScooterView"},
        {"truck", [] { return truck::createScene(); }, level, "truckView"},
    };
    auto& host = eng::FakeHost::instance();
    AnyListener listener;
    for (const Creation& c : table) {
        // The host log keeps growing from row to row, so each row is compared from its own
        // starting point.
        const size_t mark = hostMark();
        // Set anew for each row because the screen before may have cleared it. Without this, the
        // null check below would pass for a screen that never touched the listener.
        Tellimax::setTellimaxRewardListener(&listener);
        ASSERT_NE(c.make(), nullptr) << c.screen;
        EXPECT_EQ(hostNamesFrom(mark), c.calls) << c.screen;
        if (c.analyticsName) {
            // Stops before the index below can run past the log. The name is looked for in the
            // row's first call, so a row with an analyticsName must list Screen_View_Name first.
            ASSERT_GT(host.calls().size(), mark);
            EXPECT_EQ(host.calls()[mark].args, std::vector<eng::JavaArg>{std::string(c.analyticsName)}) << c.screen;
        }
        // Every screen but the overlay drops the reward listener.
        if (std::string(c.screen) != "overlay") {
            EXPECT_EQ(tellimaxRewardListener, nullptr) << c.screen;
        }
    }
    // listener is a local, so the global pointer must not outlive this function; the overlay, for
    // one, leaves it set.
    tellimaxRewardListener = nullptr;
    // Read once after the loop, so it covers the calls of every screen in the table.
    EXPECT_EQ(host.failedLookups(), 0);
}

}  // namespace
