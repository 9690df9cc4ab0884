/*
 * Drives a hand sprite with endless action loops that only an outside stop ends. dragHint,
 * pulseHint and parkHand clear the hand's actions first, so they can follow one another freely.
 */
#include "levels/kit/hint_hand.h"

#include "platform/action/actions.h"
#include "platform/scene/node.h"

namespace kit {

void dragHint(eng::Node* hand, eng::Vec2 from, eng::Vec2 to, const DragHintTiming& t) {
    hand->stopAllActions();
    hand->setPosition(from);
    // The hand hides before it travels back, so the child sees movement only from `from` to `to`;
    // the hidden move also puts it in place for the next round.
    eng::Action* loop = eng::repeatForever(eng::sequence(
        {eng::show(), eng::moveTo(t.move, to), eng::delay(t.hold), eng::hide(), eng::moveTo(t.back, from)}));
    hand->runAction(t.startDelay > 0 ? eng::sequence({eng::delay(t.startDelay), loop}) : loop);
}

void pulseHint(eng::Node* hand, eng::Vec2 at, const PulseHintTiming& t) {
    hand->stopAllActions();
    hand->setPosition(at);
    eng::Action* loop = eng::repeatForever(
        eng::sequence({eng::show(), eng::scaleTo(t.half, t.low), eng::scaleTo(t.half, t.high)}));
    // The start delay stands outside the loop and is waited once, not before every pulse.
    hand->runAction(t.startDelay > 0 ? eng::sequence({eng::delay(t.startDelay), loop}) : loop);
}

void bounceHint(eng::Node* hand, eng::Vec2 at, float height, float seconds) {
    hand->setPosition(at);
    // The jump lands on the point where it began, so repeating it never drifts.
    hand->runAction(eng::repeatForever(eng::sequence({eng::show(), eng::jumpTo(seconds, at, height, 1)})));
}

void parkHand(eng::Node* hand, eng::Vec2 park) {
    hand->stopAllActions();
    hand->setVisible(false);
    hand->setPosition(park);
}

}  // namespace kit
