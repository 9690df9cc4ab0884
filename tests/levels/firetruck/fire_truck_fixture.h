// The fire-truck level on the shared level fixture, and small readers of what it did.
#pragma once
#include "levels/firetruck/level.h"
#include "tests/support/level_fixture.h"

namespace firetruck_test {

using testing_support::kFrame;

class FireTruckTest : public testing_support::LevelTest<Fire_Truck> {
protected:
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
