// Praise voice, clock interlude and the level end; the walkthrough in the simulator.
#include <sstream>

#include "app/entry.h"
#include "app/game_state.h"
#include "tests/support/sim_play.h"
#include "tests/levels/firetruck/fire_truck_fixture.h"

using namespace eng;
using namespace firetruck_test;
using testing_support::runFor;

namespace {

TEST_F(FireTruckTest, PraiseVoiceIsDrawnFromFiveClipsByArc4random) {
    // The ordinary rand() is not the source: pin it to a value that would pick another clip.
    setRandSource([] { return 1; });
    const uint32_t draws[] = {0, 1, 2, 3, 4, 5, 4294967295u};
    const char* const clips[] = {"great.mp3", "awesome.mp3", "excellent.mp3", "perfect.mp3",
                                 "welldone.mp3", "great.mp3", "great.mp3"};
    size_t next = 0;
    setArc4randomSource([&] { return draws[next]; });
    for (next = 0; next < std::size(draws); ++next) {
        Fire_Truck::appreciationSound(0);
        EXPECT_EQ(testing_support::soundsPlayed().back(), clips[next]) << draws[next];
    }
    EXPECT_EQ(testing_support::soundsPlayed().size(), std::size(draws));
    // A walkthrough draws only some of them: each must be known to the asset tables all the same.
    EXPECT_TRUE(Assets::instance().unknownNames().empty());
}

TEST_F(FireTruckTest, ClockInterludeTakesEightSecondsFromPlateInToTheTapesOff) {
    open();
    runUntil(9);
    const double start = since();
    level->step = 18;
    level->plateCome(18);
    auto at = [&](double t) { runUntil(start + t); };
    auto played = [&](const char* file) {
        auto times = playTimes(file, t0 + start);
        return times.empty() ? -1.0 : times.front();
    };

    at(1 + kFrame);
    EXPECT_NEAR(played("pop_up_open.mp3"), 1, kFrame);
    EXPECT_EQ(level->step, 19);
    at(1.5 + kFrame);
    EXPECT_EQ(level->clockPopup->getScaleX(), 1);
    at(2 + kFrame);
    EXPECT_NEAR(played("NFF-clock-tick.mp3"), 2, kFrame);
    EXPECT_EQ(activeCount("NFF-clock-tick.mp3"), 1);
    at(6 + kFrame);
    EXPECT_FLOAT_EQ(level->fastHand->getRotation(), 360);
    EXPECT_FLOAT_EQ(level->slowHand->getRotation(), 60);
    EXPECT_NEAR(played("Clock Treeing.mp3"), 6, kFrame);
    EXPECT_EQ(activeCount("NFF-clock-tick.mp3"), 0);
    at(7 + kFrame);
    EXPECT_NEAR(played("Yelm_PopUp_Close.mp3"), 7, kFrame);
    EXPECT_FALSE(level->tapHand[1]->isVisible());
    at(7.5 + kFrame);
    EXPECT_EQ(level->clockPopup->getScaleX(), 0);
    // Plate in of step 19: the three hands bounce on the tapes.
    at(8 + 2 * kFrame);
    for (int h = 1; h <= 3; ++h) {
        EXPECT_TRUE(level->tapHand[h]->isVisible()) << h;
        EXPECT_LT(level->tapHand[h]->getPosition().distance(level->triplePoint[h]), 11) << h;
    }
}

TEST_F(FireTruckTest, LevelEndBringsTheNextButtonWhichLeadsOnOnce) {
    LEVELNO = 2;
    open();
    runUntil(9);
    level->plateBack(33);
    runFor(2 + kFrame);
    EXPECT_NEAR(playTimes("firebridge_siren.mp3", t0).back() - since(), 0, 2 * kFrame);
    runFor(2.5);
    ASSERT_NE(level->levelEndParticle, nullptr);
    EXPECT_EQ(level->levelEndParticle->getDuration(), 2);
    EXPECT_EQ(playTimes("cheer.mp3", t0).size(), 1u);
    runFor(1 + kFrame);
    EXPECT_EQ(level->nextButton->getPosition(), Vec2(963, 703));
    testing_support::tap({963, 703});
    testing_support::tap({963, 703});
    EXPECT_EQ(LEVELNO, 3);
    runFor(kFrame);
    EXPECT_EQ(Director::getInstance()->getRunningScene()->screenName(), "Loading_Screen");
    resetGameState();
}

// The whole level in the simulator, from the garage hub of vehicle 2 to the hub of vehicle 3,
// with every picture, sound and file it names known to the asset tables.
TEST(FireTruckWalkthrough, PlaysToTheNextVehicleAndMeetsNoUnknownAsset) {
    const auto run = testing_support::playWalkthrough("firetruck", 2);
    EXPECT_EQ(run.status, 0) << run.errors;
    std::string unknown;
    for (const auto& name : Assets::instance().unknownNames()) unknown += " " + name;
    EXPECT_EQ(unknown, "");
    resetEngine();
}

}  // namespace
