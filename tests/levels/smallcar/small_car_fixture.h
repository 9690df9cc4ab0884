// The small-car level on the shared level fixture, either fresh on its own or played through the
// simulator up to a comment line of the walkthrough script, so that a test starts where a job
// begins with everything before it done as a child would do it.
#pragma once
#include <fstream>
#include <sstream>
#include <string>

#include "app/entry.h"
#include "levels/smallcar/level.h"
#include "sim/runner.h"
#include "tests/support/level_fixture.h"

namespace smallcar_test {

using testing_support::kFrame;

inline std::string walkthroughPath() {
    return std::string(GARAGE_SOURCE_DIR) + "/tests/levels/smallcar/walkthrough.sim";
}

// The walkthrough's lines before the first line that starts with `marker`.
inline std::string walkthroughUntil(const std::string& marker) {
    std::ifstream in(walkthroughPath());
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line) && line.rfind(marker, 0) != 0) out << line << "\n";
    return out.str();
}

class SmallCarTest : public testing_support::LevelTest<car_1_view> {
protected:
    // A fresh engine running the level alone.
    void open() {
        testing_support::freshEngine();
        LevelTest::open();
    }

    // The game from the hub of vehicle 4, played by the walkthrough up to `marker`.
    void playTo(const std::string& marker) {
        sim::Game g = testing_support::theGame();
        g.builtinScript = walkthroughUntil(marker);
        sim::Options opts;
        opts.vehicle = 4;
        std::ostringstream out, err;
        ASSERT_EQ(sim::run(opts, g, out, err), 0) << err.str();
        scene = eng::Director::getInstance()->getRunningScene();
        ASSERT_NE(scene, nullptr);
        level = dynamic_cast<car_1_view*>(scene->getChildren().front());
        ASSERT_NE(level, nullptr);
        t0 = now();
    }

    // Moves the finger back and forth by one unit around p, n events.
    static void wiggle(eng::Vec2 p, int n) { testing_support::rubAround(p, n, 1); }
};

using testing_support::playTimes;
using testing_support::activeCount;

}  // namespace smallcar_test
