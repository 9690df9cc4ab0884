// Touch begin: the corner buttons, then every pick and tap of the jobs. All tests run on every
// touch, in the order of the jobs, each seeing what the ones before it changed; the touch is always
// claimed. Each job is guarded by its own flag, counter or opacity mark, not by the step counter.
#include "levels/car/level.h"
#include "levels/car/nodes.h"
#include "levels/kit/fly_back.h"
#include "levels/kit/pick.h"
#include "levels/kit/sound.h"

using namespace eng;
using namespace car;

bool Car_View::onTouchBegan(Touch* t) {
    touchPoint = convertToNodeSpace(t->getLocation());
    cornerButtonTaps();
    toolPicks();
    if (dustbinPick()) return true;
    furnaceAndMouldTaps();
    partPicks();
    return true;
}

void Car_View::cornerButtonTaps() {
    kit::cornerButtonTaps({gameButton, levelButton, moreButton, nextButton, "touch_.mp3"}, nextOnce, touchPoint);
}

// Crane of step 1, wrench, welding tool.
void Car_View::toolPicks() {
    auto& audio = AudioEngine::instance();
    if (hit(crane) && craneFlag == 0 && kit::shown(crane)) {
        craneFlag = 1;
        kit::playOnce("touch_.mp3");
        hideHint(1);
        // Taken as it still arrives, as the child may: held, the crane follows the finger only,
        // and its intro move (with the hint at its end) or its fly-back stops here.
        kit::stopOwnMoves(crane);
        // A pick after a fly-back starts new paused loops: the old ones are stopped, not lost.
        audio.stop(craneDriveId);
        craneDriveId = pausedLoop("car_drive_loop_Ovrim.mp3");
        audio.stop(cartSoundId);
        cartSoundId = pausedLoop("Loading_Cart_Ovrim.mp3");
        pickPoint = crane->getPosition();
    }
    // A tool is taken from its thumbnail's box: on show, or hidden while the tool flies home from a
    // release (the flight is called off and the tool stays in the hand). While the tool returns on
    // its own after a cut line, its thumbnail is hidden and nothing is taken.
    auto toolPick = [&](Sprite* thumb, Sprite* use, int& flag, int& soundId, const char* file) {
        if (!hit(thumb) || flag != 0 || !kit::takeable(thumb, use)) return;
        flag = 1;
        kit::cancelFlyBack(use);
        kit::cancelFlyBack(thumb);
        kit::playOnce("touch_.mp3");
        hideHint(1);
        soundId = pausedLoop(file);
        thumb->setVisible(false);
        use->setVisible(true);
        use->setPosition(touchPoint);
        pickPoint = thumb->getPosition();
    };
    toolPick(wrenchThumb, wrenchUse, wrenchFlag, wrenchSoundId, "Screw Fitting copy.mp3");
    toolPick(weldThumb, weldUse, weldFlag, weldSoundId, "mini_game_electricity1.mp3");
}

// Step 7: a car part for the dustbin. A hidden part (part 17, rolled away) is not taken: the job
// counts the sixteen parts lying on the floor.
bool Car_View::dustbinPick() {
    if (dustbinState != 1) return false;
    for (int d = 1; d <= 17; ++d) {
        Sprite* p = carPart[d];
        if (!hit(p) || p->getOpacity() != 255 || !kit::takeable(p)) continue;
        heldPart = d;
        dustbinState = 2;
        kit::playOnce("touch_.mp3");
        hideHint(2);
        pickPoint = p->getPosition();
        return true;
    }
    return false;
}

