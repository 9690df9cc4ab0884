// Design-space helpers: positions are written for 1024 x 768 and converted with the window size.
#pragma once
#include "platform/engine.h"

namespace design {

inline eng::Size win() { return eng::Director::getInstance()->getWinSize(); }
inline float fx() { return win().width / 1024.0f; }   // horizontal design factor
inline float fy() { return win().height / 768.0f; }   // vertical design factor
inline float scale() { return (fx() + fy()) / 2; }    // design scale
inline eng::Vec2 at(float x, float y) { return eng::Vec2(x * fx(), y * fy()); }
// Full-screen stretch: horizontal factor across, vertical factor up.
inline void fill(eng::Node* n) { n->setScale(fx(), fy()); }

inline constexpr eng::Vec2 kPark(2000, 2000);  // where hidden buttons wait

// A sprite from a picture at a design point, at the design scale, added to the parent.
inline eng::Sprite* sprite(eng::Node* parent, const char* file, float x, float y) {
    auto* s = eng::Sprite::create(file);
    s->setPosition(at(x, y));
    s->setScale(scale());
    parent->addChild(s);
    return s;
}

// One single-touch listener and one key listener on the node, as every screen registers them.
inline eng::TouchListener* touchListener(eng::Node* owner, bool swallow) {
    auto* l = eng::TouchListener::create();
    l->setSwallowTouches(swallow);
    owner->addTouchListener(l);
    return l;
}

}  // namespace design
