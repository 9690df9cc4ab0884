// Building helpers and fixed places of the scooter level.
#pragma once
#include <string>

#include "app/design.h"
#include "platform/engine.h"

namespace scooter {

// A design-space point in window units.
inline eng::Vec2 D(float x, float y) { return design::at(x, y); }
// Nodes that enter later wait 1000 window points (not converted) right or left of their place.
inline eng::Vec2 right(float x, float y) { return D(x, y) + eng::Vec2(1000, 0); }
inline eng::Vec2 left(float x, float y) { return D(x, y) - eng::Vec2(1000, 0); }
// 1000 design units in x, converted to the window: the moves of plates, tools and the scooter.
inline eng::Vec2 shiftX(float units) { return D(units, 0); }

// A sprite at k times the fill scale, added with z; hidden when asked.
eng::Sprite* sprite(eng::Node* parent, const std::string& file, eng::Vec2 at, float k = 1, int z = 0,
                    bool hidden = false);
// A particle system added at z 1, emitting without end.
eng::ParticleSystem* particle(eng::Node* parent, const std::string& file, eng::Vec2 at, float scaleX, float scaleY,
                              bool hidden);
// A bar that fills upwards from the bottom, at 0 percent.
eng::ProgressBar* upwardBar(eng::Node* parent, const std::string& file, eng::Vec2 at, int z, eng::Sprite*& fill);

inline float ds() { return design::scales().design; }  // the design scale
// Stops every action of the node and hides it.
inline void stopAndHide(eng::Node* n) {
    n->stopAllActions();
    n->setVisible(false);
}

inline constexpr const char* kBox = "CloseNormal.png";  // invisible target boxes and probes
inline constexpr const char* kHand = "hand_pointer_Ovrim.png";
inline constexpr const char* kRing = "H_Indicator_use.png";

inline constexpr eng::Vec2 kDropPlaces[15] = {
    {246, 484}, {302, 378}, {400, 459}, {551, 480}, {519, 346}, {400, 278}, {542, 232}, {656, 330},
    {709, 433}, {676, 535}, {740, 301}, {485, 555}, {273, 295}, {796, 418}, {782, 525},
};
// A: the old screws on the meter, rings and hole boxes; B: loose and new screws.
inline constexpr eng::Vec2 kScrewPlacesA[4] = {{302, 589}, {723, 592}, {299, 175}, {723, 176}};
inline constexpr eng::Vec2 kScrewPlacesB[4] = {{302, 578}, {722, 582}, {299, 163}, {723, 165}};

}  // namespace scooter
