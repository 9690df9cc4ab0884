// Drag and rub jobs: rub counts, screw counts and the step values their closures write.
#include <functional>

#include <gtest/gtest.h>

#include "levels/kit/rub_bar.h"
#include "tests/levels/autorickshaw/auto_fixture.h"
#include "tests/support/sim_play.h"

using namespace eng;
using namespace autorickshaw_test;
using testing_support::runFor;
using testing_support::tap;
using testing_support::touchDown;
using testing_support::touchMove;
using testing_support::touchUp;

namespace {

// Rubs at p with one-point wiggles until the sprite's opacity reads 0 (or 400 moves); returns the moves.
int rubUntilClean(Sprite* dirt, Vec2 p) {
    int moves = 0;
    while (dirt->getOpacity() != 0 && moves < 400) touchMove(p + Vec2(moves % 2 ? 1.f : -1.f, 0)), ++moves;
    return moves;
}

class AutoJobs : public AutoTest {
protected:
    void SetUp() override {
        AutoTest::SetUp();
        open();
        runFor(kFrame);
    }
};

TEST_F(AutoJobs, TissueTakes240MovesPerSpotAndTheBarStopsShortOfFull) {
    level->stepNo = 13;
    for (int k = 1; k <= 3; ++k) level->oilDirts[k]->setScale(1);
    level->tissueUse->setVisible(true);
    level->toolIN(4);
    runFor(0.6);
    touchDown({600, 600});
    float expected = 0;
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(rubUntilClean(level->oilDirts[k], level->oilDirts[k]->getPosition()), 240) << k;
        for (int i = 0; i < 240; ++i) expected = kit::rubStep(expected, 0.1349);
    }
    EXPECT_FLOAT_EQ(level->rubBar->getPercentage(), expected);
    EXPECT_NEAR(level->rubBar->getPercentage(), 97.1, 0.1);
    // The spots hide at once; the step moves on only 1.5 s later.
    EXPECT_FALSE(level->oilDirts[1]->isVisible());
    EXPECT_EQ(level->stepNo, 13);
    EXPECT_EQ(playTimes("wonderful-01.mp3", t0).size(), 1u);
    touchMove({600, 600});
    EXPECT_EQ(playTimes("wonderful-01.mp3", t0).size(), 1u);  // the job ends once
    // Released while the job closes: back to the tissue pick, but the tissue stays in its box.
    touchUp({600, 600});
    EXPECT_EQ(level->stepNo, 12);
    touchDown(level->tissueBox->getPosition());
    EXPECT_EQ(level->stepNo, 12);
    runFor(1.5 + kFrame);
    EXPECT_EQ(level->stepNo, 14);
}

TEST_F(AutoJobs, OneTissueMoveOverTwoSpotsRubsBoth) {
    level->stepNo = 13;
    for (int k = 1; k <= 3; ++k) level->oilDirts[k]->setScale(1);
    level->oilDirts[2]->setPosition(level->oilDirts[1]->getPosition() + Vec2(20, 0));
    touchDown({600, 600});
    touchMove(level->oilDirts[1]->getPosition() + Vec2(10, 0));
    EXPECT_EQ(level->oilDirts[1]->getOpacity(), 254);
    EXPECT_EQ(level->oilDirts[2]->getOpacity(), 254);
    EXPECT_EQ(level->oilDirts[3]->getOpacity(), 255);
    EXPECT_FLOAT_EQ(level->rubBar->getPercentage(), kit::rubStep(kit::rubStep(0, 0.1349), 0.1349));
}

