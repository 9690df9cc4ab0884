// Plays scripts on the whole game through the simulator, and reads what the level left in the
// audio log: the shared ground of every level's walkthrough and timing tests.
#pragma once
#include <string>
#include <vector>

#include "platform/math/geometry.h"
#include "sim/runner.h"

namespace testing_support {

// The game as garage-sim starts it (host entry, --vehicle shortcut, the project's asset tables).
sim::Game theGame();

struct SimResult {
    int status = -1;
    std::string trace, errors;
};

// Plays tests/levels/<level>/walkthrough.sim from the garage hub of `vehicle`, with the trace on.
SimResult playWalkthrough(const std::string& level, int vehicle, eng::Size surface = eng::Size(1024, 768));

// The first unknown-asset line of a trace, "" when the run met none.
std::string firstUnknownAsset(const std::string& trace);

// Start times (seconds after `from`) of the file in the audio log.
std::vector<double> playTimes(const std::string& file, double from = 0);
// Sounds of the file playing or paused now.
int activeCount(const std::string& file);

}  // namespace testing_support
