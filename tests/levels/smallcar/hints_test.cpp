// Hint hands, the job celebration with its praise voice, and plate in and plate out by step.
#include <gtest/gtest.h>

#include <set>

#include "levels/kit/praise.h"
#include "tests/levels/smallcar/small_car_fixture.h"

namespace smallcar_test {
namespace {

using namespace eng;
using testing_support::runFor;

// Row 3 is stopped halfway through its one-second move, so a bad row that restarted, moved or
// stopped the hand would show at once or in the end position.
TEST_F(SmallCarTest, DragHintRowsOutsideTheTableLeaveTheHandAlone) {
    open();
    level->HandOneWay(3);
    runFor(0.5);
    const Vec2 at = level->dragHintHand->getPosition();
    const int running = level->dragHintHand->getNumberOfRunningActions();
    level->HandOneWay(15);
    level->HandOneWay(-1);
    EXPECT_EQ(level->dragHintHand->getPosition(), at);
    EXPECT_EQ(level->dragHintHand->getNumberOfRunningActions(), running);
    runFor(0.5);
    EXPECT_NEAR(level->dragHintHand->getPositionX(), 100, 0.01);  // row 3 reached its end
    EXPECT_NEAR(level->dragHintHand->getPositionY(), 405, 0.01);
}

TEST_F(SmallCarTest, TapHintOutsideTheTablePulsesWhereTheHandStands) {
    open();
    level->HandIndication(5);
    EXPECT_EQ(level->tapHintHand->getPosition(), Vec2(682, 340));
    level->HandIndicationHide();
    EXPECT_FALSE(level->tapHintHand->isVisible());
    // Row 12 gives no position, so the hand stays at (2000, 2000), where it stands after the hide,
    // but the pulse still runs: its scale is 0.9 after half a second.
    level->HandIndication(12);
    runFor(0.5);
    EXPECT_EQ(level->tapHintHand->getPosition(), Vec2(2000, 2000));
    EXPECT_NEAR(level->tapHintHand->getScale(), 0.9, 0.001);
}

TEST_F(SmallCarTest, EveryJobCelebrationAddsAParticleAndAPraiseVoiceFromTheList) {
    open();
    // A fixed seed makes the 200 draws the same on each run, so the check that all eleven voices
    // turn up cannot fail by chance.
    eng::seedRand(7);
    const auto& voices = kit::elevenPraiseVoices();
    std::set<int> drawn;
    const size_t children = level->getChildrenCount();
    for (int n = 0; n < 200; ++n) {
        const double t = now();
        level->toolComplete(0);
        // These two assertions end the test before a bad index is used on the voice list below.
        ASSERT_GE(level->lastPraise, 0);
        ASSERT_LT(level->lastPraise, 11);
        drawn.insert(level->lastPraise);
        EXPECT_EQ(playTimes(voices[size_t(level->lastPraise)], t).size(), 1u);
        // Moves the clock on, so that the next round's `t` is later than this round's voice.
        // Without it, a voice drawn twice running would be counted twice.
        runFor(kFrame);
    }
    EXPECT_EQ(drawn.size(), 11u);
    EXPECT_EQ(level->getChildrenCount(), children + 200);
    // The field holds the newest particle only; the earlier ones are still children of the level,
    // as the count above shows.
    EXPECT_EQ(level->cleanParticle, level->getChildren().back());
    EXPECT_EQ(level->cleanParticle->getPosition(), Vec2(512, 384));
    EXPECT_EQ(level->cleanParticle->getFile(), "cleanParticles.plist");
}

// Shared by the plate in and plate out tests: `slot` is where the thumbnail must stand once the
// move is over, on the plate or off screen. The thumbnail is a member pointer because each row
// opens a new level.
struct PlateRow {
    int step;
    Sprite* car_1_view::*thumb;  // null: the plate alone
    Vec2 slot;
};

TEST_F(SmallCarTest, PlateInBringsTheStepsThumbnailAndFreesTheLevelOnArrival) {
    const PlateRow rows[] = {
        {3, &car_1_view::wrenchThumb, {150, 70}},
        {32, &car_1_view::panelSpray, {150, 100}},
        {44, &car_1_view::panelOilBottle, {150, 120}},
        {26, &car_1_view::screwAnimation1AxleThumb, {150, 70}},
        {38, nullptr, {}},
        {7, nullptr, {}},  // a step without a row: only the plate
    };
    for (const PlateRow& r : rows) {
        SCOPED_TRACE(r.step);
        open();
        // Set by hand, so that a 0 later on can only come from the plate's arrival.
        level->isBusy = 1;
        level->stepCount = r.step;
        // Hidden first, so that a thumbnail seen afterwards was shown by PlateCome itself.
        if (r.thumb) (level->*r.thumb)->setVisible(false);
        level->PlateCome(0);
        // The two waits bracket the arrival: at 0.9 s the level is still busy, at 1.1 s the plate
        // is at rest.
        runFor(0.9);
        EXPECT_EQ(level->isBusy, 1);
        runFor(0.2);
        EXPECT_EQ(level->toolPlate->getPosition(), Vec2(115, 65));
        if (r.thumb) {
            EXPECT_EQ((level->*r.thumb)->getPosition(), r.slot);
            // Only the rows marked to show it make a hidden thumbnail visible.
            EXPECT_EQ((level->*r.thumb)->isVisible(), r.step == 26);
        }
        // Step 38 has a row without a thumbnail and still frees the level; step 7 has no row, so
        // the flag stays at 1.
        EXPECT_EQ(level->isBusy, r.step == 7 ? 1 : 0);
        eng::resetEngine();
    }
}

// The sprites all start at (150, 70) but end at their own heights, 100 for step 34 for example, so
// the target is a fixed place and not a shift from the start.
TEST_F(SmallCarTest, PlateOutSendsItsSpriteAwayAndHidesPopupParts) {
    const PlateRow rows[] = {
        {34, &car_1_view::panelSpray, {-1235, 100}},
        {46, &car_1_view::panelOilBottle, {-1235, 120}},
        {40, &car_1_view::damageSprocket, {-1235, 70}},
        {74, &car_1_view::wrenchThumb, {-1235, 70}},
    };
    for (const PlateRow& r : rows) {
        SCOPED_TRACE(r.step);
        open();
        (level->*r.thumb)->setPosition(Vec2(150, 70));
        level->stepCount = r.step;
        level->PlateOut(0);
        runFor(1.05);
        EXPECT_EQ(level->toolPlate->getPosition(), Vec2(-1200, 65));
        EXPECT_EQ((level->*r.thumb)->getPosition(), r.slot);
        // Step 40 hides its sprite after the move; the others stay visible and are merely off
        // screen.
        EXPECT_EQ((level->*r.thumb)->isVisible(), r.step != 40);
        eng::resetEngine();
    }
}

}  // namespace
}  // namespace smallcar_test

