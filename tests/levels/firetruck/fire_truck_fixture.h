// A fresh engine with the fire-truck level running, and small readers of what it did.
#pragma once
#include <string>
#include <vector>

#include "levels/firetruck/fire_truck.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/sim_play.h"

namespace firetruck_test {

inline constexpr double kFrame = 1.0 / 60.0;

class FireTruckTest : public testing_support::EngineTest {
protected:
    Fire_Truck* level = nullptr;
    double t0 = 0;  // simulated time at creation

    void open() {
        eng::Scene* scene = Fire_Truck::createScene();
        eng::Director::getInstance()->runWithScene(scene);
        level = static_cast<Fire_Truck*>(scene->getChildren().front());
        t0 = eng::Director::getInstance()->now();
    }
    double since() const { return eng::Director::getInstance()->now() - t0; }
    // Runs until `seconds` after creation.
    void runUntil(double seconds) { testing_support::runFor(seconds - since()); }
    // The intro, the jack dragged under the truck and the handle tap: the welder is on the tray.
    void liftTruck() {
        runUntil(11.1);
        testing_support::drag({142, 86}, {445, 166});
        testing_support::tap({592, 246});
        testing_support::runFor(2.1);
    }
};

using testing_support::playTimes;
using testing_support::activeCount;

}  // namespace firetruck_test
