// The jobs' counts, waits and state machines.
#include <functional>
#include <string>

#include "levels/kit/rub_bar.h"
#include "tests/levels/truck/truck_fixture.h"

using namespace eng;
using namespace truck_test;
using testing_support::runFor;
using testing_support::drag;
using testing_support::near;
using testing_support::tap;
using testing_support::touchDown;
using testing_support::touchMove;
using testing_support::touchUp;

namespace {

// A popup opened at once, as its opening sequence leaves it.
void openNow(Node* popup) {
    popup->stopAllActions();
    popup->setScale(1);
    popup->setVisible(true);
}

TEST_F(TruckTest, JackTapLiftsTheTruckAndTheSameTouchCanOpenTheWheel) {
    open();
    runUntil(9.1);
    testing_support::drag({156, 78}, {510, 146});
    EXPECT_EQ(level->step, 2);
    EXPECT_TRUE(level->loweredJack->isVisible());
    EXPECT_FALSE(level->jackThumb->isVisible());
    tap({608, 181});
    EXPECT_EQ(level->step, 3);  // the handle is not on the rear wheel: the popup stays shut
    runFor(0.3);
    EXPECT_TRUE(level->truckBody->isVisible());
    EXPECT_FALSE(level->truckAnimation->isVisible());
    EXPECT_TRUE(level->raisedJack->isVisible());
    EXPECT_EQ(level->liftSparkle->getPosition(), Vec2(510, 143));
    tap({772, 194});
    EXPECT_EQ(level->step, 4);
    runFor(1);
    EXPECT_FLOAT_EQ(level->wheelPopup->getScale(), 1);
    EXPECT_FLOAT_EQ(level->popupBackdrop->getScale(), 1.3f);
}

TEST_F(TruckTest, WheelScrewsOneAtATimeLowerNumberFirstAndTheWheelOnlyAfterTheLast) {
    open();
    openWheelPopup();
    ASSERT_EQ(level->step, 4);
    auto turn = [&](Vec2 finger) {
        touchDown({184, 80});
        touchMove(finger);
        touchUp(finger);
    };
    // The probe covers screws 1 and 5: screw 1 turns, screw 5 waits.
    turn({484, 377});
    EXPECT_EQ(level->step, 6);
    EXPECT_EQ(level->popupScrew[1]->getOpacity(), 254);
    EXPECT_EQ(level->popupScrew[5]->getOpacity(), 255);
    // While it turns nothing is served: the wrench thumbnail is hidden and 6 has no block.
    runFor(1);
    tap({184, 80});
    EXPECT_EQ(level->step, 6);
    runFor(1.6 + kFrame);
    EXPECT_EQ(level->step, 4);
    EXPECT_EQ(level->looseScrew[1]->getPosition(), Vec2(1200, 1200));
    EXPECT_EQ(level->jobParticle->getPosition(), Vec2(498, 406));
    const Vec2 fingers[] = {{554, 405}, {575, 344}, {523, 314}, {476, 350}};
    for (int i = 0; i < 4; ++i) {
        turn(fingers[i]);
        if (i < 3) runFor(2.6 + kFrame);
    }
    EXPECT_EQ(level->wheelScrewCount, 6);
    runFor(2.6 + kFrame);
    EXPECT_EQ(level->step, 6);  // not 4: the wheel is next
    EXPECT_TRUE(near(level->wrench->getPosition(), Vec2(173, 124)));  // flew to its slot once
    EXPECT_FALSE(level->rearWheel->isVisible());
    // The wheel can be picked only from 4 s on.
    tap({531, 374});
    EXPECT_EQ(level->step, 6);
    runFor(1.4);
    touchDown({531, 374});
    EXPECT_EQ(level->step, 7);
    EXPECT_TRUE(level->looseWheel->isVisible());
    // Only the tiny drop rect counts, not the dustbin picture.
    touchMove({400, 250});
    EXPECT_EQ(level->step, 7);
    touchMove({125, 180});  // the dustbin still slides in: not yet
    EXPECT_EQ(level->step, 7);
    runFor(0.5);
    touchMove({125, 180});
    EXPECT_EQ(level->step, 8);
    touchUp({125, 180});
}

struct Weld { int pickStep; Vec2 finger; int needed; int doneStep; };

TEST_F(TruckTest, WeldsFinishOnTheirExactCountOfContactsAcrossReleases) {
    const Weld welds[] = {{20, {600, 300}, 200, 22}, {29, {420, 450}, 170, 31}};
    for (const Weld& w : welds) {
        SCOPED_TRACE(w.pickStep);
        testing_support::freshEngine();
        open();
        runFor(0.1);
        auto hold = [&](int moves) {
            for (int i = 0; i < moves; ++i) touchMove(w.finger + Vec2(i % 2 ? 1.0f : -1.0f, 0));
        };
        pickAt(w.pickStep, level->welderThumb, {145, 78});
        EXPECT_EQ(level->step, w.pickStep + 1);
        touchMove({900, 600});  // off the seam: not counted, no flame yet
        EXPECT_FALSE(level->weldFlame->isVisible());
        hold(120);
        EXPECT_TRUE(level->weldFlame->isVisible());
        touchUp(w.finger);
        EXPECT_EQ(level->step, w.pickStep);
        EXPECT_FALSE(level->weldFlame->isVisible());
        runFor(0.6);
        pickAt(w.pickStep, level->welderThumb, {145, 78});
        hold(w.needed - 121);
        EXPECT_EQ(level->step, w.pickStep + 1);
        hold(1);
        EXPECT_EQ(level->step, w.doneStep);
        EXPECT_FALSE(level->weldFlame->isVisible());
        hold(5);  // later moves change nothing
        touchUp(w.finger);
        EXPECT_EQ(level->step, w.doneStep);
    }
}

TEST_F(TruckTest, TheDamagePatchWaitsForBothDents) {
    openLifted();
    pickAt(22, level->hammerThumb, {156, 120});
    touchMove({557, 257});
    touchUp({557, 257});
    EXPECT_EQ(level->dentCount, 1);
    EXPECT_EQ(level->step, 24);
    // 24 is also the counter while the first strike runs: the patch does not come off yet.
    tap({768, 268});
    EXPECT_EQ(level->step, 24);
    EXPECT_TRUE(level->damagePatch->isVisible());
    runFor(1.1 + kFrame);
    EXPECT_EQ(level->step, 22);
    runFor(0.1);  // the hammer is home
    // Only the lower dent's ring turns at the next pick.
    touchDown({156, 120});
    EXPECT_FALSE(level->dentRing[1]->isVisible());
    runFor(0.1);
    EXPECT_TRUE(level->dentRing[2]->isVisible());
    const double hit = now();
    touchMove({557, 162});
    touchUp({557, 162});
    EXPECT_EQ(level->dentCount, 2);
    runFor(1.3);
    EXPECT_EQ(level->step, 24);  // the thumbnail shows again but stays unpicked
    EXPECT_TRUE(near(level->hammer->getPosition(), Vec2(156, 120)));  // flew home once
    EXPECT_EQ(playTimes("hammer1.mp3", hit).size(), 2u);
    touchDown({768, 268});  // the dustbin is not there yet
    EXPECT_EQ(level->step, 24);
    touchUp({768, 268});
    runFor(3.2 - 1.3 + kFrame);  // the dustbin has come, its front shows
    touchDown({768, 268});
    EXPECT_EQ(level->step, 25);
    EXPECT_TRUE(level->looseDamagePatch->isVisible());
}

// The patch is taken once the dustbin it goes into stands there, not as soon as the second dent
// is struck; held or already binned, it keeps its step, and then the pipe can be tapped.
TEST_F(TruckTest, ThePatchIsTakenOnceTheDustbinStandsThere) {
    for (bool binAtOnce : {false, true}) {
        SCOPED_TRACE(binAtOnce);
        testing_support::freshEngine();
        openLifted();
        level->dentCount = 1;
        level->dentFlag[1] = 1;
        pickAt(22, level->hammerThumb, {156, 120});
        touchMove({557, 162});
        touchUp({557, 162});
        ASSERT_EQ(level->dentCount, 2);
        runFor(0.1);
        testing_support::tap({768, 268});
        ASSERT_EQ(level->step, 24);
        runFor(3.1 + kFrame);
        touchDown({768, 268});
        ASSERT_EQ(level->step, 25);
        if (binAtOnce) {
            touchMove({133, 245});
            touchUp({133, 245});
            ASSERT_EQ(level->step, 26);
        } else {
            touchMove({700, 500});
        }
        runFor(1.5);
        EXPECT_EQ(level->step, binAtOnce ? 26 : 25);
        if (!binAtOnce) {
            touchMove({650, 480});
            EXPECT_TRUE(level->looseDamagePatch->isVisible());
            EXPECT_EQ(level->looseDamagePatch->getPosition(), Vec2(650, 480));
            touchMove({133, 245});
            touchUp({133, 245});
            EXPECT_EQ(level->step, 26);
        }
        runFor(3);
        tap(level->brokenPipe->getPosition());
        EXPECT_EQ(level->step, 27);
    }
}

// A while after the damage patch is in the dustbin, or the back light in its place, a hand bounces
// on the part to tap next and a ring spins on it. Tapped before then, its popup is open, and
// neither may show over it.
TEST_F(TruckTest, APartTappedBeforeItsHandComesLeavesNoHandNorRingOverItsPopup) {
    struct Case {
        const char* job;
        std::function<void(truck*)> reach;  // to the waiting step, from open()
        int waiting;
        Vec2 tapAt;
        double handAfter;
        float handX;
    };
    const Case cases[] = {
        {"damage patch",
         [this](truck* l) {
             l->dentCount = 1;
             l->dentFlag[1] = 1;
             pickAt(22, l->hammerThumb, {156, 120});
             touchMove({557, 162});
             touchUp({557, 162});
             runFor(3.2 + kFrame);  // the dustbin has come
             drag({768, 268}, {133, 245});
         },
         26, {599, 184}, 2.5, 628},
        {"back light",
         [this](truck* l) {
             pickAt(59, l->backLightThumb, {156, 78});
             touchMove({901, 256});
             touchUp({901, 256});
         },
         61, {773, 190}, 1, 776},
    };
    for (const Case& c : cases) {
        for (bool tapAtOnce : {false, true}) {
            SCOPED_TRACE(std::string(c.job) + (tapAtOnce ? ", tapped at once" : ""));
            testing_support::freshEngine();
            openLifted();
            c.reach(level);
            ASSERT_EQ(level->step, c.waiting);
            const double from = now();
            runFor(0.3);
            if (tapAtOnce) {
                tap(c.tapAt);
                ASSERT_EQ(level->step, c.waiting + 1);
            }
            runFor(from + c.handAfter + 2 * kFrame - now());
            EXPECT_EQ(level->tapHand->isVisible(), !tapAtOnce);
            EXPECT_EQ(level->seamRing->isVisible(), !tapAtOnce);
            runFor(0.5);
            EXPECT_EQ(level->tapHand->getNumberOfRunningActions() > 0, !tapAtOnce);
            if (!tapAtOnce) {
                EXPECT_NEAR(level->tapHand->getPositionX(), c.handX, 1e-3);
                tap(c.tapAt);
                EXPECT_EQ(level->step, c.waiting + 1);
                EXPECT_FALSE(level->tapHand->isVisible());
                EXPECT_FALSE(level->seamRing->isVisible());
            }
        }
    }
}

// The roof waits for the dustbin: dropped before the bin came, it would send away a bin that
// has not yet arrived, and the bin would then stay over the plate.
TEST_F(TruckTest, TheRoofCanBeTakenOnlyOnceTheDustbinStandsThere) {
    openLifted();
    level->secondWeldCount = 169;
    pickAt(29, level->welderThumb, {145, 78});
    touchMove({420, 450});
    ASSERT_EQ(level->step, 31);
    touchUp({420, 450});
    drag({523, 492}, {133, 245});
    EXPECT_EQ(level->step, 31);
    EXPECT_TRUE(level->truckRoof->isVisible());
    runFor(3.6);
    drag({523, 492}, {133, 245});
    EXPECT_EQ(level->step, 33);
    runFor(3);
    EXPECT_LT(level->dustbin->getPositionX(), 0);
    EXPECT_FALSE(level->dustbinFront->isVisible());
}

// A tool whose job tests a tip off the finger is drawn reaching that tip, turned and scaled as it
// is in the hand, so that a child who sees the tool brings the right place of it to the part.
TEST_F(TruckTest, ToolsThatWorkByTheirTipAreDrawnReachingIt) {
    struct Case {
        const char* name;
        int step;
        Sprite* thumb;
        Vec2 slot;
        Sprite* use;
        Node* cloud = nullptr;  // what the tool gives off, a child of the tool
    };
    open();
    runFor(0.1);
    const Case cases[] = {
        {"hammer", 22, level->hammerThumb, {156, 120}, level->hammer},
        {"glue", 27, level->glueThumb, {182, 79}, level->glueThumb},
        {"spray can", 49, level->sprayThumb, {183, 112}, level->sprayThumb, level->sprayParticle},
    };
    const Vec2 finger(600, 650);  // the tips reach no part from here
    for (const Case& c : cases) {
        pickAt(c.step, c.thumb, c.slot);
        touchMove((c.slot + finger) * 0.5f);
        touchMove(finger);
        const Vec2 tip = level->probeBox->getPosition();
        EXPECT_GT(tip.distance(finger), 70) << c.name;  // the tip lies well off the finger
        EXPECT_TRUE(testing_support::drawnReaching(c.use, tip)) << c.name;
        if (c.cloud) {  // it leaves the tip, not the middle of the tool
            const Vec2 from = level->convertToNodeSpace(c.use->convertToWorldSpace(c.cloud->getPosition()));
            EXPECT_LT(from.distance(tip), 20) << c.name;
        }
        touchUp(finger);
        runFor(1.1);
    }
}

TEST_F(TruckTest, ThreeCracksThenTheClockInterludeStopsItsTicking) {
    open();
    runFor(0.1);
    openNow(level->pipePopup);
    const Vec2 fingers[] = {{769, 296}, {395, 312}, {571, 481}};  // any order
    Vec2 at(182, 79);
    for (int c = 0; c < 3; ++c) {
        pickAt(27, level->glueThumb, at);
        touchMove(fingers[c]);
        touchUp(fingers[c]);
        EXPECT_EQ(level->step, 29);
        EXPECT_EQ(level->glueCount, c + 1);
        runFor(1.6);
        at = Vec2(197, 85);
        EXPECT_EQ(level->step, c < 2 ? 27 : 29);
        EXPECT_TRUE(near(level->glueThumb->getPosition(), at)) << c;  // back on its slot, once
    }
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(level->gluePatch[c]->getOpacity(), 254);
    const double third = now() - 1.6;
    runUntil(third - t0 + 4);
    EXPECT_EQ(activeCount("clock_trim.mp3"), 1);
    runUntil(third - t0 + 10.1);
    EXPECT_FALSE(level->crack[1]->isVisible());
    runUntil(third - t0 + 11.1);
    EXPECT_EQ(activeCount("clock_trim.mp3"), 0);
    runUntil(third - t0 + 15.1);
    EXPECT_FLOAT_EQ(level->clockPopup->getScale(), 0);
    EXPECT_FLOAT_EQ(level->pipePopup->getScale(), 0);
    EXPECT_EQ(level->step, 29);
}

TEST_F(TruckTest, SprayTakes247HitsAPartAndTheBarFillsAcrossThree) {
    open();
    runFor(0.1);
    const Vec2 snapped[4] = {{}, {639, 484}, {758, 386}, {765, 270}};
    for (int k = 1; k <= 3; ++k) level->greyPartThumb[k]->setPosition(snapped[k]);
    float expected = 0;
    const float after[4] = {0, 31.98f, 63.96f, 100};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        pickAt(47 + 2 * k, level->sprayThumb, {183, 112});
        ASSERT_EQ(level->step, 48 + 2 * k);
        const Vec2 finger = snapped[k] - Vec2(0, 86);
        for (int i = 0; i < 246; ++i) {
            touchMove(finger + Vec2(i % 2 ? 1.0f : -1.0f, 0));
            expected = kit::rubStep(expected, 0.13);
        }
        EXPECT_EQ(level->paintLayer[k]->getOpacity(), 246);
        EXPECT_EQ(level->step, 48 + 2 * k);
        EXPECT_EQ(level->rubBarFrame->isVisible(), true);
        touchMove(finger);
        EXPECT_EQ(level->step, 49 + 2 * k);
        EXPECT_EQ(level->paintLayer[k]->getOpacity(), 255);
        EXPECT_FALSE(level->greyPartThumb[k]->isVisible());
        EXPECT_NEAR(level->rubBar->getPercentage(), after[k], 0.01f);
        if (k < 3) {
            EXPECT_FLOAT_EQ(level->rubBar->getPercentage(), expected);
        }
        touchUp(finger);
        runFor(1.1);
    }
}

