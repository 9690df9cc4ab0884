// Ambulance level: release. A tool still in the hand flies back to its slot on the plate; its
// state is re-armed only when the flight ends, so it cannot be picked while it flies (the pliers
// excepted).
#include "levels/ambulance/level.h"
#include "levels/ambulance/nodes.h"
#include "levels/kit/fly_back.h"

using namespace ambulance;

// A flag of 1 means the part is in the hand; every block here acts on that value alone and changes
// it first. Parts that have already snapped to their target hold another value and are left where
// they are.
void AmbulanceView::onTouchEnded(eng::Touch* touch) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    // Parks the tip probe away from the scene, so its box does not stay on a target after the
    // drag.
    tipProbe->setPosition(P(-200, 100));
    const eng::Vec2 s = slot();
    auto hammer = [] { kit::playOnce(kHammer); };

    // The damaged circuits go straight back into their sockets and can be tapped again.
    if (damagedCircuitInHand[0] == 1) {
        // No flight here: the circuit jumps to its socket. The tap state, 1 for the first circuit
        // and 2 for the second, is set at once.
        damagedCircuitInHand[0] = 2;
        circuitTapState = 1;
        handoneway(11);
        kit::playOnce(kHammer);
        damagedCircuits[0]->setPosition(P(504.79f, 438.00f));
    }
    if (damagedCircuitInHand[1] == 1) {
        damagedCircuitInHand[1] = 2;
        circuitTapState = 2;
        handoneway(15);
        kit::playOnce(kHammer);
        damagedCircuits[1]->setPosition(P(503.89f, 322.80f));
    }
    if (hoseInHand == 1) {
        hoseInHand = 2;
        // The looping parts of the job, its sound and the water, must be ended here, since the
        // fly-back moves only the hose.
        kit::stopSound(hoseSoundId);
        handoneway(2);
        waterDrops->setPosition(P(-200, 100));
        kit::flyBack(hoseUse, P(kHoseSlotX, kHoseSlotY), [this] { hoseReady = 1; });
        kit::thumbnailBack(hoseThumb);
    }
    if (tissueInHand == 1) {
        tissueInHand = 2;
        handoneway(3);
        // The tissue has no ready flag. Setting its in-hand flag back to 0 at the end of the
        // flight is what re-arms it, as with the tester, cable, paper and brush below.
        kit::flyBack(tissueUse, P(kTissueSlotX, kTissueSlotY), [this] { tissueInHand = 0; });
        kit::thumbnailBack(tissueThumb);
    }
    // Screwdriver: no hint restarts.
    int* screwFlags[4] = {&screwsOutInHand, &screwsInInHand, &engineScrewsOutInHand, &engineScrewsInInHand};
    // The order of screwFlags must match the screwdriverJob numbers 0 to 3, because the index is
    // compared with the job.
    for (int job = 0; job < 4; ++job) {
        if (*screwFlags[job] != 1 || screwdriverJob != job) continue;
        *screwFlags[job] = 2;
        kit::flyBack(screwdriverUse, s, [this] { screwdriverReady = 1; });
        kit::thumbnailBack(screwdriverThumb);
    }
    // The pliers clear the flag of their job, so nothing hidden follows the finger, and can be
    // taken again at once, in flight too: the pick calls the flight off.
    if (paperPullInHand == 1 || cableCutInHand == 1) {
        if (paperPullInHand == 1) paperPullInHand = 0;
        if (cableCutInHand == 1) cableCutInHand = 0;
        pliersReady = 1;
        handoneway(8);
        // No closure is needed, as pliersReady is already set above.
        kit::flyBack(pliersUse, s);
        kit::thumbnailBack(pliersThumb);
    }
    if (blowerInHand == 1) {
        blowerInHand = 2;
        handoneway(6);
        airParticle->setVisible(false);
        airParticle->setPosition(P(-200, 100));
        kit::flyBack(blowerUse, s, [this] { blowerReady = 1; });
        kit::thumbnailBack(blowerThumb);
    }
    if (testerInHand == 1) {
        testerInHand = 2;
        handoneway(7);
        kit::flyBack(testerUse, s, [this] { testerInHand = 0; });
        kit::thumbnailBack(testerThumb);
    }
    if (cableInHand == 1) {
        cableInHand = 2;
        handoneway(9);
        kit::flyBack(cableUse, s, [this] { cableInHand = 0; });
        kit::thumbnailBack(cableThumb);
    }
    for (int i = 0; i < 2; ++i) {
        if (panelLightInHand[i] != 1) continue;
        panelLightInHand[i] = 2;
        // Three sprites fly home together, but only the socket's flight carries the re-arm, so it
        // runs once.
        kit::flyBack(lightSockets[i], s, [this] { panelLightReady = 1; });
        kit::flyBack(damagedCircuits[i], s);
        kit::flyBack(oldMirrors[i], s);
        kit::thumbnailBack(panelLightThumb, 0.5f, hammer);
    }
    // Circuits and mirrors, first light then second.
    static const int kCircuitHints[2] = {12, 16}, kMirrorHints[2] = {13, 17};
    // Both circuits share circuitLock and both mirrors share mirrorLock. The circuit lock opens
    // when its thumbnail is back, the mirror lock when the mirror's flight ends.
    for (int i = 0; i < 2; ++i) {
        if (circuitInHand[i] == 1) {
            circuitInHand[i] = 2;
            handoneway(kCircuitHints[i]);
            kit::flyBack(circuitUses[i], s);
            kit::thumbnailBack(circuitThumb, 0.5f, [this] {
                kit::playOnce(kHammer);
                circuitLock = 0;
            });
        }
        if (mirrorInHand[i] == 1) {
            mirrorInHand[i] = 2;
            handoneway(kMirrorHints[i]);
            kit::flyBack(oldMirrors[i], s, [this] { mirrorLock = 0; });
            kit::thumbnailBack(mirrorThumb);
        }
    }
    if (newPaperInHand == 1) {
        newPaperInHand = 2;
        handoneway(18);
        kit::flyBack(paper, s, [this] { newPaperInHand = 0; });
        kit::thumbnailBack(paperThumb);
    }
    if (brushInHand == 1) {
        brushInHand = 2;
        handoneway(21);
        kit::flyBack(brushUse, s, [this] { brushInHand = 0; });
        kit::thumbnailBack(brushThumb);
    }
    if (oilingInHand == 1) {
        oilingInHand = 2;
        handoneway(22);
        kit::flyBack(oilCanUse, s, [this] { oilCanReady = 1; });
        kit::thumbnailBack(oilCanThumb);
    }
    for (int i = 0; i < 3; ++i) {
        if (pulleyInHand[i] != 1) continue;
        pulleyInHand[i] = 2;
        // One lock serves all three pulleys, so no other pulley is freed before this one has
        // landed.
        kit::flyBack(pulleyUses[i], s, [this] { pulleyLock = 0; });
        kit::thumbnailBack(pulleyThumbs[i]);
    }
    if (capOpenInHand == 1 || capTightenInHand == 1) {
        // The wrench serves both jobs, so both flags leave the held state together and the one
        // lock re-arms it.
        capOpenInHand = 2;
        capTightenInHand = 2;
        handoneway(23);
        kit::flyBack(wrenchUse, s, [this] { wrenchLock = 0; });
        kit::thumbnailBack(wrenchThumb);
    }
    if (tankFillInHand == 1) {
        tankFillInHand = 2;
        handoneway(26);
        kit::flyBack(oilCanUse, s, [this] { oilCanReady = 1; });
        kit::thumbnailBack(oilCanThumb);
    }
    if (oldTankInHand == 1) {
        oldTankInHand = 2;
        handoneway(24);
        kit::playOnce(kHammer);
        // The old tank returns to its place on the vehicle, not to the plate. The move takes no
        // time, and the ready flag follows it in the same sequence.
        oilTank->runAction(eng::sequence(
            {eng::moveTo(0, P(115.38f, 430.80f)), eng::call([this] { oldTankReady = 1; })}));
    }
    if (newTankInHand == 1) {
        newTankInHand = 2;
        handoneway(25);
        // Only the tank itself flies back, so its top is hidden instead of being left hanging
        // where the finger was.
        oilTankTop->setVisible(false);
        kit::flyBack(newTankUse, s, [this] {
            kit::playOnce(kHammer);
            newTankInHand = 0;
        });
        kit::thumbnailBack(newTankThumb);
    }
}
