// A fresh engine with the scooter level running, and small readers of what it did.
#pragma once
#include <string>
#include <vector>

#include "levels/scooter/scooter_view.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/sim_play.h"

namespace scooter_test {

inline constexpr double kFrame = 1.0 / 60.0;

class ScooterTest : public testing_support::EngineTest {
protected:
    Scooter_View* level = nullptr;
    double t0 = 0;  // simulated time at creation

    void open() {
        eng::Scene* scene = Scooter_View::createScene();
        eng::Director::getInstance()->runWithScene(scene);
        level = static_cast<Scooter_View*>(scene->getChildren().front());
        t0 = now();
    }
    static double now() { return eng::Director::getInstance()->now(); }
    double since() const { return now() - t0; }
    void runUntil(double seconds) { testing_support::runFor(seconds - since()); }
    // Skips the chain up to an odd step: its plate in runs now (in place of any pending one) and
    // has arrived 1.1 s later.
    void offer(int step) {
        level->unschedule("ToolCome");
        level->stepNo = step;
        level->ToolCome(0);
        testing_support::runFor(1.1);
    }
    // Holds the finger on `at` for n move events, alternating by 2 units so every event moves.
    static void rub(eng::Vec2 at, int n) {
        for (int i = 0; i < n; ++i) testing_support::touchMove(at + eng::Vec2(i % 2 ? -2.0f : 2.0f, 0));
    }
};

using testing_support::playTimes;
using testing_support::activeCount;

}  // namespace scooter_test
