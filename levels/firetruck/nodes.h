// Small building helpers of the fire-truck level: design-space conversion and node factories.
#pragma once
#include <string>

#include "app/design.h"
#include "platform/engine.h"

namespace firetruck {

// A design-space point (1024 x 768 landscape) in window units.
inline eng::Vec2 D(float x, float y) { return design::at(x, y); }

// A sprite with factor times the fill scale, added to parent (z 0 unless given).
eng::Sprite* sprite(eng::Node* parent, const std::string& file, eng::Vec2 at, float factor = 1, int z = 0);
eng::Sprite* hiddenSprite(eng::Node* parent, const std::string& file, eng::Vec2 at, float factor = 1);
// The invisible box: a hidden sprite used only for its bounding box.
eng::Sprite* box(eng::Node* parent, eng::Vec2 at, float factor = 1);
eng::ParticleSystem* particle(eng::Node* parent, const std::string& file, eng::Vec2 at);
// A part popup or the clock popup: a layer closed at scale 0.
eng::Layer* popupLayer(eng::Node* parent);

// The siren wires, n = 1 to 4: the tap box where a spark starts and the target box it must reach,
// in design space.
inline eng::Vec2 sirenTapAt(int n) {
    static const eng::Vec2 at[5] = {{}, {608, 364}, {661, 358}, {351, 359}, {440, 353}};
    return at[n];
}
inline eng::Vec2 sirenTargetAt(int n) {
    static const eng::Vec2 at[5] = {{}, {255, 340}, {430, 316}, {773, 340}, {601, 316}};
    return at[n];
}

inline constexpr const char* kBoxPicture = "CloseSelected_yelm.png";
inline const eng::Vec2 kPark{2000, 2000};

}  // namespace firetruck
