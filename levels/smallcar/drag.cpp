// Touch moved: the dragged tool or part follows the finger and the step's target test runs. A hit
// writes the next step at once, so later moves of the same drag do nothing.
#include <algorithm>
#include <cstdio>

#include "levels/kit/rub_bar.h"
#include "levels/kit/moves.h"
#include "levels/kit/sound.h"
#include "levels/kit/step_call.h"
#include "levels/smallcar/level.h"
#include "levels/smallcar/nodes.h"

using namespace eng;
using namespace smallcar;

// Turns finger movement into repair work. onTouchMoved stores the finger point and lets stepCount
// choose a drag routine, which moves the sprite in hand and tests its box, or a probe set at the
// finger or the tool's tip, against the target. Parts, screws and drops react to a single hit,
// while the vacuum, welding tool and spray change opacity bit by bit over many moves. A finished
// job books its follow-ups with fixed delays, such as tool return, celebration, plate out and the
// next plate or hint. stepCount and opacity marks keep a target from counting twice.
void car_1_view::onTouchMoved(Touch* touch) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    switch (stepCount) {
    case 1: jackDrag(); break;
    case 4:
    case 7: {
        // Read before wrenchDrag, which moves stepCount on to 5 or 8; testing the step afterwards
        // would take the left wheel for the right one.
        const bool left = stepCount == 4;
        Sprite* screw = left ? screwLeft : screwRight;
        if (!wrenchDrag(screw, left ? Vec2(336, 223) : Vec2(694, 224))) break;
        // The four quarter turns end at 2.1 s, together with the wrench. The screw then drops out
        // of view and, once hidden, goes back to its hole, ready to be shown again at the refit.
        screw->runAction(sequence({delay(0.1f), rotateBy(0.5f, 90), rotateBy(0.5f, 90), rotateBy(0.5f, 90),
                                   rotateBy(0.5f, 90), moveTo(1, Vec2(screw->getPositionX(), D(0, -1200).y)), hide(),
                                   moveTo(0.1f, D(left ? 330 : 690, 188))}));
        // timerSprite serves only as a clock here. At 2.2 s the screw has stopped turning, so the
        // hole can be hidden. The right tyre's raised order is put back to 0 when that tyre is
        // refitted.
        timerSprite->runAction(sequence({delay(2.2f), call([this, left] {
                                             if (left) {
                                                 screwHoleLeft->setVisible(false);
                                             } else {
                                                 screwHoleRight->setVisible(false);
                                                 tyreRight->setGlobalZOrder(1);
                                             }
                                         })}));
        plateOutAfter(3.5f);
        (left ? tyreLeft : tyreRight)->runAction(sequence({delay(3), moveBy(1, Vec2(0, -25 * design::fy()))}));
        tapHintAfter(4, left ? 1 : 2);
        break;
    }
    case 11: vacuumRub(); break;
    // Steps 13 and 22 aim at the fitted screw to take it out, 20 and 29 at the loose one to put it
    // back. Index 1 and index 3 are the two axle screws.
    case 13: axleScrewDrag(screwAxle[1], Vec2(334, 360), false, 1); break;
    case 20: axleScrewDrag(screwAnimation1Axle[1], Vec2(334, 326), true, 1); break;
    case 22: axleScrewDrag(screwAxle[3], Vec2(711, 200), false, 3); break;
    case 29: axleScrewDrag(screwAnimation1Axle[3], Vec2(711, 168), true, 3); break;
    case 16: partDrag(frontAxle1Thumb, axleStandFront[1], frontAxle1, Vec2(332, 492)); break;
    case 18: partDrag(screwAnimation1AxleThumb, axleStandFront[1], screwAnimation1Axle[1], Vec2(333, 435)); break;
    case 25: partDrag(rearAxle2Thumb, axleStandFront[3], rearAxle2, Vec2(712, 260)); break;
    case 27: partDrag(screwAnimation1AxleThumb, axleStandFront[3], screwAnimation1Axle[3], Vec2(710, 275)); break;
    case 31: weldRub(); break;
    case 33: sprayRub(); break;
    case 36: hubScrewDrag(false); break;
    case 47: hubScrewDrag(true); break;
    case 39: case 41: plateDrag(stepCount == 39 ? damageSprocket : sprocketPiece); break;
    case 43:
        panelSprocket->setPosition(touchPoint);
        probeAt(touchPoint, 0, 0, 1);
        if (probeHits(newSprocket)) partDrop(panelSprocket, newSprocket, Vec2(523, 400));
        break;
    case 45:
        // After the first drop the bottle flies back and isBusy is cleared, so a move without a
        // new pick must not drag it along.
        if (isBusy == 1) oilDrag();
        break;
    case 50: glueDrag(); break;
    case 52: frameScrewDrag(false); break;
    case 56: frameScrewDrag(true); break;
    case 59: plateDrag(damageSpring); break;
    case 61: newSpringDrag(); break;
    case 63: tyreDrag(tyreLeft, screwHoleLeft, Vec2(330, 188)); break;
    case 69: tyreDrag(tyreRight, screwHoleRight, Vec2(690, 188)); break;
    case 65: wheelScrewDrag(screwHoleLeft, screwLeft); break;
    case 71: wheelScrewDrag(screwHoleRight, screwRight); break;
    case 67:
        if (!wrenchDrag(screwLeft, Vec2(336, 223))) break;
        screwLeft->runAction(sequence({delay(0.1f), rotateBy(0.5f, 90), rotateBy(0.5f, 90), rotateBy(0.5f, 90),
                                       rotateBy(0.5f, 90)}));
        plateOutAfter(3.5f);
        // The tyre sets off at 4.5 s and arrives at 5.5 s, exactly when its drag hint begins.
        tyreRight->runAction(sequence({delay(4.5f), spawn({moveTo(1, D(95, 70)), kit::playAction("tool_come.mp3")})}));
        dragHintAfter(dragHintHand, 5.5f, 2);
        break;
    case 73:
        if (!wrenchDrag(screwRight, Vec2(694, 224))) break;
        screwRight->runAction(sequence({delay(0.1f), rotateBy(0.5f, 90), rotateBy(0.5f, 90), rotateBy(0.5f, 90),
                                        rotateBy(0.5f, 90)}));
        plateOutAfter(3.5f);
        tapHintAfter(4.5f, 11);
        break;
    default: break;
    }
}