TEST_F(TruckTest, AfterTheFourthOldBearingScrewTheWrenchIsNotOfferedAgain) {
    open();
    runFor(0.1);
    openNow(level->bearingPopup);
    for (int n = 1; n <= 3; ++n) level->oldBearingScrew[n]->setOpacity(254);
    level->bearingScrewCount = 3;
    pickAt(62, level->wrenchThumb, {184, 80});
    touchMove({443, 406});
    touchUp({443, 406});
    EXPECT_EQ(level->step, 64);
    EXPECT_EQ(level->bearingScrewCount, 5);
    runFor(3.6);
    EXPECT_EQ(level->step, 64);
    tap({184, 80});  // the thumbnail is back on the plate, but the job has moved on
    EXPECT_EQ(level->step, 64);
    runFor(0.5);
    EXPECT_EQ(level->step, 65);
    runFor(2.1);
    EXPECT_TRUE(level->dragHand->isVisible());
    EXPECT_EQ(level->dragHand->getPosition(), Vec2(564, 401));  // hint 51: old bearing to the plate
}

TEST_F(TruckTest, BearingScrewsAreTightenedOnceEachAndTheWheelIsBroughtOnce) {
    open();
    runFor(0.1);
    openNow(level->bearingPopup);
    for (int j = 1; j <= 4; ++j) {
        level->newBearingScrew[j]->setOpacity(254);
        level->newBearingScrew[j]->setVisible(true);
    }
    const Vec2 fingers[] = {{522, 470}, {605, 382}, {524, 302}, {440, 401}};
    for (int j = 0; j < 4; ++j) {
        pickAt(71, level->wrenchThumb, {184, 80});
        touchMove(fingers[j]);
        touchMove(fingers[j]);  // the same screw twice: turned once
        touchUp(fingers[j]);
        EXPECT_EQ(level->step, 73);
        EXPECT_EQ(level->tightenedScrewCount, j < 3 ? j + 1 : 5);
        runFor(2.5 + kFrame);
        EXPECT_EQ(level->step, j < 3 ? 71 : 73);
    }
    runFor(1.5 + kFrame);
    EXPECT_EQ(level->popupWheelThumb->getOpacity(), 254);
    runFor(1);
    EXPECT_EQ(level->popupWheelThumb->getPosition(), Vec2(156, 78));
}

