// Touch begin: the corner buttons, then the pick or tap of the step the level waits at. Every
// case needs the busy flag clear and writes it together with the next step, so one touch starts
// at most one case.
#include "levels/kit/corner_buttons.h"
#include "levels/kit/pick.h"
#include "levels/kit/sound.h"
#include "levels/smallcar/level.h"
#include "levels/smallcar/nodes.h"

using namespace eng;
using namespace smallcar;

bool car_1_view::onTouchBegan(Touch* touch) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    cornerButtonTaps();
    // A case that acts sets the busy flag, which keeps the later groups from seeing its new step.
    for (void (car_1_view::*group)() : {&car_1_view::sideViewTaps, &car_1_view::underbodyTaps, &car_1_view::hubTaps,
                                        &car_1_view::frameAndSpringTaps, &car_1_view::wheelTaps})
        if (isBusy == 0) (this->*group)();
    return true;
}

void car_1_view::cornerButtonTaps() {
    kit::cornerButtonTaps({gameButton, levelButton, moreButton, nextButton, "pick_up_tool.mp3"}, nextOnce,
                          touchPoint);
}

void car_1_view::sideViewTaps() {
    switch (stepCount) {
    case 0:
        if (!tapsOn(jackThmb)) break;
        take(jackThmb);
        // Caught while it still slides onto the plate: it follows the finger only, and a release
        // sends it to its slot rather than back to where it was caught, near the screen's edge.
        kit::stopOwnMoves(jackThmb);
        pickPoint = D(120, 70);
        break;
    case 2:
        if (!tapsOn(handle)) break;
        tapStep();
        sideViewPopup->runAction(sequence({delay(0.5f), moveBy(1, Vec2(0, 33 * design::fy()))}));
        handle->runAction(sequence({delay(0.5f), call([this] {
                                        jackUse1->setVisible(false);
                                        jackUse2->setVisible(true);
                                        handle->setRotation(60);
                                    })}));
        later(&car_1_view::toolComplete, 1.5f);
        plateInAfter(2.5f);
        break;
    case 3:
    case 6:
        if (takes(wrenchThumb)) pickTool(wrenchThumb, wrenchUse);
        break;
    case 5:
    case 8: {
        Sprite* tyre = stepCount == 5 ? tyreLeft : tyreRight;
        if (!tapsOn(tyre)) break;
        const bool left = stepCount == 5;
        tapStep();
        tyre->runAction(sequence({delay(0.5f), moveTo(1, Vec2(D(-1200, 0).x, tyre->getPositionY()))}));
        later(&car_1_view::toolComplete, 1);
        if (left) plateInAfter(2);
        else tapHintAfter(2, 3);
        break;
    }
    case 9:
        if (!tapped(underbodyTarget)) break;
        tapStep();
        underbodyPopup->runAction(spawn({scaleTo(1, 1), kit::playAction("pop_up_open.mp3")}));
        plateInAfter(1.5f);
        break;
    default: break;
    }
}

void car_1_view::underbodyTaps() {
    switch (stepCount) {
    case 10:
        if (!takes(panelVacuumMachin)) break;
        pickTool(panelVacuumMachin, vacuumMachin);
        rubBarIn();
        for (loopIndex = 1; loopIndex <= 7; ++loopIndex) dustRing[size_t(loopIndex)]->setVisible(true);
        probeAt(vacuumMachin->getPosition(), -126, 9, 1);
        dustBlowerParticle->setPosition(tipProbe->getPosition());
        dustBlowerParticle->setVisible(true);
        startWorkLoop("airBlowerWorks 2.mp3");
        break;
    case 12: case 19: case 21: case 28:
        if (takes(panelDriwer)) pickTool(panelDriwer, screwDriwer);
        break;
    case 14:
        if (tapsOn(damageFrontAxle)) tapAway(damageFrontAxle);
        break;
    case 23:
        if (tapsOn(damageRearAxle)) tapAway(damageRearAxle);
        break;
    case 15:
        if (takes(frontAxle1Thumb)) take(frontAxle1Thumb);
        break;
    case 24:
        if (takes(rearAxle2Thumb)) take(rearAxle2Thumb);
        break;
    case 17: case 26:
        if (takes(screwAnimation1AxleThumb)) take(screwAnimation1AxleThumb);
        break;
    case 30:
        if (!takes(panelWeldingTool)) break;
        pickTool(panelWeldingTool, weldingToolUse);
        rubBarIn();
        for (loopIndex = 1; loopIndex <= 5; ++loopIndex) weldingRing[size_t(loopIndex)]->setVisible(true);
        break;
    case 32:
        if (!takes(panelSpray)) break;
        pickTool(panelSpray, spray);
        rubBarIn();
        for (loopIndex = 1; loopIndex <= 5; ++loopIndex) weldingRing[size_t(loopIndex)]->setVisible(true);
        probeAt(spray->getPosition(), -3, 75, 1);
        daddySprayParticle->setPosition(tipProbe->getPosition());
        daddySprayParticle->setVisible(true);
        startWorkLoop("spray.mp3");
        break;
    case 34:
        if (!tapsOn(engine)) break;
        tapStep();
        hubPopup->runAction(spawn({scaleTo(1, 1), kit::playAction("pop_up_open.mp3")}));
        plateInAfter(1.5f);
        break;
    default: break;
    }
}

