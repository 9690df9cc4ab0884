// Plate in and plate out of every step, and the small effects the jobs share.
#include "app/game_state.h"
#include "levels/kit/fly_back.h"
#include "levels/kit/moves.h"
#include "levels/kit/pick.h"
#include "levels/kit/sound.h"
#include "levels/kit/step_call.h"
#include "levels/smallcar/level.h"
#include "levels/smallcar/nodes.h"

using namespace eng;
using namespace smallcar;

// Plate in and plate out act on the step value at which they were scheduled (bound there), so
// that no later write of the counter can change what a pending one brings.
void car_1_view::PlateCome(float) { plateIn(stepCount); }
void car_1_view::PlateOut(float) { plateOut(stepCount); }

void car_1_view::plateInAfter(float delay) {
    kit::scheduleStepCall(this, delay, stepCount, [this](int s) { plateIn(s); }, "PlateCome");
}
void car_1_view::plateOutAfter(float delay) {
    kit::scheduleStepCall(this, delay, stepCount, [this](int s) { plateOut(s); }, "PlateOut");
}

void car_1_view::plateIn(int step) {
    kit::moveReplacing(toolPlate, kit::kPlateTag, moveTo(1, D(115, 65)));
    kit::playOnce("tool_come.mp3");
    struct Row { int step; Sprite* car_1_view::*thumb; int hint; bool show; };
    static const Row rows[] = {
        {3, &car_1_view::wrenchThumb, 1, false},
        {6, &car_1_view::wrenchThumb, 2, false},
        {10, &car_1_view::panelVacuumMachin, 3, false},
        {12, &car_1_view::panelDriwer, 4, false},
        {15, &car_1_view::frontAxle1Thumb, 4, false},
        {17, &car_1_view::screwAnimation1AxleThumb, 4, false},
        {19, &car_1_view::panelDriwer, 4, false},
        {21, &car_1_view::panelDriwer, 5, false},
        {24, &car_1_view::rearAxle2Thumb, 5, false},
        {26, &car_1_view::screwAnimation1AxleThumb, 5, true},
        {28, &car_1_view::panelDriwer, 5, false},
        {30, &car_1_view::panelWeldingTool, 6, false},
        {32, &car_1_view::panelSpray, 6, false},
        {35, &car_1_view::panelDriwer, 7, false},
        {38, nullptr, 8, false},
        {40, nullptr, 9, false},
        {42, &car_1_view::panelSprocket, 10, false},
        {44, &car_1_view::panelOilBottle, 10, false},
        {46, &car_1_view::panelDriwer, 7, false},
        {49, &car_1_view::panelGlue, 11, false},
        {51, &car_1_view::panelDriwer, 12, false},
        {55, &car_1_view::panelDriwer, 12, false},
        {58, nullptr, 13, false},
        {60, &car_1_view::panalNewSpring, 14, false},
        {64, &car_1_view::panelScrew, 1, false},
        {66, &car_1_view::wrenchThumb, 1, false},
        {70, &car_1_view::panelScrew, 2, true},
        {72, &car_1_view::wrenchThumb, 2, false},
    };
    for (const Row& r : rows) {
        if (r.step != step) continue;
        const int hint = r.hint;
        auto ready = call([this, hint] {
            isBusy = 0;
            HandOneWay(hint);
        });
        if (!r.thumb) {
            dragHintHand->runAction(sequence({delay(1), ready}));
            return;
        }
        Sprite* t = this->*r.thumb;
        if (r.show) t->setVisible(true);
        const float y = t == panelSpray ? 100.0f : t == panelOilBottle ? 120.0f : 70.0f;
        kit::moveReplacing(t, kit::kMoveTag, sequence({moveTo(1, D(150, y)), ready}));
        return;
    }
}

