// Touch moved: the thing in the hand follows the finger and its job is tested against its target.
#include "app/design.h"
#include "levels/kit/pick.h"
#include "levels/kit/sound.h"
#include "levels/truck/level.h"
#include "levels/truck/nodes.h"

using namespace eng;
using namespace trucklevel;

namespace {

bool touches(Node* a, const Rect& r) { return a->getBoundingBox().intersects(r); }

// The spin, shrink and fall of a part thrown into the dustbin, ending in `then`.
Action* intoDustbin(float spin, float shrinkTime, Vec2 to, float moveTime, std::function<void()> then) {
    // The callback runs after the part is hidden. For the roof the times add up to 0.1 + 0.3 + 0.3
    // + 0.3 = 1.0 second, which is why its celebration is set to start after 1.
    return sequence({rotateBy(0.1f, 360), rotateBy(0.3f, spin), scaleTo(shrinkTime, 0.5f * ds()),
                     moveTo(moveTime, to), hide(), call(std::move(then))});
}

// Both points are in design units and go through D() when used: snap is where the wrench is put,
// celebrate is where the burst appears. Entry 0 is empty so that screws 1 to 5 index the table
// directly.
struct ScrewPoints { Vec2 snap, celebrate; };
const ScrewPoints kPopupScrews[6] = {
    {}, {{499, 413}, {498, 406}}, {{562, 413}, {558, 409}}, {{584, 350}, {579, 348}},
    {{531, 322}, {527, 316}}, {{484, 358}, {486, 355}},
};
}  // namespace

void truck::onTouchMoved(Touch* t) {
    // Set before the two halves run, because both read it. The highest step dragJobs writes is 33
    // and the lowest that dragJobsLate handles is 34, so one move cannot finish a job in the first
    // half and go on to one in the second.
    touchPoint = convertToNodeSpace(t->getLocation());
    dragJobs();
    dragJobsLate();
}

// --- steps 1 to 32 ----------------------------------------------------------------------------