void car_1_view::jackDrag() {
    jackThmb->setPosition(touchPoint);
    // Here the two sprites' boxes are compared directly, without the probe, so touching edges are
    // enough to seat the jack.
    if (!jackThmb->getBoundingBox().intersects(jackUse1->getBoundingBox())) return;
    stepCount = 2;
    jackThmb->setVisible(false);
    jackUse1->setVisible(true);
    handle->setVisible(true);
    later(&car_1_view::toolComplete, 0.2f);
    // The hidden thumbnail is taken off the screen so that its box no longer lies on the work
    // area.
    jackThmb->runAction(sequence({delay(0.5f), moveTo(0.1f, D(-1200, 70))}));
    tapHintAfter(1, 0);
}

// The wrench turn on a wheel screw; true on a hit (the step has moved on).
bool car_1_view::wrenchDrag(Sprite* screw, Vec2 drop) {
    wrenchUse->setPosition(touchPoint);
    probeAt(wrenchUse->getPosition(), 0, 0, 0.25f);
    if (!probeHits(screw)) return false;
    // Moved on before the animation starts: the next touch move finds another step and cannot
    // start the turn again.
    stepCount += 1;
    // A 0.1 s approach and four quarter turns of 0.5 s end at 2.1 s, just before the return at 2.2
    // s. The angles are absolute, so the wrench finishes at 360, upright again.
    wrenchUse->runAction(sequence({
        moveTo(0.1f, D(drop.x, drop.y)),
        spawn({rotateTo(0.5f, 90), kit::playAction("Screw Fitting.mp3")}),
        rotateTo(0.5f, 180),
        spawn({rotateTo(0.5f, 270), kit::playAction("Screw Fitting.mp3")}),
        rotateTo(0.5f, 360),
    }));
    toolReturn(wrenchUse, wrenchThumb, 2.2f);
    later(&car_1_view::toolComplete, 2.5f);
    return true;
}

