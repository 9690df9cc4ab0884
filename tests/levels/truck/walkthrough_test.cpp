// The walkthrough script, played through the simulator: it must end at vehicle 1's hub (the truck
// is the last vehicle) and meet no picture, sound or file that the asset tables do not know.
#include <gtest/gtest.h>

#include <sstream>

#include "app/entry.h"
#include "app/game_state.h"
#include "sim/runner.h"

namespace {

TEST(TruckWalkthrough, PlaysToTheFirstVehiclesHubOnEverySurfaceAndMeetsNoUnknownAsset) {
    for (eng::Size surface : {eng::Size(1024, 768), eng::Size(1920, 1080)}) {
        sim::Game game;
        game.hostEntry = appHostEntry;
        game.openVehicle = openGarageForVehicle;
        game.tableDir = std::string(GARAGE_SOURCE_DIR) + "/assets/table";
        sim::Options opts;
        opts.script = std::string(GARAGE_SOURCE_DIR) + "/tests/levels/truck/walkthrough.sim";
        opts.vehicle = 10;
        opts.surface = surface;
        opts.trace = true;
        std::ostringstream out, err;
        ASSERT_EQ(sim::run(opts, game, out, err), 0) << surface.width << ": " << err.str();
        const std::string trace = out.str();
        EXPECT_NE(trace.find("scene truck"), std::string::npos);
        EXPECT_EQ(whichVehicle, 1);  // 11 wraps to the first vehicle
        EXPECT_EQ(trace.find("asset unknown"), std::string::npos)
            << trace.substr(trace.find("asset unknown"), 200);
    }
}

}  // namespace
