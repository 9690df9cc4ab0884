// A running bus level on a fresh engine, with helpers to put it at a step directly.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "levels/bus/bus_view.h"
#include "tests/support/engine_fixture.h"

namespace bus_test {

inline constexpr double kFrame = 1.0 / 60.0;

inline ::testing::AssertionResult near(eng::Vec2 a, eng::Vec2 b) {
    if (std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

inline long played(const std::string& file) {
    const auto sounds = testing_support::soundsPlayed();
    return std::count(sounds.begin(), sounds.end(), file);
}

// Files of the sounds playing now.
inline bool playing(const std::string& file) {
    auto& audio = eng::AudioEngine::instance();
    for (int id : audio.activeIds())
        if (audio.fileOf(id) == file) return true;
    return false;
}

class BusTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGameState();
        FullAdCheck = 1;
        scene = busView::createScene();
        eng::Director::getInstance()->runWithScene(scene);
        level = static_cast<busView*>(scene->getChildren().at(0));
        testing_support::runFrames(1);
    }
    double now() const { return eng::Director::getInstance()->now(); }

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
        int n = 0;
        while (level->stepCount == step && n < limit) {
            testing_support::touchMove(at + eng::Vec2(n % 2 ? -2.f : 2.f, 0));
            ++n;
        }
        return n;
    }

    eng::Scene* scene = nullptr;
    busView* level = nullptr;
};

}  // namespace bus_test