// Wears seven dust patches away. The job ends on the count of cleared patches, not on the bar,
// which only shows progress.
void car_1_view::vacuumRub() {
    vacuumMachin->setPosition(touchPoint);
    probeAt(vacuumMachin->getPosition(), -126, 9, 1);
    dustBlowerParticle->setPosition(tipProbe->getPosition());
    for (loopIndex = 1; loopIndex <= 7; ++loopIndex) {
        Sprite* d = dust[size_t(loopIndex)];
        // Patches at 10 or less are skipped, so the subtraction below cannot wrap the byte and a
        // cleared patch at 0 is not counted twice.
        if (!probeHits(d) || d->getOpacity() < 11) continue;
        d->setOpacity(uint8_t(d->getOpacity() - 10));
        // From 255 a patch needs 25 hits to fall to 5, and 7 patches x 25 hits x 0.57 come to
        // 99.75, which is why the bar is set to 100 at the end.
        kit::addRub(rubBar, 0.57);
        if (d->getOpacity() <= 9) {
            dustCount += 1;
            dustRing[size_t(loopIndex)]->setScale(0);
            d->setOpacity(0);
        }
    }
    if (dustCount != 7) return;
    stepCount = 12;
    rubBar->setPercentage(100);
    dustBlowerParticle->setVisible(false);
    // Parked outside the design area as well as hidden, so the next use cannot flash at the old
    // spot.
    dustBlowerParticle->setPosition(D(2000, 2000));
    stopWork();
    for (loopIndex = 1; loopIndex <= 7; ++loopIndex) {
        dustRing[size_t(loopIndex)]->setVisible(false);
        dust[size_t(loopIndex)]->setOpacity(0);
    }
    rubBarOut();
    toolReturn(vacuumMachin, panelVacuumMachin, 0.2f);
    later(&car_1_view::toolComplete, 0.5f);
    plateOutAfter(1);
    plateInAfter(2.5f);
}

// Handles both directions for an axle screw. refit swaps the roles of the loose and the fitted
// sprite and decides what follows: the next plate after a refit, a tap hint after a removal.
void car_1_view::axleScrewDrag(Sprite* target, Vec2 turnPoint, bool refit, int index) {
    screwDriwer->setPosition(touchPoint);
    probeAt(screwDriwer->getPosition(), 0, 92, 0.25f);
    if (!probeHits(target)) return;
    stepCount += 1;
    screwdriverTurn(turnPoint);
    // These are the points where steps 18 and 27 later drop the loose screw, so a removed screw
    // and a returned one stand in the same place.
    const Vec2 loosePoint = index == 1 ? Vec2(333, 435) : Vec2(710, 275);
    if (refit) screwRefit(screwAnimation1Axle[size_t(index)], screwAxle[size_t(index)]);
    else screwRemoval(screwAxle[size_t(index)], screwAnimation1Axle[size_t(index)], loosePoint);
    toolReturn(screwDriwer, panelDriwer, 2.2f);
    later(&car_1_view::toolComplete, 2.5f);
    plateOutAfter(3);
    if (refit) plateInAfter(4.5f);
    else tapHintAfter(4, index == 1 ? 4 : 5);
}

void car_1_view::partDrag(Sprite* thumb, Sprite* stand, Sprite* part, Vec2 at) {
    thumb->setPosition(touchPoint);
    if (thumb->getBoundingBox().intersects(stand->getBoundingBox())) partDrop(thumb, part, at);
}

