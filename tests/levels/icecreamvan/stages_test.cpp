// The stage chain: plate in and plate out, their flags, waits and popups.
#include "tests/levels/icecreamvan/van_fixture.h"

namespace van_test {
namespace {

using namespace testing_support;
using eng::Vec2;

TEST_F(VanTest, UnknownStageOnlyParksTheProbeAndPlaysThePlate) {
    level->tipProbe->setPosition({300, 300});
    eng::AudioEngine::instance().reset();
    level->toolCome(2.5f);
    level->toolGo(22.5f);
    EXPECT_EQ(level->tipProbe->getPosition(), Vec2(-200, 100));
    EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"tool_plate_come_go.mp3", "tool_plate_come_go.mp3"}));
    EXPECT_EQ(level->toolPlate->getNumberOfRunningActions(), 0);
    EXPECT_EQ(level->acidReady, 0);
}

TEST_F(VanTest, ReadyFlagWaitsForTheSlide) {
    level->toolCome(2);
    for (auto* r : level->screwRings) EXPECT_TRUE(r->isVisible());
    runFor(0.5);
    tap({201.01f, 146.40f});  // mid-slide: the thumbnail is not there and not ready
    EXPECT_EQ(level->acidInHand, 0);
    runFor(0.6);
    EXPECT_EQ(level->acidReady, 1);
    EXPECT_TRUE(near(level->toolPlate->getPosition(), {176.675919f, 84.000191f}));
    touchDown({201.01f, 146.40f});
    EXPECT_EQ(level->acidInHand, 1);
    EXPECT_EQ(level->acidReady, 2);
    EXPECT_TRUE(level->acidUse->isVisible());
    EXPECT_FALSE(level->acidThumb->isVisible());
}

