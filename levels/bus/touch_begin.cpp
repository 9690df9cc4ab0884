// Touch begin: the corner buttons, then every pick and tap of the chain in step order. Each
// block needs its own step, the busy flag clear and a hit; it sets the busy flag with its next
// step, so one touch fires at most one block.
#include "app/design.h"
#include "app/game_state.h"
#include "levels/bus/level.h"
#include "levels/kit/moves.h"
#include "levels/kit/pick.h"
#include "levels/kit/sound.h"

using namespace eng;

namespace {
float designY(float y) { return design::at(0, y).y; }
float designX(float x) { return design::at(x, 0).x; }
}  // namespace

bool busView::onTouchBegan(Touch* touch) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    cornerButtonTaps();
    wheelTaps();
    steeringTaps();
    circuitTaps();
    gearBoxTaps();
    fmTaps();
    acTaps();
    return true;
}

void busView::cornerButtonTaps() {
    kit::cornerButtonTaps({gameButton, levelButton, moreButton, nextButton, "pick_up_tool.mp3"}, nextOnce,
                          touchPoint);
}

void busView::wheelTaps() {
    // tapsOn, not takes, so the nozzle can be grabbed before its slide has ended; the inner block
    // handles that case.
    if (stepCount == 0 && isBusy == 0 && tapsOn(petrolNozzle)) {
        busyStep(1);
        HandHide();
        kit::playOnce("pick_up_tool.mp3");
        busBoddyOpenPart->setScale(design::scale());
        kit::moveReplacing(progress, kit::kMoveTag, moveTo(0.5f, design::at(970, 380)));
        kit::moveReplacing(fuelGauge, kit::kMoveTag, moveTo(0.5f, design::at(970, 380)));
        petrolNozzle->setVisible(false);
        petrolNozzleUse->setVisible(true);
        pickPoint = petrolNozzle->getPosition();
        // Taken as it still slides in: the slide stops here, and with it the hint that would come
        // at its end; home is its place on the plate.
        if (!kit::atRestButForFlyBack(petrolNozzle)) {
            kit::stopOwnMoves(petrolNozzle);
            pickPoint = design::at(85, 40);
            // flyHome later moves petrolNozzleUse and just shows petrolNozzle where it stands, so
            // the thumb has to be put home now or it would reappear where its slide was cut.
            petrolNozzle->setPosition(pickPoint);
        }
    }
    if (stepCount == 3 && isBusy == 0 && takes(oilThumb)) {
        busyStep(4);
        pick(oilThumb, oilUse);
        oilDropRing[1]->setVisible(true);
        oilDropRing[2]->setVisible(true);
    }
    if (stepCount == 5 && isBusy == 0 && takes(wrenchThumb)) {
        busyStep(6);
        pick(wrenchThumb, wrenchUse);
    }
    if (stepCount == 7 && isBusy == 0 && tapsOn(wheelDirt)) {
        busyStep(8);
        HandIndicationHide();
        kit::playOnce("pick_up_tool.mp3");
        // Timeline from the tap: the dirt waits 0.5 s and is gone at 1.5 s, wheelFront then slides
        // until 2.5 s, and the hint and the free step come at that moment. Changing one duration
        // means changing the others.
        wheelDirt->runAction(sequence({delay(0.5f), moveTo(1.0f, Vec2(designX(-1200), wheelDirt->getPositionY()))}));
        wheelFront->runAction(sequence({delay(1.5f), moveTo(1.0f, design::at(80, 60))}));
        after(dragHintHand, 2.5f, [this] {
            HandOneWay(1);
            isBusy = 0;
        });
    }
    if (stepCount == 8 && isBusy == 0 && takes(wheelFront)) {
        // The wheel is dragged itself; pick() would hide it, so just the hint, the sound and the
        // return point are handled here.
        busyStep(9);
        HandHide();
        kit::playOnce("pick_up_tool.mp3");
        pickPoint = wheelFront->getPosition();
    }
    if (stepCount == 10 && isBusy == 0 && takes(wheelScrewThumb)) {
        busyStep(11);
        pick(wheelScrewThumb, wheelScrewUse);
    }
    if (stepCount == 12 && isBusy == 0 && takes(wrenchThumb)) {
        busyStep(13);
        pick(wrenchThumb, wrenchUse);
    }
}

