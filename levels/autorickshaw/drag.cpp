// Touch moved: the picked tool or part follows the finger and is tested against its target; a hit
// runs the job, its celebration and praise voice, plate out and in, the next hint and step.
#include "levels/autorickshaw/level.h"
#include "levels/autorickshaw/nodes.h"
#include "levels/kit/moves.h"
#include "levels/kit/rub_bar.h"
#include "levels/kit/step_call.h"
#include "levels/kit/sound.h"

using namespace eng;
using namespace autorickshaw;

namespace {

// Compares the two boxes as they stand, so both nodes must share one coordinate space. Visibility
// is not looked at: a hidden node still counts as a hit, and callers rely on opacity marks or the
// step number to rule one out.
bool overlaps(Node* a, Node* b) { return a->getBoundingBox().intersects(b->getBoundingBox()); }
// Takes the point in design units and converts it with D(), so callers write plain layout numbers
// whatever the screen size.
bool containsDesign(Node* n, float x, float y) { return n->getBoundingBox().containsPoint(D(x, y)); }
void stopAllSounds() { AudioEngine::instance().stopAll(); }

// Where the wrench is put while it turns screw k, in design units. Screws are counted from 1, so
// entry 0 is an empty filler and must stay, or each snap would land on the neighbouring screw.
const Vec2 kGridSnap[5] = {{}, {207, 444}, {829, 441}, {205, 138}, {831, 140}};
const Vec2 kPumpSnap[5] = {{}, {212, 559}, {814, 565}, {214, 224}, {813, 228}};

}  // namespace

namespace autorickshaw {
// Rub steps of the two rub jobs (percent of the bar per hitting move and dirt).
inline constexpr double kTissueRub = 0.1349;
// Tied to the opacity countdown in case 47. Dust starting at 255 needs 240 hits to reach 15, and
// 240 x 0.4048 gives about 97 percent, so the bar is nearly full when the job ends. A change to
// the opacity step or the end limit needs a new value here.
inline constexpr double kBrushRub = 0.4048;
}  // namespace autorickshaw