void car_1_view::weldRub() {
    // Slot 0 is a filler that lets the targets share the indexes 1 to 5 of the dirt and ring
    // arrays. Loops must start at 1, since the filler is null.
    Sprite* target[6] = {nullptr, carBodyDent[1], carBodyDent[2], carBodyDent[3], scilencerCrack2, scilencerCrack1};
    weldingToolUse->setPosition(touchPoint);
    probeAt(weldingToolUse->getPosition(), -202, 104, 0.25f);
    doneParticle->setPosition(tipProbe->getPosition());
    for (loopIndex = 1; loopIndex <= 5; ++loopIndex) {
        Sprite* dirt = weldingDirt[size_t(loopIndex)];
        // Counted from 0 in steps of 12, opacity stops at 252 at the latest, which still fits in
        // the byte.
        if (!probeHits(target[loopIndex]) || dirt->getOpacity() > 249) continue;
        doneParticle->resetSystem();
        doneParticle->setVisible(true);
        // The clip plays at most once per 1.78 s, however fast the finger moves.
        if (weldingToolUse->getNumberOfRunningActions() == 0) {
            workSoundId = kit::playOnce("welding 4.mp3");
            // The empty delay is the timer itself: while it runs the action count is above 0.
            // Another action on the tool during welding would silence the clip too.
            weldingToolUse->runAction(delay(1.78f));
        }
        dirt->setOpacity(uint8_t(dirt->getOpacity() + 12));
        kit::addRub(rubBar, 1.0);
        // Counted from 0, the 19th hit gives 228 and passes this mark; the dent or crack then
        // disappears under the weld.
        if (dirt->getOpacity() >= 226) {
            weldingRing[size_t(loopIndex)]->setScale(0);
            target[loopIndex]->setVisible(false);
        }
    }
    // The bar is shared by the five spots, so it can pass 98 with one of them unfinished. The loop
    // below therefore brings every spot to its final state.
    if (!(rubBar->getPercentage() > 98.0f)) return;
    doneParticle->setVisible(false);
    stopWork();
    stepCount = 32;
    rubBar->setPercentage(100);
    for (loopIndex = 1; loopIndex <= 5; ++loopIndex) {
        weldingRing[size_t(loopIndex)]->setVisible(false);
        // The rings were scaled to 0 one by one. They get their size back here, and the dirt full
        // opacity, because the spray step works on the same sprites.
        weldingRing[size_t(loopIndex)]->setScale(design::scale() * 0.5f);
        weldingDirt[size_t(loopIndex)]->setOpacity(255);
        target[loopIndex]->setVisible(false);
    }
    rubBarOut();
    toolReturn(weldingToolUse, panelWeldingTool, 0.2f);
    later(&car_1_view::toolComplete, 0.5f);
    plateOutAfter(1);
    plateInAfter(2.5f);
}

// Removes the weld marks left by weldRub, using the same dirt and ring arrays but lowering the
// opacity.
void car_1_view::sprayRub() {
    spray->setPosition(touchPoint);
    probeAt(spray->getPosition(), -3, 75, 1);
    daddySprayParticle->setPosition(tipProbe->getPosition());
    for (loopIndex = 1; loopIndex <= 5; ++loopIndex) {
        Sprite* dirt = weldingDirt[size_t(loopIndex)];
        if (!probeHits(dirt) || dirt->getOpacity() < 6) continue;
        // Computed as an int and held at 0, because an opacity between 6 and 11 would otherwise
        // wrap round to a high value.
        const int o = std::max(0, int(dirt->getOpacity()) - 12);
        dirt->setOpacity(uint8_t(o));
        kit::addRub(rubBar, 1.0);
        // From 255 the 19th hit gives 27, so the rest is cleared in one go. With the bonus of 2 a
        // patch is worth 21, and five are worth 105, enough to pass 98 before the last one is
        // quite done.
        if (o >= 5 && o <= 29) {
            dirt->setOpacity(0);
            kit::addRub(rubBar, 2.0);
            weldingRing[size_t(loopIndex)]->setScale(0);
        }
    }
    if (!(rubBar->getPercentage() > 98.0f)) return;
    daddySprayParticle->setVisible(false);
    daddySprayParticle->setPosition(D(2000, 2000));
    stopWork();
    stepCount = 34;
    rubBar->setPercentage(100);
    for (loopIndex = 1; loopIndex <= 5; ++loopIndex) {
        weldingRing[size_t(loopIndex)]->setVisible(false);
        weldingDirt[size_t(loopIndex)]->setVisible(false);
    }
    rubBarOut();
    toolReturn(spray, panelSpray, 0.2f);
    later(&car_1_view::toolComplete, 0.5f);
    plateOutAfter(1);
    tapHintAfter(2, 6);
}