void busView::steeringTaps() {
    // A part knocked off: it jumps, falls below the screen, hides and waits at its set-up point.
    auto knockOff = [](Node* part, Vec2 home) {
        // The hide comes before the last move, so the trip to the new place isn't seen. The x for
        // the fall is read now, which holds because the jump has no sideways travel. The part is
        // parked after 1.5 s.
        part->runAction(sequence({jumpBy(0.5f, Vec2(0, 0), 50, 1), moveTo(0.5f, Vec2(part->getPositionX(), designY(-1200))),
                                  hide(), moveTo(0.5f, home)}));
    };
    // hit rather than tapsOn: targetBox counts as a tap area whether or not it is shown. The chain
    // goes from 14 straight to 16.
    if (stepCount == 14 && isBusy == 0 && hit(targetBox)) {
        busyStep(16);
        HandIndicationHide();
        kit::playOnce("pick_up_tool.mp3");
        insidePopup->runAction(spawn({scaleTo(1.0f, 1), kit::playAction("pop_up_open.mp3")}));
        plateInAfter(1.5f);
    }
    if (stepCount == 16 && isBusy == 0 && takes(pickerToolThumb)) {
        busyStep(17);
        pick(pickerToolThumb, pickerToolUse);
    }
    if (stepCount == 18 && isBusy == 0 && tapsOn(steeringHorn)) {
        busyStep(19);
        HandIndicationHide();
        kit::playOnce("pick_up_tool.mp3");
        knockOff(steeringHorn, design::at(542, 362));
        plateInAfter(1.0f);
    }
    if (stepCount == 19 && isBusy == 0 && takes(screwdriverThumb)) {
        busyStep(20);
        pick(screwdriverThumb, screwdriverUse);
    }
    if (stepCount == 21 && isBusy == 0 && tapsOn(steeringFront)) {
        busyStep(22);
        HandIndicationHide();
        kit::playOnce("pick_up_tool.mp3");
        knockOff(steeringFront, design::at(575, 340));
        knockOff(steering, design::at(575, 334));
        steeringDirt->runAction(sequence({jumpBy(0.5f, Vec2(0, 0), 50, 1),
                                          moveTo(0.5f, Vec2(steeringDirt->getPositionX(), designY(-1200)))}));
        celebrateAfter(1.0f);
        plateInAfter(2.0f);
    }
    if (stepCount == 22 && isBusy == 0 && takes(steeringThumb)) {
        busyStep(23);
        pick(steeringThumb, steeringNew1);
    }
    if (stepCount == 26 && isBusy == 0 && takes(screwdriverThumb)) {
        busyStep(27);
        pick(screwdriverThumb, screwdriverUse);
    }
    if (stepCount == 28 && isBusy == 0 && takes(steeringHornThumb)) {
        busyStep(29);
        pick(steeringHornThumb, steeringHornUse);
    }
    if (stepCount == 30 && isBusy == 0 && takes(glueThumb)) {
        busyStep(31);
        HandHide();
        kit::playOnce("pick_up_tool.mp3");
        // Same work as pick() plus the bar. false keeps whatever the bar shows; the later rub jobs
        // pass true because rubBarOut leaves the bar at 100.
        rubBarIn(false);
        glueThumb->setVisible(false);
        glueUse->setVisible(true);
        pickPoint = glueThumb->getPosition();
    }
    if (stepCount == 32 && isBusy == 0 && takes(steeringCoverThumb)) {
        busyStep(33);
        pick(steeringCoverThumb, steeringCoverUse);
    }
    // The range test stands before the lookup, so crackGlass is indexed with 1 or 2 and nothing
    // else; with any other index the block simply doesn't fire.
    if (stepCount == 34 && isBusy == 0 && crackGlassIndex >= 1 && crackGlassIndex <= 2 &&
        takes(crackGlass[crackGlassIndex])) {
        busyStep(35);
        kit::playOnce("pick_up_tool.mp3");
        HandHide();
        crackGlass[crackGlassIndex]->setGlobalZOrder(1);
        pickPoint = crackGlass[crackGlassIndex]->getPosition();
        // targetBox is shared: steps 14 and 36 test taps on the same node, so its place has to
        // suit the step in progress.
        targetBox->setPosition(design::at(830, 360));
    }
}

