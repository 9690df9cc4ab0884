#include "tests/support/level_fixture.h"

#include <cmath>

namespace testing_support {

::testing::AssertionResult near(eng::Vec2 a, eng::Vec2 b) {
    if (std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

void rubAround(eng::Vec2 at, int n, float dx) {
    for (int i = 0; i < n; ++i) touchMove(at + eng::Vec2(i % 2 ? -dx : dx, 0));
}

int rubWhile(eng::Vec2 at, const std::function<bool()>& going, int limit, float dx) {
    int n = 0;
    while (going() && n < limit) {
        touchMove(at + eng::Vec2(n % 2 ? -dx : dx, 0));
        ++n;
    }
    return n;
}

}  // namespace testing_support
