/*
 * Turns the level catalog into a list for tests and supplies the commands that reach or play each
 * level. Scripts come either from a walkthrough file or from text built here, and both go through
 * the same parsing helper. Problems with a file or its text are recorded as test failures without
 * stopping the caller.
 */
#include "tests/support/levels.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "levels/catalog.h"

namespace testing_support {

const std::vector<LevelInfo>& allLevels() {
    static const std::vector<LevelInfo> all = [] {
        std::vector<LevelInfo> out;
        // Vehicle numbers run from 1 without gaps, and the first number the catalog has no level
        // for ends the list.
        for (int v = 1; const levels::Level* l = levels::level(v); ++v) out.push_back({v, l->name, l->screen});
        return out;
    }();
    return all;
}

// Vehicle 1 is at index 0. A number outside the list throws: 0 becomes a huge index once converted
// to an unsigned type.
const LevelInfo& levelOf(int vehicle) { return allLevels().at(size_t(vehicle - 1)); }

std::vector<sim::Command> script(const std::string& text) {
    std::vector<sim::Command> out;
    sim::ScriptError err;
    EXPECT_TRUE(sim::parseScript(text, out, err)) << "line " << err.line << ": " << err.message;
    return out;
}

std::string walkthroughPath(const std::string& folder) {
    return std::string(GARAGE_SOURCE_DIR) + "/tests/levels/" + folder + "/walkthrough.sim";
}

std::vector<sim::Command> walkthrough(const LevelInfo& level) {
    const std::string path = walkthroughPath(level.folder);
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    // An unopened file leaves the stream failed, so the check after reading still catches it; the
    // text is then empty.
    EXPECT_TRUE(in) << "cannot read " << path;
    return script(text.str());
}

std::vector<sim::Command> hubToLevel(const LevelInfo& level) {
    // The car comes in towed and is ready 2 s sooner.
    const char* ready = level.vehicle == 6 ? "9.1" : "11.1";
    // The time is kept as text so it goes into the script unchanged. The waits before the second
    // tap add up to 15.7 s, or 13.7 s for vehicle 6.
    return script(std::string("expect scene autoRepair\nwait 4.6\ntap 300 300\nwait ") + ready +
                  "\ntap 963 703\nexpect scene " + level.scene + " within 4.5\n");
}

}  // namespace testing_support
