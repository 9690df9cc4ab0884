// The two hint hands: the drag hints and the tap jumps.
#include <map>

#include "app/design.h"
#include "levels/truck/level.h"
#include "levels/truck/nodes.h"

using namespace eng;
using namespace trucklevel;

namespace {

// Plays the level's hints by looping an action on one of two hand sprites, dragHand or tapHand. A
// numbered call looks its number up in a fixed table, converts the design points with D() and
// passes them to handTap or handJumps, which replace whatever that hand was doing. The loop then
// runs until that hand is hidden or given another hint.
struct DragHint { Vec2 from, to; bool tilt; };

// The level's drag hints by number; 8 and 40 tilt the hand to -30 degrees for good.
const std::map<int, DragHint>& dragHints() {
    static const std::map<int, DragHint> table = {
        {1, {{270, 104}, {544, 151}, false}},  {2, {{679, 215}, {679, 215}, false}},
        {3, {{803, 197}, {803, 197}, false}},  {4, {{232, 85}, {581, 377}, false}},
        {8, {{979, 271}, {301, 201}, true}},   {9, {{882, 480}, {261, 179}, false}},
        {10, {{846, 407}, {244, 199}, false}}, {11, {{864, 444}, {231, 174}, false}},
        {12, {{896, 376}, {254, 187}, false}}, {13, {{261, 104}, {675, 322}, false}},
        {15, {{265, 90}, {389, 249}, false}},  {16, {{265, 138}, {489, 507}, false}},
        {17, {{258, 73}, {731, 306}, false}},  {20, {{292, 90}, {749, 403}, false}},
        {22, {{262, 92}, {732, 529}, false}},  {23, {{242, 91}, {569, 527}, false}},
        {24, {{287, 222}, {601, 450}, false}}, {25, {{259, 102}, {559, 518}, false}},
        {26, {{226, 109}, {739, 406}, false}}, {27, {{247, 119}, {497, 354}, false}},
        {28, {{227, 132}, {669, 553}, false}}, {29, {{179, 96}, {830, 380}, false}},
        {30, {{179, 100}, {749, 305}, false}}, {31, {{232, 96}, {937, 222}, false}},
        {32, {{261, 125}, {921, 263}, false}}, {33, {{263, 86}, {584, 473}, false}},
        {34, {{541, 150}, {820, 235}, false}}, {35, {{251, 148}, {618, 486}, false}},
        {40, {{419, 115}, {224, 253}, true}},  {45, {{484, 91}, {700, 320}, false}},
        {46, {{577, 374}, {210, 161}, false}}, {47, {{946, 196}, {261, 181}, false}},
        {48, {{749, 313}, {220, 178}, false}}, {49, {{560, 484}, {240, 179}, false}},
        {50, {{647, 414}, {221, 175}, false}}, {51, {{564, 401}, {254, 95}, false}},
    };
    return table;
}

struct TapHint { Vec2 at; float rotation; };
// Searched separately from the drag table: 22 is in both, so the method called decides which hint
// it means.
const std::map<int, TapHint>& tapHints() {
    static const std::map<int, TapHint> table = {
        {5, {{628, 228}, -90}}, {22, {{776, 252}, -90}}, {300, {{689, 331}, -90}},
    };
    return table;
}

}  // namespace

// Takes window points, already converted by D().
void truck::handTap(Vec2 from, Vec2 to) {
    dragHand->stopAllActions();
    dragHand->setLocalZOrder(2000);
    dragHand->setPosition(from);
    // The hand hides before it travels back, so only the forward drag is seen. One round lasts 0.5
    // + 0.9 + 0.1 + 0.1 = 1.6 s. With equal ends, as in hint 2, the hand blinks in place.
    dragHand->runAction(repeatForever(
        sequence({show(), delay(0.5f), moveTo(0.9f, to), hide(), delay(0.1f), moveTo(0.1f, from)})));
}

void truck::handTapCount(int n) {
    auto it = dragHints().find(n);
    // An unknown number leaves a hint that is already running untouched.
    if (it == dragHints().end()) return;
    if (it->second.tilt) dragHand->setRotation(-30);
    handTap(D(it->second.from.x, it->second.from.y), D(it->second.to.x, it->second.to.y));
}

// Stopping comes first because the loop's show() would bring the hand back on its next round.
void truck::handTapHide() {
    dragHand->stopAllActions();
    dragHand->setVisible(false);
}

// No start position is set, so the first jump leaves from wherever the hand is; later rounds hop
// in place at the target.
void truck::handJumps(Vec2 at) {
    tapHand->stopAllActions();
    tapHand->setLocalZOrder(2000);
    tapHand->runAction(repeatForever(sequence({show(), jumpTo(0.5f, at, 15, 2)})));
}

void truck::handJumpCount(int n) {
    // 200 uses the drag hand, so handTapHide ends it, not handJumpHide.
    if (n == 200) {
        dragHand->stopAllActions();
        handTap(D(679, 164), D(679, 164));
        return;
    }
    auto it = tapHints().find(n);
    if (it == tapHints().end()) return;
    tapHand->stopAllActions();
    tapHand->setRotation(it->second.rotation);
    handJumps(D(it->second.at.x, it->second.at.y));
}

void truck::handJumpHide() {
    tapHand->stopAllActions();
    tapHand->setVisible(false);
}
