// Praise voice, job celebration, clock interlude, and the walkthrough played through the simulator.
#include <sstream>

#include "app/entry.h"
#include "app/game_state.h"
#include "tests/support/sim_play.h"
#include "tests/levels/car/car_fixture.h"

using namespace eng;
using namespace car_test;

namespace {

TEST_F(CarTest, PraiseVoiceIsDrawnFromTheSelfSeedingSourceModuloNine) {
    open();
    // Past 8 the draws wrap: 9 gives clip 0 and 17 gives clip 8. The largest value gives
    // 4294967295 % 9 = 3, "great.mp3", which holds only while the draw stays unsigned; as a signed
    // -1 it would index before the table.
    const uint32_t draws[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 17, 4294967295u};
    const char* clips[] = {"awesome.mp3",       "welldone.mp3",  "amezing.mp3",
                           "great.mp3",         "perfect.mp3",   "wonderful.mp3",
                           "beautiful.mp3",     "excellent_app 3.mp3", "you_are_very telented copy.mp3",
                           "awesome.mp3",       "you_are_very telented copy.mp3", "great.mp3"};
    size_t next = 0;
    // The lambda reads next by reference, so the loop index picks the draw, and a second draw
    // within one pass would get the same value.
    setArc4randomSource([&] { return draws[next]; });
    for (next = 0; next < std::size(draws); ++next) {
        const size_t before = testing_support::soundsPlayed().size();
        level->randomSound();
        ASSERT_EQ(testing_support::soundsPlayed().size(), before + 1);
        EXPECT_EQ(testing_support::soundsPlayed().back(), clips[next]) << draws[next];
    }
}

TEST_F(CarTest, ClockInterludeTurnsItsHandsAndHandsBackTheThirdTap) {
    open();
    level->clockPopup->setScale(0);
    // Started directly, without the furnace taps, so heatSwitch is still 0 here and not the 2 that
    // the heat tap leaves.
    level->updates(0);
    const double start = now();
    EXPECT_TRUE(level->clockPopup->isVisible());
    // The checks at 4.4 s and just past 4.5 s bracket the moment the clock ends and the stop tap
    // is allowed.
    runFor(4.4);
    EXPECT_EQ(level->heatSwitch, 0);
    runFor(0.1 + kFrame);
    EXPECT_EQ(level->heatSwitch, 3);
    // One hour on the dial: a full turn of the big hand moves the small one 360 / 12 = 30 degrees.
    EXPECT_NEAR(level->bigHand->getRotation(), 360, 1e-3);
    EXPECT_NEAR(level->smallHand->getRotation(), 30, 1e-3);
    EXPECT_EQ(level->hand[1]->getPosition(), Vec2(206, 396));
    const auto close = playTimes("popup_close.mp3", start);
    ASSERT_EQ(close.size(), 1u);
    EXPECT_NEAR(close[0], 4.5, kFrame);
    runFor(1);
    EXPECT_EQ(level->clockPopup->getScale(), 0);
    // The car's clock has no alarm: ticking and the two popup sounds only.
    EXPECT_TRUE(playTimes("alarm.mp3", start).empty());
}

TEST_F(CarTest, TheStepCounterWalksTheOddEvenCycleAndSkipsTheUnusedValues) {
    std::vector<int> seen;
    open();
    // Sampled once a frame and stored only on change, so a value replaced within the same frame
    // would be missed.
    level->getScene()->schedule([&](float) {
        if (seen.empty() || seen.back() != level->stepCounter) seen.push_back(level->stepCounter);
    }, float(kFrame), "watch");
    play(Stage::Crane, Stage::Stickers);
    std::vector<int> want;
    for (int v = 1; v <= 57; ++v)
        if (v != 19 && v != 22 && v != 24 && v != 26 && v != 31 && v != 38) want.push_back(v);
    // Comparing whole vectors also catches a step out of order or visited twice.
    EXPECT_EQ(seen, want);
}

TEST(CarWalkthrough, PlaysToVehicleSevensHubAndMeetsNoUnknownAsset) {
    const auto run = testing_support::playWalkthrough("car", 6);
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string& trace = run.trace;
    EXPECT_NE(trace.find("scene Car_View"), std::string::npos);
    EXPECT_EQ(whichVehicle, 7);
    EXPECT_EQ(testing_support::firstUnknownAsset(trace), "");
    // Every job ran: sixteen parts binned, fifteen parts fitted, four crane parts landed.
    auto count = [&](const std::string& s) {
        size_t n = 0;
        for (size_t at = trace.find(s); at != std::string::npos; at = trace.find(s, at + 1)) ++n;
        return n;
    };
    // The quotes belong to the search text, so a longer file name ending the same way is not
    // counted.
    EXPECT_EQ(count("\"trash.mp3\""), 16u);
    EXPECT_EQ(count("\"intersect_Ovrim.mp3\""), 15u);
    EXPECT_EQ(count("\"select.mp3\""), 4u);
    resetGameState();
}

}  // namespace
