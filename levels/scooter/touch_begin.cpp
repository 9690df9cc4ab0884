// Touch began: the corner buttons, then every pick and tap of the level, in one fixed order on
// every touch. Each block is gated by its own flag, box, scale or opacity mark, never by stepNo.
#include "app/design.h"
#include "levels/kit/fly_back.h"
#include "levels/kit/pick.h"
#include "levels/kit/sound.h"
#include "levels/scooter/level.h"
#include "levels/scooter/nodes.h"

using namespace eng;
using namespace scooter;

namespace {

FrameAnimation* frames(std::initializer_list<const char*> files, float each) {
    std::vector<std::string> list(files.begin(), files.end());
    return FrameAnimation::create(list, each);
}
void popupThumbIn(Node* thumb) {
    thumb->runAction(sequence({delay(0.6f), kit::playAction("pop_up_open 2 copy.mp3"), scaleTo(0.5f, ds())}));
}

}  // namespace

bool Scooter_View::hit(Node* n) const { return n->getBoundingBox().containsPoint(touchPoint); }
bool Scooter_View::takes(Node* thumb, Node* use) const { return hit(thumb) && kit::takeable(thumb, use); }
bool Scooter_View::tapsOn(Node* n) const { return hit(n) && kit::shown(n); }
bool Scooter_View::meets(Node* a, Node* b) { return a->getBoundingBox().intersects(b->getBoundingBox()); }

// A popup ends its scale-in at the vertical design factor, a popup thumbnail at the design scale;
// both are exactly 1 under the 1024 x 768 design, and other windows reach their own target.
bool Scooter_View::scaledIn(Node* n, float target) const { return n->getScale() == target; }

void Scooter_View::cancelFlyBack(Node* use, Node* thumb) {
    kit::cancelFlyBack(use);
    kit::cancelFlyBack(thumb);
}

void Scooter_View::pick(int& flag, int inHand, Sprite* hand, Sprite* thumb, Sprite* use, const char* workSound,
                        int* soundId) {
    flag = inHand;
    kit::playOnce("touch_.mp3");
    stopAndHide(hand);
    if (workSound && soundId) {
        *soundId = kit::playLoop(workSound);
        AudioEngine::instance().pause(*soundId);
    }
    // A tool picked again while it still flies back from the last release stays in the hand.
    cancelFlyBack(use, thumb);
    thumb->setVisible(false);
    use->setVisible(true);
    use->setPosition(touchPoint);
    pickPoint = thumb->getPosition();
}

bool Scooter_View::onTouchBegan(Touch* touch) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    cornerButtons();
    tankTaps();
    plateTaps();
    meterTaps();
    lockTaps();
    return true;
}

void Scooter_View::cornerButtons() {
    kit::cornerButtonTaps({gameButton, levelButton, moreButton, nextButton, "touch_.mp3"}, nextOnce, touchPoint);
}

// --- fuel tank -------------------------------------------------------------------------------

