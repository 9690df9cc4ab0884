// The walkthrough script, played through the simulator: it must end at vehicle 8's hub and meet
// no picture, sound or file that the asset tables do not know.
#include <gtest/gtest.h>

#include <sstream>

#include "app/entry.h"
#include "app/game_state.h"
#include "sim/runner.h"

namespace {

TEST(VanWalkthrough, PlaysToTheNextHubAndMeetsNoUnknownAsset) {
    sim::Game game;
    game.hostEntry = appHostEntry;
    game.openVehicle = openGarageForVehicle;
    game.tableDir = std::string(GARAGE_SOURCE_DIR) + "/assets/table";
    sim::Options opts;
    opts.script = std::string(GARAGE_SOURCE_DIR) + "/tests/levels/icecreamvan/walkthrough.sim";
    opts.vehicle = 7;
    opts.trace = true;
    std::ostringstream out, err;
    ASSERT_EQ(sim::run(opts, game, out, err), 0) << err.str();
    const std::string trace = out.str();
    EXPECT_NE(trace.find("scene VanView"), std::string::npos);
    EXPECT_EQ(whichVehicle, 8);
    EXPECT_EQ(trace.find("asset unknown"), std::string::npos) << trace.substr(trace.find("asset unknown"), 200);
}

}  // namespace
