// The small-car level on the shared level fixture, either fresh on its own or played through the
// simulator up to a comment line of the walkthrough script, so that a test starts where a job
// begins with everything before it done as a child would do it.
#pragma once
#include <string>

#include "app/entry.h"
#include "levels/smallcar/level.h"
#include "tests/support/level_fixture.h"

namespace smallcar_test {

using testing_support::kFrame;

class SmallCarTest : public testing_support::LevelTest<car_1_view> {
protected:
    // A fresh engine running the level alone.
    void open() {
        testing_support::freshEngine();
        LevelTest::open();
    }

    // The game from the hub of vehicle 4, played by the walkthrough up to `marker`.
    void playTo(const std::string& marker) {
        const auto run = testing_support::playScript(testing_support::walkthroughUntil("smallcar", marker), 4);
        ASSERT_EQ(run.status, 0) << run.errors;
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
