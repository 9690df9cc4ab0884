// The shapes of the hint hands: a pulse on a point and the drag loops.
#include "levels/scooter/level.h"
#include "levels/scooter/nodes.h"

using namespace eng;
using namespace scooter;

void Scooter_View::pulse(Sprite* hand, Vec2 at, float d, bool stopFirst) {
    if (stopFirst) hand->stopAllActions();
    hand->setPosition(at);
    hand->runAction(repeatForever(sequence({delay(d), show(), scaleTo(0.5f, ds()), scaleTo(0.5f, float(0.8 * ds()))})));
}

// Drag loops, repeated forever, from A to B:
//   1: move 1 s to A, show, wait 0.5, move 1 s to B, hide, move 0.1 s to A, wait 0.5
//   2: as 1, then show
//   3: move (firstMove) to A, show, wait 0.5, move 1 s to B, wait 0.5, hide, move 0.1 s to A, show
void Scooter_View::dragLoop(Sprite* hand, int kind, Vec2 a, Vec2 b, float firstMove) {
    std::vector<Action*> steps;
    if (kind == 3) {
        steps = {moveTo(firstMove, a), show(), delay(0.5f), moveTo(1, b), delay(0.5f), hide(), moveTo(0.1f, a), show()};
    } else {
        steps = {moveTo(1, a), show(), delay(0.5f), moveTo(1, b), hide(), moveTo(0.1f, a), delay(0.5f)};
        if (kind == 2) steps.push_back(show());
    }
    hand->runAction(repeatForever(sequence(steps)));
}
