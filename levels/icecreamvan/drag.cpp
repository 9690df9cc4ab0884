// Ice-cream-van level: the touch-moved handler and its jobs on the wheel, from the jack to the
// air pump. The jobs inside the van and on the headlight are in inside_jobs.cpp.
#include <algorithm>

#include "levels/icecreamvan/level.h"
#include "levels/icecreamvan/nodes.h"
#include "levels/kit/fly_back.h"
#include "levels/kit/rub_bar.h"

using namespace van;

namespace {

// Opacity used as rub progress, kept inside 0..255 so that a stroke too many cannot wrap it.
void addOpacity(eng::Node* n, int delta) { n->setOpacity(uint8_t(std::clamp(int(n->getOpacity()) + delta, 0, 255))); }

// Table lookup without a range check, so i must be 0 to 3. The points go with the off-centre
// anchor that wrenchOnScrew sets; with a centred anchor the wrench would sit beside the screw.
eng::Vec2 wrenchPoint(int i) {
    static const eng::Vec2 pts[4] = {{501.183105f, 490.800354f}, {586.816956f, 394.800323f},
                                     {501.183105f, 308.400299f}, {416.450684f, 398.400299f}};
    return P(pts[i].x, pts[i].y);
}

}  // namespace

// The touch is stored first because the jobs read touchPoint. For most tools the value 1 means the
// tool follows the finger, and a job leaves 1 as soon as it has hit its target, so further moves
// in the same stroke do nothing. The exceptions are wheelJunkState, which is draggable at 2, and
// newScrewIndex and wireInHand, which hold the number of the piece being dragged.
void VanView::onTouchMoved(eng::Touch* touch) {
    storeTouch(touch);
    if (jackInHand == 1) jackJob();
    if (acidInHand == 1) acidScrewsJob();
    if (wrenchInHand == 1) unscrewJob();
    if (acidSecondInHand == 1) acidHubJob();
    if (brushInHand == 1) brushJob();
    if (hoseInHand == 1) hoseJob();
    if (wheelJunkState == 2) oldMiddleJob();
    if (glueInHand == 1) glueJob();
    if (tapeInHand == 1) tapeJob();
    if (newMiddleInHand == 1) newMiddleJob();
    if (newScrewIndex >= 1 && newScrewIndex <= 4) newScrewJob();
    if (wrenchTightenInHand == 1) tightenJob();
    if (airPumpInHand == 1) airPumpJob();
    if (sprayInHand == 1) sprayInsideJob();
    if (towelInHand == 1) towelInsideJob();
    if (dryerInHand == 1) dryerJob();
    if (acTowelInHand == 1) acTowelJob();
    if (wireInHand >= 1 && wireInHand <= 3) wireJob();
    if (plugInHand == 1) plugJob();
    if (headlightSprayInHand == 1) headlightSprayJob();
    if (brush2InHand == 1) brush2Job();
    if (uvInHand == 1) uvJob();
}

// Drags the jack's thumb to the drop spot, then swaps it for the separate jack and handle sprites.
// The thumb is moved far to the right instead of being hidden.
void VanView::jackJob() {
    kit::cancelFlyBack(jackThumb);  // the jack stays in the hand that moves it
    jackThumb->setPosition(touchPoint);
    if (!overlapsDrop(jackThumb, 487, 156)) return;
    jackInHand = 2;
    toolGo(1);
    handoneway(3);
    jackThumb->setPosition(P(2000, 153));
    jackUse->setVisible(true);
    jackHandle->setVisible(true);
    // The position set below is that of the anchor, so with (0, 0) it places the handle's lower
    // left corner, not its centre.
    jackHandle->setAnchorPoint(eng::Vec2(0, 0));
    jackUse->setPosition(P(490.366241f, 130.800186f));
    jackHandle->setPosition(P(526.422546f, 111.600197f));
    handleState = 1;
}

