// A fresh engine with the truck level running, and small readers of what it did.
#pragma once
#include <string>
#include <vector>

#include "levels/truck/truck_view.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/sim_play.h"

namespace truck_test {

inline constexpr double kFrame = 1.0 / 60.0;

class TruckTest : public testing_support::EngineTest {
protected:
    truck* level = nullptr;
    eng::Scene* scene = nullptr;
    double t0 = 0;  // simulated time at creation

    void open() {
        scene = truck::createScene();
        eng::Director::getInstance()->runWithScene(scene);
        level = static_cast<truck*>(scene->getChildren().front());
        t0 = eng::Director::getInstance()->now();
    }
    double now() const { return eng::Director::getInstance()->now(); }
    double since() const { return now() - t0; }
    void runUntil(double seconds) { testing_support::runFor(seconds - since()); }

    // The intro, then the jack under the truck, its handle and the rear-wheel tap: the wheel
    // popup opens and the wrench arrives on the plate.
    void openWheelPopup() {
        runUntil(9.1);
        testing_support::drag({156, 78}, {510, 146});
        testing_support::tap({608, 181});
        testing_support::tap({772, 194});
        testing_support::runFor(2.9);
    }
    // Puts the level at a waiting step with `thumb` on its plate slot and picks it there.
    void pickAt(int step, eng::Node* thumb, eng::Vec2 slot) {
        level->step = step;
        thumb->stopAllActions();
        thumb->setPosition(slot);
        thumb->setVisible(true);
        testing_support::touchDown(slot);
    }
};

using testing_support::playTimes;
using testing_support::activeCount;

}  // namespace truck_test
