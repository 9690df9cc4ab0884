// Ice-cream-van level: the touch-began handler (corner buttons, tool picks and taps) and the
// steps that the touch handlers share.
#include "levels/icecreamvan/level.h"
#include "levels/icecreamvan/nodes.h"
#include "levels/kit/fly_back.h"
#include "levels/kit/pick.h"

using namespace van;

// Converts to the layer's own space, in which the hit tests and node positions work. pick and
// probeAt read the stored point, so call this first for each touch event.
void VanView::storeTouch(eng::Touch* touch) { touchPoint = convertToNodeSpace(touch->getLocation()); }

// The offsets are design units. With a design_ of 0.5, for example, probeAt(40, -20) puts the
// probe 20 right of and 10 below the finger.
void VanView::probeAt(float dx, float dy) {
    tipProbe->setPosition(touchPoint + eng::Vec2(dx * design_, dy * design_));
}

// With `bar` false only the frame is scaled up and rubBar keeps the scale it has; the brush and
// the hose use it so.
void VanView::showRubBar(bool bar) {
    rubBarFrame->setScale(design_);
    if (bar) rubBar->setScale(design_);
}

// The percentage is cleared after the bar has been scaled to 0, so the player does not see it
// drop. All of it waits 0.5 s, which leaves the final level on show for a moment.
void VanView::hideRubBar() {
    rubBarFrame->runAction(eng::sequence({eng::delay(0.5f), scaleNow(rubBarFrame, 0)}));
    rubBar->runAction(
        eng::sequence({eng::delay(0.5f), scaleNow(rubBar, 0), eng::call([this] { rubBar->setPercentage(0); })}));
}

// The tool is hidden only once it has reached the slot, and `then` runs after that, at 0.5 s.
// Showing the thumbnail again is left to the caller or to `then`.
void VanView::returnTool(eng::Sprite* use, eng::Vec2 slot, std::function<void()> then) {
    std::vector<eng::Action*> steps = {eng::moveTo(0.5f, slot), eng::hide()};
    if (then) steps.push_back(eng::call(std::move(then)));
    use->runAction(eng::sequence(steps));
}

// A tool taken again while it flies home stays in the hand: the flight is called off.
void VanView::pick(eng::Sprite* thumb, eng::Sprite* use) {
    // Both flights are called off before visibility and position are set, so that no leftover step
    // of the way home undoes them.
    kit::cancelFlyBack(thumb);
    kit::cancelFlyBack(use);
    handHide();
    kit::playOnce(kTapSound);
    thumb->setVisible(false);
    use->setVisible(true);
    use->setPosition(touchPoint);
}

// The node `on` doubles as a timer: the delay keeps an action running on it, and calls made
// meanwhile return without a sound and leave `id` as it was. With `seconds` 2, calls at 0, 1 and
// 2.5 s play twice. Other actions on the node block the sound too, so choose one that is otherwise
// still.
void VanView::soundGuard(eng::Node* on, const char* file, float seconds, int& id) {
    if (on->getNumberOfRunningActions() != 0) return;
    id = kit::playOnce(file);
    on->runAction(eng::delay(seconds));
}

