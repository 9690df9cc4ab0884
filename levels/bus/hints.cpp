// The drag-hint hand and the tap-hint hand.
#include <algorithm>

#include "app/design.h"
#include "levels/bus/level.h"
#include "levels/kit/hint_hand.h"

using namespace eng;

namespace {

const Vec2 kDragHints[14][2] = {
    {{75, 100}, {800, 250}}, {{75, 100}, {230, 190}}, {{75, 100}, {503, 425}}, {{870, 410}, {85, 250}},
    {{75, 100}, {925, 370}}, {{75, 100}, {185, 590}}, {{380, 375}, {85, 250}}, {{75, 100}, {380, 375}},
    {{500, 315}, {85, 250}}, {{75, 100}, {500, 315}}, {{75, 100}, {730, 350}}, {{75, 100}, {512, 384}},
    {{75, 100}, {140, 570}}, {{75, 100}, {150, 450}},
};

const Vec2 kTapHints[25] = {
    {230, 190}, {300, 400}, {515, 300}, {450, 425}, {800, 380}, {160, 325}, {415, 175}, {750, 380}, {935, 405},
    {645, 100}, {185, 590}, {40, 515},  {850, 180}, {500, 325}, {30, 310},  {725, 340}, {190, 600}, {830, 260},
    {175, 255}, {810, 490}, {180, 425}, {790, 590}, {900, 250}, {380, 530}, {160, 375},
};

}  // namespace

void busView::HandOneWay(int n) {
    if (n < 0 || n > 13) return;
    HandOneWayRun(design::at(kDragHints[n][0].x, kDragHints[n][0].y), design::at(kDragHints[n][1].x, kDragHints[n][1].y));
}

void busView::HandOneWayRun(Vec2 start, Vec2 end) {
    kit::dragHint(dragHintHand, start, end, kit::DragHintTiming{0.0f, 1.0f, 1.0f, 0.1f});
}

void busView::HandToNextWeld() {
    // Drag hint 13 ends a little up and left of the first spot: the hand ends so at each spot.
    const Vec2 from = design::at(kDragHints[13][0].x, kDragHints[13][0].y);
    const Vec2 handOff = design::at(kDragHints[13][1].x, kDragHints[13][1].y) - weldSpot[1]->getPosition();
    for (int i = 1; i <= 3; ++i) {
        if (weldSpot[i]->getOpacity() != 255) continue;  // welded
        HandOneWayRun(from, weldSpot[i]->getPosition() + handOff);
        return;
    }
}

void busView::HandToNextScrew(bool gearBox) {
    // Drag hints 5 and 12 end beside the ring of screw 1: the hand ends so beside the screw in turn.
    if (screwCount < 0 || screwCount > 3) return;
    const int n = gearBox ? 5 : 12;
    const Row<Sprite, 4>& rings = screwRings(gearBox);
    const Vec2 from = design::at(kDragHints[n][0].x, kDragHints[n][0].y);
    const Vec2 handOff = design::at(kDragHints[n][1].x, kDragHints[n][1].y) - rings[1]->getPosition();
    HandOneWayRun(from, rings[screwCount + 1]->getPosition() + handOff);
}

void busView::HandIndication(int n) {
    // The running pulse is not stopped first: every start runs after a hide in play.
    tapHintHand->runAction(repeatForever(sequence({show(), scaleTo(0.5f, 0.9f), scaleTo(0.5f, 1.0f)})));
    if (n >= 0 && n <= 24) tapHintHand->setPosition(design::at(kTapHints[n].x, kTapHints[n].y));
}

void busView::HandIndicationHide() { kit::parkHand(tapHintHand); }
void busView::HandHide() { kit::parkHand(dragHintHand); }
