// The sports-car level on the shared level fixture, and small readers of what it did.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "levels/sportscar/level.h"
#include "tests/support/level_fixture.h"

namespace sportscar_test {

using testing_support::kFrame;
inline const eng::Vec2 kCar{498, 383};  // every rub overlay covers this point

class SportsCarTest : public testing_support::LevelTest<Sports_Car> {
protected:
    // Past the intro, then the step's plate in as the chain would run it; the tool is on the
    // plate when this returns. Earlier jobs are left undone (their flags stay 0) unless `prepare`
    // sets them.
    void openAtStep(int step) {
        open();
        runUntil(11.2);
        level->tyreState = 10;  // the panel's tap case is closed
        level->step = step;
        level->plateCome(0);
        testing_support::runFor(2.05);
    }

    // Down on the tool at `pick`, then moves over the car (the first one jumps there) until the
    // step counter moves on or `limit` moves are spent; returns the moves made. Every move
    // overlaps the car, so each is a rub.
    int rubUntilDone(eng::Vec2 pick, int limit) {
        const int before = level->step;
        testing_support::touchDown(pick);
        return testing_support::rubWhile(kCar, [&] { return level->step == before; }, limit, 2);
    }
};

using testing_support::playTimes;
// Times, counted from `from`, of every praise voice started since then.
inline std::vector<double> praiseTimes(double from) {
    std::vector<double> out;
    for (const char* clip : {"great.mp3", "awesome.mp3", "excellent.mp3", "perfect.mp3", "welldone.mp3"})
        for (double t : playTimes(clip, from)) out.push_back(t);
    std::sort(out.begin(), out.end());
    return out;
}

using testing_support::activeCount;

}  // namespace sportscar_test
