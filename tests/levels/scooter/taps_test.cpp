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

}  // namespace