void truck::dragJobs() {
    // The step tells which job is in hand. A finished job writes another step at once, so later
    // moves no longer enter its branch even while its animations are still running.
    if (step == 1) {
        jackThumb->setPosition(touchPoint);
        if (covers(jackThumb, 510, 146)) {
            handTapHide();
            hintAt(0.5f, 2, 2);
            kit::playOnce("numberclick.mp3");
            handTapHide();
            // The dragged picture is exchanged for the two fixed ones at the target, so the jack
            // seems to snap into place.
            loweredJack->setVisible(true);
            loweredJackHandle->setVisible(true);
            jackThumb->setVisible(false);
            step = 2;
            return;
        }
    }
    if (step == 5) {
        wrench->setPosition(touchPoint);
        // The hit test uses this small hidden box near the finger instead of the whole wrench
        // picture, so a screw is taken only when the box reaches it.
        probeBox->setScale(ds());
        probeBox->setVisible(false);
        probeBox->setPosition(touchPoint + D(4, 8));
        for (int i = 1; i <= 5; ++i) {
            // Opacity doubles as a flag: 255 is a screw still to be undone, and turnPopupScrew
            // sets 254, which looks the same but stops the screw from counting twice. The return
            // after a hit limits one move to one screw.
            if (popupScrew[i]->getOpacity() == 255 && overlaps(popupScrew[i], probeBox)) {
                turnPopupScrew(i);
                return;
            }
        }
    }
    if (step == 7) {
        looseWheel->setPosition(touchPoint);
        // The drop counts only while the dustbin can take things; until then the wheel just
        // follows the finger and the step stays 7.
        if (binStands() && touches(looseWheel, dropRect(123, 179, 5, 3))) {
            handJumpHide();
            handTapHide();
            kit::playOnce("item_dust.mp3");
            looseWheel->runAction(sequence({rotateBy(0.1f, 360), rotateBy(0.3f, 60), scaleTo(0.3f, 0.4f * ds()),
                                            moveTo(0.3f, D(160, 120)), hide(), call([this] {
                                                kit::playOnce("drop2.mp3");
                                                toolEndPartical1();
                                                bigJobParticle->setPosition(D(525, 301));
                                                randomSound();
                                            }),
                                            delay(0.8f)}));
            // The throw above lasts 0.1 + 0.3 + 0.3 + 0.3 = 1.0 second, so the wheel is in the bin
            // and celebrated before the popup's two second wait is over.
            wheelPopup->runAction(easeBackIn(sequence({delay(2), scaleTo(1, 0), call([this] {
                                                           kit::playOnce("popup_close_copy.mp3");
                                                           backLight->setVisible(true);
                                                       })})));
            popupBackdrop->runAction(easeBackIn(sequence({delay(2), scaleTo(1, 0)})));
            blink(bumper, 0, 80, 240);
            // The waits add up: the bin leaves at 1.7 seconds, the next tool comes at 3.7 and the
            // hint is due at 5.2.
            runAction(sequence({delay(1.7f), call([this] { toolOut(1); }), delay(2), call([this] { toolCome(3); }),
                                delay(1.5f), call([this] {
                                    // The player may have gone on during the wait; without this
                                    // test the hand would point at a job already done.
                                    if (step == 8) handTapCount(47);
                                })}));
            step = 8;
            return;
        }
    }
    // The odd steps 9 to 19 are six broken parts in the hand, and the even steps between them wait
    // for the next part to be picked. One method serves the six.
    if (step >= 9 && step <= 19 && step % 2 == 1) {
        dropBrokenPart();
        return;
    }
    if (step == 21) {
        welder->setPosition(touchPoint);
        if (touches(welder, dropRect(541, 178, 2, 6))) {
            stopHide(seamLine);
            stopHide(seamRing);
            // This counts moves that touch the seam, not time, so a finger held still makes no
            // progress. At the 200th such move the weld is finished, and the change of step keeps
            // the count from going further.
            ++weldCount;
            weldFlame->setVisible(true);
            weldFlame->setLocalZOrder(10);
            AudioEngine::instance().resume(weldingId);
            if (weldCount == 200) {
                AudioEngine::instance().stopAll();
                kit::stopSound(weldingId);
                weldFlame->setVisible(false);
                welder->runAction(sequence({moveTo(0.5f, pickPoint), hide()}));
                // The wait equals the welder's half second flight home, so the burst appears as
                // the welder is hidden and its picture in the tray returns.
                after(0.5f, [this] {
                    stickerPartical();
                    stickerParticle->setPosition(D(643, 280));
                    randomSound();
                });
                welderThumb->runAction(sequence({delay(0.5f), show(), kit::playAction("tool_back_to_place.mp3"),
                                                 delay(0.9f), call([this] { toolOut(3); }), delay(1),
                                                 call([this] { toolCome(6); })}));
                hintAt(4.5f, 22, 13);
                step = 22;
                return;
            }
        }
    }
    if (step == 23) {
        hammer->setLocalZOrder(102);
        hammer->setPosition(touchPoint);
        // The probe sits off the finger by (65, 50) design units, so the dent is struck by that
        // spot and not by the point being touched.
        probeBox->setPosition(touchPoint + D(65, 50));
        probeBox->setVisible(false);
        probeBox->setScale(1.5f * ds());
        // The flags let each dent count once, and the else allows no more than one dent in a move.
        if (touches(probeBox, dropRect(620, 305, 4, 4)) && dentFlag[1] == 0)
            hitDent(1);
        else if (touches(probeBox, dropRect(620, 209, 5, 5)) && dentFlag[2] == 0)
            hitDent(2);
        // hitDent has already written step 24, but this block still runs in the same move because
        // the step was tested on entry. Later moves fail that test, so the closing happens once
        // although dentCount stays at 2.
        if (dentCount == 2) {
            // Closing, in the move that hit the second dent (the counter is 24 from here on).
            handTapHide();
            hammer->runAction(sequence({delay(0.1f), rotateTo(0.2f, 30), delay(0.1f), rotateTo(0.2f, 0),
                                        kit::playAction("hammer1.mp3")}));
            // The second dent's own return flies the hammer home; a second move would add to it.
            hammer->runAction(sequence({delay(1.2f), hide()}));
            // No late write of the step: a damage patch may be picked from here on.
            hammerThumb->runAction(sequence({delay(1.2f), show()}));
            step = 24;
            // The tray leaves at 2.3 seconds, after the hammer's picture is back in it at 1.2. The
            // bin comes at 2.7, and the hint follows at 4.7 if the patch has not been taken by
            // then.
            after(2.3f, [this] { toolOut(4); });
            runAction(sequence({delay(2.7f), call([this] { toolCome(3); }), delay(2),
                                call([this] {
                                    if (step == 24) handTapCount(48);
                                })}));
            blink(damagePatch, 1, 80, 240);
        }
    }
    if (step == 25) {
        // An action still running on the patch would go on changing it while it is dragged, so it
        // is cancelled before the position is set.
        looseDamagePatch->stopAllActions();
        looseDamagePatch->setPosition(touchPoint);
        if (binStands() && touches(looseDamagePatch, dropRect(131, 244, 5, 3))) {
            handJumpHide();
            stopHide(secondSeamLine);
            stopHide(seamRing);
            seamRing->setPosition(D(637, 179));
            looseDamagePatch->setOpacity(255);
            handTapHide();
            kit::playOnce("item_dust.mp3");
            looseDamagePatch->runAction(sequence({scaleTo(0.3f, 0.6f * ds()), rotateBy(0.1f, 360), rotateBy(0.3f, 90),
                                                  scaleTo(0.3f, 0.3f * ds()), moveTo(0.2f, D(194, 138)), hide(),
                                                  kit::playAction("drop2.mp3")}));
            // The fall takes 0.3 + 0.1 + 0.3 + 0.3 + 0.2 = 1.2 seconds, so the burst at 1.7 comes
            // half a second after the patch has gone into the bin.
            after(1.7f, [this] {
                toolEndPartical();
                jobParticle->setPosition(D(156, 148));
                randomSound();
            });
            after(2.5f, [this] {
                toolOut(1);
                if (step != 26) return;  // the pipe tapped already: its popup is open
                handJumpCount(5);
                seamRing->setPosition(D(637, 179));
                seamRing->setVisible(true);
            });
            step = 26;
            return;
        }
    }
    if (step == 28) {
        handTapHide();
        glueThumb->setPosition(touchPoint);
        probeBox->setVisible(false);
        probeBox->setScale(0.8f * ds());
        // The probe lies down and to the left of the finger, at (-50, -55) design units, so that
        // spot and not the touch point must reach the crack.
        probeBox->setPosition(touchPoint + D(-50, -55));
        for (int c = 1; c <= 3; ++c) {
            if (gluePatch[c]->getOpacity() == 255 && overlaps(probeBox, gluePatch[c])) {
                glueCrack(c);
                // A break and not a return: the count has to be tested below in the same move,
                // since glueCrack changes the step and no later move would come here.
                break;
            }
        }
        if (glueCount == 3) {
            // The interlude: the glue dries while the clock turns, then the cracks are gone.
            kit::stopSound(weldingId);
            handTapHide();
            // The third crack's own return flies the glue home; a second move would add to it.
            glueThumb->runAction(sequence({delay(1.5f), call([this] { step = 29; })}));
            after(2, [this] { toolOut(5); });
            // The interlude is a set of independent timers counted from this move. The clock opens
            // over roughly 2.6 to 3.4 seconds, its hands start about 2.1 seconds later and turn
            // for five, and the ticking is stopped at 11. A change to one wait has to be matched
            // in the others.
            clockPopup->runAction(easeBackOut(sequence({delay(2.6f), show(), scaleTo(0.8f, ds()), call([this] {
                                                            scheduleOnce([this](float dt) { clockss(dt); }, 2.1f,
                                                                         "clockss");
                                                        })})));
            after(11, [this] {
                // Cancels a clock start that is still pending, so the loop cannot begin after it
                // has been stopped. The id is then cleared, as it no longer names a playing sound.
                unschedule("clockss");
                kit::stopSound(clockTickId);
                clockTickId = -1;
                AudioEngine::instance().stopAll();
            });
            // This runs before the block above, at 10 seconds against 11; the order of the code is
            // not the order in time. The glue and the cracks vanish while the clock popup still
            // stands.
            after(10, [this] {
                // The first burst keeps its default place at (336, 254), close to where the first
                // crack was celebrated. The next two are moved, each before the pointer is
                // overwritten again.
                toolEndPartical();
                gluePatch[1]->setVisible(false);
                crack[1]->setVisible(false);
                toolEndPartical();
                jobParticle->setPosition(D(671, 256));
                gluePatch[2]->setVisible(false);
                crack[2]->setVisible(false);
                toolEndPartical();
                jobParticle->setPosition(D(449, 434));
                gluePatch[3]->setVisible(false);
                crack[3]->setVisible(false);
                randomSound();
            });
            clockPopup->runAction(
                easeBackIn(sequence({delay(13), scaleTo(0.8f, 0), delay(1), call([this] { toolCome(5); })})));
            pipePopup->runAction(
                easeBackIn(sequence({delay(14), scaleTo(0.9f, 0), kit::playAction("popup_close_copy.mp3")})));
            // The hint waits until the clock popup and the pipe popup have closed, which end at
            // about 13.8 and 14.9 seconds.
            hintAt(16, 29, 16);
            step = 29;
            return;
        }
    }
    if (step == 30) {
        welder->setLocalZOrder(101);
        welder->setPosition(touchPoint);
        if (touches(welder, dropRect(352, 305, 5, 1))) {
            stopHide(secondSeamLine);
            stopHide(seamRing);
            // Works like the first weld, but with its own counter and 170 touching moves, because
            // weldCount is already used up at 200.
            ++secondWeldCount;
            weldFlame->setVisible(true);
            weldFlame->setLocalZOrder(10);
            AudioEngine::instance().resume(weldingId);
            if (secondWeldCount == 170) {
                AudioEngine::instance().stopAll();
                kit::stopSound(weldingId);
                weldFlame->setVisible(false);
                welder->runAction(sequence({moveTo(0.5f, pickPoint), hide()}));
                welderThumb->runAction(sequence({delay(0.5f), show(), kit::playAction("tool_back_to_place.mp3"),
                                                 delay(2), call([this] { toolOut(3); })}));
                runAction(sequence({delay(3), call([this] { toolCome(3); }), delay(1),
                                    call([this] {
                                        if (step == 31) handTapCount(49);
                                    })}));
                step = 31;
                return;
            }
        }
    }
    if (step == 32) {
        looseRoof->setPosition(touchPoint);
        handJumpHide();
        // As with the other thrown parts, the roof stays in the hand until the bin stands and the
        // two boxes meet.
        if (binStands() && touches(looseRoof, dropRect(131, 244, 5, 3))) {
            handTapHide();
            handJumpHide();
            kit::playOnce("item_dust.mp3");
            looseRoof->runAction(intoDustbin(90, 0.3f, D(169, 138), 0.3f, [this] {
                handTapHide();
                kit::playOnce("drop2.mp3");
                toolOut(1);
            }));
            after(1, [this] {
                toolEndPartical1();
                bigJobParticle->setPosition(D(525, 490));
                randomSound();
            });
            after(3, [this] {
                toolCome(8);
                if (step == 33) handTapCount(17);
            });
            step = 33;
            return;
        }
    }
}