TEST_F(TruckTest, OneWheelScrewFillsOneHole) {
    open();
    runFor(0.1);
    openNow(level->bearingPopup);
    level->wheelTrayScrew[1]->setPosition(Vec2(200, 96));
    level->step = 75;
    touchDown({200, 96});
    ASSERT_EQ(level->step, 76);
    // Between holes 1 and 5 the screw covers both; it goes into the first one only.
    touchMove({502, 412});
    touchUp({502, 412});
    EXPECT_EQ(level->placedWheelScrewCount, 1);
    EXPECT_EQ(level->newWheelScrew[1]->getOpacity(), 254);
    EXPECT_EQ(level->newWheelScrew[5]->getOpacity(), 255);
    EXPECT_EQ(level->step, 75);
}

TEST_F(TruckTest, WheelCompletionAfterTheFifthTightScrewWhicheverItIs) {
    open();
    runFor(0.1);
    openNow(level->bearingPopup);
    for (int h = 1; h <= 5; ++h) {
        level->newWheelScrew[h]->setOpacity(h == 3 ? 254 : 253);
        level->newWheelScrew[h]->setVisible(h == 3);
    }
    level->tightenedWheelScrewCount = 4;
    pickAt(77, level->wrenchThumb, {184, 80});
    touchMove({557, 383});
    touchUp({557, 383});
    EXPECT_EQ(level->step, 79);
    runFor(2.5 + kFrame);
    EXPECT_EQ(level->step, 80);  // not 77
    runFor(5);
    EXPECT_FLOAT_EQ(level->bearingPopup->getScale(), 0);
    EXPECT_TRUE(level->closedFuelCap->isVisible());
    EXPECT_TRUE(level->refitWheel->isVisible());
    runFor(2.1);
    EXPECT_EQ(level->tyreTray->getPosition(), Vec2(1, 11));
}

