// Ice-cream-van level: the hint table and the hint moves.
#include "levels/icecreamvan/level.h"
#include "levels/icecreamvan/nodes.h"
#include "levels/kit/hint_hand.h"

using namespace van;

namespace {

struct Hint {
    bool drag;
    eng::Vec2 a, b;  // tap point, or drag from -> to (design space)
};

// Hints 1..16.
const Hint kHints[16] = {
    {false, {850.93f, 278.40f}, {}},
    {true, {366.87f, 88.80f}, {569.69f, 136.80f}},
    {false, {686.87f, 265.20f}, {}},
    {false, {697.69f, 170.40f}, {}},
    {true, {366.87f, 88.80f}, {573.30f, 378.00f}},
    {true, {570.59f, 372.00f}, {210.03f, 175.20f}},
    {false, {398.42f, 315.60f}, {}},
    {true, {366.87f, 88.80f}, {529.13f, 234.00f}},
    {true, {366.87f, 88.80f}, {918.54f, 115.20f}},
    {false, {653.52f, 151.20f}, {}},
    {false, {869.86f, 486.00f}, {}},
    {true, {366.87f, 88.80f}, {636.39f, 392.40f}},
    {false, {561.58f, 391.20f}, {}},
    {true, {366.87f, 88.80f}, {497.58f, 336.00f}},
    {false, {708.51f, 123.60f}, {}},
    {true, {633.69f, 164.40f}, {790.54f, 361.20f}},
};

}  // namespace

void VanView::handoneway(int k) {
    if (k < 1 || k > 16) return;
    const Hint& h = kHints[k - 1];
    if (h.drag)
        handoneway1(P(h.a.x, h.a.y), P(h.b.x, h.b.y));
    else
        handJump(P(h.a.x, h.a.y));
}

// A child who let go of the dryer or the towel part-way is shown the spot still to clean, not the
// clean one (the jobs count a spot below opacity 5 as clean).
void VanView::handToAcSpot(const eng::Sprite* right, const eng::Sprite* left) {
    const Hint& h = kHints[11];
    if (right->getOpacity() >= 5 || left->getOpacity() < 5) {
        handoneway(12);
        return;
    }
    handoneway1(P(h.a.x, h.a.y), P(h.b.x, h.b.y) + (left->getPosition() - right->getPosition()));
}

void VanView::handoneway1(eng::Vec2 from, eng::Vec2 to) { kit::dragHint(hintHand, from, to); }

void VanView::handJump(eng::Vec2 at) { kit::pulseHint(hintHand, at); }

void VanView::handHide() {
    hintHand->setGlobalZOrder(2);
    hintHand->setScale(design_);
    kit::parkHand(hintHand);
}