// The work for one screw is done at once and the rest is left to timed actions: the wrench is put
// on the screw, both turn, the loose screw falls, and the wrench goes home so that the next one
// can be undone.
void truck::turnPopupScrew(int i) {
    ++wheelScrewCount;
    handTapHide();
    AudioEngine::instance().resume(screwId);
    wrench->setPosition(D(kPopupScrews[i].snap.x, kPopupScrews[i].snap.y));
    popupScrew[i]->setOpacity(254);
    kit::playOnce("numberclick.mp3");
    // The turning is set for four seconds, but the screw is hidden after 2 and the wrench after
    // 2.6, so the visible part ends earlier.
    wrench->runAction(repeat(rotateTo(2, 720), 2));
    popupScrew[i]->runAction(repeat(rotateBy(2, 360), 2));
    auto stopScrew = call([this] { kit::stopSound(screwId); });
    // After the fifth screw the job's end flies the wrench to its slot: this return then only waits,
    // as two moves home would add up and carry it off the screen.
    auto home = [this](Vec2 to) { return wheelScrewCount == 5 ? delay(0.5f) : moveTo(0.5f, to); };
    // The first screw has its own way home and stops the sound before the flight, at 2.1 seconds;
    // the others fly to where the wrench was picked up and stop it on arrival, at 2.6.
    if (i == 1)
        wrench->runAction(sequence({delay(2.1f), stopScrew, home(D(185, 70)), hide()}));
    else
        wrench->runAction(sequence({delay(2.1f), home(pickPoint), hide(), stopScrew}));
    // After the fifth screw the wheel is next, not the wrench.
    wrenchThumb->runAction(sequence({delay(2.6f), show(), call([this] {
                                         // The count is read when the wait ends, not now. After
                                         // screws 1 to 4 it is below 6 and the wrench may be
                                         // picked again; the fifth raises it to 6 below, so the
                                         // step is not set back.
                                         if (wheelScrewCount < 6) step = 4;
                                     })}));
    popupScrew[i]->runAction(sequence({delay(2), hide()}));
    const Vec2 celebrate = D(kPopupScrews[i].celebrate.x, kPopupScrews[i].celebrate.y);
    looseScrew[i]->runAction(sequence({delay(2), show(), delay(0.2f), moveTo(0.3f, D(522, 61)), call([this, i, celebrate] {
                                           kit::playOnce("boltdrop.mp3");
                                           // The fallen screw is parked far out on the layer
                                           // instead of being hidden.
                                           looseScrew[i]->setPosition(D(1200, 1200));
                                           toolEndPartical();
                                           jobParticle->setPosition(celebrate);
                                           randomSound();
                                       })}));
    // While the screw turns the step is not 5, so further moves neither drag the wrench off it nor
    // test another screw.
    step = 6;
    stopHide(screwRing[i]);
    if (wheelScrewCount != 5) return;
    // Going from 5 to 6 marks the job as closed for the callbacks still waiting. The value must
    // change only after the wrench's return was built above, since that tests for exactly 5.
    wheelScrewCount = 6;
    wrench->runAction(sequence({delay(2.1f), call([this] { kit::stopSound(screwId); }), moveTo(0.5f, D(173, 124)),
                                hide()}));
    wrenchThumb->runAction(sequence({delay(2.6f), show(), call([this] { step = 6; })}));
    const bool firstScrewLast = i == 1;
    // Timed with the wrench's arrival, 2.1 + 0.5 seconds. The truck's own wheel and its five
    // screws are hidden here, while the popup still covers the job.
    after(2.6f, [this, firstScrewLast] {
        toolOut(2);
        stickerPartical();
        stickerParticle->setPosition(D(523, 374));
        stickerParticle->setScale(ds());
        rearWheel->setVisible(false);
        for (int n = 1; n <= 5; ++n) wheelScrew[n]->setVisible(false);
        if (firstScrewLast) toolEndPartical();
    });
    runAction(sequence({delay(4), call([this] {
                            popupWheel->setOpacity(254);
                            toolCome(3);
                        }),
                        delay(1.5f), call([this] {
                            if (step == 6) handTapCount(46);
                        })}));
}

