// The ice-cream-van level running on the shared level fixture, with readers of what it played.
#pragma once
#include <algorithm>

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
    // Down on the thumbnail, then n moves in place at p (a rub that stays on its target).
    void rubAt(eng::Vec2 thumb, eng::Vec2 p, int n) {
        testing_support::touchDown(thumb);
        testing_support::touchMove(p);
        testing_support::rubAround(p, n - 1, 1);
    }
};

}  // namespace van_test
