// The scooter level on the shared level fixture, and small readers of what it did.
#pragma once
#include "levels/scooter/level.h"
#include "tests/support/level_fixture.h"

namespace scooter_test {

using testing_support::kFrame;

class ScooterTest : public testing_support::LevelTest<Scooter_View> {
protected:
    // Skips the chain up to an odd step: its plate in runs now (in place of any pending one) and
    // has arrived 1.1 s later.
    void offer(int step) {
        level->unschedule("ToolCome");
        level->stepNo = step;
        level->ToolCome(0);
        testing_support::runFor(1.1);
    }
    // Holds the finger on `at` for n move events, alternating by 2 units so every event moves.
    static void rub(eng::Vec2 at, int n) { testing_support::rubAround(at, n, 2); }
};

using testing_support::playTimes;
using testing_support::activeCount;

}  // namespace scooter_test