void Scooter_View::tankTaps() {
    const float popupFull = Director::getInstance()->getWinSize().height / 768.0f;
    const bool tankPopupOpen = scaledIn(tankPopup, popupFull);

    // A1: open the tank popup.
    if (tapsOn(tankClosed) && tankTapFlag == 0) {
        tankTapFlag = 1;
        stopAndHide(tankHand);
        popupOpen(tankPopup);
        pulse(tankHand, D(713, 392), 1.2f);
    }
    // A2: first twist of the cap.
    if (tapsOn(tankCap) && tankPopupOpen && capFlag == 0) {
        kit::playOnce("button_tap 2.mp3");
        capFlag = 1;
        tankHand->setOpacity(1);
        tankCap->runAction(sequence({rotateTo(1, 90), delay(1.2f), call([this] {
                                         randomSound();
                                         capFlag = 2;
                                         tankHand->setOpacity(255);
                                     })}));
    }
    // A3: second twist: the cap comes loose and the plate comes in.
    if (tapsOn(tankCap) && tankPopupOpen && capFlag == 2) {
        kit::playOnce("button_tap 2.mp3");
        capFlag = 3;
        stopAndHide(tankHand);
        tankCap->runAction(sequence({rotateBy(1, 90), call([this] {
                                         capOnTank->setVisible(true);
                                         tankCap->setVisible(false);
                                     })}));
        capArrow1->setVisible(false);
        capArrow2->setVisible(false);
        tankTray->runAction(sequence({delay(1.3f), moveBy(1, shiftX(1000))}));
        jobCelebration(1.2f, false, D(513, 378), [this] {
            // Replaces the release's hint when the cap was taken and let go in this tap; with the
            // cap still in the hand, its let-go brings the hint.
            if (capFlag != 3) return;
            tankHand->stopAllActions();
            tankHand->runAction(repeatForever(sequence({moveTo(1, D(693, 382)), show(), delay(0.5f),
                                                        moveTo(1, D(362, 102)), delay(0.5f), hide(),
                                                        moveTo(0.1f, D(693, 382)), delay(0.3f), show()})));
        });
    }
    // A4: take the loose cap (also in the tap of A3 when the point lies on it).
    if (hit(capOnTank) && tankPopupOpen && capFlag == 3) {
        capFlag = 14;
        kit::playOnce("button_tap 2.mp3");
        stopAndHide(tankHand);
        cancelFlyBack(capOnTank, nullptr);
        capOnTank->setPosition(touchPoint);
    }
    // A5: the pump, first use; the buckets come in once.
    if (takes(pumpThumb, pumpUse) && pumpFlag == 0) {
        if (pumpThumb->getOpacity() == 255) {
            pumpThumb->setOpacity(254);
            bucketFront->runAction(moveBy(1, shiftX(-1000)));
            bucketBack->runAction(moveBy(1, shiftX(-1000)));
        }
        pick(pumpFlag, 1, tankHand, pumpThumb, pumpUse);
    }
    // A6: pump the petrol out.
    if (tapsOn(pumpWheel) && pumpFlag == 2) pumpOut(3, petrolFlow, "petrol_ani_%d_Ovrim.png", bucketPetrol, 4);
    // A7, A8: bleach and water hose.
    if (takes(bleachThumb, bleachUse) && bleachFlag == 0) pick(bleachFlag, 1, tankHand, bleachThumb, bleachUse);
    if (takes(hoseThumb, hoseUse) && hoseFlag == 0) pick(hoseFlag, 1, tankHand, hoseThumb, hoseUse);
    // A9: the pump, second use.
    if (takes(pumpThumb, pumpUse) && pumpFlag == 4) {
        if (pumpThumb->getOpacity() == 254) {
            pumpThumb->setOpacity(253);
            bucketFront->runAction(moveBy(1, shiftX(-1000)));
            bucketBack->runAction(moveBy(1, shiftX(-1000)));
        }
        pick(pumpFlag, 5, tankHand, pumpThumb, pumpUse);
    }
    // A10: pump the dirty water out.
    if (tapsOn(pumpWheel) && pumpFlag == 6)
        pumpOut(7, dirtyWaterFlow, "dirty_water_ani_%d_Ovrim.png", bucketWater, 10);
    // A11: the cap, to close the tank.
    if (takes(capThumb, capOnTank) && capFlag == 4) {
        capArrow1->setVisible(true);
        capArrow2->setVisible(true);
        pick(capFlag, 5, tankHand, capThumb, capOnTank);
    }
    // A12: first turn of the cap back on.
    if (tapsOn(capOnTank) && capOnTank->getOpacity() == 254 && capFlag == 6) {
        capFlag = 7;
        kit::playOnce("button_tap 2.mp3");
        capOnTank->setOpacity(253);
        tankHand->setOpacity(1);
        capOnTank->runAction(sequence({rotateBy(1, 90), delay(1.2f), call([this] {
                                           capFlag = 8;
                                           tankHand->setOpacity(255);
                                       })}));
    }
    // A13: second turn: the tank is shut.
    if (tapsOn(capOnTank) && capOnTank->getOpacity() == 253 && capFlag == 8) {
        capFlag = 9;
        kit::playOnce("button_tap 2.mp3");
        stopAndHide(tankHand);
        capOnTank->setOpacity(252);
        capOnTank->runAction(rotateBy(1, 90));
        tankTray->runAction(sequence({delay(1.3f), moveBy(1, shiftX(-1000))}));
        closeStep(12, 1.6f);
    }
    // A14: the petrol nozzle; the tank on the scooter opens once.
    if (takes(petrolThumb, nozzleUse) && nozzleFlag == 0) {
        if (petrolThumb->getOpacity() == 255) {
            petrolThumb->setOpacity(254);
            tankClosed->setVisible(false);
            tankOpen->setVisible(true);
        }
        pick(nozzleFlag, 1, tankHand, petrolThumb, nozzleUse);
    }
    // A15: close the filled tank.
    if (tapsOn(tankOpen) && fuelGauge->getPercentage() == 100 && nozzleFlag == 2) {
        nozzleFlag = 3;
        kit::playOnce("button_tap 2.mp3");
        stopAndHide(tankHand);
        tankClosed->setVisible(true);
        tankOpen->setVisible(false);
        popupThumbIn(platePopupThumb);
        pulse(tankHand, D(883, 552), 1.2f);
    }
}