// The drop tests ask this before comparing boxes, in this half and in the later one, so nothing
// can be thrown away while the bin is not in place.
bool truck::binStands() const { return kit::takeable(dustbin); }

void truck::dropBrokenPart() {
    struct Part {
        Sprite* dragged;
        Rect drop;
        int hint;
        Sprite* next;
        float nextWait;
    };
    // For example, step 9 gives 1, step 13 gives 3 and step 19 gives 6. An even step would round
    // down to the part before it, so the caller lets only odd steps through.
    const int k = (step - 7) / 2;  // 1 bumper .. 6 wooden back
    // Each row names the part in the hand, its drop area, the hint for the following part and the
    // sprite that starts to blink. The back light is both the blinking sprite of row 1 and the
    // dragged one of row 2.
    const Part parts[7] = {
        {},
        {looseBumper, dropRect(123, 179, 5, 5), 8, backLight, 0.8f},
        {backLight, dropRect(133, 190, 5, 5), 9, topPanel, 2},
        {looseTopPanel, dropRect(123, 179, 5, 5), 10, frontPanel, 1},
        {looseFrontPanel, dropRect(123, 179, 5, 3), 11, backPanel, 1},
        {looseBackPanel, dropRect(123, 179, 5, 3), 12, woodenBack, 1},
        {looseWoodenBack, dropRect(123, 179, 5, 3), 0, nullptr, 0},
    };
    const Part& p = parts[k];
    if (k == 1) looseBumper->stopAllActions();
    if (k == 5) {
        looseBackPanel->stopAllActions();
        // A cancelled fade may have left the panel half transparent, so full opacity is restored.
        looseBackPanel->setOpacity(255);
    }
    if (k == 6) {
        woodenBack->stopAllActions();
        looseWoodenBack->stopAllActions();
    }
    p.dragged->setPosition(touchPoint);
    // Up to here the call only moves the part; what follows runs once, in the move that drops it,
    // because the step is raised at the end.
    if (!binStands() || !touches(p.dragged, p.drop)) return;
    if (k == 2) backLight->setPosition(D(134, 186));
    if (k == 6) looseWoodenBack->setLocalZOrder(100);
    handTapHide();
    if (k == 1) handJumpHide();
    kit::playOnce("item_dust.mp3");
    // The next part's hint, while that part still waits to be taken.
    const int hint = p.hint, next = step + 1;
    auto celebrate = call([this, k, hint, next] {
        kit::playOnce("drop2.mp3");
        if (k == 4 && step == next) handTapCount(hint);
        toolEndPartical();
        jobParticle->setPosition(D(156, 148));
        randomSound();
        // The last part has hint 0 and gets none here; its hint is set separately for step 20,
        // after the next tray has come.
        if (hint != 0 && k != 4 && step == next) handTapCount(hint);
    });
    Action* landing = nullptr;
    switch (k) {
    case 1:
        landing = sequence({rotateBy(0.3f, 360), scaleTo(0.3f, 1.3f * ds()), moveTo(0.3f, D(160, 140)), celebrate, hide()});
        break;
    case 2:
        landing = sequence({rotateBy(0.3f, 360), scaleTo(0.2f, 1.5f * ds()), moveTo(0.3f, D(174, 148)), hide(), celebrate});
        break;
    case 3:
        landing = sequence({rotateBy(0.3f, 90), scaleTo(0.3f, 0.5f * ds()), moveTo(0.3f, D(174, 148)), hide(), celebrate});
        break;
    default: {
        // The front panel lands at one point, the back panel and the wooden back at another.
        // Otherwise the three share the same fall of 0.9 seconds.
        const Vec2 to = k == 4 ? D(174, 148) : D(169, 138);
        landing = sequence({rotateBy(0.1f, 360), rotateBy(0.3f, 90), scaleTo(0.3f, 0.5f * ds()), moveTo(0.2f, to), hide(),
                            celebrate});
        break;
    }
    }
    p.dragged->runAction(landing);
    if (p.next) blink(p.next, p.nextWait, 80, 240);
    if (k == 6) {
        after(2.8f, [this] {
            toolOut(1);
            toolCome(4);
        });
        hintAt(4.3f, 20, 13);
    }
    // The step becomes even, which means waiting for a pick, so the part that is now falling no
    // longer follows the finger.
    step = step + 1;
}

