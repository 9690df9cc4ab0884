// The hint hands: drag loops and tap pulses.
#include "levels/car/level.h"
#include "levels/car/nodes.h"

using namespace eng;
using namespace car;

void Car_View::dragHint(int n, Vec2 a, Vec2 b, float t1, float t2, float lead, bool trail) {
    std::vector<Action*> steps;
    if (lead > 0) steps.push_back(delay(lead));
    for (Action* s : {moveTo(t1, a), show(), delay(0.5f), moveTo(t2, b), delay(0.5f), hide()}) steps.push_back(s);
    if (trail) steps.push_back(delay(0.5f));
    hand[n]->runAction(repeatForever(sequence(steps)));
}

void Car_View::tapHint(int n, Vec2 at) {
    const float ds = designScale();
    hand[n]->setPosition(at);
    hand[n]->runAction(repeatForever(sequence({delay(1), show(), scaleTo(0.5f, ds), scaleTo(0.5f, 0.8f * ds)})));
}

// From the floor parts to the dustbin, on hint hand 2.
void Car_View::binHint() { dragHint(2, D(269, 168), D(718, 240), 1, 1, 0, true); }

void Car_View::hideHint(int n) {
    hand[n]->stopAllActions();
    hand[n]->setVisible(false);
}
