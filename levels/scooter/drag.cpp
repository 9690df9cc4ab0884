// Touch moved: the tool in the hand follows the finger and is tested against its target. Drag
// jobs finish on the first hit; rub jobs advance once per move event that hits.
#include <algorithm>
#include <cstdio>

#include "levels/kit/rub_bar.h"
#include "levels/kit/moves.h"
#include "levels/kit/sound.h"
#include "levels/scooter/level.h"
#include "levels/scooter/nodes.h"

using namespace eng;
using namespace scooter;

namespace {

void resumeSound(int id) { AudioEngine::instance().resume(id); }
// A drop rect: origin in design space, size in window points.
Rect dropRect(float x, float y, float w, float h) { return Rect(D(x, y), Size(w, h)); }
// The sum is formed in int and clamped before it becomes a byte again, so 0 - 1 stays 0 instead of
// wrapping to 255.
void addOpacity(Node* n, int delta) { n->setOpacity(uint8_t(std::clamp(int(n->getOpacity()) + delta, 0, 255))); }
FrameAnimation* frames(const std::vector<std::string>& files, float each) { return FrameAnimation::create(files, each); }
// The screwdriver's turn: frames 1, 2, 1, 2, 1, half a second each.
FrameAnimation* screwdriverTurn() {
    const std::string a = "screwdriwer_use_1_Ovrim1.png", b = "screwdriwer_use_2_Ovrim1.png";
    // Five frames of 0.5 s make 2.5 s; screwdriverHome waits 2.6 s so that the turn is over before
    // the tool leaves.
    return frames({a, b, a, b, a}, 0.5f);
}
// In design units, so it has to pass through D() before a move can use it, as plateJobs and
// meterJobs do.
const Vec2 kToolSlot{222, 146};
// One rub event on the bar; a full bar stays full.
float rubOnce(ProgressBar* bar, double step) {
    // The returned value is the sum before the cut: a bar at 99.9 with a step of 0.41 returns
    // about 100.31 while the bar itself is set to 100.
    const float p = kit::addRub(bar, step);
    if (p > 100) bar->setPercentage(100);
    return p;
}

}  // namespace

// Stores the finger's place in layer space once, and the groups below all read it from touchPoint.
// Each block opens only on its own flag value, tested again on every move event. The groups run in
// a fixed order, so a flag changed by one block is already seen by the later blocks of the same
// event.
void Scooter_View::onTouchMoved(Touch* touch) {
    touchPoint = convertToNodeSpace(touch->getLocation());

    // Block 1: lay the lifted meter cover on the tool plate.
    if (meterRefitFlag == 7) {
        meterFrontFree->setPosition(touchPoint);
        // Opacity doubles as a one-time mark here and in many blocks below: 255 means the drop has
        // not happened yet, and 254 looks the same to the eye but makes the test fail from then
        // on.
        if (meets(meterFrontFree, meterTray) && meterTray->getOpacity() == 255) {
            // Any value but 7 stops the cover from following the finger; otherwise the next move
            // event would pull it off the slide started below.
            meterRefitFlag = 20;
            meterTray->setOpacity(254);
            meterFrontFree->runAction(sequence({moveTo(0.5f, D(226, 81)), hide()}));
            meterFrontThumb->runAction(sequence({delay(0.5f), show()}));
            jobParticle->setScale(1.5f * ds());
            jobCelebration(0.5f, true, D(513, 378));
            // 1.5 s is the celebration's whole length: 0.5 s of waiting and 1 s on show.
            closeStep(32, 1.5f);
        }
    }
    tankJobs();
    plateJobs();
    meterJobs();
    lockJobs();
}

// --- fuel tank (blocks 2 to 8) ---------------------------------------------------------------

