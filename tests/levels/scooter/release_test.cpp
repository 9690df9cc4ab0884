// Release before the job is done: the fly-back to the pick point, the hint again, the work sound
// stopped, the tool ready to be picked again.
#include "tests/levels/scooter/scooter_fixture.h"

using namespace eng;
using namespace scooter_test;
using testing_support::drawnReaching;
using testing_support::runFor;
using testing_support::touchDown;
using testing_support::touchMove;
using testing_support::touchUp;

namespace {

const Vec2 kNowhere{900, 650};  // on no box of the level

TEST_F(ScooterTest, ReleaseFliesTheToolBackAndStopsItsWorkSound) {
    struct Case {
        const char* name;
        int step;
        Vec2 thumbAt;
        int Scooter_View::*flag;
        int waiting;
        Sprite* Scooter_View::*use;
        Sprite* Scooter_View::*thumb;
        Sprite* Scooter_View::*hand;
        const char* workSound;
    };
    const Case cases[] = {
        {"pump", 3, {214, 114}, &Scooter_View::pumpFlag, 0, &Scooter_View::pumpUse, &Scooter_View::pumpThumb,
         &Scooter_View::tankHand, nullptr},
        {"spray", 15, {222, 146}, &Scooter_View::sprayFlag, 0, &Scooter_View::sprayUse, &Scooter_View::sprayThumb,
         &Scooter_View::plateHand, "spray copy.mp3"},
        // The acid's paused loop is stopped as well, so its id is never lost to the next pick.
        {"acid", 17, {222, 146}, &Scooter_View::acidFlag, 0, &Scooter_View::acidUse, &Scooter_View::acidThumb,
         &Scooter_View::plateHand, "cleaningSpray 7.mp3"},
        {"screwdriver, tightening", 39, {228, 96}, &Scooter_View::screwdriverFlag, 3, &Scooter_View::screwdriverUse,
         &Scooter_View::screwdriverThumb, &Scooter_View::meterHand, "Screw Fitting.mp3"},
        {"key", 45, {223, 85}, &Scooter_View::keyFlag, 0, &Scooter_View::keyUse, &Scooter_View::keyThumb,
         &Scooter_View::lockHand, nullptr},
    };
    for (const Case& c : cases) {
        testing_support::freshEngine();
        open();
        offer(c.step);
        Sprite* use = level->*c.use;
        Sprite* thumb = level->*c.thumb;
        const Vec2 slot = thumb->getPosition();
        touchDown(c.thumbAt);
        ASSERT_TRUE(use->isVisible()) << c.name;
        EXPECT_FALSE(thumb->isVisible()) << c.name;
        EXPECT_FALSE((level->*c.hand)->isVisible()) << c.name;
        if (c.workSound) { EXPECT_EQ(activeCount(c.workSound), 1) << c.name; }
        touchMove(kNowhere);
        const double at = now();
        touchUp(kNowhere);
        EXPECT_EQ(level->*c.flag, c.waiting) << c.name;
        EXPECT_EQ(playTimes("tool_fly_back copy.mp3", at).size(), 1u) << c.name;
        if (c.workSound) { EXPECT_EQ(activeCount(c.workSound), 0) << c.name; }
        runFor(0.5 + kFrame);
        EXPECT_EQ(use->getPosition(), slot) << c.name;
        EXPECT_FALSE(use->isVisible()) << c.name;
        EXPECT_TRUE(thumb->isVisible()) << c.name;
        EXPECT_GT((level->*c.hand)->getNumberOfRunningActions(), 0) << c.name;
        // The same pick works again.
        touchDown(c.thumbAt);
        EXPECT_NE(level->*c.flag, c.waiting) << c.name;
        touchUp(c.thumbAt);
    }
}

TEST_F(ScooterTest, ToolPickedAgainDuringItsFlightStaysInTheHand) {
    open();
    offer(3);
    touchDown({214, 114});
    touchMove(kNowhere);
    touchUp(kNowhere);
    touchDown({214, 114});  // the pump is still flying back
    runFor(1);
    EXPECT_EQ(level->pumpFlag, 1);
    EXPECT_TRUE(level->pumpUse->isVisible());
    EXPECT_EQ(level->pumpUse->getPosition(), Vec2(214, 114));
    EXPECT_FALSE(level->pumpThumb->isVisible());
}

// A tool whose job tests a tip off the finger is drawn reaching that tip, so that a child who sees
// the tool brings the right place of it to the part.
TEST_F(ScooterTest, ToolsThatWorkByTheirTipAreDrawnReachingIt) {
    struct Case {
        const char* name;
        int step;
        Vec2 slot;
        Sprite* use;
        Sprite* probe;
    };
    open();
    const Scooter_View& l = *level;
    const Case cases[] = {
        {"bleach", 5, {222, 146}, l.bleachUse, l.hoseTarget},
        {"hose", 7, {230, 124}, l.hoseUse, l.hoseTarget},
        {"petrol nozzle", 13, {222, 88}, l.nozzleUse, l.hoseTarget},
        {"pen", 25, {246, 109}, l.penUse, l.penTargets[0]},
        {"screwdriver", 29, {228, 96}, l.screwdriverUse, l.meterTarget},
        {"tester", 33, {203, 91}, l.electricUse, l.meterTarget},
        {"pliers", 43, {223, 85}, l.plierUse1, l.lockTarget},
    };
    const Vec2 finger(600, 250);  // the tips reach no part from here
    for (const Case& c : cases) {
        offer(c.step);
        touchDown(c.slot);
        touchMove(finger);
        const Vec2 tip = c.probe->getPosition();
        EXPECT_GT(tip.distance(finger), 100) << c.name;  // the tip lies well off the finger
        EXPECT_TRUE(drawnReaching(c.use, tip, 2)) << c.name;
        touchUp(kNowhere);
        runFor(0.6);
    }
}

TEST_F(ScooterTest, ReleaseWithNothingInTheHandDoesNothing) {
    open();
    offer(3);
    const size_t sounds = AudioEngine::instance().log().size();
    testing_support::tap(kNowhere);
    EXPECT_EQ(AudioEngine::instance().log().size(), sounds);
    EXPECT_EQ(level->pumpFlag, 0);
}

TEST_F(ScooterTest, LooseCapSlidesBackSilentlyAndStaysInSight) {
    open();
    runFor(8.2);
    testing_support::tap({694, 380});  // the tank popup
    runFor(2);
    testing_support::tap({512, 384});  // first twist
    runFor(2.3);
    touchDown({512, 384});  // second twist: the loose cap is in the hand at once
    EXPECT_EQ(level->capFlag, 14);
    touchMove({600, 600});
    const double at = now();
    touchUp({600, 600});
    EXPECT_EQ(level->capFlag, 3);
    EXPECT_TRUE(playTimes("tool_fly_back copy.mp3", at).empty());
    runFor(1.1);
    EXPECT_EQ(level->capOnTank->getPosition(), Vec2(512, 384));
    EXPECT_TRUE(level->capOnTank->isVisible());
}

// The cap taken and let go in the tap of the second twist: the release starts its hint, and the
// twist's own hint 1.2 s later replaces it, so the hand follows one path from (693, 382) to the plate.
TEST_F(ScooterTest, TheTwistsHintReplacesTheReleaseHintOfTheCapTakenInItsTap) {
    open();
    runFor(8.2);
    testing_support::tap({694, 380});
    runFor(2);
    testing_support::tap({512, 384});
    runFor(2.3);
    testing_support::tap({512, 384});  // second twist, the cap in the hand and let go at once
    ASSERT_EQ(level->capFlag, 3);
    runFor(1.2 + 1 + kFrame);
    EXPECT_TRUE(testing_support::near(level->tankHand->getPosition(), Vec2(693, 382)));
    runFor(1.5);
    EXPECT_TRUE(testing_support::near(level->tankHand->getPosition(), Vec2(362, 102)));
}

}  // namespace
