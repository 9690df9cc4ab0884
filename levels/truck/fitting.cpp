// Touch moved from step 34 on: new body panels, paint, bumper and back light, the bearing popup,
// the wheel screws, the tyre designs and the fuel.
#include "app/design.h"
#include "levels/kit/moves.h"
#include "levels/kit/rub_bar.h"
#include "levels/kit/sound.h"
#include "levels/truck/level.h"
#include "levels/truck/nodes.h"

using namespace eng;
using namespace trucklevel;

namespace {


// One row drives the whole fitting of a grey part: the step while it is dragged, the step after
// it, the point it must cover, the point it snaps to, and the times for its screw, its two bursts,
// the next tray and the hint. Times count from the snap.
struct GreyPart {
    int inHand, next;
    Vec2 test, snap, firstAt, screwAt;
    float screwWait, pop, secondTime;
    Vec2 secondAt;
    int stage;
    float stageTime;
    int hint;
    float hintTime;
};
// Indexed by grey part (3 comes first, then 2, then 1).
const GreyPart kGrey[4] = {
    {},
    {42, 45, {639, 479}, {639, 484}, {614, 499}, {645, 472}, 2.0f, 1.5f, 3.0f, {614, 499}, 11, 2.8f, 26, 4.1f},
    {38, 41, {758, 385}, {758, 386}, {756, 383}, {757, 390}, 2.0f, 1.3f, 2.5f, {750, 398}, 12, 2.8f, 22, 3.0f},
    {34, 37, {765, 270}, {765, 270}, {742, 307}, {649, 271}, 1.0f, 1.3f, 1.6f, {646, 265}, 10, 2.5f, 20, 2.7f},
};

// Three points in design units for one old screw: where the wrench is set, where the black screw
// falls to and where the burst appears. Row 0 is empty, so screws are numbered from 1.
struct OldScrew { Vec2 wrench, lands, celebrate; };
const OldScrew kOldScrews[5] = {
    {}, {{528, 494}, {530, 84}, {526, 491}}, {{612, 413}, {547, 155}, {611, 412}},
    {{528, 331}, {567, 155}, {526, 331}}, {{450, 412}, {530, 84}, {445, 412}},
};
// The same shape serves the bearing screws and the wheel screws; only the tables differ. The
// wrench point and the burst point are close together but not equal.
struct ScrewPoints { Vec2 wrench, celebrate; };
const ScrewPoints kNewBearingScrews[5] = {
    {}, {{526, 498}, {528, 491}}, {{615, 413}, {610, 407}}, {{528, 332}, {526, 323}}, {{445, 416}, {446, 407}},
};
const ScrewPoints kWheelHoles[6] = {
    {}, {{508, 436}, {508, 430}}, {{548, 439}, {551, 424}}, {{562, 398}, {563, 386}},
    {{526, 376}, {527, 365}}, {{498, 406}, {500, 394}},
};

}  // namespace

