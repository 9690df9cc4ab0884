// Small helpers the ambulance level's files share.
#pragma once
#include <string>

#include "app/design.h"
#include "levels/kit/hit_test.h"
#include "levels/kit/sound.h"
#include "platform/engine.h"

namespace ambulance {

// A design-space point converted to the window.
inline eng::Vec2 P(float x, float y) { return design::at(x, y); }

// The plate's park and arrival points, the thumbnail slots, and the park x of a leaving thumbnail.
inline constexpr float kPlateParkX = -200, kPlateY = 84.0f, kPlateInX = 176.68f;
inline constexpr float kSlotX = 228.06f, kSlotY = 88.8f;
inline constexpr float kHoseSlotX = 231.66f, kHoseSlotY = 73.2f;
inline constexpr float kTissueSlotX = 225.35f, kTissueSlotY = 118.8f;
inline eng::Vec2 slot() { return P(kSlotX, kSlotY); }

inline constexpr const char* kMarker = "Indicator_brellan_brellan.png";
inline constexpr const char* kTapSound = "button_tap_new.mp3";
inline constexpr const char* kPlateSound = "tool_plate_come_go.mp3";
inline constexpr const char* kScrewSound = "Screw Fitting.mp3";
inline constexpr const char* kHammer = "hammer.mp3";

// Spinning: a rotate-by of 270 degrees in 0 s, repeated forever.
inline void spin(eng::Node* n) { n->runAction(eng::repeatForever(eng::rotateBy(0, 270))); }

// An instant rotation step.
inline eng::Action* setRotation(eng::Node* n, float deg) {
    return eng::call([n, deg] { n->setRotation(deg); });
}

// Forever: scale to the design scale in 0.5 s, then to 1.5 times it in 0.5 s.
inline eng::Action* pulseForever(float design) {
    return eng::repeatForever(eng::sequence({eng::scaleTo(0.5f, design), eng::scaleTo(0.5f, 1.5f * design)}));
}

// Hit tests: a node's box (in its parent's space) holds the point, or two boxes intersect; a box
// with no area is never hit.
using kit::hasArea;
inline bool holds(const eng::Node* n, eng::Vec2 p) { return kit::tapHits(n, p); }
inline bool hitsRect(const eng::Node* a, const eng::Rect& b) {
    const eng::Rect r = a->getBoundingBox();
    return hasArea(r) && hasArea(b) && r.intersects(b);
}
inline bool hits(const eng::Node* a, const eng::Node* b) { return hitsRect(a, b->getBoundingBox()); }
// A drop rect: origin in raw units, 3 by 3.
inline bool hitsRect(const eng::Node* a, float x, float y) { return hitsRect(a, eng::Rect(x, y, 3, 3)); }

}  // namespace ambulance
