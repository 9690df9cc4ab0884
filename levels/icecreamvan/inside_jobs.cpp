// Ice-cream-van level: the touch-moved jobs inside the van, on its air conditioner, in the
// wiring and battery popups and on the headlight.
#include <algorithm>

#include "levels/icecreamvan/level.h"
#include "levels/icecreamvan/nodes.h"
#include "levels/kit/rub_bar.h"

using namespace van;

namespace {

// The sum is clamped as an int before it is narrowed. Without that, 1 - 2 = -1 would become 255,
// and a spot that was almost gone would turn fully opaque again.
void addOpacity(eng::Node* n, int delta) { n->setOpacity(uint8_t(std::clamp(int(n->getOpacity()) + delta, 0, 255))); }

}  // namespace

// Each of the three splashes rises by 2 per move while the tip is on its dust, and the job ends
// when all three have reached 250. The bar only shows progress here: 0.2614 is about 100 / (3 x
// 127.5), the share of one step of 2 over three spots.
void VanView::sprayInsideJob() {
    eng::Sprite* dust[3] = {mirrorDust1, mirrorDust2, floorDust};
    sprayUse->setPosition(touchPoint);
    cleaningSprayParticle->setPosition(tipProbe->getPosition());
    probeAt(-160, 55);
    for (int k = 0; k < 3; ++k) {
        eng::Sprite* splash = insideSplashes[k];
        if (splash->getOpacity() > 250 || !overlaps(tipProbe, dust[k])) continue;
        kit::addRub(rubBar, 0.2614);
        // Taken before the step, so that only the crossing counts. Going from 248 to 250 praises
        // the spot; a further move from 250 to 252 finds it wet already and stays silent.
        const bool wasWet = splash->getOpacity() >= 250;
        addOpacity(splash, 2);
        // A spot is praised once, when its splash first reaches full.
        if (splash->getOpacity() >= 250 && !wasWet) {
            insideRings[k]->setVisible(false);
            celebrateAt(splash->getPosition(), 0);
        }
    }
    if (!std::all_of(insideSplashes, insideSplashes + 3, [](eng::Sprite* s) { return s->getOpacity() >= 250; }))
        return;
    sprayInHand = 2;
    rubBar->setPercentage(100);
    hideRubBar();
    for (auto* s : insideSplashes) s->setOpacity(255);
    kit::stopSound(waterSoundId);
    cleaningSprayParticle->setVisible(false);
    returnTool(sprayUse, sprayPumpSlot(), [this] { toolGo(14); });
}

// Dust and splash fade together, one step per move, and here the bar decides the end. Its step is
// 100 / 765, one part of three spots with 255 steps each. A spot stops counting below 5, so from
// full it gives 251 steps; three give 753, or about 98.4, just over the limit of 98.3.
void VanView::towelInsideJob() {
    eng::Sprite* dust[3] = {mirrorDust1, mirrorDust2, floorDust};
    towelUse->setPosition(touchPoint);
    for (int k = 0; k < 3; ++k) {
        if (dust[k]->getOpacity() < 5 || !overlaps(towelUse, dust[k])) continue;
        kit::addRub(rubBar, 0.1307189542);
        const bool wasClean = dust[k]->getOpacity() <= 5;
        addOpacity(dust[k], -1);
        addOpacity(insideSplashes[k], -1);
        soundGuard(towelUse, "towel_vornell.mp3", 0.65f, rubSoundId);
        if (dust[k]->getOpacity() <= 5 && !wasClean) {
            insideRings[k]->setVisible(false);
            celebrateAt(dust[k]->getPosition(), 0);
        }
    }
    // The towel's end compares in double precision.
    if (double(rubBar->getPercentage()) < 98.3) return;
    rubBar->setPercentage(100);
    towelInHand = kDone;
    kit::stopSound(rubSoundId);
    // Spots stop fading at 4, so the faint rest is cleared here.
    for (eng::Sprite* s : {floorDust, mirrorDust1, mirrorDust2, sprayThumb}) s->setOpacity(0);
    for (auto* s : insideSplashes) s->setOpacity(0);
    returnTool(towelUse, towelSlot(), [this] { toolGo(15); });
    hideRubBar();
}