void Scooter_View::tankJobs() {
    // Block 2: the loose cap onto the tool plate.
    if (capFlag == 14) {
        capOnTank->setPosition(touchPoint);
        // Rotation, not opacity, is the mark of this job. Block 7 uses the same sprite and accepts
        // it only at opacity 255, so lowering the opacity here would make the cap impossible to
        // put back.
        if (meets(capOnTank, tankTray) && capOnTank->getRotation() == 0) {
            capFlag = 10;
            stopAndHide(tankHand);
            capOnTank->setRotation(1);
            tankCap->setOpacity(253);
            tankCap->setVisible(false);
            capOnTank->runAction(sequence({moveTo(0.5f, D(222, 88)), call([this] { randomSound(); }), hide()}));
            capThumb->runAction(sequence({delay(0.5f), show()}));
            jobCelebration(0.5f, false, D(513, 378));
            closeStep(2, 2);
        }
    }
    // Blocks 3 and 6: the pump into the tank (petrol, then dirty water).
    auto pumpIn = [this](int accept, int mark, int next) {
        pumpUse->setPosition(touchPoint);
        // accept and mark chain two uses of one sprite: the petrol job takes 255 and leaves 254,
        // the dirty water job takes 254 and leaves 253. Neither drop can fire twice, and the
        // second cannot come before the first.
        if (meets(pumpUse, tankTarget) && pumpUse->getOpacity() == accept) {
            pumpFlag = next;
            kit::playOnce("button.mp3");
            pumpUse->setOpacity(uint8_t(mark));
            pumpUse->runAction(moveTo(0.5f, D(521, 409)));
            // The wheel that the next tap turns comes into sight on the bucket.
            pumpWheel->runAction(sequence({show(), moveTo(0.5f, D(850, 254))}));
            pulse(tankHand, D(918, 250), 1.1f);
        }
    };
    if (pumpFlag == 1) pumpIn(255, 254, 2);
    // Block 4: bleach into the tank.
    if (bleachFlag == 1) {
        bleachUse->setPosition(touchPoint);
        // hoseTarget is a probe that bleach, hose and nozzle share. Each places it at its own
        // offset from the finger, and the hit is tested on it instead of on the tool's own box, so
        // it has to be moved before meets is asked.
        hoseTarget->setPosition(touchPoint + D(-140, -10));
        if (meets(hoseTarget, tankTarget) && bleachUse->getOpacity() == 255) {
            bleachFlag = 2;
            bleachUse->setOpacity(254);
            bleachUse->runAction(spawn({moveTo(0.5f, D(648, 458)),
                                        animate(frames({"blich_ani_1_Ovrim.png", "blich_ani_2_Ovrim.png",
                                                        "blich_ani_3_Ovrim.png", "blich_ani_4_Ovrim.png",
                                                        "blich_ani_1_Ovrim.png"},
                                                       1))}));
            after(1.2f, [] { kit::playOnce("liquid_pour.mp3"); });
            // A second sequence beside the spawn above. Its 5.3 s wait outlasts the five frames of
            // 1 s, so the pouring picture is finished before the bottle leaves; the 0.5 s flight
            // then ends at 5.8 s, just when the thumbnail shows.
            bleachUse->runAction(sequence({delay(5.3f), call([this] { randomSound(); }), moveTo(0.5f, D(214, 114)),
                                           kit::playAction("tool_fly_back copy.mp3"), hide()}));
            bleachThumb->runAction(sequence({delay(5.8f), show()}));
            jobCelebration(5.5f, false, D(513, 378));
            closeStep(6, 6);
        }
    }
    // Blocks 5 and 8: water hose and petrol nozzle fill their gauge.
    auto fill = [](Sprite* frame, ProgressBar* gauge) {
        // The first 0.5 s gives the tool time to reach its place. Frame and gauge then run for the
        // same 5 s and hide at 5.5 s, the moment goHome sends the tool back; a change to one of
        // these times needs the others changed with it.
        frame->runAction(sequence({delay(0.5f), show(), kit::playAction("milk pouring.mp3"), delay(5), hide()}));
        gauge->runAction(sequence({delay(0.5f), progressFromTo(5, 10, 100), hide()}));
    };
    auto goHome = [this](Sprite* use, Sprite* thumb) {
        use->runAction(sequence({delay(5.5f), moveTo(0.5f, D(230, 124)), call([this] {
                                     kit::playOnce("tool_fly_back copy.mp3");
                                     randomSound();
                                 }),
                                 hide()}));
        // The 5.5 s wait and the 0.5 s flight add up to 6 s, so the thumbnail returns as the use
        // sprite hides.
        thumb->runAction(sequence({delay(6), show()}));
    };
    if (hoseFlag == 1) {
        hoseUse->setPosition(touchPoint);
        hoseTarget->setPosition(touchPoint + D(20, 330));
        // Stops the hose sprite at design height 290 however high the finger goes. The probe was
        // placed from the finger's own point just before, so it keeps rising and can still reach
        // the tank. D(0, 290).y takes only the converted height.
        if (hoseUse->getPositionY() >= D(0, 290).y) hoseUse->setPositionY(D(0, 290).y);
        if (meets(hoseTarget, tankTarget) && hoseUse->getOpacity() == 255) {
            hoseFlag = 2;
            kit::playOnce("button.mp3");
            hoseUse->setOpacity(254);
            hoseUse->runAction(moveTo(0.5f, D(496, 74)));
            fill(waterGaugeFrame, waterGauge);
            goHome(hoseUse, hoseThumb);
            closeStep(8, 6.3f);
        }
    }
    if (pumpFlag == 5) pumpIn(254, 253, 6);
    // Block 7: the cap back onto the tank.
    if (capFlag == 5) {
        capOnTank->setPosition(touchPoint);
        if (meets(capOnTank, tankTarget) && capOnTank->getOpacity() == 255) {
            capFlag = 6;
            capOnTank->setOpacity(254);
            capOnTank->runAction(sequence({moveTo(0.5f, D(512, 382)), call([this] { randomSound(); })}));
            after(0.4f, [] { kit::playOnce("tap_item copy.mp3"); });
            jobCelebration(1.2f, false, D(513, 378));
            // This block closes no step: it leaves capFlag at 6 and the hand pulsing at the place
            // of the next action.
            pulse(tankHand, D(713, 392), 1.2f);
        }
    }
    if (nozzleFlag == 1) {
        nozzleUse->setPosition(touchPoint);
        hoseTarget->setPosition(touchPoint + D(165, -20));
        // The same kind of cap as for the hose, at design height 710; here too the probe still
        // follows the finger without a limit.
        if (nozzleUse->getPositionY() >= D(0, 710).y) nozzleUse->setPositionY(D(0, 710).y);
        if (meets(hoseTarget, tankOpen) && nozzleUse->getOpacity() == 255) {
            nozzleFlag = 2;
            nozzleUse->setOpacity(254);
            nozzleUse->runAction(moveTo(0.5f, D(527, 409)));
            fill(fuelGaugeFrame, fuelGauge);
            goHome(nozzleUse, petrolThumb);
            germsParticle->setPosition(D(697, 381));
            germsParticle->setScale(1.3f * ds());
            germsParticle->runAction(
                sequence({delay(5.8f), show(), kit::playAction("mini_particles.mp3"), delay(1), hide()}));
            closeStep(14, 6.3f);
        }
    }
}

