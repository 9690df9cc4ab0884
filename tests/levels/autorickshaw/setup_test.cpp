// Creation, the scene at the start, the intro timeline, the corner buttons and the teardown.
#include <gtest/gtest.h>

#include "app/game_state.h"
#include "tests/levels/autorickshaw/auto_fixture.h"
#include "tests/support/sim_play.h"

using namespace eng;
using namespace autorickshaw_test;
using testing_support::runFor;

namespace {

TEST_F(AutoTest, StartsWithEveryJobOutOfSight) {
    open();
    runFor(kFrame);
    EXPECT_EQ(level->getTag(), 200);
    EXPECT_EQ(level->stepNo, 0);
    // The screen report has to be the very first call recorded at the host, so a host call made
    // any earlier while the level opens fails here.
    EXPECT_EQ(testing_support::hostCallNames().front(), "Screen_View_Name");
    // Tools and the plate wait 1000 points off screen, popups at scale 0, markers hidden.
    for (Node* n : {(Node*)level->toolPlate, (Node*)level->keyThumb, (Node*)level->wrenchThumb,
                    (Node*)level->screwdriver, (Node*)level->brushUse, (Node*)level->newBulb})
        EXPECT_LT(n->getPositionX(), 0) << n->pictureName();
    // These three are parked off other sides of the 1024 x 768 surface, past the right, bottom and
    // top edges, so each is checked on its own axis.
    EXPECT_GT(level->boroscope->getPositionX(), 1024);
    EXPECT_LT(level->paintGun->getPositionY(), 0);
    EXPECT_GT(level->flawDetector->getPositionY(), 768);
    for (Node* n : {(Node*)level->autoBack, (Node*)level->popupBack, (Node*)level->cylinderPopup,
                    (Node*)level->clockPopup, (Node*)level->lightPopup, (Node*)level->glue})
        EXPECT_EQ(n->getScale(), 0) << n->pictureName();
    // Boxes, rings and lamps are numbered from 1 in these tests, so the loops begin there and end
    // on the last index itself.
    for (int k = 1; k <= 11; ++k) EXPECT_FALSE(level->targetBoxes[k]->isVisible());
    for (int k = 1; k <= 4; ++k) EXPECT_FALSE(level->screwRings[k]->isVisible());
    EXPECT_FALSE(level->springRing->isVisible());
    EXPECT_FALSE(level->hand->isVisible());
    EXPECT_FALSE(level->nextButton->isVisible());
    EXPECT_FALSE(level->dustFall->isVisible());
    EXPECT_FALSE(level->sprayParticle->isVisible());
}

TEST_F(AutoTest, MoreButtonSwapFollowsTheSwitch) {
    struct Case { int fullAdCheck; Vec2 game, more; };
    // FullAdCheck is a global that outlives the test, so its value is kept here and put back after
    // the loop for the tests that follow.
    const int saved = FullAdCheck;
    for (const Case& c : {Case{0, {139, 711}, {2000, 2000}}, Case{1, {53, 611}, {139, 711}}}) {
        // The second case needs a new engine, and the switch has to be set before open(): the
        // positions are read with no frame run in between. With 0 the more button stands out of
        // sight at (2000, 2000). With 1 it takes the game button's place at (139, 711), and the
        // game button moves to (53, 611).
        testing_support::freshEngine();
        FullAdCheck = c.fullAdCheck;
        open();
        EXPECT_EQ(level->gameButton->getPosition(), c.game) << c.fullAdCheck;
        EXPECT_EQ(level->moreButton->getPosition(), c.more) << c.fullAdCheck;
    }
    FullAdCheck = saved;
}

TEST_F(AutoTest, IntroLightsTheGarageBringsTheRickshawAndEndsWithTheFirstTapHint) {
    open();
    // The checks at 3.9 and just after 4.0 bracket the moment of the lights, so both an early and
    // a late switch fail.
    runUntil(3.9);
    EXPECT_TRUE(level->darkBackground->isVisible());
    EXPECT_TRUE(playTimes("light_on.mp3", t0).empty());
    runUntil(4.0 + kFrame);
    EXPECT_FALSE(level->darkBackground->isVisible());
    EXPECT_EQ(playTimes("light_on.mp3", t0).size(), 4u);  // four lamp flashes at once
    // The last flash made stands 130 points above the fourth lamp.
    EXPECT_EQ(level->lampParticle->getPosition(), level->lamps[4]->getPosition() + Vec2(0, 130));
    runUntil(5.0 + kFrame);
    EXPECT_TRUE(level->mainLight->isVisible());
    EXPECT_EQ(level->lampParticle->getPosition(), level->mainLight->getPosition() + Vec2(-30, 210));
    // Taken just after 5 s and compared only further down, this list shows that the horn was still
    // silent before the rickshaw came.
    const auto horn = playTimes("carHorn.mp3", t0);
    runUntil(8.0 + 2 * kFrame);
    ASSERT_EQ(playTimes("carHorn.mp3", t0).size(), 1u);
    EXPECT_NEAR(playTimes("carHorn.mp3", t0)[0], 6.0, kFrame);
    EXPECT_TRUE(horn.empty());
    EXPECT_EQ(level->autoRickshaw->getPosition(), Vec2(228, 549));
    EXPECT_EQ(level->autoRickshaw->currentAnimation(0), "norma_animation");
    EXPECT_EQ(level->boy->currentAnimation(0), "happy");
    runUntil(10.4);
    EXPECT_FALSE(level->hand->isVisible());
    runUntil(10.5 + 2 * kFrame);
    EXPECT_TRUE(level->hand->isVisible());
    runUntil(11.6);
    // The boy ends 1000 points left of his place, at x = -854, which is off the screen. The step
    // is still 0, as the intro opens no job by itself.
    EXPECT_EQ(level->boy->getPosition(), Vec2(146 - 1000, 6));
    EXPECT_EQ(level->stepNo, 0);
}

TEST_F(AutoTest, RearOpenedDuringTheIntroGetsNoStaleTapHint) {
    open();
    // At 9 s the rickshaw already stands in place but the tap hint, due at 10.5 s, has not begun,
    // so the tap falls in the gap where a pending hint could go stale.
    runUntil(9);
    testing_support::tap({903, 270});
    ASSERT_EQ(level->stepNo, 1);
    runUntil(10.5 + 2 * kFrame);
    // Only the key's drag hint runs: it starts at (134, 162) and never jumps on the rear box.
    for (int i = 0; i < 60; ++i) {
        // The hand is looked at on each of 60 frames, because a stale hint could move it onto the
        // rear box for a moment only.
        runFor(kFrame);
        EXPECT_NE(level->hand->getPosition(), Vec2(855, 336));
    }
    // A second hint on the same hand would show up as an extra running action.
    EXPECT_EQ(level->hand->getNumberOfRunningActions(), 1);
}

TEST_F(AutoTest, KeyReleasePushesTheExitPopupAndPoppingKeepsTheStep) {
    open();
    runUntil(9);
    testing_support::tap({903, 270});
    ASSERT_EQ(level->stepNo, 1);
    // The popup is pushed over the level, not put in its place, so popping it must bring back the
    // same level with its step kept.
    testing_support::keyRelease();
    runFor(kFrame);
    EXPECT_EQ(Director::getInstance()->getRunningScene()->screenName(), "Exit_PopUp_Ad_View");
    Director::getInstance()->popScene();
    runFor(kFrame);
    EXPECT_EQ(level->stepNo, 1);
}

TEST_F(AutoTest, NextButtonActsOnlyWhenShownAndOnlyOnce) {
    open();
    runUntil(1);
    // A known start value makes the count readable: it stays 8 after the hidden tap, and two
    // accepted taps would give 10 instead of 9.
    LEVELNO = 8;
    testing_support::tap({963, 703});  // hidden: nothing
    runFor(kFrame);
    EXPECT_EQ(LEVELNO, 8);
    level->nextButton->setVisible(true);
    testing_support::tap({963, 703});
    testing_support::tap({963, 703});
    EXPECT_EQ(LEVELNO, 9);
    runFor(1.1);
    EXPECT_EQ(Director::getInstance()->getRunningScene()->screenName(), "Loading_Screen");
}

TEST_F(AutoTest, ReplacingTheLevelFreesEveryNodeItMade) {
    // An empty scene is already running when the nodes are counted, so the empty scene that
    // replaces the level at the end balances it and the two counts can be equal.
    Director::getInstance()->runWithScene(Scene::create());
    runFor(kFrame);
    const long before = Node::liveCount();
    open();
    // Play into the level so that particles, hints and running jobs exist too.
    runUntil(9);
    testing_support::tap({903, 270});
    runFor(1.1);
    testing_support::drag({201, 80}, {850, 284});
    runFor(3);
    Director::getInstance()->replaceScene(Scene::create());
    runFor(3 * kFrame);
    EXPECT_EQ(Node::liveCount(), before);
}

TEST_F(AutoTest, ReplacedMidJobTheLevelStopsItsLoopingClipsButNotTheMusic) {
    open();
    runFor(1.1);  // the banner watcher has the music going
    const int music = testing_support::activeCount("bg_new_one.mp3");
    level->Clock();
    // The popup starts at scale 0, so it is opened by hand, and step 46 is set directly instead of
    // playing the jobs before it.
    level->cylinderPopup->setScale(1);
    level->toolIN(15);
    runFor(0.6);
    level->stepNo = 46;
    testing_support::touchDown({173, 66});  // the brush's work sound, paused in the hand
    // Both clips must be active before the scene is replaced, otherwise the zero counts below
    // would pass without proving anything. The paused brush sound counts as active too.
    ASSERT_EQ(testing_support::activeCount("clock_timer.mp3"), 1);
    ASSERT_EQ(testing_support::activeCount("towel_wipe 2.mp3"), 1);
    Director::getInstance()->replaceScene(Scene::create());
    runFor(3 * kFrame);
    EXPECT_EQ(testing_support::activeCount("clock_timer.mp3"), 0);
    EXPECT_EQ(testing_support::activeCount("towel_wipe 2.mp3"), 0);
    // The music is compared with the count taken earlier, so stopping every sound at teardown
    // would fail here.
    EXPECT_EQ(testing_support::activeCount("bg_new_one.mp3"), music);
}

}  // namespace