void Car_View::furnaceAndMouldTaps() {
    auto& audio = AudioEngine::instance();
    // Step 9: a furnace piece out of the dustbin; binned and still hidden, it is not taken.
    if (furnaceLoading == 16) {
        for (int i = 0; i < 4; ++i) {
            Sprite* p = carPart[kPieces[i]];
            // Not while it still slides to its place by the dustbin: the slide would carry it on
            // under the finger, and a let-go would leave it where it was taken.
            if (!hit(p) || pieceFlag[size_t(i)] != 0 || p->getOpacity() != 254 || !kit::takeable(p))
                continue;
            pieceFlag[size_t(i)] = 1;
            kit::playOnce("touch_.mp3");
            hideHint(1);
            pickPoint = p->getPosition();
            break;
        }
    }
    // Start tap: the furnace rises.
    if (hit(targetBox) && furnacePower == 0 && furnaceLoading == 17) {
        furnacePower = 1;
        furnaceLoading = 18;
        kit::playOnce("machine_button copy.mp3");
        hideHint(1);
        machineSoundId = pausedLoop("Machine_Ovrim.mp3");
        furnaceFlue->setVisible(true);
        furnaceGear->runAction(rotateTo(0.5f, -10));
        after(1.1f, [] { kit::playOnce("measuring-tape-sound.mp3"); });
        furnaceBody->runAction(sequence({delay(1), moveTo(1.5f, D(390, 427))}));
        furnaceBack->runAction(sequence({delay(1), moveTo(1.5f, D(392, 540)), call([this] {
                                             randomSound();
                                             heatSwitch = 1;
                                             targetBox->setPosition(D(146, 391));
                                             hand[1]->setPosition(D(206, 396));
                                             tapHint(1, D(206, 396));
                                         })}));
    }
    // Heat tap: the clock interlude.
    if (hit(targetBox) && heatSwitch == 1) {
        heatSwitch = 2;
        kit::playOnce("button.mp3");
        hideHint(1);
        lampOff->setVisible(false);
        lampOn->setVisible(true);
        audio.resume(machineSoundId);
        updates(0);
    }
    // Stop tap.
    if (hit(targetBox) && heatSwitch == 3) {
        heatSwitch = 4;
        kit::playOnce("button.mp3");
        hideHint(1);
        lampOff->setVisible(true);
        lampOn->setVisible(false);
        kit::stopSound(machineSoundId);
        randomSound();
        plateInAfter(2, 11);
    }
    // Mould pours: mould state and the tap box's opacity mark must both match the pour, and the
    // mould must be on the screen (the box itself is never drawn). A pour tapped as the mould
    // still slides in ends the slide at once, so the stream runs into the mould at rest.
    struct Pour { int state, opacity, mould, pour, pours; };
    static constexpr Pour kPours[11] = {
        {1, 255, 1, 1, 3},  {2, 254, 1, 2, 3},  {3, 253, 1, 3, 3},  {5, 252, 2, 1, 3},
        {6, 251, 2, 2, 3},  {7, 250, 2, 3, 3},  {9, 249, 3, 1, 3},  {10, 248, 3, 2, 3},
        {11, 247, 3, 3, 3}, {13, 246, 4, 1, 2}, {14, 245, 4, 2, 2},
    };
    for (const Pour& p : kPours) {
        if (!hit(mouldTapBox) || mouldState != p.state || mouldTapBox->getOpacity() != p.opacity) continue;
        if (!kit::shown(mould[p.mould])) break;
        endMouldSlide();
        mouldTapBox->setOpacity(uint8_t(p.opacity - 1));
        kit::playOnce("touch_.mp3");
        const bool first = p.pour == 1, last = p.pour == p.pours;
        const double step = p.pours == 3 ? 33.33 : 50;
        const float fillTo = last ? 100.0f : float(step * p.pour);
        if (first && p.mould == 1) pourSoundId = pausedLoop("maker_pouring_sugar 2.mp3");
        if (last) hideHint(3);
        else hand[3]->setOpacity(1);
        if (first) {
            rubFrame->setVisible(true);
            if (p.mould > 1) rubBar->setVisible(true);
            pourStream->setVisible(true);
        }
        rubBar->setPercentage(float(double(rubBar->getPercentage()) + step));
        audio.resume(pourSoundId);
        mouldBar[p.mould]->runAction(progressTo(1, fillTo));
        if (last) {
            rubFrame->runAction(sequence({delay(0.8f), hide()}));
            rubBar->runAction(sequence({delay(0.8f), hide(), progressTo(0.1f, 0)}));
            ParticleSystem* particle = (p.mould == 1 || p.mould == 3) ? jobEnd[3] : jobEnd[1];
            celebrate(particle, D(753, 280), 0.8f);
            if (p.mould == 4) after(0.8f, [this] { kit::stopSound(pourSoundId); });
            plateOutAfter(1.5f, 10 + 2 * p.mould);
        }
        const int mouldNo = p.mould;
        after(1, [this, last, mouldNo] {
            AudioEngine::instance().pause(pourSoundId);
            mouldState += 1;
            if (!last) hand[3]->setOpacity(255);
            if (last && mouldNo < 4) pourStream->setVisible(false);
        });
        break;
    }
    // Lowering tap: the furnace comes down after the last mould.
    if (hit(targetBox) && furnacePower == 1 && mouldState == 20) {
        furnacePower = 2;
        mouldState = 21;
        kit::playOnce("machine_button copy.mp3");
        hideHint(1);
        furnaceGear->runAction(rotateTo(0.5f, 0));
        furnaceFlue->runAction(sequence({delay(2.5f), hide()}));
        after(1.1f, [] { kit::playOnce("measuring-tape-sound.mp3"); });
        furnaceBody->runAction(sequence({delay(1), moveTo(1.5f, D(400, 282))}));
        furnaceBack->runAction(sequence({delay(1), moveTo(1.5f, D(400, 394))}));
        celebrate(flowerParticle, D(407, 537), 2.5f);
        plateOutAfter(4, 20);
    }
}