// Serves removal at step 36 and refit at step 47. The two screws go in fixed order, and the tool
// returns between them and has to be picked again.
void car_1_view::hubScrewDrag(bool refit) {
    const int inHand = refit ? 47 : 36;
    screwDriwer->setPosition(touchPoint);
    probeAt(screwDriwer->getPosition(), 0, 92, 0.25f);
    for (loopIndex = 1; loopIndex <= 2; ++loopIndex) {
        // The return closure below runs seconds later, when the member loopIndex has moved on, so
        // it needs its own copy.
        const int i = loopIndex;
        Sprite* loose = screwAnimation1Spt[size_t(i)];
        Sprite* fitted = screwAnimation3Spt[size_t(i)];
        // The step is tested again on each pass: once screw 1 is hit, hubScrewCount already suits
        // screw 2, and only the changed stepCount stops the same move from taking both.
        if (stepCount != inHand || hubScrewCount != i - 1) continue;
        // Opacity marks the state of a screw: 255 has not been taken out yet, 254 has and may be
        // refitted.
        if (!probeHits(refit ? loose : fitted) || loose->getOpacity() != (refit ? 254 : 255)) continue;
        hubScrewCount = i;
        loose->setOpacity(254);
        stepCount = refit ? 48 : 37;
        hubScrewRing[size_t(i)]->setVisible(false);
        const float x = i == 1 ? 354 : 690;
        screwdriverTurn(Vec2(x, refit ? 253 : 284));
        if (refit) screwRefit(loose, fitted);
        else screwAway(fitted, loose, i == 1 ? 352 : 688);
        // After the first screw the step goes back to 35 or 46 so the screwdriver can be picked
        // again. After the second removal the counter returns to 0, since the refit starts with
        // screw 1 too.
        toolReturn(screwDriwer, panelDriwer, refit ? 2.2f : 2.5f, [this, i, refit] {
            if (i == 1) {
                isBusy = 0;
                stepCount = refit ? 46 : 35;
                hubScrewRing[2]->setVisible(true);
            } else if (!refit) {
                hubScrewCount = 0;
            }
        });
        if (i == 1) {
            later(&car_1_view::toolComplete, 2.5f);
        } else if (!refit) {
            later(&car_1_view::toolComplete, 2.8f);
            plateOutAfter(3.3f);
            tapHintAfter(4.5f, 6);
        } else {
            later(&car_1_view::toolComplete, 2.5f);
            plateOutAfter(3);
            hubPopup->runAction(
                sequence({delay(4), spawn({scaleTo(1, 0), kit::playAction("pop_up_close.mp3")})}));
            // The popup starts to shrink at 4 s and needs one second, so the hint comes when it is
            // gone.
            tapHintAfter(5, 7);
        }
    }
}

