// Small helpers the ice-cream-van level's files share.
#pragma once
#include "app/design.h"
#include "levels/kit/hit_test.h"
#include "levels/kit/sound.h"
#include "platform/engine.h"

namespace van {

// A design-space point converted to the window.
inline eng::Vec2 P(float x, float y) { return design::at(x, y); }

inline constexpr const char* kRing = "Indicator_brellan_brellan.png";
inline constexpr const char* kTapSound = "button_tap_new.mp3";
inline constexpr const char* kPlateSound = "tool_plate_come_go.mp3";
inline constexpr const char* kScrewSound = "Screw Fitting.mp3";
inline constexpr const char* kHammer = "hammer.mp3";
inline constexpr const char* kPopupOpen = "popup_open.mp3";
inline constexpr const char* kPopupClose = "popup_close.mp3";

// Thumbnail slots on the tool plate (design space); a use sprite returns to its tool's slot.
inline constexpr float kPlateY = 84.000191f, kPlateInX = 176.675919f, kOffX = -200;
inline eng::Vec2 jackSlot() { return P(297.464722f, 153.600204f); }
inline eng::Vec2 acidSlot() { return P(201.013977f, 146.400177f); }
inline eng::Vec2 wrenchSlot() { return P(219.943558f, 84.000191f); }
inline eng::Vec2 brushSlot() { return P(228.056229f, 114.000214f); }
inline eng::Vec2 hoseSlot() { return P(232.563278f, 126.000206f); }
inline eng::Vec2 glueSlot() { return P(228.056229f, 97.200226f); }
inline eng::Vec2 tapeSlot() { return P(219.943558f, 92.400154f); }
inline eng::Vec2 sprayPumpSlot() { return P(216.337906f, 129.600204f); }
inline eng::Vec2 towelSlot() { return P(222.647781f, 87.600197f); }
inline eng::Vec2 dryerSlot() { return P(220.844971f, 108.000206f); }
inline eng::Vec2 brush2Slot() { return P(226.253433f, 102.000206f); }
inline eng::Vec2 uvSlot() { return P(209.126648f, 93.600182f); }
inline eng::Vec2 probePark() { return P(-200, 100); }
// The three wire ends of the wiring popup.
inline eng::Vec2 wireHome(int w) {
    static const eng::Vec2 homes[3] = {{639.10f, 549.60f}, {649.01f, 386.40f}, {644.51f, 217.20f}};
    return P(homes[w].x, homes[w].y);
}
// The four new screws' places on the plate.
inline eng::Vec2 newScrewSlot(int i) {
    static const eng::Vec2 slots[4] = {{301.971771f, 63.600178f}, {246.985809f, 90.000191f},
                                       {195.605545f, 62.400146f}, {144.22522f, 88.800163f}};
    return P(slots[i].x, slots[i].y);
}

// The four screw points of the wheel (popup coordinates).
inline eng::Vec2 screwPoint(int i) {
    static const eng::Vec2 pts[4] = {{509.295776f, 477.600372f}, {594.929626f, 381.600311f},
                                     {510.197174f, 295.200256f}, {426.36618f, 385.200287f}};
    return P(pts[i].x, pts[i].y);
}

// Spinning ring: a rotate-by of 270 degrees in 0 s, repeated forever (a turn per frame).
inline void spin(eng::Node* n) { n->runAction(eng::repeatForever(eng::rotateBy(0, 270))); }

// Hit tests. A tap needs a box with area, so a sprite still at scale 0 is never tapped. An
// overlap needs area only on the moving side: a target at scale 0 is a point that can be touched.
using kit::hasArea;
inline bool holds(const eng::Node* n, eng::Vec2 p) { return kit::tapHits(n, p); }
inline bool overlaps(const eng::Node* moving, const eng::Rect& target) {
    const eng::Rect r = moving->getBoundingBox();
    return hasArea(r) && r.intersects(target);
}
inline bool overlaps(const eng::Node* moving, const eng::Node* target) {
    return overlaps(moving, target->getBoundingBox());
}
// A drop rect: 4 x 4 window points from (x, y), not converted.
inline bool overlapsDrop(const eng::Node* moving, float x, float y) {
    return overlaps(moving, eng::Rect(x, y, 4, 4));
}

// Instant steps for sequences.
inline eng::Action* setRotation(eng::Node* n, float deg) {
    return eng::call([n, deg] { n->setRotation(deg); });
}
inline eng::Action* setTexture(eng::Sprite* s, const char* file) {
    return eng::call([s, file] { s->setTexture(file); });
}
inline eng::Action* scaleNow(eng::Node* n, float s) {
    return eng::call([n, s] { n->setScale(s); });
}

}  // namespace van
