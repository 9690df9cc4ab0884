// Step driver: plate in (ToolCome, odd steps) and plate out (ToolOut, even steps), and the
// popup moves the steps share.
#include "levels/kit/sound.h"
#include "levels/scooter/level.h"
#include "levels/scooter/nodes.h"

using namespace eng;
using namespace scooter;

namespace {

// Runs the repair as a chain of numbered steps held in stepNo. ToolCome reads an odd number,
// slides that step's plate and thumbnail in and starts the hint hand; closeStep later writes the
// even number and schedules ToolOut, which clears the step and usually books the next odd one
// through next(). Where nothing is booked, a tap in the touch code carries the chain on, as with
// the popup thumbnails. Slides are relative moves of 1000, so a sprite that has come in must go
// out once before it comes in again, or it lands off its place.
Action* out() { return moveBy(1, shiftX(-1000)); }
Action* in() { return moveBy(1, shiftX(1000)); }
// The slide comes first and the hide last, so the player sees the sprite leave for one second.
void outAndHide(Node* n) { n->runAction(sequence({out(), hide()})); }
// Hidden before the slide, so the sprite vanishes at once and travels back to its waiting place
// unseen.
void park(Node* n) { n->runAction(sequence({hide(), out()})); }
// The 0.01 s move takes the sprite's box off the work area almost immediately, not a second later
// as park does.
void parkFast(Node* n) { n->runAction(sequence({hide(), moveBy(0.01f, shiftX(-1000))})); }

}  // namespace

// --- shapes ----------------------------------------------------------------------------------

void Scooter_View::after(float d, std::function<void()> fn) {
    // The action runs on the layer itself, so stopping the layer's actions would also drop a
    // pending fn.
    runAction(sequence({delay(d), call(std::move(fn))}));
}

void Scooter_View::toolComeAfter(float d) {
    // ToolCome picks its case from stepNo when the timer fires, not when it is booked, so the
    // number must be set beforehand and left alone for d seconds.
    scheduleOnce([this](float dt) { ToolCome(dt); }, d, "ToolCome");
}
void Scooter_View::toolOutAfter(float d) {
    scheduleOnce([this](float dt) { ToolOut(dt); }, d, "ToolOut");
}
void Scooter_View::closeStep(int even, float d) {
    // Written before the wait: for d seconds stepNo already names the closing step, and ToolOut
    // then clears by that number.
    stepNo = even;
    toolOutAfter(d);
}

void Scooter_View::popupOpen(Node* popup) {
    kit::playOnce("pop_up_open 2 copy.mp3");
    const Size w = Director::getInstance()->getWinSize();
    // Each axis has its own factor; a 2048 x 1536 window gives 2 and 2. The tank taps compare the
    // popup's scale with the vertical factor, so another end value here would leave them dead.
    const float fx = w.width / 1024.0f, fy = w.height / 768.0f;
    popup->runAction(sequence({delay(0.8f), show(), easeBackOut(scaleTo(fx, fy))}));
}

void Scooter_View::popupClose(Node* popup, float wait) {
    // The popup is shrunk to nothing, not hidden. At scale 0 it also fails the full-scale test
    // that lets taps through to its contents.
    popup->runAction(sequence({delay(wait), kit::playAction("popup_close.mp3"), scaleTo(0.5f, 0)}));
}

// --- plate in --------------------------------------------------------------------------------