void car_1_view::plateOut(int step) {
    kit::moveReplacing(toolPlate, kit::kPlateTag, moveTo(1, D(-1200, 65)));
    kit::playOnce("tool_back.mp3");
    Sprite* s = nullptr;
    bool hideAtEnd = false;
    switch (step) {
    case 5: case 8: case 68: case 74: s = wrenchThumb; break;
    case 12: s = panelVacuumMachin; break;
    case 14: case 21: case 23: case 30: case 37: case 48: case 53: case 57: s = panelDriwer; break;
    case 17: s = frontAxle1Thumb; break;
    case 19: case 28: s = screwAnimation1AxleThumb; break;
    case 26: s = rearAxle2Thumb; break;
    case 32: s = panelWeldingTool; break;
    case 34: s = panelSpray; break;
    case 40: s = damageSprocket; hideAtEnd = true; break;
    case 42: s = sprocketPiece; hideAtEnd = true; break;
    case 44: s = panelSprocket; break;
    case 46: s = panelOilBottle; break;
    case 51: s = panelGlue; break;
    case 60: s = damageSpring; hideAtEnd = true; break;
    case 62: s = panalNewSpring; break;
    case 66: case 72: s = panelScrew; break;
    default: return;
    }
    const float y = s == panelSpray ? 100.0f : s == panelOilBottle ? 120.0f : 70.0f;
    Action* move = moveTo(1, D(-1235, y));
    kit::moveReplacing(s, kit::kMoveTag, hideAtEnd ? sequence({move, hide()}) : move);
}

// ---- shared small effects -------------------------------------------------------------------

bool car_1_view::tapped(Node* n) const { return n->getBoundingBox().containsPoint(touchPoint); }
bool car_1_view::takes(Node* n) const { return tapped(n) && kit::takeable(n); }
bool car_1_view::tapsOn(Node* n) const { return tapped(n) && kit::shown(n); }

bool car_1_view::probeHits(Node* target) const {
    return tipProbe->getBoundingBox().intersects(target->getBoundingBox());
}

void car_1_view::probeAt(Vec2 base, float dx, float dy, float factor) {
    tipProbe->setScale(design::scale() * factor);
    tipProbe->setPosition(base + Vec2(dx * design::fx(), dy * design::fy()));
}

void car_1_view::take(Node* picked) {
    isBusy = 1;
    stepCount += 1;
    HandHide();
    kit::playOnce("pick_up_tool.mp3");
    pickPoint = picked->getPosition();
}

void car_1_view::pickTool(Sprite* thumb, Sprite* use) {
    take(thumb);
    thumb->setVisible(false);
    use->setVisible(true);
}

void car_1_view::tapStep() {
    isBusy = 1;
    stepCount += 1;
    HandIndicationHide();
    kit::playOnce("pick_up_tool.mp3");
}

void car_1_view::later(void (car_1_view::*fn)(float), float delay) {
    const char* key = fn == &car_1_view::toolComplete ? "toolComplete" : "viewComplete";
    scheduleOnce([this, fn](float dt) { (this->*fn)(dt); }, delay, key);
}

void car_1_view::tapHintAfter(float delay, int type) {
    kit::callAfter(tapHintHand, delay, [this, type] {
        isBusy = 0;
        HandIndication(type);
    });
}

void car_1_view::dragHintAfter(Node* carrier, float delay, int row) {
    kit::callAfter(carrier, delay, [this, row] {
        isBusy = 0;
        HandOneWay(row);
    });
}

void car_1_view::rubBarIn() {
    if (rubBar->getPercentage() == 100) rubBar->setPercentage(0);
    kit::moveReplacing(progressBottom, kit::kMoveTag, moveTo(0.5f, D(40, 390)));
    kit::moveReplacing(rubBar, kit::kMoveTag, moveTo(0.5f, D(40, 390)));
}

void car_1_view::rubBarOut() {
    kit::moveReplacing(progressBottom, kit::kMoveTag, sequence({delay(0.5f), moveTo(0.5f, D(-500, 390))}));
    kit::moveReplacing(rubBar, kit::kMoveTag, sequence({delay(0.5f), moveTo(0.5f, D(-500, 390))}));
}

void car_1_view::startWorkLoop(const std::string& file) {
    stopWork();  // never lose the id of a loop still running
    workSoundId = kit::playLoop(file);
}

void car_1_view::stopWork() {
    if (workSoundId >= 0) kit::stopSound(workSoundId);
    workSoundId = -1;
}

