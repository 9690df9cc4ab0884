// A running ambulance level on a fresh engine, with helpers to reach a stage directly.
#pragma once
#include <cmath>

#include "app/game_state.h"
#include "levels/ambulance/ambulance_view.h"
#include "tests/support/engine_fixture.h"

namespace ambulance_test {

// Points equal within float rounding of the design-space conversion.
inline ::testing::AssertionResult near(eng::Vec2 a, eng::Vec2 b) {
    if (std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

class AmbulanceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGameState();
        FullAdCheck = 1;
        scene = AmbulanceView::createScene();
        eng::Director::getInstance()->runWithScene(scene);
        level = static_cast<AmbulanceView*>(scene->getChildren().at(0));
        testing_support::runFrames(1);
    }

    // Past the intro and the first tap: the hose is on the plate.
    void startStages() {
        testing_support::runFor(7.6);
        testing_support::tap(level->tapMarker->getPosition());
        testing_support::runFor(2.0);
    }

    // Opens stage k directly (plate in), as the chain would, and lets the plate arrive.
    void openStage(float k) {
        level->toolCome(k);
        testing_support::runFor(1.1);
    }

    static eng::Vec2 slot() { return eng::Vec2(228.06f, 88.8f); }

    eng::Scene* scene = nullptr;
    AmbulanceView* level = nullptr;
};

}  // namespace ambulance_test
