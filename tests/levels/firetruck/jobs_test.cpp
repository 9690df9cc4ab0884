// The fire-truck jobs: rub counts, multi-part jobs, the step chain and the fly-back.
#include <functional>
#include <vector>

#include "levels/firetruck/nodes.h"
#include "tests/levels/firetruck/fire_truck_fixture.h"

using namespace eng;
using namespace firetruck_test;
using testing_support::runFor;
using testing_support::tap;
using testing_support::touchDown;
using testing_support::touchMove;
using testing_support::touchUp;

namespace {

TEST_F(FireTruckTest, WeldTakes245OverlappingMovesAndMovesOffTheWindowLoseNothing) {
    open();
    liftTruck();
    touchDown({161, 98});
    ASSERT_EQ(level->st.welder, 1);
    int onWindow = 0;
    auto rubOn = [&](int n) {
        for (int i = 0; i < n; ++i, ++onWindow) touchMove({263, 440});
    };
    rubOn(100);
    EXPECT_EQ(level->windowBox->getOpacity(), 155);
    touchMove({700, 600});  // off the window: the work pauses, the count stays
    EXPECT_EQ(AudioEngine::instance().state(level->weldingId), AudioState::Paused);
    EXPECT_FALSE(level->weldingFlame->isVisible());
    EXPECT_EQ(level->windowBox->getOpacity(), 155);
    rubOn(144);
    EXPECT_EQ(level->st.welder, 1);
    EXPECT_EQ(AudioEngine::instance().state(level->weldingId), AudioState::Playing);
    EXPECT_LT(level->rubBar->getPercentage(), 100);
    rubOn(1);
    EXPECT_EQ(onWindow, 245);
    EXPECT_EQ(level->st.welder, 2);
    EXPECT_EQ(level->windowBox->getOpacity(), 0);
    EXPECT_EQ(level->rubBar->getPercentage(), 100);
    EXPECT_EQ(level->step, 2);
    EXPECT_EQ(AudioEngine::instance().state(level->weldingId), AudioState::Unknown);
    // The release after a finished job does nothing: no return sound.
    touchUp({263, 440});
    EXPECT_TRUE(playTimes("11_tool_end.mp3", t0).empty());
}

TEST_F(FireTruckTest, EachScratchTakes245MovesAndCountsOnceWhenRubbedAway) {
    open();
    runUntil(11);
    level->plateCome(6);
    runFor(1.1);
    const Vec2 s1 = level->scratch[1]->getPosition(), s2 = level->scratch[2]->getPosition();
    touchDown({165, 118});
    ASSERT_EQ(level->st.scratchRemover, 1);
    testing_support::runFrames(1);
    EXPECT_TRUE(level->scratchRing[1]->isVisible());
    EXPECT_TRUE(level->scratchRing[2]->isVisible());
    for (int i = 0; i < 244; ++i) touchMove(s1);
    EXPECT_EQ(level->scratch[1]->getOpacity(), 11);
    EXPECT_FALSE(level->scratchRing[1]->isVisible());
    touchMove(s1);
    EXPECT_EQ(level->scratch[1]->getOpacity(), 0);
    EXPECT_EQ(level->st.scratchesDone, 1);
    // Rubbing the bare place on: the first scratch is not counted again, the job goes on.
    for (int i = 0; i < 30; ++i) touchMove(s1);
    EXPECT_EQ(level->st.scratchesDone, 1);
    EXPECT_EQ(level->st.scratchRemover, 1);
    for (int i = 0; i < 245; ++i) touchMove(s2);
    EXPECT_EQ(level->st.scratchRemover, 2);
    EXPECT_EQ(level->st.scratchesDone, 0);
    EXPECT_EQ(level->step, 7);
    // The bar is not what ends this job: it stops just short of full.
    EXPECT_NEAR(level->rubBar->getPercentage(), 99.98, 0.01);
    EXPECT_LT(level->rubBar->getPercentage(), 100);
}

// A plate call closes the step it was scheduled for even when the next job has already begun
// and written the counter again.
TEST_F(FireTruckTest, LadderPopupClosesEvenWhenTheCylinderIsTappedBeforeItsPlateOut) {
    open();
    runUntil(9);
    level->ladderPopup->setScale(1);
    level->st.ladder = 8;
    level->plateOutAfter(1, 10);  // as the ninth rung does
    runFor(0.5);
    tap(level->cylinder->getPosition());
    ASSERT_EQ(level->step, 11);
    runFor(3);
    EXPECT_EQ(level->ladderPopup->getScaleX(), 0);
    EXPECT_FALSE(level->oldLadder->isVisible());
    EXPECT_TRUE(level->newLadder->isVisible());
    EXPECT_EQ(level->extinguisher->getPosition(), Vec2(856, 280));
    EXPECT_EQ(level->step, 11);
}

TEST_F(FireTruckTest, EachTapeComesOffOnceAndTheJobEndsWithAllThreeOff) {
    open();
    runUntil(9);
    level->st.tape = 3;
    for (int n = 1; n <= 3; ++n) level->tape[n]->setVisible(true);
    const Vec2 tape1 = level->tape[1]->getPosition();
    tap(tape1);
    tap(tape1);
    tap(level->tape[2]->getPosition());
    EXPECT_EQ(level->st.tape, 3);
    EXPECT_EQ(playTimes("band_aid_pick_up.mp3", t0).size(), 2u);
    tap(level->tape[3]->getPosition());
    EXPECT_EQ(level->st.tape, 4);
    EXPECT_EQ(level->step, 20);
    EXPECT_EQ(playTimes("band_aid_pick_up.mp3", t0).size(), 3u);
}

// The tapes may be pulled from 7 s after the third is on, while the clock still shows and before
// plate in brings the three hands onto them.
TEST_F(FireTruckTest, NoTapHandIsLeftOnATapePulledOffBeforeItsHint) {
    open();
    runUntil(9);
    level->st.tape = 3;
    for (int n = 1; n <= 3; ++n) level->tape[n]->setVisible(true);
    tap(level->tape[2]->getPosition());
    level->plateCome(19);
    testing_support::runFrames(2);
    EXPECT_TRUE(level->tapHand[1]->isVisible());
    EXPECT_FALSE(level->tapHand[2]->isVisible());
    EXPECT_EQ(level->tapHand[2]->getNumberOfRunningActions(), 0);
    EXPECT_TRUE(level->tapHand[3]->isVisible());
}

TEST_F(FireTruckTest, ThirdTapeOnTheFirstRingStartsOneClockInterlude) {
    open();
    runUntil(9);
    level->plateCome(17);
    runFor(1.1);
    // Ring 3, ring 2, then ring 1: the third tape lands on the ring the loop tries first.
    for (int ring : {3, 2, 1}) {
        testing_support::drag({185, 101}, level->tapeRing[ring]->getPosition());
        runFor(0.6);
    }
    EXPECT_EQ(level->st.tapesFitted, 3);
    EXPECT_EQ(level->step, 18);
    runFor(12);
    EXPECT_EQ(playTimes("NFF-clock-tick.mp3", t0).size(), 1u);
    EXPECT_EQ(activeCount("NFF-clock-tick.mp3"), 0);
    EXPECT_EQ(level->step, 19);
    EXPECT_EQ(level->st.tape, 3);
}

TEST_F(FireTruckTest, OneSparkStartsWhenTwoSirenTapBoxesHoldThePoint) {
    open();
    runUntil(9);
    level->sirenPopup->setScale(1);
    level->st.siren = 2;
    level->sirenTapBox[2]->setPosition(level->sirenTapBox[1]->getPosition());
    touchDown(level->sirenTapBox[1]->getPosition());
    EXPECT_EQ(level->st.sparkWire, 1);
    EXPECT_EQ(playTimes("electric.mp3", t0).size(), 1u);
    touchUp(level->sirenTapBox[1]->getPosition());
    EXPECT_EQ(level->st.spark, 0);
    EXPECT_EQ(activeCount("electric.mp3"), 0);
}

TEST_F(FireTruckTest, RailTwoIsTakenFirstWhicheverRailThumbnailIsTouched) {
    open();
    runUntil(9);
    level->ladderPopup->setScale(1);
    level->st.ladder = 2;
    const Vec2 onlyRailOne(524, 546);  // inside rail thumbnail 1, outside rail thumbnail 2
    ASSERT_TRUE(level->railThumb[1]->getBoundingBox().containsPoint(onlyRailOne));
    ASSERT_FALSE(level->railThumb[2]->getBoundingBox().containsPoint(onlyRailOne));
    touchDown(onlyRailOne);
    EXPECT_EQ(level->st.ladder, 3);
    EXPECT_FALSE(level->railThumb[2]->isVisible());
    EXPECT_TRUE(level->railThumb[1]->isVisible());
    EXPECT_EQ(level->railUse[2]->getPosition(), onlyRailOne);
    // Dropped short of its shadow it flies back and the rail is free again.
    touchUp(onlyRailOne);
    EXPECT_EQ(level->st.ladder, 2);
}

// Hints 9, 8, 7 and 5 show wires 4, 3, 2 and 1: after a let-go the hand shows the last wire still on
// the tray, the Part's order by the count fitted when they are fitted 4, 3, 2, 1.
TEST_F(FireTruckTest, ReleasedWireFliesBackAndItsHintShowsTheLastWireStillOnTheTray) {
    struct Case { std::vector<int> fitted; int picked; Vec2 hintFrom; };
    const float trayX[5] = {0, 130, 169, 207, 244};
    const Case cases[] = {{{}, 1, {288, 109}},        {{4}, 1, {244, 104}},     {{4, 3}, 1, {204, 100}},
                          {{4, 3, 2}, 1, {163, 104}}, {{1, 2, 3}, 4, {288, 109}}, {{1}, 2, {288, 109}},
                          {{4, 1}, 2, {244, 104}}};
    for (const Case& c : cases) {
        testing_support::freshEngine();
        open();
        runUntil(9);
        level->st.flashingLight = 1;
        level->st.wiresFitted = int(c.fitted.size());
        level->plateCome(8);
        runFor(1.1);
        for (int k : c.fitted) level->wireThumb[k]->setPosition(firetruck::kPark);  // fitted
        const Vec2 home(trayX[c.picked], 107);
        touchDown(home);
        ASSERT_EQ(level->st.pickedWire, c.picked) << c.picked;
        touchMove({200, 200});
        touchUp({200, 200});
        EXPECT_EQ(level->st.wire, 0);
        runFor(0.5 + kFrame);
        EXPECT_EQ(level->wireUse[c.picked]->getPosition(), home) << c.picked;
        EXPECT_FALSE(level->wireUse[c.picked]->isVisible());
        EXPECT_TRUE(level->wireThumb[c.picked]->isVisible());
        // The hint restarts from its tool's place (it may have moved one frame on).
        EXPECT_NEAR(level->dragHand->getPositionX(), c.hintFrom.x, 10) << c.fitted.size() << " " << c.picked;
        EXPECT_NEAR(level->dragHand->getPositionY(), c.hintFrom.y, 10) << c.fitted.size() << " " << c.picked;
        EXPECT_EQ(playTimes("11_tool_end.mp3", t0).size(), 1u);
    }
}

// Parts dragged themselves go back to a fixed place and stay visible; the tape shows a tap hint
// instead of a drag hint.
TEST_F(FireTruckTest, SelfDraggedPartsReturnToTheirTrayPlace) {
    struct Case {
        const char* name;
        int plateStep;  // plate in that brings the part, -1 for the intro's jack
        Vec2 pickAt, home;
        Sprite* Fire_Truck::*part;
        bool dragHint;
    };
    const Case cases[] = {
        {"jack", -1, {142, 86}, {142, 86}, &Fire_Truck::jackThumb, true},
        {"tape", 17, {185, 101}, {185, 101}, &Fire_Truck::tapeThumb, false},
        {"air pump", 32, {126, 67}, {126, 67}, &Fire_Truck::airPumpThumb, true},
    };
    for (const Case& c : cases) {
        testing_support::freshEngine();
        open();
        runUntil(11.1);
        if (c.plateStep > 0) {
            level->st.jack = 4;  // by then the jack is done and its thumbnail no longer takes touches
            level->plateCome(c.plateStep);
            runFor(1.1);
        }
        level->handOff();
        touchDown(c.pickAt);
        touchMove({700, 650});
        EXPECT_EQ((level->*c.part)->getPosition(), Vec2(700, 650)) << c.name;
        touchUp({700, 650});
        runFor(0.5 + kFrame);
        EXPECT_EQ((level->*c.part)->getPosition(), c.home) << c.name;
        EXPECT_TRUE((level->*c.part)->isVisible()) << c.name;
        EXPECT_EQ(level->dragHand->getNumberOfRunningActions() > 0, c.dragHint) << c.name;
        EXPECT_EQ(level->tapHand[1]->getNumberOfRunningActions() > 0, !c.dragHint) << c.name;
        EXPECT_EQ(playTimes("11_tool_end.mp3", t0).size(), 1u) << c.name;
    }
}

// The glue's ring spins on the frame from the glue's first pick and keeps spinning after a let-go,
// so the child sees where to glue: each pick again leaves it at its one turn per 2 s.
TEST_F(FireTruckTest, TheGlueRingKeepsItsPaceAfterEachPickAgain) {
    open();
    runUntil(12);
    level->plateCome(3);
    runFor(1.1);
    for (int pick = 1; pick <= 3; ++pick) {
        touchDown({183, 118});
        ASSERT_EQ(level->st.glue, 1) << pick;
        touchMove({600, 600});
        const float from = level->glueRing->getRotation();
        runFor(0.5);
        EXPECT_NEAR(level->glueRing->getRotation() - from, 90, 1) << pick;
        touchUp({600, 600});
        runFor(0.6);  // home again
    }
}

}  // namespace

