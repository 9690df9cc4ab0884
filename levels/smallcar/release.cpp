// Touch end: a tool or part released before its job is done flies back to where it was picked,
// the step returns to the pick step and, where the step has one, its drag hint starts again.
#include "levels/kit/sound.h"
#include "levels/smallcar/level.h"
#include "levels/smallcar/nodes.h"

using namespace eng;
using namespace smallcar;

void car_1_view::onTouchEnded(Touch* touch) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    if (isBusy != 1) return;
    // In-hand step -> (sprite flown back, its thumbnail when it is a use sprite, hint row, or -1 where
    // the tool goes home without a hint: the next pick shows the rings of what is left).
    struct Row { int step; Sprite* sprite; Sprite* thumb; int hint; };
    const Row rows[] = {
        {1, jackThmb, nullptr, 0},
        {4, wrenchUse, wrenchThumb, 1},
        {7, wrenchUse, wrenchThumb, 2},
        {11, vacuumMachin, panelVacuumMachin, -1},
        {13, screwDriwer, panelDriwer, 4},
        {20, screwDriwer, panelDriwer, 4},
        {22, screwDriwer, panelDriwer, 5},
        {29, screwDriwer, panelDriwer, 5},
        {16, frontAxle1Thumb, nullptr, 4},
        {18, screwAnimation1AxleThumb, nullptr, 4},
        {25, rearAxle2Thumb, nullptr, 5},
        {27, screwAnimation1AxleThumb, nullptr, 5},
        {31, weldingToolUse, panelWeldingTool, -1},
        {33, spray, panelSpray, -1},
        {36, screwDriwer, panelDriwer, -1},
        {47, screwDriwer, panelDriwer, -1},
        {39, damageSprocket, nullptr, 8},
        {41, sprocketPiece, nullptr, 9},
        {43, panelSprocket, nullptr, 10},
        {45, oilBottleUse, panelOilBottle, -1},
        {50, useGlue, panelGlue, 11},
        {52, screwDriwer, panelDriwer, -1},
        {56, screwDriwer, panelDriwer, -1},
        {59, damageSpring, nullptr, 13},
        {61, panalNewSpring, nullptr, 14},
        {63, tyreLeft, nullptr, 1},
        {65, panelScrew, nullptr, 1},
        {67, wrenchUse, wrenchThumb, 1},
        {69, tyreRight, nullptr, 2},
        {71, panelScrew, nullptr, 2},
        {73, wrenchUse, wrenchThumb, 2},
    };
    for (const Row& r : rows) {
        if (r.step != stepCount) continue;
        stepCount -= 1;
        switch (r.step) {
        case 11:
            dustBlowerParticle->setVisible(false);
            dustBlowerParticle->setPosition(D(2000, 2000));
            stopWork();
            break;
        case 31:
            doneParticle->setVisible(false);
            stopWork();
            break;
        case 33:
            daddySprayParticle->setVisible(false);
            daddySprayParticle->setPosition(D(2000, 2000));
            stopWork();
            break;
        default: break;
        }
        kit::playOnce("tool_back_to_place.mp3");
        if (r.thumb) flyBackUse(r.sprite, r.thumb, r.hint);
        else flyBackSelf(r.sprite, r.hint);
        // After the flight has started: the rings of this job go out.
        switch (r.step) {
        case 11:
            for (loopIndex = 1; loopIndex <= 7; ++loopIndex) dustRing[size_t(loopIndex)]->setVisible(false);
            break;
        case 31:
        case 33:
            for (loopIndex = 1; loopIndex <= 5; ++loopIndex) weldingRing[size_t(loopIndex)]->setVisible(false);
            break;
        case 36:
        case 47: hubRingInTurn(false); break;
        case 45:
            for (loopIndex = 1; loopIndex <= 2; ++loopIndex) oilDropRing[size_t(loopIndex)]->setVisible(false);
            break;
        case 52:
        case 56: frameRingInTurn(false); break;
        default: break;
        }
        return;
    }
}