TEST_F(TruckTest, TyreDesignsMarkTheirWheelsAndTheDoneButtonEndsTheChoice) {
    open();
    runFor(0.1);
    level->tyreTray->setPosition(Vec2(1, 11));
    level->step = 80;
    tap({773, 78});  // no done button yet
    EXPECT_EQ(level->step, 80);
    // Design 3 let go short of the rear wheel flies back to the finger's first touch.
    touchDown({579, 41});
    EXPECT_EQ(level->step, 81);
    touchMove({650, 120});
    touchUp({650, 120});
    EXPECT_EQ(level->step, 80);
    runFor(0.6);
    EXPECT_EQ(level->tyre->getPosition(), Vec2(579, 41));
    EXPECT_FALSE(level->tyre->isVisible());
    testing_support::drag({579, 41}, {772, 176});
    EXPECT_EQ(level->step, 82);
    EXPECT_EQ(level->chosenDesignMark[1]->getFile(), "panel-3_plomsy.png");
    testing_support::drag({341, 35}, {285, 172});
    EXPECT_EQ(level->step, 80);
    EXPECT_EQ(level->chosenDesignMark[2]->getFile(), "panel-1_plomsy.png");
    EXPECT_EQ(level->chosenDesignMark[1]->getFile(), "panel-3_plomsy.png");
    EXPECT_TRUE(level->doneButton->isVisible());
    // A second pass changes the rear mark first.
    testing_support::drag({690, 35}, {772, 176});
    EXPECT_EQ(level->chosenDesignMark[1]->getFile(), "panel-4_plomsy.png");
    tap({773, 78});
    EXPECT_EQ(level->step, 84);
    EXPECT_FALSE(level->doneButton->isVisible());
}