// A sprocket part or the damaged spring carried onto the tool plate.
void car_1_view::plateDrag(Sprite* part) {
    part->setPosition(touchPoint);
    probeAt(touchPoint, 0, 0, 1);
    if (!probeHits(toolPlate)) return;
    stepCount += 1;
    // Both kinds of flight end at the same slot, so the part lies on the plate before the plate
    // slides out.
    const Vec2 slot = D(150, 70);
    if (part == sprocketPiece) {
        // The piece hops as it flies onto the plate: the hops go with the flight.
        part->runAction(spawn({kit::together(jumpBy(0.5f, Vec2(), 10, 5)), moveTo(0.5f, slot), rotateBy(0.5f, 360)}));
        later(&car_1_view::toolComplete, 0.5f);
        plateOutAfter(1);
        plateInAfter(2.5f);
        return;
    }
    // These parts also shrink to half size in flight. They celebrate at 0.8 s, later than the
    // piece above, and the plate's moves shift by the same half second.
    part->runAction(spawn({scaleTo(0.5f, 0.5f), moveTo(0.5f, slot), rotateBy(0.5f, 360)}));
    later(&car_1_view::toolComplete, 0.8f);
    plateOutAfter(1.5f);
    plateInAfter(3);
}

// Gives one drop to each of two places, in either order. After the first drop the bottle goes back
// and must be picked again.
void car_1_view::oilDrag() {
    oilBottleUse->setPosition(touchPoint);
    probeAt(oilBottleUse->getPosition(), -103, -58, 0.25f);
    bool gave = false;
    for (loopIndex = 1; loopIndex <= 2; ++loopIndex) {
        Sprite* drop = oilBottleDrope[size_t(loopIndex)];
        // A drop at 254 has been given already; the mark stops it from counting on later moves.
        if (!probeHits(drop) || drop->getOpacity() != 255) continue;
        gave = true;
        oilDropCount += 1;
        kit::playOnce("drop_oil 2.mp3");
        oilDropRing[size_t(loopIndex)]->setScale(0);
        drop->setOpacity(254);
        drop->runAction(sequence({show(), moveTo(1, D(523, 400)), hide()}));
    }
    if (!gave) return;
    if (oilBottleDrope[1]->getOpacity() == 254 && oilBottleDrope[2]->getOpacity() == 254) {
        // Both drops given (also both in this one move): the job ends; no first-drop return, whose
        // closure would clear the busy flag in the middle of the job's end.
        stepCount = 46;
        toolReturn(oilBottleUse, panelOilBottle, 0);
        later(&car_1_view::toolComplete, 0.5f);
        plateOutAfter(1);
        hubAxleCover->runAction(
            sequence({delay(2), show(), spawn({moveTo(1, D(521, 384)), kit::playAction("tool_come.mp3")})}));
        // Entry 0 is unused, so that the index matches the screw numbers 1 and 2.
        const float x[3] = {0, 352, 688};
        // The cover lands at 3 s. Screw 1 starts then and screw 2 at 3.5 s, so the second lands at
        // 4 s, just as the next plate is called.
        for (int i = 1; i <= 2; ++i)
            screwAnimation1Spt[size_t(i)]->runAction(
                sequence({delay(2.5f + 0.5f * float(i)), show(),
                          spawn({moveTo(0.5f, D(x[i], 360)), kit::playAction("tool_come.mp3")})}));
        plateInAfter(4);
        return;
    }
    if (oilDropCount == 1) {
        // Back to the step before the pick, so that the bottle can be taken again for the second
        // drop.
        stepCount = 44;
        toolReturn(oilBottleUse, panelOilBottle, 0, [this] {
            isBusy = 0;
            for (size_t i = 1; i <= 2; ++i) oilDropRing[i]->setVisible(false);
        });
    }
}

