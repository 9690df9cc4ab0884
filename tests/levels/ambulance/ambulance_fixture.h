// The ambulance level running on the shared level fixture, with helpers to reach a stage directly.
#pragma once
#include "levels/ambulance/level.h"
#include "tests/support/level_fixture.h"

namespace ambulance_test {

using testing_support::near;

class AmbulanceTest : public testing_support::LevelTest<AmbulanceView> {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        openWithMoreApps();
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
};

}  // namespace ambulance_test