void truck::dragJobsLate() {
    // At most one row can match, because the inHand steps 34, 38 and 42 differ, so the direction
    // of the loop has no effect. By step number part 1 is fitted first, then 2, then 3.
    for (int k = 3; k >= 1; --k) {
        const GreyPart& g = kGrey[k];
        if (step != g.inHand) continue;
        if (k != 1) handTapHide();
        greyPartThumb[k]->setPosition(touchPoint);
        // The part must cover its test point before anything else happens; until then each move
        // only drags it.
        if (!covers(greyPartThumb[k], g.test.x, g.test.y)) return;
        kit::playOnce("numberclick.mp3");
        handTapHide();
        // The part is set exactly on its resting place, however roughly it was brought there.
        greyPartThumb[k]->setPosition(D(g.snap.x, g.snap.y));
        const Vec2 firstAt = D(g.firstAt.x, g.firstAt.y), secondAt = D(g.secondAt.x, g.secondAt.y);
        after(0.5f, [this, firstAt] {
            toolEndPartical1();
            bigJobParticle->setPosition(firstAt);
            randomSound();
        });
        if (k == 1) after(0.9f, [this] { toolOut(6); });
        Sprite* screw = greyPartScrew[k];
        screw->setPosition(D(g.screwAt.x, g.screwAt.y));
        // The screw grows unseen, appears at its largest and then shrinks to normal size, so it
        // seems to pop in. For part 1 it shows at 1.0 + 0.5 = 1.5 seconds, and the second burst
        // follows at 1.6.
        screw->runAction(sequence({delay(g.screwWait), scaleTo(0.5f, g.pop * ds()), show(),
                                   kit::playAction("numberclick.mp3"), scaleTo(0.2f, ds())}));
        after(g.secondTime, [this, secondAt] {
            toolEndPartical1();
            bigJobParticle->setPosition(secondAt);
            randomSound();
        });
        const int stage = g.stage;
        after(g.stageTime, [this, stage] { toolCome(stage); });
        // The hint is tied to the next step and comes after the new tray: for part 1 the tray is
        // due at 2.5 seconds and the hint at 2.7.
        hintAt(g.hintTime, g.next, g.hint);
        step = g.next;
        return;
    }
    if (step == 46) {
        bluePlasticThumb->setPosition(touchPoint);
        if (!covers(bluePlasticThumb, 737, 400)) return;
        // Starting from scale 0, the panel grows at its final place over half a second, and the
        // burst is timed to the end of that growth.
        bluePlasticThumb->setScale(0);
        // The plate is moved under its own tag instead of by a plain runAction, because two moves
        // running on one node add up and would leave it in the wrong place.
        kit::moveReplacing(toolPlate, kit::kPlateTag, sequence({moveTo(0.9f, D(-1858, 78)), kit::playAction("item_gone.mp3")}));
        stopHide(newBluePanel);
        kit::playOnce("numberclick.mp3");
        handTapHide();
        bluePlasticThumb->setPosition(D(737, 400));
        bluePlasticThumb->runAction(scaleTo(0.5f, ds()));
        runAction(sequence({delay(0.5f), call([this] {
                                stickerPartical();
                                stickerParticle->setPosition(D(730, 401));
                                stickerParticle->setScale(0.8f * ds());
                                randomSound();
                            }),
                            delay(2.5f), call([this] { toolCome(13); })}));
        hintAt(3, 47, 27);
        step = 47;
        return;
    }
    if (step == 48) {
        whitePlastic->setPosition(touchPoint);
        if (!covers(whitePlastic, 498, 385)) return;
        after(0.3f, [this] { toolOut(6); });
        whitePlastic->setScale(0);
        kit::playOnce("numberclick.mp3");
        handTapHide();
        // The resting place differs from the point tested above: the panel has to cover (498, 385)
        // but is set down at (398, 330).
        whitePlastic->setPosition(D(398, 330));
        whitePlastic->runAction(scaleTo(0.5f, ds()));
        runAction(sequence({delay(0.5f), call([this] {
                                stickerPartical();
                                stickerParticle->setPosition(D(453, 338));
                                stickerParticle->setScale(1.3f * ds());
                                randomSound();
                            }),
                            delay(1), call([this] { toolCome(14); })}));
        hintAt(2, 49, 28);
        step = 49;
        return;
    }
    if (step == 50 || step == 52 || step == 54) {
        // Steps 50, 52 and 54 give parts 1, 2 and 3. The odd steps between them wait for the spray
        // can to be picked again.
        paintPart((step - 48) / 2);
        return;
    }
    if (step == 56) {
        whitePlasticThumb->setPosition(touchPoint);
        // The same bin and drop area as for the damage patch and the roof; without the bin the
        // panel just stays in the hand.
        if (!binStands() || !whitePlasticThumb->getBoundingBox().intersects(dropRect(131, 244, 5, 3))) return;
        handJumpHide();
        handTapHide();
        kit::playOnce("item_dust.mp3");
        whitePlasticThumb->runAction(sequence({rotateBy(0.1f, 360), rotateBy(0.3f, 90), scaleTo(0.3f, 0.5f * ds()),
                                               moveTo(0.2f, D(169, 138)), hide(), kit::playAction("drop2.mp3")}));
        after(1, [this] {
            toolEndPartical1();
            bigJobParticle->setPosition(D(190, 128));
            randomSound();
        });
        after(2.5f, [this] { toolOut(1); });
        after(3.5f, [this] { toolCome(16); });
        hintAt(3.7f, 57, 31);
        // The outline of the next target pulses without end, each round waiting three seconds
        // before it fades. It has to be stopped explicitly, which happens when the new bumper is
        // fitted.
        cutBumperCopy->runAction(repeatForever(sequence({delay(3), show(), fadeTo(0.5f, 80), fadeTo(0.5f, 130)})));
        step = 57;
        return;
    }
    if (step == 58) {
        newBumper->setPosition(touchPoint);
        if (!covers(newBumper, 901, 196)) return;
        stopHide(cutBumperCopy);
        kit::playOnce("numberclick.mp3");
        // The dragged bumper is not left at the target; it is hidden and a separate fitted picture
        // is shown in its place.
        newBumper->setVisible(false);
        cutBumper->setVisible(true);
        step = 59;
        after(1, [this] {
            toolEndPartical();
            jobParticle->setPosition(D(890, 240));
            randomSound();
            // Checked a second later, because the back light may have been picked by then and the
            // hint would be late.
            if (step == 59) handTapCount(32);
        });
        fittedBackLight->runAction(repeatForever(sequence({delay(1.5f), show(), fadeTo(0.5f, 80), fadeTo(0.5f, 150)})));
        return;
    }
    if (step == 60) {
        backLightThumb->setPosition(touchPoint);
        if (!covers(backLightThumb, 901, 256)) return;
        // The ring is only placed here. It is shown a second later, and only if the player has not
        // already tapped and opened the bearing popup.
        seamRing->setPosition(D(774, 194));
        stopHide(fittedBackLight);
        after(0.1f, [this] { toolOut(8); });
        kit::playOnce("numberclick.mp3");
        backLightThumb->setVisible(false);
        newBackLight->setVisible(true);
        // In the screw jobs the probe follows the finger; here it is set down at a fixed spot
        // beside the ring and left there while step 61 waits.
        probeBox->setPosition(D(773, 190));
        probeBox->setScale(1.5f * ds());
        step = 61;
        after(1, [this] {
            toolEndPartical();
            jobParticle->setPosition(D(892, 260));
            randomSound();
            if (step != 61) return;  // tapped already: the bearing popup is open
            handJumpCount(22);
            seamRing->setVisible(true);
        });
        return;
    }
    if (step == 63) {
        wrench->setLocalZOrder(600);
        wrench->setPosition(touchPoint);
        probeBox->setScale(0.8f * ds());
        probeBox->setVisible(false);
        probeBox->setPosition(touchPoint + D(4, 8));
        for (int n = 1; n <= 4; ++n) {
            // Opacity 255 means the screw is still in; undoBearingScrew sets 254, so it cannot be
            // counted a second time.
            if (oldBearingScrew[n]->getOpacity() == 255 && overlaps(oldBearingScrew[n], probeBox)) {
                undoBearingScrew(n);
                break;
            }
        }
        // Tested in the same move that undid the fourth screw. Raising the count to 5 marks the
        // job as closed and still keeps it above the limit that would offer the wrench again.
        if (bearingScrewCount == 4) {
            bearingScrewCount = 5;
            // The last screw's own return flies the wrench home; a second move would add to it.
            wrench->runAction(sequence({delay(2), call([this] { kit::stopSound(screwId); }), delay(0.5f), hide()}));
            // The waits add up from the last screw: the wrench's picture is back at 3 seconds, the
            // step becomes 65 at 4, the plate is due at 5.5 and the hint at 6.
            wrenchThumb->runAction(sequence({delay(3), show(), delay(1), call([this] {
                                                 step = 65;
                                                 toolOut(2);
                                             }),
                                             // Unless the old bearing is taken already: its pick
                                             // brings the plate itself.
                                             delay(1.5f), call([this] {
                                                 if (step == 65) toolCome(17);
                                             }),
                                             delay(0.5f), call([this] {
                                                 if (step == 65) handTapCount(51);
                                             })}));
        }
        return;
    }
    if (step == 66) {
        draggedOldBearing->setPosition(touchPoint);
        if (!covers(draggedOldBearing, 208, 122)) return;
        handJumpHide();
        kit::playOnce("button_touch.mp3");
        // The old bearing is snapped to the plate and left visible, so the plate can leave a
        // second later with the bearing lying on it.
        draggedOldBearing->setPosition(D(208, 122));
        after(1, [this] {
            randomSound();
            toolOut(9);
        });
        after(2, [this] { toolCome(18); });
        hintAt(2.3f, 67, 24);
        step = 67;
        return;
    }
    if (step == 68) {
        newBearingThumb->setPosition(touchPoint);
        if (!covers(newBearingThumb, 526, 412)) return;
        runAction(call([this] { toolOut(10); }));
        newBearingThumb->setPosition(D(526, 412));
        kit::playOnce("numberclick.mp3");
        after(0.5f, [this] {
            toolEndPartical1();
            bigJobParticle->setPosition(D(533, 396));
            randomSound();
            toolCome(19);
        });
        hintAt(2.8f, 69, 25);
        step = 69;
        return;
    }
    if (step == 70) {
        // The picked index was chosen when the screw was taken from the tray, so only that one
        // follows the finger.
        Sprite* screw = trayScrew[pickedTrayScrew];
        screw->setPosition(touchPoint);
        // One screw fills one hole: the first empty hole under it.
        for (int j = 1; j <= 4; ++j) {
            // The hole's opacity records its state: 255 is empty, 254 is filled and 253, set later
            // by the wrench, is tightened. A filled hole is skipped, so a second screw cannot go
            // into it.
            if (newBearingScrew[j]->getOpacity() != 255 || !overlaps(newBearingScrew[j], screw)) continue;
            kit::playOnce("numberclick.mp3");
            randomSound();
            newBearingScrew[j]->setOpacity(254);
            ++placedScrewCount;
            screw->setVisible(false);
            newBearingScrew[j]->setVisible(true);
            stopHide(newBearingScrewRing[j]);
            // Back to the picking step, so the hidden tray screw is no longer dragged and another
            // one can be chosen.
            step = 69;
            break;
        }
        if (placedScrewCount == 4 && screw->getOpacity() == 254) {
            toolOut(10);
            // Overwrites the 69 written when the fourth hole was filled. The half second wait lies
            // before the wrench tray comes at 1 and the hint at 2.3.
            after(0.5f, [this] { step = 71; });
            after(1, [this] { toolCome(199); });
            hintAt(2.3f, 71, 25);
        }
        return;
    }
    if (step == 72) {
        wrench->setPosition(touchPoint);
        wrench->setLocalZOrder(105);
        probeBox->setScale(0.8f * ds());
        probeBox->setVisible(false);
        probeBox->setPosition(touchPoint + D(4, 8));
        for (int j = 1; j <= 4; ++j)
            if (newBearingScrew[j]->getOpacity() == 254 && overlaps(probeBox, newBearingScrew[j])) tightenBearingScrew(j);
        if (tightenedScrewCount == 4) {
            // The count passes from 4 to 5 in the move that tightened the last screw, and the
            // callback that would offer the wrench again sees a number that is not below 4.
            tightenedScrewCount = 5;
            // The last screw's own return flies the wrench home; a second move would add to it.
            wrench->runAction(sequence({delay(2), call([this] { kit::stopSound(screwId); }), delay(0.5f), hide()}));
            wrenchThumb->runAction(sequence({delay(3), show(), call([this] {
                                                 step = 73;
                                                 toolOut(2);
                                                 toolOut(10);
                                             }),
                                             delay(1), call([this] {
                                                 toolCome(20);
                                                 if (step == 73) handTapCount(35);
                                             })}));
        }
        return;
    }
    if (step == 74) {
        popupWheelThumb->setPosition(touchPoint);
        // The thumb must be at opacity 253 to be fitted, and fitting sets it to 252, so its
        // opacity tells the stages apart as it does for the screws.
        if (!covers(popupWheelThumb, 527, 407) || popupWheelThumb->getOpacity() != 253) return;
        kit::playOnce("numberclick.mp3");
        randomSound();
        toolEndPartical1();
        bigJobParticle->setPosition(D(530, 400));
        popupWheelThumb->setPosition(D(527, 407));
        // The four tightened screws are moved far out on the layer, so they do not show over the
        // wheel that now sits on the bearing.
        for (int j = 1; j <= 4; ++j) blueBearingScrew[j]->setPosition(D(1200, 1200));
        after(0.1f, [this] { toolOut(10); });
        after(0.5f, [this] { toolCome(21); });
        hintAt(2, 75, 33);
        popupWheelThumb->setOpacity(252);
        step = 75;
        return;
    }
    if (step == 76) {
        Sprite* screw = wheelTrayScrew[pickedWheelTrayScrew];
        screw->setPosition(touchPoint);
        for (int h = 1; h <= 5; ++h) {
            // Same scheme as the bearing screws, with five holes: 255 is empty, and the first
            // empty hole under the screw takes it.
            if (newWheelScrew[h]->getOpacity() != 255 || !overlaps(screw, newWheelScrew[h])) continue;
            kit::playOnce("numberclick.mp3");
            randomSound();
            newWheelScrew[h]->setOpacity(254);
            ++placedWheelScrewCount;
            screw->setVisible(false);
            newWheelScrew[h]->setVisible(true);
            stopHide(newWheelScrewRing[h]);
            step = 75;
            break;
        }
        if (placedWheelScrewCount == 5 && screw->getOpacity() == 254) {
            toolOut(10);
            after(0.5f, [this] { toolCome(211); });
            // Replaces the 75 written when the last hole was filled, so from here the wrench is
            // wanted and not another screw.
            after(0.5f, [this] { step = 77; });
            hintAt(1.8f, 77, 33);
        }
        return;
    }
    if (step == 78) {
        wrench->setPosition(touchPoint);
        wrench->setLocalZOrder(700);
        // The turning from the previous screw is set for four seconds, while the wrench can be
        // picked again after 2.5. Without the stop and the reset it would still be spinning in the
        // hand.
        wrench->stopAllActions();
        wrench->setRotation(0);
        // These holes are as close as about 32 design units, against about 115 for the bearing
        // screws, so a smaller probe than the 0.8 used there helps to keep neighbours apart.
        probeBox->setScale(0.2f * ds());
        probeBox->setVisible(false);
        probeBox->setPosition(touchPoint + D(4, 8));
        for (int h = 1; h <= 5; ++h)
            if (newWheelScrew[h]->getOpacity() == 254 && overlaps(probeBox, newWheelScrew[h])) tightenWheelScrew(h);
        // The count stays at 5, but tightenWheelScrew has moved the step to 79, so the closing
        // below is not repeated by the next move.
        if (tightenedWheelScrewCount != 5) return;
        // The wheel is on: the popup closes and the tyre tray comes.
        popupWheel->setVisible(false);
        looseWheel->setVisible(false);
        // The last screw's own return flies the wrench home; a second move would add to it.
        wrench->runAction(sequence({delay(2), call([this] { kit::stopSound(screwId); }), delay(0.5f), hide()}));
        wrenchThumb->runAction(sequence({delay(2.5f), show(), call([this] {
                                             step = 80;
                                             toolOut(2);
                                         })}));
        after(2.5f, [this] { toolOut(10); });
        // The popup stays up for seven seconds, long enough for the last turn and its burst to
        // finish. The blue panel and the fuel cap appear only once it has shrunk away.
        bearingPopup->runAction(easeBackIn(sequence({delay(7), scaleTo(0.5f, 0), call([this] {
                                                         kit::playOnce("popup_close_copy.mp3");
                                                         bluePlasticThumb->setVisible(true);
                                                         closedFuelCap->setVisible(true);
                                                     })})));
        popupBackdrop->runAction(easeBackIn(sequence({delay(7), scaleTo(0.5f, 0)})));
        // Slightly earlier than the seven second wait of the popup, so the truck behind it already
        // carries its wheel and new screws when it comes into view.
        after(6.9f, [this] {
            refitWheel->setVisible(true);
            for (int n = 1; n <= 5; ++n) {
                rearScrewNew[n]->setVisible(true);
                frontScrewNew[n]->setVisible(true);
            }
            rearWheel->setVisible(false);
        });
        hintAt(9, 80, 34);
        tyreTray->runAction(sequence({delay(9), moveTo(0.5f, D(1, 11))}));
        return;
    }
    if (step == 81) {
        tyre->setPosition(touchPoint);
        if (!covers(tyre, 772, 176)) return;
        kit::playOnce("numberclick.mp3");
        // The dragged tyre itself is not kept; the mark on the wheel takes the picture whose
        // number is tyreDesign. Choosing design 3, for example, loads "panel-3_plomsy.png".
        chosenDesignMark[1]->setTexture(numbered("panel-%d_plomsy.png", tyreDesign));
        tyre->setVisible(false);
        chosenDesignMark[1]->setVisible(true);
        chosenDesignMark[1]->setPosition(D(772, 178));
        after(0.5f, [this] {
            toolEndPartical1();
            bigJobParticle->setPosition(D(771, 175));
            randomSound();
        });
        hintAt(2, 82, 40);
        // Both possible rear wheels are hidden, the original and the refitted one, since the
        // chosen design now stands in their place.
        rearWheel->setVisible(false);
        refitWheel->setVisible(false);
        step = 82;
        return;
    }
    if (step == 83) {
        tyre->setPosition(touchPoint);
        if (!covers(tyre, 285, 172)) return;
        chosenDesignMark[2]->setScale(2 * ds());
        kit::playOnce("numberclick.mp3");
        chosenDesignMark[2]->setTexture(numbered("panel-%d_plomsy.png", tyreDesign));
        chosenDesignMark[2]->setPosition(D(285, 172));
        tyre->setVisible(false);
        chosenDesignMark[2]->setVisible(true);
        after(0.5f, [this] {
            toolEndPartical1();
            bigJobParticle->setPosition(D(287, 178));
            randomSound();
        });
        frontWheel->setVisible(false);
        doneButton->setVisible(true);
        // Returns to the step in which the tyre tray was first offered, so a different design can
        // be tried. The done button, shown just above, is there from the first complete pair on.
        step = 80;
        return;
    }
    if (step == 86) {
        // Opacity 255 means the nozzle is still to be used. Once it is in the tank it is set to
        // 254, and moves no longer pull it out while the fuel runs.
        if (nozzleInHand->getOpacity() != 255) return;
        nozzleInHand->setPosition(touchPoint);
        fuelGaugeFrame->setPosition(D(966, 415));
        fuelGaugeFrame->setVisible(true);
        if (!covers(nozzleInHand, 673, 270)) return;
        nozzleInHand->setOpacity(254);
        nozzleInHand->setPosition(D(772, 189));
        // The gauge fills in three seconds. The nozzle leaves at 3.3, the gauge frame is hidden at
        // 3.5 and the burst and the panel's exit follow at 4, so a longer filling would need these
        // waits moved too.
        fuelGauge->runAction(progressTo(3, 100));
        fuelGauge->runAction(sequence({delay(3.5f), call([this] {
                                           fuelGauge->setPercentage(100);
                                           fuelGaugeFrame->setVisible(false);
                                       })}));
        kit::playOnce("petrol_pouring.mp3");
        nozzleInHand->runAction(sequence({delay(3.3f), moveTo(0.5f, D(311, 42)), hide()}));
        after(4, [this] {
            toolEndPartical();
            jobParticle->setPosition(D(668, 299));
        });
        fuelPanel->runAction(sequence({delay(4), moveTo(0.5f, D(521, -1939)), kit::playAction("item_gone.mp3"),
                                       call([this] {
                                           if (step == 87) handJumpCount(300);  // unless the cap is shut already
                                       })}));
        step = 87;
    }
}