TEST_F(AutoJobs, BrushPausesItsSoundAtThePickForcesTheBarFullAndStopsTheSound) {
    level->cylinderPopup->setScale(1);
    level->toolIN(15);
    runFor(0.6);
    level->stepNo = 46;
    touchDown({173, 66});
    ASSERT_EQ(level->stepNo, 47);
    EXPECT_EQ(testing_support::activeCount("towel_wipe 2.mp3"), 1);
    EXPECT_EQ(AudioEngine::instance().state(level->workSoundId), AudioState::Paused);  // paused until it rubs
    // Released over the dust and picked again: still one work sound.
    touchUp({173, 66});
    runFor(0.6);
    level->stepNo = 46;
    touchDown({173, 66});
    EXPECT_EQ(testing_support::activeCount("towel_wipe 2.mp3"), 1);
    EXPECT_EQ(rubUntilClean(level->brushDust, level->brushDust->getPosition()), 240);
    EXPECT_EQ(level->rubBar->getPercentage(), 100);
    EXPECT_EQ(testing_support::activeCount("towel_wipe 2.mp3"), 0);
    // A release while the job closes leaves the brush where it is.
    const Vec2 at = level->brushUse->getPosition();
    touchUp(at);
    runFor(0.6);
    EXPECT_EQ(level->brushUse->getPosition(), at);
    EXPECT_EQ(level->stepNo, 47);
    runFor(1.5);
    EXPECT_EQ(level->stepNo, 48);
}

// The wire grid's screws, all on screen and the wrench in the hand (step 6).
class GridScrews : public AutoJobs {
protected:
    void SetUp() override {
        AutoJobs::SetUp();
        for (int k = 1; k <= 4; ++k) level->gridScrews[k]->setVisible(true);
        level->wrenchUse->setVisible(true);
        level->stepNo = 6;
        touchDown({600, 700});
    }
    // The touch point that puts the tip probe on screw k.
    Vec2 onScrew(int k) { return level->gridScrews[k]->getPosition() - Vec2(3, 3); }
};

TEST_F(GridScrews, EachScrewIsBusyForThreeSecondsThenTheWrenchIsWanted) {
    touchMove(onScrew(3));
    EXPECT_EQ(level->subCount, 1);
    EXPECT_EQ(level->gridScrews[3]->getOpacity(), 253);
    EXPECT_EQ(level->wrenchUse->getPosition(), Vec2(205, 138));  // snapped onto the screw
    EXPECT_EQ(level->stepNo, Auto::kBusy);
    runFor(3 - kFrame);
    EXPECT_EQ(level->stepNo, Auto::kBusy);
    runFor(2 * kFrame);
    EXPECT_EQ(level->stepNo, 4);
    EXPECT_TRUE(level->wrenchThumb->isVisible());
}

TEST_F(GridScrews, TwoScrewsInOneMoveCountBothAndTheLastEndsTheJobForGood) {
    level->subCount = 2;
    for (int k : {1, 2}) level->gridScrews[k]->setOpacity(253);
    level->gridScrews[4]->setPosition(level->gridScrews[3]->getPosition() + Vec2(12, 0));
    touchMove(onScrew(3) + Vec2(6, 0));
    EXPECT_EQ(level->gridScrews[3]->getOpacity(), 253);
    EXPECT_EQ(level->gridScrews[4]->getOpacity(), 253);
    EXPECT_EQ(level->subCount, 0);
    // The third screw's own wait must not reopen the wrench pick after the job has ended.
    runFor(3 + 2 * kFrame);
    EXPECT_EQ(level->stepNo, Auto::kBusy);
    runFor(2);
    EXPECT_EQ(level->stepNo, 8);
    EXPECT_EQ(playTimes("great_job-01.mp3", t0).size(), 1u);
}

