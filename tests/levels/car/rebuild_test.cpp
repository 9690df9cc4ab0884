// Steps 21 to 57: crane parts, part panel 1, spray, mirror to glass, stickers and the level end.
#include <functional>
#include <string>

#include "app/game_state.h"
#include "tests/levels/car/car_fixture.h"

using namespace eng;
using namespace car_test;

namespace {

TEST_F(CarTest, CranePartReleaseRestoresItAndLandingHappensOnce) {
    playTo(Stage::CraneParts);
    ASSERT_EQ(level->stepCounter, 21);
    EXPECT_EQ(level->partCrane->getPosition(), Vec2(771, 768));
    EXPECT_EQ(level->cranePart[1]->getPosition(), Vec2(723, 426));
    // Released short of the shadow: crane and body back at once, pickable again.
    drag({771, 700}, {700, 700});
    EXPECT_EQ(level->cranePartState, 0);
    EXPECT_EQ(level->partCrane->getPosition(), Vec2(771, 768));
    EXPECT_EQ(level->cranePart[1]->getPosition(), Vec2(723, 426));
    // Below y 480 the crane rests on the line while the body keeps its lowest y.
    touchDown({771, 700});
    EXPECT_EQ(level->cranePartState, 1);
    touchMove({900, 300});
    EXPECT_EQ(level->partCrane->getPosition(), Vec2(900, 480));
    EXPECT_EQ(level->cranePart[1]->getPosition(), Vec2(840, 132));
    touchMove({560, 657});
    EXPECT_EQ(level->cranePartState, 2);
    EXPECT_EQ(level->cranePart[1]->getPosition(), Vec2(500, 300));
    EXPECT_EQ(level->cranePart[1]->getOpacity(), 254);
    EXPECT_EQ(level->stepCounter, 23);
    touchMove({560, 640});  // no second landing
    touchUp({560, 640});
    EXPECT_EQ(level->cranePartState, 2);
    EXPECT_EQ(playTimes("select.mp3", t0).size(), 1u);
    EXPECT_EQ(playTimes("tool_fly_back copy.mp3", t0).size(), 1u);
}

// The crane slides in with the next body part a few seconds after each landing, and the furnace
// pieces slide out of the dustbin. Touched on the way, let go at once or held past the slide, they
// are taken only once in place, and they stay where the next drag and its hint start.
TEST_F(CarTest, APartStillSlidingInIsTakenOnlyOnceInPlace) {
    struct Case {
        const char* part;
        std::function<eng::Node*(Car_View*)> reach;  // from open(), to the part on its way in
        Vec2 home, takeAt;                           // its place, and a point on it there
        std::function<bool(Car_View*)> taken;
        bool crane;                                  // with body part 2 on its hook
    };
    const Case cases[] = {
        {"crane",
         [this](Car_View* l) -> eng::Node* {
             play(Stage::Crane, Stage::CraneParts);
             drag({771, 700}, {560, 657});
             runFor(5.8);  // half way in
             return l->partCrane;
         },
         {771, 768}, {771, 700}, [](Car_View* l) { return l->cranePartState == 4; }, true},
        {"furnace piece",
         [this](Car_View* l) -> eng::Node* {
             play(Stage::Crane, Stage::Dustbin);
             for (Vec2 p : floorParts()) {
                 drag(p, {843, 254});
                 runFor(0.6);
             }
             Node* piece = l->carPart[13];
             for (int i = 0; i < 1000 && !(piece->isVisible() && piece->getPositionX() < 1010); ++i) runFor(kFrame);
             return piece;
         },
         {863, 219}, {863, 219}, [](Car_View* l) { return l->pieceFlag[0] == 1; }, false},
    };
    for (const Case& c : cases) {
        for (double held : {0.0, 1.0}) {
            SCOPED_TRACE(std::string(c.part) + (held > 0 ? ", held" : ""));
            testing_support::freshEngine();
            open();
            Node* part = c.reach(level);
            const Vec2 at = part->getPosition() + (c.takeAt - c.home);
            ASSERT_LT(at.x, 1024);
            ASSERT_GT(part->getNumberOfRunningActions(), 0u);
            touchDown(at);
            EXPECT_FALSE(c.taken(level));
            runFor(held);
            touchUp(at);
            runFor(1);
            EXPECT_EQ(part->getPosition(), c.home);
            if (c.crane) {
                EXPECT_EQ(level->cranePart[2]->getPosition(), Vec2(759, 416));
            }
            touchDown(c.takeAt);
            EXPECT_TRUE(c.taken(level));
            if (c.crane) {
                touchMove({422, 652});  // and it lands body part 2
                EXPECT_EQ(level->stepCounter, 25);
            }
            touchUp(c.takeAt);
        }
    }
}

TEST_F(CarTest, TheFrameLandsWhileTheCraneRestsOnItsLine) {
    playTo(Stage::CraneParts);
    std::vector<int> steps;
    for (Vec2 to : {Vec2(560, 657), Vec2(422, 652), Vec2(569, 653)}) {
        drag({771, 700}, to);
        steps.push_back(level->stepCounter);
        runFor(6.2);
    }
    EXPECT_EQ(steps, (std::vector<int>{23, 25, 27}));
    touchDown({771, 700});
    touchMove({480, 459});
    EXPECT_EQ(level->partCrane->getPositionY(), 480);
    EXPECT_EQ(level->cranePartState, 11);
    EXPECT_EQ(level->cranePart[4]->getPosition(), Vec2(477, 193));
    EXPECT_EQ(level->stepCounter, 28);
    touchUp({480, 459});
    runFor(6.1);
    EXPECT_EQ(level->stepCounter, 29);
    EXPECT_EQ(level->partCrane->getPosition(), Vec2(2771, 768));
}

TEST_F(CarTest, PanelOnePartsLightUpInTurnAndFlyBackToTheirCopies) {
    playTo(Stage::PanelOne);
    ASSERT_EQ(level->stepCounter, 29);
    EXPECT_EQ(level->panel[1]->getPosition(), Vec2(504, 82));
    // Tyre 1 is dim until both bearings are in.
    tap({433, 82});
    EXPECT_EQ(level->tyreState, 0);
    // Bearing 1 released beside its hub: its copy shows in the thumbnail's place and picks again.
    drag({314, 81}, {500, 500});
    EXPECT_EQ(level->bearingState, 0);
    runFor(0.6);
    EXPECT_TRUE(level->bearingCopy[1]->isVisible());
    EXPECT_FALSE(level->bearingThumb[1]->isVisible());
    drag({314, 81}, {278, 213});
    EXPECT_EQ(level->bearingState, 2);
    EXPECT_EQ(level->bearingUse[1]->getPosition(), Vec2(273, 208));
    EXPECT_EQ(level->bearingUse[1]->getOpacity(), 254);
    tap({314, 81});  // bearing 2 not yet lit
    EXPECT_EQ(level->bearingState, 2);
    runFor(0.8);
    drag({314, 81}, {687, 213});
    EXPECT_EQ(level->bearingState, 4);
    EXPECT_EQ(level->stepCounter, 30);
    runFor(0.8);
    drag({433, 82}, {279, 209});
    runFor(0.8);
    drag({433, 82}, {686, 209});
    EXPECT_EQ(level->tyreState, 4);
    EXPECT_EQ(level->stepCounter, 32);
    runFor(1.1);
    EXPECT_EQ(level->stepCounter, 33);
    EXPECT_EQ(level->frontBumperThumb->getOpacity(), 255);
    // A bumper fits as soon as its box meets its outline shadow's.
    drag({533, 84}, {191, 226});
    EXPECT_EQ(level->frontBumperState, 2);
    EXPECT_EQ(level->frontBumperUse->getOpacity(), 253);
    EXPECT_FALSE(level->frontBumperShadow->isVisible());
}

TEST_F(CarTest, APartTakenAgainInItsFlightStaysInTheHand) {
    playTo(Stage::PanelOne);
    drag({314, 81}, {500, 500});
    runFor(0.2);
    touchDown({314, 81});  // from the pick copy's box, while the bearing still flies back
    EXPECT_EQ(level->bearingState, 1);
    touchMove({400, 400});
    runFor(1);
    EXPECT_TRUE(level->bearingUse[1]->isVisible());
    EXPECT_EQ(level->bearingUse[1]->getPosition(), Vec2(400, 400));
    EXPECT_FALSE(level->bearingCopy[1]->isVisible());
    touchMove({278, 213});
    EXPECT_EQ(level->bearingState, 2);
}

TEST_F(CarTest, StepThirtyStaysWhileTheTyresGoOnAndAnEarlyTyreEndCannotConfuseThePlates) {
    playTo(Stage::PanelOne);
    drag({314, 81}, {278, 213});
    runFor(0.8);
    drag({314, 81}, {687, 213});
    // The tyres fitted within 2 s of the second bearing: plate out 30 still closes only the bearings.
    runFor(0.8);
    drag({433, 82}, {279, 209});
    runFor(0.8);
    touchDown({433, 82});
    touchMove({686, 209});
    const double tyre2 = now();
    touchUp({686, 209});
    EXPECT_EQ(level->stepCounter, 32);
    runFor(0.45);
    EXPECT_EQ(level->stepCounter, 32);  // the plate out of 30 at 2 s did not run 32 early
    runUntil(tyre2 - t0 + 0.5 + kFrame);
    EXPECT_EQ(level->stepCounter, 33);
    runFor(1);
    EXPECT_EQ(level->bearingCopy[1]->getPosition(), Vec2(-686, 81));
}

TEST_F(CarTest, SprayFillsTheBarAtEvent248AndEndsOnEvent251) {
    playTo(Stage::Spray);
    ASSERT_EQ(level->stepCounter, 41);
    touchDown({220, 111});
    EXPECT_EQ(level->sprayState, 1);
    // The particle follows 80 above the finger, also beside the body.
    touchMove({100, 600});
    EXPECT_EQ(level->sprayParticle->getPosition(), Vec2(100, 680));
    EXPECT_EQ(level->rubBar->getPercentage(), 0);
    for (int i = 1; i <= 100; ++i) touchMove({i % 2 ? 495.0f : 505.0f, 300});
    // Released halfway: the work sound stops, the paint and the bar stay.
    touchUp({500, 300});
    EXPECT_EQ(level->paintedBody->getOpacity(), 101);
    EXPECT_EQ(activeCount("spray copy.mp3"), 0);
    EXPECT_TRUE(level->rubFrame->isVisible());
    runFor(0.6);
    touchDown({220, 111});
    EXPECT_EQ(AudioEngine::instance().state(level->spraySoundId), AudioState::Paused);
    int full = 0;
    for (int event = 101; event <= 260 && level->sprayState == 1; ++event) {
        touchMove({event % 2 ? 495.0f : 505.0f, 300});
        if (!full && level->rubBar->getPercentage() >= 100) full = event;
        if (level->sprayState == 2) {
            EXPECT_EQ(event, 251);
        }
    }
    EXPECT_EQ(full, 248);
    EXPECT_EQ(level->sprayState, 2);
    for (Sprite* s : {level->paintedBody, level->paintedFront, level->paintedRear, level->paintedHandle[1],
                      level->paintedHandle[2]}) {
        EXPECT_EQ(s->getOpacity(), 255);
        EXPECT_EQ(s->getRotation(), 1);
    }
    EXPECT_FALSE(level->rubBar->isVisible());
    touchUp({500, 300});
    runFor(2.1);
    EXPECT_EQ(level->stepCounter, 43);
    EXPECT_FALSE(level->cranePart[1]->isVisible());
}

TEST_F(CarTest, PanelTwoAndThreePartsWaitForTheirShadows) {
    playTo(Stage::Spray);
    touchDown({220, 111});
    while (level->sprayState == 1) touchMove({500, 300});
    const double painted = now();
    touchUp({500, 300});
    // Plate out 42 at 2 s, plate in 43 at 3 s; the mirror lights 3 s after that.
    runUntil(painted - t0 + 5.9);
    ASSERT_EQ(level->stepCounter, 43);
    EXPECT_EQ(level->fit[0].thumb->getOpacity(), 80);
    tap({290, 87});
    EXPECT_EQ(level->fitFlag[0], 0);
    runFor(0.2);
    EXPECT_EQ(level->fit[0].thumb->getOpacity(), 255);
    // Dragged away and released: fly-back; then fitted.
    drag({290, 87}, {700, 600});
    EXPECT_EQ(level->fitFlag[0], 0);
    runFor(0.6);
    EXPECT_TRUE(level->fit[0].copy->isVisible());
    drag({290, 87}, {330, 322});
    EXPECT_EQ(level->fitFlag[0], 2);
    EXPECT_EQ(level->fit[0].use->getPosition(), Vec2(330, 322));
    EXPECT_EQ(level->stepCounter, 44);
    runFor(1.5);
    const auto moves = CarTest::fitMoves();
    for (size_t i = 1; i < moves.size(); ++i) {
        SCOPED_TRACE(i);
        drag(moves[i].first, moves[i].second);
        EXPECT_EQ(level->fitFlag[i], 2);
        EXPECT_EQ(level->fit[i].use->getOpacity(), 253);
        runFor(i == 4 ? 2.6 : 1.5);
    }
    EXPECT_EQ(level->fit[6].shadow->getOpacity(), 80);
    EXPECT_EQ(level->stepCounter, 57);
}

TEST_F(CarTest, TheFirstStickerPickEndsTheLevelOnce) {
    playTo(Stage::Stickers);
    ASSERT_EQ(level->stepCounter, 57);
    // The stickers are taken only from 3.5 s after the plate in.
    tap({317, 86});
    EXPECT_EQ(level->stickerFlag, 0);
    EXPECT_EQ(level->carSticker[1]->getPosition(), Vec2(317, 86));
    runFor(2.6);
    touchDown({317, 86});
    const double first = now();
    touchMove({450, 300});
    touchUp({450, 300});
    EXPECT_EQ(level->carSticker[1]->getPosition(), Vec2(450, 300));
    EXPECT_EQ(level->carSticker[1]->getOpacity(), 254);
    EXPECT_FALSE(level->hand[1]->isVisible());
    // Taken again from where it lies; then another sticker.
    drag({450, 300}, {600, 320});
    EXPECT_EQ(level->carSticker[1]->getPosition(), Vec2(600, 320));
    drag({432, 80}, {300, 330});
    EXPECT_EQ(level->pickedSticker, 2);
    runUntil(first - t0 + 0.75);
    EXPECT_FALSE(level->nextButton->isVisible());
    runUntil(first - t0 + 1.85);
    EXPECT_EQ(level->nextButton->getPosition(), Vec2(963, 703));
    runUntil(first - t0 + 6.1);
    EXPECT_EQ(playTimes("Claping.mp3", t0).size(), 1u);
    EXPECT_EQ(playTimes("mini_particles.mp3", t0).size(), 1u);
    EXPECT_FALSE(level->fullParticle->isVisible());
    EXPECT_EQ(level->stepCounter, 57);
    const int before = LEVELNO;
    tap({963, 703});
    EXPECT_EQ(LEVELNO, before + 1);
    resetGameState();
}

}  // namespace