void busView::circuitTaps() {
    if (stepCount == 36 && isBusy == 0 && hit(targetBox)) {
        busyStep(37);
        HandIndicationHide();
        kit::playOnce("pick_up_tool.mp3");
        circuitPopup->runAction(spawn({scaleTo(1.0f, 1), kit::playAction("pop_up_open.mp3")}));
        plateInAfter(1.0f);
    }
    if (stepCount == 37 && isBusy == 0 && takes(towelThumb)) {
        busyStep(38);
        HandHide();
        kit::playOnce("pick_up_tool.mp3");
        rubBarIn(true);
        towelThumb->setVisible(false);
        towelUse1->setVisible(true);
        pickPoint = towelThumb->getPosition();
    }
    // The wires come out in the order yellow, yellow, pink, pink, red: one tap per picture.
    struct WireTap { int step; Sprite* from; Sprite* to; int hint; };
    // Rebuilt on each touch, since it holds this view's sprite pointers; a static table would keep
    // those of the first view.
    const WireTap taps[] = {
        {39, yellowWire[1], yellowWire[2], 24}, {40, yellowWire[2], yellowWire[3], 6},
        {41, pinkWire[1], pinkWire[2], 6},      {42, pinkWire[2], pinkWire[3], 7},
        {43, redWire[1], redWire[2], 7},
    };
    for (const WireTap& w : taps) {
        // No break is needed after a hit: the tap on step 39 sets step 40, which the next row
        // matches, but isBusy is 1 by then and stops it. For the 0.5 s until the callback no
        // further wire can be tapped.
        if (stepCount != w.step || isBusy != 0 || !tapsOn(w.from)) continue;
        busyStep(w.step + 1);
        HandIndicationHide();
        kit::playOnce("pick_up_tool.mp3");
        w.from->setVisible(false);
        w.to->setVisible(true);
        const int hint = w.hint;
        after(timerSprite, 0.5f, [this, hint] {
            isBusy = 0;
            HandIndication(hint);
        });
    }
    // The last wire stands apart from the table: it ends the job, so the plate slide with
    // weldingToolThumb frees step 45 at 2.5 s in place of a callback.
    if (stepCount == 44 && isBusy == 0 && tapsOn(redWire[2])) {
        busyStep(45);
        HandIndicationHide();
        kit::playOnce("pick_up_tool.mp3");
        redWire[2]->setVisible(false);
        redWire[3]->setVisible(true);
        celebrateAfter(0.5f);
        plateInAfter(1.5f);
    }
    if (stepCount == 45 && isBusy == 0 && takes(weldingToolThumb)) {
        busyStep(46);
        pick(weldingToolThumb, weldingToolUse);
        // Starts the count at the first spot, but a count above 0 survives when the tool is picked
        // up again.
        if (weldCount == 0) weldCount = 1;
        for (loopIndex = 1; loopIndex <= 3; ++loopIndex) weldSpot[loopIndex]->setVisible(true);
    }
    if (stepCount == 47 && isBusy == 0 && takes(glassThumb)) {
        busyStep(48);
        pick(glassThumb, newGlassUse);
    }
    if (stepCount == 49 && isBusy == 0 && tapsOn(blackWire1)) {
        busyStep(50);
        HandIndicationHide();
        kit::playOnce("pick_up_tool.mp3");
        blackWire1->setScale(0);
        blackWire2->setScale(design::scale());
        gpsCarBox1->setVisible(false);
        gpsCarBoxMap->setVisible(true);
        after(timerSprite, 0.5f, [this] {
            isBusy = 0;
            HandIndication(9);
        });
    }
}

