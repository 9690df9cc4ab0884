// Ambulance level: touch begin. Every row below is tested on every touch, in this order, with no
// early exit: a later row sees what an earlier row of the same touch has just changed.
#include "levels/ambulance/level.h"
#include "levels/ambulance/nodes.h"
#include "levels/kit/fly_back.h"
#include "levels/kit/pick.h"

using namespace ambulance;

// Turns a touch into the next step of the level by pairing a hit test on a node with a state field
// that the stage chain has armed. A row that matches first marks its field as spent, so a repeated
// tap does nothing, and then either puts a tool in the hand or starts a move that leads to the
// next toolCome. Ready and tap states are armed by a positive number, while locks are free at 0
// and taken at 1. pick swaps a thumbnail for its in-hand sprite at touchPoint, so onTouchBegan has
// to store that point before it calls pick.
void AmbulanceView::pick(eng::Sprite* thumb, eng::Sprite* use) {
    // A tool taken again while it flies home stays in the hand.
    kit::cancelFlyBack(thumb);
    kit::cancelFlyBack(use);
    thumb->setVisible(false);
    use->setVisible(true);
    use->setPosition(touchPoint);
}

bool AmbulanceView::onTouchBegan(eng::Touch* touch) {
    // Converted to the layer's own space, the one its children are positioned in. The member copy
    // serves pick, and t serves the rows below.
    touchPoint = convertToNodeSpace(touch->getLocation());
    const eng::Vec2 t = touchPoint;
    const float d = design_;
    // The tap marker's home with x negated. Markers are parked here after use so that later
    // touches do not land on them.
    const eng::Vec2 away = P(-169.46f, 343.20f);

    kit::cornerButtonTaps({gameButton, levelButton, moreButton, nextButton, kTapSound}, next, t);

    // The intro tap: the engine parts come up and stage 1 opens.
    if (holds(tapMarker, t) && introTapState == 1) {
        handHide();
        // Spent before the animation starts, so a second tap during the opening cannot call
        // toolCome(1) again.
        introTapState = 2;
        tapMarker->setPosition(away);
        kit::playOnce(kTapSound);
        // The engine waits 0.5 s and grows for 0.2 s. At 0.7 s the other parts appear at full size
        // in one step and the first plate sets off.
        engine->runAction(eng::sequence({eng::delay(0.5f), eng::scaleTo(0.2f, d), eng::call([this, d] {
                                             engineSmoke->setScale(d);
                                             smoke->setScale(d);
                                             oilTank->setScale(d);
                                             oilTankScrew->setScale(d);
                                             toolCome(1);
                                             for (auto* s : engineScrews) s->setScale(d);
                                             for (auto* s : oilDirt) s->setScale(d);
                                         })}));
        // The four frames start cycling at once, at 0.5 s each or 2 s a round, although the sprite
        // stays at scale 0 until the closure above runs.
        smoke->runAction(eng::repeatForever(eng::animate(eng::FrameAnimation::create(
            {"Smoke_Animation_01_brellan.png", "Smoke_Animation_02_brellan.png", "Smoke_Animation_03_brellan.png",
             "Smoke_Animation_04_brellan.png"},
            0.5f))));
    }
    // hoseReady becomes 1 only when the slide in toolCome(1) has ended, so the hose cannot be
    // taken on its way in.
    if (holds(hoseThumb, t) && hoseReady == 1 && kit::takeable(hoseThumb, hoseUse)) {
        handHide();
        hoseReady = 2;
        kit::playOnce(kTapSound);
        hoseInHand = 1;
        pick(hoseThumb, hoseUse);
        // The loop does not end by itself, so its id is kept for stopping it.
        hoseSoundId = kit::playLoop("pour_water.mp3");
        waterDrops->setVisible(true);
        // Restarts the emitter, so the spray begins afresh with this grip.
        waterDrops->resetSystem();
        waterDrops->setPosition(tipProbe->getPosition());
        rubBarFrame->setScale(fillX_, fillY_);
    }
    // toolCome(2) sets no ready flag on arrival, so tissueInHand itself guards against a second
    // take. The tester, cable, paper, brush and new tank rows work the same way.
    if (holds(tissueThumb, t) && tissueInHand == 0 && kit::takeable(tissueThumb, tissueUse)) {
        handHide();
        kit::playOnce(kTapSound);
        tissueInHand = 1;
        pick(tissueThumb, tissueUse);
        rubBarFrame->setScale(fillX_, fillY_);
    }
    // The second tap on the marker opens the battery popup.
    if (holds(tapMarker, t) && batteryTapState == 1) {
        // toolGo(2) reads this 2: if the tissues leave after this tap, it lets the plate stay for
        // the screwdriver instead of sending it away.
        batteryTapState = 2;
        kit::playOnce(kTapSound);
        toolCome(3);
        tapMarker->setPosition(away);
        handJump(P(269.52f, 547.20f));
        batteryPopup->runAction(eng::sequence({kit::playAction("popup_open.mp3"), eng::scaleTo(0.2f, d)}));
    }
    if (holds(screwdriverThumb, t) && screwdriverReady == 1 && kit::takeable(screwdriverThumb, screwdriverUse)) {
        handHide();
        screwdriverReady = 2;
        kit::playOnce(kTapSound);
        pick(screwdriverThumb, screwdriverUse);
        // One screwdriver serves four stages. toolCome(3), (17), (18) and (24) set jobs 0 to 3,
        // and the job decides which in-hand flag is raised.
        switch (screwdriverJob) {
        case 0: screwsOutInHand = 1; break;
        case 1:
            // toolGo(17) puts the cover at 0.4 and its screws at 0.5, so 0.6 keeps the tool in
            // front of both.
            screwdriverUse->setGlobalZOrder(0.6f);
            screwsInInHand = 1;
            break;
        case 2: engineScrewsOutInHand = 1; break;
        case 3: engineScrewsInInHand = 1; break;
        default: break;
        }
    }
    // coverTapState is armed by toolGo(3) once the screwdriver is back in its parking place.
    if (holds(batteryCover, t) && coverTapState == 1) {
        handHide();
        coverTapState = 2;
        kit::playOnce(kTapSound);
        batteryCover->runAction(eng::sequence({kit::playAction(kPlateSound), eng::moveTo(0.5f, P(-512, 384))}));
        toolCome(4);
        scheduleCelebration(P(512, 384), 0);
    }
    // The pliers arm only the job that is still to do.
    if (holds(pliersThumb, t) && pliersReady == 1 && kit::takeable(pliersThumb, pliersUse)) {
        handHide();
        pliersReady = 2;
        kit::playOnce(kTapSound);
        pick(pliersThumb, pliersUse);
        if (pliersJob == 1 && cableCutInHand == 0) {
            // Job 1 comes from toolCome(7), the second use of the pliers. The sprite goes back to
            // the image it was created with, whatever the first job left on it.
            pliersUse->setTexture("Pilers_Use_01_brellan.png");
            cableCutInHand = 1;
        }
        if (pliersJob == 0 && paperPullInHand == 0) paperPullInHand = 1;
    }
    if (holds(blowerThumb, t) && blowerReady == 1 && kit::takeable(blowerThumb, blowerUse)) {
        handHide();
        blowerReady = 2;
        kit::playOnce(kTapSound);
        blowerInHand = 1;
        pick(blowerThumb, blowerUse);
        // The air stream starts from the probe's position, as the water drops do.
        airParticle->setVisible(true);
        airParticle->setPosition(tipProbe->getPosition());
        rubBarFrame->setScale(fillX_, fillY_);
    }
    // The two light units are lifted off, one per tap.
    for (int i = 0; i < 2; ++i) {
        // The state drops to 2 while a unit falls and returns to 1 after 1 s if one unit is left.
        // The first tap makes the count 1, so the closure arms the second tap; that one makes it
        // 2, and the closure then changes nothing.
        if (holds(pulseMarkers[i], t) && lightTapState == 1) {
            handHide();
            lightTapState = 2;
            ++lightTapCount;
            // One end point, 500 below the touch, for the socket, circuit and mirror, so that the
            // unit leaves as a whole.
            const eng::Vec2 down = t + eng::Vec2(0, -500);
            pulseMarkers[i]->setPosition(down);
            lightSockets[i]->runAction(eng::sequence({eng::moveTo(1, down), eng::call([this] {
                                                          if (lightTapCount < 2) lightTapState = 1;
                                                      })}));
            // Read before the circuit gets its move, so the celebration appears where the unit was
            // mounted.
            celebrationPoint = damagedCircuits[i]->getPosition();
            damagedCircuits[i]->runAction(eng::moveTo(1, down));
            oldMirrors[i]->runAction(eng::moveTo(1, down));
            scheduleCelebration(celebrationPoint, 0);
        }
        // This test runs on every touch and for both values of i. Raising the count from 2 to 3
        // makes it true only once, so the tester is called a single time.
        if (lightTapCount == 2) {
            lightTapState = 2;
            lightTapCount = 3;
            toolCome(6);
        }
    }
    if (holds(testerThumb, t) && testerInHand == 0 && kit::takeable(testerThumb, testerUse)) {
        handHide();
        kit::playOnce(kTapSound);
        testerInHand = 1;
        testerThumb->setVisible(false);
        // Returns the marker to the point where toolCome(6) set it pulsing.
        pulseMarkers[0]->setPosition(P(527.32f, 325.20f));
        pulseMarkers[0]->setVisible(true);
        testerUse->setVisible(true);
        testerUse->setPosition(t);
    }
    if (holds(cableThumb, t) && cableInHand == 0 && kit::takeable(cableThumb, cableUse)) {
        handHide();
        kit::playOnce(kTapSound);
        cableInHand = 1;
        pick(cableThumb, cableUse);
    }
    if (holds(panelLightThumb, t) && panelLightReady == 1 &&
        kit::takeable(panelLightThumb, lightSockets[panelLightJob == 1 ? 1 : 0])) {
        panelLightReady = 2;
        kit::playOnce(kTapSound);
        panelLightThumb->setVisible(false);
        for (int i = 0; i < 2; ++i) {
            if (panelLightJob != i) continue;
            panelLightInHand[i] = 1;
            // The pieces that fell away earlier come back as the new unit: all three jump to the
            // finger together and are drawn at order 1. panelLightJob 0 brings back the unit of
            // index 0 and job 1 that of index 1.
            for (eng::Sprite* s : {lightSockets[i], damagedCircuits[i], oldMirrors[i]}) {
                s->setGlobalZOrder(1);
                s->setVisible(true);
                s->setPosition(t);
            }
        }
    }
    if (holds(oldMirrors[0], t) && mirrorTapState == 1) {
        handHide();
        // 1 arms the first mirror and 2 the second. 5 matches neither row, so both stay quiet
        // until the state is set again.
        mirrorTapState = 5;
        kit::playOnce(kTapSound);
        // The plate is called and the circuit armed in one closure, after the mirror has had its 1
        // s to leave. The circuit under it cannot be taken earlier.
        oldMirrors[0]->runAction(eng::sequence({eng::moveTo(1, t + eng::Vec2(0, -600)), eng::call([this] {
                                                    toolCome(11);
                                                    circuitTapState = 1;
                                                })}));
        handoneway(11);
    }
    // The damaged circuit has no thumbnail: the part itself is dragged, so nothing is swapped or
    // shown here.
    if (circuitTapState == 1 && holds(damagedCircuits[0], t) && kit::takeable(damagedCircuits[0])) {
        handHide();
        circuitTapState = 5;
        kit::playOnce(kTapSound);
        damagedCircuitInHand[0] = 1;
    }
    if (holds(circuitThumb, t) && circuitLock == 0 && kit::takeable(circuitThumb, circuitUses[circuitJob == 1 ? 1 : 0])) {
        handHide();
        circuitLock = 1;
        kit::playOnce(kTapSound);
        circuitThumb->setVisible(false);
        for (int i = 0; i < 2; ++i) {
            if (circuitJob != i) continue;
            circuitInHand[i] = 1;
            // The battery parts are layered by these values: circuit 0.2, paper 0.3, cover 0.4,
            // screws 0.5 and screwdriver 0.6. A new value has to fit between its neighbours.
            circuitUses[i]->setGlobalZOrder(0.2f);
            circuitUses[i]->setVisible(true);
            circuitUses[i]->setPosition(t);
        }
    }
    // A lock is free from creation, so a thumbnail sliding in before its stage has named the job
    // is left alone: taking it then would hide it with nothing in the hand.
    if (holds(mirrorThumb, t) && mirrorLock == 0 && (mirrorJob == 1 || mirrorJob == 2) &&
        kit::takeable(mirrorThumb, oldMirrors[mirrorJob - 1])) {
        handHide();
        mirrorLock = 1;
        kit::playOnce(kTapSound);
        mirrorThumb->setVisible(false);
        for (int i = 0; i < 2; ++i) {
            // mirrorJob counts from 1 and the array from 0, so job 2 matches i = 1 and takes
            // oldMirrors[1]. The range test in the condition keeps mirrorJob - 1 a valid index.
            if (mirrorJob != i + 1) continue;
            mirrorInHand[i] = 1;
            oldMirrors[i]->setVisible(true);
            oldMirrors[i]->setPosition(t);
        }
    }
    if (holds(oldMirrors[1], t) && mirrorTapState == 2) {
        handHide();
        mirrorTapState = 5;
        kit::playOnce(kTapSound);
        // Same steps as for the first mirror, but circuitTapState becomes 2, which arms
        // damagedCircuits[1] instead of damagedCircuits[0].
        oldMirrors[1]->runAction(eng::sequence({eng::moveTo(1, t + eng::Vec2(0, -500)), eng::call([this] {
                                                    toolCome(11);
                                                    circuitTapState = 2;
                                                })}));
        handoneway(15);
    }
    if (circuitTapState == 2 && holds(damagedCircuits[1], t) && kit::takeable(damagedCircuits[1])) {
        handHide();
        circuitTapState = 5;
        kit::playOnce(kTapSound);
        damagedCircuitInHand[1] = 1;
    }
    if (holds(paperThumb, t) && newPaperInHand == 0 && kit::takeable(paperThumb, paper)) {
        handHide();
        kit::playOnce(kTapSound);
        newPaperInHand = 1;
        paperThumb->setVisible(false);
        // In front of the circuits at 0.2 and behind the cover, which returns at 0.4 in
        // toolGo(17).
        paper->setGlobalZOrder(0.3f);
        paper->setVisible(true);
        paper->setPosition(t);
    }
    // The engine marker opens the engine popup.
    if (holds(engineMarker, t) && engineTapState == 1) {
        handHide();
        kit::playOnce(kTapSound);
        // toolGo(19) arms the marker just once. Spending it here, and parking the marker below,
        // keeps the popup from opening twice.
        engineTapState = 2;
        engineMarker->setPosition(away);
        enginePopup->runAction(eng::sequence({kit::playAction("popup_open.mp3"), eng::scaleTo(0.2f, d)}));
        toolCome(19);
    }
    if (holds(brushThumb, t) && brushInHand == 0 && kit::takeable(brushThumb, brushUse)) {
        handHide();
        kit::playOnce(kTapSound);
        brushInHand = 1;
        pick(brushThumb, brushUse);
        rubBarFrame->setScale(fillX_, fillY_);
    }
    if (holds(oilCanThumb, t) && oilCanReady == 1 && kit::takeable(oilCanThumb, oilCanUse)) {
        handHide();
        oilCanReady = 2;
        kit::playOnce(kTapSound);
        pick(oilCanThumb, oilCanUse);
        // The can has two jobs: toolCome(20) sets 0 for the oil points in the engine popup and
        // toolCome(29) sets 1 for filling the tank.
        if (oilCanJob == 1) {
            pulseMarkers[2]->setGlobalZOrder(1);
            // This marker has been at scale 0 since buildTools, so it needs a scale as well as a
            // place. Its order of 1 keeps it in front of the can at 0.9.
            pulseMarkers[2]->setScale(1);
            pulseMarkers[2]->setPosition(P(148.73f, 506.40f));
            oilCanUse->setGlobalZOrder(0.9f);
            tankFillInHand = 1;
        }
        if (oilCanJob == 0) oilingInHand = 1;
    }
    // Whichever pulley thumbnail is touched, the stage's pulley is the one armed, once the stage
    // has named it (as for the mirror above).
    for (int i = 0; i < 3; ++i) {
        if (holds(pulleyThumbs[i], t) && pulleyLock == 0 && pulleyJob >= 1 && pulleyJob <= 3 &&
            kit::takeable(pulleyThumbs[i], pulleyUses[i])) {
            // Taken inside the loop, the lock also stops the remaining thumbnails from answering
            // this same touch.
            pulleyLock = 1;
            kit::playOnce(kTapSound);
            pick(pulleyThumbs[i], pulleyUses[i]);
            // The sprites follow the touched index i but the flag follows the job: with pulleyJob
            // 2, pulleyInHand[1] is raised.
            pulleyInHand[pulleyJob - 1] = 1;
        }
    }
    if (holds(wrenchThumb, t) && wrenchLock == 0 && kit::takeable(wrenchThumb, wrenchUse)) {
        handHide();
        wrenchLock = 1;
        kit::playOnce(kTapSound);
        pick(wrenchThumb, wrenchUse);
        // toolCome(25) sets job 0, to open the cap, and toolCome(28) sets job 1, to tighten it.
        if (wrenchJob == 0) capOpenInHand = 1;
        if (wrenchJob == 1) capTightenInHand = 1;
    }
    // oldTankReady becomes 1 when the empty plate of toolCome(26) has arrived. The old tank is
    // dragged itself, without a thumbnail.
    if (oldTankReady == 1 && holds(oilTank, t) && kit::takeable(oilTank)) {
        handHide();
        oldTankReady = 2;
        kit::playOnce(kTapSound);
        oldTankInHand = 1;
    }
    if (holds(newTankThumb, t) && newTankInHand == 0 && kit::takeable(newTankThumb, newTankUse)) {
        handHide();
        kit::playOnce(kTapSound);
        newTankInHand = 1;
        newTankThumb->setVisible(false);
        newTankUse->setVisible(true);
        newTankUse->setPosition(t);
        // The tank and its top are separate sprites, both placed at the finger so that they travel
        // as one.
        oilTankTop->setVisible(true);
        oilTankTop->setPosition(t);
    }
    // The final tap: the level ends and the next button comes.
    if (finalTapState == 1 && holds(oilTankTop, t)) {
        handHide();
        kit::playOnce(kTapSound);
        finalTapState = 2;
        // The top takes 0.5 s to reach its place and hides. Only then are the engine parts scaled
        // to 0 and the next button brought in, so the top's move is seen to its end.
        oilTankTop->runAction(eng::sequence({eng::moveTo(0.5f, P(141.52f, 502.80f)), eng::hide(), eng::call([this] {
                                                 engine->setScale(0);
                                                 for (auto* s : engineScrews) s->setScale(0);
                                                 newTankUse->setScale(0);
                                                 oilTankScrew->setScale(0);
                                                 nextButton->setPosition(P(963, 703));
                                             })}));
        // Scheduled with no delay, so it does not wait for the half-second move above.
        scheduleOnce([this](float dt) { ViewEndParticle(dt); }, 0, "ViewEndParticle");
    }
    // Returned whether or not a row matched.
    return true;
}
