// Every screen opens by its name from the launch, as the simulator's --screen opens it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "app/game_state.h"
#include "screens/screen_index.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/sim_play.h"

namespace {

struct Opened {
    int status;
    std::string errors;
};

Opened open(const std::string& name, int vehicle, const std::string& script) {
    resetGameState();
    const sim::Game game = testing_support::theGame();
    sim::Options opts;
    opts.script = testing_support::scratchPathForTest("screen_") + ".sim";
    std::ofstream(opts.script) << script;
    opts.screen = name;
    opts.vehicle = vehicle;
    std::ostringstream out, err;
    const int status = sim::run(opts, game, out, err);
    std::remove(opts.script.c_str());
    return {status, err.str()};
}

TEST(ScreenIndex, EveryScreenOpensByItsNameAndRunsASecond) {
    std::set<std::string> names(screens::screenNames().begin(), screens::screenNames().end());
    EXPECT_EQ(names.size(), screens::screenNames().size()) << "each name once";
    for (const std::string& name : screens::screenNames()) {
        SCOPED_TRACE(name);
        // The hub needs a vehicle; the others open with or without one.
        const int vehicle = name == "autoRepair" ? 4 : 0;
        const Opened r = open(name, vehicle, "expect scene " + name + "\nwait 1\nexpect scene " + name + "\n");
        EXPECT_EQ(r.status, 0) << r.errors;
    }
}

TEST(ScreenIndex, WhatAVehicleMeansForEachKindOfScreen) {
    struct Case {
        std::string name;
        int vehicle;
        std::string script;  // played once the screen opened
        int status;
        std::string said;
    };
    const std::vector<Case> cases = {
        // a level is its own vehicle's
        {"busView", 3, "expect scene busView\n", 0, ""},
        {"busView", 4, "", 2, "busView is vehicle 3's level, not vehicle 4's"},
        {"autoRepair", 0, "", 2, "autoRepair needs a vehicle"},
        // pushed screens go over the vehicle's level, and close back to it
        {"Exit_PopUp_Ad_View", 5, "expect scene Exit_PopUp_Ad_View\ntap 600.59 278.4\nexpect scene Sports_Car within 0.1\n",
         0, ""},
        {"PlayArea_NewScreen", 6, "expect scene PlayArea_NewScreen\ntap 974 709\nexpect scene Car_View within 0.1\n", 0,
         ""},
        // the between-level loading screen goes on to the hub of the vehicle picked last
        {"Loading_Screen", 2,
         "expect scene Loading_Screen\nexpect scene autoRepair within 8\n"
         "expect picture skeleton:fire_truck.json:animation2 visible within 0.6\n",
         0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + std::to_string(c.vehicle));
        const Opened r = open(c.name, c.vehicle, c.script);
        EXPECT_EQ(r.status, c.status) << r.errors;
        EXPECT_NE(r.errors.find(c.said), std::string::npos) << r.errors;
    }
}

}  // namespace