void Scooter_View::pumpOut(int nextFlag, Sprite* flow, const char* frame, Sprite* bucket, int step) {
    pumpFlag = nextFlag;
    stopAndHide(tankHand);
    kit::playOnce("machine_button.mp3");
    pumpUse->runAction(
        animate(frames({"petrol_remover_01_Ovrim1.png", "petrol_remover_02_Ovrim1.png", "petrol_remover_03_Ovrim1.png"},
                       0.7f)));
    after(0.7f, [] { kit::playOnce("button_tap 2.mp3"); });
    std::vector<std::string> flowFrames;
    for (int n = 1; n <= 3; ++n) {
        char file[48];
        std::snprintf(file, sizeof file, frame, n);
        flowFrames.push_back(file);
    }
    flow->runAction(sequence({delay(2.2f), show(), kit::playAction("liquid_pour.mp3"),
                              animate(FrameAnimation::create(flowFrames, 1))}));
    flow->runAction(sequence({delay(4.4f), hide()}));
    bucket->runAction(sequence({delay(3.4f), scaleTo(1, ds())}));
    pumpWheel->runAction(sequence({delay(4), hide()}));
    pumpUse->runAction(sequence({delay(4.7f), call([this] { randomSound(); }), moveTo(0.5f, D(214, 114)), hide()}));
    pumpThumb->runAction(sequence({delay(5.2f), show()}));
    for (auto* n : {bucket, bucketFront, bucketBack}) n->runAction(sequence({delay(5), moveBy(1, shiftX(1000))}));
    jobCelebration(5.2f, false, D(513, 378));
    closeStep(step, 5.3f);
}

// --- number plate ----------------------------------------------------------------------------

void Scooter_View::plateTaps() {
    // B1: open the number-plate popup.
    if (tapsOn(platePopupThumb) && scaledIn(platePopupThumb, ds()) && platePopupFlag == 0) {
        platePopupFlag = 1;
        kit::playOnce("touch_.mp3");
        stopAndHide(tankHand);
        platePopupThumb->setVisible(false);
        popupOpen(platePopup);
        stepNo = 15;
        toolComeAfter(1.6f);
    }
    if (takes(sprayThumb, sprayUse) && sprayFlag == 0)
        pick(sprayFlag, 1, plateHand, sprayThumb, sprayUse, "spray copy.mp3", &spraySoundId);
    if (takes(acidThumb, acidUse) && acidFlag == 0)
        pick(acidFlag, 1, plateHand, acidThumb, acidUse, "cleaningSpray 7.mp3", &acidSoundId);
    if (takes(brushThumb, brushUse) && brushFlag == 0)
        pick(brushFlag, 1, plateHand, brushThumb, brushUse, "brush.mp3", &brushSoundId);
    if (takes(waterSprayThumb, waterSprayUse) && waterSprayFlag == 0)
        pick(waterSprayFlag, 1, plateHand, waterSprayThumb, waterSprayUse, "watering.mp3", &waterSpraySoundId);
    if (takes(towelThumb, towelUse) && towelFlag == 0)
        pick(towelFlag, 1, plateHand, towelThumb, towelUse, "DT_cotton_rub.mp3", &towelSoundId);
    if (takes(penThumb, penUse) && penFlag == 0)
        pick(penFlag, 1, plateHand, penThumb, penUse, "Laser_Sound copy.mp3", &penSoundId);
}

// --- meter -----------------------------------------------------------------------------------

