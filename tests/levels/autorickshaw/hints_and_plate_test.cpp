// Hint hand, celebration particles, the clock interlude, and plate in / plate out.
#include <gtest/gtest.h>

#include "tests/levels/autorickshaw/auto_fixture.h"
#include "tests/support/sim_play.h"

using namespace eng;
using namespace autorickshaw_test;
using testing_support::runFor;

namespace {

TEST_F(AutoTest, DragHintOutsideTheTableLeavesTheHandAndAValidOneWaitsBeforeLooping) {
    open();
    runFor(kFrame);
    level->handHide();
    // The drag table takes 1 to 20, so these are the nearest numbers on either side. The hand is
    // already parked at (2000, 2000), and finding it there with no action running shows that the
    // call started nothing.
    for (int k : {0, 21}) {
        level->handoneway(k);
        EXPECT_EQ(level->hand->getPosition(), Vec2(2000, 2000)) << k;
        EXPECT_EQ(level->hand->getNumberOfRunningActions(), 0) << k;
    }
    // A running bounce is stopped; the hand waits 1.5 s at the start, then moves to the end.
    level->arrowjump(3);
    // A faint hand makes the check for 255 below meaningful: the hint itself has to restore the
    // opacity.
    level->hand->setOpacity(40);
    level->handoneway(6);
    EXPECT_EQ(level->hand->getPosition(), Vec2(409, 370));
    EXPECT_EQ(level->hand->getOpacity(), 255);
    runFor(1.5 - kFrame);
    EXPECT_EQ(level->hand->getPosition(), Vec2(409, 370));
    // This reaches 2.5 s plus one frame: the 1.5 s wait and a 1 s move. The hand must still rest
    // at the end point, so the loop may not jump back to the start at once.
    runFor(1.0 + 2 * kFrame);
    EXPECT_EQ(level->hand->getPosition(), Vec2(63, 211));
    EXPECT_TRUE(level->hand->isVisible());
}

TEST_F(AutoTest, BounceHintOutsideTheTableOnlyShowsTheHand) {
    open();
    runFor(kFrame);
    // The bounce table takes 1 to 15. Unlike the drag hint, a number outside it still makes the
    // hand visible, but gives it no action to run.
    for (int k : {0, 16}) {
        level->handHide();
        level->arrowjump(k);
        EXPECT_TRUE(level->hand->isVisible()) << k;
        EXPECT_EQ(level->hand->getNumberOfRunningActions(), 0) << k;
    }
    level->handHide();
    level->arrowjump(13);
    runFor(0.5 + kFrame);  // from the park point onto the point, then jumping on the spot
    EXPECT_FLOAT_EQ(level->hand->getPositionX(), 874);
    // The jump is vertical, so x is exact while y may be caught up to 10 points off, mid-jump.
    EXPECT_NEAR(level->hand->getPositionY(), 450, 10);
}

TEST_F(AutoTest, EachCelebrationAddsAParticleAndKeepsTheLatest) {
    open();
    runFor(kFrame);
    const size_t before = level->getChildren().size();
    level->particleTouch();
    ParticleSystem* first = level->jobParticle;
    level->particleTouch();
    EXPECT_NE(level->jobParticle, first);
    // Both systems are still children because no frame has run to end the first; jobParticle
    // points to the second alone.
    EXPECT_EQ(level->getChildren().size(), before + 2);
    EXPECT_EQ(level->jobParticle->getFile(), "okicon.plist");
    EXPECT_FLOAT_EQ(level->jobParticle->getDuration(), 0.5f);
    EXPECT_EQ(level->jobParticle->getLocalZOrder(), 15);
}

TEST_F(AutoTest, ClockTurnsTheMinuteHandOnceStopsAllSoundsAndClosesOnTheCrack) {
    open();
    runFor(kFrame);
    const double start = now();
    // The crack starts at full scale so that the zero read later can come only from the
    // interlude's closing.
    level->crack->setScale(1);
    level->Clock();
    Sprite* minute = level->clockParts[3];
    runFor(0.8);
    EXPECT_FLOAT_EQ(minute->getRotation(), 0);
    EXPECT_EQ(level->clockPopup->getScale(), 1);
    // From 0.8 s to just past 5.8 s: the full turn has to fit in between, and the ticking must
    // still be heard at its end.
    runFor(5.0 + kFrame);
    EXPECT_NEAR(minute->getRotation(), 360, 0.5);
    EXPECT_EQ(testing_support::activeCount("clock_timer.mp3"), 1);
    runFor(0.1 + kFrame);  // 5.9 s: all sounds stop
    EXPECT_EQ(testing_support::activeCount("clock_timer.mp3"), 0);
    // The clock stands two frames past 5.9 s, so 0.95 s more stops just short of the closing at
    // 6.9 s.
    runUntil(since() + 0.95);
    EXPECT_EQ(level->clockPopup->getScale(), 1);
    runFor(0.1);  // 6.9 s: the interlude closes
    EXPECT_EQ(level->crack->getScale(), 0);
    EXPECT_EQ(level->jobParticle->getPosition(), level->crack->getPosition());
    EXPECT_NEAR(playTimes("ParticleSound1.mp3", start).back(), 6.9, 2 * kFrame);
    runFor(0.5 + kFrame);
    EXPECT_EQ(level->clockPopup->getScale(), 0);
}

TEST_F(AutoTest, PlateNumbersOutsideTheirRangeOnlyWhoosh) {
    open();
    runFor(kFrame);
    const Vec2 plate = level->toolPlate->getPosition();
    for (int n : {0, 25}) level->toolIN(n);
    for (int m : {0, 21}) level->toolOUT(m);
    // Two plate-ins and two plate-outs make four whooshes, so the sound plays even when the number
    // is refused.
    EXPECT_EQ(playTimes("whoosh.mp3", t0).size(), 4u);
    // A valid plate-in finishes in about 0.5 s, so a slide started by mistake would have moved the
    // plate by now.
    runFor(1);
    EXPECT_EQ(level->toolPlate->getPosition(), plate);
}

TEST_F(AutoTest, PlateInBringsPlateAndToolAndCancelsAPendingPlateOut) {
    open();
    runFor(kFrame);
    level->toolIN(13);  // the caulking gun, as 12
    runFor(0.5 + kFrame);
    EXPECT_EQ(level->caulkingGun->getPosition(), Vec2(176, 64));
    EXPECT_EQ(level->toolPlate->getPosition(), Vec2(143, 63));
    level->toolOUT(8);
    runFor(0.3);
    level->toolIN(6);  // before the plate leaves: it stays
    // Longer than the 1.3 s in which the uncancelled plate-out below ends, so a surviving one
    // would show here.
    runFor(1.5);
    EXPECT_EQ(level->toolPlate->getPosition(), Vec2(143, 63));
    EXPECT_TRUE(level->toolPlate->isVisible());
    level->toolOUT(8);
    runFor(1.3);
    EXPECT_FALSE(level->toolPlate->isVisible());
    EXPECT_EQ(level->toolPlate->getPosition(), Vec2(143 - 1000, 63));
    level->toolIN(1);  // the key's plate in leaves the plate's visibility alone
    // No frame runs between these calls and checks, so visibility is decided inside toolIN and not
    // by the slide.
    EXPECT_FALSE(level->toolPlate->isVisible());
    level->toolIN(3);
    EXPECT_TRUE(level->toolPlate->isVisible());
}

TEST_F(AutoTest, PlateOutsSendEachToolItsOwnWay) {
    open();
    runFor(kFrame);
    // gone is the tool's slot shifted by 1000 on one axis, which gives its way out: the paint gun
    // drops from y 542 to -458. Plate-out 19 has two rows because it sends off both the bottle and
    // its pipe.
    struct Case { int in, out; Sprite* Auto::*tool; Vec2 gone; };
    const Case cases[] = {
        {19, 16, &Auto::boroscope, {525 + 1000, 456}},
        {22, 18, &Auto::paintGun, {712, 542 - 1000}},
        {23, 19, &Auto::gasFillBottle, {693, 259 - 1000}},
        {23, 19, &Auto::gasFillPipe, {506, 520 - 1000}},
        {21, 20, &Auto::flawDetector, {703, 504 + 1000}},
        {17, 14, &Auto::pressureWheel, {247 - 1000, 654}},
        {10, 9, &Auto::hammer, {187 - 1000, 67}},
    };
    for (const Case& c : cases) {
        Sprite* tool = level->*c.tool;
        level->toolIN(c.in);
        // The slide in must be over first, since the exact end positions count from the slot.
        runFor(0.6);
        level->detectorPlugOut->setVisible(false);
        level->toolOUT(c.out);
        runFor(1.5);
        EXPECT_EQ(tool->getPosition(), c.gone) << tool->pictureName();
    }
    // The welding tool takes its resting look at once, while it still moves back.
    level->toolIN(11);
    runFor(0.6);
    // Scale and flip are set to the opposite of the resting look, so the checks prove that toolOUT
    // writes them before a frame runs.
    level->weldingTool->setScale(1);
    level->weldingTool->setFlippedX(false);
    level->toolOUT(10);
    EXPECT_FLOAT_EQ(level->weldingTool->getScale(), 0.5f);
    EXPECT_TRUE(level->weldingTool->isFlippedX());
    EXPECT_EQ(level->weldingTool->getAnchorPoint(), Vec2(1, 1));
}

}  // namespace

