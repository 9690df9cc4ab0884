// Ambulance level: the drop jobs of the battery popup, the engine popup and the oil tank. Each
// carries a tool or part under the finger until its box meets the target, then snaps it in place.
#include "levels/ambulance/level.h"
#include "levels/ambulance/nodes.h"

using namespace ambulance;

namespace {

// Moves to the slot in 0.5 s, hides, then runs the closure.
eng::Action* backToSlot(std::function<void()> then) {
    // Callers put their own delay in front, and the closure is where they call toolGo. With a
    // delay of 2 s the tool is home and hidden at 2.5 s, and only then does the stage move on.
    return eng::sequence({eng::moveTo(0.5f, slot()), eng::hide(), eng::call(std::move(then))});
}

// Drop j (0..2) waits 0.1 (j + 1) s, shows, plays its sound, falls in 0.3 + 0.1 j s and hides.
void fall(eng::Sprite* const drops[3], eng::Vec2 to) {
    // Drop 0 starts at 0.1 s and lands at 0.4 s, drop 1 runs from 0.2 to 0.6 s and drop 2 from 0.3
    // to 0.8 s. Only the target is given here, so the caller must place the drops at their start
    // point first. Each run ends hidden, which is why the sequence shows the drop again.
    for (int j = 0; j < 3; ++j)
        drops[j]->runAction(eng::sequence({eng::delay(0.1f * float(j + 1)), eng::show(), kit::playAction("drop.mp3"),
                                           eng::moveTo(0.3f + 0.1f * float(j), to), eng::hide()}));
}

}  // namespace

