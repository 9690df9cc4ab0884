// Touch moved: the tool or part in the hand follows the finger and its target test runs. Move
// blocks test the step alone; a hit writes the next step and starts the job's effects.
#include "app/design.h"
#include "levels/bus/level.h"
#include "levels/kit/moves.h"
#include "levels/kit/sound.h"

using namespace eng;

namespace {
// Gives only the window y of a design height, for moves that keep a node's own x. That x is
// already in window points, so it must not go through design::at again.
float designY(float y) { return design::at(0, y).y; }
Vec2 at(Vec2 p) { return design::at(p.x, p.y); }

// Screw points of the gear-box lid and of the air conditioner's cover, by screw 1..4.
const Vec2 kGearOutStop[5] = {{}, {128, 585}, {128, 250}, {720, 250}, {720, 585}};
// Slot 0 is a filler so that the index is the screw's number. When the lid goes back on, the
// screwdriver stops lower than when it came off: 585 becomes 540 for screws 1 and 4, 250 becomes
// 210 for 2 and 3.
const Vec2 kGearInStop[5] = {{}, {128, 540}, {128, 210}, {720, 210}, {720, 540}};
const float kGearFallX[5] = {0, 219, 216, 811, 812};
const Vec2 kAcStop[5] = {{}, {66, 559}, {158, 230}, {676, 230}, {768, 559}};
const float kAcFallX[5] = {0, 219, 216, 811, 812};
}  // namespace

// The finger is first turned into this layer's coordinates, because the handlers give touchPoint
// straight to sprites as a position. Then all six handlers run on each move. Their step numbers do
// not overlap, so a given stepCount matches a block in one of them at most, and between jobs a
// move changes nothing.
void busView::onTouchMoved(Touch* touch) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    wheelDrags();
    steeringDrags();
    circuitDrags();
    gearBoxDrags();
    fmDrags();
    acDrags();
}