void truck::paintPart(int k) {
    probeBox->setVisible(false);
    probeBox->setPosition(Vec2(touchPoint.x, touchPoint.y + 86));
    sprayThumb->setPosition(touchPoint);
    // The grey part is tested against the probe above the finger, not against the can. Off the
    // part the call ends here, so that move adds no paint.
    if (!overlaps(probeBox, greyPartThumb[k])) return;
    if (k == 1) {
        rubBarFrame->setVisible(true);
        rubBarFrame->setLocalZOrder(1000);
    }
    sprayParticle->setVisible(true);
    AudioEngine::instance().resume(sprayId);
    Sprite* paint = paintLayer[k];
    // Each move over the part adds one to the opacity, so the colour comes up gradually and only
    // while the finger moves. The limit of 245 also keeps the sum far from overflowing a byte.
    if (paint->getOpacity() <= 245) {
        kit::addRub(rubBar, 0.13);
        paint->setOpacity(uint8_t(paint->getOpacity() + 1));
        return;
    }
    // The last few levels are skipped in one jump. A layer that began at 0 gets here on the 247th
    // touching move, when its opacity is 246.
    paint->setOpacity(255);
    // If a layer starts at 0 and each call adds its 0.13, one part gives 246 times 0.13, about 32,
    // and three give about 96. The bar is therefore set to full when the last part is done.
    if (k == 3) rubBar->setPercentage(100);
    AudioEngine::instance().stopAll();
    kit::stopSound(sprayId);
    if (k == 3) sprayParticle->setVisible(false);
    // The paint layer is opaque now and stands in for the grey part, which is no longer needed
    // under it.
    greyPartThumb[k]->setVisible(false);
    const Vec2 particleAt[4] = {{}, {619, 502}, {731, 390}, {729, 304}};
    randomSound();
    if (k == 2) sprayParticle->setVisible(false);
    toolCome(15);
    toolEndPartical1();
    bigJobParticle->setPosition(D(particleAt[k].x, particleAt[k].y));
    if (k == 1) sprayParticle->setVisible(false);
    // Part 1 leads to step 51, part 2 to 53 and part 3 to 55. These are odd, so painting stops
    // until the next pick.
    step = 49 + 2 * k;
    if (k == 1) hintAt(0.8f, 51, 29);
    if (k == 3) {
        after(1, [this] {
            toolOut(7);
            // The bar's frame is parked far out on the layer after a second, which leaves the full
            // bar in view for a moment.
            rubBarFrame->setPosition(D(1200, 1200));
        });
        after(1, [this] { toolCome(3); });
        hintAt(1.5f, 55, 50);
    }
}