// The jack and the air pump are dragged themselves. Taken as they slid in, the slide went on under
// the finger and after the let-go, leaving them off their slots; they are taken once in place.
TEST_F(VanTest, TheJackAndTheAirPumpAreTakenOnlyOnceOnThePlate) {
    struct Case {
        const char* part;
        float stage;
        eng::Sprite* VanView::*thumb;
        int VanView::*inHand;
        Vec2 slot;
    };
    const Case cases[] = {
        {"jack", 1, &VanView::jackThumb, &VanView::jackInHand, {297.464722f, 153.600204f}},
        {"air pump", 13, &VanView::airPumpThumb, &VanView::airPumpInHand, {216.337906f, 129.600204f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        eng::Sprite* thumb = level->*c.thumb;
        level->toolCome(c.stage);
        runFor(0.4);
        const Vec2 caught = thumb->getPosition();
        touchDown(caught);
        EXPECT_EQ(level->*c.inHand, 0);
        touchMove(caught + Vec2(0, 200));
        runFor(0.3);
        touchUp(caught + Vec2(0, 200));
        runFor(1);
        EXPECT_TRUE(near(thumb->getPosition(), c.slot));
        // In place: taken, let go, and taken again on its way home, it stays in the hand.
        touchDown(c.slot);
        EXPECT_EQ(level->*c.inHand, 1);
        touchMove({600, 600});
        touchUp({600, 600});
        runFor(0.2);
        touchDown(thumb->getPosition());
        touchMove({610, 600});
        runFor(1);
        EXPECT_TRUE(near(thumb->getPosition(), {610, 600}));
        touchUp({610, 600});
        runFor(1);
        EXPECT_TRUE(near(thumb->getPosition(), c.slot));
    }
}

// A plate out that starts while the plate still slides in leaves to its place off the screen, the
// rest of the slide in not added on. (The jack is now taken only once on the plate, so play no
// longer reaches this; the guard stays for any step that ends early.)
TEST_F(VanTest, APlateOutDuringTheSlideInEndsWhereAPlateOutEnds) {
    level->toolCome(1);
    runFor(0.5);
    level->toolGo(1);
    runFor(1.05);
    EXPECT_TRUE(near(level->toolPlate->getPosition(), {-200, 84.000191f}));
}

TEST_F(VanTest, PlateOutChainsTheNextPlateIn) {
    openStage(5);
    level->toolGo(5);
    runFor(1.05);
    // The brush has left; the hose is on its way with its own hint.
    EXPECT_TRUE(near(level->brushThumb->getPosition(), {-200, 114.000214f}));
    EXPECT_EQ(level->hoseReady, 0);
    runFor(1.05);
    EXPECT_EQ(level->hoseReady, 1);
    EXPECT_TRUE(near(level->hoseThumb->getPosition(), {232.563278f, 126.000206f}));
    EXPECT_EQ(playTimes("tool_plate_come_go.mp3").size(), 3u);
}

TEST_F(VanTest, TapedTubeCanBeTappedOnlyAfterTheTapeHasLeft) {
    level->wheelPopup->setScale(1);
    level->tubePopup->setScale(1);
    level->toolGo(9);
    EXPECT_EQ(level->wheelHole->getFile(), "tube_ani_1_van.png");
    EXPECT_EQ(level->tapeStrip->getPosition(), Vec2(2000, 100));
    tap({600, 300});
    EXPECT_EQ(level->tubeTapReady, 0);
    runFor(1.05);
    EXPECT_EQ(level->tubeTapReady, 1);
    EXPECT_EQ(level->tubePopup->getScaleX(), 0);
}

TEST_F(VanTest, QuickTubeTapsOpenTheNewMiddleOnce) {
    level->wheelPopup->setScale(1);  // open: what lies in a shut popup is not taken
    level->tubeTapReady = 1;
    tap({600, 300});
    runFor(0.2);
    tap({600, 300});  // queues a second late change
    runFor(0.35);
    EXPECT_EQ(level->tubeTapReady, 2);
    EXPECT_EQ(level->wheelHole->getFile(), "tube_ani_2_van.png");
    tap({600, 300});  // before the second change is due
    EXPECT_EQ(level->tubeTapReady, 3);
    runFor(1.2);
    // The late change must not reopen the tap and bring the new middle a second time.
    EXPECT_EQ(level->tubeTapReady, 3);
    EXPECT_EQ(level->wheelHole->getFile(), "tube_ani_3_van.png");
    tap({600, 300});
    EXPECT_EQ(level->tubeTapReady, 3);
    EXPECT_EQ(playTimes("tool_plate_come_go.mp3").size(), 1u);
}

TEST_F(VanTest, FinishedTowelIsNotPickedAgainDuringTheNextSlide) {
    // The inside towel job is done; stage 17 brings the same towel for the air conditioner, and
    // its round changes only when the slide ends.
    level->towelInHand = VanView::kDone;
    level->toolCome(17);
    runFor(0.9);
    touchDown(level->towelThumb->getPosition());
    EXPECT_NE(level->towelInHand, 1);
    EXPECT_EQ(level->acTowelInHand, 0);
    EXPECT_FALSE(level->towelUse->isVisible());
    touchUp(level->towelThumb->getPosition());
    runFor(0.2);
    touchDown({222.65f, 87.6f});
    EXPECT_EQ(level->acTowelInHand, 1);
    EXPECT_EQ(level->towelInHand, VanView::kDone);
}

TEST_F(VanTest, WiresDoneSwapsWiringForBattery) {
    level->wirePopup->setScale(1);
    const double t = now();
    level->toolGo(18);
    EXPECT_EQ(level->plugReady, 1);
    runFor(1.35);
    EXPECT_EQ(level->wirePopup->getScaleX(), 0);
    EXPECT_EQ(level->batteryPopup->getScaleX(), 0);
    runFor(0.9);
    EXPECT_EQ(level->batteryPopup->getScaleX(), 1);
    const auto opened = playTimes("popup_open.mp3", t);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NEAR(opened[0], 2.0, 1.5 / 60);
    EXPECT_TRUE(near(level->hintHand->getPosition(), {633.69f, 164.40f}));
}

// The battery popup opens 2 s after the last wire, with the plug's hand. Until then the plug is
// in a popup still shut: a touch where it lies takes nothing, and the hand comes as it would.
TEST_F(VanTest, ThePlugIsTakenOnlyOnceItsPopupOpensWithItsHand) {
    for (bool touchedEarly : {false, true}) {
        SCOPED_TRACE(touchedEarly);
        freshEngine();
        open();
        level->wirePopup->setScale(1);
        level->toolGo(18);
        const double from = now();
        runFor(0.3);
        if (touchedEarly) drag({594, 20}, {774, 128});
        ASSERT_EQ(level->plugInHand, 0);
        EXPECT_EQ(level->plugReady, 1);
        runFor(from + 3.4 - now());
        EXPECT_TRUE(level->hintHand->isVisible());
        EXPECT_GT(level->hintHand->getNumberOfRunningActions(), 0u);
        drag({594, 20}, {774, 128});
        EXPECT_EQ(level->plugInHand, 2);
    }
}

TEST_F(VanTest, AirPumpPlateOutClosesTheWheelAndArmsTheHandle) {
    level->wheelPopup->setScale(1);
    level->handleState = 2;
    level->toolGo(13);
    EXPECT_EQ(level->brokenWheel->getFile(), "fix_wheel_van.png");
    runFor(1.25);
    EXPECT_EQ(level->handleState, 2);
    runFor(0.1);
    EXPECT_EQ(level->handleState, 3);
    EXPECT_EQ(level->wheelPopup->getScaleX(), 0);
    for (auto* u : level->newScrewUses) EXPECT_TRUE(near(u->getPosition(), {2000, 100}));
    EXPECT_TRUE(near(level->hintHand->getPosition(), {708.51f, 123.60f}));
}

TEST_F(VanTest, LastPlateOutBringsTheNextButtonAndTheEnd) {
    level->headlightPopup->setScale(1);
    const double t = now();
    level->toolGo(22);
    runFor(0.95);
    EXPECT_EQ(level->nextButton->getPositionX(), -200);
    runFor(0.1);
    EXPECT_TRUE(near(level->nextButton->getPosition(), {963, 703}));
    EXPECT_FALSE(level->viewEndParticle);
    runFor(0.5);
    ASSERT_TRUE(level->viewEndParticle);
    const auto cheer = playTimes("cheer.mp3", t);
    ASSERT_EQ(cheer.size(), 1u);
    EXPECT_NEAR(cheer[0], 1.5, 1.5 / 60);
    EXPECT_EQ(level->headlightPopup->getScaleX(), 0);
}

}  // namespace
}  // namespace van_test