// The screwdriver jobs show a hand only where the level offers the next move: none after the
// first brake plate (the screwdriver waits on its plate), hint 5 with the fixing plate after the
// second, and hint 5 again once the screwdriver is home from the first bolt.
TEST_F(AutoTest, ScrewdriverJobsShowAHandOnlyWhereTheNextMoveIsOffered) {
    open();
    runFor(kFrame);
    // step is the one waiting for the screwdriver, done the plates already off, and at the
    // finger's point. The tip sits at (-14, 16) from the finger, so (329, 340) + (14, -16) = (343,
    // 324) puts it on the first plate.
    struct Case { const char* what; int step, done; Vec2 at; double hintAt; };  // hintAt < 0: none
    const Case cases[] = {
        {"first brake plate", 14, 0, Vec2(329, 340) + Vec2(14, -16), -1},
        {"second brake plate", 14, 1, Vec2(345, 262) + Vec2(14, -16), 7},
        {"first bolt", 18, 0, {354, 268}, 2.3},
    };
    // Visibility alone is not enough, since a hand can be visible while parked at (2000, 2000); it
    // must also lie within the 1024 by 768 surface.
    auto shows = [&] {
        const Vec2 at = level->hand->getPosition();
        return level->hand->isVisible() && at.x >= 0 && at.x <= 1024 && at.y >= 0 && at.y <= 768;
    };
    for (const Case& c : cases) {
        for (int k = 1; k <= 2; ++k) {
            level->brakePlates[k]->setScale(1);
            // Opacity 253 marks a plate as already removed; it has to agree with subCount below.
            level->brakePlates[k]->setOpacity(k <= c.done ? 253 : 255);
            level->brakePlates[k]->setVisible(k > c.done);
        }
        level->fixingPlate->setPosition({340, 284});
        level->fixingPlate->setScale(c.step == 18 ? 1 : 0);
        // A flight home left from the previous case would otherwise pull the screwdriver off its
        // slot.
        level->screwdriver->stopAllActions();
        level->screwdriver->setPosition({104, 51});
        level->stepNo = c.step;
        level->subCount = c.done;
        testing_support::touchDown({104, 51});
        ASSERT_EQ(level->stepNo, c.step + 1) << c.what;
        testing_support::touchMove(c.at);
        testing_support::touchUp(c.at);
        const double hit = now();
        // Without a hint the watch lasts 8 s, past the 7 s at which the second plate's hint comes;
        // otherwise it ends a frame before the hint is due.
        const double quiet = c.hintAt < 0 ? 8 : c.hintAt - kFrame;
        for (double t = 0.25; t < quiet; t += 0.25) {
            // Each wait is measured from the hit, so frame rounding does not add up over the
            // samples.
            runFor(hit + t - now());
            EXPECT_FALSE(shows()) << c.what << " at " << t;
        }
        if (c.hintAt < 0) continue;
        runFor(hit + c.hintAt + kFrame - now());
        EXPECT_TRUE(testing_support::near(level->hand->getPosition(), {142, 141})) << c.what;
        // The hand has now finished its wait at (142, 141) and sets off, and must still be on
        // screen.
        runFor(1.5 + kFrame);
        EXPECT_TRUE(shows()) << c.what;
        level->handHide();
        runFor(2);
    }
}