TEST_F(AutoJobs, RefittingTheFourthPumpScrewKeepsTheStepBusyUntilTheCylinder) {
    const Vec2 pumpAt[5] = {{}, {214, 566}, {815, 570}, {215, 229}, {813, 231}};
    for (int k = 1; k <= 4; ++k) {
        level->gridScrews[k]->setPosition(pumpAt[k]);
        level->gridScrewHeads[k]->setPosition(pumpAt[k]);
        level->gridScrewHeads[k]->setOpacity(k == 4 ? 255 : 253);
    }
    level->subCount = 3;
    level->stepNo = 44;
    level->wrenchUse->setVisible(true);
    touchDown({600, 700});
    touchMove(pumpAt[4] + Vec2(12, 18));
    ASSERT_EQ(level->gridScrewHeads[4]->getOpacity(), 253);
    EXPECT_EQ(level->wrenchUse->getOpacity(), 252);
    for (double t : {1.0, 2.1, 3.2}) {
        runUntil(t);
        EXPECT_EQ(level->stepNo, Auto::kBusy) << t;
    }
    runUntil(3.6);
    EXPECT_EQ(level->stepNo, 45);
    EXPECT_TRUE(testing_support::near(level->wrenchUse->getPosition(), Vec2(239, 105)));  // flew home once
}

// The pump screws' heads come back a second after the door shuts; a screw turned back in before
// then must not show its head again.
TEST_F(AutoJobs, APumpScrewTurnedBeforeItsHeadComesBackKeepsItAway) {
    const Vec2 pumpAt[5] = {{}, {214, 566}, {815, 570}, {215, 229}, {813, 231}};
    for (int k = 1; k <= 4; ++k) level->gridScrews[k]->setPosition(pumpAt[k]);
    level->stepNo = 42;
    const double shut = since();
    tap(mid(level->pumpDoor));
    ASSERT_EQ(level->stepNo, 43);
    runFor(0.5);
    level->wrenchThumb->setVisible(true);
    touchDown(mid(level->wrenchThumb));
    ASSERT_EQ(level->stepNo, 44);
    touchMove(pumpAt[1] + Vec2(12, 18));
    ASSERT_EQ(level->gridScrewHeads[1]->getOpacity(), 253);
    for (double t : {1.1, 1.5, 2.4, 3.5}) {
        runUntil(shut + t);
        EXPECT_FALSE(level->gridScrewHeads[1]->isVisible()) << t;
        EXPECT_TRUE(level->gridScrewHeads[2]->isVisible()) << t;  // the others' heads did come back
    }
}

// The last pump bolt: its own return and the plate out both start at 2 s; the wrench lands on its
// slot once.
TEST_F(AutoJobs, TheWrenchFliesHomeOnceAfterTheLastPumpBolt) {
    const Vec2 pumpAt[5] = {{}, {214, 566}, {815, 570}, {215, 229}, {813, 231}};
    for (int k = 1; k <= 4; ++k) {
        level->gridScrews[k]->setPosition(pumpAt[k]);
        level->gridScrews[k]->setVisible(true);
        level->gridScrews[k]->setOpacity(k == 4 ? 255 : 253);
    }
    level->subCount = 3;
    level->stepNo = 28;
    level->wrenchUse->setVisible(true);
    touchDown({600, 700});
    touchMove(pumpAt[4] + Vec2(12, 18));
    ASSERT_EQ(level->subCount, 0);
    runFor(2.6);
    EXPECT_FALSE(level->wrenchUse->isVisible());
    EXPECT_TRUE(testing_support::near(level->wrenchUse->getPosition(), Vec2(239, 105)));
}

TEST_F(AutoJobs, BrakePlatesGoOneByOneAndTheFixingPlateIsOfferedAfterBoth) {
    for (int k = 1; k <= 2; ++k) level->brakePlates[k]->setScale(1);
    level->stepNo = 15;
    touchDown({600, 700});
    const Vec2 probe(-14, 16);
    touchMove(level->brakePlates[2]->getPosition() - probe);
    EXPECT_EQ(level->subCount, 1);
    EXPECT_EQ(level->stepNo, 14);
    level->stepNo = 15;
    touchMove(level->brakePlates[1]->getPosition() - probe);
    EXPECT_EQ(level->subCount, 0);
    EXPECT_EQ(level->stepNo, Auto::kBusy);
    runFor(7 - kFrame);
    EXPECT_EQ(level->stepNo, Auto::kBusy);
    runFor(2 * kFrame);
    EXPECT_EQ(level->stepNo, 16);
}

