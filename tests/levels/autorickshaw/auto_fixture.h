// The auto-rickshaw level on the shared level fixture, and small readers of what it did.
#pragma once
#include "levels/autorickshaw/level.h"
#include "tests/support/level_fixture.h"

namespace autorickshaw_test {

using testing_support::kFrame;
using testing_support::playTimes;

class AutoTest : public testing_support::LevelTest<Auto> {
protected:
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

}  // namespace autorickshaw_test
