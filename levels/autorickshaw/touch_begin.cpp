// Touch began: the corner buttons, the tool picks and the jobs done by a single tap.
#include "levels/autorickshaw/level.h"
#include "levels/autorickshaw/nodes.h"
#include "levels/kit/fly_back.h"
#include "levels/kit/moves.h"
#include "levels/kit/pick.h"
#include "levels/kit/sound.h"
#include "levels/kit/step_call.h"

using namespace eng;
using namespace autorickshaw;

namespace {

bool hit(Node* n, Vec2 p) { return n->getBoundingBox().containsPoint(p); }
void stopAllSounds() { AudioEngine::instance().stopAll(); }

const Vec2 kPumpScrewAt[5] = {{}, {214, 566}, {815, 570}, {215, 229}, {813, 231}};
const Vec2 kTrayAt[5] = {{}, {130, 64}, {166, 64}, {200, 60}, {233, 62}};

}  // namespace

bool Auto::onTouchBegan(Touch* touch) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    kit::cornerButtonTaps({gameButton, levelButton, moreButton, nextButton, "genral_click.mp3"}, nextPress,
                          touchPoint);
    // The next job waits for the closings the last one left to run.
    if (closings.busy()) return true;
    if (!pick(stepNo)) tapJob(stepNo);
    return true;
}

bool Auto::pick(int step) {
    const Vec2 p = touchPoint;
    // `use`: the sprite that flies home for a thumbnail hidden meanwhile.
    auto take = [&](Sprite* s, const char* sound, int next, Sprite* use = nullptr) {
        // Only shown and at rest: a move of its own (a slide in, its job's way home) would go on
        // under the finger and after a let-go, and leave it beside its slot.
        if (!hit(s, p) || !(use ? kit::takeable(s, use) : kit::takeable(s))) return false;
        // Taken again while flying home: the move home, the hide and the resting look are
        // called off, so the tool stays in the hand.
        kit::cancelFlyBack(flying);
        flying = nullptr;
        handHide();
        arrowHide();
        if (sound) kit::playOnce(sound);
        stepNo = next;
        return true;
    };
    auto showAtTouch = [&](Sprite* s) {
        s->setPosition(p);
        s->setVisible(true);
    };
    auto wrenchPick = [&](int next, bool rings) {
        // Steps 27 and 43 come back while the wrench still turns the last screw and flies home;
        // until its thumbnail is back on the plate there is nothing to take. A wrench flying home
        // from a release is taken from its slot's box.
        if (!take(wrenchThumb, kPickSound, next, wrenchUse)) return false;
        wrenchThumb->setVisible(false);
        showAtTouch(wrenchUse);
        wrenchUse->runAction(rotateTo(0.1f, 0));
        if (rings)
            for (int k = 1; k <= 4; ++k) screwRings[k]->setVisible(true);
        return true;
    };
    auto upright = [](Sprite* s, float scale, float rotation) {
        s->setScale(scale);
        s->setRotation(rotation);
    };
    switch (step) {
        case 1:
            if (!take(keyThumb, kPickSound, 2, keyUse)) return false;
            keyThumb->setVisible(false);
            showAtTouch(keyUse);
            return true;
        case 4: return wrenchPick(6, true);
        case 27: return wrenchPick(28, false);
        case 43: return wrenchPick(44, true);
        case 10:
            if (!take(pickDriver, kPickSound, 11)) return false;
            upright(pickDriver, 1, 0);
            pickDriver->setPosition(p);
            return true;
        case 12:
            // A release in the moments after the last spot is clean comes back here: the spots are
            // hidden by then, and picking the tissue again would bring back the rub bar for good.
            if (!oilDirts[1]->isVisible()) return false;
            if (!take(tissueBox, "tissuePull.mp3", 13)) return false;
            showAtTouch(tissueUse);
            toolIN(5);
            return true;
        case 14:
        case 18:
            if (!take(screwdriver, kPickSound, step + 1)) return false;
            if (step == 18)
                for (int k = 1; k <= 2; ++k) boltRings[k]->setVisible(true);
            upright(screwdriver, 1, 0);
            return true;
        case 16:
            if (!take(fixingPlate, nullptr, 17)) return false;
            upright(fixingPlate, 1, 0);
            fixingPlate->setPosition(p);
            return true;
        case 20:
            if (!take(brokenSpring, kPickSound, 21)) return false;
            springRing->setVisible(false);
            return true;
        case 22:
            if (!take(newSpring, kPickSound, 23)) return false;
            clutchPlateUp->setPosition(Down(512, 387));
            return true;
        case 24:
            if (!take(hammer, kPickSound, 25)) return false;
            upright(hammer, 1, 0);
            return true;
        case 32:
            if (!take(weldingTool, kPickSound, 33)) return false;
            centerRing->setVisible(true);
            weldingTool->setScale(1);
            weldingTool->setFlippedX(false);
            weldingTool->setAnchorPoint(Vec2(0, 1));
            return true;
        case 34:
            if (!take(caulkingGun, kPickSound, 35)) return false;
            caulkingGun->setScale(1);
            return true;
        case 37: return take(dirtySwashPlate, kPickSound, 38);
        case 40:
            if (!take(newSwashPlate, kPickSound, 41)) return false;
            upright(newSwashPlate, 1, 0);
            return true;
        case 46: {
            if (!hit(brushUse, p) || !kit::takeable(brushUse)) return false;
            // A fresh pick replaces the work sound; the old id must not be left playing.
            if (workSoundId >= 0) kit::stopSound(workSoundId);
            workSoundId = loop("towel_wipe 2.mp3");
            AudioEngine::instance().pause(workSoundId);
            take(brushUse, kPickSound, 47);
            brushUse->setScale(1);
            toolIN(5);
            return true;
        }
        case 49:
            if (!take(waterBottle, kPickSound, 50)) return false;
            upright(waterBottle, 1, 15);
            return true;
        case 53:
            if (!take(spray, kPickSound, 54)) return false;
            spray->setFlippedX(false);
            upright(spray, 1, 0);
            return true;
        case 56: return take(paintGun, kPickSound, 57);
        case 59: return take(gasRemoveCap, kPickSound, 60);
        case 63:
        case 65: {
            Sprite* part = step == 63 ? bulbPiece : brokenBulb;
            if (!take(part, kPickSound, step + 1)) return false;
            part->setLocalZOrder(part->getLocalZOrder() + 6);
            return true;
        }
        case 67:
            if (!take(newBulb, kPickSound, 68)) return false;
            upright(newBulb, 1, 0);
            return true;
    }
    return false;
}

