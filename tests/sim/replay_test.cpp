// The same inputs give the same run, frame for frame: a walkthrough played again in the same
// process, after another level has run in between, gives the very same trace. Both random sources
// are in play (the ambulance draws praise voices with rand, the fire truck with arc4random).
#include <gtest/gtest.h>

#include "tests/support/sim_play.h"

namespace {

TEST(SimReplay, AWalkthroughPlayedAgainGivesTheSameTraceLineForLine) {
    const auto first = testing_support::playWalkthrough("ambulance", 1);
    ASSERT_EQ(first.status, 0) << first.errors;
    const auto other = testing_support::playWalkthrough("firetruck", 2);
    ASSERT_EQ(other.status, 0) << other.errors;
    const auto again = testing_support::playWalkthrough("ambulance", 1);
    ASSERT_EQ(again.status, 0) << again.errors;
    EXPECT_EQ(again.trace, first.trace);
    const auto otherAgain = testing_support::playWalkthrough("firetruck", 2);
    EXPECT_EQ(otherAgain.trace, other.trace);
    EXPECT_NE(first.trace.find("scene AmbulanceView"), std::string::npos);
}

}  // namespace
