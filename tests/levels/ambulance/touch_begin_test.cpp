// Ambulance level: taps on markers and parts between jobs, and picks of thumbnails.
#include "tests/levels/ambulance/ambulance_fixture.h"

using namespace eng;
using namespace testing_support;

namespace ambulance_test {
namespace {

int plateSounds() {
    int n = 0;
    for (const auto& f : soundsPlayed()) n += f == "tool_plate_come_go.mp3";
    return n;
}

// One light unit per tap, the second only once the first has gone down; then the taps are over
// and the tester's plate comes once.
TEST_F(AmbulanceTest, LightUnitsComeOffOnePerTapAndOpenTheTesterOnce) {
    level->batteryPopup->setScale(1);
    level->toolGo(5);
    runFor(1.6);  // the blower has left and the two markers pulse
    ASSERT_EQ(level->lightTapState, 1);
    const Vec2 upper = level->pulseMarkers[0]->getPosition(), lower = level->pulseMarkers[1]->getPosition();
    AudioEngine::instance().reset();

    tap(upper);
    EXPECT_EQ(level->lightTapCount, 1);
    EXPECT_TRUE(near(level->celebrationPoint, Vec2(504.79f, 438.0f)));  // where the circuit was
    EXPECT_TRUE(near(level->pulseMarkers[0]->getPosition(), upper + Vec2(0, -500)));
    tap(lower);  // too soon: the first unit is still going down
    EXPECT_EQ(level->lightTapCount, 1);
    runFor(1.05);
    EXPECT_TRUE(near(level->lightSockets[0]->getPosition(), upper + Vec2(0, -500)));
    tap(lower);
    EXPECT_EQ(level->lightTapCount, 3);
    EXPECT_EQ(level->lightTapState, 2);
    EXPECT_EQ(plateSounds(), 1);  // plate in 6

    runFor(1.1);
    tap(level->pulseMarkers[0]->getPosition());  // the tester's target answers no tap
    tap(lower);
    EXPECT_EQ(level->lightTapCount, 3);
    EXPECT_EQ(plateSounds(), 1);
    level->pulseMarkers[0]->setPosition(Vec2(0, -500));  // as a finished test leaves it
    touchDown(slot());
    EXPECT_EQ(level->testerInHand, 1);
    EXPECT_TRUE(near(level->pulseMarkers[0]->getPosition(), Vec2(527.32f, 325.2f)));
}

// A thumbnail that is still sliding in, before its stage has named the job, is not taken: a tap
// then would hide it and leave nothing in the hand.
TEST_F(AmbulanceTest, ThumbnailStillSlidingInBeforeItsJobIsSetIsNotTaken) {
    struct Case {
        const char* name;
        float stage;
        Sprite* thumb;
        const int* inHand;
    };
    level->batteryPopup->setScale(1);
    level->enginePopup->setScale(1);
    const Case cases[] = {
        {"mirror 1", 13, level->mirrorThumb, &level->mirrorInHand[0]},
        {"yellow pulley", 21, level->pulleyThumbs[0], &level->pulleyInHand[0]},
    };
    for (const Case& c : cases) {
        level->toolCome(c.stage);
        runFor(0.8);
        const Vec2 sliding = c.thumb->getPosition();
        tap(sliding);
        EXPECT_TRUE(c.thumb->isVisible()) << c.name;
        runFor(0.3);  // landed: the stage's job is set
        touchDown(c.thumb->getPosition());
        EXPECT_EQ(*c.inHand, 1) << c.name;
        EXPECT_FALSE(c.thumb->isVisible()) << c.name;
        touchUp(Vec2(900, 650));
        runFor(0.6);
    }
}

// A tool whose job tests a tip off the finger is drawn reaching that tip, so that a child who
// sees the tool brings the right place of it to the part.
TEST_F(AmbulanceTest, ToolsThatWorkByTheirTipAreDrawnReachingIt) {
    struct Case {
        const char* name;
        float stage;
        Sprite* use;
    };
    level->batteryPopup->setScale(1);
    level->enginePopup->setScale(1);
    const Case cases[] = {
        {"water hose", 1, level->hoseUse},
        {"screwdriver", 3, level->screwdriverUse},
        {"air blower", 5, level->blowerUse},
        {"tester", 6, level->testerUse},
        {"pliers at the cable", 7, level->pliersUse},
        {"oil can", 20, level->oilCanUse},
    };
    const Vec2 finger(700, 560);  // the tips reach no part from here
    for (const Case& c : cases) {
        openStage(c.stage);
        touchDown(slot());
        touchMove(finger);
        const Vec2 tip = level->tipProbe->getPosition();
        EXPECT_GT(tip.distance(finger), 100) << c.name;  // the tip lies well off the finger
        EXPECT_TRUE(drawnReaching(c.use, tip)) << c.name;
        touchUp(Vec2(900, 650));
        runFor(0.6);
    }
}

}  // namespace
}  // namespace ambulance_test
