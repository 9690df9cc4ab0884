// The rub jobs: vacuum (seven dust spots), welding (five targets, the bar past 98) and paint
// spray, with exact event counts, the work sound and what a release keeps; the tools drawn
// reaching their tips.
#include <gtest/gtest.h>

#include "tests/levels/smallcar/small_car_fixture.h"

namespace smallcar_test {
namespace {

using namespace eng;
using namespace testing_support;

// Finger points that put each tool's probe on its targets.
const Vec2 kVacuumAt[8] = {{}, {640, 565}, {578, 173}, {263, 353}, {963, 225}, {719, 191}, {291, 537}, {966, 541}};
const Vec2 kWeldAt[6] = {{}, {832, 311}, {671, 168}, {667, 365}, {772, 196}, {972, 209}};
const Vec2 kSprayAt[6] = {{}, {633, 340}, {472, 197}, {468, 394}, {573, 225}, {773, 238}};

TEST_F(SmallCarTest, VacuumCleansEachSpotInTwentyFiveEventsAndKeepsItAcrossARelease) {
    playTo("# vacuum");
    ASSERT_EQ(level->stepCount, 10);
    touchDown(Vec2(150, 70));
    EXPECT_EQ(activeCount("airBlowerWorks 2.mp3"), 1);
    for (int i = 1; i <= 7; ++i) EXPECT_TRUE(level->dustRing[size_t(i)]->isVisible());
    for (int n = 0; n < 24; ++n) touchMove(kVacuumAt[1] + Vec2(float(n % 2), 0));
    EXPECT_EQ(level->dust[1]->getOpacity(), 15);
    EXPECT_EQ(level->dustCount, 0);
    touchMove(kVacuumAt[1]);
    EXPECT_EQ(level->dust[1]->getOpacity(), 0);
    EXPECT_EQ(level->dustCount, 1);
    EXPECT_NEAR(level->rubBar->getPercentage(), 14.25, 0.001);
    touchMove(kVacuumAt[1] + Vec2(1, 0));  // a clean spot adds nothing
    EXPECT_NEAR(level->rubBar->getPercentage(), 14.25, 0.001);

    touchUp(kVacuumAt[1]);
    EXPECT_EQ(level->stepCount, 10);
    EXPECT_EQ(activeCount("airBlowerWorks 2.mp3"), 0);
    EXPECT_FALSE(level->dustRing[2]->isVisible());
    runFor(0.6);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_TRUE(level->panelVacuumMachin->isVisible());
    EXPECT_EQ(level->dragHintHand->getNumberOfRunningActions(), 0);  // no hint after the vacuum
    EXPECT_NEAR(level->rubBar->getPercentage(), 14.25, 0.001);
    EXPECT_EQ(level->rubBar->getPosition(), Vec2(40, 390));

    touchDown(Vec2(150, 70));
    EXPECT_EQ(activeCount("airBlowerWorks 2.mp3"), 1);
    EXPECT_EQ(level->dustRing[1]->getScale(), 0);  // the cleaned spot's ring stays gone
    for (int i = 2; i <= 7; ++i) {
        for (int n = 0; n < 24; ++n) touchMove(kVacuumAt[i] + Vec2(float(n % 2), 0));
        EXPECT_EQ(level->stepCount, 11) << i;
        touchMove(kVacuumAt[i]);
    }
    EXPECT_EQ(level->dustCount, 7);
    EXPECT_EQ(level->stepCount, 12);
    EXPECT_EQ(level->rubBar->getPercentage(), 100);
    EXPECT_EQ(activeCount("airBlowerWorks 2.mp3"), 0);
    touchUp(kVacuumAt[7]);
    EXPECT_EQ(level->stepCount, 12);
    runFor(1.1);
    EXPECT_EQ(level->rubBar->getPosition(), Vec2(-500, 390));
    EXPECT_TRUE(level->panelVacuumMachin->isVisible());
}

TEST_F(SmallCarTest, WeldingEndsAtTheNinetyNinthHitWithTheSoundAtMostEveryOnePointSevenEightSeconds) {
    playTo("# welding");
    ASSERT_EQ(level->stepCount, 30);
    ASSERT_EQ(level->rubBar->getPercentage(), 100);  // left full by the vacuum
    touchDown(Vec2(150, 70));
    EXPECT_EQ(level->rubBar->getPercentage(), 0);
    const double start = now();
    for (int n = 0; n < 18; ++n) touchMove(kWeldAt[1] + Vec2(float(n % 2), 0));
    EXPECT_TRUE(level->carBodyDent[1]->isVisible());
    touchMove(kWeldAt[1]);
    EXPECT_FALSE(level->carBodyDent[1]->isVisible());  // hidden at 228, still counted up to 252
    for (int n = 0; n < 4; ++n) touchMove(kWeldAt[1] + Vec2(float(n % 2), 0));
    EXPECT_EQ(level->weldingDirt[1]->getOpacity(), 252);
    EXPECT_EQ(level->rubBar->getPercentage(), 21);
    EXPECT_EQ(playTimes("welding 4.mp3", start).size(), 1u);
    runFor(1.8);
    for (int i = 2; i <= 4; ++i)
        for (int n = 0; n < 22; ++n) touchMove(kWeldAt[i] + Vec2(float(n % 2), 0));
    EXPECT_EQ(level->rubBar->getPercentage(), 84);
    EXPECT_EQ(playTimes("welding 4.mp3", start).size(), 2u);
    for (int n = 0; n < 14; ++n) touchMove(kWeldAt[5] + Vec2(float(n % 2), 0));
    EXPECT_EQ(level->stepCount, 31);  // 98 is not past 98
    touchMove(kWeldAt[5]);
    EXPECT_EQ(level->stepCount, 32);
    EXPECT_EQ(level->rubBar->getPercentage(), 100);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(level->weldingDirt[size_t(k)]->getOpacity(), 255) << k;
        EXPECT_FALSE(level->weldingRing[size_t(k)]->isVisible()) << k;
    }
    EXPECT_FALSE(level->scilencerCrack1->isVisible());
    touchUp(kWeldAt[5]);
}

// A let-go part-way keeps the fill; taken again, the tool welds on to the end.
TEST_F(SmallCarTest, WeldingReleaseKeepsThePartialFillForTheNextPick) {
    playTo("# welding");
    touchDown(Vec2(150, 70));
    for (int n = 0; n < 10; ++n) touchMove(kWeldAt[1] + Vec2(float(n % 2), 0));
    touchUp(kWeldAt[1]);
    EXPECT_EQ(level->stepCount, 30);
    EXPECT_FALSE(level->weldingRing[1]->isVisible());
    runFor(0.5 + kFrame);
    touchDown(Vec2(150, 70));
    EXPECT_EQ(level->rubBar->getPercentage(), 10);
    EXPECT_EQ(level->weldingDirt[1]->getOpacity(), 120);
    for (int n = 0; n < 9; ++n) touchMove(kWeldAt[1] + Vec2(float(n % 2), 0));
    EXPECT_EQ(level->weldingRing[1]->getScale(), 0);
    touchUp(kWeldAt[1]);
    runFor(0.5 + kFrame);
    touchDown(Vec2(150, 70));
    EXPECT_EQ(level->weldingRing[1]->getScale(), 0);  // the welded spot's ring stays gone
    for (int i = 2; i <= 5 && level->stepCount == 31; ++i)
        for (int n = 0; n < 21 && level->stepCount == 31; ++n) touchMove(kWeldAt[i] + Vec2(float(n % 2), 0));
    EXPECT_EQ(level->stepCount, 32);
}

TEST_F(SmallCarTest, SprayTakesEachDirtSpotInNineteenEventsForTwentyOneOnTheBar) {
    playTo("# paint spray");
    ASSERT_EQ(level->stepCount, 32);
    touchDown(Vec2(150, 100));
    EXPECT_EQ(level->rubBar->getPercentage(), 0);
    EXPECT_EQ(activeCount("spray.mp3"), 1);
    for (int n = 0; n < 18; ++n) touchMove(kSprayAt[1] + Vec2(float(n % 2), 0));
    EXPECT_EQ(level->weldingDirt[1]->getOpacity(), 39);
    EXPECT_EQ(level->rubBar->getPercentage(), 18);
    touchMove(kSprayAt[1]);
    EXPECT_EQ(level->weldingDirt[1]->getOpacity(), 0);
    EXPECT_EQ(level->rubBar->getPercentage(), 21);
    touchMove(kSprayAt[1] + Vec2(1, 0));
    EXPECT_EQ(level->rubBar->getPercentage(), 21);
    // Let go: the spray stops; taken again, the painted spot's ring stays gone.
    touchUp(kSprayAt[1]);
    runFor(0.5 + kFrame);
    EXPECT_EQ(activeCount("spray.mp3"), 0);
    touchDown(Vec2(150, 100));
    EXPECT_EQ(level->rubBar->getPercentage(), 21);
    EXPECT_TRUE(level->weldingRing[2]->isVisible());
    EXPECT_EQ(level->weldingRing[1]->getScale(), 0);
    for (int i = 2; i <= 4; ++i)
        for (int n = 0; n < 19; ++n) touchMove(kSprayAt[i] + Vec2(float(n % 2), 0));
    for (int n = 0; n < 14; ++n) touchMove(kSprayAt[5] + Vec2(float(n % 2), 0));
    EXPECT_EQ(level->stepCount, 33);
    touchMove(kSprayAt[5]);
    EXPECT_EQ(level->stepCount, 34);
    EXPECT_EQ(activeCount("spray.mp3"), 0);
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(level->weldingDirt[size_t(k)]->isVisible()) << k;
    touchUp(kSprayAt[5]);
    runFor(2.1);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_EQ(level->tapHintHand->getPosition(), Vec2(682, 415));
}

// A tool whose job tests a tip off the finger is drawn reaching that tip, so that a child who
// sees the tool brings the right place of it to the part.
TEST_F(SmallCarTest, ToolsThatWorkByTheirTipAreDrawnReachingIt) {
    struct Case {
        const char* marker;
        Vec2 thumb;
        Sprite* car_1_view::*use;
        bool tankOpened;  // the tank is tapped open first
    };
    const Case cases[] = {
        {"# vacuum", {150, 70}, &car_1_view::vacuumMachin, false},
        {"# front axle", {150, 70}, &car_1_view::screwDriwer, false},
        {"# welding", {150, 70}, &car_1_view::weldingToolUse, false},
        {"# paint spray", {150, 100}, &car_1_view::spray, false},
        {"# two oil drops", {150, 120}, &car_1_view::oilBottleUse, false},
        {"# petrol tank", {150, 70}, &car_1_view::useGlue, true},
    };
    const Vec2 finger(900, 650);  // the tips reach no part from here
    for (const Case& c : cases) {
        playTo(c.marker);
        if (c.tankOpened) {
            tap(Vec2(833, 425));
            runFor(1.6);
        }
        touchDown(c.thumb);
        touchMove((c.thumb + finger) * 0.5f);
        touchMove(finger);
        const Vec2 tip = level->tipProbe->getPosition();
        EXPECT_GT(tip.distance(finger), 70) << c.marker;  // the tip lies well off the finger
        EXPECT_TRUE(drawnReaching(level->*c.use, tip)) << c.marker;
    }
}

}  // namespace
}  // namespace smallcar_test
