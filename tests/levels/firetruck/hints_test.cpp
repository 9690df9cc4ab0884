// Hint hands, ring markers and the plate sounds of the step chain.
#include <cmath>
#include <functional>
#include <set>

#include "tests/levels/firetruck/fire_truck_fixture.h"

using namespace eng;
using namespace firetruck_test;
using testing_support::runFor;
using testing_support::runFrames;
using testing_support::tap;
using testing_support::touchDown;
using testing_support::touchMove;
using testing_support::touchUp;

namespace {

TEST_F(FireTruckTest, DragHintStartsAreCancelledByTheFirstToStartOrByHintOff) {
    open();
    runUntil(12);  // hint 1 runs
    level->HandOneWay(19, 0.1f);
    level->HandOneWay(0, 0.1f);
    runFor(0.2);
    EXPECT_GT(level->dragHand->getNumberOfRunningActions(), 0);  // unknown hints leave it running

    level->HandOneWay(4, 0.5f);   // from (249, 121)
    level->HandOneWay(13, 0.2f);  // from (241, 130): starts first and cancels hint 4
    runFrames(12);
    EXPECT_LT(level->dragHand->getPosition().distance({241, 130}), 10);
    runFor(0.5);
    EXPECT_GT(level->dragHand->getPosition().distance({249, 121}), 10);
    EXPECT_GT(level->dragHand->getPositionX(), 241);  // still on its way to (676, 263)

    level->HandOneWay(6, 0.3f);
    level->HandOneWay(12, 0.4f);
    level->handOff();
    runFor(1);
    EXPECT_FALSE(level->dragHand->isVisible());
    EXPECT_EQ(level->dragHand->getPosition(), Vec2(2000, 2000));
}

TEST_F(FireTruckTest, TapHintsAndScratchRings) {
    open();
    level->arrowCome(13);
    runFrames(2);
    for (int h = 1; h <= 3; ++h) EXPECT_TRUE(level->tapHand[h]->isVisible()) << h;
    level->arrowHide(1);
    EXPECT_FALSE(level->tapHand[1]->isVisible());
    EXPECT_TRUE(level->tapHand[2]->isVisible());
    level->arrowHide(2);
    level->arrowHide(3);
    level->arrowCome(23);  // no such case
    runFrames(2);
    for (int h = 1; h <= 3; ++h) EXPECT_FALSE(level->tapHand[h]->isVisible()) << h;

    level->scratch[1]->setOpacity(0);
    level->RingIndicatorCome(2);  // only 1 does anything
    runFrames(2);
    EXPECT_FALSE(level->scratchRing[2]->isVisible());
    level->RingIndicatorCome(1);
    runFrames(2);
    EXPECT_FALSE(level->scratchRing[1]->isVisible());  // that scratch is rubbed away
    EXPECT_TRUE(level->scratchRing[2]->isVisible());
    EXPECT_EQ(level->scratchRing[2]->getPosition(), Vec2(823, 318));
}

// Which steps plate in and plate out announce with "plate_Come.mp3" (0.6 s and 0.4 s later).
TEST_F(FireTruckTest, PlateSoundsFollowTheStep) {
    const std::set<int> quietIn = {7, 9, 10, 13, 15, 18, 19, 20, 29, 30, 31};  // 12 sounds by its own flag
    const std::set<int> quietOut = {9, 10, 20, 30, 32, 33};
    for (int s = 0; s <= 34; ++s) {
        for (bool in : {true, false}) {
            testing_support::freshEngine();
            open();
            runUntil(1);
            in ? level->plateCome(s) : level->plateBack(s);
            const double at = since();
            runFor(in ? 0.7 : 0.5);
            auto times = playTimes("plate_Come.mp3", t0 + at);
            const bool quiet = in ? quietIn.count(s) > 0 : quietOut.count(s) > 0;
            ASSERT_EQ(times.size(), quiet ? 0u : 1u) << (in ? "plate in " : "plate out ") << s;
            if (!quiet) {
                EXPECT_NEAR(times[0], in ? 0.6 : 0.4, kFrame) << s;
            }
        }
    }
}

// After the third tape comes off, tap hand 1 shows shutter 1 to close; closed within the 2 s
// before that plate out, the hand bounces on shutter 2 alone and never leaves it.
TEST_F(FireTruckTest, TheShutterHintFollowsTheShutterStillToTap) {
    struct Case {
        bool closeAtOnce;
        Vec2 hand;  // where tap hand 1 bounces from 3.3 s after the third tape
    };
    for (const Case& c : {Case{true, {520, 415}}, Case{false, {863, 452}}}) {
        testing_support::freshEngine();
        open();
        runUntil(9);
        level->st.cone = 4;
        level->st.shutter = 2;
        level->st.tape = 3;
        for (int n = 1; n <= 3; ++n) tap(level->tape[n]->getPosition());
        ASSERT_EQ(level->st.tape, 4);
        if (c.closeAtOnce) {
            tap(level->shutter[1]->getPosition());
            ASSERT_EQ(level->st.shutter, 3);
        }
        runFor(3.3);
        for (int f = 0; f < 240; ++f) {
            runFrames(1);
            const Vec2 p = level->tapHand[1]->getPosition();
            ASSERT_TRUE(level->tapHand[1]->isVisible()) << c.closeAtOnce;
            ASSERT_FLOAT_EQ(p.x, c.hand.x) << "frame " << f;
            ASSERT_GE(p.y, c.hand.y - 0.01f) << "frame " << f;
            ASSERT_LE(p.y, c.hand.y + 10.01f) << "frame " << f;
        }
    }
}

// After the box's cap goes back, tap hand 1 shows shutter 2 to close; closed in the second before
// the popup's plate out ends, the hand bounces on the siren instead, and never on the closed shutter.
TEST_F(FireTruckTest, TheSecondShutterHintGivesWayToTheSirenOnceClosed) {
    for (const bool closeAtOnce : {true, false}) {
        testing_support::freshEngine();
        open();
        runUntil(9);
        level->st.shutter = 6;
        level->st.item[8] = 2;
        tap(level->boxCap->getPosition());
        ASSERT_EQ(level->st.capBack, 1);
        runFor(1.05);
        if (closeAtOnce) {
            tap(level->shutter[2]->getPosition());
            ASSERT_EQ(level->st.shutter, 7);
        }
        runFor(1.3);
        const Vec2 hand = level->tapPoint[closeAtOnce ? 18 : 14];
        for (int f = 0; f < 240; ++f) {
            runFrames(1);
            const Vec2 p = level->tapHand[1]->getPosition();
            ASSERT_TRUE(level->tapHand[1]->isVisible()) << closeAtOnce;
            ASSERT_FLOAT_EQ(p.x, hand.x) << closeAtOnce << " frame " << f;
            ASSERT_GE(p.y, hand.y - 0.01f) << closeAtOnce << " frame " << f;
            ASSERT_LE(p.y, hand.y + 10.01f) << closeAtOnce << " frame " << f;
        }
    }
}

// Tap hand 1 bounces on one point at a time: a tap hint replaces the one it was running, and a
// tap hint still to come is dropped once its part is tapped (the hose tapped open within the
// second before the hose's hint).
TEST_F(FireTruckTest, TapHandOneBouncesOnTheLatestPointOnly) {
    open();
    runUntil(11.5);
    level->tapHintOn(11);  // the tape, (242, 104)
    runFor(0.3);
    level->tapHintOn(10);  // the hose, (862, 402)
    for (int f = 0; f < 60; ++f) {
        runFrames(1);
        const Vec2 p = level->tapHand[1]->getPosition();
        ASSERT_FLOAT_EQ(p.x, 862) << "frame " << f;
        ASSERT_LE(std::abs(p.y - 407), 5.01f) << "frame " << f;
    }

    level->arrowHide(1);
    level->st.cone = 4;
    tap(level->shutter[1]->getPosition());
    runFor(0.7);
    tap(level->dirtyHose->getPosition());
    ASSERT_EQ(level->st.fireHose, 1);
    runFor(1);
    EXPECT_FALSE(level->tapHand[1]->isVisible());
}

TEST_F(FireTruckTest, PlateOutOfTheLastStepEndsTheChain) {
    open();
    runUntil(11);  // past the intro's own plate sound
    level->step = 33;
    level->plateBack(33);
    runFor(10);
    // No plate in follows: nothing comes onto the tray, the step stays.
    EXPECT_EQ(level->step, 33);
    EXPECT_EQ(level->toolPlate->getPosition(), Vec2(-500, 98));
    EXPECT_EQ(playTimes("plate_Come.mp3", t0 + 11).size(), 1u);  // the one at 1.6 s
}


void dragOff(Vec2 from, Vec2 to) {
    touchDown(from);
    touchMove(from + Vec2(10, 0));
    touchMove(to);
    touchUp(to);
}

// The siren, ladder and first-aid jobs have one drag hint each, for the first part only: after a
// let-go or a part in place, the others wait on their popup or tray without a hand, and the one
// hint comes back only where it belongs.
TEST_F(FireTruckTest, MultiPartJobsShowTheirHintForTheFirstPartOnly) {
    const Vec2 none{-1, -1};
    struct Case {
        const char* moment;
        std::function<void(Fire_Truck*)> act;
        Vec2 handFrom;  // where the hand's move starts within 3 s, or none: hidden throughout
    };
    const Case cases[] = {
        {"spark let go", [](Fire_Truck* l) {
             l->sirenPopup->setScale(1);
             l->st.siren = 2;
             l->HandOneWay(17, 0.1f);
             runFor(0.5);
             dragOff(l->sirenTapBox[4]->getPosition(), {700, 600});
         }, none},
        {"siren wire joined", [](Fire_Truck* l) {
             l->sirenPopup->setScale(1);
             l->st.siren = 2;
             dragOff(l->sirenTapBox[4]->getPosition(), l->sirenTargetBox[4]->getPosition());
             ASSERT_EQ(l->st.sirenWiresJoined, 1);
         }, none},
        {"rung fitted", [](Fire_Truck* l) {
             l->ladderPopup->setScale(1);
             l->st.ladder = 6;
             dragOff(l->rungThumb[2]->getPosition(), l->rungShadow[2]->getPosition());
             ASSERT_EQ(l->st.rungsFitted, 1);
         }, none},
        {"rung let go after one fitted", [](Fire_Truck* l) {
             l->ladderPopup->setScale(1);
             l->st.ladder = 6, l->st.rungsFitted = 1;
             dragOff(l->rungThumb[3]->getPosition(), {700, 600});
         }, none},
        {"rung let go before any fitted", [](Fire_Truck* l) {
             l->ladderPopup->setScale(1);
             l->st.ladder = 6;
             dragOff(l->rungThumb[3]->getPosition(), {700, 600});
         }, {299, 221}},
        {"first-aid item 1 on the tray", [](Fire_Truck* l) { l->plateCome(21); }, {241, 130}},
        {"first-aid item 1 let go", [](Fire_Truck* l) {
             l->plateCome(21);
             runFor(1.5);
             dragOff(l->firstAidThumb[1]->getPosition(), {700, 600});
             ASSERT_FALSE(l->dragHand->isVisible());
         }, {241, 130}},
        {"first-aid items 2 to 8 on the tray and let go", [](Fire_Truck* l) {
             for (int item = 2; item <= 8; ++item) {
                 l->plateCome(20 + item);
                 runFor(1.5);
                 ASSERT_FALSE(l->dragHand->isVisible()) << item;
                 dragOff(l->firstAidThumb[item]->getPosition(), {700, 600});
                 runFor(1);
                 ASSERT_FALSE(l->dragHand->isVisible()) << item;
             }
         }, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        testing_support::freshEngine();
        open();
        runUntil(11.5);  // past the intro's jack hint
        level->handOff();
        c.act(level);
        int f = 0;
        for (; f < 180 && !level->dragHand->isVisible(); ++f) runFrames(1);
        if (c.handFrom == none) {
            EXPECT_EQ(f, 180);
        } else {
            EXPECT_LT(f, 180);
            EXPECT_LT(level->dragHand->getPosition().distance(c.handFrom), 8);  // a frame into its move
        }
    }
}

}  // namespace

namespace {

// The tap hand's point 1 s or more after a job ends comes with the plate's chain; the child may
// tap that part first. The hand then shows what the level waits for next (or nothing), never the
// part already tapped.
TEST_F(FireTruckTest, APartTappedBeforeItsTapHintComesGetsNoHandBouncingOnIt) {
    struct Case {
        const char* job;
        std::function<void(Fire_Truck*)> finish;  // the job's last move, from open()
        std::function<Node*(Fire_Truck*)> next;    // the part tapped at once
        std::function<bool(Fire_Truck*)> tapped;
        int stale;     // the tap-hint point the part had coming
        int expected;  // what tap hand 1 shows by then (0: nothing)
        double checkAt;
        double tapAt = 0.3;  // after the job's end
    };
    auto moveOnto = [](Node* n) {
        touchDown({1000, 760});
        touchMove(n->getPosition());
        touchUp(n->getPosition());
    };
    const Case cases[] = {
        {"scratches",
         [&](Fire_Truck* l) {
             l->st.scratchRemover = 1;
             for (int n = 1; n <= 2; ++n) l->scratch[n]->setOpacity(11);
             touchDown({1000, 760});
             for (int n = 1; n <= 2; ++n) touchMove(l->scratch[n]->getPosition());
             touchUp(l->scratch[2]->getPosition());
         },
         [](Fire_Truck* l) { return l->flashingLight; }, [](Fire_Truck* l) { return l->st.flashingLight == 1; },
         2, 0, 2.4},
        {"wires",
         [&](Fire_Truck* l) {
             l->st.flashingLight = 1;
             l->st.wire = 1, l->st.pickedWire = 4, l->st.wiresFitted = 3;
             moveOnto(l->wireTargetBox[4]);
         },
         [](Fire_Truck* l) { return l->oldLadder; }, [](Fire_Truck* l) { return l->st.ladder == 1; }, 4, 0, 3.8},
        {"ladder",
         [&](Fire_Truck* l) {
             l->st.ladder = 7, l->st.pickedRung = 9, l->st.rungsFitted = 8;
             moveOnto(l->rungShadow[9]);
         },
         [](Fire_Truck* l) { return l->cylinder; }, [](Fire_Truck* l) { return l->st.extinguisher == 1; }, 5, 6,
         3.4},
        {"new cone",
         [&](Fire_Truck* l) {
             l->st.cone = 3;
             moveOnto(l->coneTargetBox);
         },
         [](Fire_Truck* l) { return l->shutter[1]; }, [](Fire_Truck* l) { return l->st.shutter == 1; }, 8, 10, 2.9},
        {"last first-aid item",
         [&](Fire_Truck* l) {
             l->st.shutter = 6, l->st.item[8] = 1;
             moveOnto(l->firstAidTargetBox[8]);
         },
         [](Fire_Truck* l) { return l->boxCap; }, [](Fire_Truck* l) { return l->st.capBack == 1; }, 17, 0, 1.8},
        // The truck can be let down 3.5 s after the last siren wire, a second before its hand.
        {"last siren wire",
         [&](Fire_Truck* l) {
             l->st.jack = 3;
             l->sirenPopup->setScale(1);
             l->st.siren = 2, l->st.sirenWiresJoined = 3;
             touchDown(l->sirenTapBox[4]->getPosition());
             touchMove(l->sirenTargetBox[4]->getPosition());
             touchUp(l->sirenTargetBox[4]->getPosition());
         },
         [](Fire_Truck* l) { return l->jackLowerTapBox; }, [](Fire_Truck* l) { return l->st.jack == 4; }, 19, 0, 4.6,
         3.5 + 2 * kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        testing_support::freshEngine();
        open();
        runUntil(12);
        c.finish(level);
        const double end = since();
        runUntil(end + c.tapAt);
        tap(c.next(level)->getPosition());
        ASSERT_TRUE(c.tapped(level));
        runUntil(end + c.checkAt);
        // A bounce runs from its point up to 10 above it.
        auto bouncesOn = [this](int point) {
            const Node* hand = level->tapHand[1];
            const Vec2 p = hand->getPosition(), at = level->tapPoint[point];
            return hand->isVisible() && std::abs(p.x - at.x) < 0.01f && p.y > at.y - 0.01f && p.y < at.y + 10.01f;
        };
        int onTapped = 0, notAsExpected = 0;  // frames of 40
        for (int f = 0; f < 40; ++f) {
            runFrames(1);
            onTapped += bouncesOn(c.stale);
            notAsExpected += c.expected == 0 ? level->tapHand[1]->isVisible() : !bouncesOn(c.expected);
        }
        EXPECT_EQ(onTapped, 0);
        EXPECT_EQ(notAsExpected, 0);
    }
}

}  // namespace
