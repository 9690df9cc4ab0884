// Between-level loading screen: gauge timing, routing by LEVELNO, the review prompt, a pick that
// cuts it short, its buttons, and the next button that leads to it.
#include "levels/kit/corner_buttons.h"
#include "screens/loading_screen.h"
#include "tests/screens/shell_test_util.h"

using namespace shelltest;

namespace {

// Opens the between-level loading screen with a chosen LEVELNO and times what follows: the review
// prompt at 2 s, the needle at its end at 4.5 s and the next screen at 5.1 s. A pick from the grid
// opens its hub earlier and must cancel what was still due. Times are measured from one frame
// before now(), since start() has already run a frame. The last test reaches the screen through a
// level's next button instead.
constexpr double kFrame = 1.0 / 60;

// LEVELNO is set before the scene is built, and loading is replaced on each open(), so a condition
// that captures this reads the needle of the current screen. A fatal failure inside open() does
// not end the calling test.
class LoadingTest : public ShellTest {
protected:
    Loading_Screen* loading = nullptr;
    void open(int levelNo) {
        LEVELNO = levelNo;
        loading = Loading_Screen::createScene();
        ASSERT_NE(loading, nullptr);
        start(loading);
    }
};

// levelAfter and vehicleAfter are the expected LEVELNO and whichVehicle once the next screen runs,
// or after the wait if nothing opens.
struct RouteCase {
    int levelNo;
    const char* screen;
    int levelAfter, vehicleAfter;
};

TEST_F(LoadingTest, OpensTheNextScreenByLevelNumberAfterTheGauge) {
    // Levels past 10 wrap round by tens: 11 opens vehicle 1 and 25 opens vehicle 5, while 10 stays
    // 10. Zero leads to the title screen, and a negative level opens nothing and leaves both
    // globals alone.
    const RouteCase cases[] = {
        {0, "Main_Screen", 0, 0},   {1, "autoRepair", 1, 1}, {2, "autoRepair", 2, 2},
        {10, "autoRepair", 10, 10}, {11, "autoRepair", 1, 1}, {12, "autoRepair", 2, 2},
        {25, "autoRepair", 5, 5},   {-1, "Loading_Screen", -1, 7},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.levelNo);
        testing_support::freshEngine();
        resetGameState();
        host::declareHostMethods();
        // No route expects 7 except the negative one, so a 7 left over shows that the vehicle was
        // not written.
        whichVehicle = 7;
        open(c.levelNo);
        const double t0 = now() - kFrame;  // the scene started running in the frame before
        ASSERT_TRUE(runUntil([this] { return loading->needle()->getRotation() >= 90; }, 6));
        EXPECT_NEAR(now() - t0, 4.5, kFrame + 1e-9);
        // The result is ignored because the negative case stays here; the wait then runs to about
        // 6 s, well past the 5.1 s at which a screen would have opened.
        runUntil([&] { return runningName() != "Loading_Screen"; }, 1.5);
        if (c.levelNo >= 0) {
            EXPECT_NEAR(now() - t0, 5.1, 2 * kFrame + 1e-9);
        }
        EXPECT_EQ(runningName(), c.screen);
        EXPECT_EQ(LEVELNO, c.levelAfter);
        EXPECT_EQ(whichVehicle, c.vehicleAfter);
        if (c.levelNo < 0) {
            // Nothing opened, so the list is still the way out.
            tap(eng::Vec2(895, 568));
            director()->stepFrame();
            EXPECT_EQ(runningName(), "autoRepair");
        }
    }
}

TEST_F(LoadingTest, AsksForTheReviewOnceTwoSecondsInWhenEnabled) {
    RateUsManage = true;
    open(3);
    const double t0 = now() - kFrame;
    ASSERT_TRUE(runUntil([] { return !eng::FakeHost::instance().callsNamed("Review_Popup").empty(); }, 3));
    EXPECT_NEAR(now() - t0, 2.0, kFrame + 1e-9);
    // Runs to about 5.5 s, beyond the change of screen, so a second prompt at any point up to
    // there would be counted.
    runFor(3.5);
    EXPECT_EQ(eng::FakeHost::instance().callsNamed("Review_Popup").size(), 1u);

    testing_support::freshEngine();
    // The reset also puts RateUsManage back, so this run has the prompt disabled.
    resetGameState();
    open(3);
    runFor(6);
    EXPECT_TRUE(eng::FakeHost::instance().callsNamed("Review_Popup").empty());
}

