// Ambulance level: plate in and plate out of the stage chain.
#include "tests/levels/ambulance/ambulance_fixture.h"

using namespace eng;
using namespace testing_support;

namespace ambulance_test {
namespace {

TEST_F(AmbulanceTest, StageNumbersOutsideTheChainOnlyParkTheProbeAndPlayTheSound) {
    struct Case {
        bool plateIn;
        float k;
    };
    const Case cases[] = {{true, 0}, {true, 30}, {true, 2.5f}, {true, -1}, {false, 0}, {false, 31}, {false, 7.5f}};
    for (const Case& c : cases) {
        AudioEngine::instance().reset();
        level->tipProbe->setPosition(Vec2(300, 300));
        if (c.plateIn)
            level->toolCome(c.k);
        else
            level->toolGo(c.k);
        EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"tool_plate_come_go.mp3"}) << c.k;
        EXPECT_EQ(level->toolPlate->getNumberOfRunningActions(), 0) << c.k;
        EXPECT_TRUE(near(level->tipProbe->getPosition(), c.plateIn ? Vec2(-200, 100) : Vec2(300, 300))) << c.k;
    }
}

TEST_F(AmbulanceTest, EmptyPlatesReceiveDamagedCircuitsAndTheOldTank) {
    openStage(11);
    EXPECT_TRUE(near(level->toolPlate->getPosition(), Vec2(176.68f, 84)));
    level->toolPlate->setPosition(Vec2(-200, 84));
    openStage(11);  // a second time, for the second circuit
    EXPECT_TRUE(near(level->toolPlate->getPosition(), Vec2(176.68f, 84)));
    for (auto* thumb : {level->hoseThumb, level->tissueThumb, level->screwdriverThumb, level->pliersThumb,
                        level->blowerThumb, level->testerThumb, level->cableThumb, level->panelLightThumb,
                        level->circuitThumb, level->mirrorThumb, level->paperThumb, level->brushThumb,
                        level->oilCanThumb, level->wrenchThumb, level->newTankThumb})
        EXPECT_LT(thumb->getPositionX(), 0) << thumb->getFile();

    level->toolCome(26);  // its closure rides on the plate's own move
    runFor(0.95);
    EXPECT_EQ(level->oldTankReady, 0);
    runFor(0.1);
    EXPECT_EQ(level->oldTankReady, 1);
}

TEST_F(AmbulanceTest, PlateOut24ClosesTheEnginePopupThenBringsTheScrewdriver) {
    level->enginePopup->setScale(1);
    level->toolGo(24);
    for (auto* s : level->engineScrews) {
        EXPECT_EQ(s->getRotation(), 0.0f);
        EXPECT_NEAR(s->getPositionY(), -1200, 1e-3);
    }
    runFor(1.0);
    EXPECT_EQ(level->enginePopup->getScaleX(), 1.0f);
    runFor(0.25);  // closed in 0.2 s after the thumbnail's 1 s move
    EXPECT_EQ(level->enginePopup->getScaleX(), 0.0f);
    EXPECT_EQ(level->screwdriverJob, 0);
    runFor(0.8);  // plate in 24 at 2 s
    EXPECT_GT(level->screwdriverThumb->getPositionX(), -200);
    runFor(1.0);
    EXPECT_EQ(level->screwdriverReady, 1);
    EXPECT_EQ(level->screwdriverJob, 3);
}

TEST_F(AmbulanceTest, PlateOut17BringsTheCoverScrewsBackFromTheLeft) {
    for (auto* s : level->batteryScrews) s->setRotation(40);
    level->toolGo(17);
    for (auto* s : level->batteryScrews) {
        EXPECT_EQ(s->getRotation(), 0.0f);
        EXPECT_NEAR(s->getPositionX(), -200.04f, 1e-3);
    }
    runFor(1.05);
    EXPECT_TRUE(near(level->batteryScrews[2]->getPosition(), Vec2(805.86f, 513.6f)));
    EXPECT_TRUE(near(level->batteryCover->getPosition(), Vec2(512, 384)));
}

// Tapped before the screwdriver's thumbnail has left, the marker is not armed again as it leaves.
TEST_F(AmbulanceTest, PlateOut19ArmsTheEngineMarkerAtOnceAndOnlyOnce) {
    level->toolGo(19);
    EXPECT_EQ(level->engineTapState, 1);
    EXPECT_TRUE(near(level->engineMarker->getPosition(), Vec2(464.23f, 296.4f)));
    tap(Vec2(464.23f, 296.4f));
    EXPECT_EQ(level->engineTapState, 2);
    runFor(1.05);
    EXPECT_EQ(level->engineTapState, 2);
}

// The battery marker can be tapped as soon as the tissues are done, before the tissue box has flown
// home and sent the plate away; the engine marker as soon as the screwdriver is home from the last
// engine screw, while the plate leaves. Either tap calls the plate back for the next tool: it comes
// and stays, under the tool it brings, whenever the tap falls.
TEST_F(AmbulanceTest, ThePlateCalledBackWhileItIsSentAwayComesAndStays) {
    struct Case {
        const char* job;
        bool tissues;  // else the engine screws
        double tapAt;  // after the job's end
    };
    const Case cases[] = {
        {"tissues, tapped before the plate leaves", true, 0.2},
        {"tissues, tapped while it leaves", true, 1.0},
        {"engine screws, tapped while it leaves", false, 0.3},
    };
    const Vec2 plateIn(176.68f, 84);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        freshEngine();
        openWithMoreApps();
        runFrames(1);
        startStages();  // the tap marker shown, the plate in
        ASSERT_TRUE(near(level->toolPlate->getPosition(), plateIn));
        if (c.tissues) {
            level->tissueInHand = 1;
            level->oilDirt[0]->setOpacity(0);
            level->rubBar->setPercentage(99);
            touchDown(Vec2(600, 700));
            touchMove(Vec2(610, 700));
            touchUp(Vec2(610, 700));
            ASSERT_EQ(level->batteryTapState, 1);
        } else {
            level->toolGo(19);
        }
        runFor(c.tapAt);
        tap(c.tissues ? Vec2(850.03f, 183.6f) : Vec2(464.23f, 296.4f));
        ASSERT_EQ(c.tissues ? level->batteryTapState : level->engineTapState, 2);
        runFor(2.5);
        EXPECT_TRUE(near(level->toolPlate->getPosition(), plateIn)) << level->toolPlate->getPositionX();
        EXPECT_TRUE(near((c.tissues ? level->screwdriverThumb : level->brushThumb)->getPosition(), slot()));
    }
}

}  // namespace
}  // namespace ambulance_test
