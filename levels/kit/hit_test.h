// Tap tests of the repair levels: a node's box, in its parent's space, holding the touch point.
#pragma once
#include "platform/math/geometry.h"
#include "platform/scene/node.h"

namespace kit {

inline bool hasArea(const eng::Rect& r) { return r.size.width > 0 && r.size.height > 0; }

// A box with no area (a sprite still at scale 0, not yet shown) is never tapped, even on its one
// point: the engine's boxes count their edges, so a zero box would otherwise hold its position.
// Nor is a node inside a popup still shut at scale 0 (or hidden): the child sees nothing there.
inline bool tapHits(const eng::Node* n, eng::Vec2 p) {
    for (const eng::Node* a = n->getParent(); a; a = a->getParent())
        if (!a->isVisible() || a->getScaleX() == 0 || a->getScaleY() == 0) return false;
    const eng::Rect r = n->getBoundingBox();
    return hasArea(r) && r.containsPoint(p);
}

}  // namespace kit