void truck::hitDent(int d) {
    const Vec2 strikeAt[3] = {{}, {582, 282}, {579, 170}};
    dentFlag[size_t(d)] = 1;
    handTapHide();
    ++dentCount;
    if (d == 2) randomSound();
    hammer->setPosition(D(strikeAt[d].x, strikeAt[d].y));
    // Two sequences run on the hammer side by side: this swing takes 0.1 + 0.2 + 0.1 + 0.2 = 0.6
    // seconds, and the flight home below starts at 0.7, so it does not carry the hammer off in mid
    // swing.
    hammer->runAction(sequence({delay(0.1f), rotateTo(0.2f, 30), delay(0.1f), rotateTo(0.2f, 0), call([this] {
                                    kit::playOnce("hammer1.mp3");
                                    randomSound();
                                })}));
    hammer->runAction(sequence({delay(0.7f), moveTo(0.5f, pickPoint), hide()}));
    hammerThumb->runAction(sequence({delay(1.1f), show(), call([this] {
                                         // Evaluated after 1.1 seconds. Following the first dent
                                         // the count is 1 and the hammer can be picked again;
                                         // following the second it is 2 and the step stays with
                                         // the next job.
                                         if (dentCount < 2) step = 22;
                                     })}));
    dentRing[d]->setOpacity(250);
    stopHide(dentRing[d]);
    step = 24;
}