// Each row is an independent test, not an else-if, so one touch can match several rows. A state
// changed by one row is seen by the rows below it in the same touch, which makes their order
// matter. Most rows are guarded by a state number that the row itself moves on, so a repeated tap
// does nothing.
bool VanView::onTouchBegan(eng::Touch* touch) {
    storeTouch(touch);
    const eng::Vec2 t = touchPoint;
    auto tap = [this] {
        handHide();
        kit::playOnce(kTapSound);
    };

    kit::cornerButtonTaps({gameButton, levelButton, moreButton, nextButton, "button_tap_new.mp3"}, next, t);

    // Job targets, each tested on its own.
    if (holds(wheelPopupIndicator, t)) {
        tap();
        // No flag guards this row: moving the indicator away is what stops a second tap. The row
        // brings in the jack plate; the wheel popup itself opens from the brokenWheel row.
        wheelPopupIndicator->setPosition(P(2000, 230.400208f));
        toolCome(1);
    }
    // The jack has no separate in-hand sprite at this point. The thumbnail itself stays visible,
    // so pick(), which hides it, does not fit.
    if (holds(jackThumb, t) && kit::takeable(jackThumb)) {
        kit::cancelFlyBack(jackThumb);
        handHide();
        kit::playOnce(kTapSound);
        jackInHand = 1;
    }
    if (holds(jackHandle, t) && handleState == 1) {
        tap();
        // handleState runs 1, 2, 3, 4: this tap raises the van, toolGo(13) sets 3 and the later
        // handle row lowers it again. The two rows mirror each other: the van goes from 376.8 to
        // 392.4 and the wheel from 172.8 to 188.8, so change their positions in pairs.
        handleState = 2;
        jackHandle->setTexture("jack-handle-down_van.png");
        jackHandle->setPosition(P(528.225342f, 102.000206f));
        jackUse->setTexture("jack_use_2_van.png");
        jackUse->setPosition(P(491.267609f, 151.200256f));
        van->setPosition(P(502.985901f, 392.400299f));
        brokenWheel->setPosition(P(622.873291f, 188.800201f));
        brokenWheelState = 1;
        handoneway(4);
        celebrateAt(P(512, 384), 0);
    }
    if (holds(brokenWheel, t) && brokenWheelState == 1) {
        tap();
        // Leaving state 1 keeps further taps on the wheel from bringing plate 2 in again.
        brokenWheelState = 2;
        kit::playOnce(kPopupOpen);
        wheelPopup->runAction(eng::scaleTo(0.2f, design_));
        toolCome(2);
        celebrateAt(brokenWheel->getPosition(), 0);
    }
    if (holds(acidThumb, t) && acidReady == 1 && kit::takeable(acidThumb, acidUse)) {
        // 2 bars another pick until something sets the flag back to 1.
        acidReady = 2;
        pick(acidThumb, acidUse);
        if (acidRound == 0) {
            acidInHand = 1;
            // Stops a running picture change before the texture is set, or the animation could
            // overwrite it. Round 1 needs no reset here because toolGo(2) has done it.
            acidUse->stopAllActions();
            acidUse->setTexture("Acid_use_van.png");
        }
        if (acidRound == 1) acidSecondInHand = 1;
    }
    if (holds(wrenchThumb, t) && wrenchReady == 1 && kit::takeable(wrenchThumb, wrenchUse)) {
        wrenchReady = 2;
        kit::playOnce(kTapSound);
        wrenchThumb->setVisible(false);
        wrenchUse->setVisible(true);
        wrenchUse->setPosition(t);
        // Starts each hold upright, whatever angle the last one left.
        wrenchUse->setRotation(0);
        if (wrenchRound == 0) wrenchInHand = 1;
        if (wrenchRound == 1) wrenchTightenInHand = 1;
    }
    // Only kDone closes this row, so an unfinished brush can be put down and taken again without a
    // ready flag being restored.
    if (holds(brushThumb, t) && brushInHand != kDone && kit::takeable(brushThumb, brushUse)) {
        pick(brushThumb, brushUse);
        brushInHand = 1;
        showRubBar(false);
    }
    if (holds(hoseThumb, t) && hoseReady == 1 && kit::takeable(hoseThumb, hoseUse)) {
        hoseReady = 2;
        pick(hoseThumb, hoseUse);
        hoseInHand = 1;
        // The old loop must be stopped before its id is overwritten, since the id is the handle
        // for stopping it. The hose and the spray share waterSoundId, so either one also ends the
        // other's sound.
        kit::stopSound(waterSoundId);
        waterSoundId = kit::playLoop("pour_water.mp3");
        waterDropsParticle->setVisible(true);
        waterDropsParticle->resetSystem();
        waterDropsParticle->setPosition(tipProbe->getPosition());
        showRubBar(false);
    }
    // The tap lands on the wheel middle, but the picture that changes is wheelHole's.
    if (holds(wheelMiddle, t) && wheelJunkState == 1) {
        tap();
        wheelJunkState = 2;
        wheelHole->setTexture("wheel_tube_ani_2_van.png");
    }
    // wheelHole is the target of three rows, told apart by tubeReady and tubeTapReady. This one is
    // the first.
    if (holds(wheelHole, t) && tubeReady == 1) {
        tap();
        tubeReady = 2;
        wheelHole->setTexture("wheel_tube_ani_3_van.png");
        // The popup is fully open at 1.2 s, just after the glue has finished its 1 s slide.
        tubePopup->runAction(eng::sequence({eng::delay(1), kit::playAction(kPopupOpen), eng::scaleTo(0.2f, design_)}));
        toolCome(8);
    }
    // The value 2 closes this row; before that the glue can be taken repeatedly, and each pick
    // puts the ring at the same point.
    if (holds(glueThumb, t) && glueInHand != 2 && kit::takeable(glueThumb, glueUse)) {
        pick(glueThumb, glueUse);
        glueInHand = 1;
        glueRing->setPosition(P(472.338013f, 240.000259f));
    }
    if (holds(tapeThumb, t) && tapeReady == 1 && kit::takeable(tapeThumb, tapeUse)) {
        tapeReady = 2;
        pick(tapeThumb, tapeUse);
        tapeInHand = 1;
    }
    // The first tap leaves the state at 1 for 0.5 s, so the same touch cannot also pass the row
    // below, which needs 2. If two taps are queued, the later change finds 2 and returns.
    if (holds(wheelHole, t) && tubeTapReady == 1) {
        tap();
        // Only a tube still waiting for its first tap moves on: a late change queued by a
        // quick second tap must not reopen the tap after the tube is done.
        wheelHole->runAction(eng::sequence({eng::delay(0.5f), eng::call([this] {
                                                if (tubeTapReady != 1) return;
                                                wheelHole->setTexture("tube_ani_2_van.png");
                                                tubeTapReady = 2;
                                            })}));
        handoneway(7);
    }
    if (holds(wheelHole, t) && tubeTapReady == 2) {
        tap();
        tubeTapReady = 3;
        wheelHole->setTexture("tube_ani_3_van.png");
        toolCome(10);
    }
    // The in-hand sprite is the wheel's real middle, so pick() is not enough: its drawing order
    // and scale must be set too. The 0.3 lies under the 0.5 of a held screw.
    if (holds(newMiddleThumb, t) && newMiddleInHand != 2 && kit::takeable(newMiddleThumb, wheelMiddle)) {
        tap();
        kit::cancelFlyBack(newMiddleThumb);
        kit::cancelFlyBack(wheelMiddle);
        newMiddleInHand = 1;
        newMiddleThumb->setVisible(false);
        wheelMiddle->setGlobalZOrder(0.3f);
        wheelMiddle->setScale(design_);
        wheelMiddle->setVisible(true);
        wheelMiddle->setPosition(t);
    }
    for (int i = 0; i < 4; ++i) {
        if (!holds(newScrewThumbs[i], t) || !kit::takeable(newScrewThumbs[i], newScrewUses[i])) continue;
        kit::playOnce(kTapSound);
        kit::cancelFlyBack(newScrewThumbs[i]);
        kit::cancelFlyBack(newScrewUses[i]);
        newScrewThumbs[i]->setVisible(false);
        newScrewUses[i]->setVisible(true);
        newScrewUses[i]->setPosition(t);
        newScrewUses[i]->setGlobalZOrder(0.5f);
        // Counted from 1, so the screw at i = 2 is stored as 3. Subtract 1 before using it as an
        // array index.
        newScrewIndex = i + 1;
    }
    // Like the jack, the pump is dragged as its own thumbnail, which therefore stays visible.
    if (holds(airPumpThumb, t) && kit::takeable(airPumpThumb)) {
        kit::cancelFlyBack(airPumpThumb);
        handHide();
        kit::playOnce(kTapSound);
        airPumpInHand = 1;
    }
    if (holds(airPumpPipe, t) && airPumpState == 1) {
        tap();
        airPumpState = 2;
        airPumpPipe->setTexture("pipe_use_2_van.png");
        airPumpPipe->setPosition(P(605.746521f, 150.000229f));
        // The needle goes to 230 at 1 s, back to 20 at 2 s and to 230 again at 2.5 s. `van::`
        // names the namespace although `van` is also a variable here, because lookup before `::`
        // ignores variables.
        gaugeNeedle->runAction(eng::sequence({eng::delay(1), kit::playAction("airPump.mp3"), van::setRotation(gaugeNeedle, 230),
                                              eng::delay(1), van::setRotation(gaugeNeedle, 20),
                                              kit::playAction("airPump.mp3"), eng::delay(0.5f),
                                              van::setRotation(gaugeNeedle, 230)}));
        // Runs beside the needle: new pictures at 1 and 2 s, then toolGo(13) at 3 s, when the
        // needle has come to rest. Lengthening the needle's steps means moving this end as well.
        wheelHole->runAction(eng::sequence({eng::delay(1), setTexture(wheelHole, "air_wheel_ani_2_van.png"),
                                            eng::delay(1), setTexture(wheelHole, "air_wheel_ani_3_van.png"),
                                            eng::delay(1), eng::call([this] { toolGo(13); })}));
        celebrateAt(wheelHole->getPosition(), 2);
    }
    if (holds(jackHandle, t) && handleState == 3) {
        tap();
        handleState = 4;
        jackHandle->setTexture("handle_van.png");
        jackHandle->setPosition(P(526.422546f, 111.600197f));
        jackUse->setTexture("jack_use_1_van.png");
        jackUse->setPosition(P(490.366241f, 130.800186f));
        van->setPosition(P(502.985901f, 376.800293f));
        brokenWheel->setPosition(P(622.873291f, 172.800201f));
        // The jack stays for 3 s and is gone at 3.5 s; the next indicator appears at 4 s, so the
        // inside popup cannot be opened before the jack has left.
        for (eng::Node* n : {static_cast<eng::Node*>(jackUse), static_cast<eng::Node*>(jackHandle)})
            n->runAction(eng::sequence({eng::delay(3), eng::moveTo(0.5f, P(2000, 100))}));
        insidePopupIndicator->runAction(eng::sequence({eng::delay(4), eng::place(P(296.563293f, 483.600403f))}));
        celebrateAt(P(512, 384), 2.1f);
    }
    if (holds(insidePopupIndicator, t)) {
        tap();
        insidePopupIndicator->setPosition(P(2000, 230.400208f));
        kit::playOnce(kPopupOpen);
        insidePopup->runAction(eng::scaleTo(0.2f, design_));
        toolCome(14);
    }
    if (holds(sprayThumb, t) && sprayReady == 1 && kit::takeable(sprayThumb, sprayUse)) {
        sprayReady = 2;
        pick(sprayThumb, sprayUse);
        // The round set by toolCome chooses the job: stage 14 gives 0 for the inside spots and
        // stage 18 gives 1 for the headlight.
        if (sprayRound == 0) sprayInHand = 1;
        if (sprayRound == 1) headlightSprayInHand = 1;
        kit::stopSound(waterSoundId);
        waterSoundId = kit::playLoop("spray.mp3");
        cleaningSprayParticle->setVisible(true);
        cleaningSprayParticle->resetSystem();
        cleaningSprayParticle->setPosition(tipProbe->getPosition());
        showRubBar(true);
    }
    // The flag tested is that of the current round, so finishing the first job does not bar the
    // second: with towelRound 1 and towelInHand at kDone, acTowelInHand still decides.
    if (holds(towelThumb, t) && (towelRound == 0 ? towelInHand : acTowelInHand) != kDone &&
        kit::takeable(towelThumb, towelUse)) {
        pick(towelThumb, towelUse);
        showRubBar(true);
        if (towelRound == 0) towelInHand = 1;
        if (towelRound == 1) acTowelInHand = 1;
    }
    if (holds(towelRing, t) && acTowelReady == 1) {
        tap();
        acTowelReady = 2;
        towelRing->setPosition(P(kOffX, 486.000366f));
        kit::playOnce(kPopupOpen);
        acPopup->runAction(eng::scaleTo(0.2f, design_));
        toolCome(16);
    }
    if (holds(dryerThumb, t) && dryerReady == 1 && kit::takeable(dryerThumb, dryerUse)) {
        dryerReady = 2;
        pick(dryerThumb, dryerUse);
        dryerInHand = 1;
        kit::stopSound(workSoundId2);
        workSoundId2 = kit::playLoop("dryer 2.mp3");
        dustBlowerParticle->setVisible(true);
        dustBlowerParticle->resetSystem();
        dustBlowerParticle->setPosition(tipProbe->getPosition());
        showRubBar(true);
    }
    if (holds(dryerRing, t) && acDryerReady == 1) {
        tap();
        acDryerReady = 2;
        dryerRing->setPosition(P(kOffX, 486.000366f));
        kit::playOnce(kPopupOpen);
        wirePopup->runAction(eng::scaleTo(0.2f, design_));
        // All three wires open together and can be taken in any order.
        pinkWireReady = greenWireReady = purpleWireReady = 1;
    }
    // Index w ties a wire to its ready flag and its probe, so these arrays and wireProbes must
    // keep one order. The flags are held by address because the loop writes to them.
    eng::Sprite* wires[3] = {pinkWire, greenWire, purpleWire};
    int* wireReady[3] = {&pinkWireReady, &greenWireReady, &purpleWireReady};
    for (int w = 0; w < 3; ++w) {
        if (!holds(wires[w], t) || *wireReady[w] != 1 || !kit::takeable(wires[w])) continue;
        kit::playOnce(kTapSound);
        *wireReady[w] = 2;
        // One electricity loop at a time: its id is the one the release and the socket stop.
        kit::stopSound(workSoundId3);
        workSoundId3 = kit::playLoop("mini_game_electricity1.mp3");
        electricParticle->setVisible(true);
        electricParticle->resetSystem();
        electricParticle->setPosition(wireProbes[w]->getPosition());
        // A wire still marked in the hand (its touch was cancelled, so no release brought it
        // back) becomes pickable again; otherwise it could never be connected.
        if (wireInHand >= 1 && wireInHand <= 3 && wireInHand != w + 1) *wireReady[wireInHand - 1] = 1;
        // Written last, because the check above needs the old value. If pink is still marked (1)
        // and green is taken (w = 1), pinkWireReady returns to 1 and wireInHand becomes 2.
        wireInHand = w + 1;
    }
    if (holds(plug, t) && plugReady == 1 && kit::takeable(plug)) {
        tap();
        plugReady = 2;
        plugInHand = 1;
    }
    // A tap that comes while a closing is pending is ignored and leaves the indicator in place, so
    // a later tap still works.
    if (holds(headlightPopupIndicator, t) && !closings.busy()) {
        tap();
        headlightPopupIndicator->setPosition(P(kOffX, 486.000366f));
        kit::playOnce(kPopupOpen);
        headlightPopup->runAction(eng::scaleTo(0.2f, design_));
        toolCome(18);
    }
    if (holds(brush2Thumb, t) && brush2InHand != kDone && kit::takeable(brush2Thumb, brush2Use)) {
        pick(brush2Thumb, brush2Use);
        brush2InHand = 1;
        showRubBar(true);
    }
    // uvReady is set when the thumbnail lands in stage 20, the last plate of the level.
    if (holds(uvThumb, t) && uvReady == 1 && kit::takeable(uvThumb, uvUse)) {
        uvReady = 2;
        pick(uvThumb, uvUse);
        uvInHand = 1;
    }
    // The result is true even when no row matched.
    return true;
}