// A design is taken only once the tray stands in sight: not while it waits below the screen
// (the step is 80 from 2.5 s after the fifth wheel screw, the tray comes at 9 s), nor as it slides in.
TEST_F(TruckTest, TyreDesignsWaitForTheirTray) {
    open();
    runFor(0.1);
    level->step = 80;
    tap({579, 41});  // where design 3 stands in the tray's own space
    EXPECT_EQ(level->step, 80);
    EXPECT_FALSE(level->tyre->isVisible());
    level->tyreTray->runAction(moveTo(0.5f, Vec2(1, 11)));
    runFor(0.3);
    tap({579, 41});
    EXPECT_EQ(level->step, 80);
    runFor(0.3);
    touchDown({579, 41});
    EXPECT_EQ(level->step, 81);
    EXPECT_TRUE(level->tyre->isVisible());
}

// The hands of the tyre choice: the level's own hint after the rear wheel and after the done
// button, and none while the done button waits to be tapped.
TEST_F(TruckTest, TheTyreChoiceShowsItsOwnHintsAndNoHandOnTheDoneButton) {
    struct Moment {
        const char* what;
        std::function<void()> act;
        double wait;
        Sprite* truck::*hand;  // the hand that shows then, null for none
        Vec2 at;               // where that hand stands (the drag hand's start, the tap hand's hop)
    };
    const std::vector<Moment> moments = {
        {"rear wheel", [] { testing_support::drag({579, 41}, {772, 176}); }, 2 + kFrame, &truck::dragHand, {419, 115}},
        {"front wheel", [] { testing_support::drag({341, 35}, {285, 172}); }, 6, nullptr, {}},
        {"done button", [] { tap({773, 78}); }, 0.5 + kFrame, &truck::tapHand, {689, 331}},
    };
    open();
    runFor(0.1);
    level->jackThumb->stopAllActions();  // the intro's jack and its hint stay away
    level->tyreTray->setPosition(Vec2(1, 11));
    level->closedFuelCap->setVisible(true);
    level->step = 80;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        m.act();
        runFor(m.wait);
        for (Sprite* truck::*hand : {&truck::dragHand, &truck::tapHand}) {
            EXPECT_EQ((level->*hand)->isVisible(), hand == m.hand);
            if (hand != m.hand) continue;
            // A hop lifts the tap hand at most its jump height above the point.
            EXPECT_NEAR((level->*hand)->getPositionX(), m.at.x, 1e-3);
            EXPECT_NEAR((level->*hand)->getPositionY(), m.at.y + 7.5f, 7.5f + 1e-3);
        }
    }
}