void truck::glueCrack(int c) {
    const Vec2 first[4] = {{}, {388, 334}, {585, 498}, {783, 300}};
    const Vec2 second[4] = {{}, {424, 268}, {568, 430}, {770, 258}};
    const Vec2 particleAt[4] = {{}, {338, 248}, {665, 239}, {445, 428}};
    ++glueCount;
    glueThumb->setPosition(D(first[c].x, first[c].y));
    const Vec2 at = D(particleAt[c].x, particleAt[c].y);
    // The tube waits 0.3 seconds at the first point and glides to the second for 0.5, so the glue
    // shows at 0.8. The flight home starts at 1.0, after the glide has ended, since overlapping
    // moves would add up.
    glueThumb->runAction(sequence({delay(0.3f), moveTo(0.5f, D(second[c].x, second[c].y)), call([this, c, at] {
                                       kit::playOnce("cream_squeez.mp3");
                                       gluePatch[c]->setVisible(true);
                                       toolEndPartical();
                                       jobParticle->setPosition(at);
                                       randomSound();
                                       // After the third crack the count is 3, so the step is not
                                       // set back and the drying interlude goes on undisturbed.
                                       if (glueCount < 3) step = 27;
                                   })}));
    glueThumb->runAction(sequence({delay(1), moveTo(0.5f, D(197, 85))}));
    // Marks the crack as taken at once, though its glue becomes visible only 0.8 seconds later;
    // waiting for that would let the crack be hit again.
    gluePatch[c]->setOpacity(254);
    stopHide(crackRing[c]);
    step = 29;
}