void Scooter_View::ToolCome(float) {
    // The plate moves in and, on arrival, plays its sound and sets the flag the step's pick needs.
    auto plateIn = [](Sprite* plate, std::function<void()> onArrival = {}) {
        // The callback is copied into the action because it runs a second later, after this lambda
        // has returned.
        plate->runAction(sequence({in(), call([onArrival] {
                                       kit::playOnce("tool_comes in-1.mp3");
                                       // Steps without an arrival flag pass an empty function, and
                                       // calling an empty std::function throws.
                                       if (onArrival) onArrival();
                                   })}));
    };
    auto thumbIn = [](Node* thumb) { thumb->runAction(in()); };
    auto ringsTurn = [this] {
        // One round is a 1.1 s wait and a 1 s full turn. The first wait outlasts the plate's
        // one-second slide, so the rings appear after the plate has arrived.
        for (auto* r : screwRings) r->runAction(repeatForever(sequence({delay(1.1f), show(), rotateBy(1, 360)})));
    };
    auto popupThumbIn = [](Node* thumb) {
        // The growth must end at exactly ds(), the scale the touch code demands before it accepts
        // a tap on the thumbnail.
        thumb->runAction(sequence({delay(0.6f), kit::playAction("pop_up_open 2 copy.mp3"), scaleTo(0.5f, ds())}));
    };
    const Vec2 tool = D(353, 100), tank = D(589, 379);

    switch (stepNo) {
    case 1: {
        kit::playOnce("light_on copy.mp3");
        for (auto* lamp : {lamp1, lamp2, lamp3, lamp4}) lamp->runAction(sequence({delay(0.6f), show()}));
        mainLamp->runAction(sequence({delay(2.5f), kit::playAction("light_on copy.mp3"), show()}));
        // The loop's id is kept so that the action below can stop it at 6 s, just when the slide
        // that starts at 3 s and lasts 3 s has ended.
        scooterBody->runAction(sequence({delay(3), call([this] { scooterSoundId = kit::playLoop("scooter.mp3"); })}));
        scooterBody->runAction(sequence({delay(6), call([this] { kit::stopSound(scooterSoundId); })}));
        for (auto* n : {scooterBody, damagedSeat, tankClosed})
            n->runAction(sequence({delay(3), moveBy(3, shiftX(-1000))}));
        // On arrival the wheel drops whatever else is running on it, so nothing goes on moving it
        // once the scooter stands still.
        for (auto* wheel : {backWheel, frontWheel})
            wheel->runAction(sequence({delay(3), moveBy(3, shiftX(-1000)), call([wheel] { wheel->stopAllActions(); })}));
        // The 6.5 s wait lies inside the loop: one round takes 7.5 s, of which the last second is
        // the pulse.
        tankHand->runAction(repeatForever(sequence({delay(6.5f), show(), scaleTo(0.5f, ds()), scaleTo(0.5f, 0.8f * ds())})));
        break;
    }
    case 3: plateIn(tankTray); thumbIn(pumpThumb); dragLoop(tankHand, 1, tool, tank); break;
    case 5: plateIn(tankTray); thumbIn(bleachThumb); dragLoop(tankHand, 2, tool, tank); break;
    case 7: plateIn(tankTray); thumbIn(hoseThumb); dragLoop(tankHand, 2, tool, tank); break;
    case 9:
        // The pump's second pick asks for pumpFlag 4. Setting it on arrival keeps the pump from
        // being taken while the plate is still sliding; capFlag in step 11 works the same way.
        plateIn(tankTray, [this] { pumpFlag = 4; });
        thumbIn(pumpThumb);
        dragLoop(tankHand, 2, tool, tank);
        break;
    case 11:
        plateIn(tankTray, [this] { capFlag = 4; });
        thumbIn(capThumb);
        dragLoop(tankHand, 2, tool, tank);
        break;
    case 13: plateIn(tankTray); thumbIn(petrolThumb); dragLoop(tankHand, 2, tool, D(752, 381)); break;
    case 15: plateIn(plateTray); thumbIn(sprayThumb); dragLoop(plateHand, 1, tool, tank); break;
    case 17: plateIn(plateTray); thumbIn(acidThumb); dragLoop(plateHand, 1, tool, tank); break;
    case 19:
    case 21:
    case 23:
        // The three rubbing tools share one bar, so it restarts from zero for each of them.
        plateIn(plateTray);
        thumbIn(stepNo == 19 ? brushThumb : stepNo == 21 ? waterSprayThumb : towelThumb);
        rubBar->setPercentage(0);
        rubBar->setVisible(true);
        dragLoop(plateHand, 1, tool, tank);
        break;
    case 25:
        plateIn(plateTray);
        thumbIn(penThumb);
        plateNumberFaded->setVisible(true);
        dragLoop(plateHand, 1, D(398, 85), D(367, 350));
        break;
    case 27:
        // No plate comes here. The tap on the popup thumbnail writes step 29 itself, which is why
        // 28 has no work; step 41 leads to 43 in the same way.
        pulse(tankHand, D(359, 631), 1);
        popupThumbIn(meterPopupThumb);
        break;
    case 29:
        plateIn(meterTray);
        thumbIn(screwdriverThumb);
        ringsTurn();
        dragLoop(meterHand, 3, D(360, 96), D(360, 583));
        break;
    case 31:
        // Lifting the meter cover needs the value 6, so it has to wait for the plate it will be
        // dropped on.
        plateIn(meterTray, [this] { meterRefitFlag = 6; });
        meterHand->setPosition(D(765, 376));
        dragLoop(meterHand, 2, D(693, 382), D(362, 102));
        break;
    case 33:
        plateIn(meterTray);
        thumbIn(electricThumb);
        wireRing->setVisible(true);
        wireRing->runAction(repeatForever(sequence({scaleTo(0.5f, ds()), scaleTo(0.5f, 0.8f * ds())})));
        dragLoop(meterHand, 3, D(377, 88), D(744, 261));
        break;
    case 35:
        plateIn(meterTray);
        meterFrontThumb->setVisible(true);
        thumbIn(meterFrontThumb);
        dragLoop(meterHand, 3, tool, D(512, 384));
        break;
    case 37:
        plateIn(meterTray);
        for (auto* t : screwThumbs) thumbIn(t);
        ringsTurn();
        meterHand->setPosition(tool);
        dragLoop(meterHand, 3, D(350, 85), D(350, 583));
        break;
    case 39:
        plateIn(meterTray);
        // Step 30 left the screwdriver hidden, so it must be shown again before it slides in. Flag
        // 3 opens its second use, for the new screws.
        screwdriverThumb->setVisible(true);
        screwdriverThumb->runAction(sequence({in(), call([this] { screwdriverFlag = 3; })}));
        ringsTurn();
        dragLoop(meterHand, 3, D(360, 96), D(360, 583));
        break;
    case 41:
        pulse(tankHand, D(306, 410), 1);
        popupThumbIn(lockPopupThumb);
        break;
    case 43: plateIn(lockTray); thumbIn(plierThumb); dragLoop(lockHand, 3, tool, D(567, 385)); break;
    case 45:
        plateIn(lockTray);
        thumbIn(keyThumb);
        lockHand->setPosition(tool);
        dragLoop(lockHand, 3, tool, D(548, 372), 2);
        break;
    case 49: plateIn(tankTray); thumbIn(seatThumb); dragLoop(lockHand, 3, tool, D(716, 426)); break;
    default: break;  // even steps, 47 and values past 49 open nothing
    }
}