// Each block follows the finger only while its own step is current. Writing the next step at the
// hit therefore does two things: the finger lets go of the tool, so the scripted moves can take it
// over, and the next move event cannot start the same effects again.
void busView::wheelDrags() {
    if (stepCount == 1) {
        petrolNozzleUse->setPosition(touchPoint);
        // The hit test asks about tipProbe, not the nozzle sprite, so touching the target with
        // another part of the picture does not count.
        placeProbe(petrolNozzleUse, 0.25f, 108, 37);
        if (meets(tipProbe, busBoddyOpenPart)) {
            stepCount = 2;
            petrolNozzleUse->runAction(moveTo(0.2f, design::at(728, 164)));
            scheduleOnce([this](float dt) { petrolFillMove(dt); }, 0.5f, "petrolFillMove");
        }
    } else if (stepCount == 4) {
        oilUse->setPosition(touchPoint);
        placeProbe(oilUse, 0.25f, -42, -45);
        bool oiled = false;
        for (loopIndex = 1; loopIndex <= 2; ++loopIndex) {
            Sprite* drop = oilDrop[loopIndex];
            // Opacity doubles as the drop's state: 255 is waiting, 254 is used. The difference
            // can't be seen, but it keeps a drop from being counted twice, so nothing else may
            // write these values to it.
            if (!meets(tipProbe, drop) || drop->getOpacity() != 255) continue;
            stepCount = 5;
            ++oilDropCount;
            oiled = true;
            kit::playOnce("drop_oil 2.mp3");
            oilDropRing[loopIndex]->setScale(0);
            drop->setOpacity(254);
            drop->runAction(sequence({show(), moveTo(1.0f, design::at(272, 166)), hide()}));
        }
        // Two ways on after a hit. With both drops at 254 the job ends and the plate changes. With
        // one still at 255 the oil goes back to its thumb and step 3 returns, so it has to be
        // picked up again for the second drop.
        if (oilDrop[1]->getOpacity() == 254 && oilDrop[2]->getOpacity() == 254) {
            stepCount = 5;
            flyHome(oilUse, oilThumb);
            celebrateAfter(0.5f);
            plateOutAfter(1.0f);
            plateInAfter(2.5f);
        } else if (oiled) {
            oilUse->runAction(sequence({moveTo(0.5f, pickPoint), call([this] {
                                            oilUse->setVisible(false);
                                            oilThumb->setVisible(true);
                                            isBusy = 0;
                                            stepCount = 3;
                                        })}));
        }
    } else if (stepCount == 6 || stepCount == 13) {
        // Step 6 unscrews and step 13 tightens with the same wrench motion; this flag picks the
        // target, the next step and what follows.
        const bool first = stepCount == 6;
        wrenchUse->setPosition(touchPoint);
        tipProbe->setScale(design::scale() * 0.25f);
        tipProbe->setPosition(wrenchUse->getPosition());
        if (!meets(tipProbe, first ? wheelScrew : wheelScrewUse)) return;
        stepCount = first ? 7 : 14;
        // The slide and four half-second turns take 0.1 + 4 x 0.5 = 2.1 seconds, and the screw's
        // list below is timed the same so that both turn together. The trip home is a second
        // action on the same sprite; its 2.2 second delay keeps it from pulling against this one.
        wrenchUse->runAction(sequence({moveTo(0.1f, design::at(274, 174)),
                                       spawn({rotateTo(0.5f, 90), kit::playAction("Screw Fitting.mp3")}),
                                       rotateTo(0.5f, 180),
                                       spawn({rotateTo(0.5f, 270), kit::playAction("Screw Fitting.mp3")}),
                                       rotateTo(0.5f, 360)}));
        std::vector<Action*> turns = {delay(0.1f), rotateBy(0.5f, 90), rotateBy(0.5f, 90), rotateBy(0.5f, 90),
                                      rotateBy(0.5f, 90)};
        if (first) {
            // When unscrewed, the screw drops out of view, is hidden, and only then moves back to
            // the hub. It waits there unseen until step 11 shows it again in place of the dragged
            // screw.
            turns.push_back(moveTo(1.0f, Vec2(wheelScrew->getPositionX(), designY(-1200))));
            turns.push_back(hide());
            turns.push_back(moveTo(0.1f, design::at(270, 170)));
        }
        wheelScrew->runAction(sequence(turns));
        wrenchUse->runAction(sequence({delay(2.2f), spawn({moveTo(0.5f, pickPoint), kit::playAction("tool_back_to_place.mp3")}),
                                       call([this] {
                                           wrenchUse->setVisible(false);
                                           wrenchThumb->setVisible(true);
                                       })}));
        celebrateAfter(2.5f);
        plateOutAfter(3.5f);
        if (first) {
            // A relative move does not pass through design::at, so the 50 design points are scaled
            // by hand.
            wheelDirt->runAction(sequence({delay(3.0f), moveBy(1.0f, Vec2(0, -50 * design::fy()))}));
            after(tapHintHand, 4.0f, [this] {
                HandIndication(0);
                isBusy = 0;
            });
        } else {
            targetBox->setPosition(design::at(310, 388));
            after(tapHintHand, 4.0f, [this] {
                isBusy = 0;
                HandIndication(1);
            });
        }
    } else if (stepCount == 9) {
        wheelFront->setPosition(touchPoint);
        // Only the position of tipProbe is set here. Its scale is shared between jobs and stays as
        // the last user left it, so changing the scale in another block can change how close this
        // drop must be.
        tipProbe->setPosition(touchPoint);
        if (!meets(tipProbe, targetBox)) return;
        stepCount = 10;
        // The wheel bounces as it slides onto the hub: the hop goes with the slide.
        wheelFront->runAction(spawn({moveTo(1.0f, design::at(270, 170)), kit::together(jumpBy(1.0f, Vec2(0, 0), 10, 2))}));
        celebrateAfter(1.0f);
        plateInAfter(2.0f);
    } else if (stepCount == 11) {
        wheelScrewUse->setPosition(touchPoint);
        tipProbe->setPosition(touchPoint);
        if (!meets(tipProbe, targetBox)) return;
        stepCount = 12;
        // The screw bounces in as it goes to the hub: the hop goes with the move.
        wheelScrewUse->runAction(sequence({spawn({moveTo(1.0f, design::at(270, 140)), kit::together(jumpBy(1.0f, Vec2(0, 0), 2, 2))}),
                                           call([this] {
                                               // The dragged screw is swapped for the fixed one
                                               // only after the one second slide, so the change
                                               // happens at the hub.
                                               wheelScrewUse->setVisible(false);
                                               wheelScrew->setVisible(true);
                                           })}));
        celebrateAfter(1.0f);
        plateOutAfter(1.0f);
        plateInAfter(2.5f);
    }
}