TEST_F(TruckTest, FuelThenTheJackHandleEndsTheLevel) {
    open();
    runFor(0.1);
    level->closedFuelCap->setVisible(true);
    level->step = 84;
    tap({680, 297});
    EXPECT_EQ(level->step, 85);
    runFor(1.6);
    EXPECT_EQ(level->fuelPanel->getPosition(), Vec2(521, 61));
    touchDown({462, 46});
    EXPECT_EQ(level->step, 86);
    EXPECT_FALSE(level->fuelGaugeFrame->isVisible());  // shown with the first move
    touchMove({600, 200});
    EXPECT_TRUE(level->fuelGaugeFrame->isVisible());
    touchMove({680, 280});
    EXPECT_EQ(level->step, 87);
    EXPECT_EQ(level->nozzleInHand->getOpacity(), 254);
    touchMove({600, 200});  // placed: it no longer follows
    EXPECT_EQ(level->nozzleInHand->getPosition(), Vec2(772, 189));
    touchUp({600, 200});
    runFor(3.6);
    EXPECT_FLOAT_EQ(level->fuelGauge->getPercentage(), 100);
    EXPECT_FALSE(level->fuelGaugeFrame->isVisible());
    tap({680, 297});  // the open cap stands one unit left of the closed one
    EXPECT_EQ(level->step, 88);
    const double jackTap = now();
    tap({619, 127});
    EXPECT_EQ(level->step, 89);
    EXPECT_EQ(level->truckRoof->getPosition(), Vec2(523, 472));
    runFor(0.7 + kFrame);
    EXPECT_EQ(level->nextButton->getPosition(), Vec2(963, 703));
    EXPECT_TRUE(level->nextButton->isVisible());
    runFor(0.8);
    const auto cheer = playTimes("cheer.mp3", jackTap);
    ASSERT_EQ(cheer.size(), 1u);
    // The cap and the jack handle were tapped before the hands that show them came: none comes.
    EXPECT_FALSE(level->tapHand->isVisible());
    EXPECT_FALSE(level->dragHand->isVisible());
    EXPECT_NEAR(cheer[0], 1.5, 2 * kFrame);
    // At the end only the corner buttons act.
    for (Vec2 p : {Vec2(619, 127), Vec2(680, 297), Vec2(462, 46)}) tap(p);
    EXPECT_EQ(level->step, 89);
}

