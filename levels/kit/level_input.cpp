/*
 * Turns the engine's touch callbacks into a one-finger stream for a level. The three touch
 * callbacks share one Held record: a claimed press fills it, moves refresh its point, and an end
 * or a newer press clears it. Events that do not match the record are dropped before the level's
 * handlers see them.
 */
#include "levels/kit/level_input.h"

#include <memory>

#include "levels/kit/corner_buttons.h"

namespace kit {

namespace {

// The one touch the level holds: its finger, press and last point.
struct Held {
    bool on = false;
    int id = 0;
    unsigned long serial = 0;
    eng::Vec2 at;
    // The serial is compared as well as the id, so a later press with the same finger id is not
    // taken for the held one.
    bool is(const eng::Touch* t) const { return on && t->getId() == id && t->serial() == serial; }
};

}  // namespace

void addLevelInput(eng::Node* layer, TouchHandlers h) {
    auto* touches = eng::TouchListener::create();
    touches->setSwallowTouches(h.swallow);
    auto held = std::make_shared<Held>();
    // Shared because two callbacks call it: onEnded, and onBegan when a new finger cuts the held
    // one short.
    auto ended = std::make_shared<std::function<void(eng::Touch*)>>(std::move(h.ended));
    touches->onBegan = [held, ended, began = std::move(h.began)](eng::Touch* t) {
        if (held->on) {
            // The finger that held a part lets it go before the new one begins.
            held->on = false;
            // A temporary touch rebuilt from the record; it is gone when this block ends, so a
            // handler must not keep the pointer.
            eng::Touch letGo(held->id, held->at, held->serial);
            if (*ended) (*ended)(&letGo);
        }
        const bool claimed = began && began(t);
        // A press that the level refuses is not recorded, so its moves and its end are ignored.
        if (claimed) *held = {true, t->getId(), t->serial(), t->getLocation()};
        return claimed;
    };
    touches->onMoved = [held, moved = std::move(h.moved)](eng::Touch* t) {
        if (!held->is(t)) return;
        held->at = t->getLocation();
        if (moved) moved(t);
    };
    touches->onEnded = [held, ended](eng::Touch* t) {
        if (!held->is(t)) return;
        held->on = false;
        if (*ended) (*ended)(t);
    };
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