// The counterpart of turnPopupScrew for the bearing. The caller looks at the count right after
// this returns, so the count must be raised here at once and not in a timed action.
void truck::undoBearingScrew(int n) {
    const OldScrew& s = kOldScrews[n];
    ++bearingScrewCount;
    handTapHide();
    AudioEngine::instance().resume(screwId);
    wrench->setPosition(D(s.wrench.x, s.wrench.y));
    oldBearingScrew[n]->setOpacity(254);
    kit::playOnce("numberclick.mp3");
    wrench->runAction(repeat(rotateTo(2, 720), 2));
    oldBearingScrew[n]->runAction(repeat(rotateBy(2, 360), 2));
    auto stopScrew = call([this] { kit::stopSound(screwId); });
    // The first screw stops the sound before the wrench flies home, the others after it, half a
    // second later. The path is the same in both cases.
    if (n == 1)
        wrench->runAction(sequence({delay(2), stopScrew, moveTo(0.5f, pickPoint), hide()}));
    else
        wrench->runAction(sequence({delay(2), moveTo(0.5f, pickPoint), hide(), stopScrew}));
    // After the fourth screw the old bearing is next: the wrench is not offered again.
    wrenchThumb->runAction(sequence({delay(2.5f), show(), delay(1), call([this] {
                                         // Runs 3.5 seconds after the screw was hit. By then the
                                         // fourth screw has raised the count to 5, so step 62 is
                                         // written only while old screws remain.
                                         if (bearingScrewCount < 4) step = 62;
                                     })}));
    oldBearingScrew[n]->runAction(sequence({delay(2), hide()}));
    // The black screw appears at the moment the turning one is hidden, two seconds in, so the two
    // look like a single screw that comes loose and drops.
    blackScrew[n]->runAction(sequence({delay(2), show(), delay(0.2f), moveTo(0.3f, D(s.lands.x, s.lands.y)),
                                       kit::playAction("boltdrop.mp3"), hide()}));
    const Vec2 at = D(s.celebrate.x, s.celebrate.y);
    after(3, [this, at] {
        toolEndPartical();
        jobParticle->setPosition(at);
        randomSound();
    });
    // The wrench stays on the screw during the turning, because step 64 is not the dragging step.
    // This is also the value the closing of the job starts from.
    step = 64;
    stopHide(oldBearingScrewRing[n]);
}

