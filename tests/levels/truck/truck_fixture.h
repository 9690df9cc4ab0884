// The truck level on the shared level fixture, and small readers of what it did.
#pragma once
#include "levels/truck/level.h"
#include "tests/support/level_fixture.h"
#include "tests/support/sim_play.h"

namespace truck_test {

using testing_support::kFrame;

class TruckTest : public testing_support::LevelTest<truck> {
protected:
    // The intro, then the jack under the truck, its handle and the rear-wheel tap: the wheel
    // popup opens and the wrench arrives on the plate.
    void openWheelPopup() {
        runUntil(9.1);
        testing_support::drag({156, 78}, {510, 146});
        testing_support::tap({608, 181});
        testing_support::tap({772, 194});
        testing_support::runFor(2.9);
    }
    // The game from the hub of vehicle 10, played by the walkthrough up to its nth line that starts
    // with `line`; the level goes on running from there.
    void playTo(const std::string& line, int nth = 1) {
        testing_support::freshEngine();
        const auto run = testing_support::playScript(testing_support::walkthroughUntil("truck", line, nth), 10);
        ASSERT_EQ(run.status, 0) << run.errors;
        scene = eng::Director::getInstance()->getRunningScene();
        level = dynamic_cast<truck*>(scene->getChildren().front());
        ASSERT_NE(level, nullptr);
        t0 = now();
    }
    // open(), with the truck body shown as the jack's lift leaves it, so its parts can be taken.
    void openLifted() {
        open();
        testing_support::runFor(0.1);
        level->truckBody->setVisible(true);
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