// The block number is also the stage passed to toolGo. Each case moves the carried part to the
// finger and goes no further until the boxes meet. On a hit the part's in-hand flag leaves 1, the
// value onTouchEnded looks for, so lifting the finger cannot start a fly-back over the running
// animation.
void AmbulanceView::batteryPopupJobs(int block) {
    const eng::Vec2 t = touchPoint;
    // Where the torn-out paper and the cut cable fall to: 500 raw units below the finger, fixed at
    // the moment of the hit.
    const eng::Vec2 down = t + eng::Vec2(0, -500);
    switch (block) {
    case 4:  // pull the paper out with the pliers
        pliersUse->setPosition(t);
        if (!hits(pliersUse, paperMarker)) return;
        paperPullInHand = 2;
        kit::playOnce("plucker pluck.mp3");
        paperMarker->setVisible(false);
        // The two moves run side by side on the paper, so the second waits 1 s for the first to
        // finish. The paper slides aside in the first second and falls in the next.
        paper->runAction(eng::moveTo(1, P(868.06f, 76.00f)));
        paper->runAction(eng::sequence({eng::delay(1), eng::moveTo(1, down)}));
        pliersUse->setTexture("Pilers_Use_02_brellan.png");
        pliersUse->runAction(eng::moveTo(1, P(868.06f, 46.00f)));
        // The 2 s wait covers the pull and the paper's fall. The pliers then need 0.5 s to get
        // home, so toolGo(4) runs at 2.5 s.
        pliersUse->runAction(eng::sequence({eng::delay(2), backToSlot([this] { toolGo(4); })}));
        scheduleCelebration(P(512, 384), 1);
        return;
    case 6: {  // test the battery
        testerUse->setPosition(t);
        probeAt(eng::Vec2(0, 154));
        if (!hits(tipProbe, pulseMarkers[0])) return;
        // The hit test compares boxes and ignores visibility, so the marker is moved far away
        // rather than just hidden.
        pulseMarkers[0]->setPosition(P(0, -500));
        testerInHand = 2;
        testerUse->setPosition(P(529.13f, 163.20f));
        const float d = design_;
        greenLight->runAction(
            eng::repeat(eng::sequence({kit::playAction("beep.mp3"), eng::scaleTo(0.1f, d), eng::scaleTo(0.1f, 0)}), 4));
        // Each red cycle ends at full scale, so after 4 x 0.4 = 1.6 s the lamp would stay lit. The
        // separate call at 2 s puts it out. The green lamp's cycle ends at 0 and needs no such
        // step.
        redLight->runAction(eng::repeat(eng::sequence({eng::scaleTo(0.2f, 0), eng::scaleTo(0.2f, d)}), 4));
        eng::Sprite* red = redLight;
        redLight->runAction(eng::sequence({eng::delay(2), eng::call([red] { red->setScale(0); })}));
        testerUse->runAction(eng::sequence({eng::delay(2), backToSlot([this] { toolGo(6); })}));
        scheduleCelebration(P(512, 384), 1.8f);
        return;
    }
    case 7:  // cut the damaged cable; the follow-up runs in the same event
        pliersUse->setPosition(t);
        probeAt(eng::Vec2(-6, 136));
        if (hits(tipProbe, cableMarker)) {
            // Step 1 lets the block below run in this same call. That block moves on to step 2, so
            // the pliers' trip home is queued once.
            cableCutStep = 1;
            cableMarker->setVisible(false);
            kit::playOnce("plucker pluck.mp3");
            damagedCable->runAction(eng::moveTo(1, P(819.38f, 98.40f)));
            damagedCable->runAction(eng::sequence(
                {eng::delay(1), eng::moveTo(1, down), eng::hide(), eng::call([this] { cableCutInHand = 2; })}));
            pliersUse->runAction(eng::moveTo(1, P(819.38f, 68.40f)));
            scheduleCelebration(P(512, 384), 1);
        }
        if (cableCutStep == 1) {
            // The value 3 holds until the cable has fallen, 2 s after the hit, when the cable's
            // own sequence sets it to 2. Neither value counts as held on release.
            cableCutInHand = 3;
            cableCutStep = 2;
            pliersUse->runAction(eng::sequence({eng::delay(2), backToSlot([this] { toolGo(7); })}));
        }
        return;
    case 8:  // fit the new cable
        cableUse->setPosition(t);
        // The target is only 3 by 3 units, from (512, 362) to (515, 365), but it is tested against
        // the cable's whole box, so the cable's centre need not be on it.
        if (!hitsRect(cableUse, 512, 362)) return;
        cableInHand = 2;
        cableUse->setPosition(P(512, 362));
        toolGo(8);
        scheduleCelebration(P(512, 384), 0);
        return;
    case 9:
    case 10: {  // fit a light unit back
        const int i = block - 9;
        static const eng::Vec2 kSocket[2] = {{508.39f, 435.60f}, {508.39f, 319.20f}};
        static const eng::Vec2 kCircuit[2] = {{504.79f, 438.00f}, {503.89f, 322.80f}};
        static const eng::Vec2 kMirror[2] = {{509.30f, 438.00f}, {509.30f, 321.60f}};
        // Socket, circuit and mirror are separate sprites that make up one light unit, so they
        // must move together. Only the socket is tested against the shadow.
        for (eng::Sprite* s : {lightSockets[i], damagedCircuits[i], oldMirrors[i]}) s->setPosition(t);
        if (!hits(lightSockets[i], lightShadows[i])) return;
        panelLightInHand[i] = 2;
        // The cable drops to 0 and the unit goes to 0.1, which keeps the light unit in front of
        // the cable.
        cableUse->setGlobalZOrder(0);
        for (eng::Sprite* s : {lightSockets[i], damagedCircuits[i], oldMirrors[i]}) s->setGlobalZOrder(0.1f);
        kit::playOnce(kHammer);
        lightSockets[i]->setPosition(P(kSocket[i].x, kSocket[i].y));
        damagedCircuits[i]->setPosition(P(kCircuit[i].x, kCircuit[i].y));
        oldMirrors[i]->setPosition(P(kMirror[i].x, kMirror[i].y));
        lightShadows[i]->setVisible(false);
        toolGo(float(block));
        scheduleCelebration(P(kSocket[i].x, kSocket[i].y), 0);
        return;
    }
    case 11:
    case 14: {  // a damaged circuit onto the tool plate (no celebration)
        const int i = block == 11 ? 0 : 1;
        damagedCircuits[i]->setPosition(t);
        if (!hits(damagedCircuits[i], toolPlate)) return;
        damagedCircuitInHand[i] = 2;
        kit::playOnce(kHammer);
        damagedCircuits[i]->setPosition(P(220.84f, 87.60f));
        toolGo(float(block));
        return;
    }
    case 12:
    case 15: {  // fit a new golden circuit through its small drop rect
        const int i = block == 12 ? 0 : 1;
        static const eng::Vec2 kRect[2] = {{498, 446}, {499, 331}};
        // The same points where cases 9 and 10 seat the old circuits, so the new one takes the old
        // one's exact place.
        static const eng::Vec2 kFit[2] = {{504.79f, 438.00f}, {503.89f, 322.80f}};
        circuitUses[i]->setPosition(t);
        if (!hitsRect(circuitUses[i], kRect[i].x, kRect[i].y)) return;
        circuitInHand[i] = 2;
        circuitUses[i]->setPosition(P(kFit[i].x, kFit[i].y));
        toolGo(float(block));
        kit::playOnce(kHammer);
        scheduleCelebration(P(kFit[i].x, kFit[i].y), 0);
        return;
    }
    case 13:
    case 16: {  // fit a mirror over its fitted circuit
        const int i = block == 13 ? 0 : 1;
        static const eng::Vec2 kFit[2] = {{509.30f, 438.00f}, {509.30f, 321.60f}};
        oldMirrors[i]->setPosition(t);
        // The target is the new circuit, which case 12 or 15 has already snapped into place, so
        // the mirror job depends on that one being done first.
        if (!hits(oldMirrors[i], circuitUses[i])) return;
        mirrorInHand[i] = 2;
        oldMirrors[i]->setPosition(P(kFit[i].x, kFit[i].y));
        toolGo(float(block));
        // The first mirror leads on to the second light: the tap state becomes 2 and hint 14
        // points at old mirror 2. After the second mirror the state is 5 and no hint is started.
        if (i == 0) {
            mirrorTapState = 2;
            handoneway(14);
        } else {
            mirrorTapState = 5;
        }
        scheduleCelebration(P(kFit[i].x, kFit[i].y), 0);
        return;
    }
    case 17:  // lay the new paper
        paper->setPosition(t);
        if (!hitsRect(paper, 504, 529)) return;
        newPaperInHand = 2;
        paper->setPosition(P(507.49f, 381.60f));
        toolGo(17);
        scheduleCelebration(P(512, 384), 0);
        return;
    default: return;
    }
}