// Each pick of the bottle treats one screw. A screw still to do is one whose junk sprite is
// visible, and jobCounter tells the first three from the last, which moves the level on.
void VanView::acidScrewsJob() {
    static const eng::Vec2 sprayAt[4] = {{514.704224f, 483.600403f}, {606.647949f, 385.200287f},
                                         {521.014099f, 295.200256f}, {435.380249f, 386.400299f}};
    // Where the bottle stands while it sprays screw i; sprayAt holds the matching point for the
    // spray itself. Both tables share the index order of rustyScrews.
    static const eng::Vec2 pourAt[4] = {{625.591614f, 422.40033f}, {713.915588f, 322.800262f},
                                        {628.281738f, 234.000259f}, {544.450684f, 324.000305f}};
    acidUse->setPosition(touchPoint);
    probeAt(-126, 56);
    for (int i = 0; i < 4; ++i) {
        if (!junkScrews[i]->isVisible() || !overlaps(tipProbe, rustyScrews[i])) continue;
        // Leaving 1 freezes the bottle for the animation, as onTouchMoved no longer calls this
        // job.
        acidInHand = 2;
        ++jobCounter;
        kit::playOnce("spray.mp3");
        sprayParticle->setVisible(true);
        screwRings[i]->setVisible(false);
        sprayParticle->setPosition(P(sprayAt[i].x, sprayAt[i].y));
        acidUse->setPosition(P(pourAt[i].x, pourAt[i].y));
        screwSplash->setPosition(screwPoint(i));
        celebrateAt(junkScrews[i]->getPosition(), 1.5f);
        eng::Sprite* junk = junkScrews[i];
        // The junk disappears after 1 second, while the bottle can be picked again only after 1.5
        // + 0.5 = 2 seconds. By then the visibility test above already rejects this screw, so it
        // cannot be counted twice.
        screwSplash->runAction(eng::sequence({eng::show(), eng::scaleTo(1, design_), eng::call([junk] {
                                                  kit::playOnce("spray.mp3");
                                                  junk->setVisible(false);
                                              }),
                                              eng::delay(1), eng::hide(), scaleNow(screwSplash, 0)}));
        auto sprayOff = eng::call([this] {
            sprayParticle->setVisible(false);
            sprayParticle->setPosition(probePark());
        });
        if (jobCounter <= 3) {
            acidUse->runAction(eng::sequence({eng::delay(1.5f), sprayOff, eng::moveTo(0.5f, acidSlot()), eng::hide(),
                                              eng::call([this] {
                                                  acidThumb->setVisible(true);
                                                  acidReady = 1;
                                              })}));
        } else {
            // The counter is shared with the wrench and new-screw jobs, so it has to go back to 0
            // before the next stage starts counting.
            jobCounter = 0;
            acidReady = 2;
            acidInHand = 3;
            acidUse->runAction(eng::sequence({eng::delay(1.5f), sprayOff, eng::moveTo(0.5f, acidSlot()), eng::hide(),
                                              eng::call([this] { toolGo(2); })}));
        }
        // One stroke treats one screw; the next needs a new pick.
        break;
    }
}

// Shared by unscrewJob and tightenJob, which have already marked screw i as done. The wrench and
// the screw animate side by side, both turning until 0.5 + 2 = 2.5 seconds. Then the praise comes
// at 2.6 and the wrench leaves at 3. The unscrew flag adds the fall and picks the next stage.
void VanView::wrenchOnScrew(int i, eng::Sprite* screw, bool unscrew) {
    ++jobCounter;
    // Moves the pivot off the sprite's centre, so that the wrench swings around the screw instead
    // of around its own middle.
    wrenchUse->setAnchorPoint(eng::Vec2(0.2f, 0.75f));
    wrenchUse->setPosition(wrenchPoint(i));
    wrenchUse->runAction(eng::sequence({eng::delay(0.5f), kit::playAction(kScrewSound),
                                        eng::repeat(eng::sequence({eng::rotateBy(0.5f, 320), eng::rotateBy(0.5f, 0)}),
                                                    2)}));
    // These steps add up to 2.5 seconds, the same as the wrench's half-second wait plus two
    // one-second rounds, so a removed screw starts to fall only when the wrench has stopped.
    std::vector<eng::Action*> turn = {eng::delay(0.5f), eng::rotateBy(0.5f, 270), eng::delay(1),
                                      eng::rotateBy(0.5f, 360)};
    if (unscrew) {
        // The screw falls off below the finger.
        const eng::Vec2 fall(touchPoint.x, touchPoint.y - 500 * design_);
        turn.push_back(setTexture(screw, "screw_2_van.png"));
        turn.push_back(eng::moveTo(0.5f, fall));
    }
    screw->runAction(eng::sequence(turn));
    // The position is read now, before the fall moves the screw, so the praise appears at the
    // wheel and not where the screw lands.
    celebrateAt(screw->getPosition(), 2.6f);
    if (jobCounter <= 3) {
        wrenchUse->runAction(eng::sequence({eng::delay(3), eng::moveTo(0.5f, wrenchSlot()), eng::hide(),
                                            eng::call([this] {
                                                // Back to the centre before the next pick, because
                                                // unscrewJob and tightenJob place the wrench by its
                                                // anchor at the finger.
                                                wrenchUse->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
                                                wrenchThumb->setVisible(true);
                                                wrenchReady = 1;
                                            })}));
        return;
    }
    jobCounter = 0;
    wrenchReady = 2;
    if (unscrew) {
        wrenchInHand = 3;
        wrenchUse->setRotation(0);
    } else {
        wrenchTightenInHand = 3;
    }
    // The fourth screw opens stage 3 after unscrewing and stage 12 after tightening.
    const float stage = unscrew ? 3 : 12;
    wrenchUse->runAction(eng::sequence(
        {eng::delay(3), eng::moveTo(0.5f, wrenchSlot()), eng::hide(), eng::call([this, stage] { toolGo(stage); })}));
}

