// A fresh engine with the sports-car level running, and small readers of what it did.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "levels/sportscar/sports_car.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/sim_play.h"

namespace sportscar_test {

inline constexpr double kFrame = 1.0 / 60.0;
inline const eng::Vec2 kCar{498, 383};  // every rub overlay covers this point

class SportsCarTest : public testing_support::EngineTest {
protected:
    Sports_Car* level = nullptr;
    double t0 = 0;  // simulated time at creation

    void open() {
        eng::Scene* scene = Sports_Car::createScene();
        eng::Director::getInstance()->runWithScene(scene);
        level = static_cast<Sports_Car*>(scene->getChildren().front());
        t0 = now();
    }
    static double now() { return eng::Director::getInstance()->now(); }
    double since() const { return now() - t0; }
    void runUntil(double seconds) { testing_support::runFor(seconds - since()); }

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
        int n = 0;
        while (level->step == before && n < limit) {
            testing_support::touchMove(kCar + eng::Vec2(n % 2 ? -2.f : 2.f, 0));
            ++n;
        }
        return n;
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
