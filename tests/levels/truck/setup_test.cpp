// Creation, intro, corner buttons, back key and the freeing of the level's scene.
#include "app/game_state.h"
#include "tests/levels/truck/truck_fixture.h"

using namespace eng;
using namespace truck_test;
using testing_support::runFor;
using testing_support::tap;

namespace {

TEST_F(TruckTest, MoreButtonSwapFollowsTheMoreAppsSwitch) {
    struct Case { int fullAdCheck; Vec2 game, more; };
    const Case cases[] = {{0, {139, 721}, {2000, 2000}}, {1, {241, 715}, {139, 721}}, {5, {241, 715}, {139, 721}}};
    const int saved = FullAdCheck;
    for (const Case& c : cases) {
        testing_support::freshEngine();
        FullAdCheck = c.fullAdCheck;
        open();
        EXPECT_EQ(level->gameButton->getPosition(), c.game) << c.fullAdCheck;
        EXPECT_EQ(level->moreButton->getPosition(), c.more) << c.fullAdCheck;
    }
    FullAdCheck = saved;
}

TEST_F(TruckTest, IntroSoundsAndTheJackArrivingWithItsHint) {
    open();
    runUntil(7.9);
    // The jack thumbnail is still off screen: a tap on its slot picks nothing.
    tap({156, 78});
    EXPECT_EQ(level->step, 0);
    runUntil(9.5);
    // The engine sound starts paused and is heard from 2 s to 9 s.
    std::vector<std::pair<std::string, double>> ops;
    for (const auto& op : AudioEngine::instance().log())
        if (op.id == level->truckSoundId && op.what != "finish") ops.push_back({op.what, op.time - t0});
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[0].first, "play");
    EXPECT_EQ(ops[1].first, "pause");
    EXPECT_EQ(ops[2].first, "resume");
    EXPECT_NEAR(ops[2].second, 2, kFrame);
    EXPECT_EQ(ops[3].first, "stop");
    EXPECT_NEAR(ops[3].second, 9, kFrame);
    const auto lamps = playTimes("light_on.mp3", t0);
    const double expected[] = {3.0, 3.5, 3.7, 3.9, 4.2};
    ASSERT_EQ(lamps.size(), std::size(expected));
    for (size_t i = 0; i < lamps.size(); ++i) EXPECT_NEAR(lamps[i], expected[i], kFrame);
    const auto arrival = playTimes("tool_comesin-1.mp3", t0);
    ASSERT_EQ(arrival.size(), 1u);
    // 9 s after the stage is asked for, which the jack's own first action does one frame in.
    EXPECT_NEAR(arrival[0], 9 + kFrame, kFrame);
    EXPECT_EQ(level->jackThumb->getPosition(), Vec2(156, 78));
    EXPECT_TRUE(level->dragHand->isVisible());
    EXPECT_LT(level->boy->getPositionX(), -1000);  // gone for good
    EXPECT_EQ(level->truckAnimation->currentAnimation(0), "wheel_animation");
    runUntil(10.1);
    EXPECT_EQ(level->truckAnimation->currentAnimation(0), "");  // wheels stand still
}

TEST_F(TruckTest, BackKeyPushesTheExitPopupDuringTheIntroAndTheLevelKeepsItsState) {
    open();
    runUntil(1);
    testing_support::keyRelease();
    runFor(0.5);
    EXPECT_NE(Director::getInstance()->getRunningScene(), scene);
    Director::getInstance()->popScene();
    runFor(9);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), scene);
    EXPECT_EQ(level->jackThumb->getPosition(), Vec2(156, 78));
    EXPECT_EQ(level->step, 0);
}

TEST_F(TruckTest, CornerTapStillReachesTheStepBlock) {
    open();
    runUntil(9.1);
    // The jack pick sits under no button, but a tap on the game button leaves the step block
    // its turn: put the jack thumbnail under the game button and tap there.
    level->jackThumb->setPosition(level->gameButton->getPosition());
    tap(level->gameButton->getPosition());
    EXPECT_EQ(level->step, 1);
    EXPECT_NE(Director::getInstance()->getRunningScene(), scene);
}

TEST_F(TruckTest, NextButtonActsOnceAndNotBeforeTheLevelEnd) {
    open();
    runUntil(1);
    LEVELNO = 10;
    tap({963, 703});  // where it will stand: nothing there yet
    EXPECT_EQ(LEVELNO, 10);
    level->nextButton->setPosition(Vec2(963, 703));
    level->nextButton->setVisible(true);
    tap({963, 703});
    tap({963, 703});
    EXPECT_EQ(LEVELNO, 11);
    LEVELNO = 0;
}

TEST_F(TruckTest, ReplacingTheLevelSceneFreesEveryNodeItMade) {
    const long before = Node::liveCount();
    open();
    runUntil(12);
    EXPECT_GT(Node::liveCount(), before + 200);
    auto* empty = Scene::create();
    Director::getInstance()->replaceScene(empty);
    runFor(0.1);
    drainAutoreleasePool();
    EXPECT_EQ(Node::liveCount(), before + 1);  // only the new empty scene
}

TEST_F(TruckTest, LeavingMidJobStopsTheLevelsLoopingClips) {
    struct Case { const char* clip; int step; Vec2 thumb; };
    for (const Case& c : {Case{"Trucksound.mp3", -1, {}}, Case{"welding.mp3", 20, {145, 78}},
                          Case{"Screw_Fitting.mp3", 62, {184, 80}}, Case{"spray.mp3", 49, {183, 112}}}) {
        SCOPED_TRACE(c.clip);
        testing_support::freshEngine();
        open();
        if (c.step < 0) {
            runUntil(3);  // the engine sound plays from 2 s
        } else {
            runFor(0.1);
            Node* thumb = c.step == 20 ? level->welderThumb : c.step == 62 ? level->wrenchThumb : level->sprayThumb;
            pickAt(c.step, thumb, c.thumb);  // the work sound starts looping, paused
        }
        ASSERT_EQ(activeCount(c.clip), 1);
        Director::getInstance()->replaceScene(Scene::create());
        runFor(3 * kFrame);
        EXPECT_EQ(activeCount(c.clip), 0);
    }
}

}  // namespace
