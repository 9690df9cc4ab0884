// Touch ended: the fly-back of a tool or part released before its job is done.
#include <gtest/gtest.h>

#include "tests/levels/autorickshaw/auto_fixture.h"

using namespace eng;
using namespace autorickshaw_test;
using testing_support::runFor;
using testing_support::touchDown;
using testing_support::touchUp;

namespace {

class AutoRelease : public AutoTest {
protected:
    void SetUp() override {
        AutoTest::SetUp();
        open();
        runFor(kFrame);
    }
    // Holds `held` at an in-use step and lifts the finger at (600, 650).
    void releaseAt(int step, Sprite* held) {
        held->setVisible(true);
        held->setPosition({600, 650});
        level->stepNo = step;
        touchDown({600, 650});
        touchUp({600, 650});
    }
};

TEST_F(AutoRelease, HeldToolsFlyHomeAndTheStepWaitsForThePickAgain) {
    struct Case { int step; Sprite* Auto::*held; Vec2 home; int back; bool sound; };
    const Case cases[] = {
        {2, &Auto::keyUse, {172, 75}, 1, true},
        {11, &Auto::pickDriver, {114, 43}, 10, true},
        {13, &Auto::tissueUse, {239, 105}, 12, false},
        {17, &Auto::fixingPlate, {176, 66}, 16, false},
        {21, &Auto::brokenSpring, {483, 313}, 20, false},
        {35, &Auto::caulkingGun, {176, 64}, 34, true},
        {41, &Auto::newSwashPlate, {182, 58}, 40, true},
        {57, &Auto::paintGun, {712, 542}, 56, false},
        {64, &Auto::bulbPiece, {540, 446}, 63, false},
        {68, &Auto::newBulb, {183, 67}, 67, false},
    };
    for (const Case& c : cases) {
        const double from = now();
        Sprite* held = level->*c.held;
        releaseAt(c.step, held);
        EXPECT_EQ(level->stepNo, c.back) << c.step;
        EXPECT_EQ(playTimes("item_gone.mp3", from).size(), c.sound ? 1u : 0u) << c.step;
        runFor(0.5 + kFrame);
        EXPECT_EQ(held->getPosition(), c.home) << c.step;
        runFor(1.0);
        EXPECT_TRUE(level->hand->isVisible()) << c.step;  // the drag hint is back
    }
    EXPECT_FALSE(level->tissueUse->isVisible());
    EXPECT_TRUE(level->keyThumb->isVisible());
    EXPECT_FLOAT_EQ(level->newSwashPlate->getRotation(), 110);
    EXPECT_FLOAT_EQ(level->newBulb->getScale(), 0.5f);
}

TEST_F(AutoRelease, ConditionsThatNoLongerHoldLeaveTheToolWhereTheFingerLeftIt) {
    struct Case { int step; Sprite* Auto::*held; Sprite* Auto::*mark; uint8_t opacity; };
    const Case cases[] = {
        {38, &Auto::dirtySwashPlate, &Auto::dirtySwashPlate, 254},  // on its way into the bin
        {47, &Auto::brushUse, &Auto::brushDust, 9},             // the dust is clean
    };
    for (const Case& c : cases) {
        (level->*c.mark)->setOpacity(c.opacity);
        releaseAt(c.step, level->*c.held);
        runFor(0.6);
        EXPECT_EQ(level->stepNo, c.step);
        EXPECT_EQ((level->*c.held)->getPosition(), Vec2(600, 650)) << c.step;
    }
}

TEST_F(AutoRelease, WaitingAndBusyValuesOnlyStoreTheTouch) {
    for (int step : {0, 1, 4, 12, 36, Auto::kBusy, 72}) {
        level->stepNo = step;
        touchDown({600, 650});
        touchUp({610, 640});
        EXPECT_EQ(level->stepNo, step);
        EXPECT_EQ(level->touchPoint, Vec2(610, 640));
    }
}

// All three wrench jobs fly the wrench home, before and after a screw of the job is turned (its
// opacity mark then 254, 253 or 252); the hint comes back only before the first screw.
TEST_F(AutoRelease, WrenchFliesHomeInEveryJobAndShowsTheHintOnlyBeforeItsFirstScrew) {
    struct Case { int step, back; uint8_t turned; };
    for (const Case& c : {Case{6, 4, 254}, Case{28, 27, 253}, Case{44, 43, 252}}) {
        for (int screwsDone : {0, 1}) {
            level->handHide();
            level->subCount = screwsDone;
            level->wrenchThumb->setVisible(false);
            level->wrenchUse->setOpacity(screwsDone ? c.turned : 255);
            releaseAt(c.step, level->wrenchUse);
            EXPECT_EQ(level->stepNo, c.back) << c.step;
            runFor(2);
            EXPECT_EQ(level->wrenchUse->getPosition(), Vec2(239, 105)) << c.step;
            EXPECT_FALSE(level->wrenchUse->isVisible()) << c.step;
            EXPECT_TRUE(level->wrenchThumb->isVisible()) << c.step;
            EXPECT_EQ(level->hand->isVisible(), screwsDone == 0) << c.step << " " << screwsDone;
        }
    }
}

TEST_F(AutoRelease, WaterBottleIsBusyInFlightAndWantedOnLanding) {
    releaseAt(50, level->waterBottle);
    EXPECT_EQ(level->stepNo, Auto::kBusy);
    runFor(0.5 - kFrame);
    EXPECT_EQ(level->stepNo, Auto::kBusy);
    runFor(2 * kFrame);
    EXPECT_EQ(level->stepNo, 49);
    EXPECT_FLOAT_EQ(level->waterBottle->getRotation(), 80);
}

TEST_F(AutoRelease, HammerPickedAgainSoonKeepsItsWorkingLook) {
    level->toolIN(10);
    runFor(0.6);
    releaseAt(25, level->hammer);
    runFor(0.3);  // picked again in flight, before the release's late reset of its look
    touchDown(level->hammer->getPosition());
    ASSERT_EQ(level->stepNo, 25);
    EXPECT_FLOAT_EQ(level->hammer->getScale(), 1);
    runFor(0.3);  // the late reset must not shrink it in the hand
    EXPECT_FLOAT_EQ(level->hammer->getScale(), 1);
    EXPECT_FLOAT_EQ(level->hammer->getRotation(), 0);
}

}  // namespace