void car_1_view::hubTaps() {
    switch (stepCount) {
    case 35: case 46:
        if (!takes(panelDriwer)) break;
        pickTool(panelDriwer, screwDriwer);
        hubRingInTurn(true);
        break;
    case 37:
        if (!tapsOn(hubAxleCover)) break;
        tapStep();
        hubAxleCover->runAction(sequence({moveTo(0.5f, D(-1200, 100)), hide(), moveTo(0.5f, D(1500, 100))}));
        later(&car_1_view::toolComplete, 0.5f);
        plateInAfter(1.5f);
        break;
    case 38: case 40: {
        Sprite* part = stepCount == 38 ? damageSprocket : sprocketPiece;
        if (!takes(part)) break;
        part->setGlobalZOrder(1);
        take(part);
        break;
    }
    case 42:
        if (takes(panelSprocket)) take(panelSprocket);
        break;
    case 44:
        if (!takes(panelOilBottle)) break;
        pickTool(panelOilBottle, oilBottleUse);
        for (loopIndex = 1; loopIndex <= 2; ++loopIndex) oilDropRing[size_t(loopIndex)]->setVisible(true);
        break;
    default: break;
    }
}

void car_1_view::frameAndSpringTaps() {
    switch (stepCount) {
    case 48:
        if (!tapsOn(petrolTank1)) break;
        tapStep();
        plateInAfter(0.5f);
        break;
    case 49:
        if (takes(panelGlue)) pickTool(panelGlue, useGlue);
        break;
    case 51: case 55:
        if (!takes(panelDriwer)) break;
        pickTool(panelDriwer, screwDriwer);
        frameRingInTurn(true);
        break;
    case 53:
        if (!tapsOn(frameUpDamage)) break;
        tapStep();
        frameUpDamage->runAction(sequence(
            {delay(0.5f), spawn({moveTo(1, D(-1500, 497)), kit::playAction("tool_back.mp3")}), hide()}));
        tapHintAfter(1.5f, 9);
        break;
    case 54: {
        if (!tapsOn(frameMiddleDamage)) break;
        tapStep();
        frameMiddleDamage->runAction(sequence(
            {delay(0.5f), spawn({moveTo(1, D(-1500, 376)), kit::playAction("tool_back.mp3")}), hide()}));
        timerSprite->runAction(sequence({delay(1.5f), call([this] { frameUpShadow->setVisible(true); }), delay(1.5f),
                                         call([this] { frameMiddleShadow->setVisible(true); })}));
        auto slideIn = [](Sprite* s, float wait, Vec2 from, Vec2 to, float seconds) {
            s->runAction(sequence({delay(wait), place(from), show(),
                                   spawn({moveTo(seconds, to), kit::playAction("tool_come.mp3")})}));
        };
        slideIn(frameUp, 2, D(-1500, 497), D(512, 497), 1);
        slideIn(frameMiddle, 3.5f, D(-1500, 376), D(524, 376), 1);
        const Vec2 loose[4] = {{190, 466}, {524, 490}, {803, 466}, {524, 225}};
        for (int n = 0; n < 4; ++n)
            slideIn(screwAnimation1Frame[size_t(kFrameScrewOrder[n])], 5 + 0.5f * float(n), D(loose[n].x, 1200),
                    D(loose[n].x, loose[n].y), 0.5f);
        later(&car_1_view::toolComplete, 7);
        plateInAfter(8);
        break;
    }
    case 57:
        if (!tapsOn(bgDamageJumper)) break;
        tapStep();
        springPopup->runAction(spawn({scaleTo(1, 1), kit::playAction("pop_up_open.mp3")}));
        plateInAfter(1.5f);
        break;
    case 58:
        if (!takes(damageSpring)) break;
        damageSpring->setGlobalZOrder(1);
        take(damageSpring);
        break;
    case 60:
        if (takes(panalNewSpring)) take(panalNewSpring);
        break;
    default: break;
    }
}

void car_1_view::wheelTaps() {
    switch (stepCount) {
    case 62:
        if (takes(tyreLeft)) take(tyreLeft);
        break;
    case 68:
        if (takes(tyreRight)) take(tyreRight);
        break;
    case 64: case 70:
        if (takes(panelScrew)) take(panelScrew);
        break;
    case 66: case 72:
        if (takes(wrenchThumb)) pickTool(wrenchThumb, wrenchUse);
        break;
    case 74:
        if (!tapsOn(handle)) break;
        tapStep();
        sideViewPopup->runAction(sequence({delay(0.5f), moveBy(1, Vec2(0, -33 * design::fy()))}));
        handle->runAction(sequence({delay(1), call([this] {
                                        jackUse2->setVisible(false);
                                        jackUse1->setVisible(true);
                                        handle->setRotation(0);
                                    })}));
        later(&car_1_view::toolComplete, 1.5f);
        tapHintAfter(2.5f, 0);
        break;
    case 75:
        if (!tapsOn(handle)) break;
        tapStep();
        jackThmb->runAction(sequence({hide(), moveTo(0.2f, D(500, 150)), show(), moveTo(0.5f, D(120, 70)),
                                      delay(0.3f), moveTo(0.5f, D(-1200, 70))}));
        nextButton->runAction(repeatForever(sequence({scaleTo(1, 0.9f), scaleTo(1, 1)})));
        handle->runAction(sequence({delay(0.2f), call([this] {
                                        jackUse2->setVisible(false);
                                        jackUse1->setVisible(false);
                                        handle->setVisible(false);
                                    })}));
        later(&car_1_view::toolComplete, 1.5f);
        later(&car_1_view::viewComplete, 2.5f);
        nextButton->runAction(sequence({delay(2.5f), easeBackOut(moveTo(0.5f, D(963, 703)))}));
        break;
    default: break;
    }
}
