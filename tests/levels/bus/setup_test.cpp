// Bus level: creation, the intro timeline, the corner buttons, the back key and the freed scene.
#include "tests/levels/bus/bus_fixture.h"

using namespace eng;
using namespace testing_support;

namespace bus_test {
namespace {

TEST_F(BusTest, CreationReportsItsNameAndStartsAtStepZero) {
    EXPECT_EQ(scene->screenName(), "busView");
    EXPECT_EQ(level->getTag(), 600);
    const auto calls = hostCallNames();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Screen_View_Name"), calls.end());
    EXPECT_EQ(level->stepCount, 0);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_EQ(level->rubBar->getPercentage(), 0);
    EXPECT_EQ(level->rubBar->getMidpoint(), Vec2(1, 0));
    EXPECT_EQ(level->rubBar->getBarChangeRate(), Vec2(0, 1));
    for (Node* popup : {level->insidePopup, level->circuitPopup, level->gearBoxPopup, level->fmPopup,
                        level->wireJoinPopup, level->acPopup})
        EXPECT_EQ(popup->getScale(), 0);
    EXPECT_FALSE(level->acNetPopup->isVisible());
    EXPECT_EQ(level->busSkeleton->currentAnimation(0), "wheel_animation");
    EXPECT_EQ(level->boySkeleton->currentAnimation(0), "happy");
}

TEST_F(BusTest, IntroShowsLampsBusAndNozzleOnTime) {
    const double t0 = now() - kFrame;  // the fixture ran one frame since creation
    runFor(2.0 - (now() - t0) - kFrame * 2);
    EXPECT_FALSE(level->light[1]->isVisible());
    EXPECT_EQ(played("light_on.mp3"), 0);
    runFor(kFrame * 4);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(level->light[i]->isVisible()) << i;
    EXPECT_EQ(played("light_on.mp3"), 1);
    EXPECT_FALSE(level->mainLight->isVisible());
    runFor(3.0 - (now() - t0) + kFrame);
    EXPECT_TRUE(level->mainLight->isVisible());
    EXPECT_EQ(played("light_on.mp3"), 2);
    runFor(4.5 - (now() - t0) - kFrame * 2);
    EXPECT_TRUE(level->busSkeleton->isVisible());
    EXPECT_FALSE(level->busBodyLayer->isVisible());
    runFor(kFrame * 4);
    EXPECT_FALSE(level->busSkeleton->isVisible());
    EXPECT_TRUE(level->busBodyLayer->isVisible());
    runFor(7.0 - (now() - t0) + kFrame);
    EXPECT_TRUE(near(level->petrolNozzle->getPosition(), Vec2(85, 40)));
    EXPECT_TRUE(near(level->boySkeleton->getPosition(), Vec2(-1200, 5)));
    EXPECT_EQ(played("tool_come.mp3"), 1);
    // Drag hint 0 runs from the plate to the tank.
    runFor(1.0);
    EXPECT_TRUE(level->dragHintHand->isVisible());
    EXPECT_TRUE(near(level->dragHintHand->getPosition(), Vec2(800, 250)));
}

// The nozzle can be taken as it slides in once it shows on the screen; off the screen it is not.
TEST_F(BusTest, NozzleCanBePickedWhileItSlidesInOnceOnTheScreen) {
    runFor(6.5);
    touchDown(level->petrolNozzle->getPosition());  // still off the screen's left edge
    EXPECT_EQ(level->stepCount, 0);
    EXPECT_EQ(level->isBusy, 0);
    touchUp(level->petrolNozzle->getPosition());
    runFor(0.45);
    const Vec2 mid = level->petrolNozzle->getPosition() + Vec2(20, 0);
    touchDown(mid);
    EXPECT_EQ(level->stepCount, 1);
    EXPECT_EQ(level->isBusy, 1);
    EXPECT_FALSE(level->petrolNozzle->isVisible());
    EXPECT_TRUE(level->petrolNozzleUse->isVisible());
    // The use sprite shows where it last stood until the first move.
    EXPECT_EQ(level->petrolNozzleUse->getPosition(), Vec2(0, 0));
    touchUp(mid);
    runFor(0.5 + kFrame);
    EXPECT_EQ(level->stepCount, 0);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_TRUE(level->petrolNozzle->isVisible());
    EXPECT_FALSE(level->petrolNozzleUse->isVisible());
}

TEST_F(BusTest, GameButtonTakesTheMoreButtonsPlaceWhenMoreAppsAreOff) {
    for (int full : {1, 0}) {
        freshEngine();
        resetGameState();
        FullAdCheck = full;
        Scene* s = busView::createScene();
        Director::getInstance()->runWithScene(s);
        auto* l = static_cast<busView*>(s->getChildren().at(0));
        EXPECT_TRUE(near(l->gameButton->getPosition(), full ? Vec2(228.06f, 698.4f) : Vec2(139, 700))) << full;
        EXPECT_FLOAT_EQ(l->gameButton->getScale(), 0.85f);
        EXPECT_TRUE(near(l->moreButton->getPosition(), full ? Vec2(139, 700) : Vec2(2000, 2000))) << full;
    }
}

TEST_F(BusTest, CornerButtonsWorkAtAnyStepAndTheStepTestsStillRun) {
    pastIntro();
    // The more button: the host's page of more apps; the nozzle pick is not on it.
    tap(Vec2(139, 700));
    const auto calls = hostCallNames();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "moreApps"), calls.end());
    EXPECT_EQ(played("pick_up_tool.mp3"), 1);
    // Busy or not, the level button pushes the exit popup.
    level->isBusy = 1;
    Scene* before = Director::getInstance()->getRunningScene();
    tap(Vec2(55, 700));
    EXPECT_NE(Director::getInstance()->getRunningScene(), before);
    EXPECT_EQ(played("genral_click.mp3"), 1);
}