void busView::steeringDrags() {
    // A new part in the hand, dropped onto its hidden place: it shows there and bounces.
    auto fitted = [this](Sprite* use, Sprite* place, Vec2 home, int next) {
        // Shared by steps 23 and 33. The dragged copy vanishes at once and the fixed sprite takes
        // over at its home position, so the part lands exactly, however roughly it was dropped.
        use->setVisible(false);
        stepCount = next;
        bounceInPlace(place, home, 0.5f, 10);
    };
    if (stepCount == 17) {
        pickerToolUse->setPosition(touchPoint);
        if (!meets(pickerToolUse, steeringHorn)) return;
        // The loop's id is kept in workSoundId so that the callback below can stop it when the
        // tool has finished, 0.1 + 1.0 = 1.1 seconds later.
        workSoundId = kit::playLoop("put_price.mp3");
        stepCount = 18;
        pickerToolUse->runAction(sequence({moveTo(0.1f, design::at(656, 431)), jumpBy(1.0f, Vec2(0, 0), 5, 3),
                                           call([this] { kit::stopSound(workSoundId); })}));
        // The shift is in window points, worked out from where the horn stands now.
        const Vec2 loose = steeringHorn->getPosition() + Vec2(10, 0);
        // The target is worked out once, before the action starts, so both halves move to the same
        // point. The horn shifts 10 window points in the first half second, stays there in the
        // second, and turns 5 + 5 = 10 degrees in all.
        steeringHorn->runAction(sequence({delay(0.1f), spawn({rotateBy(0.5f, 5), moveTo(0.5f, loose)}),
                                          spawn({rotateBy(0.5f, 5), moveTo(0.5f, loose)})}));
        pickerToolUse->runAction(sequence({delay(1.2f), spawn({moveTo(0.5f, pickPoint), kit::playAction("tool_back_to_place.mp3")}),
                                           call([this] {
                                               pickerToolUse->setVisible(false);
                                               pickerToolThumb->setVisible(true);
                                           })}));
        celebrateAfter(1.5f);
        plateOutAfter(2.0f);
        after(tapHintHand, 2.5f, [this] {
            isBusy = 0;
            HandIndication(3);
        });
    } else if (stepCount == 20 || stepCount == 27) {
        // Step 20 takes the screw out, step 27 puts it back. The two sprites change roles: going
        // out, screw22 turns and screw12 falls; going in, screw12 turns and screw22 appears in its
        // place.
        const bool out = stepCount == 20;
        screwdriverUse->setPosition(touchPoint);
        Sprite* target = out ? screw22 : screw12;
        if (!meets(screwdriverUse, target)) return;
        stepCount = out ? 21 : 28;
        screwdriverUse->runAction(sequence({moveTo(0.1f, out ? design::at(437, 395) : design::at(438, 371)),
                                            spawn({rotateTo(0.5f, 5, 0), kit::playAction("Screw Fitting.mp3")}),
                                            rotateTo(0.5f, -5, 0),
                                            spawn({rotateTo(0.5f, 5, 0), kit::playAction("Screw Fitting.mp3")}),
                                            rotateTo(0.5f, -5, 0)}));
        // The turning screw hides after 0.1 + 4 x 0.5 = 2.1 seconds. On the way in, screw22 shows
        // at that same moment, so one seems to become the other. On the way out, screw12 shows at
        // 2.3, falls, and is then carried unseen to design height 1200, ready to come down again
        // in step 23.
        target->runAction(sequence({delay(0.1f), rotateTo(0.5f, 5), rotateTo(0.5f, 0), rotateTo(0.5f, 5),
                                    rotateTo(0.5f, 0), hide()}));
        if (out)
            screw12->runAction(sequence({delay(2.3f), show(), moveTo(0.5f, Vec2(screw12->getPositionX(), designY(-1200))),
                                         hide(), moveTo(0.5f, Vec2(screw12->getPositionX(), designY(1200)))}));
        else
            screw22->runAction(sequence({delay(2.1f), show()}));
        screwdriverUse->runAction(sequence({delay(2.2f), spawn({moveTo(0.5f, pickPoint), kit::playAction("tool_back_to_place.mp3")}),
                                            call([this] {
                                                screwdriverUse->setVisible(false);
                                                screwdriverThumb->setVisible(true);
                                            })}));
        celebrateAfter(2.5f);
        plateOutAfter(3.0f);
        if (out)
            after(tapHintHand, 3.5f, [this] {
                isBusy = 0;
                HandIndication(3);
            });
        else
            plateInAfter(4.5f);
    } else if (stepCount == 23) {
        steeringNew1->setPosition(touchPoint);
        tipProbe->setScale(design::scale() * 0.25f);
        tipProbe->setPosition(touchPoint);
        if (!meets(tipProbe, steeringFront)) return;
        fitted(steeringNew1, steeringFront, design::at(575, 340), 26);
        bounceInPlace(steering, design::at(575, 334), 0.5f, 10);
        celebrateAfter(0.8f);
        plateOutAfter(0.7f);
        plateInAfter(2.5f);
        // The screw left waiting above by step 20 comes down on its old x and arrives at 2.0 + 0.5
        // = 2.5 seconds, together with the next plate. Step 27 then tests the screwdriver against
        // it.
        screw12->runAction(sequence({delay(2.0f), show(), moveTo(0.5f, Vec2(screw12->getPositionX(), designY(345)))}));
    } else if (stepCount == 29) {
        steeringHornUse->setPosition(touchPoint);
        tipProbe->setScale(design::scale() * 0.25f);
        tipProbe->setPosition(touchPoint);
        if (!meets(tipProbe, steeringHorn)) return;
        steeringHornUse->setVisible(false);
        stepCount = 30;
        // The rotation is set outright rather than added, so the 10 degrees the horn was turned
        // while being loosened do not carry over into its fitted pose.
        steeringHorn->runAction(sequence({spawn({show(), call([this] { steeringHorn->setRotation(-15); })}),
                                          moveTo(0.1f, design::at(542, 362)), jumpBy(0.5f, Vec2(0, 0), 10, 2)}));
        celebrateAfter(0.8f);
        plateOutAfter(0.7f);
        plateInAfter(2.0f);
    } else if (stepCount == 31) {
        glueUse->setPosition(touchPoint);
        placeProbe(glueUse, 0.25f, 110, -101);
        if (meets(tipProbe, steeringGlue)) {
            soundGuard(glueUse, "rubbing_cream.mp3", 3.24f);
            // The sum is capped before the cast to eight bits. Without the cap, 254 + 2 = 256
            // would wrap to 0 and the glue would vanish.
            if (rubCount(1)) steeringGlue->setOpacity(uint8_t(std::min(255, steeringGlue->getOpacity() + 2)));
        }
        // The end of the job is decided by rubDone, not by opacity, and is tested even when the
        // probe is off the target. The glue may not be full by then, so its final 255 is written
        // below.
        if (!rubDone()) return;
        kit::stopSound(workSoundId);
        steeringGlue->setOpacity(255);
        stepCount = 32;
        rubBarOut();
        flyHome(glueUse, glueThumb);
        celebrateAfter(0.5f);
        plateOutAfter(0.7f);
        plateInAfter(2.0f);
    } else if (stepCount == 33) {
        steeringCoverUse->setPosition(touchPoint);
        tipProbe->setScale(design::scale());
        tipProbe->setPosition(touchPoint);
        if (!meets(tipProbe, steeringCover)) return;
        fitted(steeringCoverUse, steeringCover, design::at(575, 334), 34);
        celebrateAfter(0.8f);
        plateOutAfter(0.7f);
        dustbinIn(2.0f);
        after(dragHintHand, 2.5f, [this] {
            HandOneWay(3);
            isBusy = 0;
            // The glass turn starts at piece 1 only together with the release of isBusy, after the
            // bin was told to come in at 2.0 seconds.
            crackGlassIndex = 1;
        });
    } else if (stepCount == 35 && crackGlassIndex >= 1 && crackGlassIndex <= 2) {
        // The range check in the condition above keeps this index inside the two pieces used. The
        // pieces go in a fixed order, so only the one whose turn it is follows the finger.
        Sprite* p = crackGlass[crackGlassIndex];
        p->setPosition(touchPoint);
        if (meets(p, dustbinFront) && p->getOpacity() == 255) {
            p->setOpacity(254);
            stepCount = 36;
            binDrop(p, [this] {
                kit::playOnce("item_dust 11.mp3");
                // This runs after the drop and is true only for the first piece: it hands the turn
                // to piece 2 and returns to step 34. For the second piece both are at 254, so only
                // the sound plays here and the block below ends the job.
                if (crackGlass[1]->getOpacity() == 254 && crackGlass[2]->getOpacity() == 255) {
                    ++crackGlassIndex;
                    isBusy = 0;
                    stepCount = 34;
                    HandOneWay(3);
                }
            });
        }
        // True on the very move that bins the second piece. Step 36 then keeps later moves out, so
        // the closing timers are set once.
        if (crackGlass[1]->getOpacity() == 254 && crackGlass[2]->getOpacity() == 254) {
            stepCount = 36;
            dustbinOut(1.5f);
            celebrateAfter(1.5f);
            after(tapHintHand, 2.0f, [this] {
                isBusy = 0;
                HandIndication(4);
            });
        }
    }
}

