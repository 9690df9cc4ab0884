// The two alternative level selects played through the simulator from launch: no screen of the
// game opens them, so the simulator's vehicle shortcut is pointed at them here.
#include <gtest/gtest.h>

#include <sstream>

#include "app/bridges.h"
#include "app/entry.h"
#include "app/game_state.h"
#include "screens/level_screen.h"
#include "screens/level_screen_new.h"
#include "sim/runner.h"

namespace {

// Shortcut 1 opens the carousel; 2 opens the lock screen after the host has reported a rewarded
// advertisement loaded, so that its locks show.
void openAltSelect(int which) {
    auto* director = eng::Director::getInstance();
    if (which == 2) {
        Java_com_sdk_tellimax_TellimaxRewardedAdmob_TellimaxOnRewardADLoaded(nullptr, nullptr);
        director->stepFrame();  // the callback runs on the game thread at the next frame
    }
    director->replaceStack(which == 1 ? Level_Screen::createScene() : Level_Screen_New::createScene());
    director->stepFrame();
}

// Scripts are written in design space and hold on every surface.
const eng::Size kSurfaces[] = {{1024, 768}, {1920, 1080}};

int play(const char* script, int which, eng::Size surface, std::string& trace, std::string& errors) {
    resetGameState();
    sim::Game game;
    game.hostEntry = appHostEntry;
    game.openVehicle = openAltSelect;
    game.tableDir = std::string(GARAGE_SOURCE_DIR) + "/assets/table";
    game.builtinScript = script;
    sim::Options opts;
    opts.vehicle = which;
    opts.surface = surface;
    opts.trace = true;
    std::ostringstream out, err;
    const int status = sim::run(opts, game, out, err);
    trace = out.str();
    errors = err.str();
    return status;
}

TEST(LevelScreenWalkthrough, TheCarouselTurnsToTheAmbulanceAndOpensItsHub) {
    const char* script = R"(
expect scene Level_Screen
wait 0.5
tap 970 709
expect sound Yelm_PopUp_Close.mp3
wait 2
tap 534 655
expect sound Change_Sound_new.mp3
expect scene autoRepair within 0.1
)";
    for (eng::Size surface : kSurfaces) {
        SCOPED_TRACE(surface.width);
        std::string trace, errors;
        ASSERT_EQ(play(script, 1, surface, trace, errors), 0) << errors;
        EXPECT_EQ(LEVELNO, 1);
        EXPECT_EQ(whichVehicle, 1);
    }
}

TEST(LevelScreenWalkthrough, ARewardOpensALockedLevelForGood) {
    const char* script = R"(
expect scene Level_Screen_New
# level 3 is locked: the popup opens
tap 662 672
expect scene Level_Screen_New
tap 512 210
expect host RewardVideoAD
reward earned
expect setting ZorvanLockOpen3 1 within 0.1
wait 1
tap 662 672
expect scene autoRepair within 0.1
expect setting lv_3_New 1
)";
    for (eng::Size surface : kSurfaces) {
        SCOPED_TRACE(surface.width);
        std::string trace, errors;
        ASSERT_EQ(play(script, 2, surface, trace, errors), 0) << errors;
        EXPECT_EQ(LEVELNO, 3);
        EXPECT_EQ(trace.find("asset unknown"), std::string::npos) << trace.substr(trace.find("asset unknown"), 200);
    }
}

}  // namespace
