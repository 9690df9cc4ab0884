// Creation and intro of the small-car level, its corner buttons and back key, the walkthrough,
// and a replaced level that frees every node it made.
#include <gtest/gtest.h>

#include "app/design.h"
#include "tests/levels/smallcar/small_car_fixture.h"

namespace smallcar_test {
namespace {

using namespace eng;
using testing_support::runFor;
using testing_support::tap;

TEST_F(SmallCarTest, IntroLightsTheGarageBringsTheCarAndThenTheJack) {
    open();
    EXPECT_EQ(level->getTag(), 400);
    EXPECT_EQ(testing_support::hostCallNames().front(), "Screen_View_Name");
    // Nothing picks the jack before it is on the plate corner.
    runUntil(5.9);
    tap(Vec2(120, 70));
    EXPECT_EQ(level->stepCount, 0);
    runUntil(7.1);
    const std::vector<double> lamps = playTimes("light_on.mp3", t0);
    ASSERT_EQ(lamps.size(), 2u);  // one for the four lamps, one for the main lamp
    EXPECT_NEAR(lamps[0], 2.0, kFrame);
    EXPECT_NEAR(lamps[1], 3.0, kFrame);
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(level->light[size_t(i)]->isVisible());
    EXPECT_FALSE(level->carSkeleton->isVisible());
    EXPECT_TRUE(level->sideViewPopup->isVisible());
    EXPECT_EQ(level->jackThmb->getPosition(), Vec2(120, 70));
    ASSERT_EQ(playTimes("tool_come.mp3", t0).size(), 1u);
    EXPECT_NEAR(playTimes("tool_come.mp3", t0)[0], 6.0, kFrame);
    // Drag hint 0 runs from the plate corner towards the jack.
    EXPECT_GT(level->dragHintHand->getNumberOfRunningActions(), 0);
    EXPECT_GT(level->dragHintHand->getPositionX(), 75);
    EXPECT_EQ(level->stepCount, 0);
    EXPECT_EQ(level->isBusy, 0);
}

TEST_F(SmallCarTest, MoreAppsSwitchDecidesWhereTheGameButtonStands) {
    for (int full : {0, 1}) {
        SCOPED_TRACE(full);
        FullAdCheck = full;
        open();
        if (full == 0) {
            EXPECT_EQ(level->gameButton->getPosition(), Vec2(139, 700));
            EXPECT_EQ(level->moreButton->getPosition(), Vec2(2000, 2000));
        } else {
            EXPECT_EQ(level->gameButton->getPosition(), Vec2(228.056229f, 698.400452f));
            EXPECT_EQ(level->moreButton->getPosition(), Vec2(139, 700));
        }
        eng::resetEngine();
    }
}

TEST_F(SmallCarTest, AnyKeyPushesTheExitPopupAndTheNextSpotDoesNothingBeforeTheEnd) {
    open();
    LEVELNO = 4;
    runFor(1);
    tap(Vec2(963, 703));
    runFor(1.5);
    EXPECT_EQ(LEVELNO, 4);
    EXPECT_EQ(Director::getInstance()->getRunningScene()->screenName(), "car_1_view");
    testing_support::keyRelease(int(KeyCode::Menu));
    runFor(0.1);
    EXPECT_EQ(Director::getInstance()->getRunningScene()->screenName(), "Exit_PopUp_Ad_View");
}

TEST_F(SmallCarTest, ReplacingTheLevelFreesEveryNodeItMade) {
    testing_support::freshEngine();
    Director::getInstance()->runWithScene(Scene::create());
    runFor(0.1);
    const long before = Node::liveCount();
    Scene* s = car_1_view::createScene();
    Director::getInstance()->replaceScene(s);
    runFor(0.1);
    auto* l = static_cast<car_1_view*>(s->getChildren().front());
    // Into the level: a celebration and the jack in the hand.
    runFor(7.2);
    testing_support::touchDown(Vec2(120, 70));
    testing_support::touchMove(Vec2(200, 90));
    l->toolComplete(0);
    l->viewComplete(0);
    Director::getInstance()->replaceScene(Scene::create());
    testing_support::runFrames(3);
    EXPECT_EQ(Node::liveCount(), before);
}

TEST(SmallCarWalkthrough, PlaysToTheNextHubAndMeetsNoUnknownAsset) {
    const auto run = testing_support::playWalkthrough("smallcar", 4);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.trace.find("scene car_1_view"), std::string::npos);
    EXPECT_EQ(whichVehicle, 5);
    EXPECT_EQ(testing_support::firstUnknownAsset(run.trace), "");
    eng::resetEngine();
}

}  // namespace
}  // namespace smallcar_test
