// The side-view jobs: jack, wrench, tyres, and the wheels refitted at the end, where the raised
// side view keeps its hit boxes 33 units below the pictures.
#include <gtest/gtest.h>

#include "tests/levels/smallcar/small_car_fixture.h"

namespace smallcar_test {
namespace {

using namespace eng;
using namespace testing_support;

TEST_F(SmallCarTest, JackReleasedShortFliesBackThenCountsOnTouchingTheHiddenJack) {
    playTo("# jack under the car");
    touchDown(Vec2(120, 70));
    ASSERT_EQ(level->stepCount, 1);
    touchMove(Vec2(300, 100));
    const double released = now();
    touchUp(Vec2(300, 100));
    EXPECT_EQ(level->stepCount, 0);
    EXPECT_EQ(level->isBusy, 1);  // until the flight ends
    EXPECT_EQ(playTimes("tool_back_to_place.mp3", released).size(), 1u);
    runFor(0.5);
    EXPECT_EQ(level->jackThmb->getPosition(), Vec2(120, 70));
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_GT(level->dragHintHand->getNumberOfRunningActions(), 0);

    // The jack counts while the finger is still down.
    touchDown(Vec2(120, 70));
    touchMove(Vec2(480, 130));
    EXPECT_EQ(level->stepCount, 2);
    EXPECT_FALSE(level->jackThmb->isVisible());
    EXPECT_TRUE(level->jackUse1->isVisible());
    EXPECT_TRUE(level->handle->isVisible());
    touchUp(Vec2(480, 130));
    EXPECT_EQ(level->stepCount, 2);  // no fly-back after the hit
}

// The jack can be caught in the last moments of its slide onto the plate, with only a strip of it
// on screen; let go, it goes to its slot, not back to the screen's edge where it was caught.
TEST_F(SmallCarTest, JackCaughtWhileSlidingInGoesToItsSlotWhenLetGo) {
    open();
    runUntil(6.9);
    const Rect box = level->jackThmb->getBoundingBox();
    ASSERT_LT(box.minX(), 0);
    ASSERT_GT(box.maxX(), 2);
    touchDown(Vec2(1, box.midY()));
    ASSERT_EQ(level->stepCount, 1);
    // In the hand it is at the finger: the rest of its slide is not added to the drag.
    touchMove(Vec2(30, 100));
    EXPECT_EQ(level->jackThmb->getPosition(), Vec2(30, 100));
    for (int i = 2; i <= 10; ++i) touchMove(Vec2(30.0f * float(i), 100));  // past the slide's end
    EXPECT_EQ(level->jackThmb->getPosition(), Vec2(300, 100));
    touchUp(Vec2(300, 100));
    runFor(0.5 + kFrame);
    EXPECT_EQ(level->jackThmb->getPosition(), Vec2(120, 70));
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_EQ(level->stepCount, 0);
}

TEST_F(SmallCarTest, WrenchJobRunsOnceAndTheTyreWaitsForItsHint) {
    playTo("# left wheel");
    ASSERT_EQ(level->stepCount, 3);
    const double start = now();
    touchDown(Vec2(150, 70));
    for (int i = 0; i < 6; ++i) touchMove(Vec2(330, 188 + float(i % 2)));  // the screw is hit again and again
    touchUp(Vec2(330, 188));
    EXPECT_EQ(level->stepCount, 5);
    runFor(1);
    tap(Vec2(330, 170));  // the tyre is still busy with the wrench's animation
    EXPECT_EQ(level->stepCount, 5);
    runUntil(3.1);
    EXPECT_EQ(playTimes("Screw Fitting.mp3", start).size(), 2u);
    EXPECT_EQ(playTimes("ParticleSound.mp3", start).size(), 1u);
    EXPECT_FALSE(level->screwHoleLeft->isVisible());
    runUntil(4.1);
    EXPECT_EQ(level->isBusy, 0);
    // The loosened tyre sank by 25 with its box.
    EXPECT_NEAR(level->tyreLeft->getPositionY(), 163, 0.01);
    tap(Vec2(330, 165));
    EXPECT_EQ(level->stepCount, 6);
    runFor(3.1);
    // The right tyre before its screw: nothing.
    tap(Vec2(690, 188));
    EXPECT_EQ(level->stepCount, 6);
    EXPECT_EQ(level->isBusy, 0);
}

TEST_F(SmallCarTest, WrenchReleasedAwayFromTheScrewFliesBackToThePlate) {
    playTo("# left wheel");
    touchDown(Vec2(150, 70));
    touchMove(Vec2(500, 400));
    touchUp(Vec2(500, 400));
    EXPECT_EQ(level->stepCount, 3);
    runFor(0.5);
    EXPECT_FALSE(level->wrenchUse->isVisible());
    EXPECT_TRUE(level->wrenchThumb->isVisible());
    EXPECT_EQ(level->wrenchUse->getPosition(), Vec2(150, 70));
    EXPECT_EQ(level->isBusy, 0);
}

TEST_F(SmallCarTest, RaisedSideViewTestsTheWaitingTyreWhereItStoodBeforeTheRaise) {
    playTo("# wheels back");
    ASSERT_EQ(level->stepCount, 62);
    ASSERT_EQ(level->isBusy, 0);
    // Drawn 33 higher than its box: the top of the picture is no hit, the ground under it is.
    tap(Vec2(95, 140));
    EXPECT_EQ(level->stepCount, 62);
    touchDown(Vec2(95, 20));
    EXPECT_EQ(level->stepCount, 63);
    touchMove(Vec2(600, 500));
    touchUp(Vec2(600, 500));
    EXPECT_EQ(level->stepCount, 62);
    runFor(0.5);
    EXPECT_EQ(level->tyreLeft->getPosition(), Vec2(95, 70));  // back to its waiting place
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_GT(level->dragHintHand->getNumberOfRunningActions(), 0);
}

TEST_F(SmallCarTest, DamagedSpringCountsWhenTheFingerNotThePictureIsOverThePlate) {
    playTo("# spring popup");
    ASSERT_EQ(level->stepCount, 57);
    tap(Vec2(360, 515));
    runFor(2.6);
    ASSERT_EQ(level->stepCount, 58);
    touchDown(Vec2(604, 266));
    EXPECT_EQ(level->damageSpring->getGlobalZOrder(), 1);
    touchMove(Vec2(115, 150));  // the tall spring overlaps the plate, the finger does not
    ASSERT_TRUE(level->damageSpring->getBoundingBox().intersects(level->toolPlate->getBoundingBox()));
    EXPECT_EQ(level->stepCount, 59);
    touchMove(Vec2(115, 120));
    EXPECT_EQ(level->stepCount, 60);
    touchUp(Vec2(115, 120));
    runFor(3.1);
    EXPECT_FALSE(level->damageSpring->isVisible());
    runFor(1);
    drag(Vec2(150, 70), Vec2(604, 266));
    EXPECT_EQ(level->stepCount, 62);
    EXPECT_FALSE(level->bgDamageJumper->isVisible());  // the good jumper under it shows
    EXPECT_TRUE(level->newSpring->isVisible());
}

TEST_F(SmallCarTest, HandleLowersTheCarThenEndsTheLevelAndTheNextButtonActsOnce) {
    playTo("# the handle lowers");
    ASSERT_EQ(level->stepCount, 74);
    LEVELNO = 4;
    const float raisedY = level->sideViewPopup->getPositionY();
    tap(Vec2(510, 150));
    EXPECT_EQ(level->stepCount, 75);
    runFor(1);
    tap(Vec2(510, 150));  // the second tap waits for the tap hint at 2.5 s
    EXPECT_EQ(level->stepCount, 75);
    runFor(1.6);
    EXPECT_NEAR(level->sideViewPopup->getPositionY(), raisedY - 33, 0.01);
    EXPECT_EQ(level->handle->getRotation(), 0);
    tap(Vec2(510, 150));
    EXPECT_EQ(level->stepCount, 76);
    const double end = now();
    runFor(2.4);
    EXPECT_EQ(level->nextButton->getPosition(), Vec2(225, 1500));
    runFor(0.7);
    EXPECT_EQ(level->nextButton->getPosition(), Vec2(963, 703));
    EXPECT_EQ(playTimes("cheer.mp3", end).size(), 1u);
    EXPECT_NEAR(playTimes("cheer.mp3", end)[0], 2.5, kFrame);
    EXPECT_FALSE(level->handle->isVisible());
    // No job accepts a touch any more.
    tap(Vec2(510, 150));
    EXPECT_EQ(level->stepCount, 76);
    const double before = now();
    tap(Vec2(963, 703));
    tap(Vec2(963, 703));
    EXPECT_EQ(LEVELNO, 5);
    EXPECT_EQ(playTimes("genral_click.mp3", before).size(), 1u);
}

}  // namespace
}  // namespace smallcar_test
