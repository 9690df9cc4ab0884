/*
 * Decides whether a part may be picked by joining two independent tests: what is on screen, and
 * whether a move of its own still runs. ownMoves is the shared core, so takeable and stopOwnMoves
 * always agree on what counts as a move.
 */
#include "levels/kit/pick.h"

#include <vector>

#include "levels/kit/fly_back.h"
#include "platform/engine.h"

namespace kit {

bool shown(const eng::Node* n) {
    return n && eng::hiddenBy(n).empty() &&
           eng::boxOnSurface(eng::worldBox(n), eng::Director::getInstance()->surfaceInDesign());
}

namespace {

// The node's running actions, but its fly-back, that hold a move of its own.
std::vector<eng::Action*> ownMoves(const eng::Node* n) {
    std::vector<eng::Action*> out;
    n->visitRunningActions([&](eng::Action* top) {
        if (top->getTag() == kFlyBackTag) return;
        bool moves = false;
        top->visitLeaves([&](eng::Action* leaf, bool, bool endless) {
            const auto k = leaf->kind();
            // One finite position or rotation leaf is enough to count the whole top action, even
            // if that leaf has not started yet.
            if (!endless && (k == eng::Action::Kind::Position || k == eng::Action::Kind::Rotation)) moves = true;
        });
        if (moves) out.push_back(top);
    });
    return out;
}

}  // namespace

bool atRestButForFlyBack(const eng::Node* n) { return n && ownMoves(n).empty(); }

void stopOwnMoves(eng::Node* n) {
    if (!n) return;
    // ownMoves returns a finished list, so stopping actions here does not change the node's list
    // while it is being visited.
    for (eng::Action* a : ownMoves(n)) n->stopAction(a);
}

bool takeable(const eng::Node* n) { return shown(n) && atRestButForFlyBack(n); }

bool takeable(const eng::Node* thumb, const eng::Node* flyingUse) {
    return takeable(thumb) || (flyingUse && isFlyingBack(flyingUse) && shown(flyingUse));
}

}  // namespace kit
