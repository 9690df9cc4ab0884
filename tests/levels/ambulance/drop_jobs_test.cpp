// Ambulance level: drop jobs of the battery popup, the engine popup and the oil tank.
#include "tests/levels/ambulance/ambulance_fixture.h"

using namespace eng;
using namespace testing_support;

namespace ambulance_test {
namespace {

const Vec2 kSlot(228.06f, 88.8f);

TEST_F(AmbulanceTest, PaperIsCarriedAwayFromWhereTheFingerWas) {
    level->batteryPopup->setScale(1);
    openStage(4);
    touchDown(kSlot);
    const Vec2 hit = level->paperMarker->getPosition() + Vec2(20, -10);
    touchMove(hit);
    EXPECT_EQ(level->paperPullInHand, 2);
    EXPECT_EQ(level->pliersUse->getFile(), "Pilers_Use_02_brellan.png");
    runFor(2.05);
    EXPECT_TRUE(near(level->paper->getPosition(), hit + Vec2(0, -500)));
    runFor(0.5);  // the pliers land at their slot, then plate out 4
    EXPECT_TRUE(near(level->pliersUse->getPosition(), kSlot));
    EXPECT_EQ(level->pliersJob, 0);
}

TEST_F(AmbulanceTest, NewCircuitFitsOnlyThroughItsSmallDropRect) {
    level->batteryPopup->setScale(1);
    openStage(12);
    touchDown(kSlot);
    // Close to the socket but 25 units off: the 40-unit circuit misses the 3 by 3 rect.
    touchMove(Vec2(498 + 1.5f, 446 + 1.5f + 25));
    EXPECT_EQ(level->circuitInHand[0], 1);
    touchMove(Vec2(498 + 1.5f, 446 + 1.5f));
    EXPECT_EQ(level->circuitInHand[0], 2);
    EXPECT_TRUE(near(level->circuitUses[0]->getPosition(), Vec2(504.79f, 438.0f)));
}

TEST_F(AmbulanceTest, OilingInAnyOrderEachPulleyOnceWithARepickBetween) {
    level->enginePopup->setScale(1);
    openStage(20);
    const Vec2 fingerOffset(89, 71);  // the small probe sits below and left of the finger
    for (int i : {2, 0}) {
        touchDown(kSlot);
        touchMove(level->enginePulleys[i]->getPosition() + fingerOffset);
        touchUp(level->enginePulleys[i]->getPosition() + fingerOffset);
        EXPECT_EQ(level->enginePulleys[i]->getOpacity(), 240);
        EXPECT_FALSE(level->oilPointMarkers[i]->isVisible());
        EXPECT_EQ(level->oilCanReady, 2);
        runFor(1.55);
        EXPECT_EQ(level->oilCanReady, 1);
    }
    // An oiled pulley is never oiled again.
    touchDown(kSlot);
    touchMove(level->enginePulleys[2]->getPosition() + fingerOffset);
    EXPECT_EQ(level->oilPointsDone, 2);
    EXPECT_EQ(level->oilingInHand, 1);
    touchMove(level->enginePulleys[1]->getPosition() + fingerOffset);
    EXPECT_EQ(level->oilPointsDone, 4);
    EXPECT_EQ(level->oilingInHand, 3);
    touchUp(level->enginePulleys[1]->getPosition() + fingerOffset);
    runFor(1.55);
    EXPECT_EQ(level->pulleyShadows[1]->getScale(), 1.0f);  // plate out 21
    EXPECT_TRUE(near(level->oilCanUse->getPosition(), kSlot));  // flew home once
}

TEST_F(AmbulanceTest, EachPulleyFitsOnlyOnItsOwnPlace) {
    level->enginePopup->setScale(1);
    openStage(22);  // the pink pulley
    touchDown(kSlot);
    EXPECT_EQ(level->pulleyInHand[1], 1);
    touchMove(level->oilPointMarkers[0]->getPosition());
    touchMove(level->oilPointMarkers[2]->getPosition());
    EXPECT_EQ(level->pulleyInHand[1], 1);
    touchMove(level->oilPointMarkers[1]->getPosition());
    EXPECT_EQ(level->pulleyInHand[1], 2);
    EXPECT_TRUE(near(level->pulleyUses[1]->getPosition(), Vec2(557.07f, 229.2f)));
}

TEST_F(AmbulanceTest, WrenchOpensTheCapAndTightensItBack) {
    level->oilTankScrew->setScale(1);
    openStage(25);
    const Vec2 cap = level->oilTankScrew->getPosition();
    touchDown(kSlot);
    const Vec2 hit = cap + Vec2(2, -20);  // the probe sits 20 above and 2 left of the finger
    touchMove(hit);
    EXPECT_EQ(level->capOpenInHand, 2);
    runFor(3.05);
    EXPECT_EQ(level->oilTankScrew->getFile(), "Oil_Tank_Screw_Open_brellan.png");
    EXPECT_TRUE(near(level->oilTankScrew->getPosition(), hit + Vec2(0, -500)));
    touchUp(hit);
    runFor(2.5);  // plate out 26 takes the wrench away

    level->toolGo(28);  // the cap slides back to be tightened
    runFor(2.1);
    EXPECT_EQ(level->oilTankScrew->getRotation(), 0.0f);
    EXPECT_EQ(level->wrenchJob, 1);
    touchDown(kSlot);
    touchMove(level->oilTankScrew->getPosition() + Vec2(2, -20));
    EXPECT_EQ(level->capTightenInHand, 2);
    runFor(3.05);
    EXPECT_TRUE(near(level->oilTankScrew->getPosition(), Vec2(169.46f, 308.4f)));
}

TEST_F(AmbulanceTest, NewTankAndFillingArmTheFinalTap) {
    openStage(27);
    touchDown(kSlot);
    EXPECT_TRUE(level->oilTankTop->isVisible());
    touchMove(Vec2(125.5f, 397.5f));
    EXPECT_EQ(level->newTankInHand, 2);
    EXPECT_TRUE(near(level->oilTankTop->getPosition(), Vec2(108.17f, 441.6f)));
    touchUp(Vec2(125.5f, 397.5f));

    openStage(29);
    touchDown(kSlot);
    EXPECT_EQ(level->tankFillInHand, 1);
    touchMove(Vec2(148.73f + 89, 506.4f + 71));
    EXPECT_EQ(level->tankFillInHand, 2);
    touchUp(Vec2(148.73f + 89, 506.4f + 71));
    runFor(2.05);  // 1.5 s wait, 0.5 s back to the slot, then plate out 30
    EXPECT_EQ(level->finalTapState, 0);
    runFor(1.0);
    EXPECT_EQ(level->finalTapState, 1);
}

}  // namespace
}  // namespace ambulance_test
