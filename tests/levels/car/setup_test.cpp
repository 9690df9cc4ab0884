// Creation, intro, corner buttons and back key of the car level.
#include "app/game_state.h"
#include "tests/levels/car/car_fixture.h"

using namespace eng;
using namespace car_test;

namespace {

std::string runningName() { return Director::getInstance()->getRunningScene()->screenName(); }

TEST_F(CarTest, CreationReportsTheScreenAndWaitsForTheIntro) {
    open();
    EXPECT_EQ(level->getTag(), 500);
    EXPECT_EQ(level->stepCounter, 1);
    const auto calls = testing_support::hostCallNames();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Screen_View_Name"), calls.end());
    // Everything of the cart set waits 1000 to the right; tools and furnace 1000 to the left.
    EXPECT_EQ(level->wreck->getPosition(), Vec2(1566, 303));
    EXPECT_EQ(level->crane->getPosition(), Vec2(1694, 764));
    EXPECT_EQ(level->furnaceBody->getPosition(), Vec2(-600, 282));
    EXPECT_FALSE(level->nextButton->isVisible());
    // A node that starts at scale 0 has an empty box and is never hit.
    EXPECT_EQ(level->carSticker[1]->getBoundingBox().size.width, 0);
    EXPECT_EQ(level->rubBar->getPercentage(), 0);
    EXPECT_EQ(level->boy->currentAnimation(1), "happy");
}

TEST_F(CarTest, IntroBringsTheCartAndTheCrane) {
    open();
    runUntil(2.55);
    EXPECT_FALSE(level->lamp[1]->isVisible());
    runUntil(4.45);
    EXPECT_TRUE(level->lamp[1]->isVisible());
    EXPECT_FALSE(level->mainLamp->isVisible());
    runUntil(4.95);
    EXPECT_GE(level->cartBody->getPositionX(), 1500);
    runUntil(8 + kFrame);
    EXPECT_TRUE(level->mainLamp->isVisible());
    EXPECT_EQ(level->cartBody->getPosition(), Vec2(528, 178));
    EXPECT_EQ(level->wreck->getPosition(), Vec2(566, 303));
    const Vec2 wheels[5] = {{}, {310, 211}, {749, 211}, {303, 141}, {760, 141}};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(level->cartWheel[i]->getPosition(), wheels[i]) << i;
        EXPECT_EQ(level->cartWheel[i]->getNumberOfRunningActions(), 0) << i;  // stopped turning
    }
    // The cart sound: started and paused at once, heard from 2 s, stopped at 8 s (twice, harmlessly).
    const auto ops = opsOf(level->cartSoundId, t0);
    ASSERT_GE(ops.size(), 4u);
    EXPECT_EQ(ops[0].first, "play");
    EXPECT_EQ(ops[1].first, "pause");
    EXPECT_EQ(ops[2].first, "resume");
    EXPECT_NEAR(ops[2].second, 2, kFrame);
    EXPECT_EQ(ops[3].first, "stop");
    EXPECT_NEAR(ops[3].second, 8, kFrame);
    EXPECT_EQ(activeCount("Loading_Cart_Ovrim.mp3"), 0);
    const auto lamps = playTimes("light_on copy.mp3", t0);
    ASSERT_EQ(lamps.size(), 2u);
    EXPECT_NEAR(lamps[0], 2, kFrame);
    EXPECT_NEAR(lamps[1], 4.5, kFrame);

    runUntil(10 + kFrame);
    EXPECT_EQ(level->crane->getPosition(), Vec2(694, 764));
    EXPECT_EQ(playTimes("tool_comes in-1.mp3", t0).size(), 1u);
    // The crane's hint is first seen at (811, 534), 1 s after the crane lands.
    runUntil(10.9);
    EXPECT_FALSE(level->hand[1]->isVisible());
    runUntil(11 + 2 * kFrame);
    EXPECT_TRUE(level->hand[1]->isVisible());
    EXPECT_EQ(level->hand[1]->getPosition(), Vec2(811, 534));
    EXPECT_EQ(level->boy->getPosition(), Vec2(-1200, 5));
}