void busView::circuitDrags() {
    if (stepCount == 38) {
        towelUse1->setPosition(touchPoint);
        if (meets(towelUse1, chipDust)) {
            soundGuard(towelUse1, "towel.mp3", 0.65f);
            // The test for more than 0 matters because opacity is eight bits wide: taking 1 from 0
            // would give 255 and bring all the dust back. rubCount stands first so that it still
            // runs once the dust has reached 0.
            if (rubCount(0.5) && chipDust->getOpacity() > 0) chipDust->setOpacity(uint8_t(chipDust->getOpacity() - 1));
            // The towel changes to its second picture partway through. If the dust starts at 255,
            // that is after 106 fading steps, when it reaches 149.
            if (chipDust->getOpacity() < 150) towelUse1->setTexture("towel_use_2_zintu.png");
        }
        if (!rubDone()) return;
        kit::stopSound(workSoundId);
        chipDust->setOpacity(0);
        stepCount = 39;
        rubBarOut();
        flyHome(towelUse1, towelThumb);
        celebrateAfter(0.5f);
        plateOutAfter(0.7f);
        after(tapHintHand, 1.5f, [this] {
            isBusy = 0;
            HandIndication(5);
        });
    } else if (stepCount == 46) {
        weldingToolUse->setPosition(touchPoint);
        placeProbe(weldingToolUse, 0.25f, -150, 108);
        doneParticle->setPosition(tipProbe->getPosition());
        for (loopIndex = 1; loopIndex <= 3; ++loopIndex) {
            Sprite* spot = weldSpot[loopIndex];
            // A weld spot works like an oil drop: 255 is waiting, 254 is done. Unlike the oil job,
            // the tool stays in the hand between spots, so all three can be done in one drag.
            if (!meets(tipProbe, spot) || spot->getOpacity() != 255) continue;
            soundGuard(weldingToolUse, "welding 4.mp3", 1.78f);
            kit::playOnce("light_on.mp3");
            doneParticle->setVisible(true);
            spot->setScale(0);
            spot->setOpacity(254);
            // Lights go out in the order of welding, not by which spot was touched: a weldCount of
            // 2 hides lightOff[2], whichever spot that was. The range check guards the array
            // index.
            if (weldCount >= 1 && weldCount <= 3) lightOff[weldCount]->setVisible(false);
            ++weldCount;
        }
        if (weldSpot[1]->getOpacity() != 254 || weldSpot[2]->getOpacity() != 254 || weldSpot[3]->getOpacity() != 254)
            return;
        doneParticle->setVisible(false);
        // The particle was following the tool's tip, so it is parked as well as hidden and does
        // not stay behind on the board.
        doneParticle->setPosition(design::kPark);
        kit::stopSound(workSoundId);
        for (loopIndex = 1; loopIndex <= 3; ++loopIndex) weldSpot[loopIndex]->setVisible(false);
        stepCount = 47;
        flyHome(weldingToolUse, weldingToolThumb);
        celebrateAfter(0.5f);
        plateOutAfter(1.0f);
        popupScale(circuitPopup, 0, 1.5f, "pop_up_close.mp3");
        plateInAfter(2.5f);
    } else if (stepCount == 48) {
        newGlassUse->setPosition(touchPoint);
        if (!meets(newGlassUse, gpsCarBox1)) return;
        stepCount = 49;
        newGlassUse->runAction(moveTo(0.5f, design::at(900, 330)));
        plateOutAfter(0.5f);
        celebrateAfter(0.5f);
        after(tapHintHand, 1.0f, [this] {
            isBusy = 0;
            HandIndication(8);
        });
    }
}