// A rotation of 0 means the screw is still in. Setting it to 1 excludes the screw at once, and the
// later turns add to it, 1 + 270 + 360 = 631, so it does not come back to 0.
void VanView::unscrewJob() {
    wrenchUse->setPosition(touchPoint);
    probeAt(-76, 48);
    for (int i = 0; i < 4; ++i) {
        if (rustyScrews[i]->getRotation() != 0 || !overlaps(tipProbe, rustyScrews[i])) continue;
        wrenchInHand = 2;
        rustyScrews[i]->setRotation(1);  // marks the screw as taken out
        screwRings[i]->setVisible(false);
        wrenchOnScrew(i, rustyScrews[i], true);
        break;
    }
}

// Same stroke as unscrewJob, but here a visible ring marks a screw that is still loose. Hiding the
// ring is what stops a screw from being tightened twice.
void VanView::tightenJob() {
    wrenchUse->setPosition(touchPoint);
    probeAt(-76, 48);
    for (int i = 0; i < 4; ++i) {
        if (!newScrewRings[i]->isVisible() || !overlaps(tipProbe, newScrewUses[i])) continue;
        wrenchInHand = 2;
        wrenchTightenInHand = 2;
        newScrewRings[i]->setVisible(false);
        wrenchOnScrew(i, newScrewUses[i], false);
        break;
    }
}

// The splash's opacity is the progress: each move with the tip on the hub adds 2, so from 0 it
// takes 125 moves to reach 250. The spray shows only while the tip touches the hub.
void VanView::acidHubJob() {
    acidUse->setPosition(touchPoint);
    probeAt(-110, 60);
    if (acidSplash->getOpacity() <= 250) {
        if (overlaps(tipProbe, wheelMiddle)) {
            sprayParticle->setVisible(true);
            sprayParticle->setPosition(tipProbe->getPosition());
            soundGuard(tipProbe, "spray.mp3", 0.65f, spraySoundId);
            addOpacity(acidSplash, 2);
        } else {
            sprayParticle->setVisible(false);
        }
    }
    if (acidSplash->getOpacity() < 250) return;
    acidSecondInHand = 2;
    acidReady = 2;
    sprayParticle->setVisible(false);
    kit::stopSound(spraySoundId);
    celebrateAt(acidSplash->getPosition(), 0);
    // The job ends at 250, so the last few steps to full are made up here.
    acidSplash->setOpacity(255);
    returnTool(acidUse, acidSlot(), [this] { toolGo(4); });
}

// The bar alone decides when the job ends; the fading junk is what the player sees. Both advance
// in the same move, and 0.3921 is about 100 / 255, so one opacity step matches one bar step. The
// brush sprite itself is tested, not the tip probe.
void VanView::brushJob() {
    brushUse->setPosition(touchPoint);
    if (overlaps(brushUse, wheelJunk)) {
        rubBar->setScale(design_);
        kit::addRub(rubBar, 0.3921);
        addOpacity(wheelJunk, -1);
        soundGuard(brushUse, "salting.mp3", 0.97f, saltSoundId);
    }
    if (!kit::rubReached(rubBar->getPercentage(), 99.5f)) return;
    brushInHand = kDone;
    kit::stopSound(saltSoundId);
    celebrateAt(acidSplash->getPosition(), 0);
    hideRubBar();
    returnTool(brushUse, brushSlot(), [this] { toolGo(5); });
    tipProbe->setPosition(probePark());
}

// Washes off the splash that acidHubJob built up, with the same paired bar and opacity steps as
// brushJob. The probe is placed before the drops, which take their position from it.
void VanView::hoseJob() {
    hoseUse->setPosition(touchPoint);
    probeAt(14, 220);
    waterDropsParticle->setPosition(tipProbe->getPosition());
    if (overlaps(tipProbe, acidSplash)) {
        rubBar->setScale(design_);
        kit::addRub(rubBar, 0.3921);
        addOpacity(acidSplash, -1);
    }
    if (!kit::rubReached(rubBar->getPercentage(), 99.5f)) return;
    hoseInHand = 2;
    kit::stopSound(waterSoundId);
    waterDropsParticle->setVisible(false);
    celebrateAt(acidSplash->getPosition(), 0);
    hideRubBar();
    returnTool(hoseUse, hoseSlot(), [this] { toolGo(6); });
}

