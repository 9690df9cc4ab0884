/*
 * Compares points, tests whether a drawn tool covers its working tip, and makes rubbing moves for
 * level tests. The checks return assertion results whose messages carry the measured coordinates.
 * The rubs send moves only, so the caller must put the finger down before and lift it afterwards.
 */
#include "tests/support/level_fixture.h"

#include <cmath>

namespace testing_support {

::testing::AssertionResult near(eng::Vec2 a, eng::Vec2 b) {
    if (std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

::testing::AssertionResult drawnReaching(const eng::Node* use, eng::Vec2 tip, float slack) {
    if (!use->isVisible()) return ::testing::AssertionFailure() << "the tool is hidden";
    const eng::Affine toParent = use->nodeToParentTransform();
    // Undoing the placement turns the slanted picture into a plain rectangle from (0, 0) to its
    // content size, so two range checks suffice.
    const eng::Vec2 local = toParent.inverse().apply(tip);
    const eng::Size size = use->getContentSize();
    // The slack in the picture's own units, along each of its axes.
    const float sx = slack / std::hypot(toParent.a, toParent.b), sy = slack / std::hypot(toParent.c, toParent.d);
    if (local.x >= -sx && local.x <= size.width + sx && local.y >= -sy && local.y <= size.height + sy)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the tip falls at (" << local.x << ", " << local.y << ") of the "
                                         << size.width << " x " << size.height << " picture";
}

void rubAround(eng::Vec2 at, int n, float dx) {
    // With at.x = 100, dx = 5 and n = 3 the finger goes to 105, 95 and 105.
    for (int i = 0; i < n; ++i) touchMove(at + eng::Vec2(i % 2 ? -dx : dx, 0));
}

int rubWhile(eng::Vec2 at, const std::function<bool()>& going, int limit, float dx) {
    int n = 0;
    // The condition is asked before each move, the first included, so a rub already done returns
    // 0. A result equal to the limit can also mean that the last allowed move finished the job.
    while (going() && n < limit) {
        touchMove(at + eng::Vec2(n % 2 ? -dx : dx, 0));
        ++n;
    }
    return n;
}

}  // namespace testing_support