TEST_F(CarTest, MoreButtonGivesWayToTheGameButtonWhenMoreAppsAreOff) {
    struct Case { int fullAdCheck; Vec2 game, more; };
    for (const Case& c : {Case{0, {139, 715}, {2000, 2000}}, Case{1, {236, 715}, {139, 715}}}) {
        testing_support::freshEngine();
        FullAdCheck = c.fullAdCheck;
        open();
        EXPECT_EQ(level->gameButton->getPosition(), c.game) << c.fullAdCheck;
        EXPECT_EQ(level->moreButton->getPosition(), c.more) << c.fullAdCheck;
        testing_support::tap({139, 715});
        EXPECT_EQ(runningName(), c.fullAdCheck ? "Car_View" : "PlayArea_NewScreen") << c.fullAdCheck;
    }
    resetGameState();
}

TEST_F(CarTest, HiddenNextButtonIsDeadAndTheShownOneActsOnce) {
    open();
    runFor(1);
    const int before = LEVELNO;
    tap({239, 715});  // its set-up place
    runFor(kFrame);
    EXPECT_EQ(LEVELNO, before);
    EXPECT_EQ(runningName(), "Car_View");
    // Shown at the level end it works wherever it stands, and a second tap during the fade does nothing.
    level->nextButton->setVisible(true);
    tap({239, 715});
    tap({239, 715});
    EXPECT_EQ(LEVELNO, before + 1);
    EXPECT_EQ(playTimes("genral_click.mp3", t0).size(), 1u);
    runFor(1.1);
    EXPECT_EQ(runningName(), "Loading_Screen");
    resetGameState();
}

TEST_F(CarTest, ACornerButtonTouchAlsoRunsTheJobTests) {
    open();
    runUntil(10.1);
    // Move the crane under the level button: a touch there pushes the exit popup and picks the crane.
    level->crane->setPosition(Vec2(45, 715));
    touchDown({45, 715});
    EXPECT_EQ(runningName(), "Exit_PopUp_Ad_View");
    EXPECT_EQ(playTimes("genral_click.mp3", t0).size(), 1u);
    EXPECT_EQ(level->craneFlag, 1);
    EXPECT_EQ(level->pickPoint, Vec2(45, 715));
}

TEST_F(CarTest, BackKeyDuringTheIntroPausesItUntilThePopupIsPopped) {
    open();
    runUntil(6);
    testing_support::keyRelease(int(KeyCode::Menu));
    runFor(kFrame);
    ASSERT_EQ(runningName(), "Exit_PopUp_Ad_View");
    const float x = level->cartBody->getPositionX();
    runFor(5);
    EXPECT_EQ(level->cartBody->getPositionX(), x);
    Director::getInstance()->popScene();
    runFor(2 + kFrame);
    EXPECT_EQ(level->cartBody->getPosition(), Vec2(528, 178));
}

TEST_F(CarTest, LeavingMidJobStopsTheLevelsLoopingSounds) {
    open();
    runUntil(10.1);
    touchDown({740, 600});  // the crane's two paused loops
    ASSERT_EQ(activeCount("car_drive_loop_Ovrim.mp3"), 1);
    Director::getInstance()->replaceScene(Scene::create());
    runFor(3 * kFrame);
    EXPECT_EQ(activeCount("car_drive_loop_Ovrim.mp3"), 0);
    EXPECT_EQ(activeCount("Loading_Cart_Ovrim.mp3"), 0);
}

TEST_F(CarTest, ReplacingTheLevelFreesEveryNodeItMade) {
    Director::getInstance()->runWithScene(Scene::create());
    runFor(kFrame);
    const long before = Node::liveCount();
    playTo(Stage::Wrench);
    touchDown({219, 80});  // the wrench in the hand
    touchMove({400, 100});
    Director::getInstance()->replaceScene(Scene::create());
    runFor(3 * kFrame);
    EXPECT_EQ(Node::liveCount(), before);
}

}  // namespace
