// Hints and ring markers.
#include "levels/kit/hint_hand.h"
#include "levels/sportscar/level.h"
#include "levels/sportscar/nodes.h"

using namespace eng;
using namespace sportscar;

namespace {

struct DragHint { Vec2 from, to; };
// By hint number; the comment names the move it shows.
const DragHint kDragHints[15] = {
    {},
    {{197, 55}, {315, 198}},    // 1 air pump to the front valve
    {{197, 55}, {775, 200}},    // 2 air pump to the back valve
    {{258, 107}, {410, 400}},   // 3 welder
    {{242, 107}, {407, 400}},   // 4 hammer
    {{293, 88}, {571, 334}},    // 5 hand file, coping saw
    {{224, 96}, {571, 334}},    // 6 the other rub tools
    {{512, 446}, {193, 185}},   // 7 a part into the dustbin
    {{219, 103}, {700, 293}},   // 8 plastic wrap
    {{229, 91}, {571, 334}},    // 9 paint gun
    {{226, 102}, {117, 288}},   // 10 front accessories
    {{220, 102}, {471, 484}},   // 11 front mirror
    {{230, 100}, {600, 478}},   // 12 front glass
    {{215, 125}, {500, 415}},   // 13 side mirror
    {{231, 102}, {943, 298}},   // 14 silencer
};

const Vec2 kTapPoints[4] = {{}, {341, 384}, {471, 184}, {884, 184}};
const Vec2 kDentSpots[4] = {{}, {458, 324}, {368, 400}, {710, 404}};
const Vec2 kHammerSpots[4] = {{}, {355, 394}, {546, 338}, {864, 390}};
const Vec2 kDamagedSpots[6] = {{}, {40, 260}, {464, 446}, {547, 474}, {424, 479}, {910, 260}};
// Compared exactly with a part's position in RingIndicatorCome, so these must equal the places
// where the parts rest; kDamagedSpots only says where the ring goes.
const Vec2 kDamagedHomes[6] = {{}, {51, 270}, {458, 439}, {547, 481}, {428, 484}, {911, 283}};
const Vec2 kWrapSpots[5] = {{}, {180, 288}, {650, 299}, {491, 478}, {409, 479}};
const Vec2 kWrapRingSpots[5] = {{}, {255, 302}, {725, 312}, {541, 480}, {423, 482}};
const Vec2 kSheetHomes[5] = {{}, {267, 301}, {723, 308}, {555, 485}, {425, 474}};
const Vec2 kNewPartSpots[6] = {{}, {71, 289}, {430, 480}, {546, 480}, {452, 397}, {899, 272}};

// A marker shown twice keeps one turn, not two.
void spin(Sprite* marker, Vec2 at) {
    marker->stopAllActions();
    marker->setPosition(at);
    marker->runAction(repeatForever(sequence({show(), rotateBy(2, 360)})));
}

}  // namespace

void Sports_Car::HandOneWay(int n, float d) {
    if (n < 1 || n > 14) return;
    // The wait runs on the hand itself, so a hint hide during it cancels the hint.
    hintHand->runAction(sequence({delay(d), call([this, n] {
                                      HandOneWayRun(D(kDragHints[n].from), D(kDragHints[n].to));
                                  })}));
}

void Sports_Car::HandOneWayRun(Vec2 from, Vec2 to) {
    kit::DragHintTiming timing;
    // HandOneWay has already waited, so the kit's own delay is set to zero.
    timing.startDelay = 0;
    timing.hold = 1;
    kit::dragHint(hintHand, from, to, timing);
}

void Sports_Car::HandHide() { kit::parkHand(hintHand, Vec2(2000, 2000)); }

// Here n picks the tap point, not the hand: tapHand[1] serves all three points, so ArrowHide(1) is
// what removes it.
void Sports_Car::ArrowCome(int n, float d, int rotation) {
    if (n < 1 || n > 3) return;
    Sprite* hand = tapHand[1];
    const Vec2 at = D(kTapPoints[n]);
    hand->setPosition(at);
    // The jump ends where it starts, so the hand bobs in place every half second. A hidden hand
    // appears only after d, when show() first runs.
    hand->runAction(sequence({delay(d), rotateTo(0, float(rotation)),
                              repeatForever(sequence({show(), jumpTo(0.5f, at, 10, 1)}))}));
}

void Sports_Car::ArrowHide(int n) {
    if (n >= 1 && n <= 5) kit::parkHand(tapHand[n], park());
}

// Only unfinished work gets a ring. Types 1, 2 and 8 mark all open targets at once; 3 to 7 and 13
// to 17 mark a single part, and 9 to 12 belong to roundHintCome.
void Sports_Car::RingIndicatorCome(int type) {
    auto at = [](Node* n, Vec2 home) { return n->getPosition() == D(home); };
    switch (type) {
    case 1:
        // weldingDrag sets a finished dent to opacity 0, so it is passed over here; a half-faded
        // one still gets its ring.
        for (loopIndex = 1; loopIndex <= 3; ++loopIndex)
            if (dent[loopIndex]->getOpacity() != 0) spin(ring[loopIndex], D(kDentSpots[loopIndex]));
        break;
    case 2:
        for (loopIndex = 1; loopIndex <= 3; ++loopIndex)
            if (hammerBox[loopIndex]->getOpacity() != 0) spin(ring[loopIndex], D(kHammerSpots[loopIndex]));
        break;
    case 3: case 4: case 5: case 6: case 7: {
        // Type 3 is part 1 and type 7 is part 5.
        const int n = type - 2;
        // A part dragged away or binned no longer matches its home position and gets no ring.
        if (at(damagedPart[n], kDamagedHomes[n])) spin(ring[n], D(kDamagedSpots[n]));
        break;
    }
    case 8:
        for (loopIndex = 1; loopIndex <= 4; ++loopIndex)
            if (wrapBox[loopIndex]->getOpacity() != 0) spin(ring[loopIndex], D(kWrapSpots[loopIndex]));
        break;
    case 13: case 14: case 15: case 16: case 17: {
        // Type 13 is part 1 and type 17 is part 5.
        const int n = type - 12;
        if (newPartUse[n]->getOpacity() == 255) spin(ring[n], D(kNewPartSpots[n]));
        break;
    }
    default: break;
    }
}

void Sports_Car::RingIndicatorHide(int n) {
    if (n >= 1 && n <= 10) kit::parkHand(ring[n], park());
}

void Sports_Car::roundHintCome(int type) {
    if (type < 9 || type > 12) return;
    const int n = type - 8;
    // Type 9 is sheet 1 and type 12 is sheet 4. A sheet moved off its home gets no ring. The
    // marker comes from wrapRing, so roundHintHide clears it and RingIndicatorHide does not.
    if (wrapSheet[n]->getPosition() == D(kSheetHomes[n])) spin(wrapRing[n], D(kWrapRingSpots[n]));
}

void Sports_Car::roundHintHide(int n) {
    if (n >= 1 && n <= 10) kit::parkHand(wrapRing[n], park());
}
