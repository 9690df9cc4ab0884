// The step driver's plate in and plate out, the hints, ring markers, celebrations and the level end.
#include <cmath>

#include "app/game_state.h"
#include "tests/levels/sportscar/sports_car_fixture.h"

using namespace eng;
using namespace sportscar_test;
using testing_support::runFor;
using testing_support::tap;

namespace {

class StepDriverTest : public SportsCarTest {
protected:
    void SetUp() override {
        SportsCarTest::SetUp();
        open();
        runUntil(11.2);
        level->tyreState = 10;
        level->toolPlate->setPosition(Vec2(300, 300));  // somewhere no plate move would leave it
    }
    // The plate starts at `start` and is at `end` by its 1 s move (looked at just before the end,
    // since a chained plate in may start at 1 s).
    bool plateMovedFrom(Vec2 start, Vec2 end) {
        if (level->toolPlate->getPosition() != start) return false;
        runFor(1 - kFrame);
        return std::abs(level->toolPlate->getPositionX() - end.x) < 25 && level->toolPlate->getPositionY() == end.y;
    }
};

TEST_F(StepDriverTest, PlateInBringsTheToolPlateExceptAtOneEightAndThirteen) {
    for (int s : {1, 2, 8, 12, 13, 20, 22}) {
        level->toolPlate->setPosition(Vec2(300, 300));
        level->step = s;
        const double at = now();
        level->plateCome(0);
        const bool stays = s == 1 || s == 8 || s == 13;
        if (stays)
            EXPECT_EQ(level->toolPlate->getPosition(), Vec2(300, 300)) << s;
        else
            EXPECT_TRUE(plateMovedFrom({-500, 98}, {146, 98})) << s;
        runFor(1.2);
        auto sounds = playTimes("plate_Come.mp3", at);
        ASSERT_EQ(sounds.size(), 1u) << s;
        EXPECT_NEAR(sounds[0], 0.6, kFrame) << s;
    }
}

TEST_F(StepDriverTest, PlateOutChainsToTheNextPlateInOrToTheLevelEnd) {
    struct Case { int step; bool plateStays; bool chains; };
    const Case cases[] = {
        {2, true, true}, {9, true, true}, {14, true, true}, {4, false, true}, {15, false, true},
        {19, false, true}, {21, false, false}, {1, false, false}, {22, false, false},
    };
    for (const Case& c : cases) {
        level->toolPlate->setPosition(Vec2(300, 300));
        level->step = c.step;
        const double at = now();
        level->plateBack(0);
        if (c.plateStays)
            EXPECT_EQ(level->toolPlate->getPosition(), Vec2(300, 300)) << c.step;
        else
            EXPECT_TRUE(plateMovedFrom({146, 98}, {-500, 98})) << c.step;
        runFor(1.3 - (now() - at));  // past any chained plate in's start
        auto sounds = playTimes("plate_Come.mp3", at);
        // Plate out's own sound at 0.4 s, then plate in's at 1.6 s when it chains on.
        ASSERT_GE(sounds.size(), 1u) << c.step;
        EXPECT_NEAR(sounds[0], 0.4, kFrame) << c.step;
        runFor(0.5);
        EXPECT_EQ(playTimes("plate_Come.mp3", at).size(), c.chains ? 2u : 1u) << c.step;
        EXPECT_EQ(playTimes("cheer.mp3", at).size(), c.step == 21 ? 1u : 0u) << c.step;
        runFor(2);  // let the chained plate in settle before the next case
    }
}

TEST_F(StepDriverTest, HintHideDuringTheDelayCancelsTheHintAndALaterHintStartsAnew) {
    level->HandOneWay(8, 1);
    runFor(0.5);
    level->HandHide();
    runFor(1);
    EXPECT_FALSE(level->hintHand->isVisible());
    EXPECT_EQ(level->hintHand->getPosition(), Vec2(2000, 2000));
    level->HandOneWay(99, 0);  // no such hint
    runFor(0.1);
    EXPECT_EQ(level->hintHand->getNumberOfRunningActions(), 0);
    // Hint 8: from the wrap's slot to the front tyre, a 1 s move, 1 s wait, hidden, back in 0.1 s.
    level->HandOneWay(8, 1);
    runFor(1 + 2 * kFrame);
    EXPECT_TRUE(level->hintHand->isVisible());
    EXPECT_NEAR(level->hintHand->getPositionX(), 219, 20);
    runFor(1.5);
    EXPECT_EQ(level->hintHand->getPosition(), Vec2(700, 293));
    runFor(0.55);  // hidden at 3 s, shown again at 3.1 s
    EXPECT_FALSE(level->hintHand->isVisible());
}

TEST_F(StepDriverTest, RingMarkersShowOnlyWhatStillWaits) {
    level->RingIndicatorCome(9);  // wrap ring types belong to roundHintCome
    level->roundHintCome(1);
    runFor(kFrame);
    for (int i = 1; i <= 10; ++i) EXPECT_FALSE(level->ring[i]->isVisible() || level->wrapRing[i]->isVisible()) << i;
    level->dent[2]->setOpacity(0);
    level->RingIndicatorCome(1);
    runFor(kFrame);
    EXPECT_TRUE(level->ring[1]->isVisible());
    EXPECT_FALSE(level->ring[2]->isVisible());
    EXPECT_EQ(level->ring[3]->getPosition(), Vec2(710, 404));
    // A damaged part away from its place gets no ring; back home it does.
    level->damagedPart[4]->setPosition(Vec2(430, 484));
    level->RingIndicatorCome(6);
    runFor(kFrame);
    EXPECT_FALSE(level->ring[4]->isVisible());
    level->damagedPart[4]->setPosition(Vec2(428, 484));
    level->RingIndicatorCome(6);
    runFor(kFrame);
    EXPECT_TRUE(level->ring[4]->isVisible());
    EXPECT_EQ(level->ring[4]->getPosition(), Vec2(424, 479));
    level->RingIndicatorHide(4);
    EXPECT_FALSE(level->ring[4]->isVisible());
    EXPECT_EQ(level->ring[4]->getPosition(), Vec2(2000, 2000));
}

TEST_F(StepDriverTest, SparklesStayAndEachPlaysItsSound) {
    const double at = now();
    level->GenralParticleLarge(Vec2(100, 100));
    ParticleSystem* first = level->largeParticle;
    level->GenralParticleLarge(Vec2(200, 200));
    EXPECT_NE(level->largeParticle, first);
    EXPECT_EQ(first->getParent(), level);
    EXPECT_EQ(level->largeParticle->getFile(), "All_tool_final_pa.plist");
    EXPECT_EQ(playTimes("TZ_Full_Screen.mp3", at).size(), 2u);
    level->GenralParticleSmall(Vec2(300, 300));
    EXPECT_EQ(level->smallParticle->getFile(), "clean.plist");
    EXPECT_EQ(playTimes("particaleEnd.mp3", at).size(), 1u);
}

TEST_F(StepDriverTest, PraiseVoiceIsDrawnFromTheLevelsFiveClips) {
    const char* clips[] = {"great.mp3", "awesome.mp3", "excellent.mp3", "perfect.mp3", "welldone.mp3"};
    for (uint32_t r : {0u, 1u, 2u, 3u, 4u, 7u, 0xFFFFFFFFu}) {
        setArc4randomSource([r] { return r; });
        const double at = now();
        level->appreciationSound(0);
        EXPECT_EQ(playTimes(clips[r % 5], at).size(), 1u) << r;
        runFor(kFrame);
    }
    setArc4randomSource(nullptr);
}

TEST_F(SportsCarTest, LevelEndCelebratesAndTheNextButtonLeadsOnOnce) {
    openAtStep(20);
    LEVELNO = 5;
    const int moves = rubUntilDone({186, 104}, 400);
    EXPECT_EQ(moves, 245);
    EXPECT_EQ(level->step, 21);
    const double end = now();
    testing_support::touchUp(kCar);
    runFor(2 + kFrame - (now() - end));
    auto cheer = playTimes("cheer.mp3", end);
    ASSERT_EQ(cheer.size(), 1u);
    EXPECT_NEAR(cheer[0], 2, 2 * kFrame);
    ASSERT_NE(level->levelEndParticle, nullptr);
    EXPECT_EQ(level->levelEndParticle->getDuration(), 2);
    runFor(1 + kFrame);
    EXPECT_EQ(level->nextButton->getPosition(), Vec2(963, 703));
    // Nothing can be picked any more.
    tap({186, 104});
    EXPECT_EQ(level->finalTouch, 2);
    tap({963, 703});
    tap({963, 703});
    EXPECT_EQ(LEVELNO, 6);
    runFor(kFrame);
    EXPECT_EQ(Director::getInstance()->getRunningScene()->screenName(), "Loading_Screen");
    resetGameState();
}

}  // namespace
