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

// The ladder's rungs, n = 1 to 9: the thumbnail on the ladder popup and the place on the ladder.
inline eng::Vec2 rungThumbAt(int n) {
    static const eng::Vec2 at[10] = {{},         {249, 222}, {306, 187}, {332, 240}, {425, 206},
                                     {484, 208}, {548, 203}, {612, 208}, {681, 205}, {761, 216}};
    return at[n];
}
inline eng::Vec2 rungPlaceAt(int n) {
    static const float x[10] = {0, 216, 290, 363, 441, 514, 590, 664, 740, 815};
    return {x[n], 376};
}
// The first-aid items, n = 1 to 8: the place on the tool tray and the target in the box.
inline eng::Vec2 firstAidTrayAt(int n) {
    static const eng::Vec2 at[9] = {{}, {186, 132}, {184, 98}, {185, 102}, {182, 104}, {182, 104}, {178, 100}, {185, 131}, {185, 115}};
    return at[n];
}
inline eng::Vec2 firstAidTargetAt(int n) {
    static const eng::Vec2 at[9] = {{}, {625, 269}, {487, 352}, {489, 254}, {603, 438}, {657, 438}, {374, 288}, {376, 462}, {489, 464}};
    return at[n];
}

inline constexpr const char* kBoxPicture = "CloseSelected_yelm.png";
inline const eng::Vec2 kPark{2000, 2000};

}  // namespace firetruck
