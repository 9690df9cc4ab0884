// The walkthrough script, played through the simulator: it must end at vehicle 2's hub and meet
// no picture, sound or file that the asset tables do not know.
#include <gtest/gtest.h>

#include "app/game_state.h"
#include "tests/support/sim_play.h"

namespace {

TEST(AmbulanceWalkthrough, PlaysToTheNextHubAndMeetsNoUnknownAsset) {
    const auto run = testing_support::playWalkthrough("ambulance", 1);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.trace.find("scene AmbulanceView"), std::string::npos);
    EXPECT_EQ(whichVehicle, 2);
    EXPECT_EQ(testing_support::firstUnknownAsset(run.trace), "");
}

}  // namespace
