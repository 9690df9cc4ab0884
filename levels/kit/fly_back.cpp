/*
 * Builds the return moves as tagged sequences on the moving node itself, so cancelFlyBack can find
 * them by tag and drop them together with a callback still waiting at their end. A part that was
 * called off therefore never runs its rearm or then.
 */
#include "levels/kit/fly_back.h"

#include <vector>

#include "platform/action/actions.h"
#include "platform/scene/node.h"

namespace kit {

void flyBack(eng::Node* sprite, eng::Vec2 slot, std::function<void()> rearm, float seconds) {
    std::vector<eng::Action*> steps = {eng::moveTo(seconds, slot), eng::hide()};
    if (rearm) steps.push_back(eng::call(std::move(rearm)));
    sprite->runAction(eng::sequence(steps))->setTag(kFlyBackTag);
}

void slideBack(eng::Node* part, eng::Vec2 to, float seconds, std::function<void()> then) {
    // A let-go while the part still slides home replaces that slide: two slides at once add up.
    cancelFlyBack(part);
    std::vector<eng::Action*> steps = {eng::moveTo(seconds, to)};
    if (then) steps.push_back(eng::call(std::move(then)));
    part->runAction(eng::sequence(steps))->setTag(kFlyBackTag);
}

void thumbnailBack(eng::Node* thumbnail, float wait, std::function<void()> before) {
    std::vector<eng::Action*> steps = {eng::delay(wait)};
    if (before) steps.push_back(eng::call(std::move(before)));
    steps.push_back(eng::show());
    thumbnail->runAction(eng::sequence(steps))->setTag(kFlyBackTag);
}

// flyBack and thumbnailBack add their sequence without stopping an earlier one, so a node can
// carry several actions with this tag; the loop goes on until none is left.
void cancelFlyBack(eng::Node* n) {
    if (!n) return;
    while (n->getActionByTag(kFlyBackTag)) n->stopActionByTag(kFlyBackTag);
}

bool isFlyingBack(const eng::Node* n) { return n && n->getActionByTag(kFlyBackTag); }

}  // namespace kit
