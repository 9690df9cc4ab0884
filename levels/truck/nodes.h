// Building helpers of the truck level: design points and sprite factories.
#pragma once
#include <string>

#include "app/design.h"
#include "platform/engine.h"

namespace trucklevel {

// A design-space point (1024 x 768 landscape) in window units.
inline eng::Vec2 D(float x, float y) { return design::at(x, y); }
// A drop rect: a design point with a size that is not scaled with the window.
inline eng::Rect dropRect(float x, float y, float w, float h) { return eng::Rect(D(x, y), eng::Size(w, h)); }

// A sprite at a design point, scaled by the factor(s) times the design scale, added to parent.
eng::Sprite* sprite2(eng::Node* parent, const std::string& file, float x, float y, float sx, float sy, int z = 0);
inline eng::Sprite* sprite(eng::Node* parent, const std::string& file, float x, float y, float s = 1, int z = 0) {
    return sprite2(parent, file, x, y, s, s, z);
}
eng::Sprite* hidden(eng::Node* parent, const std::string& file, float x, float y, float scale = 1, int z = 0);
std::string numbered(const char* pattern, int n);

inline void stopHide(eng::Node* n) {
    n->stopAllActions();
    n->setVisible(false);
}
inline float ds() { return design::scales().design; }
inline bool overlaps(eng::Node* a, eng::Node* b) { return a->getBoundingBox().intersects(b->getBoundingBox()); }
inline bool covers(eng::Node* a, float x, float y) { return a->getBoundingBox().containsPoint(D(x, y)); }

inline constexpr const char* kBox = "CloseNormal.png";  // invisible tap boxes and tip probes

}  // namespace trucklevel
