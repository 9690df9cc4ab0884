// Bus level: the fuel gauge, the oil points and the wheel jobs, with their fly-backs.
#include "app/design.h"
#include "tests/levels/bus/bus_fixture.h"

using namespace eng;
using namespace testing_support;

namespace bus_test {
namespace {

TEST_F(BusTest, FuelGaugeRisesByFourAndShowsFullOnTheTwentyFourthTick) {
    pastIntro();
    drag(Vec2(85, 40), Vec2(737, 170));
    ASSERT_EQ(level->stepCount, 2);
    const double hit = now();
    std::vector<float> shown;
    double full = 0;
    while (now() - hit < 4 && level->stepCount == 2) {
        runFrames(1);
        const float p = level->fuelGauge->getPercentage();
        if (shown.empty() ? p > 0 : p != shown.back()) shown.push_back(p);
        if (p == 100 && full == 0) full = now() - hit;
    }
    std::vector<float> expected;
    for (int i = 1; i <= 23; ++i) expected.push_back(4.0f * float(i));
    expected.push_back(100);
    EXPECT_EQ(shown, expected);
    // Pouring starts 0.5 s after the hit; 24 ticks of 0.1 s later the gauge is full.
    EXPECT_NEAR(full, 0.5 + 2.4, 2 * kFrame);
    EXPECT_EQ(level->stepCount, 3);
    EXPECT_TRUE(near(level->progress->getPosition(), Vec2(970, 380)));  // slid in at the pick
    EXPECT_FALSE(playing("water pouring sound.mp3"));
    EXPECT_EQ(level->busBoddyOpenPart->getScale(), 0);  // the lid closed
    // Plate in 2 s later brings the oil can; it can be picked once it has arrived.
    runFor(3.0 - kFrame * 3);
    EXPECT_EQ(level->isBusy, 1);
    runFor(kFrame * 4);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_TRUE(near(level->oilThumb->getPosition(), Vec2(150, 100)));
}

TEST_F(BusTest, NozzleReleasedEarlyFliesBackAndKeepsTheLidAndGauge) {
    pastIntro();
    pickAndMove(Vec2(85, 40), Vec2(400, 100));
    touchUp(Vec2(400, 100));
    EXPECT_EQ(level->stepCount, 0);
    EXPECT_EQ(level->isBusy, 1);
    EXPECT_EQ(played("tool_back_to_place.mp3"), 1);
    runFor(0.5 + kFrame);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_TRUE(level->petrolNozzle->isVisible());
    EXPECT_TRUE(near(level->petrolNozzleUse->getPosition(), level->pickPoint));
    EXPECT_GT(level->busBoddyOpenPart->getScale(), 0);
    EXPECT_TRUE(near(level->fuelGauge->getPosition(), Vec2(970, 380)));
    EXPECT_EQ(level->fuelGauge->getPercentage(), 0);
    runFor(1.0);  // hint 0 again, from the plate to the tank
    EXPECT_TRUE(near(level->dragHintHand->getPosition(), Vec2(800, 250)));
}

// The nozzle taken as it still slides in (just before 7 s) stops where it is taken; seated at once,
// the intro's hint from the plate to the tank never shows through the pouring, and a let-go instead
// sends it to its place on the plate, not to where the slide was.
TEST_F(BusTest, NozzleTakenAsItSlidesInGetsNoHintLaterAndGoesHomeToThePlate) {
    runUntil(6.95);
    const Vec2 at = level->petrolNozzle->getPosition();
    ASSERT_GT(at.x, 0);
    ASSERT_LT(at.x, 80);
    pickAndMove(at + Vec2(10, 0), Vec2(737, 170));
    ASSERT_EQ(level->stepCount, 2);
    touchUp(Vec2(737, 170));
    // The pouring (about 3 s), then the plate bringing the oil can, whose arrival starts its own hint.
    for (int n = 0; n < 100; ++n) {
        runFor(0.1);
        if (level->stepCount == 3 && level->isBusy == 0) break;
        ASSERT_FALSE(level->dragHintHand->isVisible()) << since();
    }
    EXPECT_EQ(level->stepCount, 3);
    EXPECT_EQ(level->isBusy, 0);

    // Taken as it slides in again, then let go: home is its place on the plate.
    freshEngine();
    SetUp();
    runUntil(6.95);
    pickAndMove(level->petrolNozzle->getPosition() + Vec2(10, 0), Vec2(400, 300));
    runFor(0.2);
    touchUp(Vec2(400, 300));
    runFor(0.5 + kFrame);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_TRUE(near(level->petrolNozzle->getPosition(), Vec2(85, 40)));
    EXPECT_TRUE(near(level->petrolNozzleUse->getPosition(), Vec2(85, 40)));
    runFor(1.0);  // hint 0 from its let-go, once
    EXPECT_TRUE(near(level->dragHintHand->getPosition(), Vec2(800, 250)));
}

TEST_F(BusTest, TouchesDuringPouringAreIgnored) {
    pastIntro();
    drag(Vec2(85, 40), Vec2(737, 170));
    tap(Vec2(85, 40));
    drag(Vec2(737, 170), Vec2(300, 300));
    EXPECT_EQ(level->stepCount, 2);
    EXPECT_EQ(played("tool_back_to_place.mp3"), 0);
}

TEST_F(BusTest, OilPointsTakeOnePickEachAndTheCanWaitsWithoutHint) {
    pastIntro();
    readyAt(3, level->oilThumb, 100);
    level->HandHide();
    // The spout lies 42 left of and 45 below the can: the can itself over point 2 oils nothing.
    pickAndMove(Vec2(150, 100), Vec2(250, 200));
    EXPECT_EQ(level->stepCount, 4);
    EXPECT_TRUE(level->oilDropRing[1]->isVisible());
    testing_support::touchMove(Vec2(292, 245));  // spout over point 2
    EXPECT_EQ(level->oilDropCount, 1);
    EXPECT_EQ(level->oilDrop[2]->getOpacity(), 254);
    EXPECT_EQ(level->oilDropRing[2]->getScale(), 0);
    EXPECT_EQ(level->stepCount, 5);
    touchUp(Vec2(292, 245));  // a release now does nothing
    EXPECT_EQ(played("tool_back_to_place.mp3"), 0);
    runFor(0.5 + kFrame);
    EXPECT_EQ(level->stepCount, 3);
    EXPECT_EQ(level->isBusy, 0);
    runFor(1.0);
    EXPECT_FALSE(level->dragHintHand->isVisible());
    // The second pick goes for point 1; the job ends and the chain goes on.
    pickAndMove(Vec2(150, 100), Vec2(322, 245));
    EXPECT_EQ(level->oilDropCount, 2);
    EXPECT_EQ(level->stepCount, 5);
    EXPECT_EQ(played("drop_oil 2.mp3"), 2);
    touchUp(Vec2(322, 245));
    runFor(2.5 + 1.0 + kFrame);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_TRUE(near(level->wrenchThumb->getPosition(), Vec2(150, 70)));
    EXPECT_EQ(played("ParticleSound.mp3"), 1);
}

TEST_F(BusTest, OilCanReleasedBeforeAnyPointHidesTheRings) {
    pastIntro();
    readyAt(3, level->oilThumb, 100);
    pickAndMove(Vec2(150, 100), Vec2(500, 100));
    touchUp(Vec2(500, 100));
    EXPECT_FALSE(level->oilDropRing[1]->isVisible());
    EXPECT_FALSE(level->oilDropRing[2]->isVisible());
    EXPECT_EQ(level->stepCount, 3);
    runFor(0.5 + kFrame);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_EQ(level->oilDropCount, 0);
    runFor(1.0);  // the can waits on the plate with no hint
    EXPECT_FALSE(level->dragHintHand->isVisible());
}

TEST_F(BusTest, SecondWrenchMustReachTheHiddenScrewInTheHand) {
    pastIntro();
    level->wheelScrewUse->setPosition(Vec2(270, 140));
    readyAt(12, level->wrenchThumb);
    pickAndMove(Vec2(150, 70), Vec2(270, 200));  // near the screws, not on the hidden one
    EXPECT_EQ(level->stepCount, 13);
    testing_support::touchMove(Vec2(270, 140));
    EXPECT_EQ(level->stepCount, 14);
    touchUp(Vec2(270, 140));
    runFor(4.0 + kFrame);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_TRUE(near(level->targetBox->getPosition(), Vec2(310, 388)));
    EXPECT_TRUE(near(level->tapHintHand->getPosition(), Vec2(300, 400)));
    // A tap on the dashboard now opens the interior and skips step 15.
    tap(Vec2(310, 388));
    EXPECT_EQ(level->stepCount, 16);
}

TEST_F(BusTest, NewWheelReleasedFliesBackToWhereItRolledIn) {
    pastIntro();
    level->wheelFront->setPosition(Vec2(80, 60));
    level->tipProbe->setScale(design::scale() * 0.25f);
    readyAt(8, nullptr);
    pickAndMove(Vec2(80, 60), Vec2(500, 100));
    touchUp(Vec2(500, 100));
    EXPECT_EQ(level->stepCount, 8);
    runFor(0.5 + kFrame);
    EXPECT_TRUE(near(level->wheelFront->getPosition(), Vec2(80, 60)));
    EXPECT_EQ(level->isBusy, 0);
    pickAndMove(Vec2(80, 60), Vec2(270, 170));
    EXPECT_EQ(level->stepCount, 10);
}

}  // namespace
}  // namespace bus_test