void VanView::oldMiddleJob() {
    handHide();
    wheelMiddle->setPosition(touchPoint);
    if (!overlapsDrop(wheelMiddle, 133, 199)) return;
    wheelJunkState = 3;
    // The hub is drawn between the bin at 0 and its front at 0.2, so it seems to drop inside.
    // newMiddleJob puts the hub back to 0.
    dustbin->setGlobalZOrder(0);
    wheelMiddle->setGlobalZOrder(0.1f);
    dustbinFront->setGlobalZOrder(0.2f);
    wheelMiddle->setScale(0.5f * design_);
    wheelMiddle->setPosition(P(123.492813f, 220.800217f));
    kit::playOnce("item_dust.mp3");
    wheelMiddle->runAction(eng::sequence({eng::moveTo(0.5f, P(150.53508f, 92.400154f)), eng::hide(), eng::delay(1),
                                          eng::call([this] { toolGo(7); })}));
    celebrateAt(eng::Vec2(133, 199), 0.5f);
}

// One touch of the tip on the ring is enough. The ring is then moved away, and the blob grows to
// full size 0.2 seconds later.
void VanView::glueJob() {
    glueUse->setPosition(touchPoint);
    probeAt(-119, -126);
    if (!overlaps(tipProbe, glueRing)) return;
    glueInHand = 2;
    glueRing->setPosition(P(2000, 100));
    glueUse->setPosition(P(590.422607f, 367.200287f));
    kit::playOnce("cream_squeez.mp3");
    glueBlob->runAction(eng::sequence({eng::delay(0.2f), eng::scaleTo(0.1f, design_)}));
    glueUse->runAction(eng::sequence({eng::delay(0.5f), eng::moveTo(0.5f, glueSlot()), eng::hide(),
                                      eng::call([this] { toolGo(8); })}));
    celebrateAt(glueBlob->getPosition(), 0.4f);
}

void VanView::tapeJob() {
    tapeUse->setPosition(touchPoint);
    probeAt(-75, -37);
    if (!overlaps(tipProbe, glueBlob)) return;
    tapeReady = 2;
    tapeInHand = 2;
    tapeStrip->setVisible(true);
    kit::playOnce("bandage.mp3");
    // The blob is moved away as the strip appears, so the praise below takes its position from the
    // strip instead.
    glueBlob->setPosition(P(2000, 100));
    tapeUse->runAction(eng::sequence({eng::delay(0.5f), eng::moveTo(0.5f, tapeSlot()), eng::hide(),
                                      eng::call([this] { toolGo(9); })}));
    celebrateAt(tapeStrip->getPosition(), 0.4f);
}

// Uses the same wheelMiddle sprite that oldMiddleJob threw into the bin, now as the new hub. A
// drop near the axle snaps it to the exact position.
void VanView::newMiddleJob() {
    wheelMiddle->setPosition(touchPoint);
    if (!overlapsDrop(wheelMiddle, 511, 376)) return;
    newMiddleInHand = 2;
    wheelMiddle->setGlobalZOrder(0);
    kit::playOnce(kHammer);
    wheelMiddle->setPosition(P(508.394379f, 381.600311f));
    newMiddleThumb->setPosition(probePark());
    celebrateAt(wheelMiddle->getPosition(), 0);
    toolGo(10);
}

void VanView::newScrewJob() {
    // The index is 1 to 4 while a screw is held, and it selects both the screw and its shadow, so
    // a screw fits only its own hole.
    const int i = newScrewIndex - 1;
    eng::Sprite* screw = newScrewUses[i];
    screw->setPosition(touchPoint);
    if (overlaps(screw, screwShadows[i])) {
        ++jobCounter;
        newScrewThumbs[i]->setPosition(probePark());
        screwShadows[i]->setPosition(probePark());
        kit::playOnce(kHammer);
        screw->setGlobalZOrder(0);
        screw->setPosition(screwPoint(i));
        celebrateAt(screw->getPosition(), 0);
        // 5 lies outside the 1 to 4 that onTouchMoved accepts, so the placed screw stops following
        // the finger until another is picked.
        newScrewIndex = 5;
    }
    if (jobCounter == 4) {
        jobCounter = 0;
        newScrewIndex = 5;
        toolGo(11);
    }
}

// Dropping the pump on its spot opens the popup and sets airPumpState to 1; the pumping itself is
// not done by this drag.
void VanView::airPumpJob() {
    kit::cancelFlyBack(airPumpThumb);
    airPumpThumb->setPosition(touchPoint);
    if (!overlapsDrop(airPumpThumb, 848, 152)) return;
    airPumpInHand = 2;
    airPumpPopup->setScale(design_);
    airPumpThumb->setPosition(P(2000, 100));
    airPumpState = 1;
    handoneway(10);
}