// --- plate out -------------------------------------------------------------------------------

void Scooter_View::ToolOut(float) {
    // The number changes at once but the plate comes after d seconds. The usual 2.1 s leaves the
    // one-second slide out time to finish before the next slide in starts.
    auto next = [this](int odd, float d) {
        stepNo = odd;
        toolComeAfter(d);
    };
    auto celebrateCentre = [this](float wait, bool voice) {
        jobParticle->setScale(1.5f * ds());
        jobCelebration(wait, voice, D(512, 384));
    };
    auto pulseOut = [this](Sprite* hand, Vec2 at) { pulse(hand, at, 1.1f); };

    switch (stepNo) {
    case 2:
        tankTray->runAction(out());
        capThumb->runAction(out());
        parkFast(tankCap);
        parkFast(capOnTank);
        next(3, 2.1f);
        break;
    case 4:
    case 10:
        tankTray->runAction(out());
        pumpThumb->runAction(out());
        parkFast(pumpUse);
        parkFast(pumpWheel);
        // Both uses of the pump clear alike; 4 leads to 5 and 10 to 11.
        next(stepNo + 1, 2.1f);
        break;
    case 6:
        tankTray->runAction(out());
        outAndHide(bleachThumb);
        parkFast(bleachUse);
        next(7, 2.1f);
        break;
    case 8:
        tankTray->runAction(out());
        outAndHide(hoseThumb);
        parkFast(hoseUse);
        updates(0);
        next(9, 6.03f);
        break;
    case 12:
        // The tank plate is not moved here, because the tap that gave the cap its last turn has
        // already sent it out; a second move would shift it by 2000.
        celebrateCentre(0, true);
        park(capThumb);
        // The same 1.6 s wait and 0.5 s shrink as the popup below, so the cap goes with it. Both
        // are gone at 2.1 s, before step 13 starts at 3 s.
        capOnTank->runAction(sequence({delay(1.6f), scaleTo(0.5f, 0), hide(), out()}));
        popupClose(tankPopup, 1.6f);
        next(13, 3);
        break;
    case 14:
        // No next step is booked: the player must tap the open tank shut and then tap the
        // number-plate thumbnail, which writes step 15.
        tankTray->runAction(out());
        outAndHide(petrolThumb);
        park(nozzleUse);
        if (nozzleFlag == 2) pulseOut(tankHand, D(753, 379));  // unless the tank is shut already
        break;
    case 16:
        jobCelebration(0.3f, false, D(513, 378));
        plateTray->runAction(sequence({out(), call([this] { randomSound(); })}));
        outAndHide(sprayThumb);
        park(sprayUse);
        stopAndHide(plateHand);
        stopAndHide(tankHand);
        next(17, 2.1f);
        break;
    case 18:
        plateTray->runAction(out());
        outAndHide(acidThumb);
        park(acidUse);
        next(19, 2.1f);
        break;
    case 20:
        rubBarFrame->setVisible(false);
        plateTray->runAction(out());
        outAndHide(brushThumb);
        park(brushUse);
        park(acidSplash);
        next(21, 2.1f);
        break;
    case 22:
        jobCelebration(0.3f, false, D(513, 378));
        plateTray->runAction(out());
        outAndHide(waterSprayThumb);
        park(waterSprayUse);
        park(brushSplash);
        park(plateDirt);
        next(23, 2.1f);
        break;
    case 24:
        plateTray->runAction(out());
        outAndHide(towelThumb);
        park(towelUse);
        for (auto* d : drops) park(d);
        stopAndHide(plateHand);
        next(25, 2.1f);
        break;
    case 26:
        park(plateTray);
        park(penThumb);
        park(penUse);
        // Hidden at 0.6 s, the moment the popup begins to shrink.
        plateNumber->runAction(sequence({delay(0.6f), hide()}));
        popupClose(platePopup, 0.6f);
        next(27, 2.1f);
        break;
    case 30:
        celebrateCentre(0, true);
        meterTray->runAction(out());
        outAndHide(screwdriverThumb);
        park(screwdriverUse);
        wireFrames[0]->setVisible(true);
        next(31, 2.1f);
        break;
    case 32:
        meterTray->runAction(out());
        meterFrontThumb->runAction(out());
        // Flag 8 arms the tap on the broken wire and comes only after the hidden one-second move.
        // That tap writes step 33, so nothing is booked here.
        meterFront->runAction(sequence({hide(), out(), call([this] { meterRefitFlag = 8; })}));
        pulseOut(meterHand, D(736, 322));
        break;
    case 34:
        meterTray->runAction(out());
        // After the one-second slide, flag 2 lets the loose cover be picked and its target box is
        // moved to the centre and enlarged. This is done by about 1.02 s, ahead of step 35 at 2.1
        // s.
        electricThumb->runAction(sequence({out(), call([this] {
                                               meterFrontFlag = 2;
                                               meterTarget->runAction(sequence({moveTo(0.01f, D(512, 384)),
                                                                                scaleTo(0.01f, 1.5f * ds())}));
                                           })}));
        park(electricUse);
        next(35, 2.1f);
        break;
    case 36:
        park(meterFrontFree);
        meterTray->runAction(out());
        park(meterFrontThumb);
        park(meterInside);
        for (auto* w : wireFrames) park(w);
        next(37, 2.1f);
        break;
    case 38:
        meterTray->runAction(out());
        for (auto* t : screwThumbs) park(t);
        // The fitted screws take the place of the dragged ones in the same frame, so no gap shows.
        for (auto* s : newScrews) s->setVisible(true);
        for (auto* s : looseScrews) s->setVisible(false);
        next(39, 2.1f);
        break;
    case 40:
        celebrateCentre(0.8f, true);
        meterTray->runAction(out());
        outAndHide(screwdriverThumb);
        park(screwdriverUse);
        for (auto* s : looseScrews) park(s);
        // The popup is gone at 3.1 s. Step 41 starts at 3 s, but its thumbnail waits another 0.6
        // s, so the two do not overlap.
        popupClose(meterPopup, 2.6f);
        next(41, 3);
        break;
    case 44:
        lockTray->runAction(out());
        outAndHide(plierThumb);
        lockStone->runAction(out());
        droppedStone->runAction(out());
        park(plierUse1);
        park(plierUse2);
        // The key is tested against the same box as the pliers were, so the box is moved before
        // step 45 begins.
        lockTarget->setPosition(D(512, 384));
        next(45, 2.1f);
        break;
    case 46:
        // The old seat can be taken only at keyFlag 4. That pick carries the chain on, so no next
        // step is booked here.
        keyFlag = 4;
        stopAndHide(tankHand);
        celebrateCentre(0.8f, true);
        lockTray->runAction(out());
        popupClose(lockPopup, 2.6f);
        for (auto* n : {lockStone, keyTurned, keyUse}) n->runAction(sequence({delay(2.6f), hide(), out()}));
        pulseOut(tankHand, D(737, 434));
        break;
    case 48:
        for (auto* n : {dustbinBack, dustbinFront, damagedSeat, damagedSeatTop}) outAndHide(n);
        next(49, 2.1f);
        break;
    case 50: {
        kit::playOnce("Claping.mp3");
        fullScreenParticle->setPosition(D(512, 384));
        fullScreenParticle->runAction(
            sequence({show(), kit::playAction("mini_particles.mp3"), delay(1), hide()}));
        outAndHide(tankTray);
        park(seatThumb);
        // The drop targets are gathered in one list so that they can be hidden and moved off
        // together at the end of the level.
        std::vector<Sprite*> boxes = {tankTarget, hoseTarget, meterTarget, lockTarget, penTargets[0], penTargets[1]};
        boxes.insert(boxes.end(), screwTargets.begin(), screwTargets.end());
        for (auto* b : boxes) {
            b->setVisible(false);
            b->runAction(out());
        }
        for (auto* hand : {tankHand, plateHand, meterHand, lockHand}) stopAndHide(hand);
        break;
    }
    default: break;  // odd steps, 28, 42 and values past 50 clear nothing
    }
}
