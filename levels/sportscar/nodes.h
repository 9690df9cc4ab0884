// Small building helpers of the sports-car level: design-space points and node factories.
#pragma once
#include <string>

#include "app/design.h"
#include "platform/engine.h"

namespace sportscar {

// A design-space point (1024 x 768 landscape) in window units.
inline eng::Vec2 D(float x, float y) { return design::at(x, y); }
inline eng::Vec2 D(eng::Vec2 p) { return design::at(p.x, p.y); }

// The park position, converted from design space.
inline eng::Vec2 park() { return D(2000, 2000); }

// A sprite with factor times the fill scale, added to the parent.
eng::Sprite* sprite(eng::Node* parent, const std::string& file, eng::Vec2 at, float factor = 1);
eng::Sprite* hiddenSprite(eng::Node* parent, const std::string& file, eng::Vec2 at, float factor = 1);
eng::Sprite* clearSprite(eng::Node* parent, const std::string& file, eng::Vec2 at);  // opacity 0
// A bar display over the picture, at 0 %, filling from `midpoint` along `rate`.
eng::ProgressBar* bar(eng::Node* parent, const std::string& file, eng::Vec2 at, eng::Vec2 midpoint, eng::Vec2 rate);
// A particle system with the fill scale; colours 0..255 replace the file's when given.
eng::ParticleSystem* particle(eng::Node* parent, const std::string& file, eng::Vec2 at);
void tint(eng::ParticleSystem* p, eng::Color4 start, eng::Color4 end);

inline constexpr const char* kBox = "round-indicator_yelm.png";
inline constexpr const char* kRing = "round-indicator_yelm (1).png";

}  // namespace sportscar
