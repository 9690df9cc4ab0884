// Small building helpers of the car level.
#pragma once
#include <string>

#include "app/design.h"
#include "platform/engine.h"

namespace car {

// A design-space point (1024 x 768 landscape) in window units.
inline eng::Vec2 D(float x, float y) { return design::at(x, y); }

// A sprite of the file at `at` with the given x and y scales and z-order, added to parent.
eng::Sprite* add(eng::Node* parent, const std::string& file, eng::Vec2 at, eng::Vec2 scale, int z,
                 bool visible = true);
eng::Vec2 fill(float k);  // k times the fill scale, per axis
float designScale();

inline constexpr const char* kBox = "CloseNormal.png";  // invisible hit boxes
inline constexpr const char* kPanel = "panel_Ovrim.png";
inline constexpr const char* kHand = "hand_pointer_Ovrim.png";
inline constexpr int kTurnTag = 61;  // a node's endless turn, stopped on its own

}  // namespace car
