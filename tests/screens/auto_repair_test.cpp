// Garage hub: arrival, shutter, garage entry, next button, departure and the level router.
#include "screens/auto_repair.h"
#include "tests/screens/shell_test_util.h"

using namespace shelltest;

namespace {

constexpr double kFrame = 1.0 / 60;
const eng::Vec2 kShutter(276, 346);  // middle of the shutter once it has slid in
const eng::Vec2 kNext(963, 703);

class HubTest : public ShellTest {
protected:
    autoRepair* hub = nullptr;
    // LEVELNO must be set before the scene is created, as it picks the vehicle. The hub is handed
    // over in a member because the ASSERT macros need a function that returns void.
    void open(int vehicle) {
        LEVELNO = vehicle;
        start(autoRepair::createScene());
        hub = screen<autoRepair>();
        ASSERT_NE(hub, nullptr);
    }
    // Shutter tapped at 4.6 s; returns the tap time.
    double tapShutter() {
        // The shutter answers from 4.5 s on; the rest is margin.
        runFor(4.6);
        tap(kShutter);
        return now() - kFrame;  // the tap was handled in the frame just run
    }
};

TEST_F(HubTest, ArrivalBuildsEverythingAndReadiesTheShutterAt4AndAHalf) {
    open(3);
    EXPECT_EQ(whichVehicle, 3);
    EXPECT_EQ(hub->getTag(), 300);
    // Pictures for the ten vehicles are built whichever one arrives. The counts in the route table
    // further down add up to the same: 3 + 5 + 3 + 1 + 4 + 0 + 3 + 3 + 4 + 5 = 31.
    EXPECT_EQ(hub->problemPictureCount(), 31);
    EXPECT_EQ(hostNamesFrom(0), (std::vector<std::string>{"hideIconAds", "rectangleBannerHide", "bannerHeight"}));
    ASSERT_NE(hub->vehicle(), nullptr);
    EXPECT_EQ(hub->vehicle()->getSkeletonFile(), "bus.json");
    EXPECT_FALSE(hub->vehicle()->isVisible());
    EXPECT_EQ(activeOf("car_drive_loop.mp3").size(), 1u);

    runFor(0.5);
    EXPECT_TRUE(hub->vehicle()->isVisible());
    EXPECT_EQ(hub->vehicle()->getPosition(), eng::Vec2(481.239349f, 508.800385f));
    tap(kShutter);  // too early
    EXPECT_EQ(hub->state(), 0);
    ASSERT_TRUE(runUntil([this] { return hub->state() == 1; }, 5));
    // The state is looked at once a frame, so it may be seen up to one frame late; 1e-9 absorbs
    // rounding in the clock.
    EXPECT_NEAR(now(), 4.5, kFrame + 1e-9);
    EXPECT_TRUE(hub->shutterHint()->isVisible());
    EXPECT_TRUE(activeOf("car_drive_loop.mp3").empty());
    EXPECT_EQ(hub->vehicle()->currentAnimation(1), "wheel_animation");
    EXPECT_FALSE(hub->vehicle()->currentLoops(1));
    for (int v = 1; v <= 10; ++v)
        for (auto* p : hub->problems(v)) EXPECT_FALSE(p->isVisible());
}

TEST_F(HubTest, TheShutterOpensOnceAndRollsUpWithItsSound) {
    open(1);
    tapShutter();
    EXPECT_EQ(hub->state(), 2);
    EXPECT_EQ(whichVhicaleCall, 1);
    EXPECT_FALSE(hub->shutterHint()->isVisible());
    EXPECT_EQ(timesPlayed("button_tap_new.mp3"), 1);
    EXPECT_EQ(activeOf("shutteropen.mp3").size(), 1u);
    // The shutter is already opening, so this tap is ignored and the click is not heard again.
    tap(kShutter);
    EXPECT_EQ(timesPlayed("button_tap_new.mp3"), 1);
    runFor(2.0);
    EXPECT_TRUE(activeOf("shutteropen.mp3").empty());
    EXPECT_FLOAT_EQ(hub->shutter()->getPercentage(), 0);
    EXPECT_EQ(timesPlayed("shutteropen.mp3"), 1);
}

// One vehicle's expected way through the hub: nextAt is when the next button comes to rest,
// departure the time from tapping it until the level runs.
struct Route {
    int vehicle;
    const char* level;
    int problems;
    double nextAt;      // after the shutter tap
    double departure;   // seconds
};

TEST_F(HubTest, EveryVehicleReachesItsRepairLevel) {
    const Route routes[] = {
        {1, "AmbulanceView", 3, 11, 3}, {2, "Fire_Truck", 5, 11, 3}, {3, "busView", 3, 11, 3},
        {4, "car_1_view", 1, 11, 3},    {5, "Sports_Car", 4, 11, 3}, {6, "Car_View", 0, 9, 4},
        {7, "VanView", 3, 11, 3},       {8, "Auto", 3, 11, 2},       {9, "Scooter_View", 4, 11, 3},
        {10, "truck", 5, 11, 3},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.level);
        // Play counts, scenes and game state would otherwise carry over from the vehicle before,
        // and the single click expected below would not hold.
        testing_support::freshEngine();
        resetGameState();
        host::declareHostMethods();
        open(r.vehicle);
        const double t = tapShutter();
        EXPECT_EQ(int(hub->problems(r.vehicle).size()), r.problems);
        // 8.5 s after the shutter tap is ahead of the earliest arrival in the table, 9 s for
        // vehicle 6, so the button must still ignore a tap.
        runFor(8.5 - (now() - t));
        tap(kNext);  // not there yet
        EXPECT_EQ(hub->nextButton()->getTag(), -1);
        ASSERT_TRUE(runUntil([this] { return hub->nextButton()->getPosition() == kNext; }, 3));
        EXPECT_NEAR(now() - t, r.nextAt, kFrame + 1e-9);
        int shown = 0;
        for (auto* p : hub->problems(r.vehicle)) shown += p->isVisible();
        EXPECT_EQ(shown, r.problems);

        tap(kNext);
        const double left = now() - kFrame;
        ASSERT_TRUE(runUntil([&] { return runningName() == r.level; }, r.departure + 1));
        EXPECT_NEAR(now() - left, r.departure, 2 * kFrame + 1e-9);
        EXPECT_EQ(timesPlayed("genral_click.mp3"), 1);
        // No driving sound follows the vehicle into its level.
        for (const char* s : {"fire-truck-passing.mp3", "car_drive_loop.mp3", "truck.mp3", "scooter.mp3"})
            EXPECT_TRUE(activeOf(s).empty()) << s;
    }
}