namespace {

// A tool taken again while it still flies home stays in the hand with its working look: the
// rest of the flight (the move home, the hide, the resting look) is called off.
TEST_F(AutoRelease, ToolPickedAgainInFlightStaysInTheHand) {
    struct Case { int tool, step; Sprite* Auto::*held; Sprite* Auto::*tapped; float scale, rotation; };
    const Case cases[] = {
        {1, 2, &Auto::keyUse, &Auto::keyThumb, 1, 0},
        {3, 11, &Auto::pickDriver, &Auto::pickDriver, 1, 0},
        {6, 15, &Auto::screwdriver, &Auto::screwdriver, 1, 0},
        {4, 13, &Auto::tissueUse, &Auto::tissueBox, 1, 0},
    };
    for (const Case& c : cases) {
        Sprite* held = level->*c.held;
        level->toolIN(c.tool);
        runFor(0.6);
        if (c.step == 13) level->oilDirts[1]->setVisible(true);
        held->setScale(c.scale);
        releaseAt(c.step, held);
        runFor(0.25);
        const Vec2 at = (level->*c.tapped)->getPosition();
        touchDown(at);
        ASSERT_EQ(level->stepNo, c.step) << c.step;
        runFor(1.0);
        EXPECT_TRUE(held->isVisible()) << c.step;
        EXPECT_EQ(held->getPosition(), at) << c.step;
        EXPECT_FLOAT_EQ(held->getScale(), c.scale) << c.step;
        EXPECT_FLOAT_EQ(held->getRotation(), c.rotation) << c.step;
        touchUp(at);
        runFor(2);
    }
}

}  // namespace
