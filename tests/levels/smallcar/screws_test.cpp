// Jobs done one thing at a time: the hub-cover screws, the oil drops, the tank cracks and the
// frame screws, each counted by what was done (opacity marks), never by touches.
#include <gtest/gtest.h>

#include "tests/levels/smallcar/small_car_fixture.h"

namespace smallcar_test {
namespace {

using namespace eng;
using namespace testing_support;

// Each drag here raises stepCount by two, one for the pick and one for the hit: 12 to 14 for the
// old half, 15 to 17 for the new one. The accepted tap between them supplies the step from 14 to
// 15.
TEST_F(SmallCarTest, FrontAxleHalfWaitsForItsTapHintThenLeavesAndTheNewHalfLands) {
    playTo("# front axle");
    ASSERT_EQ(level->stepCount, 12);
    drag(Vec2(150, 70), Vec2(333, 363));
    EXPECT_EQ(level->stepCount, 14);
    // The two taps fall at about 3.9 s and 4.1 s after the drag, on either side of the hint, so
    // the same point is first refused and then accepted.
    runFor(3.9);
    tap(Vec2(325, 495));
    EXPECT_EQ(level->stepCount, 14);  // the tap hint comes at 4 s
    runFor(0.2);
    tap(Vec2(325, 495));
    EXPECT_EQ(level->stepCount, 15);
    runFor(1.6);
    EXPECT_EQ(level->damageFrontAxle->getPosition(), Vec2(-1200, 495));
    EXPECT_FALSE(level->damageFrontAxle->isVisible());
    runFor(1.5);
    ASSERT_EQ(level->isBusy, 0);
    drag(Vec2(150, 70), Vec2(333, 455));
    EXPECT_EQ(level->stepCount, 17);
    runFor(0.7);
    EXPECT_TRUE(level->frontAxle1->isVisible());
    EXPECT_EQ(level->frontAxle1->getPosition(), Vec2(332, 492));
    EXPECT_FALSE(level->frontAxle1Thumb->isVisible());
}

// The job circles through three steps: 35 waits for a pick, 36 has the tool in hand, 37 has a
// screw coming out. After the first screw the level falls back to 35 for another pick; after the
// second it stays at 37.
TEST_F(SmallCarTest, HubCoverScrewsComeOutInOrderEachWithItsOwnPick) {
    playTo("# hub popup");
    ASSERT_EQ(level->stepCount, 34);
    // The engine opens the hub popup, tapped where the hand shows it (as wide as the hub cover the
    // same hand point shows later).
    ASSERT_TRUE(testing_support::near(level->tapHintHand->getPosition(), Vec2(682, 415)));
    tap(Vec2(682, 415));
    runFor(2.6);
    ASSERT_EQ(level->stepCount, 35);
    touchDown(Vec2(150, 70));
    EXPECT_TRUE(level->hubScrewRing[1]->isVisible());
    touchMove(Vec2(688, 288));  // the second screw first: nothing
    EXPECT_EQ(level->stepCount, 36);
    touchMove(Vec2(352, 288));
    EXPECT_EQ(level->stepCount, 37);
    EXPECT_EQ(level->hubScrewCount, 1);
    // Opacity 254 looks the same as 255 on screen, so it can serve as the mark of a screw that is
    // out; the refit test below depends on it.
    EXPECT_EQ(level->screwAnimation1Spt[1]->getOpacity(), 254);
    touchUp(Vec2(352, 288));
    const double hit = now();
    // 2.9 s and then 0.2 s more bracket the return to step 35 at about 3 s, and show that isBusy
    // holds until the same moment.
    runFor(2.9);
    EXPECT_EQ(level->stepCount, 37);
    EXPECT_EQ(level->isBusy, 1);
    runFor(0.2);
    EXPECT_EQ(level->stepCount, 35);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_TRUE(level->panelDriwer->isVisible());
    EXPECT_TRUE(level->hubScrewRing[2]->isVisible());
    EXPECT_EQ(playTimes("ParticleSound.mp3", hit).size(), 1u);

    drag(Vec2(150, 70), Vec2(688, 288));
    EXPECT_EQ(level->stepCount, 37);
    EXPECT_EQ(level->hubScrewCount, 2);
    runFor(3.1);
    EXPECT_EQ(level->hubScrewCount, 0);  // ready for the refit
    EXPECT_EQ(level->stepCount, 37);
}

TEST_F(SmallCarTest, HubScrewRefitTakesOnlyAScrewThatWasTakenOut) {
    playTo("# cover screws back in");
    ASSERT_EQ(level->stepCount, 46);
    ASSERT_EQ(level->isBusy, 0);
    // With the mark back at 255 the move over screw 1 leaves the step at 47. Setting 254 again
    // makes nearly the same move count, so the mark alone decides the result.
    level->screwAnimation1Spt[1]->setOpacity(255);  // as if never taken out
    touchDown(Vec2(150, 70));
    touchMove(Vec2(352, 268));
    EXPECT_EQ(level->stepCount, 47);
    level->screwAnimation1Spt[1]->setOpacity(254);
    touchMove(Vec2(352, 269));
    EXPECT_EQ(level->stepCount, 48);
    touchUp(Vec2(352, 269));
    runFor(2.8);
    EXPECT_EQ(level->stepCount, 46);
    drag(Vec2(150, 70), Vec2(688, 268));
    EXPECT_EQ(level->hubScrewCount, 2);
    // The popup is still at full scale 3.9 s after the second screw and gone by 5.1 s, which
    // leaves time for that screw to be seen going in.
    runFor(3.9);
    EXPECT_EQ(level->hubPopup->getScale(), 1);
    runFor(1.2);
    EXPECT_EQ(level->hubPopup->getScale(), 0);
    EXPECT_EQ(level->tapHintHand->getPosition(), Vec2(850, 475));
    EXPECT_EQ(level->isBusy, 0);
}

// The pick takes step 44 to 45. The first drop puts it back to 44, so the bottle must be picked
// again, while the second moves it on to 46.
TEST_F(SmallCarTest, OilTheFirstDropSendsTheBottleBackTheSecondEndsTheJob) {
    playTo("# two oil drops");
    ASSERT_EQ(level->stepCount, 44);
    drag(Vec2(150, 120), Vec2(695, 549));
    EXPECT_EQ(level->stepCount, 44);
    EXPECT_EQ(level->oilDropCount, 1);
    runFor(0.5);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_TRUE(level->panelOilBottle->isVisible());
    touchDown(Vec2(150, 120));
    EXPECT_TRUE(level->oilDropRing[2]->isVisible());
    EXPECT_EQ(level->oilDropRing[1]->getScale(), 0);  // the given drop's ring stays gone
    touchMove(Vec2(695, 549));  // the given drop does not count again
    EXPECT_EQ(level->oilDropCount, 1);
    touchMove(Vec2(604, 572));
    EXPECT_EQ(level->oilDropCount, 2);
    EXPECT_EQ(level->stepCount, 46);
    touchUp(Vec2(604, 572));
}

TEST_F(SmallCarTest, OilBothDropsInOneMoveEndTheJobWithoutFreeingTheLevelEarly) {
    playTo("# two oil drops");
    // Putting drop 2 on drop 1 lets a single move reach both targets, so the count goes from 0 to
    // 2 within one event.
    level->oilBottleDrope[2]->setPosition(level->oilBottleDrope[1]->getPosition());
    touchDown(Vec2(150, 120));
    touchMove(Vec2(695, 549));
    EXPECT_EQ(level->oilDropCount, 2);
    EXPECT_EQ(level->stepCount, 46);
    touchUp(Vec2(695, 549));
    // A first drop on its own frees the level within 0.5 s, as the test above shows. If that path
    // also ran here, isBusy would already be 0 long before 4.9 s.
    runFor(4.9);
    EXPECT_EQ(level->isBusy, 1);  // until plate in brings the screwdriver
    runFor(0.2);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_EQ(level->panelDriwer->getPosition(), Vec2(150, 70));
}

TEST_F(SmallCarTest, GlueCountsByItsTipOncePerCrack) {
    playTo("# petrol tank");
    tap(Vec2(833, 425));
    runFor(1.6);
    ASSERT_EQ(level->stepCount, 49);
    touchDown(Vec2(150, 70));
    touchMove(Vec2(838, 415));  // the glue picture on the crack, its tip elsewhere
    EXPECT_EQ(level->glueCount, 0);
    // The finger is 66 to the right of and 77 above the previous point, because the hit is tested
    // at the tip and not at the finger.
    touchMove(Vec2(904, 492));
    EXPECT_EQ(level->glueCount, 1);
    // The step is back at 49 while the finger is still down; isBusy is what holds off the next
    // pick, until some time between 1.7 s and 1.85 s after the lift.
    EXPECT_EQ(level->stepCount, 49);
    EXPECT_EQ(level->isBusy, 1);
    touchUp(Vec2(904, 492));
    runFor(1.7);
    EXPECT_EQ(level->isBusy, 1);
    runFor(0.15);
    EXPECT_EQ(level->isBusy, 0);
    touchDown(Vec2(150, 70));
    touchMove(Vec2(904, 492));  // the glued crack again: nothing
    EXPECT_EQ(level->glueCount, 1);
    touchMove(Vec2(934, 507));
    EXPECT_EQ(level->glueCount, 2);
    EXPECT_EQ(level->stepCount, 51);
    touchUp(Vec2(934, 507));
}

TEST_F(SmallCarTest, GlueOnBothCracksInOneMoveEndsTheJob) {
    playTo("# petrol tank");
    tap(Vec2(833, 425));
    runFor(1.6);
    // Both cracks now share one place, so one move must glue both and go straight to step 51,
    // without the return to 49 that follows a single crack.
    level->tankCrack[2]->setPosition(level->tankCrack[1]->getPosition());
    touchDown(Vec2(150, 70));
    touchMove(Vec2(904, 492));
    EXPECT_EQ(level->glueCount, 2);
    EXPECT_EQ(level->stepCount, 51);
    touchUp(Vec2(904, 492));
    runFor(4.9);
    EXPECT_EQ(level->isBusy, 1);
    runFor(0.2);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_EQ(level->panelDriwer->getPosition(), Vec2(150, 70));
    EXPECT_EQ(level->panelGlue->getPosition(), Vec2(-1235, 70));
}

TEST_F(SmallCarTest, FrameScrewsGoInFixedOrderWithTheRingOfTheScrewInTurn) {
    playTo("# frame");
    ASSERT_EQ(level->stepCount, 51);
    touchDown(Vec2(150, 70));
    EXPECT_TRUE(level->frameScrewRing[1]->isVisible());
    // The finger is on a real screw position, the one used second in the order below, so the
    // refusal comes from the turn and not from a miss. The step stays at 52, tool in hand.
    touchMove(Vec2(524, 418));  // screw 2 before screw 1: nothing
    EXPECT_EQ(level->stepCount, 52);
    touchUp(Vec2(524, 418));
    EXPECT_FALSE(level->frameScrewRing[1]->isVisible());
    runFor(0.6);
    const double start = now();
    const Vec2 order[4] = {{190, 394}, {524, 418}, {803, 394}, {524, 153}};
    // Each pass needs the level back at step 51 within 3.1 s: the drag then goes 51, 52, 53. A
    // screw that failed to return the tool would break the next pass at the step check.
    for (int n = 0; n < 4; ++n) {
        drag(Vec2(150, 70), order[n]);
        EXPECT_EQ(level->stepCount, 53) << n;
        EXPECT_EQ(level->screwCount, n + 1);
        runFor(3.1);
    }
    EXPECT_EQ(playTimes("ParticleSound.mp3", start).size(), 4u);
    runFor(1.5);
    EXPECT_EQ(level->screwCount, 0);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_EQ(level->tapHintHand->getPosition(), Vec2(512, 525));
    // Four screws were taken out, but their marks are at indices 1, 2, 3 and 5, so the array index
    // does not follow the count. Sprites 4 and 6 must keep 255 and stay visible.
    for (int k : {1, 2, 3, 5}) EXPECT_EQ(level->screwAnimation1Frame[size_t(k)]->getOpacity(), 254) << k;
    for (int k : {4, 6}) {
        EXPECT_EQ(level->screwAnimation1Frame[size_t(k)]->getOpacity(), 255) << k;
        EXPECT_TRUE(level->screwFrame[size_t(k)]->isVisible()) << k;
    }
}

}  // namespace
}  // namespace smallcar_test
