/*
 * Works out rectangle tests and 2D affine maps on plain values, with no state of its own; maps are
 * chained with then and undone with inverse.
 */
#include "platform/math/geometry.h"

#include <algorithm>
#include <cmath>

namespace eng {

float Vec2::length() const { return std::hypot(x, y); }

bool Rect::containsPoint(Vec2 p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
}

bool Rect::intersects(const Rect& o) const {
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
}

Vec2 Affine::apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

Affine Affine::then(const Affine& o) const {
    return {o.a * a + o.c * b,       o.b * a + o.d * b,       o.a * c + o.c * d,
            o.b * c + o.d * d,       o.a * tx + o.c * ty + o.tx, o.b * tx + o.d * ty + o.ty};
}

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    if (det == 0 || !std::isfinite(det)) return {};
    const float k = 1 / det;
    // The offset is undone after the scaling: with scale 2 and tx 10, k is 0.25 and the new tx is
    // -5, so x = 10 goes back to 0.
    return {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
}

Rect Affine::applyToRect(const Rect& r) const {
    const Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}),
                       apply({r.minX(), r.maxY()}), apply({r.maxX(), r.maxY()})};
    // All four corners are compared, since under a rotation or mirroring any of them may be the
    // outermost.
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vec2& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
