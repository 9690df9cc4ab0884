/*
 * Repeats a pick during a tool's flight home and reports the first condition that fails. It relies
 * on the caller having just released the tool in a running level, and it leaves the finger down at
 * the hold point.
 */
#include "tests/support/in_flight.h"

#include "tests/support/engine_fixture.h"

namespace testing_support {

::testing::AssertionResult pickedAgainInFlight(eng::Node* thumb, eng::Node* use, eng::Vec2 slot, eng::Vec2 hold) {
    // When both pointers are the same node, the part has already left its slot, so the touch must
    // aim at its current position.
    const bool self = thumb == use;
    runFor(0.2);
    touchDown(self ? thumb->getPosition() : slot);
    touchMove(hold);
    runFor(0.6);  // past the end of the flight it would have had
    const eng::Vec2 at = use->getPosition();
    if (!use->isVisible()) return ::testing::AssertionFailure() << "the tool is hidden";
    if (at.distance(hold) > 1e-3f)
        return ::testing::AssertionFailure() << "the tool is at (" << at.x << ", " << at.y << "), not at the finger";
    // Skipped for a part dragged itself, since there the thumbnail is the tool that must be
    // visible.
    if (!self && thumb->isVisible()) return ::testing::AssertionFailure() << "the thumbnail is back";
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
