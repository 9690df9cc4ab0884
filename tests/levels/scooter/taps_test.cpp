// Taps and picks gated by a popup's scale, a gauge, a flag set elsewhere or an opacity mark.
#include "tests/levels/scooter/scooter_fixture.h"

using namespace eng;
using namespace scooter_test;
using testing_support::runFor;
using testing_support::tap;
using testing_support::touchDown;
using testing_support::touchMove;
using testing_support::touchUp;

namespace {

TEST_F(ScooterTest, CapTwistWaitsForTheTankPopupToOpen) {
    open();
    runFor(8.2);  // the scooter has arrived
    tap({694, 380});
    EXPECT_EQ(level->tankTapFlag, 1);
    runFor(1.5);  // still scaling in
    tap({512, 384});
    EXPECT_EQ(level->capFlag, 0);
    runFor(0.4);
    ASSERT_EQ(level->tankPopup->getScale(), 1);
    const double at = now();
    tap({512, 384});
    EXPECT_EQ(level->capFlag, 1);
    EXPECT_EQ(level->tankHand->getOpacity(), 1);  // the pulse goes on unseen
    tap({512, 384});  // no second twist while the first turns
    EXPECT_EQ(level->capFlag, 1);
    runFor(2.2);
    EXPECT_EQ(level->capFlag, 2);
    EXPECT_EQ(level->tankHand->getOpacity(), 255);
    EXPECT_EQ(playTimes("button_tap 2.mp3", at).size(), 1u);
}

// A tool still sliding onto its plate is not taken; once at rest it is, and a let-go sends it to
// its slot, not to where the slide had got to.
TEST_F(ScooterTest, AToolSlidingOntoThePlateIsTakenOnlyOnceAtRest) {
    open();
    level->unschedule("ToolCome");
    level->stepNo = 5;
    level->ToolCome(0);
    runFor(0.85);
    const Vec2 sliding = level->bleachThumb->getPosition();
    ASSERT_GT(sliding.x, 10);
    touchDown(sliding);
    EXPECT_EQ(level->bleachFlag, 0);
    EXPECT_TRUE(level->bleachThumb->isVisible());
    touchUp(sliding);
    runFor(0.3);
    const Vec2 slot = level->bleachThumb->getPosition();
    touchDown(slot);
    EXPECT_EQ(level->bleachFlag, 1);
    touchMove(slot + Vec2(200, 200));
    touchUp(slot + Vec2(200, 200));
    runFor(1.0);
    EXPECT_EQ(level->bleachFlag, 0);
    EXPECT_TRUE(testing_support::near(level->bleachThumb->getPosition(), slot));
    EXPECT_TRUE(level->bleachThumb->isVisible());
}

TEST_F(ScooterTest, TankClosesOnlyWhenTheFuelGaugeIsFull) {
    open();
    offer(13);
    touchDown({222, 88});
    EXPECT_TRUE(level->tankOpen->isVisible());
    touchMove({546, 400});  // the nozzle's tip on the open tank
    touchUp({546, 400});
    ASSERT_EQ(level->nozzleFlag, 2);
    runFor(3);
    tap({711, 380});  // still filling
    EXPECT_EQ(level->nozzleFlag, 2);
    runFor(2.6);
    ASSERT_EQ(level->fuelGauge->getPercentage(), 100);
    tap({711, 380});
    EXPECT_EQ(level->nozzleFlag, 3);
    EXPECT_TRUE(level->tankClosed->isVisible());
    EXPECT_FALSE(level->tankOpen->isVisible());
    runFor(1.2);
    EXPECT_EQ(level->platePopupThumb->getScale(), 1);
}

TEST_F(ScooterTest, BucketsComeOnceAPumpJobHoweverOftenThePumpIsPicked) {
    open();
    offer(3);
    const float bucketX = level->bucketFront->getPositionX();
    for (int i = 0; i < 2; ++i) {
        touchDown({214, 114});
        touchUp({214, 114});
        runFor(0.6);
    }
    runFor(1);
    EXPECT_FLOAT_EQ(level->bucketFront->getPositionX(), bucketX - 1000);
    EXPECT_EQ(level->pumpThumb->getOpacity(), 254);
}

TEST_F(ScooterTest, OldSeatWaitsForTheKeyAndTheDustbin) {
    open();
    offer(45);
    const Vec2 bin{460, 220};  // the seat's box over the dustbin's drop rect
    level->damagedSeat->setPosition(621, 434);  // where the intro, skipped here, brings it
    tap({621, 434});
    EXPECT_EQ(level->oldSeatFlag, 0);  // the key is not turned yet
    level->keyFlag = 4;
    touchDown({621, 434});
    EXPECT_EQ(level->oldSeatFlag, 1);
    touchMove(bin);  // the dustbin is still coming: not accepted
    EXPECT_EQ(level->oldSeatFlag, 1);
    runFor(1.1);
    touchMove(bin + Vec2(2, 0));
    EXPECT_EQ(level->oldSeatFlag, 3);
    EXPECT_EQ(level->keyFlag, 10);
    EXPECT_EQ(level->stepNo, 48);
    touchUp(bin);
}

// The tank may be shut from the moment the gauge is full, 0.8 s before the nozzle's plate out
// brings the hand onto it. Shut either way, one hand pulses, on the number-plate popup's thumbnail.
TEST_F(ScooterTest, TheTankShutBeforeItsHandCameLeavesTheHandOnThePlatePopupOnly) {
    for (double tapAt : {5.6, 6.5}) {
        SCOPED_TRACE(tapAt);
        testing_support::freshEngine();
        open();
        offer(13);
        touchDown({222, 88});
        touchMove({546, 400});
        touchUp({546, 400});
        ASSERT_EQ(level->nozzleFlag, 2);
        runFor(tapAt);
        tap({711, 380});
        ASSERT_EQ(level->nozzleFlag, 3);
        runFor(8 - tapAt);
        EXPECT_TRUE(testing_support::near(level->tankHand->getPosition(), Vec2(883, 552)));
        EXPECT_EQ(level->tankHand->getNumberOfRunningActions(), 1u);
        EXPECT_TRUE(level->tankHand->isVisible());
    }
}

// The cap comes loose with the second twist and may be taken in the same tap; 1.2 s on, the hand
// shows the way to the plate. With the cap still in the hand then, it waits for the let-go.
TEST_F(ScooterTest, TheLooseCapHeldWhenItsHintIsDueGetsTheHintOnlyOnItsLetGo) {
    open();
    runFor(8.2);
    tap({694, 380});
    runFor(2);
    tap({512, 384});
    runFor(2.3);
    touchDown({512, 384});
    ASSERT_EQ(level->capFlag, 14);
    touchMove({600, 500});
    runFor(2.5);
    EXPECT_FALSE(level->tankHand->isVisible());
    EXPECT_EQ(level->tankHand->getNumberOfRunningActions(), 0u);
    touchUp({600, 500});
    ASSERT_EQ(level->capFlag, 3);
    runFor(1 + kFrame);
    EXPECT_TRUE(testing_support::near(level->tankHand->getPosition(), Vec2(693, 382)));
    EXPECT_TRUE(level->tankHand->isVisible());
}

}  // namespace
