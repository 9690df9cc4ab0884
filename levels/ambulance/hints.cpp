// Ambulance level: the hint hand and the screwdriver's turning.
#include "levels/ambulance/level.h"
#include "levels/ambulance/nodes.h"
#include "levels/kit/hint_hand.h"

using namespace ambulance;

namespace {

struct Hint {
    bool tap;
    float x1, y1, x2, y2;
};

// Hint n at index n - 1: a tap on one point or a drag from one point to another (design space).
constexpr Hint kHints[27] = {
    {true, 210.93f, 342.0f, 0, 0},               // 1 the tap marker at the start
    {false, 329.92f, 97.2f, 517.41f, 291.6f},    // 2 hose to the engine smoke
    {false, 316.39f, 114.0f, 181.18f, 426.0f},   // 3 tissues to the oil stains
    {true, 892.39f, 184.8f, 0, 0},               // 4 the moved tap marker
    {false, 327.21f, 102.0f, 539.94f, 327.6f},   // 5 pliers to the paper
    {false, 341.63f, 99.6f, 559.77f, 364.8f},    // 6 air blower to the dust
    {false, 358.76f, 100.8f, 569.69f, 326.4f},   // 7 tester
    {false, 339.83f, 105.6f, 603.94f, 349.2f},   // 8 pliers to the damaged cable
    {false, 356.06f, 75.6f, 562.48f, 369.6f},    // 9 new green cable
    {true, 573.30f, 430.8f, 0, 0},               // 10 upper light marker, later old mirror 1
    {false, 578.70f, 442.8f, 347.04f, 96.0f},    // 11 damaged circuit 1 to the plate
    {false, 342.54f, 92.4f, 569.69f, 440.4f},    // 12 golden circuit 1
    {false, 342.54f, 92.4f, 569.69f, 440.4f},    // 13 light mirror 1
    {true, 591.32f, 322.8f, 0, 0},               // 14 old mirror 2
    {false, 580.51f, 321.6f, 347.04f, 96.0f},    // 15 damaged circuit 2 to the plate
    {false, 342.54f, 92.4f, 567.89f, 319.2f},    // 16 golden circuit 2
    {false, 342.54f, 92.4f, 567.89f, 319.2f},    // 17 light mirror 2
    {false, 349.75f, 94.8f, 584.11f, 375.6f},    // 18 new paper
    {false, 365.07f, 79.2f, 507.49f, 374.4f},    // 19 screwdriver to the first engine screw
    {true, 517.41f, 296.4f, 0, 0},               // 20 the engine marker
    {false, 351.55f, 97.2f, 601.24f, 321.6f},    // 21 brush to the engine dirt
    {false, 328.11f, 82.8f, 435.38f, 241.2f},    // 22 oil can to the first oil point
    {false, 348.85f, 102.0f, 225.35f, 304.8f},   // 23 wrench to the tank's cap
    {false, 229.86f, 414.0f, 331.72f, 91.2f},    // 24 old oil tank to the plate
    {false, 331.72f, 91.2f, 229.86f, 414.0f},    // 25 new oil tank to its place
    {false, 337.13f, 91.2f, 199.21f, 502.8f},    // 26 oil can to the tank's top
    {true, 154.14f, 444.0f, 0, 0},               // 27 the tank's top, the final tap
};

}  // namespace

void AmbulanceView::handoneway(int n) {
    if (n < 1 || n > 27) return;
    const Hint& h = kHints[n - 1];
    if (h.tap)
        handJump(P(h.x1, h.y1));
    else
        handoneway1(P(h.x1, h.y1), P(h.x2, h.y2));
}

void AmbulanceView::handJump(eng::Vec2 p) { kit::pulseHint(hintHand, p); }

void AmbulanceView::handoneway1(eng::Vec2 from, eng::Vec2 to) { kit::dragHint(hintHand, from, to); }

void AmbulanceView::handHide() {
    hintHand->setGlobalZOrder(2);
    hintHand->setScale(design_);
    kit::parkHand(hintHand);
}

void AmbulanceView::screwAnimation() {
    screwdriverUse->runAction(eng::repeatForever(eng::animate(
        eng::FrameAnimation::create({"Screwdriver_Use_brellan2.png", "Screwdriver_Use_brellan.png"}, 0.5f))));
}