// After a brake plate or the first bolt the screwdriver turns, waits and flies home. Taken on the
// way, its move home added to the finger's and to its fly-back's and could leave it off the
// screen for good; it is taken again once home.
TEST_F(AutoJobs, ScrewdriverIsTakenAgainOnlyOnceHomeWithItsHintBack) {
    struct Case { int step; Vec2 at; double home; bool hint; };
    const Case cases[] = {
        {15, Vec2(341, 334) + Vec2(14, -16), 3.7, false},  // the first brake plate: no hand
        {19, {354, 268}, 2.3, true},                       // the first bolt: its hand again
    };
    level->brakePlates[1]->setScale(1);
    level->fixingPlate->setPosition({340, 284});
    for (const Case& c : cases) {
        level->handHide();
        level->stepNo = c.step;
        level->subCount = 0;
        touchDown({900, 700});
        touchMove(c.at);
        touchUp(c.at);
        const int waiting = c.step - 1;
        ASSERT_EQ(level->stepNo, waiting) << c.step;
        const double hit = now();
        // Once while it turns, once just before it sets off home, each time carried off and let go.
        for (double t : {0.5, c.home - 1.1}) {
            runFor(hit + t - now());
            touchDown(level->screwdriver->getPosition());
            EXPECT_EQ(level->stepNo, waiting) << c.step << " at " << t;
            touchMove({600, 600});
            runFor(0.2);
            touchUp({600, 600});
        }
        runFor(hit + c.home + 0.5 + kFrame - now());
        EXPECT_TRUE(testing_support::near(level->screwdriver->getPosition(), {104, 51})) << c.step;
        EXPECT_TRUE(testing_support::near(level->hand->getPosition(), c.hint ? Vec2(142, 141) : Vec2(2000, 2000)))
            << c.step;
        touchDown({104, 51});
        EXPECT_EQ(level->stepNo, c.step) << c.step;
        EXPECT_FLOAT_EQ(level->screwdriver->getScale(), 1) << c.step;
        touchUp({600, 600});
        runFor(1);
    }
}

TEST_F(AutoJobs, DustbinDropsPlayTheirOwnSoundAndVoice) {
    struct Case { int step; Sprite* Auto::*part; const char* sound; const char* voice; int next; };
    const Case cases[] = {
        {21, &Auto::brokenSpring, "item_dust.mp3", nullptr, 22},
        {38, &Auto::dirtySwashPlate, "metal_thrown.mp3", "wonderful-01.mp3", 39},
        {64, &Auto::bulbPiece, "item_dust.mp3", "wonderful-01.mp3", Auto::kBusy},
    };
    for (const Case& c : cases) {
        const double from = now();
        Sprite* part = level->*c.part;
        part->setScale(1);
        part->setVisible(true);
        part->setOpacity(255);
        level->stepNo = c.step;
        touchDown({900, 700});
        touchMove(level->targetBoxes[4]->getPosition());
        touchUp(level->targetBoxes[4]->getPosition());
        EXPECT_EQ(level->stepNo, c.next) << c.step;
        EXPECT_EQ(playTimes(c.sound, from).size(), 1u) << c.step;
        runFor(2.2);
        EXPECT_EQ(part->getScale(), 0) << c.step;
        for (const char* voice : {"wonderful-01.mp3", "great_job-01.mp3", "awesome.mp3", "cool-01.mp3"})
            EXPECT_EQ(playTimes(voice, from).size(), c.voice && std::string(voice) == c.voice ? 1u : 0u)
                << c.step << " " << voice;
        runFor(3);
    }
}

}  // namespace