// --- number plate (blocks 9 to 14) -----------------------------------------------------------

void Scooter_View::plateJobs() {
    const Vec2 slot = D(kToolSlot.x, kToolSlot.y);
    // Sends a tool home after `wait` seconds and shows its thumbnail 0.5 s later, as the flight
    // ends. With a wait of 1.2 s that is 1.7 s, inside the 2 s that the rub jobs pass to
    // closeStep; a longer wait needs a longer closing time.
    auto backToPlate = [this, slot](Sprite* use, Sprite* thumb, float wait) {
        use->runAction(sequence({delay(wait), call([this] { randomSound(); }), moveTo(0.5f, slot), hide()}));
        thumb->runAction(sequence({delay(wait + 0.5f), show()}));
    };
    // Block 9: spray (rub job).
    if (sprayFlag == 1) {
        sprayUse->setPosition(touchPoint);
        sprayParticle->setPosition(touchPoint + D(-30, 120));
        if (meets(sprayUse, plateDirt)) {
            sprayParticle->runAction(sequence({delay(0.2f), show()}));
            resumeSound(spraySoundId);
            stopAndHide(tankHand);
            rubBarFrame->setVisible(true);
            const float p = rubOnce(rubBar, 1);
            // At one percent per hit event, an empty bar needs 98 events that touch the dirt;
            // moves beside it add nothing. The bar is then set to 100 so that it looks full.
            if (kit::rubReached(p, 98)) {
                sprayFlag = 2;
                stopAndHide(tankHand);
                rubBar->setPercentage(100);
                sprayParticle->setVisible(false);
                // Each rub queues a show() 0.2 s ahead, and the last of them can still fire after
                // the hide above. Sending the particle to design (1000, 1000), beyond the 768
                // design height, keeps it out of the picture even then.
                sprayParticle->runAction(moveTo(0.01f, D(1000, 1000)));
                // The flag is already 2, so the finger no longer moves the spray while it waits
                // and flies. The sound and the bar last until it has arrived, 1 s from now.
                sprayUse->runAction(sequence({delay(0.5f), moveTo(0.5f, slot), hide(), call([this] {
                                                  sprayFlag = 2;
                                                  kit::stopSound(spraySoundId);
                                                  rubBarFrame->setVisible(false);
                                                  rubBar->setVisible(false);
                                              })}));
                sprayThumb->runAction(sequence({delay(1.1f), show()}));
                closeStep(16, 2);
            }
        }
    }
    // Block 10: acid on the plate.
    if (acidFlag == 1) {
        acidUse->setPosition(touchPoint);
        if (acidUse->getBoundingBox().intersects(dropRect(562, 400, 200, 200)) && acidUse->getOpacity() == 255) {
            acidFlag = 2;
            acidUse->setOpacity(254);
            const std::string a = "Acid_use_1_Ovrim1.png", b = "Acid_use_2_Ovrim1.png";
            // Seven frames of 0.8 s take 5.6 s, and backToPlate below waits 5.7 s, so the flight
            // home starts after the last frame.
            acidUse->runAction(spawn({moveTo(0.5f, D(688, 284)), animate(frames({a, b, a, b, a, b, a}, 0.8f))}));
            acidSplash->runAction(fadeTo(4, 250));
            // The sound runs from 0.2 s to 5.6 s, ending with the frames. The sequence sits on the
            // layer, so it does not depend on the actions of the acid sprite.
            runAction(sequence({delay(0.2f), call([this] { resumeSound(acidSoundId); }), delay(5.4f),
                                call([this] { kit::stopSound(acidSoundId); })}));
            backToPlate(acidUse, acidThumb, 5.7f);
            jobCelebration(5.9f, false, D(513, 378));
            closeStep(18, 7);
        }
    }
    // Block 11: brush (rub job): the acid splash gives way to the brush splash.
    if (brushFlag == 1) {
        brushUse->setPosition(touchPoint);
        dustParticle->setPosition(touchPoint + D(0, 50));
        if (meets(brushUse, plateDirt) && brushUse->getOpacity() == 255) {
            dustParticle->runAction(sequence({delay(0.2f), show()}));
            resumeSound(brushSoundId);
            rubBarFrame->setVisible(true);
            rubOnce(rubBar, 0.41);
            // The opacity of the brush splash decides the end, and the bar only shows progress.
            // From 0, 251 hits bring the splash to 251 and the next one takes the other branch; by
            // then the bar has been given 251 x 0.41 = 102.91 and is held at 100 by rubOnce.
            if (brushSplash->getOpacity() <= 250) {
                addOpacity(brushSplash, 1);
                addOpacity(acidSplash, -1);
            } else if (brushUse->getRotation() == 0) {
                kit::stopSound(brushSoundId);
                dustParticle->setVisible(false);
                dustParticle->runAction(moveTo(0.01f, D(1000, 1000)));
                brushFlag = 2;
                brushUse->setRotation(1);
                rubBarFrame->setVisible(false);
                rubBar->setVisible(false);
                plateNumberFaded->setVisible(false);
                // Sets the start for block 12, which takes this splash down by one per hit; a
                // lower value here would shorten the rinse.
                brushSplash->setOpacity(254);
                brushUse->setOpacity(254);
                acidSplash->setOpacity(0);
                backToPlate(brushUse, brushThumb, 1.2f);
                flowerParticle = ParticleSystem::create("flower_right 3 copy 2.plist");
                flowerParticle->setPosition(plateDirt->getPosition());
                addChild(flowerParticle, 1);
                kit::playOnce("mini_particles.mp3");
                closeStep(20, 2);
            }
        }
    }
    // Block 12: rinse (rub job): the splash and the dirt fade, the drops appear.
    if (waterSprayFlag == 1) {
        waterSprayUse->setPosition(touchPoint);
        waterSprayParticle->setPosition(touchPoint + D(-190, 200));
        // Past design height 265 the sprite stops, and the jet has to be pinned too or it would go
        // on climbing with the finger. 463 lies close to its usual 200 above the sprite (265 + 200
        // = 465).
        if (waterSprayUse->getPositionY() >= D(0, 265).y) {
            waterSprayUse->setPositionY(D(0, 265).y);
            waterSprayParticle->setPositionY(D(0, 463).y);
        }
        if (meets(waterSprayUse, plateDirt)) {
            waterSprayParticle->runAction(sequence({delay(0.2f), show()}));
            resumeSound(waterSpraySoundId);
            rubBarFrame->setVisible(true);
            rubOnce(rubBar, 0.41);
            // From 254, 245 hits bring the splash down to 9 and the next one ends the job. The bar
            // keeps pace with it: 244 x 0.41 = 100.04. A changed step or start value would pull
            // the two apart.
            if (brushSplash->getOpacity() >= 10) {
                addOpacity(brushSplash, -1);
                addOpacity(plateDirt, -1);
                // The drops gain what the splash loses, so drops that start at 0 stand at 245 when
                // the rinse ends; block 13 wears them down from there.
                for (auto* d : drops) addOpacity(d, 1);
            } else if (waterSprayUse->getRotation() == 0) {
                kit::stopSound(waterSpraySoundId);
                // 0.3 s is longer than the 0.2 s show() queued earlier in this same event, so the
                // hide comes last.
                waterSprayParticle->runAction(sequence({delay(0.3f), hide()}));
                waterSprayFlag = 2;
                for (auto* d : drops) {
                    // Read once before the loop starts. The moves inside are absolute, so the drop
                    // falls to 30 below this point, returns unseen to 30 above it and never drifts
                    // away, however long it repeats.
                    const Vec2 p = d->getPosition();
                    d->runAction(repeatForever(
                        sequence({moveTo(1, p - Vec2(0, 30)), hide(), moveTo(0.5f, p + Vec2(0, 30)), show()})));
                }
                rubBarFrame->setVisible(false);
                rubBar->setVisible(false);
                waterSprayUse->setRotation(1);
                waterSprayUse->setOpacity(254);
                brushSplash->setOpacity(0);
                plateDirt->setOpacity(0);
                backToPlate(waterSprayUse, waterSprayThumb, 1.2f);
                closeStep(22, 2);
            }
        }
    }
    // Block 13: towel over the drops; it counts drops wiped away, not touches.
    if (towelFlag == 1) {
        towelUse->setPosition(touchPoint);
        for (auto* d : drops) {
            // The test is made for each drop, so a towel lying over three drops in one event wears
            // down all three and moves the bar three steps.
            if (!meets(towelUse, d) || towelUse->getOpacity() != 255) continue;
            resumeSound(towelSoundId);
            rubBarFrame->setVisible(true);
            // A drop at 245 falls below 10 after 24 hits (245 - 240 = 5). Fifteen such drops take
            // 360 hits, and 360 x 0.2721 = 97.96, so the bar is nearly full when the last one
            // goes.
            rubOnce(rubBar, 0.2721);
            // The rub that fades a drop below sight wipes it: a drop too faint to see is never
            // left for the child to find.
            if (d->getOpacity() >= 10) addOpacity(d, -10);
            if (d->getOpacity() < 10) {
                ++wipeCount;
                d->setOpacity(0);
                // Ends the endless falling loop from block 12. Its show() would bring the drop
                // back into sight and its moves would pull it away from the far point set below.
                d->stopAllActions();
                d->setVisible(false);
                // Far outside the window the towel no longer meets the drop, so it is not counted
                // again.
                d->setPosition(D(1000, 2000));
            }
        }
        // 15 has to equal the number of drops: with fewer the job would never end, with more it
        // would end early. The count goes on to 16 so that this test cannot pass twice.
        if (wipeCount == 15) {
            towelFlag = 2;
            wipeCount = 16;
            kit::stopSound(towelSoundId);
            rubBarFrame->setVisible(false);
            rubBar->setVisible(false);
            backToPlate(towelUse, towelThumb, 1.2f);
            jobCelebration(1.3f, false, D(513, 378));
            closeStep(24, 2);
        }
    }
    // Block 14: the pen writes the new number.
    if (penFlag == 1) {
        penUse->setPosition(touchPoint);
        // penTargets[0] travels with the pen as its probe, 210 to the left and 60 below the
        // finger; penTargets[1] is the place it has to meet.
        penTargets[0]->setPosition(touchPoint + D(-210, -60));
        if (meets(penTargets[0], penTargets[1]) && penUse->getOpacity() == 255) {
            resumeSound(penSoundId);
            penShine->setVisible(true);
            penFlag = 2;
            penUse->setOpacity(254);
            lettersGuide->runAction(sequence({delay(6.8f), show()}));
            static const Vec2 kStrokes[24] = {
                {500, 411}, {547, 487}, {570, 420}, {596, 423}, {592, 481}, {632, 451}, {609, 417}, {694, 475},
                {663, 469}, {663, 424}, {712, 424}, {784, 426}, {791, 483}, {800, 420}, {840, 470}, {865, 472},
                {839, 424}, {882, 416}, {898, 474}, {923, 475}, {911, 450}, {920, 427}, {893, 420}, {1024, 398},
            };
            std::vector<Action*> writing;
            // 24 strokes of 0.7 s take 16.8 s. The finished number and the flight home both start
            // at 17.6 s, after the last stroke, so added strokes need those waits raised as well.
            for (const Vec2& p : kStrokes) writing.push_back(moveTo(0.7f, D(p.x, p.y)));
            penUse->runAction(sequence(writing));
            // Number and guide change places in one moment: the guide, shown at 6.8 s, is hidden
            // right after the number appears.
            plateNumber->runAction(sequence({delay(17.6f), show(), call([this] { lettersGuide->setVisible(false); })}));
            penUse->runAction(sequence({delay(17.6f), call([this] {
                                            kit::stopSound(penSoundId);
                                            randomSound();
                                        }),
                                        moveTo(0.5f, slot), hide()}));
            // The pen's 17.6 s wait plus its 0.5 s flight.
            penThumb->runAction(sequence({delay(18.1f), show()}));
            jobCelebration(17.8f, false, D(513, 378));
            closeStep(26, 18.4f);
        }
    }
}