void Scooter_View::meterTaps() {
    // C1: open the meter popup.
    if (tapsOn(meterPopupThumb) && scaledIn(meterPopupThumb, ds()) && meterFrontFlag == 0) {
        meterFrontFlag = 1;
        kit::playOnce("touch_.mp3");
        stopAndHide(tankHand);
        meterPopupThumb->setVisible(false);
        popupOpen(meterPopup);
        stepNo = 29;
        toolComeAfter(1.6f);
    }
    // C2: the screwdriver, once per old screw.
    if (takes(screwdriverThumb, screwdriverUse) && screwdriverFlag == 0)
        pick(screwdriverFlag, 1, meterHand, screwdriverThumb, screwdriverUse, "Screw Fitting.mp3", &screwSoundId);
    // C3: lift the meter cover; it follows the finger from the first move.
    if (takes(meterFront, meterFrontFree) && meterRefitFlag == 6) {
        meterRefitFlag = 7;
        cancelFlyBack(meterFrontFree, meterFront);
        meterFront->setVisible(false);
        meterFrontFree->setVisible(true);
        kit::playOnce("touch_.mp3");
        stopAndHide(meterHand);
    }
    // C4: mend the broken wire.
    if (tapsOn(wireFrames[0]) && meterRefitFlag == 8) {
        meterRefitFlag = 9;
        kit::playOnce("touch_.mp3");
        stopAndHide(meterHand);
        wireFrames[0]->setVisible(false);
        wireFrames[1]->setVisible(true);
        jobParticle->setScale(1.5f * ds());
        jobCelebration(1, true, D(513, 378));
        stepNo = 33;
        toolComeAfter(2.1f);
    }
    // C5, C6: the electric tool and the loose meter cover.
    if (takes(electricThumb, electricUse) && electricFlag == 0)
        pick(electricFlag, 1, meterHand, electricThumb, electricUse, "mini_game_electricity1.mp3", &electricSoundId);
    if (takes(meterFrontThumb, meterFrontFree) && meterFrontFlag == 2) pick(meterFrontFlag, 3, meterHand, meterFrontThumb, meterFrontFree);
    // C7: one new screw per touch, the lowest-numbered one under the finger.
    for (int i = 1; i <= 4; ++i) {
        Sprite* thumb = screwThumbs[size_t(i - 1)];
        if (takes(thumb, looseScrews[size_t(i - 1)]) && thumb->getOpacity() == 255 && newScrewFlag == 0) {
            Sprite* screw = looseScrews[size_t(i - 1)];
            newScrewFlag = 1;
            newScrewIndex = i;
            stopAndHide(meterHand);
            cancelFlyBack(screw, thumb);
            thumb->setVisible(false);
            screw->setVisible(true);
            screw->setPosition(touchPoint);
            pickPoint = thumb->getPosition();
        }
    }
    // C8: the screwdriver, once per new screw.
    if (takes(screwdriverThumb, screwdriverUse) && screwdriverFlag == 3)
        pick(screwdriverFlag, 4, meterHand, screwdriverThumb, screwdriverUse, "Screw Fitting.mp3", &screwSoundId);
}

// --- shutter lock and seat -------------------------------------------------------------------

void Scooter_View::lockTaps() {
    // D1: open the lock popup.
    if (tapsOn(lockPopupThumb) && scaledIn(lockPopupThumb, ds()) && lockPopupFlag == 0) {
        lockPopupFlag = 1;
        kit::playOnce("touch_.mp3");
        stopAndHide(tankHand);
        lockPopupThumb->setVisible(false);
        popupOpen(lockPopup);
        stepNo = 43;
        toolComeAfter(1.6f);
    }
    if (takes(plierThumb, plierUse1) && plierFlag == 0) pick(plierFlag, 1, lockHand, plierThumb, plierUse1);
    if (takes(keyThumb, keyUse) && keyFlag == 0) pick(keyFlag, 1, lockHand, keyThumb, keyUse);
    // D4: turn the key in the lock.
    if (tapsOn(keyUse) && keyFlag == 2 && keyUse->getOpacity() == 254) {
        keyFlag = 3;
        stopAndHide(lockHand);
        kit::playOnce("button_tap 2.mp3");
        keyUse->setVisible(false);
        keyTurned->setVisible(true);
        keyUse->setOpacity(253);
        closeStep(46, 1.5f);
    }
    // D5: take the old seat; the dustbin comes once.
    if (takes(damagedSeat, damagedSeatTop) && oldSeatFlag == 0 && keyFlag == 4) {
        oldSeatFlag = 1;
        kit::playOnce("touch_.mp3");
        stopAndHide(tankHand);
        cancelFlyBack(damagedSeatTop, damagedSeat);
        damagedSeat->setVisible(false);
        damagedSeatTop->setVisible(true);
        damagedSeatTop->setPosition(touchPoint);
        if (damagedSeat->getOpacity() == 255) {
            damagedSeat->setOpacity(254);
            dustbinBack->runAction(sequence({moveBy(1, shiftX(1000)), call([this] {
                                                 kit::playOnce("tool_comes in-1.mp3");
                                                 damagedSeatTop->setOpacity(254);
                                             })}));
            dustbinFront->runAction(moveBy(1, shiftX(1000)));
            tankHand->runAction(repeatForever(sequence({delay(0.7f), moveTo(2, D(712, 420)), show(), delay(0.7f),
                                                        moveTo(2, D(531, 195)), delay(0.7f), hide(),
                                                        moveTo(0.1f, D(712, 420)), show()})));
        }
        pickPoint = damagedSeat->getPosition();
    }
    if (takes(seatThumb, newSeat) && newSeatFlag == 0) pick(newSeatFlag, 1, lockHand, seatThumb, newSeat);
}