namespace smallcar_test {
namespace {

// Where the tap hint pulses, a child's tap must land on the jack handle: raised, lowered, removed.
TEST_F(SmallCarTest, TheHandleHintPointsAtTheHandleEachTimeItIsShown) {
    // Takes the step expected before the tap and checks that the tap advances it by one. The tap
    // goes where the hand stands, not to a fixed point, so a hint beside the handle fails. A
    // failed ASSERT leaves only this lambda; the test goes on with the next call.
    auto tapWhereTheHandPoints = [this](int step) {
        ASSERT_EQ(level->stepCount, step);
        ASSERT_EQ(level->isBusy, 0);
        ASSERT_TRUE(level->tapHintHand->isVisible());
        const eng::Vec2 at = level->tapHintHand->getPosition();
        EXPECT_TRUE(level->handle->getBoundingBox().containsPoint(at)) << at.x << "," << at.y;
        testing_support::tap(at);
        EXPECT_EQ(level->stepCount, step + 1);
    };
    playTo("tap 510 150");  // the jack is under the car
    tapWhereTheHandPoints(2);
    playTo("# the handle lowers");
    tapWhereTheHandPoints(74);
    // The tap at step 74 sets step 75 at once, but the lambda also needs isBusy at 0 and the hand
    // in sight, hence the wait before the last tap.
    runFor(2.5 + kFrame);
    tapWhereTheHandPoints(75);
}

}  // namespace
}  // namespace smallcar_test