namespace {

TEST_F(AutoJobs, EachDragJobPraisesWithItsOwnClipOnTime) {
    level->cylinderPopup->setScale(1);
    struct Case { int step; Vec2 to; const char* voice; double at; };
    const Case cases[] = {
        {2, {850, 284}, "great_job-01.mp3", 2.4},   // key in the lock
        {11, {420, 570}, "awesome.mp3", 11.5},      // pick driver round the clutch plate
        {25, {696, 472}, "great_job-01.mp3", 2.8},  // hammer
        {33, {482, 499}, "cool-01.mp3", 3.7},       // welding
        {35, {573, 386}, "great_job-01.mp3", 2.0},  // glue
        {41, {438, 412}, "cool-01.mp3", 1.0},       // new swash plate
        {54, {364, 364}, "awesome.mp3", 4.0},       // spray
        {57, {464, 400}, "great_job-01.mp3", 4.8},  // paint
        {68, {495, 422}, "awesome.mp3", 0.0},       // new bulb
    };
    for (const Case& c : cases) {
        level->greenPatch->setVisible(true);
        level->crack->setVisible(true);
        level->stepNo = c.step;
        touchDown({900, 700});
        const double from = now();
        touchMove(c.to);
        touchUp(c.to);
        runFor(c.at + 2 * kFrame);
        const auto times = playTimes(c.voice, from);
        ASSERT_FALSE(times.empty()) << c.step;
        EXPECT_NEAR(times.front(), c.at, 2 * kFrame) << c.step;
        runFor(14);  // let the job's chain end before the next
    }
}

}  // namespace

namespace {

// The step comes back to 27 at once after a pump-box screw, while the wrench still turns it and
// flies home: its thumbnail is off the plate until then, and a tap on the empty slot must not put
// a wrench in the hand that the screw's closure then takes away.
TEST_F(AutoJobs, WrenchCanBeTakenAgainOnlyOnceItsThumbnailIsBack) {
    const Vec2 pumpAt[5] = {{}, {214, 566}, {815, 570}, {215, 229}, {813, 231}};
    for (int k = 1; k <= 4; ++k) {
        level->gridScrews[k]->setPosition(pumpAt[k]);
        level->gridScrews[k]->setVisible(true);
    }
    level->toolIN(2);
    runFor(0.6);
    const Vec2 slot = level->wrenchThumb->getPosition();
    level->stepNo = 27;
    touchDown(slot);
    ASSERT_EQ(level->stepNo, 28);
    touchMove(pumpAt[1] + Vec2(12, 18));
    touchUp(pumpAt[1] + Vec2(12, 18));
    ASSERT_EQ(level->stepNo, 27);
    runFor(0.5);
    touchDown(slot);  // the wrench is still on the screw
    EXPECT_EQ(level->stepNo, 27);
    touchUp(slot);
    EXPECT_EQ(level->stepNo, 27);
    runFor(2.1);
    ASSERT_TRUE(level->wrenchThumb->isVisible());
    touchDown(slot);
    EXPECT_EQ(level->stepNo, 28);
    runFor(1);
    EXPECT_TRUE(level->wrenchUse->isVisible());
    EXPECT_EQ(level->wrenchUse->getPosition(), slot);
}

}  // namespace