// Puts the finger into layer space, keeps it in touchPoint for wrenchJob, and picks the work by
// stepNo. Steps without a case, kBusy among them, ignore the move. That is what locks a tool in
// place: a job that changes stepNo stops the finger from dragging the tool out of its animation or
// starting the job twice.
void Auto::onTouchMoved(Touch* touch) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    const Vec2 p = touchPoint;
    const float ds = DS();
    switch (stepNo) {
        case 2:
            keyUse->setPosition(p);
            // The move comes before the test here and in the cases below, because the box that is
            // tested depends on the new position.
            if (overlaps(keyUse, lockKeyBox)) otherDragJob(2);
            break;
        case 6:
        case 28:
        // The wrench is not moved here; wrenchJob places it from touchPoint, since it sets the
        // anchor first.
        case 44: wrenchJob(stepNo); break;
        case 11:
            pickDriver->setPosition(p);
            if (overlaps(pickDriver, targetBoxes[2])) otherDragJob(11);
            break;
        case 13: {
            tissueUse->setPosition(p);
            // There is no break after a hit, so one move can wipe several overlapping dirts, and
            // each of them adds its own share to the bar.
            for (int k = 1; k <= 3; ++k) {
                Sprite* dirt = oilDirts[k];
                if (dirt->getOpacity() < 10 || !overlaps(tissueUse, dirt)) continue;
                // The test above lets nothing under 10 through, so the subtraction cannot wrap
                // round below zero.
                dirt->setOpacity(uint8_t(dirt->getOpacity() - 1));
                // The wipe clip restarts only once the last one has had its length.
                if (tissueUse->getNumberOfRunningActions() == 0) {
                    kit::playOnce("towel_wipe 2.mp3");
                    tissueUse->runAction(delay(0.77f));
                }
                rubBar->setVisible(true);
                kit::addRub(rubBar, kTissueRub);
                // The last faint rest is cleared in one go: a dirt at 16 drops to 15 and then
                // straight to 0. From there the opacity test at the top of the loop skips it.
                if (dirt->getOpacity() <= 15) {
                    stopAllSounds();
                    kit::playOnce("ParticleSound1.mp3");
                    dirt->setOpacity(0);
                }
            }
            // The step stays 13 for another 1.5 seconds, so further moves come back to this test
            // with all three dirts at 0. The visibility of dirt 1 is the latch: the loop at the
            // end of the block hides the dirts, and the ending is not started again.
            if (oilDirts[1]->getOpacity() == 0 && oilDirts[2]->getOpacity() == 0 && oilDirts[3]->getOpacity() == 0 &&
                oilDirts[1]->isVisible()) {
                after(1, [this] {
                    toolOUT(4);
                    toolOUT(5);
                });
                stopAllSounds();
                handHide();
                kit::playOnce("wonderful-01.mp3");
                after(1.5f, [this] {
                    // The dirt is hidden by now, but celebrateAt needs just its position.
                    celebrateAt(oilDirts[3]);
                    toolIN(6);
                    handoneway(5);
                    stepNo = 14;
                });
                for (int k = 1; k <= 3; ++k) oilDirts[k]->setVisible(false);
            }
            break;
        }
        case 15:
        case 19:
            screwdriver->setPosition(p);
            // The probe stands for the tip of the tool, which is not where the finger holds it.
            // The offset is in design units and grows with the scale: at a scale of 2 it is (-28,
            // 32). It must be set before otherDragJob, whose cases 15 and 19 test the probe.
            tipProbe->setPosition(p + Vec2(-14, 16) * ds);
            otherDragJob(stepNo);
            break;
        case 17:
            fixingPlate->setPosition(p);
            if (overlaps(fixingPlate, targetBoxes[3])) otherDragJob(17);
            break;
        case 21:
            brokenSpring->setPosition(p);
            if (overlaps(brokenSpring, targetBoxes[4])) dustbinDrop(21, brokenSpring);
            break;
        case 23:
            newSpring->setPosition(p);
            if (overlaps(newSpring, targetBoxes[5])) otherDragJob(23);
            break;
        case 25:
            hammer->setPosition(p);
            if (overlaps(hammer, targetBoxes[6])) otherDragJob(25);
            break;
        case 33:
            weldingTool->setPosition(p);
            // The probe has another offset for this tool. Every step that tests tipProbe places it
            // anew, as it is shared between tools and would otherwise still stand where the last
            // one left it.
            tipProbe->setPosition(p + Vec2(2, -23) * ds);
            if (overlaps(tipProbe, greenPatch)) otherDragJob(33);
            break;
        case 35:
            caulkingGun->setPosition(p);
            if (overlaps(caulkingGun, crack)) otherDragJob(35);
            break;
        case 38:
            dirtySwashPlate->setPosition(p);
            // Full opacity means the plate has not been dropped yet. dustbinDrop lowers it to 254,
            // too little to see but enough to fail this test.
            if (dirtySwashPlate->getOpacity() == 255 && overlaps(dirtySwashPlate, targetBoxes[4]))
                dustbinDrop(38, dirtySwashPlate);
            break;
        case 41:
            newSwashPlate->setPosition(p);
            // The plate's box has to cover one of two design points, which asks for a closer fit
            // than touching a target box would.
            if (containsDesign(newSwashPlate, 438, 412) || containsDesign(newSwashPlate, 468, 324)) otherDragJob(41);
            break;
        case 47:
            brushUse->setPosition(p);
            // Below 10 the dust counts as gone. The ending sets it to 0 while the step stays 47
            // for two more seconds, so later moves take the else branch and cannot run the ending
            // again.
            if (brushDust->getOpacity() >= 10 && overlaps(brushUse, brushDust)) {
                brushDust->setOpacity(uint8_t(brushDust->getOpacity() - 1));
                AudioEngine::instance().resume(workSoundId);
                rubBar->setVisible(true);
                kit::addRub(rubBar, kBrushRub);
                dustFall->setVisible(true);
                if (brushDust->getOpacity() <= 15) {
                    // The id is cleared together with the sound, so that no old id is left behind
                    // in workSoundId for later code to resume.
                    kit::stopSound(workSoundId);
                    workSoundId = -1;
                    // The rub steps do not add up to exactly 100, so the bar is filled by hand at
                    // the end.
                    rubBar->setPercentage(100);
                    brushDust->setOpacity(0);
                    dustFall->setVisible(false);
                    celebrateAt(gasBottle);
                    kit::playOnce("awesome.mp3");
                    after(2, [this] {
                        toolOUT(5);
                        toolOUT(12);
                        arrowjump(9);
                        stepNo = 48;
                    });
                }
            } else {
                dustFall->setVisible(false);
            }
            break;
        case 50:
            waterBottle->setPosition(p);
            if (containsDesign(waterBottle, 329, 590) || containsDesign(waterBottle, 385, 590)) otherDragJob(50);
            break;
        case 54:
            spray->setPosition(p);
            if (overlaps(spray, targetBoxes[8])) otherDragJob(54);
            break;
        case 57:
            paintGun->setPosition(p);
            if (overlaps(paintGun, brokenPart)) otherDragJob(57);
            break;
        case 60:
            gasRemoveCap->setPosition(p);
            if (overlaps(gasRemoveCap, targetBoxes[10])) otherDragJob(60);
            break;
        case 64:
            bulbPiece->setPosition(p);
            if (overlaps(bulbPiece, targetBoxes[4])) dustbinDrop(64, bulbPiece);
            break;
        case 66:
            brokenBulb->setPosition(p);
            if (overlaps(brokenBulb, targetBoxes[4])) dustbinDrop(66, brokenBulb);
            break;
        case 68:
            newBulb->setPosition(p);
            if (overlaps(newBulb, targetBoxes[11])) otherDragJob(68);
            break;
    }
}