void Car_View::endMouldSlide() {
    for (auto& [node, rest] : mouldSlide) {
        if (!node || kit::atRestButForFlyBack(node)) continue;
        kit::stopOwnMoves(node);
        node->setPosition(rest);
    }
}

// Crane parts, panel parts, spray and stickers.
void Car_View::partPicks() {
    // New body parts on the crane.
    for (int ready : {0, 3, 6, 9}) {
        // Not while it still slides in: the slide would go on under the finger and after a let-go,
        // leaving the crane off its place and the part off its hook.
        if (!hit(partCrane) || cranePartState != ready || !kit::takeable(partCrane)) continue;
        cranePartState += 1;
        kit::playOnce("touch_.mp3");
        hideHint(2);
        pickPoint = partCrane->getPosition();
    }
    // A panel part: its lit thumbnail, its ready state, the pick copy's box.
    auto panelPick = [&](Sprite* thumb, Sprite* copy, Sprite* use, int& state, int ready) {
        // Its pick copy stands in for the thumbnail once a let-go has shown it.
        if (!hit(copy) || thumb->getOpacity() != 255 || state != ready || !kit::takeable(copy->isVisible() ? copy : thumb, use))
            return;
        state = ready + 1;
        kit::playOnce("touch_.mp3");
        hideHint(1);
        // Taken again while flying back: the flight and the copy's return are called off.
        kit::cancelFlyBack(use);
        kit::cancelFlyBack(copy);
        thumb->setVisible(false);
        copy->setVisible(false);
        use->setVisible(true);
        use->setPosition(touchPoint);
        pickPoint = copy->getPosition();
    };
    panelPick(bearingThumb[1], bearingCopy[1], bearingUse[1], bearingState, 0);
    panelPick(bearingThumb[2], bearingCopy[2], bearingUse[2], bearingState, 2);
    panelPick(tyreThumb[1], tyreCopy[1], tyreUse[1], tyreState, 0);
    panelPick(tyreThumb[2], tyreCopy[2], tyreUse[2], tyreState, 2);
    panelPick(frontBumperThumb, frontBumperCopy, frontBumperUse, frontBumperState, 0);
    panelPick(rearBumperThumb, rearBumperCopy, rearBumperUse, rearBumperState, 0);
    panelPick(handleThumb[1], handleCopy[1], handleUse[1], handleState, 0);
    panelPick(handleThumb[2], handleCopy[2], handleUse[2], handleState, 2);
    if (hit(sprayThumb) && sprayState == 0 && kit::takeable(sprayThumb, sprayUse)) {
        sprayState = 1;
        kit::cancelFlyBack(sprayUse);
        kit::cancelFlyBack(sprayThumb);
        kit::playOnce("touch_.mp3");
        hideHint(1);
        spraySoundId = pausedLoop("spray copy.mp3");
        sprayThumb->setVisible(false);
        sprayUse->setVisible(true);
        sprayUse->setPosition(touchPoint);
        sprayParticle->setVisible(true);
        pickPoint = sprayThumb->getPosition();
    }
    for (size_t i = 0; i < fit.size(); ++i) panelPick(fit[i].thumb, fit[i].copy, fit[i].use, fitFlag[i], 0);
    // Stickers: the first one taken ends the level.
    for (int i = 1; i <= 4; ++i) {
        if (!hit(carSticker[i]) || stickerMark[i]->getOpacity() != 255 || stickerFlag != 0 || !kit::takeable(carSticker[i])) continue;
        stickerFlag = 1;
        pickedSticker = i;
        kit::playOnce("touch_.mp3");
        hideHint(1);
        carSticker[i]->setVisible(true);
        carSticker[i]->setPosition(touchPoint);
        carSticker[i]->setOpacity(255);
        if (hand[1]->getOpacity() == 255) levelEnd();
    }
}
