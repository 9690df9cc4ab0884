// Design space: every position is written for the 1024 x 768 design and converted with the window
// size. Screens and levels alike place their nodes through these.
#pragma once
#include "platform/math/geometry.h"

namespace eng {
class Node;
class Sprite;
class TouchListener;
}  // namespace eng

namespace design {

eng::Size win();
float fx();     // horizontal design factor: width / 1024
float fy();     // vertical design factor: height / 768
float scale();  // design scale: the mean of the two
// A design-space point in the window.
eng::Vec2 at(float x, float y);
// Full-screen stretch: horizontal factor across, vertical factor up.
void fill(eng::Node* n);

// The three factors at once, for code that sets many nodes.
struct Scales {
    float fillX = 1, fillY = 1;  // per-axis background stretch
    float design = 1;            // mean of the two
};
Scales scales();

inline constexpr eng::Vec2 kPark(2000, 2000);  // where hidden buttons wait

// A sprite from a picture at a design point, at the design scale, added to the parent.
eng::Sprite* sprite(eng::Node* parent, const char* file, float x, float y);

// One single-touch listener on the node, as every screen registers it.
eng::TouchListener* touchListener(eng::Node* owner, bool swallow);

}  // namespace design