// Turns one screw per hit for three steps: 6 and 28 take screws out, 44 puts them in. Opacity
// serves as the state of a screw: 255 is untouched, 254 just hit, 253 done. subCount counts the
// hits, and the fourth one runs the ending of the step. The tests use the step argument, which
// stays the same while stepNo changes below.
void Auto::wrenchJob(int step) {
    const Vec2 p = touchPoint;
    // The position refers to the anchor, so the anchor is set first; the finger then holds the
    // wrench at this point of the picture.
    wrenchUse->setAnchorPoint(Vec2(0.7f, 0.8f));
    wrenchUse->setPosition(p);
    tipProbe->setPosition(p + Vec2(3, 3) * DS());
    const Vec2* snap = step == 6 ? kGridSnap : kPumpSnap;
    // Step 28 leaves the gridScrews marked at 253, so step 44 keeps its marks on the
    // gridScrewHeads instead.
    auto mark = [&](int k) { return step == 44 ? gridScrewHeads[k] : gridScrews[k]; };
    for (int k = 1; k <= 4; ++k) {
        // Step 6 asks for the probe near the finger to meet the screw; the two pump steps accept
        // any part of the wrench's box. The hit is tested against gridScrews in step 44 too,
        // although its marks are on the heads.
        const bool hitScrew = step == 6 ? overlaps(tipProbe, gridScrews[k]) : overlaps(wrenchUse, gridScrews[k]);
        if (!hitScrew || mark(k)->getOpacity() != 255) continue;
        ++subCount;
        mark(k)->setOpacity(254);
        wrenchUse->setOpacity(step == 6 ? 254 : step == 28 ? 253 : 252);
        screwRings[k]->setPosition(kPark);
        // Finds the screw just marked 254, closes it at 253 and puts the wrench on it. For screw 2
        // in step 6 the mark goes 255, 254, 253 and the wrench lands on D(829, 441).
        for (int j = 1; j <= 4; ++j)
            if (mark(j)->getOpacity() == 254) {
                mark(j)->setOpacity(253);
                wrenchUse->setPosition(D(snap[j].x, snap[j].y));
            }
        // Holds off the finger while the wrench turns. The first three screws open the step again
        // further down; after the fourth it stays busy until the ending sets the next step.
        stepNo = kBusy;
        const bool last = subCount == 4;
        Sprite* screw = gridScrews[k];
        Sprite* head = gridScrewHeads[k];
        // Runs as an action of its own next to the sequence that calls it, so the wrench travels
        // home while that sequence is still waiting and straightening it.
        auto wrenchHome = [this] {
            wrenchUse->runAction(sequence({moveTo(0.5f, D(239, 105)), hide(), call([this] { wrenchThumb->setVisible(true); })}));
        };
        // The position is read when this is called, not when it is defined, so the head drops from
        // wherever it is at that time.
        auto headAway = [head] {
            head->runAction(sequence({moveTo(1, head->getPosition() - Vec2(0, 2000)), hide()}));
        };
        if (step == 6) {
            screw->runAction(rotateBy(2, 360));
            Sprite* holeK = gridHoles[k];
            // The wrench and the screw both turn for 2 seconds, so the swap from screw to loose
            // head with an open hole comes just as the turning ends.
            wrenchUse->runAction(sequence({rotateBy(2, 360), call([this, screw, head, holeK, wrenchHome] {
                                               kit::playOnce("perfect-03.mp3");
                                               screw->setVisible(false);
                                               head->setVisible(true);
                                               holeK->setVisible(true);
                                               celebrateAt(holeK);
                                               wrenchHome();
                                           }),
                                           delay(0.5f), call(headAway), rotateTo(0.1f, 0)}));
        } else if (step == 28) {
            Sprite* holeK = pumpBoltHoles[k];
            wrenchUse->runAction(sequence({rotateBy(2, 360), call([this, screw, head, holeK, wrenchHome] {
                                               screw->setVisible(false);
                                               head->setVisible(true);
                                               holeK->setVisible(true);
                                               celebrateAt(holeK);
                                               wrenchHome();
                                           }),
                                           delay(0.5f), rotateTo(0.1f, 0), call([headAway] {
                                               kit::playOnce("perfect-03.mp3");
                                               headAway();
                                           })}));
        } else {
            // The reverse of the two removing steps: the screw is shown from the start and turns
            // in, and its hole is covered when the turn is over.
            head->setVisible(false);
            screw->setVisible(true);
            screw->runAction(rotateBy(2, 360));
            Sprite* holeK = pumpBoltHoles[k];
            // Once the fourth screw is in (the count is back at 0) the step stays busy until the
            // cylinder is offered: a wrench picked in between would be left in the hand.
            wrenchUse->runAction(sequence({rotateBy(2, 360), call([this, screw, head, holeK] {
                                               head->setVisible(false);
                                               screw->setVisible(true);
                                               holeK->setVisible(false);
                                               celebrateAt(screw);
                                               kit::playOnce("perfect-03.mp3");
                                               if (subCount != 0) stepNo = 43;
                                           }),
                                           delay(0.5f), rotateTo(0.1f, 0), moveTo(0.5f, D(239, 105)), call([this] {
                                               wrenchUse->setVisible(false);
                                               wrenchThumb->setVisible(true);
                                               if (subCount != 0) stepNo = 43;
                                           })}));
        }
        kit::playOnce("Screw Fitting.mp3");
        if (!last) {
            if (step == 6) {
                // Only while the job still runs: a later screw may have finished it meanwhile.
                after(3, [this] {
                    if (stepNo == kBusy && subCount != 0) stepNo = 4;
                });
            } else {
                // The pump steps can be picked up again at once, while the wrench is still
                // turning; step 6 waits 3 seconds.
                stepNo = step == 28 ? 27 : 43;
            }
            continue;
        }
        // Happens at once, long before the timed callbacks above run. They read 1 to 3 as more
        // screws to come and 0 as job finished, so this reset must not be put off into the ending.
        subCount = 0;
        if (step == 6) {
            stepNo = kBusy;
            handHide();
            runAction(beats({{3,
                              [this] {
                                  toolOUT(2);
                                  kit::playOnce("great_job-01.mp3");
                              }},
                             {2, [this] {
                                  arrowjump(3);
                                  stepNo = 8;
                              }}}));
        } else if (step == 28) {
            // stepNo is still kBusy from the hit, so nothing can be picked until step 30 is set
            // here.
            runAction(beats({{2,
                              [this] {
                                  toolOUT(2);
                                  kit::playOnce("wonderful-01.mp3");
                              }},
                             {0.5f, [this] {
                                  arrowjump(3);
                                  stepNo = 30;
                              }}}));
        } else {
            stepNo = kBusy;
            runAction(beats({{2.5f,
                              [this] {
                                  toolOUT(2);
                                  kit::playOnce("awesome.mp3");
                              }},
                             {1, [this] {
                                  for (Sprite* s : {pumpOpen, pumpClosed, yellowPatch, greenPatch, newSwashPlate, popupBack,
                                                    popupFrame})
                                      s->runAction(scaleTo(0.5f, 0));
                                  // Set before closeInStep, which is handed the step. Its wait of
                                  // 0.5 seconds equals the time the popup takes to shrink.
                                  stepNo = 45;
                                  // The screws are not in the list that shrinks, so they are
                                  // hidden directly or they would be left standing over the closed
                                  // popup.
                                  for (int j = 1; j <= 4; ++j) gridScrews[j]->setVisible(false);
                                  kit::closeInStep(this, 0.5f, stepNo, [this] { arrowjump(8); });
                              }}}));
        }
    }
}

