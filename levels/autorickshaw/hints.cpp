// Hint hand and hint arrows. None of these reads or writes the step counter.
#include "levels/autorickshaw/level.h"
#include "levels/autorickshaw/nodes.h"
#include "levels/kit/hint_hand.h"

using namespace eng;
using namespace autorickshaw;

namespace {

struct DragRow { float sx, sy, ex, ey; };
// Callers count rows from 1 and the table is read at k - 1, so handoneway(1) drags from (134, 162)
// to (804, 342). The numbers are design points, converted by D() at the moment of use.
constexpr DragRow kDragHints[20] = {
    {134, 162, 804, 342}, {134, 162, 155, 493}, {142, 141, 383, 637}, {142, 141, 393, 499},
    {142, 141, 226, 364}, {409, 370, 63, 211},  {142, 141, 409, 370}, {142, 141, 555, 595},
    {134, 162, 153, 608}, {134, 162, 431, 549}, {134, 162, 510, 439}, {355, 462, 63, 211},
    {134, 162, 355, 462}, {134, 162, 248, 382}, {134, 162, 293, 666}, {547, 537, 388, 393},
    {510, 229, 293, 666}, {475, 530, 63, 211},  {388, 500, 63, 211},  {134, 162, 388, 500},
};

constexpr Vec2 kTapPoints[16] = {
    {0, 0},     {855, 336}, {142, 141}, {471, 349}, {678, 398}, {483, 448}, {431, 549}, {53, 460},
    {178, 326}, {293, 666}, {173, 716}, {555, 465}, {792, 343}, {874, 450}, {385, 573}, {63, 387},
};

}  // namespace

void Auto::handHide() { kit::parkHand(hand, kPark); }
void Auto::arrowHide() { handHide(); }

void Auto::handoneway(int k) {
    // An index outside 1 to 20 leaves the hand as it is; onTouchEnded relies on this when it
    // passes 0 to mean no hint.
    if (k < 1 || k > 20) return;
    const DragRow& r = kDragHints[k - 1];
    handoneway1(D(r.sx, r.sy), D(r.ex, r.ey));
}

void Auto::handoneway1(Vec2 start, Vec2 end) {
    hand->setOpacity(255);
    kit::dragHint(hand, start, end, {1.5f, 1.0f, 0.5f, 0.1f});
}

void Auto::arrowjump(int k) {
    hand->setVisible(true);
    // Index 0 of kTapPoints is a filler, so k is used directly: arrowjump(1) aims at (855, 336).
    // The hand has already been made visible before this test.
    if (k < 1 || k > 15) return;
    const Vec2 at = D(kTapPoints[k].x, kTapPoints[k].y);
    // Running actions are kept: the hand jumps from where it stands, then on the spot.
    hand->runAction(repeatForever(sequence({show(), jumpTo(0.5f, at, 10, 1)})));
}
