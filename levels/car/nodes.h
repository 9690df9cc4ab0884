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

inline constexpr int kPieces[4] = {13, 14, 15, 8};  // furnace pieces in test order

// Fit parts of panels 2 and 3: landing point, plate out delay, hint points, trail after a release.
struct FitPlace {
    eng::Vec2 land;
    float out;
    eng::Vec2 a, b;
    bool trail;
};

inline const FitPlace kFit[7] = {
    {{330, 322}, 0.5f, {365, 82}, {400, 304}, true},  {{576, 345}, 0.5f, {486, 74}, {682, 349}, true},
    {{421, 345}, 0.5f, {626, 84}, {543, 331}, true},  {{201, 285}, 0.5f, {700, 86}, {266, 286}, true},
    {{804, 279}, 0.5f, {763, 85}, {860, 290}, true},  {{422, 344}, 0.5f, {466, 85}, {497, 336}, false},
    {{576, 343}, 0.8f, {576, 91}, {675, 337}, false},
};

}  // namespace car
