// The ten repair levels as the tests reach them: vehicle number, folder, running scene's name.
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "sim/script.h"

namespace testing_support {

struct LevelInfo {
    int vehicle;
    const char* folder;  // levels/<folder>, tests/levels/<folder>/walkthrough.sim
    const char* scene;
};
// Test names show the level, not the struct's bytes (which change from build to build).
inline void PrintTo(const LevelInfo& level, std::ostream* os) { *os << level.folder; }

// The ten repair levels, from the game's level catalog.
const std::vector<LevelInfo>& allLevels();
const LevelInfo& levelOf(int vehicle);

// tests/levels/<folder>/walkthrough.sim: the level's play from the garage hub to the next hub.
std::string walkthroughPath(const std::string& folder);

// tests/levels/<folder>/walkthrough.sim read and parsed (a test failure when it cannot be).
std::vector<sim::Command> walkthrough(const LevelInfo& level);

// From the garage hub just opened into its repair level: the shutter, then the hub's next button.
std::vector<sim::Command> hubToLevel(const LevelInfo& level);

// Parses script text written by a test (a test failure when it is bad).
std::vector<sim::Command> script(const std::string& text);

}  // namespace testing_support
