// Creation, intro, corner buttons, back key and the scene's clean-up.
#include <algorithm>

#include "app/game_state.h"
#include "tests/levels/scooter/scooter_fixture.h"

using namespace eng;
using namespace scooter_test;
using testing_support::runFor;

namespace {

// One run checks the whole intro by timestamps: 8.5 s lies half a second after the drive-in ends,
// so a sound or movement that should have stopped by then is caught if it still goes on.
TEST_F(ScooterTest, IntroBringsLampsAndScooterAfterTheFirstPlateIn) {
    open();
    EXPECT_EQ(level->stepNo, 1);  // set at creation, although plate in comes at 2 s
    EXPECT_GE(level->scooterBody->getPositionX(), 1024);
    runUntil(8.5);
    auto lamps = playTimes("light_on copy.mp3", t0);
    ASSERT_EQ(lamps.size(), 2u);
    EXPECT_NEAR(lamps[0], 2, kFrame);
    EXPECT_NEAR(lamps[1], 4.5, kFrame);
    // The engine loop runs while the scooter drives in, from 5 s to 8 s.
    auto engine = playTimes("scooter.mp3", t0);
    ASSERT_EQ(engine.size(), 1u);
    EXPECT_NEAR(engine[0], 5, kFrame);
    EXPECT_EQ(activeCount("scooter.mp3"), 0);
    // The casts give the braced list a single element type, which the range-for needs to deduce
    // it.
    for (Node* n : {(Node*)level->scooterBody, (Node*)level->tankClosed, (Node*)level->damagedSeat})
        EXPECT_LT(n->getPositionX(), 1024);
    EXPECT_FLOAT_EQ(level->backWheel->getPositionX(), 685);
    EXPECT_EQ(level->backWheel->getNumberOfRunningActions(), 0);  // the wheels stop turning on arrival
    // The intro itself does not advance the job chain.
    EXPECT_EQ(level->stepNo, 1);
}

TEST_F(ScooterTest, MoreButtonGivesWayToTheGameButtonWhenMoreAppsAreOff) {
    struct Case { int fullAdCheck; Vec2 game, more; };
    // With 0 the game button takes the slot at x 139 and the more button is parked off screen;
    // with 1 the more button has that slot and the game button moves to x 233.
    for (const Case& c : {Case{0, {139, 715}, {2000, 2000}}, Case{1, {233, 715}, {139, 715}}}) {
        testing_support::freshEngine();
        FullAdCheck = c.fullAdCheck;
        open();
        runFor(1);
        EXPECT_EQ(level->gameButton->getPosition(), c.game) << c.fullAdCheck;
        EXPECT_EQ(level->moreButton->getPosition(), c.more) << c.fullAdCheck;
    }
    // FullAdCheck is a global and would otherwise carry over into the next test.
    resetGameState();
}

// Half a second is well before the first lamp at 2 s, so the key arrives while the intro is still
// pending.
TEST_F(ScooterTest, AnyKeyReleasePushesTheExitPopupEvenDuringTheIntro) {
    open();
    runFor(0.5);
    testing_support::keyRelease(int(KeyCode::Menu));
    runFor(kFrame);
    EXPECT_EQ(Director::getInstance()->getRunningScene()->screenName(), "Exit_PopUp_Ad_View");
}

TEST_F(ScooterTest, NextButtonActsOnceHoweverOftenItIsTapped) {
    // Starting from 9, one accepted tap gives 10; a second one would show as 11 and as another
    // click sound.
    LEVELNO = 9;
    open();
    runFor(1);
    level->nextButton->setPosition(963, 703);
    level->nextButton->setVisible(true);  // as it arrives at the level's end
    testing_support::tap({963, 703});
    testing_support::tap({963, 703});
    EXPECT_EQ(LEVELNO, 10);
    EXPECT_EQ(playTimes("genral_click.mp3", t0).size(), 1u);
    runFor(1.1);
    EXPECT_EQ(Director::getInstance()->getRunningScene()->screenName(), "Loading_Screen");
    resetGameState();
}

TEST_F(ScooterTest, ReplacingTheLevelFreesEveryNodeItMade) {
    // An empty scene runs both when the baseline is counted and at the end, so equal counts mean
    // that the level left no node behind.
    Director::getInstance()->runWithScene(Scene::create());
    runFor(kFrame);
    const long before = Node::liveCount();
    open();
    // Into the number plate's brush job, which creates a particle system of its own.
    offer(19);
    // The brush job ends on the first event that finds the splash above 250, so 251 lets the first
    // of the three rubs end it instead of the 251st.
    level->brushSplash->setOpacity(251);
    testing_support::touchDown({228, 114});
    rub({517, 384}, 3);
    // Without the particle system the count below would pass without having tested its release.
    ASSERT_NE(level->flowerParticle, nullptr);
    testing_support::touchUp({517, 384});
    Director::getInstance()->replaceScene(Scene::create());
    runFor(3 * kFrame);
    EXPECT_EQ(Node::liveCount(), before);
}

TEST_F(ScooterTest, LeavingMidJobStopsTheLevelsLoopingClips) {
    // A row is reached either by time (`at`, with step 0) or by offering a step. The engine row
    // looks at 6 s, inside the drive-in from 5 s to 8 s.
    struct Case { const char* clip; double at; int step; Vec2 thumb; };
    for (const Case& c : {Case{"scooter.mp3", 6, 0, {}}, Case{"spray copy.mp3", 0, 15, {222, 146}},
                          Case{"Screw Fitting.mp3", 0, 29, {228, 96}}}) {
        testing_support::freshEngine();
        open();
        if (c.step) {
            offer(c.step);
            testing_support::touchDown(c.thumb);  // the work sound starts looping, paused
        }
        // For the offered steps `at` is 0, so the maximum is the present moment and no target lies
        // in the past.
        runUntil(std::max(c.at, since()));
        // A paused loop counts as active too, so the check holds although the tool has not begun
        // to work.
        ASSERT_EQ(activeCount(c.clip), 1) << c.clip;
        Director::getInstance()->replaceScene(Scene::create());
        runFor(3 * kFrame);
        EXPECT_EQ(activeCount(c.clip), 0) << c.clip;
    }
}

}  // namespace