TEST_F(HubTest, TheAutoRickshawComesBackHigherAndLeavesFaster) {
    open(8);
    const double t = tapShutter();
    runFor(5.0 - (now() - t) + kFrame);
    // Nearly at its resting height after 5 s, and exactly there 3 s later.
    EXPECT_NEAR(hub->vehicle()->getPositionY(), 592.800476f, 1.0f);
    runFor(3);
    EXPECT_EQ(hub->vehicle()->getPosition(), eng::Vec2(160.22522f, 592.800476f));
    EXPECT_EQ(hub->vehicle()->currentAnimation(1), "norma_animation");
}

TEST_F(HubTest, TwoQuickTapsOnNextStartOneDeparture) {
    open(5);
    tapShutter();
    runFor(11);
    // The loop has already played on arrival, so the departure is counted as a difference.
    const int before = timesPlayed("car_drive_loop.mp3");
    tap(kNext);
    tap(kNext);
    EXPECT_EQ(timesPlayed("car_drive_loop.mp3"), before + 1);
    // The tag leaves -1 for 10 once the departure has begun.
    EXPECT_EQ(hub->nextButton()->getTag(), 10);
}

TEST_F(HubTest, TheDepartureStopsTheSoundPausedOnTheWayIn) {
    open(2);
    tapShutter();
    runFor(6);
    const auto paused = activeOf("fire-truck-passing.mp3");
    ASSERT_EQ(paused.size(), 1u);
    // The sound of the way in is only paused, so it still counts as active.
    EXPECT_EQ(eng::AudioEngine::instance().state(paused[0]), eng::AudioState::Paused);
    runFor(5);
    tap(kNext);
    const auto now = activeOf("fire-truck-passing.mp3");
    ASSERT_EQ(now.size(), 1u);
    // One sound is active and it has a new id: the paused one was stopped, not resumed.
    EXPECT_NE(now[0], paused[0]);
    EXPECT_EQ(eng::AudioEngine::instance().state(now[0]), eng::AudioState::Playing);
}

TEST_F(HubTest, TheTowedCarRunsTheRouterOnce) {
    open(6);
    tapShutter();
    runFor(9.1);
    tap(kNext);
    runFor(4.2);
    EXPECT_EQ(runningName(), "Car_View");
    // Half a second more gives a second run of the router time to show, as another click or a
    // deeper scene stack.
    runFor(0.5);
    EXPECT_EQ(timesPlayed("genral_click.mp3"), 1);
    EXPECT_EQ(director()->sceneStackDepth(), 1u);
}

TEST_F(HubTest, AKeyPushesTheExitPopupAndPoppingResumesTheHub) {
    open(4);
    runFor(2);
    keyRelease();
    director()->stepFrame();
    EXPECT_EQ(runningName(), "Exit_PopUp_Ad_View");
    EXPECT_EQ(director()->sceneStackDepth(), 2u);
    // Longer than the 2.5 s the shutter still needed, yet the state is 0 after the pop, so the
    // hub's clock stood still under the popup.
    runFor(5);  // the hub waits underneath
    tap(eng::Vec2(600.6f, 278.4f));  // No
    director()->stepFrame();
    EXPECT_EQ(runningName(), "autoRepair");
    EXPECT_EQ(hub->state(), 0);
    ASSERT_TRUE(runUntil([this] { return hub->state() == 1; }, 3));
}

TEST_F(HubTest, OnASquashedHubTheShutterAnswersWhereItShows) {
    // The height and the host's answer must be in place before the hub is built. The banner takes
    // 96 of 768, which leaves a vertical scale of 0.875.
    Device_Resosultion_Height = 768;
    eng::FakeHost::instance().setAnswer("bannerHeight", "96");
    open(3);
    ASSERT_FLOAT_EQ(hub->getScaleY(), 1 - 96.0f / 768);
    runFor(4.6);
    tap(eng::Vec2(276, 530));  // inside the unsquashed box, above the squashed one
    EXPECT_EQ(hub->state(), 1);
    // The shutter's middle scaled with the hub: 346.8 * 0.875 = 303.45.
    tap(eng::Vec2(276, 346.8f * 0.875f));
    EXPECT_EQ(hub->state(), 2);
}

}  // namespace
