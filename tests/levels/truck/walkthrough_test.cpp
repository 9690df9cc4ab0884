// The walkthrough script, played through the simulator: it must end at vehicle 1's hub (the truck
// is the last vehicle) and meet no picture, sound or file that the asset tables do not know.
#include <gtest/gtest.h>

#include "app/game_state.h"
#include "tests/support/sim_play.h"

namespace {

TEST(TruckWalkthrough, PlaysToTheFirstVehiclesHubOnEverySurfaceAndMeetsNoUnknownAsset) {
    for (eng::Size surface : {eng::Size(1024, 768), eng::Size(1920, 1080)}) {
        const auto run = testing_support::playWalkthrough("truck", 10, surface);
        ASSERT_EQ(run.status, 0) << surface.width << ": " << run.errors;
        EXPECT_NE(run.trace.find("scene truck"), std::string::npos);
        EXPECT_EQ(whichVehicle, 1);  // 11 wraps to the first vehicle
        EXPECT_EQ(testing_support::firstUnknownAsset(run.trace), "");
    }
}

}  // namespace