// The screwdriver runs to its stop beside the screw, turns it and goes home by itself.
void busView::turnScrewdriver(Vec2 stop) {
    // The whole trip takes 0.1 + 0.5 + 0.5 + 0.2 + 0.5 = 1.8 seconds, which is less than the 2.5
    // after which the next screw is offered. The two turns cancel out, so the tool does not end up
    // more tilted with each screw.
    screwdriverUse->runAction(sequence({moveTo(0.1f, stop), spawn({rotateBy(0.5f, 5), kit::playAction("Screw Fitting.mp3")}),
                                        rotateBy(0.5f, -5), delay(0.2f), moveTo(0.5f, pickPoint), call([this] {
                                            screwdriverUse->setVisible(false);
                                            screwdriverThumb->setVisible(true);
                                        })}));
}

// Takes screw k, from 1 to 4, out of the gear box or the air conditioner. The state sits in the
// loose sprite's opacity: 255 is still fitted, 254 is out, and screwIn later writes 253 for fitted
// again. screwSearch reads these values to decide what can be worked.
void busView::screwOut(int k, bool gearBox) {
    Sprite* head = gearBox ? screw11[k] : screw21[k];
    Sprite* loose = gearBox ? screw[k] : screw13[k];
    const Vec2 stop = gearBox ? kGearOutStop[k] : kAcStop[k];
    const float fallX = gearBox ? kGearFallX[k] : kAcFallX[k];
    screwCount = k;
    loose->setOpacity(254);
    stepCount = gearBox ? 53 : 87;
    screwRings(gearBox)[k]->setVisible(false);
    turnScrewdriver(at(stop));
    // The head hides at 0.1 + 0.5 + 0.5 = 1.1 seconds, just as the loose screw shows. That one
    // falls from 1.3 to 1.8, hides, and is then moved above the scene unseen.
    head->runAction(sequence({delay(0.1f), rotateBy(0.5f, 30), rotateBy(0.5f, -30), hide()}));
    loose->runAction(sequence({delay(1.1f), show(), delay(0.2f), moveTo(0.5f, design::at(fallX, -500)), hide(),
                               moveTo(0.5f, design::at(fallX, 1200))}));
    celebrateAfter(1.5f);
    if (k < 4) {
        nextScrewAfter(k, gearBox, gearBox ? 51 : 85);
        return;
    }
    plateOutAfter(2.0f);
    // The count goes back to 0 so that refitting starts again from screw 1. Left at 4, it would
    // match no screw in screwSearch.
    after(timerSprite, 2.5f, [this] { screwCount = 0; });
    const int hint = gearBox ? 10 : 23;
    after(tapHintHand, 3.0f, [this, hint] {
        isBusy = 0;
        HandIndication(hint);
    });
}

// Hands the turn on after screw k by restoring the pick step and lighting the next ring. Call it
// only with k below 4, as both callers do, since it uses ring k + 1.
void busView::nextScrewAfter(int k, bool gearBox, int pickStep) {
    after(timerSprite, 2.5f, [this, k, gearBox, pickStep] {
        isBusy = 0;
        stepCount = pickStep;
        screwRings(gearBox)[k + 1]->setVisible(true);
    });
}

