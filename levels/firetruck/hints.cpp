// Hints: the drag-hint hand moving from a tool to its target, the bouncing tap-hint hands and the
// rings on the scratches still to rub.
#include "levels/firetruck/level.h"
#include "levels/firetruck/nodes.h"
#include "levels/kit/hint_hand.h"

using namespace eng;
using namespace firetruck;

namespace {

struct DragHint { Vec2 from, to; };
// By hint number; the comment names the move it shows.
const DragHint kDragHints[19] = {
    {},
    {{139, 65}, {491, 162}},   // 1 jack under the truck
    {{235, 114}, {327, 431}},  // 2 welder, and the new window, to the window frame
    {{328, 427}, {200, 187}},  // 3 broken window into the dustbin
    {{249, 121}, {279, 485}},  // 4 glue
    {{163, 104}, {408, 330}},  // 5 wire, three fitted
    {{229, 108}, {641, 509}},  // 6 vacuum
    {{204, 100}, {721, 331}},  // 7 wire, two fitted
    {{244, 104}, {358, 338}},  // 8 wire, one fitted
    {{288, 109}, {780, 332}},  // 9 wire, none fitted
    {{490, 224}, {199, 187}},  // 10 broken cone into the dustbin
    {{236, 122}, {490, 224}},  // 11 new cone
    {{242, 119}, {604, 288}},  // 12 brush
    {{241, 130}, {676, 263}},  // 13 first-aid item
    {{624, 535}, {553, 425}},  // 14 ladder rail 2
    {{624, 535}, {553, 324}},  // 15 ladder rail 1
    {{299, 221}, {265, 376}},  // 16 ladder rung
    {{484, 353}, {651, 329}},  // 17 siren spark
    {{207, 72}, {365, 163}},   // 18 air pump to the wheel valve
};

// A tap hint replaces the bounce its hand was running: two bounces from two points at once would
// swing the hand between them, over no part (a tape let go while the shutter's hint comes).
void bounceOn(Node* hand, Vec2 at) {
    hand->stopAllActions();
    kit::bounceHint(hand, at);
}

}  // namespace

void Fire_Truck::HandOneWay(int n, float d) {
    if (n < 1 || n > 18) return;
    Vec2 from = D(kDragHints[n].from.x, kDragHints[n].from.y);
    Vec2 to = D(kDragHints[n].to.x, kDragHints[n].to.y);
    // The wait runs on the hand itself, so stopping the hand cancels a pending start.
    dragHand->runAction(sequence({delay(d), call([this, from, to] { HandOneWayRun(from, to); })}));
}

// Hints 9, 8, 7 and 5 show wires 4, 3, 2 and 1, one after the other as they are fitted in that
// order. Fitted in another, the hand shows the last wire still on the tray, not one fitted already.
void Fire_Truck::wireHint(float d) {
    const int hintOf[5] = {0, 5, 7, 8, 9};
    for (int k = 4; k >= 1; --k)
        if (wireThumb[k]->getPosition() != D(kPark.x, kPark.y)) {
            HandOneWay(hintOf[k], d);
            return;
        }
}

void Fire_Truck::HandOneWayRun(Vec2 from, Vec2 to) {
    kit::DragHintTiming timing;
    timing.startDelay = 0;
    timing.move = 1;
    timing.hold = 1;
    timing.back = 0.1f;
    kit::dragHint(dragHand, from, to, timing);
}

void Fire_Truck::handOff() { kit::parkHand(dragHand, kPark); }

void Fire_Truck::arrowCome(int n) {
    if (n == 13) {
        for (int h = 1; h <= 3; ++h) bounceOn(tapHand[h], triplePoint[h]);
        return;
    }
    if (n < 1 || n > 22) return;
    tapHintOn(n);
}

void Fire_Truck::tapHintOn(int n) { bounceOn(tapHand[1], tapPoint[n]); }

// The wait runs on the hand, as a drag hint's does: a tap that hides the hand first (the part
// tapped before its hint came) cancels the hint, which would else bounce on a job done.
void Fire_Truck::tapHintAfter(float d, int n) {
    tapHand[1]->runAction(sequence({delay(d), call([this, n] { tapHintOn(n); })}));
}

void Fire_Truck::arrowHide(int n) {
    if (n >= 1 && n <= 3) kit::parkHand(tapHand[n], D(kPark.x, kPark.y));
}

void Fire_Truck::RingIndicatorCome(int n) {
    if (n != 1) return;
    for (int i = 1; i <= 2; ++i) {
        if (scratch[i]->getOpacity() == 0) continue;
        scratchRing[i]->setPosition(scratchRingPoint[i]);
        scratchRing[i]->runAction(repeatForever(sequence({show(), rotateBy(2, 360)})));
    }
}

void Fire_Truck::RingIndicatorHide(int n) {
    if (n >= 1 && n <= 2) kit::parkHand(scratchRing[n], D(kPark.x, kPark.y));
}