// One throw for four parts: old spring (21), swash plate (38), bulb piece (64) and broken bulb
// (66, the default branch). The first block prepares the part, the switch picks what follows, and
// the shared animation at the end calls it after the part has vanished.
void Auto::dustbinDrop(int step, Sprite* part) {
    if (step == 21) {
        part->setLocalZOrder(part->getLocalZOrder() + 6);
        springRing->setVisible(false);
    } else if (step == 38) {
        // One above the dustbin, so the plate is drawn in front of it during the throw.
        part->setLocalZOrder(dustbin->getLocalZOrder() + 1);
        // Fails the test for 255 in case 38 of onTouchMoved, which marks the plate as already
        // thrown.
        part->setOpacity(254);
    } else if (step == 64) {
        handHide();
    }
    part->setPosition(D(109, 165));
    std::function<void()> done;
    switch (step) {
        case 21:
            // Unlike the other three endings this one sets no step: stepNo keeps the 22 given at
            // the bottom.
            done = [this] {
                celebrateAt(targetBoxes[4]);
                runAction(beats({{1, [this] { toolOUT(7); }}, {2, [this] {
                                                                    toolIN(9);
                                                                    handoneway(7);
                                                                }}}));
            };
            break;
        case 38:
            done = [this] {
                kit::playOnce("wonderful-01.mp3");
                celebrateAt(targetBoxes[4]);
                runAction(beats({{1, [this] { toolOUT(7); }}, {2, [this] {
                                                                    toolIN(14);
                                                                    handoneway(13);
                                                                    stepNo = 40;
                                                                }}}));
            };
            break;
        case 64:
            // The dustbin's plate is not sent out here, because step 66 throws the rest of the
            // bulb into the same bin. The default branch below sends it out after that.
            done = [this] {
                celebrateAt(targetBoxes[4]);
                runAction(beats({{1, [this] {
                                      kit::playOnce("wonderful-01.mp3");
                                      handoneway(19);
                                      stepNo = 65;
                                  }}}));
            };
            break;
        default:
            done = [this] {
                celebrateAt(targetBoxes[4]);
                runAction(beats({{1.5f,
                                  [this] {
                                      toolOUT(7);
                                      kit::playOnce("wonderful-01.mp3");
                                  }},
                                 {2, [this] {
                                      toolIN(24);
                                      handoneway(20);
                                      stepNo = 67;
                                  }}}));
            };
    }
    // A short hop of 0.5 seconds over the bin, then 0.5 seconds of falling, spinning and shrinking
    // to nothing. The follow-up therefore starts 1 second after the drop, when the part can no
    // longer be seen.
    part->runAction(sequence({jumpTo(0.5f, D(109, 196), 20, 1),
                              spawn({moveTo(0.5f, D(130, 10)), rotateBy(0.5f, 360), scaleTo(0.5f, 0)}), call(done)}));
    kit::playOnce(step == 38 ? "metal_thrown.mp3" : "item_dust.mp3");
    // Given at once and not in the ending, so that the next finger move finds another step and
    // cannot throw the part a second time.
    stepNo = step == 21 ? 22 : step == 38 ? 39 : kBusy;
}

