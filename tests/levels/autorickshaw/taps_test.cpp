// Tap jobs: the value each writes at once and the one its closure writes, and when.
#include <gtest/gtest.h>

#include "tests/levels/autorickshaw/auto_fixture.h"
#include "tests/support/sim_play.h"

using namespace eng;
using namespace autorickshaw_test;
using testing_support::runFor;

namespace {

TEST_F(AutoTest, TapJobsHoldTheirStepThenOpenTheNextOnTime) {
    open();
    runFor(kFrame);
    // Everything a tap needs on screen at once.
    level->cylinderPopup->setScale(1);
    level->lightPanel->setScale(1);
    level->lightPanel->setPosition({494, 386});
    level->pressureWheel->setPosition({247, 654});
    struct Case { int step; Vec2 at; int atOnce; double wait; int next; };
    const Case cases[] = {
        {8, {521, 288}, Auto::kBusy, 2.5, 9},
        {30, {512, 387}, Auto::kBusy, 1.0, 31},
        {48, {356, 586}, Auto::kBusy, 6.9, 49},
        {51, {247, 654}, Auto::kBusy, 4.5, 52},
        {52, {613, 390}, Auto::kBusy, 16.7, 53},
        {58, {352, 620}, Auto::kBusy, 5.0, 59},
        {61, {104, 333}, Auto::kBusy, 2.0, 62},
        {62, {494, 386}, Auto::kBusy, 2.0, 63},
        {69, {494, 386}, 70, 2.5, 71},
    };
    for (const Case& c : cases) {
        if (c.step == 69) level->lightPanel->setPosition({494, 386}), level->lightPanel->setScale(1);
        level->stepNo = c.step;
        testing_support::tap({700, 30});  // a miss changes nothing
        ASSERT_EQ(level->stepNo, c.step);
        testing_support::tap(c.at);
        EXPECT_EQ(level->stepNo, c.atOnce) << c.step;
        runFor(c.wait - 2 * kFrame);
        EXPECT_EQ(level->stepNo, c.atOnce) << c.step;
        runFor(2 * kFrame);
        EXPECT_EQ(level->stepNo, c.next) << c.step;
        runFor(2);
    }
}

// The gas fill is open to a tap while its pipe still slides in: the pipe goes to its place on the
// tank all the same, not on past it with the rest of the slide.
TEST_F(AutoTest, TheGasPipeTappedDuringItsSlideInEndsOnTheTank) {
    open();
    runFor(kFrame);
    level->toolIN(23);
    level->stepNo = 58;
    runFor(0.2);
    testing_support::tap({352, 620});
    ASSERT_EQ(level->stepNo, Auto::kBusy);
    runFor(1.1);
    EXPECT_TRUE(testing_support::near(level->gasFillPipe->getPosition(), Vec2(504, 493)));
}

TEST_F(AutoTest, TheDoorEndsTheLevelAndOnlyThenShowsTheNextButton) {
    open();
    runFor(kFrame);
    level->doorOpen->setVisible(true);
    level->stepNo = 71;
    testing_support::tap({93, 234});
    EXPECT_EQ(level->stepNo, 72);
    EXPECT_TRUE(level->nextButton->isVisible());
    EXPECT_FALSE(level->doorOpen->isVisible());
    runFor(1.5 + kFrame);
    ASSERT_NE(level->levelEndParticle, nullptr);
    EXPECT_EQ(level->levelEndParticle->getFile(), "full_screen.plist");
    EXPECT_EQ(playTimes("Claping.mp3", t0).size(), 1u);
    testing_support::tap({93, 234});  // the chain has ended
    EXPECT_EQ(level->stepNo, 72);
}

}  // namespace

namespace {

// Shutting the pump box puts the four screw rings on the pump's screw places, where the screw
// heads are brought back a second later (not where the heads stood then, far below the screen).
TEST(AutoPlayed, ShutPumpBoxRingsTheFourScrewPlaces) {
    const auto run = testing_support::playScript(
        testing_support::walkthroughUntil("autorickshaw", "# Wrench: the four screws back in"), 8);
    ASSERT_EQ(run.status, 0) << run.errors;
    auto* level = dynamic_cast<Auto*>(Director::getInstance()->getRunningScene()->getChildren().front());
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->stepNo, 43);
    testing_support::touchDown({181, 70});  // the wrench shows the rings
    const Vec2 places[5] = {{}, {214, 566}, {815, 570}, {215, 229}, {813, 231}};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(level->screwRings[k]->isVisible()) << k;
        EXPECT_EQ(level->screwRings[k]->getPosition(), places[k]) << k;
        EXPECT_EQ(level->gridScrewHeads[k]->getPosition(), places[k]) << k;
    }
    testing_support::touchUp({181, 70});
    resetEngine();
}

}  // namespace
