// The bus level running on the shared level fixture, with helpers to put it at a step directly.
#pragma once
#include <algorithm>
#include <string>

#include "levels/bus/level.h"
#include "tests/support/level_fixture.h"

namespace bus_test {

using testing_support::kFrame;
using testing_support::near;

inline long played(const std::string& file) {
    const auto sounds = testing_support::soundsPlayed();
    return std::count(sounds.begin(), sounds.end(), file);
}

// A sound of the file is playing now.
inline bool playing(const std::string& file) { return testing_support::activeCount(file) > 0; }

class BusTest : public testing_support::LevelTest<busView> {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        openWithMoreApps();
        testing_support::runFrames(1);
    }

    // Past the intro: the nozzle is on the plate and hint 0 runs.
    void pastIntro() { testing_support::runFor(7.1); }

    // The level waits at `step` with `thumb` on its plate slot, as plate in leaves it.
    void readyAt(int step, eng::Sprite* thumb, float slotY = 70) {
        level->stepCount = step;
        level->isBusy = 0;
        if (thumb) {
            thumb->setPosition(eng::Vec2(150, slotY));
            thumb->setVisible(true);
        }
    }

    // Down on the thumbnail, then moves to `to` (the finger stays down).
    void pickAndMove(eng::Vec2 from, eng::Vec2 to, int moves = 5) {
        testing_support::touchDown(from);
        for (int i = 1; i <= moves; ++i) testing_support::touchMove(from + (to - from) * (float(i) / float(moves)));
    }

    // Rubs at `at` (alternating 2 units to each side) until the step leaves `step`, at most
    // `limit` move events; returns the number of events.
    int rubUntilDone(eng::Vec2 at, int step, int limit = 400) {
        return testing_support::rubWhile(at, [&] { return level->stepCount == step; }, limit, 2);
    }
};

}  // namespace bus_test
