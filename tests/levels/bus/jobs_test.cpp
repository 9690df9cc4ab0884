// Bus level: the picker's looping sound, the welding order, the wire taps' order, the net that
// stays where it is let go, a second finger while a tool is in the hand, and the tools drawn
// reaching their tips.
#include "tests/levels/bus/bus_fixture.h"

using namespace eng;
using namespace testing_support;

namespace bus_test {
namespace {

TEST_F(BusTest, PickerLoosensTheHornWithItsLoopingSoundThenTheHornTaps) {
    level->insidePopup->setScale(1);
    readyAt(16, level->pickerToolThumb);
    tap(Vec2(542, 362));  // the horn does not come off before it is loosened
    EXPECT_EQ(level->stepCount, 16);
    pickAndMove(Vec2(150, 70), Vec2(542, 362));
    ASSERT_EQ(level->stepCount, 18);
    touchUp(Vec2(542, 362));
    EXPECT_TRUE(playing("put_price.mp3"));
    runFor(1.1 + kFrame);
    EXPECT_FALSE(playing("put_price.mp3"));
    runFor(1.1 - kFrame);
    EXPECT_TRUE(near(level->steeringHorn->getPosition(), Vec2(552, 362)));
    EXPECT_FLOAT_EQ(level->steeringHorn->getRotation(), -5);
    runFor(0.3 + kFrame);
    EXPECT_EQ(level->isBusy, 0);
    tap(Vec2(552, 362));
    EXPECT_EQ(level->stepCount, 19);
}

TEST_F(BusTest, WeldsInAnyOrderLightTheLampsTopDownAndSurviveARelease) {
    level->circuitPopup->setScale(1);
    readyAt(45, level->weldingToolThumb);
    // The torch tip lies 150 left of and 108 above the tool's point.
    const Vec2 spot3(656 + 150, 278 - 108), spot1(172 + 150, 419 - 108), spot2(582 + 150, 174 - 108);
    pickAndMove(Vec2(150, 70), spot3);
    EXPECT_EQ(level->weldCount, 2);
    EXPECT_EQ(level->weldSpot[3]->getOpacity(), 254);
    EXPECT_FALSE(level->lightOff[1]->isVisible());  // the top lamp lights first
    EXPECT_TRUE(level->lightOff[3]->isVisible());
    EXPECT_TRUE(level->doneParticle->isVisible());
    touchMove(spot3 + Vec2(1, 0));  // the welded spot does not weld twice
    EXPECT_EQ(level->weldCount, 2);
    EXPECT_EQ(played("light_on.mp3"), 1);
    touchUp(spot3);
    EXPECT_EQ(level->stepCount, 45);
    EXPECT_FALSE(level->weldSpot[1]->isVisible());
    EXPECT_FALSE(level->doneParticle->isVisible());
    runFor(0.5 + kFrame);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_FALSE(level->dragHintHand->isVisible());  // no hint after this release
    EXPECT_FALSE(level->weldSpot[1]->isVisible());
    pickAndMove(Vec2(150, 70), spot1);
    EXPECT_EQ(level->weldCount, 3);  // set to 1 only when still 0
    EXPECT_EQ(played("welding 4.mp3"), 1);  // within its 1.78 s guard
    touchUp(spot1);
    runFor(0.5 + kFrame);
    // The next pick shows the spots again; the welded ones stay invisible at scale 0.
    touchDown(Vec2(150, 70));
    EXPECT_TRUE(level->weldSpot[3]->isVisible());
    EXPECT_EQ(level->weldSpot[3]->getScale(), 0);
    const long lightsBefore = played("light_on.mp3");  // the intro has lit the garage meanwhile
    touchMove(spot2);
    EXPECT_EQ(level->weldCount, 4);
    EXPECT_EQ(level->stepCount, 47);
    EXPECT_EQ(played("light_on.mp3") - lightsBefore, 1);
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(level->lightOff[i]->isVisible()) << i;
    touchUp(spot2);
    runFor(2.5 + kFrame);
    EXPECT_EQ(level->circuitPopup->getScale(), 0);
}

TEST_F(BusTest, CircuitWiresComeOutOnlyInTheirOrder) {
    level->circuitPopup->setScale(1);
    readyAt(39, nullptr);
    tap(Vec2(470, 155));  // pink before yellow: nothing
    EXPECT_EQ(level->stepCount, 39);
    tap(Vec2(255, 330));
    EXPECT_EQ(level->stepCount, 40);
    EXPECT_TRUE(level->yellowWire[2]->isVisible());
    tap(Vec2(255, 330));  // during the 0.5 s busy wait: nothing
    EXPECT_EQ(level->stepCount, 40);
    runFor(0.5 + kFrame);
    EXPECT_TRUE(near(level->tapHintHand->getPosition(), Vec2(160, 375)));
    const int order[][3] = {{255, 330, 41}, {470, 155, 42}, {470, 155, 43}, {740, 405, 44}, {740, 405, 45}};
    for (const auto& o : order) {
        tap(Vec2(float(o[0]), float(o[1])));
        EXPECT_EQ(level->stepCount, o[2]);
        runFor(0.5 + kFrame);
    }
    EXPECT_TRUE(level->redWire[3]->isVisible());
    EXPECT_EQ(level->isBusy, 1);  // plate in clears it when the welding tool has come
    runFor(1.0 + 1.0);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_TRUE(near(level->weldingToolThumb->getPosition(), Vec2(150, 70)));
}

TEST_F(BusTest, NetLetGoAwayFromTheAirConditionerStaysAndTheNextMoveDragsItOn) {
    level->acPopup->setScale(1);
    readyAt(95, level->acNetThumb);
    drag(Vec2(150, 70), Vec2(150, 650));
    EXPECT_EQ(level->stepCount, 96);
    EXPECT_EQ(played("tool_back_to_place.mp3"), 0);
    EXPECT_TRUE(near(level->acNetThumb->getPosition(), Vec2(150, 650)));
    // A new touch, wherever it begins, moves the net on.
    touchDown(Vec2(900, 650));
    touchMove(Vec2(512, 384));
    EXPECT_EQ(level->stepCount, 97);
    EXPECT_TRUE(level->acNetFitted->isVisible());
    touchUp(Vec2(512, 384));
    runFor(4.5 + 1.0 + kFrame);
    EXPECT_EQ(level->isBusy, 0);
    const Vec2 place[5] = {{}, {161, 534}, {253, 200}, {773, 204}, {862, 531}};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(level->screw13[k]->isVisible()) << k;  // the loose screws are back in the cover
        EXPECT_TRUE(near(level->screw13[k]->getPosition(), place[k])) << k;
    }
    EXPECT_TRUE(near(level->acPopupFront->getPosition(), Vec2(512, 384)));
}

TEST_F(BusTest, ASecondFingerLetsGoOfTheToolTheFirstHeld) {
    readyAt(5, level->wrenchThumb);
    touchDown(Vec2(150, 70), 1);
    touchMove(Vec2(400, 400), 1);
    EXPECT_EQ(level->stepCount, 6);
    touchDown(Vec2(600, 600), 2);  // the wrench goes home as from a let-go
    EXPECT_EQ(level->stepCount, 5);
    EXPECT_EQ(played("tool_back_to_place.mp3"), 1);
    touchMove(Vec2(300, 300), 1);  // the first finger carries nothing now
    EXPECT_FALSE(near(level->wrenchUse->getPosition(), Vec2(300, 300)));
    runFor(0.5 + kFrame);
    EXPECT_TRUE(level->wrenchThumb->isVisible());
    touchUp(Vec2(300, 300), 1);
    touchUp(Vec2(600, 600), 2);
    EXPECT_EQ(played("tool_back_to_place.mp3"), 1);
    EXPECT_EQ(played("pick_up_tool.mp3"), 1);
}

// A tool whose job tests a tip off the finger is drawn reaching that tip, so that a child who
// sees the tool brings the right place of it to the part.
TEST_F(BusTest, ToolsThatWorkByTheirTipAreDrawnReachingIt) {
    struct Case {
        const char* name;
        int step;
        Sprite* thumb;
        Sprite* use;
    };
    level->insidePopup->setScale(1);
    const Case cases[] = {
        {"petrol nozzle", 0, level->petrolNozzle, level->petrolNozzleUse},
        {"glue", 30, level->glueThumb, level->glueUse},
        {"welding tool", 45, level->weldingToolThumb, level->weldingToolUse},
        {"grover", 89, level->groverThumb, level->groverUse},
        {"water tool", 91, level->waterToolThumb1, level->waterToolUse1},
        {"dryer", 93, level->dryerThumb, level->dryerUse},
    };
    const Vec2 finger(600, 600);  // the tips reach no part from here
    for (const Case& c : cases) {
        readyAt(c.step, c.thumb);
        pickAndMove(Vec2(150, 70), finger);
        const Vec2 tip = level->tipProbe->getPosition();
        EXPECT_GT(tip.distance(finger), 100) << c.name;  // the tip lies well off the finger
        EXPECT_TRUE(drawnReaching(c.use, tip)) << c.name;
        touchUp(finger);
        runFor(1.1);
    }
}

}  // namespace
}  // namespace bus_test
