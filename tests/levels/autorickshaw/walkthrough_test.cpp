// The walkthrough script, played through the simulator on the design surface and a wide one: it
// must end at the hub of vehicle 9 and meet no picture, sound or file the asset tables do not know.
#include <gtest/gtest.h>

#include "app/game_state.h"
#include "tests/support/sim_play.h"

namespace {

TEST(AutoWalkthrough, PlaysToTheScooterHubOnEverySurfaceAndMeetsNoUnknownAsset) {
    for (eng::Size surface : {eng::Size(1024, 768), eng::Size(1920, 1080)}) {
        const auto run = testing_support::playWalkthrough("autorickshaw", 8, surface);
        ASSERT_EQ(run.status, 0) << surface.width << ": " << run.errors;
        EXPECT_NE(run.trace.find("scene Auto"), std::string::npos);
        EXPECT_NE(run.trace.find("\"Claping.mp3\""), std::string::npos);
        EXPECT_EQ(whichVehicle, 9);
        EXPECT_EQ(testing_support::firstUnknownAsset(run.trace), "");
    }
}

}  // namespace