// Oils up to three pulleys, one hit at a time, and counts them in oilPointsDone. After each of the
// first two the can goes home and is re-armed; the third ends the job with toolGo(21).
void AmbulanceView::oilingJob() {
    static const eng::Vec2 kCanAt[3] = {{475.04f, 310.80f}, {643.61f, 334.80f}, {808.56f, 291.60f}};
    static const eng::Vec2 kDropFrom[3] = {{385.80f, 226.80f}, {555.27f, 252.00f}, {719.32f, 207.60f}};
    static const eng::Vec2 kDropTo[3] = {{384, 206.40f}, {556.17f, 216.00f}, {722.03f, 189.60f}};
    oilCanUse->setPosition(touchPoint);
    // The probe is shared and keeps its scale from job to job, so each job that depends on its
    // size sets it before testing.
    tipProbe->setScale(0.4f);
    probeAt(eng::Vec2(-89, -71));
    for (int i = 0; i < 3; ++i) {
        eng::Sprite* pulley = enginePulleys[i];
        // Opacity doubles as the pulley's state: below 250 it is not accepted. A hit sets it to
        // 240, so the same pulley cannot be counted twice.
        if (pulley->getOpacity() < 250 || !hits(tipProbe, pulley)) continue;
        oilPointMarkers[i]->setVisible(false);
        pulley->setOpacity(240);
        oilingInHand = 2;
        for (auto* drop : oilDrops) drop->setScale(design_);
        scheduleCelebration(pulley->getPosition(), 0.9f);
        ++oilPointsDone;
        oilCanUse->setPosition(P(kCanAt[i].x, kCanAt[i].y));
        for (auto* drop : oilDrops) drop->setPosition(P(kDropFrom[i].x, kDropFrom[i].y));
        fall(oilDrops, P(kDropTo[i].x, kDropTo[i].y));
        // The oil can must be picked again for the next pulley; after the last, it stays with
        // the plate that takes it away.
        oilCanUse->runAction(eng::sequence({eng::delay(1), backToSlot([this] {
                                                // This runs 1.5 s after the hit and reads the count
                                                // as it is then. For the third pulley the count is
                                                // already 4, so the can is not offered again.
                                                if (oilPointsDone >= 3) return;
                                                oilCanThumb->setVisible(true);
                                                oilCanReady = 1;
                                            })}));
    }
    if (oilPointsDone == 3) {
        oilingInHand = 3;
        // Going on to 4 keeps this block from running a second time on a later move.
        oilPointsDone = 4;
        // The third pulley's own return is already flying the can home: this waits out that
        // flight instead of adding a second move home.
        oilCanUse->runAction(eng::sequence({eng::delay(1.5f), eng::hide(), eng::call([this] { toolGo(21); })}));
    }
}

void AmbulanceView::pulleyJob_(int i) {
    static const eng::Vec2 kPlace[3] = {{384.90f, 212.40f}, {557.07f, 229.20f}, {721.13f, 199.20f}};
    pulleyUses[i]->setPosition(touchPoint);
    // The markers that oilingJob hid still work as targets, because the test looks only at their
    // boxes.
    if (!hits(pulleyUses[i], oilPointMarkers[i])) return;
    pulleyInHand[i] = 2;
    pulleyShadows[i]->setScale(0);
    pulleyUses[i]->setPosition(P(kPlace[i].x, kPlace[i].y));
    pulleyUses[i]->runAction(eng::repeatForever(eng::rotateBy(0.3f, 270)));
    // Pulleys 0, 1 and 2 end stages 22, 23 and 24.
    toolGo(float(22 + i));
    scheduleCelebration(P(kPlace[i].x, kPlace[i].y), 0);
}

