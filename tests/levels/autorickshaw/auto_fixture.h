// A fresh engine with the auto-rickshaw level running, and small readers of what it did.
#pragma once
#include <string>
#include <vector>

#include "levels/autorickshaw/auto_view.h"
#include "tests/support/engine_fixture.h"

namespace autorickshaw_test {

inline constexpr double kFrame = 1.0 / 60.0;

class AutoTest : public testing_support::EngineTest {
protected:
    Auto* level = nullptr;
    double t0 = 0;  // simulated time at creation

    void open() {
        eng::Scene* scene = Auto::createScene();
        eng::Director::getInstance()->runWithScene(scene);
        level = static_cast<Auto*>(scene->getChildren().front());
        t0 = eng::Director::getInstance()->now();
    }
    double since() const { return eng::Director::getInstance()->now() - t0; }
    void runUntil(double seconds) { testing_support::runFor(seconds - since()); }
    double now() const { return eng::Director::getInstance()->now(); }
    // Runs frames until the step counter holds `step` or `limit` seconds pass; true when it does.
    bool waitForStep(int step, double limit = 20) {
        const double end = since() + limit;
        while (level->stepNo != step && since() < end) testing_support::runFrames(1);
        return level->stepNo == step;
    }
    // The middle of a node's box in design space (the surface is the design's).
    static eng::Vec2 mid(eng::Node* n) {
        eng::Rect r = n->getBoundingBox();
        return eng::Vec2(r.midX(), r.midY());
    }
};

// Times, counted from `from`, at which the file started playing, in order.
inline std::vector<double> playTimes(const std::string& file, double from) {
    std::vector<double> out;
    for (const auto& op : eng::AudioEngine::instance().log())
        if (op.what == "play" && op.file == file && op.time >= from) out.push_back(op.time - from);
    return out;
}

}  // namespace autorickshaw_test