// The reverse of screwOut: the loose screw turns where it stands and hides at 1.1 seconds as the
// fitted head appears. Writing 253 takes it out of the search for good, as that accepts only 255
// on the way out and 254 on the way in.
void busView::screwIn(int k, bool gearBox) {
    Sprite* head = gearBox ? screw11[k] : screw21[k];
    Sprite* loose = gearBox ? screw[k] : screw13[k];
    const Vec2 stop = gearBox ? kGearInStop[k] : kAcStop[k];
    screwCount = k;
    loose->setOpacity(253);
    stepCount = gearBox ? 66 : 99;
    screwRings(gearBox)[k]->setVisible(false);
    turnScrewdriver(at(stop));
    loose->runAction(sequence({delay(0.1f), rotateBy(0.5f, 5), rotateBy(0.5f, -5), hide()}));
    head->runAction(sequence({delay(1.1f), show()}));
    celebrateAfter(1.5f);
    if (k < 4) {
        nextScrewAfter(k, gearBox, gearBox ? 64 : 97);
        return;
    }
    plateOutAfter(2.0f);
    if (gearBox) {
        // The repaired gear is swapped in half a second before the popup is told to close.
        after(timerSprite, 2.5f, [this] {
            breckGare->setVisible(false);
            gare->setVisible(true);
            screwCount = 0;
        });
        popupScale(gearBoxPopup, 0, 3.0f);
        after(tapHintHand, 4.0f, [this] {
            isBusy = 0;
            HandIndication(12);
        });
        return;
    }
    // The last screw of the level: the popups close, the celebration runs, the next button comes.
    nextButton->runAction(repeatForever(sequence({scaleTo(1.0f, 0.9f), scaleTo(1.0f, 1.0f)})));
    // The order of delays tells the ending: the small dust goes at 2.5 seconds, the cover popup
    // closes at 3.0 and the inside popup at 5.0, the celebration starts at 6.0 and the button
    // slides in at 6.5.
    after(timerSprite, 2.5f, [this] { smallAcDust->setVisible(false); });
    popupScale(acPopup, 0, 3.0f);
    popupScale(insidePopup, 0, 5.0f);
    scheduleOnce([this](float dt) { viewComplete(dt); }, 6.0f, "viewComplete");
    after(nextButton, 6.5f, [this] { nextButton->runAction(easeBackOut(moveTo(0.5f, design::at(963, 703)))); });
}

// The screwdriver follows the finger and works the next screw in turn. One screw per pick: the
// first screw that matches ends the search, so a tool over two screws cannot take both.
void busView::screwSearch(bool out, bool gearBox) {
    screwdriverUse->setPosition(touchPoint);
    for (int k = 1; k <= 4; ++k) {
        // Screws go strictly in order: with screwCount at 2 only screw 3 can be worked, and
        // touching the others does nothing.
        if (screwCount != k - 1) continue;
        Sprite* loose = gearBox ? screw[k] : screw13[k];
        Sprite* head = gearBox ? screw11[k] : screw21[k];
        // Taking out tests against the fitted head, putting in against the loose screw, because
        // that is the sprite on show at the time.
        if (out && meets(screwdriverUse, head) && loose->getOpacity() == 255) {
            screwOut(k, gearBox);
            break;
        }
        if (!out && meets(screwdriverUse, loose) && loose->getOpacity() == 254) {
            screwIn(k, gearBox);
            break;
        }
    }
}

void busView::gearBoxDrags() {
    if (stepCount == 52 || stepCount == 65) {
        screwSearch(stepCount == 52, true);
    } else if (stepCount == 55 && pickedWireIndex >= 1 && pickedWireIndex <= 6) {
        Sprite* w = oldWire[pickedWireIndex];
        w->setPosition(touchPoint);
        if (!meets(w, dustbinFront) || w->getOpacity() != 255) return;
        // The old wires are counted, not taken in order, so any of them may be picked next. The
        // callback reads the count after the drop: 1 to 5 returns to step 54 for another wire, 6
        // clears the bin away through wireMove.
        ++binnedWireCount;
        w->setOpacity(254);
        stepCount = 56;
        binDrop(w, [this] {
            kit::playOnce("item_dust 11.mp3");
            if (binnedWireCount <= 5) {
                isBusy = 0;
                stepCount = 54;
                HandOneWay(6);
            } else {
                wireMove();
            }
        });
    } else if (stepCount == 58 || stepCount == 60 || stepCount == 62) {
        struct Drop { Sprite* thumb; Sprite* place; std::vector<Vec2> knob; float knobStep; };
        // One row for each wire: the sprite in the hand, its place, and the path of the knob. Each
        // path starts in the column where the last one ended: yellow finishes at (668, 470) and
        // green begins at (668, 385). All take one second, as 5 x 0.2 or 2 x 0.5.
        const Drop d = stepCount == 58   ? Drop{yellowWireThumb, wireFixYellow,
                                                {{578, 385}, {578, 300}, {578, 385}, {668, 385}, {668, 470}}, 0.2f}
                       : stepCount == 60 ? Drop{greenWireThumb, wireFixGreen,
                                                {{668, 385}, {668, 300}, {668, 385}, {758, 385}, {758, 470}}, 0.2f}
                                         : Drop{redWireThumb, wireFixRed, {{758, 385}, {758, 300}}, 0.5f};
        d.thumb->setPosition(touchPoint);
        if (!meets(d.thumb, d.place)) return;
        // Read before the step is raised, since 62 becomes 63 on the next line.
        const bool last = stepCount == 62;
        stepCount += 1;
        d.thumb->setVisible(false);
        bounceInPlace(d.place, d.place->getPosition(), 0.4f, 10);
        d.thumb->runAction(moveTo(0.5f, pickPoint));
        std::vector<Action*> knob;
        for (Vec2 p : d.knob) knob.push_back(moveTo(d.knobStep, at(p)));
        gare1->runAction(sequence(knob));
        plateOutAfter(0.5f);
        if (!last) {
            celebrateAfter(1.0f);
            plateInAfter(2.0f);
        } else {
            celebrateAfter(0.5f);
            after(tapHintHand, 1.5f, [this] {
                HandIndication(11);
                isBusy = 0;
            });
        }
    }
}

