// A fresh engine and game state with one repair level running: the fixture every level's tests
// build on, each level adding its own helpers on top.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "platform/engine.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/sim_play.h"

namespace testing_support {

inline constexpr double kFrame = 1.0 / 60.0;

// Points equal within float rounding of the design-space conversion.
::testing::AssertionResult near(eng::Vec2 a, eng::Vec2 b);

// Whether `use` shows and its picture, as drawn (placed, turned and scaled), covers `tip`, a point
// in its parent's space, to within `slack` units of the parent past its edges: a tool that works
// by its tip is drawn reaching it.
::testing::AssertionResult drawnReaching(const eng::Node* use, eng::Vec2 tip, float slack = 1);

// n touch moves alternating `dx` to the right and to the left of `at` (right first), so every
// event moves: a rub that stays on its target.
void rubAround(eng::Vec2 at, int n, float dx);
// The same rub while `going` holds, at most `limit` moves; returns the moves made.
int rubWhile(eng::Vec2 at, const std::function<bool()>& going, int limit, float dx);

template <class Level>
class LevelTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGameState();
    }
    void TearDown() override {
        EngineTest::TearDown();
        resetGameState();
    }

    // Runs the level's scene on the engine; since() counts from here.
    void open() {
        scene = Level::createScene();
        eng::Director::getInstance()->runWithScene(scene);
        level = static_cast<Level*>(scene->getChildren().front());
        t0 = now();
    }
    // open() with the more-apps switch on, so the more button shows.
    void openWithMoreApps() {
        FullAdCheck = 1;
        open();
    }
    static double now() { return eng::Director::getInstance()->now(); }
    double since() const { return now() - t0; }
    // Runs frames until `seconds` after open().
    void runUntil(double seconds) { runFor(seconds - since()); }

    eng::Scene* scene = nullptr;
    Level* level = nullptr;
    double t0 = 0;  // simulated time at open()
};

}  // namespace testing_support