// --- meter (blocks 15 to 19) -----------------------------------------------------------------

void Scooter_View::meterJobs() {
    const Vec2 slot = D(kToolSlot.x, kToolSlot.y);
    // Brings the screwdriver home after its turn. `reopen` runs at the end of the thumbnail's own
    // sequence, at 3.1 s, so the flags that allow the next screw are not reset before the tool is
    // back on the plate. An empty function leaves them as they are, which is how the last screw
    // ends a job.
    auto screwdriverHome = [this, slot](std::function<void()> reopen) {
        screwdriverUse->runAction(sequence({delay(2.6f), moveTo(0.5f, slot), hide()}));
        std::vector<Action*> steps = {delay(3.1f), show()};
        if (reopen) steps.push_back(call(std::move(reopen)));
        screwdriverThumb->runAction(sequence(steps));
    };
    auto screwCelebration = [this](size_t k, bool voice = true) {
        // The small scale stays on the shared particle after this call; blocks 16, 18 and 21 set
        // it back to 1.5 before they celebrate.
        jobParticle->setScale(0.4f * ds());
        jobCelebration(2.8f, voice, meterScrews[k]->getPosition());
    };
    auto screwSound = [this] {
        runAction(sequence({delay(0.2f), call([this] { resumeSound(screwSoundId); }), delay(2.5f),
                            call([this] { kit::stopSound(screwSoundId); })}));
    };

    // Block 15: take out the four old screws, one per pick.
    if (screwdriverFlag == 1) {
        screwdriverUse->setPosition(touchPoint);
        // The probe for the tool's working point, 130 to the left of the finger. The wire job
        // moves the same node with another offset, so its place is only meaningful right after it
        // is set.
        meterTarget->setPosition(touchPoint + D(-130, 0));
        static const Vec2 kOn[4] = {{438, 590}, {862, 594}, {440, 174}, {862, 177}};
        static const Vec2 kFall[4] = {{299, 589}, {723, 592}, {299, 163}, {723, 165}};
        for (size_t k = 0; k < 4; ++k) {
            // screwdriverFlag was tested once, before the loop, so it cannot stop a second match
            // in the same event. unscrewBusy does: when the probe touches two screws, only the
            // first is taken. A screw already out is hidden and is passed over.
            if (meets(meterTarget, meterScrews[k]) && unscrewBusy == 0 && meterScrews[k]->isVisible()) {
                screwdriverFlag = 2;
                unscrewBusy = 1;
                stopAndHide(screwRings[k]);
                screwdriverUse->setPosition(D(kOn[k].x, kOn[k].y));
                // Here the flag counts the screws taken out. From 0, the values 1 to 3 reopen the
                // tool for another pick, while 4 leads to the closing part below.
                ++meterRefitFlag;
                looseScrews[k]->runAction(sequence({delay(2), show()}));
                // Both sequences on the loose screw start now: it shows at 2 s, when the fitted
                // one hides, rests for 0.6 s and then falls. The 1000 is taken off after the
                // conversion, so it is in window points.
                looseScrews[k]->runAction(sequence({delay(2.6f), kit::playAction("P043_screw_putdown.mp3"),
                                                    moveTo(1, D(kFall[k].x, kFall[k].y) - Vec2(0, 1000))}));
                screwdriverUse->runAction(animate(screwdriverTurn()));
                screwSound();
                meterScrews[k]->runAction(repeat(rotateTo(2, 720), 2));
                meterScrews[k]->runAction(sequence({delay(2), hide()}));
                if (meterRefitFlag <= 3) {
                    screwdriverHome([this] {
                        screwdriverFlag = 0;
                        unscrewBusy = 0;
                    });
                    screwCelebration(k);
                }
            }
            // Stays inside the loop so that k still names the screw just removed and the
            // celebration appears on it. Moving the count on to 5 makes this run once.
            if (meterRefitFlag == 4) {
                meterRefitFlag = 5;
                screwdriverHome({});
                screwCelebration(k);
                closeStep(30, 4.3f);
            }
        }
    }
    // Block 16: mend the broken wire.
    if (electricFlag == 1) {
        electricUse->setPosition(touchPoint);
        meterTarget->setPosition(touchPoint + D(-200, 90));
        if (meterTarget->getBoundingBox().intersects(dropRect(704, 266, 10, 10)) && electricUse->getOpacity() == 255) {
            electricFlag = 2;
            electricUse->setOpacity(254);
            stopAndHide(wireRing);
            electricUse->setPosition(D(910, 166));
            electricParticle->runAction(sequence({show(), call([this] {
                                                      resumeSound(electricSoundId);
                                                      wireFrames[2]->setVisible(true);
                                                      wireFrames[1]->setVisible(false);
                                                  }),
                                                  delay(5), hide()}));
            // The particle hides at 5 s and the sound stops at 5.2 s; the flight then ends at 5.7
            // s, together with the thumbnail's return.
            electricUse->runAction(sequence({delay(5.2f), call([this] {
                                                 kit::stopSound(electricSoundId);
                                                 randomSound();
                                             }),
                                             moveTo(0.5f, slot), hide()}));
            electricThumb->runAction(sequence({delay(5.7f), show()}));
            jobParticle->setScale(1.5f * ds());
            jobCelebration(5.5f, false, D(513, 378));
            closeStep(34, 6);
        }
    }
    // Block 17: the meter cover back on.
    if (meterFrontFlag == 3) {
        meterFrontFree->setPosition(touchPoint);
        if (meets(meterFrontFree, meterTarget)) {
            meterFrontFlag = 4;
            // The fitted meterFront makes the same 0.5 s move below and shows at its end, while
            // the free cover drops to opacity 1, so one takes the other's place on the same spot.
            meterFrontFree->runAction(sequence({moveTo(0.5f, D(512, 384)), call([this] {
                                                    randomSound();
                                                    meterFrontFree->setOpacity(1);
                                                })}));
            meterFrontThumb->setVisible(false);
            meterFrontThumb->runAction(moveTo(0.01f, D(1000, 1000)));
            meterFront->runAction(sequence({moveTo(0.5f, D(512, 384)), show()}));
            after(0.4f, [] { kit::playOnce("tap_item copy.mp3"); });
            jobCelebration(1, false, D(513, 378));
            closeStep(36, 1.3f);
        }
    }
    // Block 18: a new screw into a free hole.
    if (newScrewFlag == 1 && newScrewIndex >= 1 && newScrewIndex <= 4) {
        Sprite* screw = looseScrews[size_t(newScrewIndex - 1)];
        screw->setPosition(touchPoint);
        for (size_t k = 0; k < 4; ++k) {
            // Both sides carry a mark: a used screw is at 253 and a filled hole at 254. Once the
            // first hole takes the screw, its 253 fails this test for the rest of the loop, so a
            // screw that touches two holes fills only one.
            if (!meets(screw, screwTargets[k]) || screw->getOpacity() != 255 || screwTargets[k]->getOpacity() != 255)
                continue;
            newScrewFlag = 2;
            screw->setOpacity(253);
            screwTargets[k]->setOpacity(254);
            stopAndHide(screwRings[k]);
            kit::playOnce("PutScrew_Ovrim.mp3");
            ++newScrewCount;
            // Into the hole's own screw place, where plate out later shows the fitted new screw.
            screw->runAction(sequence({moveTo(0.5f, D(kScrewPlacesB[k].x, kScrewPlacesB[k].y)),
                                       call([this] { randomSound(); })}));
            Sprite* thumb = screwThumbs[size_t(newScrewIndex - 1)];
            thumb->setVisible(false);
            thumb->runAction(moveTo(0.01f, D(1000, 1000)));
            // Taking the next screw is allowed again after 2 s. The fourth screw skips this and
            // leaves the flag at 2, since no hole is free any more.
            if (newScrewCount != 4) after(2, [this] { newScrewFlag = 0; });
        }
        if (newScrewCount == 4) {
            newScrewFlag = 2;
            // Moves the count past 4 so that the celebration and the closing are started once.
            newScrewCount = 5;
            jobParticle->setScale(1.5f * ds());
            jobCelebration(1, true, D(513, 378));
            closeStep(38, 2.8f);
        }
    }
    // Block 19: tighten the four new screws, one per pick.
    if (screwdriverFlag == 4) {
        screwdriverUse->setPosition(touchPoint);
        meterTarget->setPosition(touchPoint + D(-130, 0));
        static const Vec2 kOn[4] = {{440, 590}, {865, 592}, {437, 176}, {862, 177}};
        for (size_t k = 0; k < 4; ++k) {
            // The place is tested on the new screw, the mark is kept on the old meterScrews sprite
            // with the same k, which is reused as the tightened screw. tightenBusy limits one
            // event to one screw, as unscrewBusy does in block 15.
            if (meets(meterTarget, newScrews[k]) && tightenBusy == 0 && meterScrews[k]->getOpacity() == 255) {
                screwdriverFlag = 5;
                tightenBusy = 1;
                stopAndHide(screwRings[k]);
                screwdriverUse->setPosition(D(kOn[k].x, kOn[k].y));
                ++tightenCount;
                screwdriverUse->runAction(animate(screwdriverTurn()));
                screwSound();
                newScrews[k]->runAction(sequence({delay(0.5f), hide()}));
                meterScrews[k]->setOpacity(254);
                // At 0.5 s the new screw hides and this sprite shows, so the turning is seen on
                // the fitted screw only.
                meterScrews[k]->runAction(sequence({delay(0.5f), show(), repeat(rotateTo(1.2f, 720), 2)}));
                if (tightenCount <= 3) {
                    screwCelebration(k);
                    screwdriverHome([this] {
                        tightenBusy = 0;
                        // 3 keeps this block shut after the tool is home; it opens again only when
                        // the flag is back at 4.
                        screwdriverFlag = 3;
                    });
                }
            }
            if (tightenCount == 4) {
                // Both values shut the block for good: 5 fails the flag test above, and a count of
                // 5 fails the test for 4 in the remaining rounds of the loop.
                screwdriverFlag = 5;
                tightenCount = 5;
                screwCelebration(k, false);  // the step's plate out praises the whole job
                screwdriverHome({});
                closeStep(40, 4.2f);
            }
        }
    }
}