void busView::gearBoxTaps() {
    if (stepCount == 50 && isBusy == 0 && tapsOn(breckGare)) {
        newGlass->setVisible(true);
        newGlassUse->setVisible(false);
        busyStep(51);
        HandIndicationHide();
        kit::playOnce("pick_up_tool.mp3");
        gearBoxPopup->runAction(spawn({scaleTo(1.0f, 1), kit::playAction("pop_up_open.mp3")}));
        plateInAfter(1.0f);
    }
    for (int s : {51, 64}) {
        if (stepCount != s || isBusy != 0 || !takes(screwdriverThumb)) continue;
        busyStep(s + 1);
        pick(screwdriverThumb, screwdriverUse);
        // screwCount 0 lights ring 1, 3 lights ring 4, and from 4 on none, which keeps the index
        // from passing 4.
        if (screwCount <= 3) gearScrewRing[screwCount + 1]->setVisible(true);
    }
    if (stepCount == 53 && isBusy == 0 && tapsOn(garBoxClose)) {
        busyStep(54);
        HandIndicationHide();
        kit::playOnce("pick_up_tool.mp3");
        garBoxClose->setVisible(false);
        garBoxOpen->setVisible(true);
        // The bin starts at 1.0 s and needs 0.5 s, so it stands in place when the callback opens
        // the step at 1.5 s.
        dustbinIn(1.0f);
        after(dragHintHand, 1.5f, [this] {
            HandOneWay(6);
            isBusy = 0;
        });
    }
    if (stepCount == 54) {
        for (loopIndex = 1; loopIndex <= 6; ++loopIndex) {
            // One wire per touch: after the first match isBusy is 1 and the remaining rounds skip,
            // so where boxes overlap the lowest index wins.
            if (isBusy != 0 || !takes(oldWire[loopIndex])) continue;
            kit::playOnce("pick_up_tool.mp3");
            HandHide();
            busyStep(55);
            // Kept apart because loopIndex is a shared counter that runs on to 7.
            pickedWireIndex = loopIndex;
            oldWire[loopIndex]->setGlobalZOrder(1);
            pickPoint = oldWire[loopIndex]->getPosition();
        }
    }
    struct WirePick { int step; Sprite* thumb; };
    for (const WirePick& w : {WirePick{57, yellowWireThumb}, WirePick{59, greenWireThumb}, WirePick{61, redWireThumb}}) {
        if (stepCount != w.step || isBusy != 0 || !takes(w.thumb)) continue;
        busyStep(w.step + 1);
        HandHide();
        kit::playOnce("pick_up_tool.mp3");
        pickPoint = w.thumb->getPosition();
    }
    if (stepCount == 63 && isBusy == 0 && tapsOn(garBoxOpen)) {
        busyStep(64);
        HandIndicationHide();
        kit::playOnce("pick_up_tool.mp3");
        garBoxOpen->setVisible(false);
        garBoxClose->setVisible(true);
        // Slot 0 is a filler so that k matches screw[1] to screw[4].
        const Vec2 back[5] = {{}, {219, 530}, {216, 197}, {811, 197}, {812, 530}};
        // Screw k starts at 0.5k s, so the fourth lands at 2.5 s. The plate follows at 3.0 s and
        // arrives at 4.0 s, when the step opens.
        for (int k = 1; k <= 4; ++k)
            screw[k]->runAction(sequence({delay(0.5f * k), show(),
                                          spawn({moveTo(0.5f, design::at(back[k].x, back[k].y)),
                                                 kit::playAction("tool_come.mp3")})}));
        plateInAfter(3.0f);
        after(dragHintHand, 4.0f, [this] {
            HandOneWay(5);
            isBusy = 0;
        });
    }
}

void busView::fmTaps() {
    auto tapStart = [this](int next) {
        kit::playOnce("pick_up_tool.mp3");
        HandIndicationHide();
        busyStep(next);
    };
    if (stepCount == 66 && isBusy == 0 && tapsOn(musicRepairSmall)) {
        tapStart(67);
        popupScale(fmPopup, 1);
        after(tapHintHand, 0.5f, [this] {
            isBusy = 0;
            HandIndication(13);
        });
    }
    if (stepCount == 67 && isBusy == 0 && tapsOn(closePart)) {
        tapStart(68);
        // closePart moves to x 0 here and back to 515 at step 72. The bin is in place at 1.5 s,
        // when the step opens.
        closePart->runAction(moveTo(0.5f, design::at(0, 272)));
        dustbinIn(1.0f);
        after(timerSprite, 1.5f, [this] {
            isBusy = 0;
            HandOneWay(8);
        });
    }
    if (stepCount == 68 && isBusy == 0 && takes(shaleDirt)) {
        HandHide();
        busyStep(69);
        kit::playOnce("pick_up_tool.mp3");
        pickPoint = shaleDirt->getPosition();
    }
    if (stepCount == 70 && isBusy == 0 && takes(shaleThumb)) {
        busyStep(71);
        pick(shaleThumb, shaleNewUse);
    }
    if (stepCount == 72 && isBusy == 0 && tapsOn(closePart)) {
        tapStart(73);
        closePart->runAction(moveTo(0.5f, design::at(515, 272)));
        after(tapHintHand, 1.0f, [this] {
            isBusy = 0;
            HandIndication(15);
        });
    }
    if (stepCount == 73 && isBusy == 0 && tapsOn(fmRound)) {
        tapStart(74);
        fmRound->setVisible(false);
        // Opening is delayed 0.5 s and takes 1 s, so the popup is full size at 1.5 s, before the
        // hint at 2.0 s.
        popupScale(wireJoinPopup, 1, 0.5f);
        after(tapHintHand, 2.0f, [this] {
            isBusy = 0;
            HandIndication(16);
        });
    }
    // Steps 74 to 79 stand for wires 1 to 6. After a hit on step 73 above, k is already 1, but the
    // busy flag keeps this block shut for the same touch.
    const int k = stepCount - 73;
    // The range test comes first: on earlier steps k is below 1, as far down as -73, and must not
    // index wireEnd.
    if (k >= 1 && k <= 6 && isBusy == 0 && takes(wireEnd[k])) {
        // Even states, two apart: wire 1 gives 0, wire 2 gives 2, wire 6 gives 10. The next step,
        // 74 + k, is one past the current: 75 for wire 1 and 80 for wire 6.
        wireJoinState = 2 * (k - 1);
        kit::playOnce("pick_up_tool.mp3");
        HandIndicationHide();
        busyStep(74 + k);
        wireTarget[k]->setVisible(true);
        pickPoint = wireProbe[k]->getPosition();
        for (Node* p : {static_cast<Node*>(wireSparkParticle), static_cast<Node*>(doneParticle)}) {
            p->setPosition(touchPoint);
            p->setVisible(true);
        }
        // The loop runs until it is stopped through workSoundId, so the id must not be overwritten
        // meanwhile, as soundGuard would do.
        workSoundId = kit::playLoop("cable_repair.mp3");
    }
    if (stepCount == 80 && isBusy == 0 && takes(fmRoundThumb)) {
        busyStep(81);
        pick(fmRoundThumb, fmRoundUse);
    }
}