// Called from the drop callback of the sixth wire. The wires leave with the same half second delay
// as the bin, so they go out along with it.
void busView::wireMove() {
    stepCount = 57;
    dustbinOut(0.5f);
    for (loopIndex = 1; loopIndex <= 6; ++loopIndex)
        oldWire[loopIndex]->runAction(sequence({delay(0.5f), moveTo(0.5f, design::at(-1200, 100))}));
    celebrateAfter(0.5f);
    plateInAfter(2.0f);
}

void busView::fmDrags() {
    if (stepCount == 69) {
        shaleDirt->setPosition(touchPoint);
        if (!meets(shaleDirt, dustbinFront)) return;
        stepCount = 70;
        shaleDirt->setGlobalZOrder(1);
        // The drop takes 0.5 + 0.5 = 1 second and ends hidden. The second action below waits until
        // 2.0 seconds, when the bin leaves, so the two never move the sprite at once.
        shaleDirt->runAction(sequence({jumpTo(0.5f, design::at(133, 200), 20, 0),
                                       spawn({rotateBy(0.5f, 360), moveTo(0.5f, design::at(150, 70)), scaleTo(0.5f, 0),
                                              kit::playAction("item_dust 11.mp3")}),
                                       hide()}));
        dustbinOut(2.0f);
        shaleDirt->runAction(sequence({delay(2.0f), moveTo(0.5f, design::at(-1200, 100))}));
        plateInAfter(2.5f);
    } else if (stepCount == 71) {
        shaleNewUse->setPosition(touchPoint);
        if (!meets(shaleNewUse, shaleNew)) return;
        stepCount = 72;
        shaleNewUse->setVisible(false);
        bounceInPlace(shaleNew, design::at(520, 265), 0.4f, 10);
        plateOutAfter(0.5f);
        celebrateAfter(0.5f);
        after(tapHintHand, 1.5f, [this] {
            isBusy = 0;
            HandIndication(14);
        });
    } else if (stepCount >= 75 && stepCount <= 80) {
        // Steps 75 to 80 stand for wire ends 1 to 6. End k may be dragged only while wireJoinState
        // is 2 x (k - 1), and joining it writes 2k - 1. End 3 needs 4 and leaves 5, so it cannot
        // join twice, and end 4 has to wait until the state has moved on to 6.
        const int k = stepCount - 74;
        // Only the end in the hand is dragged: after its join the step doubles as the next end's
        // tap step, and the joined end must not join again.
        if (isBusy != 1 || wireJoinState != 2 * (k - 1)) return;
        wireProbe[k]->setPosition(touchPoint);
        wireSparkParticle->setPosition(touchPoint);
        doneParticle->setPosition(touchPoint);
        if (!meets(wireProbe[k], wireTarget[k])) return;
        wireJoinState = 2 * k - 1;
        kit::stopSound(workSoundId);
        for (Node* p : {static_cast<Node*>(wireSparkParticle), static_cast<Node*>(doneParticle)}) {
            p->setVisible(false);
            p->setPosition(design::kPark);
        }
        wireTarget[k]->setVisible(false);
        // Holds the steps still for half a second. Then the timer writes 74 + k, the number this
        // end was dragged under; the odd wireJoinState is what stops it from being dragged again.
        stepCount = kBusyStep;
        wireProbe[k]->setPosition(design::kPark);
        wireEnd[k]->setVisible(false);
        wireEndFix[k]->setVisible(true);
        if (k < 6) {
            after(tapHintHand, 0.5f, [this, k] {
                isBusy = 0;
                HandIndication(16 + k);
                stepCount = 74 + k;
            });
            return;
        }
        after(timerSprite, 1.0f, [this] {
            breckWire->setVisible(false);
            // The step returns to 80, but wireJoinState is 11 by now and end 6 needs 10, so the
            // drag block stays shut.
            stepCount = 80;
        });
        popupScale(wireJoinPopup, 0, 1.0f);
        plateInAfter(2.5f);
    } else if (stepCount == 81) {
        fmRoundUse->setPosition(touchPoint);
        if (!meets(fmRoundUse, fmRound)) return;
        stepCount = 82;
        musicAni->setVisible(true);
        fmRoundUse->setVisible(false);
        fmRound->setVisible(true);
        plateOutAfter(0.5f);
        celebrateAfter(0.5f);
        popupScale(fmPopup, 0, 1.5f);
        after(tapHintHand, 2.5f, [this] {
            isBusy = 0;
            HandIndication(22);
        });
    }
}

