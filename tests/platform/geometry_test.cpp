/*
 * Checks the rectangle and affine transform arithmetic: which edges count as inside, the order in
 * which transforms combine, inversion, and the bounding box of a transformed rectangle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/geometry.h"

using namespace eng;

namespace {

TEST(Rect, EdgesCountForContainsAndIntersects) {
    const Rect r(0, 0, 10, 10);
    struct { Vec2 p; bool in; } points[] = {
        {{0, 0}, true}, {{10, 10}, true}, {{10, 5}, true}, {{5, 0}, true},
        {{10.01f, 5}, false}, {{5, -0.01f}, false},
    };
    for (const auto& c : points) EXPECT_EQ(r.containsPoint(c.p), c.in) << c.p.x << "," << c.p.y;

    struct { Rect o; bool hit; } boxes[] = {
        {{10, 0, 5, 5}, true},       // touching the right edge
        {{-5, 10, 5, 5}, true},      // touching a corner
        {{3, 3, 0, 0}, true},        // a zero-size box inside
        {{10, 10, 0, 0}, true},      // a zero-size box on the corner
        {{10.01f, 0, 5, 5}, false},
        {{0, -5.01f, 5, 5}, false},
    };
    for (const auto& c : boxes) {
        EXPECT_EQ(r.intersects(c.o), c.hit) << c.o.origin.x << "," << c.o.origin.y;
        // The test must give the same answer with the two boxes swapped.
        EXPECT_EQ(c.o.intersects(r), c.hit);
    }
}

TEST(Affine, ComposesInOrderAndInverts) {
    const Affine scale{2, 0, 0, 3, 0, 0};
    const Affine move = Affine::translation(5, -1);
    // scale first, then move
    EXPECT_EQ(scale.then(move).apply({1, 1}), Vec2(7, 2));
    // The same two transforms the other way round: (1, 1) moves to (6, 0) and is then scaled to
    // (12, 0), whereas scaling first gives (2, 3) and then (7, 2).
    EXPECT_EQ(move.then(scale).apply({1, 1}), Vec2(12, 0));

    // The determinant is 0.8 * 1.2 + 0.3 * 0.5 = 1.11, so an inverse exists.
    const Affine skewed{0.8f, -0.3f, 0.5f, 1.2f, 40, -7};
    const Vec2 p(13, -4);
    const Vec2 back = skewed.inverse().apply(skewed.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);

    const Affine flat{0, 0, 0, 0, 3, 4};  // scale 0: no inverse, the identity stands in
    EXPECT_EQ(flat.inverse().apply(p), p);
}

TEST(Affine, RectBecomesTheBoxOfItsTurnedCorners) {
    const float c = std::cos(0.5f), s = std::sin(0.5f);
    const Affine turn{c, s, -s, c, 0, 0};
    // A flat segment of length 10 turned by 0.5 rad has its far end at (10c, 10s), so a box
    // without height gains one.
    const Rect box = turn.applyToRect(Rect(0, 0, 10, 0));
    EXPECT_NEAR(box.size.width, 10 * c, 1e-4);
    EXPECT_NEAR(box.size.height, 10 * s, 1e-4);
    EXPECT_EQ(Affine{}.applyToRect(Rect(1, 2, 3, 4)), Rect(1, 2, 3, 4));
}

}  // namespace
