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

// The lines of tests/levels/<level>/walkthrough.sim before the nth line that starts with `marker`
// (all of them when there is none): a script that brings the level to where a job begins.
std::string walkthroughUntil(const std::string& level, const std::string& marker, int nth = 1);

// Plays a script (its text) from the garage hub of `vehicle`, without the trace. The engine keeps
// running the scene the script left, so a test can go on from there.
SimResult playScript(const std::string& script, int vehicle);

// The first unknown-asset line of a trace, "" when the run met none.
std::string firstUnknownAsset(const std::string& trace);

// Start times (seconds after `from`) of the file in the audio log.
std::vector<double> playTimes(const std::string& file, double from = 0);
// Sounds of the file playing or paused now.
int activeCount(const std::string& file);

}  // namespace testing_support
