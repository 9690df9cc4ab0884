// A running ice-cream-van level on a fresh engine, with readers of what it played.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "levels/icecreamvan/van_view.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/sim_play.h"

namespace van_test {

// Points equal within float rounding of the design-space conversion.
inline ::testing::AssertionResult near(eng::Vec2 a, eng::Vec2 b) {
    if (std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

using testing_support::playTimes;
inline bool isPlaying(int id) {
    const auto ids = eng::AudioEngine::instance().activeIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

class VanTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGameState();
        FullAdCheck = 1;
        scene = VanView::createScene();
        eng::Director::getInstance()->runWithScene(scene);
        level = static_cast<VanView*>(scene->getChildren().at(0));
        t0 = now();
    }
    static double now() { return eng::Director::getInstance()->now(); }
    double since() const { return now() - t0; }
    void runUntil(double seconds) { testing_support::runFor(seconds - since()); }

    // Opens stage k directly (plate in), as the chain would, and lets the thumbnail arrive.
    void openStage(float k) {
        level->toolCome(k);
        testing_support::runFor(1.1);
    }
    // Down on the thumbnail, then n moves in place at p (a rub that stays on its target).
    void rubAt(eng::Vec2 thumb, eng::Vec2 p, int n) {
        testing_support::touchDown(thumb);
        testing_support::touchMove(p);
        for (int i = 1; i < n; ++i) testing_support::touchMove(p + eng::Vec2(i % 2 ? 1.f : -1.f, 0));
    }

    eng::Scene* scene = nullptr;
    VanView* level = nullptr;
    double t0 = 0;
};

}  // namespace van_test
