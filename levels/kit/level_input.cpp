#include "levels/kit/level_input.h"

#include "levels/kit/corner_buttons.h"

namespace kit {

void addLevelInput(eng::Node* layer, TouchHandlers h) {
    auto* touches = eng::TouchListener::create();
    touches->setSwallowTouches(h.swallow);
    touches->onBegan = std::move(h.began);
    touches->onMoved = std::move(h.moved);
    touches->onEnded = std::move(h.ended);
    layer->addTouchListener(touches);

    auto* keys = eng::KeyListener::create();
    keys->onReleased = [](int) { pushExitPopup(); };
    layer->addKeyListener(keys);
}

eng::Sprite* addSprite(eng::Node* parent, const std::string& file, eng::Vec2 at, float sx, float sy, bool visible) {
    auto* s = eng::Sprite::create(file);
    s->setPosition(at);
    s->setScale(sx, sy);
    s->setVisible(visible);
    parent->addChild(s);
    return s;
}

}  // namespace kit