void busView::acTaps() {
    auto rubPick = [this](Sprite* thumb, Sprite* use, int next) {
        // One path for the four rubbing tools here, at steps 83, 89, 91 and 93. The bar starts
        // empty if the last job filled it, and keeps a half-done value otherwise.
        busyStep(next);
        pick(thumb, use);
        rubBarIn(true);
    };
    if (stepCount == 82 && isBusy == 0 && tapsOn(smallAc)) {
        busyStep(83);
        HandIndicationHide();
        kit::playOnce("pick_up_tool.mp3");
        popupScale(acPopup, 1);
        plateInAfter(1.5f);
    }
    if (stepCount == 83 && isBusy == 0 && takes(tissueThumb)) rubPick(tissueThumb, tissueUse, 84);
    for (int s : {85, 97}) {
        if (stepCount != s || isBusy != 0 || !takes(screwdriverThumb)) continue;
        busyStep(s + 1);
        pick(screwdriverThumb, screwdriverUse);
        // Same rule as the gear box rings: the marker after screwCount, none once it is 4.
        if (screwCount <= 3) acScrewMarker[screwCount + 1]->setVisible(true);
    }
    if (stepCount == 87 && isBusy == 0 && tapsOn(acPopupFront)) {
        busyStep(88);
        HandIndicationHide();
        kit::playOnce("pick_up_tool.mp3");
        // The position is taken before the moves start: the panel dips 50 design units in 0.2 s,
        // then slides out left while rising back to this y. It is gone at 0.7 s, ahead of the hint
        // at 1.0 s.
        const Vec2 at = acPopupFront->getPosition();
        acPopupFront->runAction(sequence({moveTo(0.2f, at - Vec2(0, 50 * design::fy())),
                                          spawn({moveTo(0.5f, Vec2(designX(-1200), at.y)),
                                                 kit::playAction("tool_back.mp3")})}));
        after(tapHintHand, 1.0f, [this] {
            isBusy = 0;
            HandIndication(23);
        });
    }
    if (stepCount == 88 && isBusy == 0 && tapsOn(ac1)) {
        busyStep(89);
        HandIndicationHide();
        kit::playOnce("pick_up_tool.mp3");
        acNetPopup->setVisible(true);
        ac1->setVisible(false);
        plateInAfter(0.5f);
    }
    if (stepCount == 89 && isBusy == 0 && takes(groverThumb)) rubPick(groverThumb, groverUse, 90);
    if (stepCount == 91 && isBusy == 0 && takes(waterToolThumb1)) rubPick(waterToolThumb1, waterToolUse1, 92);
    if (stepCount == 93 && isBusy == 0 && takes(dryerThumb)) rubPick(dryerThumb, dryerUse, 94);
    if (stepCount == 95 && isBusy == 0 && takes(acNetThumb)) {
        // The net is dragged as it is: it stays visible and no second sprite takes its place at
        // this point.
        busyStep(96);
        HandHide();
        kit::playOnce("pick_up_tool.mp3");
    }
}
