// Ambulance level: the four screw jobs, their order, their waits and the screwdriver's returns.
#include "tests/levels/ambulance/ambulance_fixture.h"

using namespace eng;
using namespace testing_support;

namespace ambulance_test {
namespace {

// The probe sits 156 above the finger.
Vec2 fingerFor(const Node* screw) { return screw->getPosition() + Vec2(0, -156); }

class ScrewTest : public AmbulanceTest {
protected:
    // Picks the screwdriver and brings its probe onto the screw; lifts the finger there.
    void turn(const Node* screw) {
        touchDown(slot());
        touchMove(fingerFor(screw));
        touchUp(fingerFor(screw));
    }
    int plays(const std::string& file) const {
        int n = 0;
        for (const auto& f : soundsPlayed()) n += f == file;
        return n;
    }
};

TEST_F(ScrewTest, BatteryScrewsComeOutOneByOneInTheirOrder) {
    level->batteryPopup->setScale(1);
    openStage(3);
    turn(level->batteryScrews[1]);  // screw 2 before screw 1 does nothing
    EXPECT_EQ(level->batteryScrewNext, 1);
    EXPECT_EQ(level->batteryScrews[1]->getRotation(), 0.0f);
    runFor(0.6);  // the screwdriver flew back
    turn(level->batteryScrews[0]);
    EXPECT_EQ(level->screwsOutInHand, 2);
    runFor(1.9);
    EXPECT_EQ(level->batteryScrewNext, 1);  // still turning
    EXPECT_EQ(level->screwdriverReady, 2);
    runFor(0.1);
    EXPECT_EQ(level->batteryScrewNext, 2);
    EXPECT_EQ(level->batteryScrews[0]->getFile(), "Battery_Screw_Open_brellan.png");
    EXPECT_EQ(level->screwdriverReady, 2);  // the screwdriver is still on its way back
    runFor(0.5);
    EXPECT_EQ(level->screwdriverReady, 1);
    EXPECT_TRUE(level->screwdriverThumb->isVisible());
    for (int i = 1; i < 4; ++i) {
        turn(level->batteryScrews[i]);
        runFor(2.6);
    }
    EXPECT_EQ(level->batteryScrewNext, 5);
    EXPECT_EQ(level->coverTapState, 0);
    runFor(1.0);  // plate out 3 has taken the screwdriver away: the cover may be tapped
    EXPECT_EQ(level->coverTapState, 1);
    EXPECT_EQ(plays("magical_stars.mp3"), 1);  // one celebration, after the fourth screw
}

TEST_F(ScrewTest, BatteryScrewsGoBackInAnyOrderEachOnce) {
    level->batteryPopup->setScale(1);
    level->toolGo(17);  // the cover and its screws come back, to be turned in; plate in 17 follows
    runFor(1.1);
    ASSERT_EQ(level->batteryScrews[2]->getRotation(), 0.0f);
    runFor(1.1);
    const Node* third = level->batteryScrews[2];
    const Vec2 thirdFinger = fingerFor(third);
    turn(third);
    EXPECT_EQ(level->batteryScrewsIn, 1);
    EXPECT_NE(level->batteryScrews[2]->getRotation(), 0.0f);
    EXPECT_TRUE(near(third->getPosition(), Vec2(803.16f, 547.20f)));  // straight to its home
    runFor(2.8);
    // The fitted screw is never accepted again, even where it stood.
    touchDown(slot());
    touchMove(thirdFinger);
    touchMove(fingerFor(third));
    touchUp(fingerFor(third));
    EXPECT_EQ(level->batteryScrewsIn, 1);
    runFor(0.6);
    for (int i : {0, 3, 1}) {
        turn(level->batteryScrews[i]);
        if (i != 1) runFor(2.8);
    }
    EXPECT_EQ(level->screwdriverJob, 2);
    EXPECT_EQ(level->screwsInInHand, 3);
    // Job end and the last screw's return run together: plate out at 2.5 s, ready at 2.7 s.
    const int before = plays("popup_close.mp3");
    runFor(2.45);
    EXPECT_EQ(plays("popup_close.mp3"), before);
    runFor(0.1);
    EXPECT_EQ(plays("popup_close.mp3"), before + 1);
    EXPECT_EQ(level->screwdriverReady, 2);
}

// After the last screw of a screws-in job, the per-screw return ends while plate out slides the
// thumbnail away: it arms nothing, so a touch on the leaving thumbnail takes no screwdriver.
struct LastScrewCase {
    const char* name;
    float plateOut;  // the plate out that brings the screws back
    float settle;    // until the screws and the screwdriver are there
    bool battery;
    int nextJob;     // the screwdriver job after this one
    bool comesBack;  // the next plate in brings the screwdriver again
};
// Test names and messages show the case by its name, not its bytes.
void PrintTo(const LastScrewCase& c, std::ostream* os) { *os << c.name; }

class LastScrewTest : public ScrewTest, public ::testing::WithParamInterface<LastScrewCase> {};

TEST_P(LastScrewTest, TheLastReturnArmsNothingWhilePlateOutTakesTheThumbnail) {
    const LastScrewCase& c = GetParam();
    level->batteryPopup->setScale(1);
    for (auto* s : level->engineScrews) s->setScale(1);
    level->toolGo(c.plateOut);
    runFor(c.settle);
    ASSERT_EQ(level->screwdriverReady, 1) << c.name;
    Sprite* const* screws = c.battery ? level->batteryScrews : level->engineScrews;
    const int count = c.battery ? 4 : 3;
    for (int i = 0; i < count; ++i) {
        turn(screws[i]);
        runFor(2.8);  // past the return at 2.7 s
    }
    EXPECT_EQ(level->screwdriverJob, c.nextJob);
    EXPECT_EQ(level->screwdriverReady, 2);
    EXPECT_TRUE(near(level->screwdriverUse->getPosition(), slot())) << c.name;  // flew home once
    const Vec2 leaving = level->screwdriverThumb->getPosition();
    ASSERT_GT(leaving.x, 0);  // still on screen, sliding off
    touchDown(leaving);
    touchMove(leaving + Vec2(0, 200));
    EXPECT_FALSE(level->screwdriverUse->isVisible());
    EXPECT_NE(level->engineScrewsOutInHand, 1);
    EXPECT_NE(level->engineScrewsInInHand, 1);
    touchUp(leaving + Vec2(0, 200));
    runFor(2.5);
    EXPECT_FALSE(level->screwdriverUse->isVisible());
    EXPECT_EQ(level->screwdriverReady, c.comesBack ? 1 : 2);
    if (c.comesBack) {
        EXPECT_TRUE(near(level->screwdriverThumb->getPosition(), slot()));
    } else {
        EXPECT_LT(level->screwdriverThumb->getPositionX(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, LastScrewTest,
                         ::testing::Values(LastScrewCase{"battery", 17, 2.1f, true, 2, true},
                                           LastScrewCase{"engine", 24, 3.2f, false, 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrewTest, EngineScrewsOutHaveNoCelebrationAndTheLastOneOpensTheEngineMarker) {
    for (auto* s : level->engineScrews) s->setScale(1);
    openStage(18);
    for (int i = 0; i < 3; ++i) {
        turn(level->engineScrews[i]);
        EXPECT_EQ(level->engineScrewsOut, i < 2 ? i + 1 : 5);
        runFor(2.6);
    }
    EXPECT_EQ(level->screwdriverJob, 3);
    EXPECT_EQ(level->engineScrews[2]->getFile(), "Screw_Open_brellan.png");
    EXPECT_EQ(level->engineTapState, 1);
    EXPECT_TRUE(near(level->engineMarker->getPosition(), Vec2(464.23f, 296.4f)));
    runFor(1.0);
    EXPECT_EQ(plays("magical_stars.mp3"), 0);
    // The last screw sends no per-screw return: the thumbnail left with the plate.
    EXPECT_LT(level->screwdriverThumb->getPositionX(), 0);
}

}  // namespace
}  // namespace ambulance_test
