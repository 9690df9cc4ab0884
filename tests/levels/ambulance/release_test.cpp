// Ambulance level: a tool released before its job is done flies back to its plate slot and can
// be picked again only once it has landed.
#include "tests/levels/ambulance/ambulance_fixture.h"

using namespace eng;
using namespace testing_support;

namespace ambulance_test {
namespace {

struct FlyCase {
    const char* name;
    float stage;
    Sprite* AmbulanceView::*thumb;
    Sprite* AmbulanceView::*use;
    int AmbulanceView::*inHand;
    Vec2 slot;
    Vec2 hintFrom;  // the step's hint starts again at the release; (0, 0) for none
};
// Test names and messages show the case by its name, not its bytes.
void PrintTo(const FlyCase& c, std::ostream* os) { *os << c.name; }

class FlyBackTest : public AmbulanceTest, public ::testing::WithParamInterface<FlyCase> {};

TEST_P(FlyBackTest, ReleasedToolFliesToItsSlotAndRearmsOnLanding) {
    const FlyCase& c = GetParam();
    level->batteryPopup->setScale(1);
    level->enginePopup->setScale(1);
    openStage(c.stage);
    Sprite* thumb = level->*c.thumb;
    Sprite* use = level->*c.use;
    const Vec2 away(900, 650);  // touches nothing

    touchDown(c.slot);
    ASSERT_EQ(level->*c.inHand, 1) << c.name;
    EXPECT_FALSE(thumb->isVisible());
    touchMove(away);
    EXPECT_TRUE(near(use->getPosition(), away));
    touchUp(away);
    EXPECT_EQ(level->*c.inHand, 2);
    if (c.hintFrom != Vec2()) {
        EXPECT_TRUE(near(level->hintHand->getPosition(), c.hintFrom)) << c.name;
    }

    runFor(0.25);  // in flight: a tap on the slot picks nothing
    tap(c.slot);
    EXPECT_EQ(level->*c.inHand, 2);
    runFor(0.3);
    EXPECT_TRUE(near(use->getPosition(), c.slot)) << c.name;
    EXPECT_FALSE(use->isVisible());
    EXPECT_TRUE(thumb->isVisible());
    touchDown(c.slot);
    EXPECT_EQ(level->*c.inHand, 1) << c.name;
}

const Vec2 kSlot(228.06f, 88.8f);
INSTANTIATE_TEST_SUITE_P(
    Tools, FlyBackTest,
    ::testing::Values(
        FlyCase{"hose", 1, &AmbulanceView::hoseThumb, &AmbulanceView::hoseUse, &AmbulanceView::hoseInHand,
                {231.66f, 73.2f}, {329.92f, 97.2f}},
        FlyCase{"tissues", 2, &AmbulanceView::tissueThumb, &AmbulanceView::tissueUse, &AmbulanceView::tissueInHand,
                {225.35f, 118.8f}, {316.39f, 114.0f}},
        FlyCase{"screwdriver", 3, &AmbulanceView::screwdriverThumb, &AmbulanceView::screwdriverUse,
                &AmbulanceView::screwsOutInHand, kSlot, {}},
        FlyCase{"blower", 5, &AmbulanceView::blowerThumb, &AmbulanceView::blowerUse, &AmbulanceView::blowerInHand,
                kSlot, {341.63f, 99.6f}},
        FlyCase{"tester", 6, &AmbulanceView::testerThumb, &AmbulanceView::testerUse, &AmbulanceView::testerInHand,
                kSlot, {358.76f, 100.8f}},
        FlyCase{"cable", 8, &AmbulanceView::cableThumb, &AmbulanceView::cableUse, &AmbulanceView::cableInHand, kSlot,
                {356.06f, 75.6f}},
        FlyCase{"brush", 19, &AmbulanceView::brushThumb, &AmbulanceView::brushUse, &AmbulanceView::brushInHand,
                kSlot, {351.55f, 97.2f}},
        FlyCase{"oil can", 20, &AmbulanceView::oilCanThumb, &AmbulanceView::oilCanUse, &AmbulanceView::oilingInHand,
                kSlot, {328.11f, 82.8f}},
        FlyCase{"wrench", 25, &AmbulanceView::wrenchThumb, &AmbulanceView::wrenchUse, &AmbulanceView::capOpenInHand,
                kSlot, {348.85f, 102.0f}},
        FlyCase{"new paper", 16, &AmbulanceView::paperThumb, &AmbulanceView::paper, &AmbulanceView::newPaperInHand,
                kSlot, {349.75f, 94.8f}},
        FlyCase{"new tank", 27, &AmbulanceView::newTankThumb, &AmbulanceView::newTankUse,
                &AmbulanceView::newTankInHand, kSlot, {331.72f, 91.2f}},
        FlyCase{"tank filling", 29, &AmbulanceView::oilCanThumb, &AmbulanceView::oilCanUse,
                &AmbulanceView::tankFillInHand, kSlot, {337.13f, 91.2f}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// A released tool keeps no in-hand flag, so a finished pliers job can never run again.
TEST_F(AmbulanceTest, PliersReleaseClearsTheJobAndAFinishedJobNeverRearms) {
    level->batteryPopup->setScale(1);
    openStage(4);
    const Vec2 onMarker = level->paperMarker->getPosition();
    touchDown(kSlot);
    touchMove(Vec2(900, 650));
    touchUp(Vec2(900, 650));
    EXPECT_EQ(level->paperPullInHand, 0);
    // A new finger over the marker without a pick moves nothing.
    touchDown(Vec2(900, 650));
    touchMove(onMarker);
    touchUp(onMarker);
    EXPECT_EQ(level->paperPullInHand, 0);
    EXPECT_TRUE(level->paperMarker->isVisible());
    runFor(0.6);

    AudioEngine::instance().reset();
    touchDown(kSlot);
    touchMove(onMarker);
    EXPECT_EQ(level->paperPullInHand, 2);
    touchUp(onMarker);
    // The hidden thumbnail still sits on the plate: touching it again picks nothing.
    runFor(0.5);
    touchDown(kSlot);
    EXPECT_FALSE(level->pliersUse->getPosition() == kSlot && level->pliersUse->isVisible());
    touchMove(onMarker);
    touchUp(onMarker);
    EXPECT_EQ(level->paperPullInHand, 2);
    runFor(6);
    int plates = 0;
    for (const auto& f : soundsPlayed()) plates += f == "tool_plate_come_go.mp3";
    EXPECT_EQ(plates, 2);  // plate out 4 and plate in 5, once each
    EXPECT_EQ(level->blowerReady, 1);
}

// The pliers are taken again in flight: they stay at the finger, visible, their thumbnail hidden,
// and the job still finishes.
struct PliersCase {
    const char* name;
    float stage;
    int AmbulanceView::*inHand;
    int done;  // the flag once the job is finished
};
// Test names and messages show the case by its name, not its bytes.
void PrintTo(const PliersCase& c, std::ostream* os) { *os << c.name; }

class PliersInFlightTest : public AmbulanceTest, public ::testing::WithParamInterface<PliersCase> {};

TEST_P(PliersInFlightTest, TakenAgainInFlightTheyStayInTheHand) {
    const PliersCase& c = GetParam();
    level->batteryPopup->setScale(1);
    openStage(c.stage);
    const Vec2 finish = c.stage == 4 ? level->paperMarker->getPosition()
                                     : level->cableMarker->getPosition() + Vec2(6, -136);  // probe above
    const Vec2 away(900, 650);
    touchDown(kSlot);
    touchMove(away);
    touchUp(away);
    ASSERT_EQ(level->*c.inHand, 0) << c.name;
    runFor(0.2);
    touchDown(kSlot);
    EXPECT_EQ(level->*c.inHand, 1) << c.name;
    touchMove(away);
    runFor(0.5);  // past the end of the cancelled flight
    EXPECT_TRUE(level->pliersUse->isVisible()) << c.name;
    EXPECT_TRUE(near(level->pliersUse->getPosition(), away));
    EXPECT_FALSE(level->pliersThumb->isVisible());
    touchMove(finish);
    EXPECT_EQ(level->*c.inHand, c.done) << c.name;
    touchUp(finish);
}

INSTANTIATE_TEST_SUITE_P(Jobs, PliersInFlightTest,
                         ::testing::Values(PliersCase{"paper", 4, &AmbulanceView::paperPullInHand, 2},
                                           PliersCase{"cable", 7, &AmbulanceView::cableCutInHand, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The cable cut ends its pliers job at the hit: lifting the finger during the cut and touching
// the plate again run nothing more, and the next stage comes once.
TEST_F(AmbulanceTest, CableCutRunsOnceAndBringsTheNewCableOnce) {
    level->batteryPopup->setScale(1);
    openStage(7);
    level->pliersUse->setTexture("Pilers_Use_02_brellan.png");  // as the paper job left it
    touchDown(kSlot);
    EXPECT_EQ(level->pliersUse->getFile(), "Pilers_Use_01_brellan.png");
    ASSERT_EQ(level->cableCutInHand, 1);
    const Vec2 onCable = level->cableMarker->getPosition() + Vec2(6, -136);  // the probe is held above
    AudioEngine::instance().reset();
    touchMove(onCable);
    EXPECT_EQ(level->cableCutInHand, 3);
    EXPECT_EQ(level->cableCutStep, 2);
    touchUp(onCable);
    EXPECT_EQ(level->cableCutInHand, 3);
    touchDown(kSlot);
    touchMove(onCable);
    touchUp(onCable);
    runFor(2.05);
    EXPECT_EQ(level->cableCutInHand, 2);
    EXPECT_FALSE(level->damagedCable->isVisible());
    runFor(3);
    int plates = 0, plucks = 0;
    for (const auto& f : soundsPlayed()) {
        plates += f == "tool_plate_come_go.mp3";
        plucks += f == "plucker pluck.mp3";
    }
    EXPECT_EQ(plucks, 1);
    EXPECT_EQ(plates, 2);  // plate out 7 and plate in 8, once each
    EXPECT_TRUE(near(level->cableThumb->getPosition(), kSlot));
}

TEST_F(AmbulanceTest, CarriedPartsGoBackToTheirPlacesAndCanBeTakenAgain) {
    level->batteryPopup->setScale(1);
    level->circuitTapState = 1;
    const Vec2 socket(504.79f, 438.0f);
    touchDown(socket);
    EXPECT_EQ(level->damagedCircuitInHand[0], 1);
    touchMove(Vec2(700, 600));
    touchUp(Vec2(700, 600));
    EXPECT_TRUE(near(level->damagedCircuits[0]->getPosition(), socket));
    EXPECT_EQ(level->circuitTapState, 1);
    EXPECT_TRUE(near(level->hintHand->getPosition(), Vec2(578.70f, 442.8f)));

    level->oldTankReady = 1;
    level->oilTank->setScale(1);
    const Vec2 tank(115.38f, 430.8f);
    touchDown(tank);
    EXPECT_EQ(level->oldTankInHand, 1);
    touchMove(Vec2(700, 600));
    touchUp(Vec2(700, 600));
    runFrames(2);
    EXPECT_TRUE(near(level->oilTank->getPosition(), tank));
    EXPECT_EQ(level->oldTankReady, 1);
}

TEST_F(AmbulanceTest, WrenchReleaseClearsBothWrenchJobs) {
    openStage(28);  // tighten
    touchDown(kSlot);
    EXPECT_EQ(level->capTightenInHand, 1);
    level->capOpenInHand = 1;
    touchUp(Vec2(900, 650));
    EXPECT_EQ(level->capOpenInHand, 2);
    EXPECT_EQ(level->capTightenInHand, 2);
    runFor(0.55);
    touchDown(kSlot);
    EXPECT_EQ(level->capTightenInHand, 1);
}

}  // namespace
}  // namespace ambulance_test
