// The drag-hint hand and the tap-hint hand.
#include <algorithm>

#include "app/design.h"
#include "levels/bus/level.h"
#include "levels/kit/hint_hand.h"

using namespace eng;

namespace {

// Each row holds a start and an end in design units, chosen by n in HandOneWay. Most start in the
// lower left corner at (75, 100); rows 3, 6 and 8 run the other way, from a part to (85, 250).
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
    // The bound is the table's last row, so it must grow with the table.
    if (n < 0 || n > 13) return;
    HandOneWayRun(design::at(kDragHints[n][0].x, kDragHints[n][0].y), design::at(kDragHints[n][1].x, kDragHints[n][1].y));
}

void busView::HandOneWayRun(Vec2 start, Vec2 end) {
    kit::dragHint(dragHintHand, start, end, kit::DragHintTiming{0.0f, 1.0f, 1.0f, 0.1f});
}

void busView::HandIndication(int n) {
    // The running pulse is not stopped first: every start runs after a hide in play.
    tapHintHand->runAction(repeatForever(sequence({show(), scaleTo(0.5f, 0.9f), scaleTo(0.5f, 1.0f)})));
    // A number outside 0 to 24 leaves the hand where it stands, although its pulse has already
    // started. Rows 16 to 21 lie on the loose ends of wires 1 to 6 in the wire-join popup.
    if (n >= 0 && n <= 24) tapHintHand->setPosition(design::at(kTapHints[n].x, kTapHints[n].y));
}

void busView::HandIndicationHide() { kit::parkHand(tapHintHand); }
void busView::HandHide() { kit::parkHand(dragHintHand); }