bool Auto::tapJob(int step) {
    const Vec2 p = touchPoint;
    switch (step) {
        case 0:
            if (!hit(targetBoxes[1], p)) return false;
            handHide();
            kit::playOnce("pop_up_open.mp3");
            autoBack->runAction(sequence({scaleTo(0.5f, 1), call([this] {
                                              lockKeyBox->setVisible(true);
                                              for (int k = 1; k <= 2; ++k) rearLights[k]->setVisible(true);
                                              handoneway(1);
                                              toolIN(1);
                                          })}));
            stepNo = 1;
            return true;
        case 8: {
            if (!hit(wireGrid, p)) return false;
            handHide();
            subCount = 0;
            wireGrid->setRotation(30);
            wireGrid->setScale(0.7f);
            hand->stopAllActions();
            const Vec2 away = wireGrid->getPosition() + Vec2(-500, -1000);
            wireGrid->runAction(sequence({delay(0.5f), spawn({moveTo(2, away), rotateTo(2, 300)}), call([this] {
                                              arrowjump(4);
                                              stepNo = 9;
                                          })}));
            for (int k = 1; k <= 4; ++k) gridHoles[k]->setVisible(false);
            kit::playOnce("item_dust.mp3");
            stepNo = kBusy;
            return true;
        }
        case 9:
            if (!hit(insideObjects[2], p)) return false;
            handHide();
            for (Sprite* s : {popupBack, popupFrame, clutchPlateBg, clutchPlateUp, clutchPlateBack})
                s->runAction(scaleTo(1, 1));
            after(1, [this] {
                brokenSpring->runAction(scaleTo(0.5f, 1));
                for (int k = 1; k <= 3; ++k) oilDirts[k]->runAction(scaleTo(0.1f, 1));
                for (int k = 1; k <= 2; ++k) brakePlates[k]->runAction(scaleTo(0.5f, 1));
            });
            kit::playOnce("pop_up_open.mp3");
            after(1.5f, [this] {
                toolIN(3);
                handoneway(3);
            });
            stepNo = 10;
            return true;
        case 26:
            if (!hit(insideObjects[3], p)) return false;
            handHide();
            subCount = 0;
            kit::playOnce("pop_up_open.mp3");
            for (Sprite* s : {pumpOpen, pumpClosed, popupBack, popupFrame}) s->runAction(scaleTo(1, 1));
            for (int k = 1; k <= 4; ++k) {
                gridScrews[k]->setLocalZOrder(gridScrews[k]->getLocalZOrder() + 2);
                pumpBoltHoles[k]->setLocalZOrder(gridScrews[k]->getLocalZOrder() + 2);
                gridScrewHeads[k]->setLocalZOrder(gridScrews[k]->getLocalZOrder() + 2);
                trayScrews[k]->setVisible(false);
                gridScrews[k]->setOpacity(255);
            }
            after(1, [this] {
                for (int k = 1; k <= 4; ++k) {
                    gridScrews[k]->setPosition(D(kPumpScrewAt[k].x, kPumpScrewAt[k].y));
                    gridScrewHeads[k]->setPosition(D(kPumpScrewAt[k].x, kPumpScrewAt[k].y));
                    trayScrews[k]->setPosition(D(kTrayAt[k].x, kTrayAt[k].y));
                }
            });
            for (int k = 1; k <= 4; ++k)
                after(1.1f, [this, k] {
                    screwRings[k]->setPosition(gridScrews[k]->getPosition());
                    gridScrews[k]->setVisible(true);
                });
            after(2, [this] {
                toolIN(2);
                handoneway(9);
            });
            stepNo = 27;
            return true;
        case 30:
            if (!hit(pumpClosed, p)) return false;
            handHide();
            hand->stopAllActions();
            for (Sprite* s : {pumpDoor, crack, dirtySwashPlate, yellowPatch, greenPatch}) s->setVisible(true);
            pumpClosed->setVisible(false);
            after(1, [this] {
                arrowjump(6);
                stepNo = 31;
            });
            for (int k = 1; k <= 4; ++k) pumpBoltHoles[k]->setVisible(false);
            kit::playOnce("item_dust.mp3");
            stepNo = kBusy;
            return true;
        case 31:
            if (!hit(greenPatch, p)) return false;
            handHide();
            greenPatch->setRotation(0);
            greenPatch->setPosition(D(484, 489));
            after(2, [this] {
                toolIN(11);
                handoneway(10);
            });
            kit::playOnce("metal_Plate_Place.mp3");
            stepNo = 32;
            return true;
        case 42:
            if (!hit(pumpDoor, p)) return false;
            handHide();
            pumpClosed->setVisible(true);
            kit::playOnce(kPickSound);
            pumpDoor->setVisible(false);
            toolIN(2);
            for (Sprite* s : {newSwashPlate, yellowPatch, greenPatch}) s->setVisible(false);
            newSwashPlate->setLocalZOrder(newSwashPlate->getLocalZOrder() - 6);
            after(1, [this] {
                for (int k = 1; k <= 4; ++k) {
                    // A screw turned in meanwhile (its head marked) keeps its head away.
                    if (gridScrewHeads[k]->getOpacity() != 255) continue;
                    gridScrewHeads[k]->setPosition(D(kPumpScrewAt[k].x, kPumpScrewAt[k].y));
                    gridScrewHeads[k]->setVisible(true);
                }
            });
            for (int k = 1; k <= 4; ++k) {
                gridScrews[k]->setOpacity(255);
                gridScrewHeads[k]->setOpacity(255);
                // On the places the heads come back to, not where they stand now (far below).
                screwRings[k]->setPosition(D(kPumpScrewAt[k].x, kPumpScrewAt[k].y));
            }
            stepNo = 43;
            kit::closeInStep(this, 1, stepNo, [this] { handoneway(9); });  // not over the wrench in the hand
            return true;
        case 45:
            if (!hit(insideObjects[5], p)) return false;
            handHide();
            kit::playOnce("pop_up_open.mp3");
            rubBar->setPercentage(0);
            for (Node* n : {static_cast<Node*>(cylinderPopup), static_cast<Node*>(popupBack),
                            static_cast<Node*>(popupFrame)})
                n->runAction(scaleTo(1, 1));
            after(1.5f, [this] {
                handoneway(14);
                toolIN(15);
            });
            stepNo = 46;
            return true;
        case 48: {
            if (!hit(gasRemoveCap, p)) return false;
            handHide();
            capPath.end = D(573, 148);
            capPath.control1 = D(356, 582);
            capPath.control2 = D(651, 756);
            auto* frames = FrameAnimation::create({"cylinder_gas_remove_butch_1.png", "cylinder_gas_remove_butch_2.png",
                                                   "cylinder_gas_remove_butch_1.png", "cylinder_gas_remove_butch_2.png"},
                                                  0.1f);
            gasRemoveCap->runAction(sequence({show(), animate(frames), moveTo(1, D(356, 576)),
                                              jumpTo(0.2f, D(356, 592), 40, 2), kit::playAction("metal_thrown.mp3"),
                                              bezierTo(1, capPath)}));
            Action* puff = sequence({moveTo(0.1f, D(362, 616)), fadeIn(0.5f), spawn({moveTo(0.5f, D(362, 690)), fadeOut(0.5f)})});
            smoke->runAction(sequence({delay(3.5f), repeat(puff, 2)}));
            kit::playOnce("Screw Fitting.mp3");
            after(5.9f, [this] {
                gasRemoveCap->setVisible(false);
                after(1, [this] {
                    toolIN(16);
                    handoneway(15);
                    stepNo = 49;
                });
            });
            stepNo = kBusy;
            return true;
        }
        case 51: {
            if (!hit(pressureWheel, p)) return false;
            handHide();
            pressureWheel->runAction(rotateBy(3, 360));
            std::vector<Action*> needle;
            for (float deg : {90.f, 20.f, 50.f, 150.f, 10.f, 50.f}) needle.push_back(rotateTo(0.5f, deg));
            needle.push_back(delay(1));
            needle.push_back(call([this] { toolOUT(14); }));
            needle.push_back(delay(0.5f));
            needle.push_back(call([this] {
                toolIN(18);
                arrowjump(11);
                stepNo = 52;
            }));
            meterParts[1]->runAction(sequence(needle));
            kit::playOnce("Screw Fitting.mp3");
            stepNo = kBusy;
            return true;
        }
        case 52: {
            if (!hit(targetBoxes[7], p)) return false;
            handHide();
            loop("waterPouring.mp3");
            meterParts[1]->runAction(sequence({rotateTo(0.2f, 90), rotateTo(0.2f, 5), rotateTo(0.2f, 40)}));
            std::vector<std::string> files;
            for (int d = 1; d <= 7; ++d) files.push_back("water_remove_pipe_" + std::to_string(d) + ".png");
            files.push_back("water_remove_pipe_1.png");
            std::vector<Action*> seq;
            for (int i = 0; i < 3; ++i) {
                seq.push_back(show());
                seq.push_back(animate(FrameAnimation::create(files, 0.3f)));
            }
            seq.push_back(delay(1));
            seq.push_back(call(stopAllSounds));
            seq.push_back(delay(0.5f));
            seq.push_back(call([this] { toolOUT(15); }));
            seq.push_back(delay(2));
            seq.push_back(call([this] { toolIN(19); }));
            seq.push_back(delay(3));
            seq.push_back(call([this] {
                goodLabel->setVisible(true);
                celebrateAt(goodLabel);
            }));
            seq.push_back(delay(1.5f));
            seq.push_back(call([this] { toolOUT(16); }));
            seq.push_back(delay(1.5f));
            seq.push_back(call([this] {
                toolIN(20);
                handoneway(14);
                stepNo = 53;
            }));
            waterRemovePipe->runAction(sequence(seq));
            stepNo = kBusy;
            return true;
        }
        case 55:
            if (!hit(targetBoxes[9], p)) return false;
            handHide();
            loop("targetDetected 19.mp3");
            detectorPlugOut->setVisible(false);
            detectorPlugIn->setVisible(true);
            celebrateAt(detectorPlugIn);
            sprayLiquid->runAction(sequence({delay(1.5f), scaleTo(3, 0), call(stopAllSounds)}));
            after(4.6f, [this] {
                toolOUT(20);
                after(2, [this] {
                    toolIN(22);
                    handoneway(16);
                });
            });
            stepNo = 56;
            return true;
        case 58: {
            if (!hit(targetBoxes[10], p)) return false;
            handHide();
            // The pipe may still be sliding in: this move replaces that slide.
            kit::moveReplacing(gasFillPipe, kit::kMoveTag, moveTo(1, D(504, 493)));
            std::vector<Action*> needle;
            for (float deg : {90.f, 20.f, 50.f, 150.f, 10.f}) needle.push_back(rotateTo(0.5f, deg));
            meterParts[1]->runAction(sequence(needle));
            celebrateAt(targetBoxes[10]);
            loop("pumping_air.mp3");
            after(4, [this] {
                stopAllSounds();
                toolOUT(19);
                after(1, [this] {
                    gasRemoveCap->setVisible(true);
                    handoneway(17);
                    stepNo = 59;
                });
            });
            stepNo = kBusy;
            return true;
        }
        case 61:
            if (!hit(rearLights[1], p) && !hit(rearLights[2], p)) return false;
            handHide();
            for (Node* n : {static_cast<Node*>(lightPopup), static_cast<Node*>(popupBack),
                            static_cast<Node*>(popupFrame)})
                n->runAction(scaleTo(1, 1));
            kit::playOnce("pop_up_open.mp3");
            lightPanel->runAction(scaleTo(1.2f, 1));
            lightPanel->runAction(spawn({scaleTo(1, 1), moveTo(1, D(494, 386))}));
            bulbScrew->runAction(sequence({delay(1), call([this] {
                                               bulbScrew->setVisible(true);
                                               brokenBulb->setVisible(true);
                                               bulbPiece->setVisible(true);
                                           })}));
            after(2, [this] {
                arrowjump(14);
                stepNo = 62;
            });
            stepNo = kBusy;
            return true;
        case 62: {
            if (!hit(lightPanel, p)) return false;
            handHide();
            kit::playOnce(kPickSound);
            const Vec2 below = lightPanel->getPosition() - Vec2(0, 1000);
            lightPanel->runAction(sequence({delay(1), jumpTo(0.5f, D(489, 434), 20, 1),
                                            spawn({moveTo(0.5f, below), rotateBy(0.5f, 360)}), call([this] {
                                                toolIN(8);
                                                handoneway(18);
                                                stepNo = 63;
                                            })}));
            stepNo = kBusy;
            return true;
        }
        case 69:
            if (!hit(lightPanel, p)) return false;
            handHide();
            kit::playOnce("pop_up_open.mp3");
            for (Sprite* s : {popupBack, popupFrame, lightPanelBg, lightPanel, bulbScrew, litBulb, lightGlow, newBulb})
                s->runAction(scaleTo(1, 0));
            after(2, [this] {
                kit::playOnce("item_dust.mp3");
                wireGrid->runAction(sequence({moveTo(1, D(521, 288)), call([this] {
                                                  wireGrid->setRotation(0);
                                                  wireGrid->setScale(1);
                                              })}));
                after(0.5f, [this] {
                    celebrateAt(wireGrid);
                    stepNo = 71;
                    arrowjump(15);
                });
            });
            stepNo = 70;
            return true;
        case 71:
            if (!hit(doorOpen, p)) return false;
            handHide();
            kit::playOnce(kPickSound);
            lockKeyBox->setVisible(true);
            for (Sprite* s : {doorOpen, insideView, insideShadow, wireGrid}) s->setVisible(false);
            for (int k = 1; k <= 5; ++k) insideObjects[k]->setVisible(false);
            kit::playOnce("great_job-01.mp3");
            autoBack->runAction(sequence({delay(1), spawn({scaleTo(0.5f, 0), call([this] {
                                                               lockKeyBox->setVisible(false);
                                                               for (int k = 1; k <= 2; ++k) rearLights[k]->setVisible(false);
                                                               for (Sprite* s : {insideView, insideShadow, wireGrid})
                                                                   s->setVisible(false);
                                                               for (int k = 1; k <= 5; ++k) insideObjects[k]->setVisible(false);
                                                               for (int k = 1; k <= 4; ++k) gridScrews[k]->setVisible(false);
                                                           })})}));
            after(1.5f, [this] {
                levelEndParticle = ParticleSystem::create("full_screen.plist");
                levelEndParticle->setScale(DS());
                levelEndParticle->setPosition(D(502, 403));
                levelEndParticle->setDuration(1.5f);
                addChild(levelEndParticle);
                kit::playOnce("Claping.mp3");
            });
            nextButton->setVisible(true);
            nextButton->setPosition(D(963, 703));
            stepNo = 72;
            return true;
    }
    return false;
}