void truck::tightenBearingScrew(int j) {
    const ScrewPoints& s = kNewBearingScrews[j];
    ++tightenedScrewCount;
    // The grey screw is replaced by the blue one, which does the turning. The wrench test works on
    // the opacity of the hidden one, so that is still set to 253 below.
    newBearingScrew[j]->runAction(sequence({hide()}));
    blueBearingScrew[j]->runAction(sequence({show()}));
    handTapHide();
    AudioEngine::instance().resume(screwId);
    wrench->setPosition(D(s.wrench.x, s.wrench.y));
    newBearingScrew[j]->setOpacity(253);
    kit::playOnce("numberclick.mp3");
    wrench->runAction(repeat(rotateTo(2, 720), 2));
    blueBearingScrew[j]->runAction(repeat(rotateBy(2, 360), 2));
    wrench->runAction(sequence({delay(2), call([this] { kit::stopSound(screwId); }), moveTo(0.5f, pickPoint), hide()}));
    // After the fourth screw the wheel is next: the wrench is not offered again.
    wrenchThumb->runAction(sequence({delay(2.5f), show(), call([this] {
                                         // Read after 2.5 seconds: with one to three screws tight
                                         // the wrench is offered again, with four the count is
                                         // already 5 and the step stays 73.
                                         if (tightenedScrewCount < 4) step = 71;
                                     })}));
    stopHide(newBearingScrewRing[j]);
    const Vec2 at = D(s.celebrate.x, s.celebrate.y);
    // The burst comes as the wrench stops turning and sets off for home, two seconds after the
    // hit.
    after(2, [this, at] {
        toolEndPartical();
        jobParticle->setPosition(at);
        randomSound();
    });
    step = 73;
}

