// Creation and intro of the fire-truck level.
#include <functional>

#include "app/game_state.h"
#include "tests/levels/firetruck/fire_truck_fixture.h"

using namespace eng;
using namespace firetruck_test;
using testing_support::runFor;

namespace {

// One table of end places serves both loops: just before the drive-in the parts must still be
// parked to the right, and just after it each must stand exactly on its own end point.
TEST_F(FireTruckTest, TruckWaitsOffScreenUntilFiveSecondsAndStandsInPlaceAtEight) {
    open();
    struct Part { const char* name; Node* node; Vec2 end; };
    const std::vector<Part> parts = {
        {"old ladder", level->oldLadder, {652, 576}},    {"body", level->truckBody, {508, 389}},
        {"wheel 1", level->wheel[1], {312, 182}},        {"wheel 2", level->wheel[2], {575, 182}},
        {"wheel 3", level->wheel[3], {708, 182}},        {"cylinder", level->cylinder, {634, 378}},
        {"flashing light", level->flashingLight, {335, 569}}, {"siren", level->siren, {285, 557}},
        {"shutter 1", level->shutter[1], {812, 397}},    {"shutter 2", level->shutter[2], {466, 397}},
        {"scratch 1", level->scratch[1], {499, 476}},    {"scratch 2", level->scratch[2], {810, 349}},
        {"dust", level->truckDust, {507, 370}},          {"broken cone", level->brokenCone, {444, 226}},
        {"broken window", level->brokenWindow, {263, 415}},
    };
    EXPECT_FLOAT_EQ(level->wheel[2]->getPositionX(), 1575);  // 8 units further right than the body's offset
    runUntil(4.9);
    // The bound is the parked place of the leftmost part: the broken window ends at 263 and starts
    // 992 further right, at 1255. The 992 is the second wheel's 1000 less its extra 8.
    for (const auto& p : parts) EXPECT_GE(p.node->getPositionX(), 1255) << p.name;
    // The extra frame lets the moves that end at 8 s apply their last step before the exact
    // comparison.
    runUntil(8 + kFrame);
    for (const auto& p : parts) {
        EXPECT_FLOAT_EQ(p.node->getPositionX(), p.end.x) << p.name;
        EXPECT_FLOAT_EQ(p.node->getPositionY(), p.end.y) << p.name;
    }
    // The angle is not wrapped to zero, so -360 shows one whole turn backwards, matching the drive
    // to the left.
    EXPECT_FLOAT_EQ(level->wheel[1]->getRotation(), -360);
    EXPECT_TRUE(level->firstAidBox->isVisible());
    EXPECT_TRUE(level->dirtyHose->isVisible());
}

TEST_F(FireTruckTest, IntroSoundsAndTheFirstHint) {
    open();
    runUntil(11.5);
    // The idling clip starts paused, is heard from 5 s and stops at 8 s.
    int idling = level->idlingId;
    // The log mixes the operations of all clips, so it is filtered by the clip's id, and times are
    // made relative to t0.
    std::vector<std::pair<std::string, double>> idlingOps;
    for (const auto& op : AudioEngine::instance().log())
        if (op.id == idling) idlingOps.push_back({op.what, op.time - t0});
    // An assertion, because the lines below index four entries.
    ASSERT_EQ(idlingOps.size(), 4u);
    EXPECT_EQ(idlingOps[0].first, "play");
    EXPECT_EQ(idlingOps[1].first, "pause");
    EXPECT_NEAR(idlingOps[1].second, 0, kFrame);
    EXPECT_EQ(idlingOps[2].first, "resume");
    EXPECT_NEAR(idlingOps[2].second, 5, kFrame);
    EXPECT_EQ(idlingOps[3].first, "stop");
    EXPECT_NEAR(idlingOps[3].second, 8, kFrame);

    auto lamps = playTimes("light_on.mp3", t0);
    ASSERT_EQ(lamps.size(), 2u);
    EXPECT_NEAR(lamps[0], 3, kFrame);
    EXPECT_NEAR(lamps[1], 4, kFrame);
    auto walking = playTimes("walking.mp3", t0);
    ASSERT_EQ(walking.size(), 2u);
    EXPECT_NEAR(walking[0], 1, kFrame);
    EXPECT_NEAR(walking[1], 8.6, kFrame);
    // By 11.5 s the second walk, begun at 8.6 s, must have ended too.
    EXPECT_EQ(activeCount("walking.mp3"), 0);
    // The jack thumbnail is on the tray and the first drag hint shows it the way.
    EXPECT_EQ(level->jackThumb->getPosition(), Vec2(142, 86));
    EXPECT_TRUE(level->dragHand->isVisible());
}

TEST_F(FireTruckTest, NothingOfTheJobsShowsAtCreation) {
    open();
    // Popups are closed by scale, not by visibility, so a zero scale is what counts as shut here.
    for (Node* popup : {(Node*)level->lightPopup, (Node*)level->ladderPopup, (Node*)level->hosePopup,
                        (Node*)level->firstAidPopup, (Node*)level->sirenPopup, (Node*)level->clockPopup})
        EXPECT_EQ(popup->getScaleX(), 0);
    EXPECT_FALSE(level->dragHand->isVisible());
    EXPECT_EQ(level->nextButton->getPosition(), Vec2(251, 1200));
    EXPECT_EQ(level->rubBar->getPercentage(), 0);
    EXPECT_EQ(level->gasBar->getPercentage(), 0);
    // Every invisible box is hidden; the jack's target is twice the size of the others.
    EXPECT_FALSE(level->jackTargetBox->isVisible());
    EXPECT_FLOAT_EQ(level->jackTargetBox->getBoundingBox().size.width,
                    2 * level->jackHandleTapBox->getBoundingBox().size.width);
}

// With the flag at 0 the game button takes the place at (139, 709) that the more button has
// otherwise, and the more button is parked at (2000, 2000).
TEST_F(FireTruckTest, MoreButtonGivesWayToTheGameButtonWhenMoreAppsAreOff) {
    struct Case { int fullAdCheck; Vec2 game, more; };
    for (const Case& c : {Case{0, {139, 709}, {2000, 2000}}, Case{1, {227, 704}, {139, 709}}}) {
        testing_support::freshEngine();
        FullAdCheck = c.fullAdCheck;
        open();
        FullAdCheck = 1 - c.fullAdCheck;  // read once, at creation
        runFor(1);
        EXPECT_EQ(level->gameButton->getPosition(), c.game) << c.fullAdCheck;
        EXPECT_EQ(level->moreButton->getPosition(), c.more) << c.fullAdCheck;
    }
    // The flag is global and was left flipped by the loop, so it is put back for the tests that
    // follow.
    resetGameState();
}

TEST_F(FireTruckTest, AnyKeyReleasePushesTheExitPopup) {
    open();
    runFor(2);
    testing_support::keyRelease(int(KeyCode::Menu));
    // A pushed scene becomes the running one only at the next frame.
    runFor(kFrame);
    EXPECT_EQ(Director::getInstance()->getRunningScene()->screenName(), "Exit_PopUp_Ad_View");
}

TEST_F(FireTruckTest, ReplacingTheLevelFreesEveryNodeItMade) {
    // The count is taken with an empty scene running, because the level is later replaced by
    // another empty scene; both counts then include the same single node.
    Director::getInstance()->runWithScene(Scene::create());
    runFor(kFrame);
    const long before = Node::liveCount();
    open();
    // Play into the level so that hints, sparkles and drag state exist too.
    liftTruck();
    // This takes the welder from its slot and the finger is never lifted, so the level is torn
    // down in the middle of a drag.
    testing_support::touchDown({161, 98});
    for (int i = 0; i < 20; ++i) testing_support::touchMove({263, 440});
    Director::getInstance()->replaceScene(Scene::create());
    runFor(3 * kFrame);
    EXPECT_EQ(Node::liveCount(), before);
}

// Each case starts one clip in a fresh level. The lambdas reach the level through the fixture, so
// they act on the one opened in the current round.
TEST_F(FireTruckTest, LeavingMidJobStopsTheLevelsLoopingClips) {
    struct Case { const char* clip; std::function<void()> start; };
    const Case cases[] = {
        {"walking.mp3", [&] { runUntil(1.5); }},
        {"welding.mp3", [&] {  // armed and paused in the hand
             liftTruck();
             testing_support::touchDown({161, 98});
         }},
        {"gas fill.mp3", [&] {
             runUntil(9);
             // Setting the state directly skips the earlier jobs that would lead up to this tap.
             level->st.extinguisher = 4;
             testing_support::tap({903, 232});
             runFor(1);
         }},
        {"electric.mp3", [&] {
             runUntil(9);
             // The popup is shut at scale 0, so it is opened by hand before its box is touched.
             level->sirenPopup->setScale(1);
             level->st.siren = 2;
             // No release follows, so the finger is still down when the level is replaced.
             testing_support::touchDown(level->sirenTapBox[1]->getPosition());
         }},
        {"NFF-clock-tick.mp3", [&] {
             runUntil(9);
             level->Clock(0);
             // The ticking lasts four seconds in the full interlude, so a much longer wait could
             // find it already stopped.
             runFor(2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        testing_support::freshEngine();
        open();
        c.start();
        // Without this the zero below could pass for a clip that never started. A paused clip
        // counts as active, as the welding case needs.
        ASSERT_EQ(activeCount(c.clip), 1);
        Director::getInstance()->replaceScene(Scene::create());
        // The swap waits for a frame, so the old level is gone only after some have run.
        runFor(3 * kFrame);
        EXPECT_EQ(activeCount(c.clip), 0);
    }
}

}  // namespace