// Two spots fade by 2 per move. From 255 each takes 126 moves to reach 3, where it stops counting;
// 252 x 0.3921 is about 98.8, while 251 moves would give 98.4. The limit of 98.5 therefore needs
// both spots done.
void VanView::dryerJob() {
    dryerUse->setPosition(touchPoint);
    probeAt(-130, 218);
    dustBlowerParticle->setPosition(tipProbe->getPosition());
    for (eng::Sprite* d : {acDust1, acDust2}) {
        if (d->getOpacity() < 5 || !overlaps(tipProbe, d)) continue;
        kit::addRub(rubBar, 0.3921);
        // Read before the step so the praise comes once: 7 to 5 triggers it, and the last move
        // from 5 to 3 does not.
        const bool wasClean = d->getOpacity() <= 5;
        addOpacity(d, -2);
        if (d->getOpacity() <= 5 && !wasClean) celebrateAt(d->getPosition(), 0);
    }
    if (!kit::rubReached(rubBar->getPercentage(), 98.5f)) return;
    dryerInHand = 2;
    rubBar->setPercentage(100);
    acDust1->setOpacity(0);
    acDust2->setOpacity(0);
    dustBlowerParticle->setVisible(false);
    kit::stopSound(workSoundId2);
    returnTool(dryerUse, dryerSlot(), [this] { toolGo(16); });
    hideRubBar();
}

// Same counting as dryerJob for the other two spots, but the towel sprite itself must touch the
// dust, not the tip probe.
void VanView::acTowelJob() {
    towelUse->setPosition(touchPoint);
    for (eng::Sprite* d : {acDust3, acDust4}) {
        if (d->getOpacity() < 5 || !overlaps(towelUse, d)) continue;
        kit::addRub(rubBar, 0.3921);
        const bool wasClean = d->getOpacity() <= 5;
        addOpacity(d, -2);
        soundGuard(towelUse, "towel_vornell.mp3", 0.65f, rubSoundId);
        if (d->getOpacity() <= 5 && !wasClean) celebrateAt(d->getPosition(), 0);
    }
    if (!kit::rubReached(rubBar->getPercentage(), 98.5f)) return;
    acTowelInHand = kDone;
    rubBar->setPercentage(100);
    kit::stopSound(rubSoundId);
    returnTool(towelUse, towelSlot(), [this] { toolGo(17); });
    hideRubBar();
}

// wireInHand is 1 to 3 here and selects the probe, the socket and the ready flag together, so a
// wire connects only to its own socket.
void VanView::wireJob() {
    const int w = wireInHand - 1;
    eng::Sprite* probe = wireProbes[w];
    probe->setPosition(eng::Vec2(touchPoint.x + 39 * design_, touchPoint.y));
    electricParticle->setPosition(probe->getPosition());
    if (!overlaps(probe, socketBoxes[w])) return;
    ++jobCounter;
    static const char* const connected[3] = {"pink_wire_2_van.png", "green_wire_2_van.png", "purple_wire_2_van.png"};
    static const eng::Vec2 at[3] = {{634.591614f, 554.400391f}, {643.605713f, 379.200287f}, {638.197266f, 211.200287f}};
    eng::Sprite* wires[3] = {pinkWire, greenWire, purpleWire};
    int* ready[3] = {&pinkWireReady, &greenWireReady, &purpleWireReady};
    wires[w]->setTexture(connected[w]);
    wires[w]->setPosition(P(at[w].x, at[w].y));
    *ready[w] = 2;
    celebrateAt(socketBoxes[w]->getPosition(), 0);
    // Outside the 1 to 3 that onTouchMoved accepts, so the connected wire no longer follows the
    // finger.
    wireInHand = 5;
    electricParticle->setVisible(false);
    kit::stopSound(workSoundId3);
    if (jobCounter == 3) toolGo(18);
}