void truck::tightenWheelScrew(int h) {
    const ScrewPoints& s = kWheelHoles[h];
    ++tightenedWheelScrewCount;
    handTapHide();
    AudioEngine::instance().resume(screwId);
    wrench->setPosition(D(s.wrench.x, s.wrench.y));
    // The third state of a wheel hole: from 254, filled, to 253, tightened. The caller tests for
    // 254, so this screw is done with.
    newWheelScrew[h]->setOpacity(253);
    kit::playOnce("numberclick.mp3");
    wrench->runAction(repeat(rotateTo(2, 720), 2));
    blueWheelScrew[h]->runAction(repeat(rotateBy(2, 360), 2));
    newWheelScrew[h]->runAction(sequence({hide()}));
    blueWheelScrew[h]->runAction(sequence({show()}));
    // The sound must end here, at two seconds, because the next pick cancels the actions still
    // running on the wrench, and a later stop could be lost with them.
    wrench->runAction(sequence({delay(2), call([this] { kit::stopSound(screwId); }), moveTo(0.5f, pickPoint), hide()}));
    wrenchThumb->runAction(sequence({delay(2.5f), show(), call([this] {
                                         // The fifth screw leaves the count at 5, so the step is
                                         // not set back to 77. The caller's own timer then moves
                                         // it on to 80.
                                         if (tightenedWheelScrewCount < 5) step = 77;
                                     })}));
    // Takes effect at once, so the next move neither drags the wrench away nor cancels the return
    // that was just started.
    step = 79;
    const Vec2 at = D(s.celebrate.x, s.celebrate.y);
    after(2.5f, [this, at] {
        toolEndPartical();
        jobParticle->setPosition(at);
        randomSound();
    });
    stopHide(newWheelScrewRing[h]);
}