struct Drop { int pickStep; Vec2 pickAt; Vec2 miss, hit; int nextStep; };

TEST_F(TruckTest, BrokenPartsCountOnlyOnTheirOwnTinyDropRects) {
    open();
    runFor(0.1);
    level->truckBody->setVisible(true);
    level->backLight->setVisible(true);
    level->toolCome(3);
    runFor(0.6);  // the dustbin stands on its plate
    // The back light's rect lies at (133, 190); the others' at (123, 179). A miss is a drag that
    // would have hit the other rect.
    const Drop drops[] = {
        {8, {895, 215}, {135, 240}, {125, 181}, 10},  {10, {908, 253}, {110, 170}, {135, 192}, 12},
        {12, {743, 442}, {125, 230}, {125, 181}, 14}, {14, {775, 395}, {125, 220}, {125, 180}, 16},
        {16, {750, 421}, {125, 210}, {125, 180}, 18}, {18, {763, 348}, {125, 230}, {125, 180}, 20},
    };
    level->step = 8;
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.pickStep);
        ASSERT_EQ(level->step, d.pickStep);
        touchDown(d.pickAt);
        EXPECT_EQ(level->step, d.pickStep + 1);
        touchMove(d.miss);
        EXPECT_EQ(level->step, d.pickStep + 1);
        touchMove(d.hit);
        EXPECT_EQ(level->step, d.nextStep);
        touchUp(d.hit);
        runFor(1);
    }
    EXPECT_EQ(level->backLight->getRotation(), 360);  // it spun in from (134, 186)
    EXPECT_EQ(level->looseWoodenBack->getLocalZOrder(), 100);
    EXPECT_FALSE(level->looseWoodenBack->isVisible());
}

