// The jobs that move parts: damaged parts and wrap sheets into the dustbin, the plastic wrap and
// the new parts.
#include "tests/levels/sportscar/sports_car_fixture.h"

using namespace eng;
using namespace sportscar_test;
using testing_support::drag;
using testing_support::runFor;
using testing_support::touchDown;
using testing_support::touchMove;
using testing_support::touchUp;

namespace {

const Vec2 kBin{144, 120};
const Vec2 kDamagedHome[6] = {{}, {51, 270}, {458, 439}, {547, 481}, {428, 484}, {911, 283}};
const Vec2 kSheetHome[5] = {{}, {267, 301}, {723, 308}, {555, 485}, {425, 474}};

TEST_F(SportsCarTest, DamagedPartsWaitForTheBrushAndGoIntoTheDustbinInAnyOrder) {
    openAtStep(8);
    EXPECT_EQ(level->dustbin->getPosition(), Vec2(144, 109));
    EXPECT_EQ(level->toolPlate->getPosition(), Vec2(-500, 98));  // no plate at this step
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(level->ring[n]->isVisible()) << n;
    touchDown(kDamagedHome[3]);  // the brush job has not let them go
    EXPECT_EQ(level->damaged[3], 0);
    touchUp(kDamagedHome[3]);

    level->brush = 3;
    const double start = now();
    for (int n : {5, 2, 1, 4}) drag(kDamagedHome[n], kBin);
    EXPECT_EQ(level->dustbinCount, 4);
    EXPECT_EQ(level->step, 8);
    runFor(1.6);
    EXPECT_FALSE(level->damagedPart[2]->isVisible());
    EXPECT_EQ(level->damagedPart[2]->getPosition(), Vec2(149, 121));
    drag(kDamagedHome[3], kBin);
    EXPECT_EQ(level->step, 9);
    EXPECT_EQ(level->dustbinCount, 0);
    EXPECT_EQ(playTimes("item_dust.mp3", start).size(), 4u);
    runFor(0.5 + kFrame);
    EXPECT_EQ(praiseTimes(start).size(), 5u);  // one praise voice per part
    EXPECT_EQ(playTimes("item_dust.mp3", start).size(), 5u);  // after the half-second jump
    // Plate out 1.5 s after the fifth part: the dustbin leaves; the wrap comes 1 s later.
    runFor(0.9);
    EXPECT_EQ(level->dustbin->getPosition(), Vec2(144, 109));
    runFor(2.2);
    EXPECT_EQ(level->dustbin->getPosition(), Vec2(-500, 109));
    EXPECT_EQ(level->wrapThumb->getPosition(), Vec2(182, 103));
}

TEST_F(SportsCarTest, APartLetGoAwayFromTheBinFliesHomeAndGetsItsRingBack) {
    openAtStep(8);
    level->brush = 3;
    runFor(1);
    // The side mirror hides the hint while dragged and brings it back when let go.
    touchDown(kDamagedHome[2]);
    EXPECT_FALSE(level->ring[2]->isVisible());
    touchMove({600, 600});
    EXPECT_FALSE(level->hintHand->isVisible());
    touchUp({600, 600});
    runFor(0.5 + kFrame);
    EXPECT_EQ(level->damagedPart[2]->getPosition(), kDamagedHome[2]);
    runFor(kFrame);
    EXPECT_TRUE(level->ring[2]->isVisible());
    EXPECT_TRUE(level->hintHand->isVisible());
    // Dragging another part leaves the hint hand running.
    touchDown(kDamagedHome[1]);
    touchMove({600, 600});
    EXPECT_EQ(level->hintHand->getNumberOfRunningActions(), 1);
    touchUp({600, 600});
}

TEST_F(SportsCarTest, WrapCoversOneSpotAtATimeAndEachSpotOnce) {
    openAtStep(9);
    touchDown({182, 103});
    EXPECT_EQ(level->wrapTool, 1);
    // Between the two mirrors the wrap overlaps both target boxes: it wraps one.
    touchMove({450, 478});
    EXPECT_EQ(level->wrapTool, 2);
    EXPECT_EQ(level->wrapCount, 1);
    EXPECT_EQ(level->wrapBox[3]->getOpacity(), 0);
    EXPECT_EQ(level->wrapBox[4]->getOpacity(), 255);
    touchUp({450, 478});
    runFor(1 + kFrame);
    EXPECT_EQ(level->wrapSheet[3]->getPercentage(), 100);
    EXPECT_EQ(level->wrapSheet[4]->getPercentage(), 0);
    touchDown({182, 103});  // busy until 2.5 s
    EXPECT_EQ(level->wrapTool, 2);
    touchUp({182, 103});
    runFor(1.5);
    EXPECT_EQ(level->wrapTool, 0);
    EXPECT_EQ(level->wrapUse->getPosition(), Vec2(182, 103));
    drag({182, 103}, {491, 478});  // the used spot takes nothing
    EXPECT_EQ(level->wrapCount, 1);
    runFor(0.6);
    for (Vec2 spot : {Vec2(409, 479), Vec2(180, 288), Vec2(650, 299)}) {
        drag({182, 103}, spot);
        runFor(2.6);
    }
    EXPECT_EQ(level->wrapTool, 2);  // done for good
    EXPECT_EQ(level->step, 10);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(level->wrapSheet[i]->getPercentage(), 100) << i;
}

TEST_F(SportsCarTest, WrapSheetsWaitForThePolishingAndGoIntoTheDustbin) {
    openAtStep(13);
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(level->wrapRing[n]->isVisible()) << n;
    touchDown(kSheetHome[2]);
    EXPECT_EQ(level->sheet[2], 0);  // polishing not yet done with
    touchUp(kSheetHome[2]);
    level->polishing = 3;
    // Sheet 3 let go away from the bin restarts the hint before any sheet is binned.
    touchDown(kSheetHome[3]);
    touchMove({700, 650});
    EXPECT_FALSE(level->hintHand->isVisible());
    touchUp({700, 650});
    runFor(0.5 + 2 * kFrame);
    EXPECT_EQ(level->wrapSheet[3]->getPosition(), kSheetHome[3]);
    EXPECT_TRUE(level->wrapRing[3]->isVisible());
    EXPECT_TRUE(level->hintHand->isVisible());
    for (int n : {4, 1, 3}) drag(kSheetHome[n], kBin);
    EXPECT_EQ(level->sheetCount, 3);
    drag(kSheetHome[2], kBin);
    EXPECT_EQ(level->step, 14);
    runFor(1.5 + 1 + 1 + kFrame);
    EXPECT_EQ(level->dustbin->getPosition(), Vec2(-500, 109));
    EXPECT_EQ(level->newPartThumb[1]->getPosition(), Vec2(187, 101));
}

struct NewPartCase { int n; Vec2 slot, spot; };
const NewPartCase kNewParts[] = {
    {1, {187, 101}, {63, 294}}, {2, {183, 97}, {428, 484}}, {3, {182, 101}, {547, 481}},
    {4, {186, 115}, {458, 439}}, {5, {187, 103}, {892, 300}},
};

// A part or sheet caught again while it flies home stays in the hand: its ring does not come
// back under the finger, and none is left spinning on the empty spot once it is binned.
TEST_F(SportsCarTest, APartCaughtOnItsWayHomeStaysInTheHandWithoutItsRing) {
    struct Case { int step; bool sheet; };
    for (const Case c : {Case{8, false}, Case{13, true}}) {
        testing_support::freshEngine();
        openAtStep(c.step);
        level->brush = 3;
        level->polishing = 3;
        Node* part = c.sheet ? static_cast<Node*>(level->wrapSheet[1]) : level->damagedPart[1];
        Sprite* ring = c.sheet ? level->wrapRing[1] : level->ring[1];
        const Vec2 home = c.sheet ? kSheetHome[1] : kDamagedHome[1];
        drag(home, {400, 600});
        runFor(0.25);
        const Vec2 caught = part->getPosition();
        ASSERT_NE(caught, home) << c.step;
        touchDown(caught);
        runFor(0.5);
        EXPECT_EQ(part->getPosition(), caught) << c.step;
        EXPECT_FALSE(ring->isVisible()) << c.step;
        touchMove(kBin);
        touchUp(kBin);
        runFor(2);
        EXPECT_FALSE(part->isVisible()) << c.step;
        EXPECT_FALSE(ring->isVisible()) << c.step;
    }
}

TEST_F(SportsCarTest, NewPartsFitOnTheFirstOverlapAndFlyBackOtherwise) {
    for (const NewPartCase& c : kNewParts) {
        testing_support::freshEngine();
        openAtStep(13 + c.n);
        EXPECT_TRUE(level->ring[c.n]->isVisible()) << c.n;
        // Let go short of the spot: back to the plate, the hint again.
        drag(c.slot, {150, 650});
        EXPECT_EQ(level->newPart[size_t(c.n)], 0) << c.n;
        runFor(0.5 + kFrame);
        EXPECT_TRUE(level->newPartThumb[c.n]->isVisible()) << c.n;
        EXPECT_TRUE(level->ring[c.n]->isVisible()) << c.n;
        touchDown(c.slot);
        touchMove(c.spot + Vec2(40, 40));  // boxes overlap already, the finger still down
        EXPECT_EQ(level->newPart[size_t(c.n)], 2) << c.n;
        EXPECT_EQ(level->step, 14 + c.n) << c.n;
        EXPECT_EQ(level->newPartUse[c.n]->getPosition(), c.spot) << c.n;
        EXPECT_FALSE(level->ring[c.n]->isVisible()) << c.n;
        touchMove({700, 650});
        EXPECT_EQ(level->newPartUse[c.n]->getPosition(), c.spot) << c.n;
        touchUp({700, 650});
        EXPECT_EQ(level->fittedSilencer->isVisible(), c.n == 5) << c.n;
        EXPECT_EQ(level->newPartUse[c.n]->isVisible(), c.n != 5) << c.n;
        runFor(0.5 + 2 * kFrame);  // plate out: only the plate leaves
        EXPECT_FALSE(level->newPartThumb[c.n]->isVisible()) << c.n;
        EXPECT_EQ(level->newPartThumb[c.n]->getPosition(), c.slot) << c.n;
        EXPECT_NE(level->toolPlate->getPosition(), Vec2(146, 98)) << c.n;
    }
}

// A part's ring comes a second after its plate in, as the part comes to rest on the plate: a
// touch on the way takes nothing; taken at rest and fitted, it leaves no ring spinning on the
// fitted part, and the next part's ring still comes.
TEST_F(SportsCarTest, ANewPartFittedAtOnceLeavesNoRing) {
    for (const NewPartCase& c : kNewParts) {
        SCOPED_TRACE(c.n);
        testing_support::freshEngine();
        open();
        runUntil(11.2);
        level->tyreState = 10;
        level->step = 13 + c.n;
        level->plateCome(0);
        runFor(0.9);
        ASSERT_FALSE(level->ring[c.n]->isVisible());
        touchDown(level->newPartThumb[c.n]->getPosition());
        EXPECT_EQ(level->newPart[size_t(c.n)], 0);
        touchUp(level->newPartThumb[c.n]->getPosition());
        runFor(0.1 + kFrame);
        touchDown(level->newPartThumb[c.n]->getPosition());
        touchMove(c.spot + Vec2(40, 40));
        touchUp(c.spot + Vec2(40, 40));
        ASSERT_EQ(level->step, 14 + c.n);
        runFor(0.5);
        EXPECT_FALSE(level->ring[c.n]->isVisible());
        EXPECT_FALSE(level->hintHand->isVisible());
        runFor(0.5 + 1 + 1 + kFrame);  // plate out, the next plate in, its ring
        EXPECT_FALSE(level->ring[c.n]->isVisible());
        if (c.n < 5) {
            EXPECT_TRUE(level->ring[c.n + 1]->isVisible());
        }
    }
}

}  // namespace