// The plug's tip, not the finger, has to reach the socket. The plug then snaps into place with its
// connected picture, and the bars run on their own timers.
void VanView::plugJob() {
    plug->setPosition(touchPoint);
    probeAt(-97, 254);
    if (!overlapsDrop(tipProbe, 675, 380)) return;
    plugInHand = 2;
    plug->setTexture("plug_2_van.png");
    plug->setPosition(P(768.000061f, 183.600235f));
    // The five charge bars light one after another; the popups close after the fifth.
    static const float at[5] = {0, 1.07f, 2.07f, 3.07f, 4.07f};
    for (int i = 0; i < 5; ++i) {
        std::vector<eng::Action*> steps = {eng::delay(at[i]), eng::show(), kit::playAction("magical_stars.mp3")};
        if (i == 4) steps.push_back(eng::call([this] { toolGo(19); }));
        batteryBars[i]->runAction(eng::sequence(steps));
    }
}

// The splash's opacity decides the end, unlike in brush2Job. Moves that miss the dust return
// early, so the job can finish only on a move that hits it.
void VanView::headlightSprayJob() {
    sprayUse->setPosition(touchPoint);
    cleaningSprayParticle->setPosition(tipProbe->getPosition());
    probeAt(-160, 55);
    if (headlightSplash->getOpacity() > 250 || !overlaps(tipProbe, headlightDust)) return;
    kit::addRub(rubBar, 0.3921);
    addOpacity(headlightSplash, 1);
    if (headlightSplash->getOpacity() < 250) return;
    headlightSprayInHand = 2;
    headlightSplash->setOpacity(255);
    // 250 steps of 0.3921 come to only about 98, so the bar is filled by hand.
    rubBar->setPercentage(100);
    celebrateAt(headlightSplash->getPosition(), 0);
    kit::stopSound(waterSoundId);
    cleaningSprayParticle->setVisible(false);
    returnTool(sprayUse, sprayPumpSlot(), [this] { toolGo(20); });
    hideRubBar();
}

// Fades dust and splash together, but the bar alone ends the job, at 99.5.
void VanView::brush2Job() {
    brush2Use->setPosition(touchPoint);
    if (overlaps(brush2Use, headlightDust)) {
        kit::addRub(rubBar, 0.3921);
        addOpacity(headlightDust, -1);
        addOpacity(headlightSplash, -1);
        soundGuard(brush2Use, "salting.mp3", 0.97f, rubSoundId);
    }
    if (!kit::rubReached(rubBar->getPercentage(), 99.5f)) return;
    brush2InHand = kDone;
    rubBar->setPercentage(100);
    kit::stopSound(rubSoundId);
    celebrateAt(headlightSplash->getPosition(), 0);
    returnTool(brush2Use, brush2Slot(), [this] { toolGo(21); });
    hideRubBar();
}

// One touch starts a fixed sequence: the gel spreads at 0.2 seconds and is parked at 1.5, the
// shine and blinking start at 2.5, and the lamp leaves at 3.2. The next stage opens once it is
// back, at 3.7.
void VanView::uvJob() {
    uvUse->setPosition(touchPoint);
    probeAt(-145, -85);
    if (!overlaps(tipProbe, gelBlob)) return;
    uvInHand = 2;
    uvUse->setPosition(P(590.422607f, 475.200378f));
    uvRing->setVisible(false);
    gelBlob->setVisible(true);
    kit::playOnce("cream_squeez.mp3");
    gelBlob->runAction(eng::sequence({eng::delay(0.2f), eng::scaleTo(0.1f, design_)}));
    gelBlob->runAction(eng::sequence({eng::delay(1.5f), eng::place(probePark())}));
    headlightShine->runAction(
        eng::sequence({eng::delay(2.5f), eng::show(), eng::call([this] { blinkParticle->setVisible(true); })}));
    // The position is read now, while the gel is still on the headlight; by the time the praise
    // shows, at 1.6 seconds, the gel has been parked.
    celebrateAt(gelBlob->getPosition(), 1.6f);
    uvUse->runAction(eng::sequence({eng::delay(3.2f), eng::moveTo(0.5f, uvSlot()), eng::hide(), eng::call([this] {
                                        blinkParticle->setVisible(false);
                                        toolGo(22);
                                    })}));
}