void car_1_view::screwdriverTurn(Vec2 turnPoint) {
    screwDriwer->runAction(sequence({
        moveTo(0.1f, D(turnPoint.x, turnPoint.y)),
        spawn({rotateTo(0.5f, 5, 5), kit::playAction("Screw Fitting.mp3")}),
        rotateTo(0.5f, -5, -5),
        spawn({rotateTo(0.5f, 5, -5), kit::playAction("Screw Fitting.mp3")}),
        rotateTo(0.5f, -5, -5),
    }));
}

void car_1_view::toolReturn(Sprite* use, Sprite* thumb, float wait, std::function<void()> then) {
    use->runAction(sequence({
        delay(wait),
        spawn({moveTo(0.5f, pickPoint), kit::playAction("tool_back_to_place.mp3")}),
        call([use, thumb, then = std::move(then)] {
            use->setVisible(false);
            thumb->setVisible(true);
            if (then) then();
        }),
    }));
}

void car_1_view::screwTurnOut(Sprite* fitted) {
    fitted->runAction(sequence({delay(0.1f), rotateBy(0.5f, 30), rotateBy(0.5f, 30), rotateBy(0.5f, 30),
                                rotateBy(0.5f, 30), hide(), rotateBy(0.5f, 240)}));
}

// The loose axle screw falls out of sight and waits, hidden, back at its own point.
void car_1_view::screwRemoval(Sprite* fitted, Sprite* loose, Vec2 loosePoint) {
    screwTurnOut(fitted);
    loose->runAction(sequence({delay(2.1f), show(), moveTo(0.5f, D(loosePoint.x, -1200)), hide(),
                               moveTo(0.5f, D(loosePoint.x, loosePoint.y))}));
}

// The loose hub or frame screw falls away and waits, hidden, above the screen.
void car_1_view::screwAway(Sprite* fitted, Sprite* loose, float x) {
    screwTurnOut(fitted);
    loose->runAction(sequence({delay(2.1f), show(), delay(0.3f), moveTo(0.5f, D(x, -1200)), hide(),
                               moveTo(0.5f, D(x, 1200))}));
}

void car_1_view::screwRefit(Sprite* loose, Sprite* fitted) {
    loose->runAction(sequence({delay(0.1f), rotateBy(0.5f, 5), rotateBy(0.5f, -5), rotateBy(0.5f, 5),
                               rotateBy(0.5f, -5), hide()}));
    fitted->runAction(sequence({delay(2.1f), show()}));
}

void car_1_view::partDrop(Sprite* thumb, Sprite* part, Vec2 at) {
    stepCount += 1;
    thumb->setVisible(false);
    part->setVisible(true);
    part->runAction(sequence({moveTo(0.1f, D(at.x, at.y)), jumpBy(0.5f, Vec2(), 10, 2)}));
    later(&car_1_view::toolComplete, 0.8f);
    plateOutAfter(0.7f);
    plateInAfter(2);
}

void car_1_view::tapAway(Sprite* half) {
    tapStep();
    half->runAction(sequence({delay(0.5f), moveTo(1, Vec2(D(-1200, 0).x, half->getPositionY())), hide()}));
    later(&car_1_view::toolComplete, 1);
    plateInAfter(2);
}

void car_1_view::flyBackSelf(Sprite* s, int hintRow) {
    s->runAction(sequence({moveTo(0.5f, pickPoint), call([this, hintRow] {
                               isBusy = 0;
                               HandOneWay(hintRow);
                           })}));
}

void car_1_view::flyBackUse(Sprite* use, Sprite* thumb, int hintRow) {
    kit::flyBack(use, pickPoint, [this, thumb, hintRow] {
        thumb->setVisible(true);
        isBusy = 0;
        HandOneWay(hintRow);  // rows outside the table start nothing
    });
}

void car_1_view::hubRingInTurn(bool visible) {
    if (hubScrewCount == 0) hubScrewRing[1]->setVisible(visible);
    else if (hubScrewCount == 1) hubScrewRing[2]->setVisible(visible);
}

void car_1_view::frameRingInTurn(bool visible) {
    if (Sprite* ring = frameRingOfScrewInTurn()) ring->setVisible(visible);
}

Sprite* car_1_view::frameRingOfScrewInTurn() const {
    return screwCount >= 0 && screwCount < 4 ? frameScrewRing[size_t(kFrameScrewOrder[screwCount])] : nullptr;
}