namespace {

// A tool or part the tray brings is taken only once it has come to rest there: touched as it
// slides in, it stays where it goes, and the touch does nothing.
TEST_F(FireTruckTest, AToolIsTakenOnlyOnceItHasSlidIn) {
    using Thumb = std::function<Sprite*(Fire_Truck*)>;
    using Flag = std::function<int&(Fire_Truck*)>;
    struct Case {
        const char* tool;
        int step;
        std::function<void(Fire_Truck*)> before;  // what the step waits on
        Thumb thumb;
        Flag flag;
    };
    const auto none = [](Fire_Truck*) {};
    const Case cases[] = {
        {"welder", 1, none, [](Fire_Truck* l) { return l->welderThumb; }, [](Fire_Truck* l) -> int& { return l->st.welder; }},
        {"glue", 3, none, [](Fire_Truck* l) { return l->glueThumb; }, [](Fire_Truck* l) -> int& { return l->st.glue; }},
        {"new window", 4, [](Fire_Truck* l) { l->st.window = 2, l->st.glue = 2; },
         [](Fire_Truck* l) { return l->newWindowThumb; }, [](Fire_Truck* l) -> int& { return l->st.window; }},
        {"vacuum", 5, none, [](Fire_Truck* l) { return l->vacuumThumb; }, [](Fire_Truck* l) -> int& { return l->st.vacuum; }},
        {"scratch remover", 6, none, [](Fire_Truck* l) { return l->scratchThumb; },
         [](Fire_Truck* l) -> int& { return l->st.scratchRemover; }},
        {"wire 2", 8, [](Fire_Truck* l) { l->st.flashingLight = 1; }, [](Fire_Truck* l) { return l->wireThumb[2]; },
         [](Fire_Truck* l) -> int& { return l->st.wire; }},
        {"new cone", 14, [](Fire_Truck* l) { l->st.cone = 2; }, [](Fire_Truck* l) { return l->newConeThumb; },
         [](Fire_Truck* l) -> int& { return l->st.cone; }},
        {"brush", 16, none, [](Fire_Truck* l) { return l->brushThumb; }, [](Fire_Truck* l) -> int& { return l->st.brush; }},
        {"tape", 17, none, [](Fire_Truck* l) { return l->tapeThumb; }, [](Fire_Truck* l) -> int& { return l->st.tape; }},
        {"first-aid item 3", 23, none, [](Fire_Truck* l) { return l->firstAidThumb[3]; },
         [](Fire_Truck* l) -> int& { return l->st.item[3]; }},
        {"air pump", 32, none, [](Fire_Truck* l) { return l->airPumpThumb; }, [](Fire_Truck* l) -> int& { return l->st.airPump; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        testing_support::freshEngine();
        open();
        runUntil(11.5);
        c.before(level);
        const int waiting = c.flag(level);
        level->plateCome(c.step);
        runFor(0.5);
        Sprite* thumb = c.thumb(level);
        const Vec2 on = thumb->getPosition();
        touchDown(on);
        touchMove(on + Vec2(5, 0));
        EXPECT_EQ(c.flag(level), waiting);
        touchUp(on + Vec2(5, 0));
        runFor(0.6);
        touchDown(thumb->getPosition());
        EXPECT_EQ(c.flag(level), waiting + 1);
        touchUp({600, 700});
    }
}

// The rub bar comes in once however quickly the welder is taken, let go and taken again: it
// rests at its place, not beyond it.
TEST_F(FireTruckTest, TheRubBarRestsAtItsPlaceAfterQuickPicks) {
    open();
    liftTruck();
    const Vec2 welder = level->welderThumb->getPosition();
    for (int i = 0; i < 3; ++i) {
        touchDown(welder);
        touchUp(welder);
        runFor(0.2);
    }
    touchDown(welder);
    runFor(1);
    EXPECT_EQ(level->rubBarFrame->getPosition(), Vec2(973, 383));
    EXPECT_EQ(level->rubBar->getPosition(), Vec2(971, 381));
    touchUp(welder);
}

}  // namespace