void car_1_view::glueDrag() {
    useGlue->setPosition(touchPoint);
    probeAt(useGlue->getPosition(), -66, -77, 0.25f);
    // The cream keeps a fixed offset from the tube, scaled to the window. The tables below hold
    // the same offset: 910 - 69 = 841 and 502 - 87 = 415.
    useGlueCream->setPosition(useGlue->getPosition() + Vec2(-69 * design::fx(), -87 * design::fy()));
    bool glued = false;
    const Vec2 glueAt[3] = {{}, {910, 502}, {933, 525}};
    const Vec2 creamAt[3] = {{}, {841, 415}, {864, 438}};
    for (loopIndex = 1; loopIndex <= 2; ++loopIndex) {
        const int i = loopIndex;
        Sprite* crack = tankCrack[size_t(i)];
        // Opacity 255 marks an open crack and 254 a glued one, so a second pass over the same
        // crack does nothing.
        if (!probeHits(crack) || crack->getOpacity() != 255) continue;
        glued = true;
        stepCount = 51;
        glueCount += 1;
        crack->setOpacity(254);
        useGlue->runAction(moveTo(0.1f, D(glueAt[i].x, glueAt[i].y)));
        useGlueCream->runAction(sequence({delay(0.1f), moveTo(0.1f, D(creamAt[i].x, creamAt[i].y)), show()}));
        applyGlue[size_t(i)]->runAction(sequence({delay(0.2f), spawn({scaleTo(1, 1), kit::playAction("cream_squeez.mp3")}),
                                                  call([this] { useGlueCream->setVisible(false); })}));
    }
    if (!glued) return;
    kit::playOnce("tool_back_to_place.mp3");
    if (glueCount == 1) {
        // One crack is left: the step goes back to 49, and isBusy is cleared only when the tube is
        // in its place again. If one move hits both cracks, glueCount is 2 and this branch is
        // skipped.
        stepCount = 49;
        useGlue->runAction(sequence({delay(1.3f), moveTo(0.5f, pickPoint), call([this] {
                                         useGlue->setVisible(false);
                                         panelGlue->setVisible(true);
                                         isBusy = 0;
                                         HandOneWay(11);
                                     })}));
        return;
    }
    useGlue->runAction(sequence({delay(1.3f), moveTo(0.5f, pickPoint), call([this] {
                                     useGlue->setVisible(false);
                                     panelGlue->setVisible(true);
                                 })}));
    later(&car_1_view::toolComplete, 1.5f);
    plateOutAfter(2);
    // The cracks shrink from 2 to 3 s under the glue, and only then does the glue fade, until 4 s,
    // when the next plate is called.
    for (int i = 1; i <= 2; ++i) {
        tankCrack[size_t(i)]->runAction(sequence({delay(2), scaleTo(1, 0)}));
        applyGlue[size_t(i)]->runAction(sequence({delay(3), fadeOut(1)}));
    }
    plateInAfter(4);
}

// Loosens the four frame screws at step 52 and tightens them at step 56, one screw for each pick
// of the screwdriver.
void car_1_view::frameScrewDrag(bool tighten) {
    const int inHand = tighten ? 56 : 52;
    screwDriwer->setPosition(touchPoint);
    probeAt(screwDriwer->getPosition(), 0, 92, 0.25f);
    // The drop tables follow the working order n, while the sprites are looked up through k. A
    // change to kFrameScrewOrder therefore needs these rows moved as well. The loose points lie 24
    // higher than the tight ones.
    static const Vec2 looseDrop[4] = {{191, 388}, {525, 412}, {804, 388}, {525, 146}};
    static const Vec2 tightDrop[4] = {{191, 364}, {525, 388}, {804, 364}, {525, 122}};
    static const float screwX[4] = {190, 524, 803, 524};
    for (int n = 0; n < 4; ++n) {
        const int k = kFrameScrewOrder[n];
        Sprite* loose = screwAnimation1Frame[size_t(k)];
        Sprite* fitted = screwFrame[size_t(k)];
        if (stepCount != inHand || screwCount != n) continue;
        if (!probeHits(tighten ? loose : fitted) || loose->getOpacity() != (tighten ? 254 : 255)) continue;
        // The mark falls from 255 to 254 on loosening and to 253 on tightening, so each pass
        // accepts a given screw once.
        loose->setOpacity(tighten ? 253 : 254);
        stepCount = tighten ? 57 : 53;
        screwCount += 1;
        frameScrewRing[size_t(k)]->setVisible(false);
        screwdriverTurn(tighten ? tightDrop[n] : looseDrop[n]);
        if (tighten) screwRefit(loose, fitted);
        else screwAway(fitted, loose, screwX[n]);
        const bool last = n == 3;
        toolReturn(screwDriwer, panelDriwer, 2.5f, [this, last, tighten] {
            if (last) return;
            // The screwdriver can be picked again only when it is back on the plate. After the
            // fourth screw the step stays, as this tool's job is over.
            stepCount = tighten ? 55 : 51;
            isBusy = 0;
        });
        later(&car_1_view::toolComplete, 3);
        if (last) {
            plateOutAfter(3.5f);
            kit::callAfter(tapHintHand, tighten ? 4.0f : 4.5f, [this, tighten] {
                // The count starts again from 0 because tightening runs through the same order as
                // loosening.
                screwCount = 0;
                isBusy = 0;
                HandIndication(tighten ? 10 : 8);
            });
        }
        return;
    }
}

