// The ice-cream-van level running on the shared level fixture, with readers of what it played.
#pragma once
#include <algorithm>
#include <cmath>

#include "levels/icecreamvan/level.h"
#include "tests/support/level_fixture.h"

namespace van_test {

using testing_support::near;

using testing_support::playTimes;
inline bool isPlaying(int id) {
    const auto ids = eng::AudioEngine::instance().activeIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

class VanTest : public testing_support::LevelTest<VanView> {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        openWithMoreApps();
    }

    // Opens stage k directly (plate in), as the chain would, and lets the thumbnail arrive.
    void openStage(float k) {
        level->toolCome(k);
        testing_support::runFor(1.1);
    }
    // Waits for the start of the hint hand's next round (hidden, then shown) and tells whether it
    // starts at `from`.
    bool handRoundStartsAt(eng::Vec2 from) {
        for (int f = 0; f < 240 && level->hintHand->isVisible(); ++f) testing_support::runFor(testing_support::kFrame);
        for (int f = 0; f < 240 && !level->hintHand->isVisible(); ++f) testing_support::runFor(testing_support::kFrame);
        const eng::Vec2 at = level->hintHand->getPosition();
        return level->hintHand->isVisible() && std::abs(at.x - from.x) < 0.1f && std::abs(at.y - from.y) < 0.1f;
    }
    // Down on the thumbnail, then n moves in place at p (a rub that stays on its target).
    void rubAt(eng::Vec2 thumb, eng::Vec2 p, int n) {
        testing_support::touchDown(thumb);
        testing_support::touchMove(p);
        testing_support::rubAround(p, n - 1, 1);
    }
};

}  // namespace van_test
