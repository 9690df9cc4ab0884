/*
 * Turns design coordinates into window ones, reading the director's window size anew on each call,
 * so no factor is cached here.
 */
#include "app/design.h"

#include "platform/director/director.h"
#include "platform/input/input.h"
#include "platform/scene/nodes.h"

namespace design {

eng::Size win() { return eng::Director::getInstance()->getWinSize(); }
float fx() { return win().width / 1024.0f; }
float fy() { return win().height / 768.0f; }
// A 2048 x 768 window gives factors 2 and 1, so 1.5 here: sprites keep their proportions, where
// fill() would stretch them.
float scale() { return (fx() + fy()) / 2; }
eng::Vec2 at(float x, float y) { return eng::Vec2(x * fx(), y * fy()); }
void fill(eng::Node* n) { n->setScale(fx(), fy()); }

Scales scales() { return Scales{fx(), fy(), scale()}; }

eng::Sprite* sprite(eng::Node* parent, const char* file, float x, float y) {
    auto* s = eng::Sprite::create(file);
    s->setPosition(at(x, y));
    s->setScale(scale());
    parent->addChild(s);
    return s;
}

eng::TouchListener* touchListener(eng::Node* owner, bool swallow) {
    auto* l = eng::TouchListener::create();
    l->setSwallowTouches(swallow);
    owner->addTouchListener(l);
    return l;
}

}  // namespace design