// Puts the new spring in and brings the underbody work to an end: both popups close and the wheel
// refit begins with the left tyre.
void car_1_view::newSpringDrag() {
    panalNewSpring->setPosition(touchPoint);
    probeAt(touchPoint, 0, 0, 1);
    if (!probeHits(newSpring)) return;
    stepCount = 62;
    bgDamageJumper->setVisible(false);
    panalNewSpring->setVisible(false);
    newSpring->setVisible(true);
    newSpring->runAction(sequence({moveTo(0.1f, D(604, 266)), jumpBy(0.5f, Vec2(), 10, 2)}));
    later(&car_1_view::toolComplete, 0.8f);
    plateOutAfter(0.8f);
    // The popups close and the left tyre comes back for the wheel refit.
    tyreLeft->runAction(moveTo(0.1f, D(-1200, 70)));
    // Both tyres are taken off the screen at once, while the popups are still open, so that they
    // can slide in again later.
    tyreRight->runAction(moveTo(0.1f, D(-1200, 70)));
    // The closing moves follow one another: this popup from 2 to 3 s, the underbody popup from 4
    // to 5 s, the tyre from 5.5 to 6.5 s, and then the hint.
    springPopup->runAction(sequence({delay(2), spawn({scaleTo(1, 0), kit::playAction("pop_up_close.mp3")})}));
    underbodyPopup->runAction(sequence({delay(4), spawn({scaleTo(1, 0), kit::playAction("pop_up_close.mp3")})}));
    tyreLeft->runAction(sequence({delay(5.5f), spawn({moveTo(1, D(95, 70)), kit::playAction("tool_come.mp3")})}));
    dragHintAfter(dragHintHand, 6.5f, 1);
}

void car_1_view::tyreDrag(Sprite* tyre, Sprite* hole, Vec2 at) {
    tyre->setPosition(touchPoint);
    probeAt(touchPoint, 0, 0, 1);
    if (!probeHits(hole)) return;
    stepCount += 1;
    // Undoes the order 1 given when the right screw came out at step 7.
    if (tyre == tyreRight) tyre->setGlobalZOrder(0);
    // The tyre bounces onto its hub: the hops go with the move.
    tyre->runAction(spawn({moveTo(1, D(at.x, at.y)), kit::together(jumpBy(1, Vec2(), 10, 2))}));
    // The hole appears when the tyre lands after one second; the next drag carries the screw to
    // it.
    timerSprite->runAction(sequence({delay(1), call([hole] { hole->setVisible(true); })}));
    later(&car_1_view::toolComplete, 1);
    plateInAfter(2);
}

// The dragged screw is only a stand on the way: at 0.2 s it is hidden and the wheel's own screw,
// already at the hole, is shown in its place for the wrench step.
void car_1_view::wheelScrewDrag(Sprite* hole, Sprite* screw) {
    panelScrew->setPosition(touchPoint);
    if (!panelScrew->getBoundingBox().intersects(hole->getBoundingBox())) return;
    stepCount += 1;
    panelScrew->runAction(sequence({delay(0.2f), hide()}));
    screw->runAction(sequence({delay(0.2f), show()}));
    later(&car_1_view::toolComplete, 0.2f);
    plateOutAfter(0.2f);
    plateInAfter(1.5f);
}