// --- shutter lock and seat (blocks 20 to 24) -------------------------------------------------

void Scooter_View::lockJobs() {
    // Block 20: grip the stone in the lock.
    if (plierFlag == 1) {
        plierUse1->setPosition(touchPoint);
        lockTarget->setPosition(touchPoint + D(-150, 60));
        if (meets(lockTarget, lockStone) && plierUse1->getOpacity() == 255) {
            plierFlag = 2;
            plierUse1->setOpacity(254);
            kit::playOnce("pliers_close_on_ice copy.mp3");
            plierUse1->setVisible(false);
            // The closed plier takes over from the open one at a fixed place. Flag 3, which opens
            // block 21, comes only after the 1 s wait, long after the 0.2 s pull, so the finger
            // cannot carry the stone while plier and stone still move.
            plierUse2->runAction(sequence({moveTo(0.01f, D(654, 326)), show(), delay(1), call([this] {
                                               plierFlag = 3;
                                               randomSound();
                                           })}));
            plierUse2->runAction(kit::together(moveBy(0.2f, Vec2(-50, 0))));  // the grip pulls as the plier closes
            // The same distance and time as the plier's pull, so the stone stays in the grip.
            lockStone->runAction(moveBy(0.2f, Vec2(-50, 0)));
            // This drag hint repeats until block 21 stops it on the first move that carries the
            // stone.
            lockHand->runAction(repeatForever(sequence({delay(0.7f), moveTo(2, D(567, 385)), show(), delay(0.7f),
                                                        moveTo(2, D(353, 100)), delay(0.7f), hide(),
                                                        moveTo(0.1f, D(567, 385)), show()})));
        }
    }
    // Block 21: carry the stone to the tool plate.
    if (plierFlag == 3) {
        plierUse2->setPosition(touchPoint);
        // The stone is placed from the finger too, not from the plier, so both have to be set on
        // every event to stay together.
        lockStone->setPosition(touchPoint + D(-150, 70));
        stopAndHide(lockHand);
        if (meets(lockStone, lockTray)) {
            plierFlag = 4;
            plierUse2->runAction(sequence({moveTo(0.5f, D(223, 85)), hide()}));
            kit::playOnce("Stone_Ovrim.mp3");
            plierThumb->runAction(sequence({delay(0.5f), show()}));
            // The carried stone and the one lying on the plate are two sprites; they swap at once,
            // without waiting for the plier's 0.5 s way home.
            lockStone->setVisible(false);
            droppedStone->setVisible(true);
            jobParticle->setScale(1.5f * ds());
            jobCelebration(1.1f, true, D(513, 378));
            closeStep(44, 1.3f);
        }
    }
    // Block 22: the key into the lock; the tap that turns it is a touch-began job.
    if (keyFlag == 1) {
        keyUse->setPosition(touchPoint);
        if (meets(keyUse, lockTarget) && keyUse->getOpacity() == 255) {
            keyFlag = 2;
            keyUse->setOpacity(254);
            kit::playOnce("lid2.mp3");
            keyUse->runAction(sequence({moveTo(0.5f, D(515, 392)), call([this] { randomSound(); })}));
            pulse(lockHand, D(603, 382), 1.1f);
            jobCelebration(0.6f, false, D(513, 378));
        }
    }
    // Block 23: the old seat into the dustbin, once the dustbin has arrived.
    if (oldSeatFlag == 1) {
        damagedSeatTop->setPosition(touchPoint);
        // The seat has to be at 254 already: at 255 a drop on the bin does nothing, however well
        // it is aimed. 253 then marks it as thrown away.
        if (damagedSeatTop->getBoundingBox().intersects(dropRect(437, 196, 50, 50)) &&
            damagedSeatTop->getOpacity() == 254) {
            keyFlag = 10;
            oldSeatFlag = 3;
            stopAndHide(tankHand);  // the drag hint to the dustbin ends with its job
            damagedSeatTop->setOpacity(253);
            // Spin 1 s, shrink 0.1 s and drop 0.4 s put the seat in the bin at 1.5 s, ahead of the
            // celebration at 1.8 s.
            damagedSeatTop->runAction(sequence({rotateBy(1, 360), scaleTo(0.1f, 0.8f * ds()),
                                                moveTo(0.4f, D(447, 190)), kit::playAction("trash copy.mp3"), hide(),
                                                call([this] { randomSound(); })}));
            jobCelebration(1.8f, false, D(513, 378));
            closeStep(48, 2);
        }
    }
    // Block 24: the new seat on; the next button arrives.
    if (newSeatFlag == 1) {
        newSeat->setPosition(touchPoint);
        if (meets(newSeat, tankTarget) && newSeat->getOpacity() == 255) {
            newSeatFlag = 2;
            newSeat->setOpacity(254);
            const Vec2 seat = D(621, 434);
            // Each part of the wiggle is an absolute move around `seat`, so the last one ends
            // exactly on it, after 5 x 0.5 = 2.5 s. The offset of 20 is in window points, because
            // `seat` is already converted.
            newSeat->runAction(sequence({moveTo(0.5f, seat), moveTo(0.5f, seat + Vec2(20, 0)),
                                         moveTo(0.5f, seat - Vec2(20, 0)), moveTo(0.5f, seat + Vec2(20, 0)),
                                         moveTo(0.5f, seat), call([this] { randomSound(); })}));
            jobCelebration(1.7f, false, D(513, 378));
            // Starts with the celebration at 1.7 s and reaches its place 1 s later, at 2.7 s.
            nextButton->runAction(sequence({delay(1.7f), show(), moveTo(1, D(963, 703))}));
            closeStep(50, 2);
        }
    }
}