TEST_F(BusTest, BackKeyPushesTheExitPopupAndLeavesTheLevelAlone) {
    runFor(3);
    keyRelease();
    runFrames(1);
    EXPECT_NE(Director::getInstance()->getRunningScene(), scene);
    EXPECT_EQ(level->stepCount, 0);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_EQ(played("genral_click.mp3"), 0);  // no sound of its own
}

TEST_F(BusTest, NextButtonActsOnceEvenWhenTappedTwice) {
    // Above the screen until the level end: a tap where it will arrive does nothing.
    tap(Vec2(963, 703));
    EXPECT_EQ(LEVELNO, 0);
    level->nextButton->setPosition(Vec2(963, 703));
    LEVELNO = 3;
    tap(Vec2(963, 703));
    tap(Vec2(963, 703));
    EXPECT_EQ(LEVELNO, 4);
    runFor(1.1);
    EXPECT_EQ(Director::getInstance()->getRunningScene()->screenName(), "Loading_Screen");
}

TEST_F(BusTest, ReplacingTheLevelFreesEveryNodeItMade) {
    Director::getInstance()->replaceScene(Scene::create());
    runFrames(2);
    const long before = Node::liveCount();
    Scene* s = busView::createScene();
    Director::getInstance()->replaceScene(s);
    runFrames(1);
    auto* l = static_cast<busView*>(s->getChildren().at(0));
    // Play in: the nozzle pours, a celebration adds its particles, a tool is in the hand.
    runFor(7.1);
    drag(Vec2(85, 40), Vec2(737, 170));
    runFor(1.0);
    l->toolComplete(0);
    l->viewComplete(0);
    Director::getInstance()->replaceScene(Scene::create());
    runFrames(3);
    EXPECT_EQ(Node::liveCount(), before);
}

}  // namespace
}  // namespace bus_test

namespace bus_test {
namespace {

TEST_F(BusTest, LeavingTheLevelMidJobStopsItsLoopingWorkSound) {
    pastIntro();
    drag(Vec2(85, 40), Vec2(737, 170));
    runFor(1.0);
    ASSERT_TRUE(playing("water pouring sound.mp3"));
    Director::getInstance()->replaceScene(Scene::create());
    runFrames(3);
    EXPECT_FALSE(playing("water pouring sound.mp3"));
}

}  // namespace
}  // namespace bus_test