namespace {

// The second bolt's job ends 4.8 s on by bringing the dustbin, the spring's ring and the spring's
// hint; the spring can be taken at once. Taken by then, its ring and hint wait for a let-go; in the
// dustbin by then, they stay away, and so does the dustbin, for the new spring's hint.
TEST_F(AutoTest, SpringTakenBeforeTheBoltJobEndsKeepsItsRingAndHintAway) {
    const Vec2 bin(117, 80), binAway(117 - 1000, 80);
    struct Case { bool dropped; Vec2 hand, dustbin; };
    const Case cases[] = {
        {false, {2000, 2000}, bin},    // held: no hint, the dustbin to drop it in
        {true, {142, 141}, binAway},   // in the dustbin: the new spring's hint
    };
    for (const Case& c : cases) {
        open();
        runFor(kFrame);
        level->fixingPlate->setPosition({340, 284});
        level->brokenSpring->setScale(1);
        level->stepNo = 19;
        level->subCount = 1;
        touchDown({900, 700});
        touchMove({354, 268});  // the screwdriver's tip on the fixing plate
        touchUp({354, 268});
        ASSERT_EQ(level->stepNo, 20) << c.dropped;
        const double bolt = now();
        runFor(0.5);
        touchDown({483, 313});
        ASSERT_EQ(level->stepNo, 21) << c.dropped;
        if (c.dropped) {
            touchMove(level->targetBoxes[4]->getPosition());
            touchUp(level->targetBoxes[4]->getPosition());
            ASSERT_EQ(level->stepNo, 22);
        } else {
            touchMove({600, 500});
        }
        runFor(bolt + 5.4 - now());
        EXPECT_FALSE(level->springRing->isVisible()) << c.dropped;
        EXPECT_TRUE(testing_support::near(level->hand->getPosition(), c.hand)) << c.dropped;
        EXPECT_TRUE(testing_support::near(level->dustbin->getPosition(), c.dustbin)) << c.dropped;
        if (!c.dropped) {
            touchUp({600, 500});  // flies home: ring and hint back
            EXPECT_EQ(level->stepNo, 20);
            EXPECT_TRUE(level->springRing->isVisible());
            EXPECT_TRUE(testing_support::near(level->hand->getPosition(), {409, 370}));
        }
    }
}

}  // namespace

namespace {

// A job's hand for the next tap or pick comes a while after the job; the child may be quicker. The
// hand must then show only what the level waits for, not the move already made as well.
TEST_F(AutoTest, AHandThatComesAfterItsMoveWasMadeStaysAway) {
    const Vec2 pumpAt[5] = {{}, {214, 566}, {815, 570}, {215, 229}, {813, 231}};
    struct Case {
        const char* job;
        std::function<void(Auto*)> start;  // the job, from open()
        double earlyAt;
        std::function<void(Auto*)> early;  // the next move, made before the hand for it came
        double checkAt;
        int handActions;  // the live hint's, if any
    };
    auto move = [](Vec2 to) {
        touchDown({900, 700});
        touchMove(to);
        touchUp(to);
    };
    const Case cases[] = {
        // The pump is taken once the clutch popup has closed (3.3 s), before its hand (4.3 s).
        {"hammer", [&](Auto* l) { l->stepNo = 25, move({696, 472}); }, 3.5,
         [&](Auto* l) { tap(mid(l->insideObjects[3])); }, 5.8, 1},
        {"pump door", [&](Auto* l) { l->stepNo = 42, tap(mid(l->pumpDoor)); }, 0.6,
         [&](Auto* l) {
             l->wrenchThumb->setVisible(true);
             touchDown(mid(l->wrenchThumb));
         },
         1.2, 0},
        {"last pump screw",
         [&](Auto* l) {
             for (int k = 1; k <= 4; ++k) {
                 l->gridScrews[k]->setPosition(pumpAt[k]);
                 l->gridScrewHeads[k]->setPosition(pumpAt[k]);
                 l->gridScrewHeads[k]->setOpacity(k == 4 ? 255 : 253);
             }
             l->subCount = 3;
             l->stepNo = 44;
             move(pumpAt[4] + Vec2(12, 18));
         },
         3.6, [&](Auto* l) { tap(mid(l->insideObjects[5])); }, 4.2, 0},
        {"gas cap",
         [&](Auto* l) {
             l->cylinderPopup->setScale(1);
             l->stepNo = 60;
             move(mid(l->targetBoxes[10]));
         },
         2.5, [&](Auto* l) { tap(mid(l->rearLights[1])); }, 4.7, 1},  // taken once the popup closed (2 s)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        testing_support::freshEngine();
        open();
        runFor(kFrame);
        c.start(level);
        const double from = now();
        runFor(from + c.earlyAt - now());
        const int waiting = level->stepNo;
        ASSERT_NE(waiting, Auto::kBusy);
        c.early(level);
        ASSERT_NE(level->stepNo, waiting);
        runFor(from + c.checkAt - now());
        EXPECT_EQ(level->hand->getNumberOfRunningActions(), c.handActions);
    }
}

}  // namespace
