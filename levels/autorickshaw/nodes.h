// Small helpers of the auto-rickshaw level's files: design points, off-screen waiting places and
// sprite creation.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/design.h"
#include "platform/engine.h"

namespace autorickshaw {

// A design point in the window.
inline eng::Vec2 D(float x, float y) { return design::at(x, y); }
// A design point moved 1000 window points (unconverted) left, right, down or up: where a node
// waits off screen until a step brings it in.
inline eng::Vec2 L(float x, float y) { return D(x, y) - eng::Vec2(1000, 0); }
inline eng::Vec2 R(float x, float y) { return D(x, y) + eng::Vec2(1000, 0); }
inline eng::Vec2 Down(float x, float y) { return D(x, y) - eng::Vec2(0, 1000); }
inline eng::Vec2 Up(float x, float y) { return D(x, y) + eng::Vec2(0, 1000); }
inline float DS() { return design::scale(); }

inline constexpr const char* kPickSound = "tool_pick_up.mp3";
inline constexpr const char* kFlyBackSound = "item_gone.mp3";
inline constexpr eng::Vec2 kPark(2000, 2000);

// A sprite at a window point, at an absolute scale, added to the parent at z.
inline eng::Sprite* spr(eng::Node* parent, const std::string& file, eng::Vec2 at, float scale, int z = 0,
                        bool visible = true) {
    auto* s = eng::Sprite::create(file);
    s->setPosition(at);
    s->setScale(scale);
    s->setVisible(visible);
    parent->addChild(s, z);
    return s;
}

// Waits and calls in one sequence: each wait counts from the call before it.
using Beat = std::pair<float, std::function<void()>>;
inline eng::Action* beats(std::initializer_list<Beat> list) {
    std::vector<eng::Action*> seq;
    for (const Beat& b : list) {
        if (b.first > 0) seq.push_back(eng::delay(b.first));
        seq.push_back(eng::call(b.second));
    }
    return eng::sequence(seq);
}

}  // namespace autorickshaw
