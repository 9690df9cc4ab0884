// The walkthrough script, played through the simulator: it must end at vehicle 10's hub and meet
// no picture, sound or file that the asset tables do not know.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>

#include "app/game_state.h"
#include "tests/support/sim_play.h"

namespace {

TEST(ScooterWalkthrough, PlaysToTheNextHubAndMeetsNoUnknownAsset) {
    const auto run = testing_support::playWalkthrough("scooter", 9);
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string& trace = run.trace;
    EXPECT_NE(trace.find("scene Scooter_View"), std::string::npos);
    EXPECT_EQ(whichVehicle, 10);
    EXPECT_EQ(testing_support::firstUnknownAsset(trace), "");

    // Every looping work sound the level started was stopped by the end: no id was lost.
    std::map<std::string, std::string> loops;  // id -> file, while not stopped
    const std::regex play(R"re(sound play #(\d+) "([^"]*)" loop)re"), stop(R"re(sound stop #(\d+))re");
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, play)) loops[m[1]] = m[2];
        if (std::regex_search(line, m, stop)) loops.erase(m[1]);
    }
    for (const auto& [id, file] : loops)
        EXPECT_TRUE(file == "bg_new_one.mp3" || file == "truck.mp3") << "#" << id << " " << file;
}

}  // namespace
