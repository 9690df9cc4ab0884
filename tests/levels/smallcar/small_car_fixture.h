// The small-car level, either fresh on its own or played through the simulator up to a comment
// line of the walkthrough script, so that a test starts where a job begins with everything before
// it done as a child would do it.
#pragma once
#include <string>
#include <vector>

#include "app/entry.h"
#include "app/game_state.h"
#include "levels/smallcar/car_1_view.h"
#include "sim/runner.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/sim_play.h"

namespace smallcar_test {

inline constexpr double kFrame = 1.0 / 60.0;

class SmallCarTest : public ::testing::Test {
protected:
    car_1_view* level = nullptr;
    double t0 = 0;  // simulated time at which the level (or the current phase) started

    void TearDown() override {
        eng::resetEngine();
        resetGameState();
    }

    // A fresh engine running the level alone.
    void open() {
        testing_support::freshEngine();
        eng::Scene* scene = car_1_view::createScene();
        eng::Director::getInstance()->runWithScene(scene);
        level = static_cast<car_1_view*>(scene->getChildren().front());
        t0 = now();
    }

    // The game from the hub of vehicle 4, played by the walkthrough up to `marker`.
    void playTo(const std::string& marker) {
        const auto run = testing_support::playScript(testing_support::walkthroughUntil("smallcar", marker), 4);
        ASSERT_EQ(run.status, 0) << run.errors;
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        ASSERT_NE(scene, nullptr);
        level = dynamic_cast<car_1_view*>(scene->getChildren().front());
        ASSERT_NE(level, nullptr);
        t0 = now();
    }

    static double now() { return eng::Director::getInstance()->now(); }
    double since() const { return now() - t0; }
    void runUntil(double seconds) { testing_support::runFor(seconds - since()); }
    // Moves the finger back and forth by one unit around p, n events.
    static void wiggle(eng::Vec2 p, int n) {
        for (int i = 0; i < n; ++i) testing_support::touchMove(p + eng::Vec2(i % 2 == 0 ? 1.0f : -1.0f, 0));
    }
};

using testing_support::playTimes;
using testing_support::activeCount;

}  // namespace smallcar_test