// Runs the job of a tool that has reached its target: snap it into place, move stepNo on so the
// finger lets go of it, then play the animation and offer the next tool. Most callers have tested
// the hit already. Steps 15 and 19 come here on every move, so their cases do the test themselves.
void Auto::otherDragJob(int step) {
    const float ds = DS();
    switch (step) {
        case 2: {
            keyUse->setPosition(D(908, 254));
            loop("btnsound.mp3");
            stepNo = 3;
            // The list ends with its first picture again, so the key is back in its starting look
            // when the lock opens.
            auto* frames =
                FrameAnimation::create({"kay_ani_1.png", "kay_ani_2.png", "kay_ani_3.png", "kay_ani_4.png", "kay_ani_1.png"}, 0.3f);
            keyUse->runAction(sequence({show(), animate(frames), delay(0.9f), call([this] {
                                            celebrateAt(lockKeyBox);
                                            // Ends the looped key sound. The stop hits everything
                                            // that is playing, so the praise voice has to start
                                            // after it or it would be cut off too.
                                            stopAllSounds();
                                            kit::playOnce("great_job-01.mp3");
                                            toolOUT(1);
                                            celebrateAt(lockKeyBox);
                                            lockKeyBox->setVisible(false);
                                            for (Sprite* s : {doorOpen, insideView, insideShadow, wireGrid}) s->setVisible(true);
                                            for (int k = 1; k <= 5; ++k) insideObjects[k]->setVisible(true);
                                            for (int k = 1; k <= 4; ++k) gridScrews[k]->setVisible(true);
                                        }),
                                        delay(3), call([this] {
                                            toolIN(2);
                                            handoneway(2);
                                            // Step 3 holds for the whole animation and the 3
                                            // seconds after it; the screws shown above cannot be
                                            // worked on before this.
                                            stepNo = 4;
                                        })}));
            break;
        }
        case 11: {
            pickDriver->setPosition(D(509, 633));
            loop("metal_Sound.mp3");
            // Once round the clutch plate, ending on the very point where the tool was snapped.
            // With 18 legs of 0.5 seconds and the first wait, the trip takes 9.5 seconds; adding
            // or removing a point changes that length.
            const Vec2 legs[] = {{502, 631}, {590, 616}, {666, 577}, {735, 500}, {762, 423}, {763, 332},
                                 {748, 276}, {686, 196}, {592, 150}, {484, 135}, {392, 170}, {332, 217},
                                 {270, 309}, {251, 410}, {272, 494}, {356, 588}, {458, 636}, {509, 633}};
            std::vector<Action*> seq = {delay(0.5f)};
            for (Vec2 l : legs) seq.push_back(moveTo(0.5f, D(l.x, l.y)));
            // Added last so the cover disappears after the full round. The looped metal sound runs
            // on until the first beat stops it.
            seq.push_back(call([this] {
                clutchPlateUp->setVisible(false);
                runAction(beats({{2,
                                  [this] {
                                      stopAllSounds();
                                      kit::playOnce("awesome.mp3");
                                      toolOUT(3);
                                  }},
                                 {2.5f, [this] {
                                      toolIN(4);
                                      handoneway(4);
                                  }}}));
            }));
            pickDriver->runAction(sequence(seq));
            stepNo = 12;
            break;
        }
        case 15: {
            for (int k = 1; k <= 2; ++k) {
                Sprite* plate = brakePlates[k];
                if (plate->getOpacity() != 255 || !overlaps(tipProbe, plate)) continue;
                ++subCount;
                plate->setOpacity(254);
                // Any value under 255 makes the test above skip this plate, so a plate that has
                // been levered off is not counted twice.
                plate->setOpacity(253);
                stepNo = kBusy;
                screwdriver->setPosition(k == 1 ? D(341, 334) : D(364, 246));
                // The levering takes 1.1 seconds (0.5 + 0.3 + 0.3), and the plate's own sequence
                // waits exactly that long before it jumps off.
                screwdriver->runAction(sequence({delay(0.5f), rotateTo(0.3f, 10), rotateTo(0.3f, 0)}));
                // Read before the plate starts to move, so that it jumps and falls from its place.
                const Vec2 at = plate->getPosition();
                plate->runAction(sequence({delay(1.1f), kit::playAction("metal_thrown.mp3"),
                                           spawn({rotateTo(0.5f, 720), jumpTo(0.5f, at, 100, 1)}),
                                           moveTo(0.5f, at - Vec2(0, 2000)), hide(),
                                           call([this] { celebrateAt(targetBoxes[3]); })}));
                // A second sequence on the same sprite, running beside the first. It waits 2.7
                // seconds because the plate is gone after 2.1, then brings the tool home and gives
                // it its resting size and angle.
                screwdriver->runAction(sequence({delay(2.7f), moveTo(1, D(104, 51)), call([this] {
                                                     screwdriver->setScale(0.5f);
                                                     screwdriver->setRotation(120);
                                                 })}));
                // Back to the step before picking, so the screwdriver can be taken again for the
                // second plate.
                stepNo = 14;
            }
            // Checked after the loop so that it overrides the 14 set there. Both timers start now:
            // the screwdriver is home after 3.7 seconds, its plate leaves at 4, and the next tool
            // is offered at 7.
            if (subCount == 2) {
                after(4, [this] { toolOUT(6); });
                subCount = 0;
                stepNo = kBusy;
                after(7, [this] {
                    kit::playOnce("awesome.mp3");
                    toolIN(7);
                    handoneway(5);
                    stepNo = 16;
                });
            }
            break;
        }
        case 17:
            fixingPlate->runAction(jumpTo(0.5f, D(340, 284), 70, 1));
            stepNo = kBusy;
            kit::playOnce("metal_Plate_Place.mp3");
            // The plate needs half a second to land, so the bolts start after it lies still.
            after(1, [this] {
                bolts[1]->runAction(easeBackInOut(moveTo(1, D(328, 312))));
                bolts[2]->runAction(easeBackInOut(moveTo(1.5f, D(352, 262))));
                // The rings mark where the bolts land, not where they start below the screen.
                boltRings[1]->setPosition(D(328, 312));
                boltRings[2]->setPosition(D(352, 262));
                kit::playOnce("wonderful-01.mp3");
                celebrateAt(fixingPlate);
                toolOUT(8);
                toolIN(6);
                handoneway(5);
                stepNo = 18;
            });
            break;
        case 19: {
            // onTouchMoved sends each move of step 19 here without a test, so a miss has to leave
            // everything unchanged.
            if (!overlaps(tipProbe, fixingPlate)) break;
            ++subCount;
            // The bolt follows from the count, not from where the tip hit: the first hit works on
            // bolt 1 and the second on bolt 2. The count goes back to 0 with the second, ready for
            // the next job that uses it.
            const int n = subCount >= 2 ? 2 : 1;
            if (n == 2) subCount = 0;
            boltRings[n]->setPosition(kPark);
            boltRings[n]->setVisible(false);
            screwdriver->setPosition(n == 1 ? D(336, 306) : D(359, 254));
            kit::playOnce("Screw Fitting.mp3");
            bolts[n]->runAction(sequence({delay(0.5f), rotateBy(0.6f, 180)}));
            Sprite* bolt = bolts[n];
            screwdriver->runAction(sequence({delay(0.5f), rotateTo(0.3f, 10), rotateTo(0.3f, 0),
                                             call([this, bolt] { celebrateAt(bolt); })}));
            if (n == 1) {
                // The turning ends after 1.1 seconds, so this parallel sequence waits 1.3 before
                // it carries the tool away.
                screwdriver->runAction(sequence({delay(1.3f), moveTo(1, D(104, 51)), call([this] {
                                                     screwdriver->setScale(0.5f);
                                                     screwdriver->setRotation(120);
                                                     handoneway(5);
                                                 })}));
                stepNo = 18;
            } else {
                // The spring can be taken from this bolt on: held by the time it is offered, its
                // ring and hint wait for the let-go; in the dustbin by then, the dustbin has been
                // and gone and the new spring's hint shows.
                auto offerSpring = [this] {
                    // 20 means the spring has not been picked, 21 that it is being dragged, and 22
                    // is set by dustbinDrop.
                    if (stepNo == 20 || stepNo == 21) toolIN(8);
                    if (stepNo != 20) return;
                    springRing->setVisible(true);
                    handoneway(6);
                };
                screwdriver->runAction(sequence({delay(1.3f), moveTo(1, D(104, 51)), call([this, offerSpring] {
                                                     screwdriver->setScale(0.5f);
                                                     kit::playOnce("awesome.mp3");
                                                     screwdriver->setRotation(120);
                                                     runAction(beats({{0.5f, [this] { toolOUT(6); }},
                                                                      {2, offerSpring}}));
                                                 })}));
                stepNo = 20;
            }
            break;
        }
        case 23:
            newSpring->setPosition(D(483, 313));
            kit::playOnce("metal_Plate_Place.mp3");
            celebrateAt(newSpring);
            toolOUT(8);
            runAction(beats({{1.5f,
                              [this] {
                                  // Moved while it is still hidden from step 11, so it shows up in
                                  // its place and is not seen jumping there.
                                  clutchPlateUp->setPosition(D(512, 387));
                                  kit::playOnce("metal_Plate_Place.mp3");
                              }},
                             {1, [this] {
                                  toolIN(10);
                                  // Lowered before the cover is made visible, so the parts inside
                                  // do not show in front of it at their old order.
                                  for (Sprite* s : {newSpring, fixingPlate, bolts[1], bolts[2]})
                                      s->setLocalZOrder(s->getLocalZOrder() - 6);
                                  handoneway(8);
                                  clutchPlateUp->setVisible(true);
                              }}}));
            stepNo = 24;
            break;
        case 25:
            hammer->setPosition(D(700, 463));
            // The hammer is raised for 0.7 seconds after a wait of 0.5 and swings down from 1.2 to
            // 1.6. The sound and the first shift of the clutch plate both start at 1.3 to fall
            // within that swing; change them together.
            hammer->runAction(sequence(
                {delay(0.5f), rotateTo(0.7f, 50), rotateTo(0.4f, 0), rotateTo(0.2f, 10), rotateTo(0.1f, 0)}));
            after(1.3f, [] { kit::playOnce("hammerLevel5.mp3"); });
            // The pump waits for the plate out and the clutch popup's closing: its popup shares the
            // backdrop and the frame, and the wrench's plate must not leave again under it.
            closings.after(this, 2.8f, [this] {
                kit::playOnce("great_job-01.mp3");
                toolOUT(9);
            });
            // Half a second after the tool's plate is sent out. The shrinking is over by 3.6
            // seconds, ahead of the 4.3 at which the next arrow is due.
            closings.after(this, 3.3f, [this] {
                for (Sprite* s : {popupBack, popupFrame, clutchPlateBg, clutchPlateUp, clutchPlateBack})
                    s->runAction(scaleTo(0.3f, 0));
                for (Sprite* s : {fixingPlate, bolts[1], bolts[2], newSpring}) s->runAction(scaleTo(0.2f, 0));
            });
            clutchPlateUp->runAction(sequence({delay(1.3f), moveTo(0.3f, D(487, 392)), moveTo(0.3f, D(498, 393))}));
            stepNo = 26;
            kit::closeInStep(this, 4.3f, stepNo, [this] { arrowjump(5); });
            break;
        case 33:
            weldingTool->setPosition(D(513, 508));
            stepNo = 34;
            centerRing->setVisible(false);
            weldSpark = ParticleSystem::create("Welding_spark.plist");
            weldSpark->setScale(2 * ds);
            weldSpark->setDuration(0.5f);
            addChild(weldSpark, 12);
            weldSpark->setPosition(D(516, 487));
            kit::playOnce("mini_game_electricity1.mp3");
            // Small strokes up and down over the seam, then home, 2.2 seconds in all. Anchor, size
            // and flip change after the arrival, because a new anchor would shift the picture in
            // the middle of the strokes.
            weldingTool->runAction(sequence({delay(0.5f), moveTo(0.5f, D(513, 518)), moveTo(0.5f, D(513, 500)),
                                             moveTo(0.5f, D(515, 519)), moveTo(0.2f, D(180, 73)), call([this] {
                                                 weldingTool->setAnchorPoint(Vec2(1, 1));
                                                 weldingTool->setScale(0.5f);
                                                 weldingTool->setFlippedX(true);
                                                 runAction(beats({{1.5f,
                                                                   [this] {
                                                                       kit::playOnce("cool-01.mp3");
                                                                       toolOUT(10);
                                                                   }},
                                                                  {2, [this] {
                                                                       toolIN(12);
                                                                       handoneway(11);
                                                                   }}}));
                                             })}));
            break;
        case 35:
            caulkingGun->setPosition(D(715, 368));
            caulkingGun->runAction(sequence({delay(0.5f), moveTo(1, D(715, 368) + Vec2(20, 0))}));
            // Takes 1 second, the same as the gun's slide after its wait, so the glue spreads
            // while the tool is moving.
            glue->runAction(scaleTo(1, 1));
            stepNo = 36;
            kit::playOnce("drop.mp3");
            runAction(beats({{2,
                              [this] {
                                  celebrateAt(glue);
                                  kit::playOnce("great_job-01.mp3");
                                  toolOUT(11);
                              }},
                             {2, [this] { Clock(); }},
                             {7.5f, [this] {
                                  toolIN(8);
                                  handoneway(12);
                                  stepNo = 37;
                              }}}));
            break;
        case 41:
            newSwashPlate->setPosition(D(461, 358));
            celebrateAt(newSwashPlate);
            kit::playOnce("metal_Plate_Place.mp3");
            // The door waits for the plate out: shut before, it brought the wrench's plate in and
            // the plate out took it away again.
            closings.after(this, 1, [this] {
                kit::playOnce("cool-01.mp3");
                toolOUT(8);
                arrowjump(7);
            });
            stepNo = 42;
            break;
        case 50: {
            waterBottle->setPosition(D(519, 652));
            stepNo = kBusy;
            // The bottle turns to angle 0 first, and the looped pouring sound starts at 1 second,
            // once it has stopped turning.
            waterBottle->runAction(
                sequence({delay(0.5f), rotateTo(0.5f, 0), call([this] { loop("waterPouring.mp3"); })}));
            // Builds a new action at each call, so the two passes in the sequence below do not
            // share one.
            auto pour = [] {
                return sequence({delay(0.5f), show(),
                                 animate(FrameAnimation::create(
                                     {"water-ani-1.png", "water-ani-2.png", "water-ani-1.png", "water-ani-2.png"}, 0.1f))});
            };
            // The water and the sound end together here, and not in the bottle's sequence, since
            // this one knows when the pouring is over.
            waterPour->runAction(sequence({pour(), pour(), delay(2), call(stopAllSounds), hide(), delay(0.2f),
                                           call([this] {
                                               toolOUT(13);
                                               kit::playOnce("great_job-01.mp3");
                                           }),
                                           delay(2), call([this] {
                                               toolIN(17);
                                               arrowjump(10);
                                               stepNo = 51;
                                           })}));
            break;
        }
        case 54:
            loop("drop.mp3");
            spray->setPosition(D(283, 250));
            // Runs beside the next sequence: both wait 0.5 seconds and last 2, so the can slides
            // and turns at the same time while the liquid grows.
            spray->runAction(sequence({delay(0.5f), moveTo(2, D(365, 374))}));
            stepNo = kBusy;
            spray->runAction(sequence({delay(0.5f), spawn({rotateTo(2, 150), call([this] {
                                                               sprayLiquid->runAction(scaleTo(2, 1));
                                                               stopAllSounds();
                                                           })}),
                                       delay(1.5f), call([this] {
                                           kit::playOnce("awesome.mp3");
                                           toolOUT(17);
                                       }),
                                       delay(2), call([this] { Clock(); }), delay(7.5f), call([this] {
                                           // The 7.5 seconds must outlast Clock, which needs 5.9 +
                                           // 1 before it closes its popup and 0.5 for closing it,
                                           // 7.4 in all. A shorter wait would bring the next tool
                                           // in under the clock.
                                           toolIN(21);
                                           arrowjump(12);
                                           stepNo = 55;
                                       })}));
            break;
        case 57:
            paintGun->setPosition(D(557, 412));
            // The part has shrunk away after 3.5 seconds. The gun's sequence waits 4 seconds on
            // top of its frames, so the job is not celebrated while some of it is still showing.
            brokenPart->runAction(sequence({delay(1.5f), scaleTo(2, 0)}));
            sprayParticle->setVisible(true);
            stepNo = kBusy;
            loop("pumping_air.mp3");
            paintGun->runAction(sequence(
                {show(), animate(FrameAnimation::create({"Paint_liquid_gun_1.png", "Paint_liquid_gun_2.png"}, 0.4f)),
                 delay(4), call([this] {
                     stopAllSounds();
                     kit::playOnce("great_job-01.mp3");
                     celebrateAt(brokenPart);
                     sprayParticle->setVisible(false);
                     toolOUT(18);
                 }),
                 delay(1), call([this] {
                     toolIN(23);
                     arrowjump(9);
                     stepNo = 58;
                 })}));
            break;
        case 60:
            gasRemoveCap->setPosition(D(356, 586));
            celebrateAt(gasRemoveCap);
            // The rear lights wait for the cylinder popup to close: the light popup shares its
            // backdrop and frame.
            closings.after(this, 2, [this] {
                // The meter and its two parts are listed one by one with the popup, because each
                // has to be shrunk on its own. It is done by 2.5 seconds, before the arrow at 3.5.
                for (Sprite* s : {popupBack, popupFrame, gasBottle, gasRemoveCap, meter, meterParts[1], meterParts[2]})
                    s->runAction(scaleTo(0.5f, 0));
            });
            after(3.5f, [] { kit::playOnce("cool-01.mp3"); });
            stepNo = 61;
            kit::closeInStep(this, 3.5f, stepNo, [this] { arrowjump(13); });
            break;
        case 68:
            newBulb->setPosition(D(497, 412));
            // Puts the bulb six levels further back once it is in place, after having been carried
            // in front.
            newBulb->setLocalZOrder(newBulb->getLocalZOrder() - 6);
            toolOUT(8);
            stepNo = kBusy;
            kit::playOnce("awesome.mp3");
            runAction(beats({{1.5f,
                              [this] {
                                  // Comes on over the new bulb, which stays visible until the next
                                  // beat, so there is no moment without a bulb.
                                  litBulb->setVisible(true);
                                  celebrateAt(targetBoxes[11]);
                              }},
                             {1.5f,
                              [this] {
                                  lightPanel->runAction(moveTo(0.5f, D(494, 386)));
                                  newBulb->setVisible(false);
                              }},
                             {1, [this] {
                                  // The panel slides for 0.5 seconds and this beat waits 1, so the
                                  // glow appears on a panel that has stopped. Step 69 opens here;
                                  // until then the step is kBusy and no move has an effect.
                                  lightGlow->setVisible(true);
                                  celebrateAt(lightPanel);
                                  stepNo = 69;
                                  arrowjump(14);
                              }}}));
            break;
    }
}