TEST_F(TruckTest, NewPanelsPlaceOnTheirTestPointsAndSkipTheUnusedSteps) {
    open();
    runFor(0.1);
    const Drop panels[] = {
        {33, {156, 78}, {765, 320}, {765, 270}, 37}, {37, {156, 78}, {758, 425}, {758, 385}, 41},
        {41, {156, 78}, {639, 520}, {639, 479}, 45}, {45, {156, 78}, {737, 460}, {737, 400}, 47},
        {47, {155, 78}, {498, 470}, {498, 385}, 49},
    };
    Sprite* thumbs[] = {level->greyPartThumb[3], level->greyPartThumb[2], level->greyPartThumb[1],
                        level->bluePlasticThumb, level->whitePlasticThumb};
    const Vec2 snapped[] = {{765, 270}, {758, 386}, {639, 484}, {737, 400}, {398, 330}};
    for (int i = 0; i < 5; ++i) {
        const Drop& d = panels[i];
        SCOPED_TRACE(d.pickStep);
        pickAt(d.pickStep, thumbs[i], d.pickAt);
        EXPECT_EQ(level->step, d.pickStep + 1);
        touchMove(d.miss);
        EXPECT_EQ(level->step, d.pickStep + 1);
        touchMove(d.hit);
        EXPECT_EQ(level->step, d.nextStep);
        touchUp(d.hit);
        runFor(0.6);
        Node* placed = i == 4 ? level->whitePlastic : thumbs[i];
        EXPECT_EQ(placed->getPosition(), snapped[i]);
    }
    // Nothing serves the values the grey parts jump over.
    for (int s : {35, 36, 39, 40, 43, 44}) {
        level->step = s;
        testing_support::drag({156, 78}, {700, 400});
        EXPECT_EQ(level->step, s);
    }
}

}  // namespace