// One routine opens the old tank's cap and tightens the new one's. The two differ in flag, resting
// points, texture and next stage: 26 after opening, 29 after tightening.
void AmbulanceView::wrenchJobs(bool tighten) {
    wrenchUse->setPosition(touchPoint);
    tipProbe->setScale(design_);
    probeAt(eng::Vec2(-2, 20));
    if (!hits(tipProbe, oilTankScrew)) return;
    (tighten ? capTightenInHand : capOpenInHand) = 2;
    wrenchUse->setPosition(tighten ? P(169.46f, 280.80f) : P(169.46f, 316.80f));
    // Puts the pivot near the top of the sprite, so the wrench swings around its upper end.
    wrenchUse->setAnchorPoint(eng::Vec2(0.5f, 0.9f));
    if (tighten) oilTankScrew->setTexture("Oil_Tank_Screw_brellan.png");
    // One round is a 0.5 s wait, a 0.5 s turn and a 0.5 s rest made by a rotation of 0. Two rounds
    // take 3 s, the delay used below before the wrench goes home.
    wrenchUse->runAction(eng::repeat(eng::sequence({eng::delay(0.5f), kit::playAction(kScrewSound),
                                                    eng::rotateBy(0.5f, 320), eng::rotateBy(0.5f, 0)}),
                                     2));
    eng::Sprite* cap = oilTankScrew;
    const std::string texture = tighten ? "Oil_Tank_Screw_brellan.png" : "Oil_Tank_Screw_Open_brellan.png";
    const eng::Vec2 capTo = tighten ? P(169.46f, 308.40f) : touchPoint + eng::Vec2(0, -500);
    // The cap turns from 0.5 to 1 s and from 2 to 2.5 s, in step with the wrench. It then changes
    // texture and reaches its end point at 3 s. Change these times and the wrench's together.
    cap->runAction(eng::sequence({eng::delay(0.5f), eng::rotateBy(0.5f, 270), eng::delay(1), eng::rotateBy(0.5f, 360),
                                  eng::call([cap, texture] { cap->setTexture(texture); }), eng::moveTo(0.5f, capTo)}));
    const float next = tighten ? 29 : 26;
    wrenchUse->runAction(eng::sequence({eng::delay(3), backToSlot([this, next] { toolGo(next); })}));
    if (tighten) scheduleCelebration(P(169.46f, 308.40f), 2.6f);
}

void AmbulanceView::oldTankJob() {
    oilTank->setPosition(touchPoint);
    if (!hits(oilTank, toolPlate)) return;
    oldTankInHand = 2;
    oilTank->setGlobalZOrder(1);
    kit::playOnce(kHammer);
    oilTank->setPosition(P(220.84f, 87.60f));
    toolGo(27);
}

void AmbulanceView::newTankJob() {
    newTankUse->setPosition(touchPoint);
    // The tank's top is a separate sprite and has to follow the finger along with the tank.
    oilTankTop->setPosition(touchPoint);
    if (!hitsRect(newTankUse, 124, 396)) return;
    newTankInHand = 2;
    newTankUse->setPosition(P(112.68f, 435.60f));
    oilTankTop->setPosition(P(108.17f, 441.60f));
    kit::playOnce(kHammer);
    toolGo(28);
    scheduleCelebration(P(112.68f, 435.60f), 0);
}

void AmbulanceView::tankFillJob() {
    oilCanUse->setPosition(touchPoint);
    tipProbe->setScale(0.4f);
    probeAt(eng::Vec2(-89, -71));
    if (!hits(tipProbe, pulseMarkers[2])) return;
    // Moved out of reach so that a further move cannot start the filling again.
    pulseMarkers[2]->setPosition(P(0, -500));
    tankFillInHand = 2;
    oilCanUse->setPosition(P(234.37f, 586.80f));
    for (auto* drop : oilDrops) {
        drop->setGlobalZOrder(1.1f);
        drop->setPosition(P(146.03f, 505.20f));
    }
    fall(oilDrops, P(140.62f, 493.20f));
    // The last drop lands at 0.8 s. The can leaves at 1.5 s and toolGo(30) runs at 2 s.
    oilCanUse->runAction(eng::sequence({eng::delay(1.5f), backToSlot([this] { toolGo(30); })}));
}
