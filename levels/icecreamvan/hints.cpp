// Ice-cream-van level: the hint table, the hint moves and the two celebrations.
#include "levels/icecreamvan/level.h"
#include "levels/icecreamvan/nodes.h"
#include "levels/kit/celebration.h"
#include "levels/kit/hint_hand.h"
#include "levels/kit/praise.h"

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

// The particle of each draw; draw r also picks praise clip r.
const std::vector<std::string>& celebrationParticles() {
    static const std::vector<std::string> files = {
        "Blue_.plist", "multiColorStar particle.plist", "ToolComplete.plist", "fireworksParticles.plist",
        "Blue_.plist", "multiColorStar particle.plist", "ToolComplete.plist", "fireworksParticles.plist",
        "ToolComplete.plist", "multiColorStar particle.plist", "Blue_.plist",
    };
    return files;
}

}  // namespace

void VanView::handoneway(int k) {
    if (k < 1 || k > 16) return;
    const Hint& h = kHints[k - 1];
    if (h.drag)
        handoneway1(P(h.a.x, h.a.y), P(h.b.x, h.b.y));
    else
        handJump(P(h.a.x, h.a.y));
}

void VanView::handoneway1(eng::Vec2 from, eng::Vec2 to) { kit::dragHint(hintHand, from, to); }

void VanView::handJump(eng::Vec2 at) { kit::pulseHint(hintHand, at); }

void VanView::handHide() {
    hintHand->setGlobalZOrder(2);
    hintHand->setScale(design_);
    kit::parkHand(hintHand);
}

void VanView::toolEndParticle(float) {
    const auto& files = celebrationParticles();
    const int r = kit::drawRand(int(files.size()));
    eng::ParticleSystem* p =
        kit::celebrate(this, "magical_stars.mp3", files, kit::elevenPraiseVoices(), r, celebrationPoint, design_);
    // The new system replaces the member's reference; the earlier one stays in the layer.
    const std::string& file = files[size_t(r)];
    if (file == "Blue_.plist")
        blueParticle = p;
    else if (file == "multiColorStar particle.plist")
        starParticle = p;
    else if (file == "fireworksParticles.plist")
        fireworksParticle = p;
    else
        toolCompleteParticle = p;
}

void VanView::ViewEndParticle(float) {
    viewEndParticle = kit::addParticle(this, "view end particle.plist", P(512, 384), design_, design_);
    kit::playOnce("cheer.mp3");
}
