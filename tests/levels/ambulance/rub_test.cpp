// Ambulance level: the rub jobs end on exactly the hit the float bar arithmetic gives.
#include "tests/levels/ambulance/ambulance_fixture.h"

using namespace eng;
using namespace testing_support;

namespace ambulance_test {
namespace {

// Moves that alternate by one unit around p, so every event lands at the same spot.
void rubAt(Vec2 p, int events) {
    for (int i = 0; i < events; ++i) touchMove(p + Vec2(i % 2 ? -0.5f : 0.5f, 0));
}

TEST_F(AmbulanceTest, HoseEndsOnTheTwoHundredFiftiethHit) {
    startStages();
    touchDown(Vec2(231.66f, 73.2f));
    ASSERT_EQ(level->hoseInHand, 1);
    const Vec2 onSmoke(454, 67);  // the probe, 215 above, covers the smoke
    rubAt(onSmoke, 249);
    EXPECT_EQ(level->hoseInHand, 1);
    EXPECT_EQ(level->smoke->getOpacity(), 6);
    EXPECT_LT(level->rubBar->getPercentage(), 98.0f);
    EXPECT_NEAR(level->engineSmoke->getScale(), 1.0f - 249 * 0.004f, 1e-4f);
    rubAt(onSmoke, 1);
    EXPECT_EQ(level->hoseInHand, 2);
    EXPECT_EQ(level->smoke->getOpacity(), 5);
    EXPECT_EQ(level->rubBar->getPercentage(), 0.0f);  // reset at the end
    EXPECT_EQ(level->engineSmoke->getScale(), 0.0f);
    EXPECT_EQ(AudioEngine::instance().state(level->hoseSoundId), AudioState::Unknown);
    runFor(0.55);
    EXPECT_TRUE(near(level->hoseUse->getPosition(), Vec2(231.66f, 73.2f)));
    EXPECT_FALSE(level->hoseUse->isVisible());
}

TEST_F(AmbulanceTest, TissueEndsOnTheThreeHundredSeventyFifthHitAndArmsTheBattery) {
    startStages();
    openStage(2);
    touchDown(Vec2(225.35f, 118.8f));
    ASSERT_EQ(level->tissueInHand, 1);
    const Vec2 onAllStains(150, 430);  // the tissue covers the three stains: three hits an event
    rubAt(onAllStains, 124);
    EXPECT_EQ(level->tissueInHand, 1);
    EXPECT_NEAR(level->rubBar->getPercentage(), 372 * 0.2614, 0.01);
    rubAt(onAllStains, 1);
    EXPECT_EQ(level->tissueInHand, 2);
    EXPECT_EQ(level->batteryTapState, 1);
    // Only the stain whose visit ended the job is cleared fully.
    EXPECT_EQ(level->oilDirt[0]->getOpacity(), 5);
    EXPECT_EQ(level->oilDirt[1]->getOpacity(), 5);
    EXPECT_EQ(level->oilDirt[2]->getOpacity(), 0);
    EXPECT_TRUE(near(level->tapMarker->getPosition(), Vec2(850.03f, 183.60f)));
}

TEST_F(AmbulanceTest, BlowerNeedsFiveHundredAndOneHits) {
    level->batteryPopup->setScale(1);
    openStage(5);
    touchDown(Vec2(228.06f, 88.8f));
    ASSERT_EQ(level->blowerInHand, 1);
    // The probe sits 154 left and 67 above the finger; each dust sprite takes 251 hits.
    rubAt(Vec2(642.56f, 353), 260);
    EXPECT_EQ(level->dust[0]->getOpacity(), 4);
    rubAt(Vec2(663.3f, 243), 249);  // 500 hits: just under 98 %
    EXPECT_EQ(level->blowerInHand, 1);
    EXPECT_LT(level->rubBar->getPercentage(), 98.0f);
    EXPECT_GT(level->rubBar->getPercentage(), 97.99f);
    rubAt(Vec2(663.3f, 243), 1);
    EXPECT_EQ(level->blowerInHand, 2);
    EXPECT_EQ(level->dust[1]->getOpacity(), 5);
}

TEST_F(AmbulanceTest, BrushClearsTheDirtAt255AndEndsAt417EvenWhileReleasedBetween) {
    level->enginePopup->setScale(1);
    openStage(19);
    const Vec2 onDirt(547.15f, 332.4f);
    touchDown(Vec2(228.06f, 88.8f));
    rubAt(onDirt, 200);
    // A release keeps the bar and the dirt's opacity; the next pick goes on from there.
    touchUp(onDirt);
    EXPECT_EQ(level->brushInHand, 2);
    const float kept = level->rubBar->getPercentage();
    runFor(0.6);
    EXPECT_EQ(level->brushInHand, 0);
    EXPECT_EQ(level->rubBar->getPercentage(), kept);
    touchDown(Vec2(228.06f, 88.8f));
    rubAt(onDirt, 55);
    EXPECT_EQ(level->engineDirt->getOpacity(), 0);
    rubAt(onDirt, 161);
    EXPECT_EQ(level->brushInHand, 1);
    rubAt(onDirt, 1);
    EXPECT_EQ(level->brushInHand, 2);
}

}  // namespace
}  // namespace ambulance_test