// One routine for four rubbing jobs, chosen by step. While the tool touches its target, one layer
// fades and another may appear; when rubDone says so, the final state is written and the next step
// set.
void busView::acRub(int job) {
    struct Rub {
        Sprite* use; Sprite* thumb; bool probe; float probeScale, dx, dy; Sprite* target; const char* clip;
        float guard; Sprite* cleaned; Sprite* revealed; int next;
    };
    // The rows form a chain on the net: the blower fades acNetGroverDirt and brings up
    // acNetWaterDirt, the spray fades that and brings up waterDrop, and the dryer fades waterDrop.
    // The dryer is the one job whose touch target, the whole net, differs from the layer it fades.
    const Rub r = job == 84   ? Rub{tissueUse, tissueThumb, false, 0, 0, 0, acDirt, "towel.mp3", 0.65f, acDirt, nullptr, 85}
                  : job == 90 ? Rub{groverUse, groverThumb, true, 1, -109, 173, acNetGroverDirt, "airBlowerWorks 2.mp3",
                                    4.91f, acNetGroverDirt, acNetWaterDirt, 91}
                  : job == 92 ? Rub{waterToolUse1, waterToolThumb1, true, 0.25f, -174, 126, acNetWaterDirt,
                                    "cleaningSpray.mp3", 0.84f, acNetWaterDirt, waterDrop, 93}
                              : Rub{dryerUse, dryerThumb, true, 0.25f, -236, 79, acNetBigSize, "dryer 2.mp3", 5.46f,
                                    waterDrop, nullptr, 95};
    r.use->setPosition(touchPoint);
    if (r.probe) placeProbe(r.use, r.probeScale, r.dx, r.dy);
    Node* tested = r.probe ? static_cast<Node*>(tipProbe) : static_cast<Node*>(r.use);
    Node* rider = job == 90 ? static_cast<Node*>(dustBlowerParticle) : job == 94 ? static_cast<Node*>(dryerUseAir) : nullptr;
    // Only jobs 90 and 94 have a particle riding along, and both use the probe, so its position
    // has just been refreshed here.
    if (rider) rider->setPosition(tipProbe->getPosition());
    const bool contact = meets(tested, r.target);
    if (rider) rider->setVisible(contact);
    if (job == 92) waterToolUse1->setTexture(contact ? "water_tool_use_2_zintu.png" : "water_tool_use_1_zintu.png");
    if (contact) {
        soundGuard(r.use, r.clip, r.guard);
        if (rubCount(0.5)) {
            // Both limits are needed with eight bit opacity: 0 - 1 would wrap to 255 and 255 + 1
            // to 0.
            if (r.cleaned->getOpacity() > 0) r.cleaned->setOpacity(uint8_t(r.cleaned->getOpacity() - 1));
            if (r.revealed && r.revealed->getOpacity() < 255) r.revealed->setOpacity(uint8_t(r.revealed->getOpacity() + 1));
        }
    }
    if (!rubDone()) return;
    kit::stopSound(workSoundId);
    if (rider) rider->setVisible(false);
    // The last rub can end while the spray is still touching, so its picture is put back before it
    // flies home.
    if (job == 92) waterToolUse1->setTexture("water_tool_use_1_zintu.png");
    r.cleaned->setOpacity(0);
    if (r.revealed) r.revealed->setOpacity(255);
    stepCount = r.next;
    rubBarOut();
    flyHome(r.use, r.thumb);
    celebrateAfter(0.5f);
    plateOutAfter(0.7f);
    if (job == 94) {
        // After drying, the net popup is hidden first, and the plate comes half a second later
        // than in the other jobs.
        after(timerSprite, 2.0f, [this] { acNetPopup->setVisible(false); });
        plateInAfter(2.5f);
    } else {
        plateInAfter(2.0f);
    }
}

void busView::acDrags() {
    if (stepCount == 84 || stepCount == 90 || stepCount == 92 || stepCount == 94) {
        acRub(stepCount);
    } else if (stepCount == 86 || stepCount == 98) {
        screwSearch(stepCount == 86, false);
    } else if (stepCount == 96) {
        // Here the thumb itself is dragged, with no separate sprite for the hand, so it is hidden
        // on a hit and the fitted net shown.
        acNetThumb->setPosition(touchPoint);
        if (!meets(acNetThumb, acNetFitted)) return;
        stepCount = 97;
        acNetThumb->setVisible(false);
        acNetFitted->setVisible(true);
        celebrateAfter(0.5f);
        plateOutAfter(0.7f);
        acPopupFront->runAction(sequence({delay(2.0f), spawn({moveTo(0.5f, design::at(512, 384)), kit::playAction("tool_come.mp3")})}));
        // These are places for the screws themselves, while kAcStop holds where the screwdriver
        // stops: screw 1 sits at (161, 534), the tool at (66, 559).
        const Vec2 s[5] = {{}, {161, 534}, {253, 200}, {773, 204}, {862, 531}};
        // The screws have been waiting unseen above the scene since screwOut. The cover arrives at
        // 2.5 seconds, screw 1 sets off then, and each next one half a second later. Screw 4 lands
        // at 4.5, when the plate comes in.
        for (int k = 1; k <= 4; ++k)
            screw13[k]->runAction(sequence({delay(2.0f + 0.5f * k), show(),
                                            spawn({moveTo(0.5f, at(s[k])), kit::playAction("tool_come.mp3")})}));
        plateInAfter(4.5f);
    }
}