TEST_F(LoadingTest, APickAtThreeSecondsWinsOverTheGauge) {
    RateUsManage = true;
    open(4);
    // The pick comes before the prompt's 2 s and the gauge's 4.5 s, so both are still pending when
    // the screen is left.
    runFor(1.5);
    const size_t mark = hostMark();
    tap(eng::Vec2(895, 568));  // top of the column: level 1 with all counts 0
    director()->stepFrame();
    EXPECT_EQ(runningName(), "autoRepair");
    EXPECT_EQ(LEVELNO, 1);
    EXPECT_EQ(eng::Settings::instance().getInt("lv_1_New"), 1);
    // Passes the moment when level 4 would have opened; the vehicle must still be the picked 1.
    runFor(4);
    EXPECT_EQ(runningName(), "autoRepair");
    EXPECT_EQ(whichVehicle, 1);
    EXPECT_TRUE(eng::FakeHost::instance().callsNamed("Review_Popup").empty());
    const auto calls = hostNamesFrom(mark);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "interstitialAd"), 1);
}

TEST_F(LoadingTest, ThePickAndTheLevelOpeningInOneFrameOpenThePick) {
    open(4);
    loading->OnButtonClick(loading->grid().thumbnail(9), eng::TouchPhase::Ended);
    // No frame runs between the two calls, so both ask for a screen in the same frame; LEVELNO 9
    // instead of 4 shows that the pick held.
    loading->Open_Level(0);
    director()->stepFrame();
    EXPECT_EQ(LEVELNO, 9);
    EXPECT_EQ(runningName(), "autoRepair");
}

TEST_F(LoadingTest, VideoButtonFirstAndTheMoreButtonSettlesAtScaleOne) {
    FullAdCheck = 1;
    open(3);
    tap(eng::Vec2(672, 68));
    ASSERT_EQ(eng::EffectPlayer::instance().log().size(), 1u);
    EXPECT_EQ(eng::EffectPlayer::instance().log()[0].file, "particle 1.mp3");
    EXPECT_EQ(eng::FakeHost::instance().callsNamed("showVideoSponsorAdsMethod").size(), 1u);
    EXPECT_TRUE(eng::FakeHost::instance().callsNamed("moreApps").empty());
    tap(eng::Vec2(520, 54));
    EXPECT_EQ(eng::FakeHost::instance().callsNamed("moreApps").size(), 1u);
    EXPECT_EQ(timesPlayed("genral_click.mp3"), 1);
    runFor(0.3);
    EXPECT_EQ(loading->moreButton()->getScaleX(), 1.0f);
    EXPECT_EQ(loading->moreButton()->getScaleY(), 1.0f);

    testing_support::freshEngine();
    resetGameState();
    // Here the disallowed button is made invisible, and a tap at its usual place must not reach
    // it.
    FullAdCheck = 0;
    open(3);
    EXPECT_FALSE(loading->moreButton()->isVisible());
    tap(eng::Vec2(520, 54));
    EXPECT_TRUE(eng::FakeHost::instance().callsNamed("moreApps").empty());
}

TEST_F(LoadingTest, TheNextButtonActsOnceAndFadesIntoTheLoadingScreen) {
    LEVELNO = whichVehicle = 10;
    start(cornerButtonsScene());
    auto* level = screen<CornerButtonsOnly>();
    ASSERT_NE(level, nullptr);
    tap(eng::Vec2(963, 703));
    // The second tap must not count again: LEVELNO goes from 10 to 11, not 12, and the loading
    // screen then wraps 11 to vehicle 1.
    tap(eng::Vec2(963, 703));
    EXPECT_EQ(LEVELNO, 11);
    EXPECT_EQ(runningName(), "Loading_Screen");
    EXPECT_TRUE(director()->isFading());
    const double t0 = now() - kFrame;
    runUntil([] { return runningName() == "autoRepair"; }, 7);
    EXPECT_NEAR(now() - t0, 5.1, 2 * kFrame + 1e-9);
    EXPECT_EQ(LEVELNO, 1);
    EXPECT_EQ(whichVehicle, 1);

    // The same rule on a bare button: the first press raises LEVELNO from 1 to 2 and returns true,
    // the second changes nothing and returns false.
    kit::NextButton next;
    EXPECT_TRUE(next.press());
    EXPECT_FALSE(next.press());
    EXPECT_TRUE(next.used());
    EXPECT_EQ(LEVELNO, 2);
}

}  // namespace
