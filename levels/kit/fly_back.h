// Fly-back: a tool released before its job is done goes back to its slot on the tool plate.
#pragma once
#include <functional>

#include "platform/math/geometry.h"

namespace eng {
class Node;
}

namespace kit {

// Fly-backs and a thumbnail's delayed return carry this action tag, so a tool taken again during
// its flight can call them off (cancelFlyBack) and stay in the hand.
constexpr int kFlyBackTag = 0xF1B;
void cancelFlyBack(eng::Node* n);  // safe on null and when nothing flies
// True while the node runs a fly-back or a thumbnail's delayed return. Whether a part may be
// taken at all is kit::takeable (pick.h).
bool isFlyingBack(const eng::Node* n);

// The sprite moves to the slot in `seconds` and hides; then rearm runs (if given). The re-arm at
// the end of the flight keeps the tool from being picked again while it flies.
void flyBack(eng::Node* sprite, eng::Vec2 slot, std::function<void()> rearm = {}, float seconds = 0.5f);

// A part dragged itself (no separate use sprite) moves back to `to` in `seconds` and stays
// visible; then `then` runs (if given). Tagged like a fly-back, so a pick can call it off; a slide
// still running on the part is called off first, so the part ends at `to`.
void slideBack(eng::Node* part, eng::Vec2 to, float seconds = 0.5f, std::function<void()> then = {});

// The thumbnail waits `wait` s, runs `before` (if given, e.g. a sound) and shows, so it is visible
// again as the fly-back ends.
void thumbnailBack(eng::Node* thumbnail, float wait = 0.5f, std::function<void()> before = {});

}  // namespace kit
