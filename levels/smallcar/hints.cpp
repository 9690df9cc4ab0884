// Drag and tap hints.
#include "levels/kit/hint_hand.h"
#include "levels/smallcar/level.h"
#include "levels/smallcar/nodes.h"

using namespace eng;
using namespace smallcar;

namespace {

// Shows the level's two hint hands: one travels between two points to suggest a drag, the other
// pulses on a spot to suggest a tap. Callers pass a table index; the tables hold design points,
// which D converts only when a hint is shown.
struct HintRow { Vec2 from, to; };
// Rows 8, 9 and 13 run the other way, ending at (75, 100), because those jobs carry a removed part
// away.
const HintRow kDragHints[15] = {
    {{75, 100}, {460, 200}}, {{75, 100}, {295, 253}}, {{75, 100}, {655, 253}}, {{75, 100}, {100, 405}},
    {{75, 100}, {310, 490}}, {{75, 100}, {682, 340}}, {{75, 100}, {470, 300}}, {{75, 100}, {320, 424}},
    {{498, 424}, {75, 100}}, {{460, 355}, {75, 100}}, {{75, 100}, {498, 424}}, {{75, 100}, {850, 475}},
    {{75, 100}, {160, 530}}, {{565, 315}, {75, 100}}, {{75, 100}, {565, 315}},
};

const Vec2 kTapHints[12] = {
    {590, 325}, {295, 253}, {655, 253}, {575, 250}, {310, 490}, {682, 340},
    {682, 415}, {850, 475}, {512, 525}, {524, 376}, {333, 553}, {630, 178},
};

}  // namespace

// A row outside 0..14, such as the -1 in the release table, leaves the hand untouched.
void car_1_view::HandOneWay(int row) {
    if (row < 0 || row >= 15) return;
    const HintRow& r = kDragHints[row];
    HandOneWayRun(D(r.from.x, r.from.y), D(r.to.x, r.to.y));
}

void car_1_view::HandOneWayRun(Vec2 from, Vec2 to) {
    kit::DragHintTiming t;
    t.startDelay = 0;
    t.move = 1;
    t.hold = 1;
    t.back = 0.1f;
    kit::dragHint(dragHintHand, from, to, t);
}

void car_1_view::HandHide() { kit::parkHand(dragHintHand, D(2000, 2000)); }

void car_1_view::HandIndication(int type) {
    // The pulse replaces the hand's running pulse, so two hints in a row never fight over its scale.
    kit::PulseHintTiming t;
    t.startDelay = 0;
    t.low = 0.9f;
    t.high = 1.0f;
    t.half = 0.5f;
    // A type outside 0..11 pulses the hand where it already stands.
    const Vec2 at = type >= 0 && type < 12 ? D(kTapHints[type].x, kTapHints[type].y) : tapHintHand->getPosition();
    kit::pulseHint(tapHintHand, at, t);
}

void car_1_view::HandIndicationHide() { kit::parkHand(tapHintHand, D(2000, 2000)); }
