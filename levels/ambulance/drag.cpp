// Ambulance level: the move handler's frame, the rub jobs and the screw jobs.
#include "levels/ambulance/level.h"
#include "levels/ambulance/nodes.h"
#include "levels/kit/rub_bar.h"

using namespace ambulance;

namespace {

constexpr float kRubDone = 98.0f;   // bar percentage that ends a rub job
constexpr int kCleanOpacity = 5;    // a target at most this opaque counts as clean

// A rub target loses opacity, never below 0.
void fade(eng::Node* n, int by) { n->setOpacity(uint8_t(std::max(0, int(n->getOpacity()) - by))); }

// The clip starts only while the guard sprite runs no action; the guard then waits the clip's length.
int guardedClip(eng::Node* guard, const char* file, float seconds, int current) {
    // Any action on the guard counts, not just the delay set below. While one runs, the caller
    // gets its current sound id back, so it can still stop the clip later.
    if (guard->getNumberOfRunningActions() != 0) return current;
    int id = kit::playOnce(file);
    guard->runAction(eng::delay(seconds));
    return id;
}

// Three times: rotation 130, wait 0.2 s, rotation 40 (and for a fit, wait 0.4 s, rotation 5).
// A texture, when given, is set by the first step.
eng::Action* wiggle(eng::Sprite* screw, bool fit, const std::string& texture = {}) {
    // The steps take no time except the waits: 3 x 0.2 = 0.6 s without fit, 3 x 0.6 = 1.8 s with
    // it. Both end within the 2 s that the screw jobs wait before the next move. The screw is left
    // at rotation 40 or 5, not 0, which the jobs use to tell a handled screw.
    std::vector<eng::Action*> steps;
    steps.push_back(eng::call([screw, texture] {
        if (!texture.empty()) screw->setTexture(texture);
        screw->setRotation(130);
    }));
    steps.push_back(eng::delay(0.2f));
    steps.push_back(setRotation(screw, 40));
    if (fit) {
        steps.push_back(eng::delay(0.4f));
        steps.push_back(setRotation(screw, 5));
    }
    return eng::repeat(eng::sequence(steps), 3);
}

}  // namespace

// Puts the probe at the tool's working end, away from the finger, and returns that place so that
// an effect can be set there too. With the finger at (400, 300) and offset (14, 215) it lands at
// (414, 515).
eng::Vec2 AmbulanceView::probeAt(eng::Vec2 offset) {
    tipProbe->setPosition(touchPoint + offset);
    return tipProbe->getPosition();
}

// The rub jobs share this bar, so each must empty it when it ends, or the next would start nearly
// finished.
void AmbulanceView::resetRubBar() {
    rubBarFrame->setScale(0);
    rubBar->setScale(0);
    rubBar->setPercentage(0);
}

// The screwdriver goes back to its slot, stops turning, and must be picked again for the next
// screw of `job`. A job completed meanwhile is not armed again: its plate out is already taking
// the thumbnail away, and its own flight home already carries the screwdriver (a second move
// home would add up and send it off the screen).
void AmbulanceView::screwdriverReturn(int job) {
    if (screwdriverJob != job) return;
    screwdriverUse->runAction(eng::sequence({eng::moveTo(0.5f, slot()), eng::hide(), eng::call([this, job] {
                                                 screwdriverUse->stopAllActions();
                                                 // Tested a second time because the job can be
                                                 // completed during the half second of flight.
                                                 if (screwdriverJob != job) return;
                                                 screwdriverThumb->setVisible(true);
                                                 screwdriverReady = 1;
                                             })}));
}

void AmbulanceView::onTouchMoved(eng::Touch* touch) {
    // Stored before any job runs, because the jobs place their tools and probes from it.
    touchPoint = convertToNodeSpace(touch->getLocation());
    // A flag of 1 means the tool is in the hand and follows the finger. A job raises its flag to 2
    // or 3 when it takes over the tool, so later move events no longer reach it. The tests are
    // independent, not a chain of else branches.
    if (hoseInHand == 1) hoseJob();
    if (tissueInHand == 1) tissueJob();
    if (screwsOutInHand == 1) batteryScrewsOutJob();
    if (paperPullInHand == 1) batteryPopupJobs(4);
    if (blowerInHand == 1) blowerJob();
    if (testerInHand == 1) batteryPopupJobs(6);
    if (cableCutInHand == 1) batteryPopupJobs(7);
    if (cableInHand == 1) batteryPopupJobs(8);
    if (panelLightInHand[0] == 1) batteryPopupJobs(9);
    if (panelLightInHand[1] == 1) batteryPopupJobs(10);
    if (damagedCircuitInHand[0] == 1) batteryPopupJobs(11);
    if (circuitInHand[0] == 1) batteryPopupJobs(12);
    if (mirrorInHand[0] == 1) batteryPopupJobs(13);
    if (damagedCircuitInHand[1] == 1) batteryPopupJobs(14);
    if (circuitInHand[1] == 1) batteryPopupJobs(15);
    if (mirrorInHand[1] == 1) batteryPopupJobs(16);
    if (newPaperInHand == 1) batteryPopupJobs(17);
    if (screwsInInHand == 1) batteryScrewsInJob();
    if (engineScrewsOutInHand == 1) engineScrewsOutJob();
    if (brushInHand == 1) brushJob();
    if (oilingInHand == 1) oilingJob();
    for (int i = 0; i < 3; ++i)
        if (pulleyInHand[i] == 1) pulleyJob_(i);
    if (engineScrewsInInHand == 1) engineScrewsInJob();
    if (capOpenInHand == 1) wrenchJobs(false);
    if (oldTankInHand == 1) oldTankJob();
    if (newTankInHand == 1) newTankJob();
    if (capTightenInHand == 1) wrenchJobs(true);
    if (tankFillInHand == 1) tankFillJob();
}

// ---- rub jobs ----------------------------------------------------------------------------

void AmbulanceView::hoseJob() {
    hoseUse->setPosition(touchPoint);
    // Puts the probe below the hose in global drawing order for as long as the hose is used; the
    // end of the job sets it back to 1.
    tipProbe->setGlobalZOrder(0);
    hoseUse->setGlobalZOrder(0.1f);
    waterDrops->setPosition(probeAt(eng::Vec2(14, 215)));
    if (!hits(tipProbe, smoke)) return;
    rubBar->setScale(design_);
    // At 0.3921 a hit, 250 hits make 98.025, just past kRubDone. The same 250 hits take an opacity
    // of 255 down to 5 and the engine smoke's scale down by 1, so all three finish together.
    float pct = kit::addRub(rubBar, 0.3921);
    engineSmoke->setScale(engineSmoke->getScale() - 0.004f);
    fade(smoke, 1);
    // Both conditions must hold: the smoke faded and the bar full.
    if (smoke->getOpacity() > kCleanOpacity || !kit::rubReached(pct, kRubDone)) return;

    kit::stopSound(hoseSoundId);
    // Set before the flight home, so a finger still moving cannot drag the hose away from it.
    hoseInHand = 2;
    scheduleCelebration(P(512, 384), 0);
    tipProbe->setGlobalZOrder(1);
    waterDrops->setVisible(false);
    waterDrops->setScale(0);
    engineSmoke->setScale(0);
    smoke->setScale(0);
    // Besides being scaled to nothing, the smoke is parked left of the screen, away from the
    // tools.
    smoke->setPosition(P(-200, 100));
    resetRubBar();
    // The next stage starts from the end of this sequence, when the hose has arrived and is
    // hidden.
    hoseUse->runAction(
        eng::sequence({eng::moveTo(0.5f, P(kHoseSlotX, kHoseSlotY)), eng::hide(), eng::call([this] { toolGo(1); })}));
}

void AmbulanceView::tissueJob() {
    tissueUse->setPosition(touchPoint);
    for (eng::Sprite* stain : oilDirt) {
        // The limit overlaps the clean test below: a stain at exactly 5 already counts as clean
        // but can still be rubbed.
        if (hits(tissueUse, stain) && stain->getOpacity() >= kCleanOpacity) {
            rubBar->setScale(design_);
            // The stains fill one shared bar. 375 hits of 0.2614 make 98.025, and 375 fades of 2
            // remove 750, which is what three stains lose in going from 255 to 5.
            kit::addRub(rubBar, 0.2614);
            fade(stain, 2);
            tissueSoundId = guardedClip(tissueUse, "towel_vornell.mp3", 0.65f, tissueSoundId);
        }
        // Tested for every visited stain, hit or not.
        if (stain->getOpacity() <= kCleanOpacity && kit::rubReached(rubBar->getPercentage(), kRubDone)) {
            tissueInHand = 2;
            stain->setOpacity(0);
            kit::stopSound(tissueSoundId);
            scheduleCelebration(oilDirt[2]->getPosition(), 0);
            // The emptied bar also keeps this block from running again for a later stain in the
            // same loop.
            resetRubBar();
            // The battery step is prepared at once, while the tissue is still flying back;
            // toolGo(2) waits until it is hidden.
            batteryTapState = 1;
            handoneway(4);
            tapMarker->setPosition(P(850.03f, 183.60f));
            tissueUse->runAction(eng::sequence(
                {eng::moveTo(0.5f, P(kTissueSlotX, kTissueSlotY)), eng::hide(), eng::call([this] { toolGo(2); })}));
        }
    }
}

void AmbulanceView::blowerJob() {
    blowerUse->setPosition(touchPoint);
    airParticle->setPosition(probeAt(eng::Vec2(-154, 67)));
    for (eng::Sprite* d : dust) {
        if (hits(tipProbe, d) && d->getOpacity() >= kCleanOpacity) {
            rubBar->setScale(design_);
            // 500 hits of 0.196 come to about 98, and the 500 fades of 1 are enough to take two
            // sprites from 255 to 5.
            kit::addRub(rubBar, 0.196);
            fade(d, 1);
            // The probe serves as guard here, so the 5.46 s wait sits on it and not on the blower.
            blowerSoundId = guardedClip(tipProbe, "dryer 2- (pitch down).mp3", 5.46f, blowerSoundId);
        }
        if (d->getOpacity() <= kCleanOpacity && kit::rubReached(rubBar->getPercentage(), kRubDone)) {
            blowerInHand = 2;
            kit::stopSound(blowerSoundId);
            scheduleCelebration(P(512, 384), 0);
            airParticle->setVisible(false);
            airParticle->setPosition(P(-200, 100));
            // With the bar back at 0, the remaining dust sprites of this loop cannot finish the
            // job a second time.
            resetRubBar();
            blowerUse->runAction(eng::sequence({eng::moveTo(0.5f, slot()), eng::hide(), eng::call([this] { toolGo(5); })}));
        }
    }
}

void AmbulanceView::brushJob() {
    brushUse->setPosition(touchPoint);
    if (hits(brushUse, engineDirt)) {
        rubBar->setScale(design_);
        // Here the bar is the slower condition. After 250 hits the dirt is down from 255 to 5 but
        // the bar stands at 58.8; it takes 417 hits to pass 98, with the dirt held at 0 by then.
        kit::addRub(rubBar, 0.2352);
        fade(engineDirt, 1);
        brushSoundId = guardedClip(brushUse, "salting.mp3", 0.97f, brushSoundId);
    }
    // Tested on every event, hit or not.
    if (engineDirt->getOpacity() > kCleanOpacity || !kit::rubReached(rubBar->getPercentage(), kRubDone)) return;
    brushInHand = 2;
    kit::stopSound(brushSoundId);
    scheduleCelebration(P(512, 384), 0);
    resetRubBar();
    brushUse->runAction(eng::sequence({eng::moveTo(0.5f, slot()), eng::hide(), eng::call([this] { toolGo(20); })}));
}

// ---- screw jobs ----------------------------------------------------------------------------

void AmbulanceView::batteryScrewsOutJob() {
    static const eng::Vec2 kDriverAt[4] = {{220.84f, 386.40f}, {222.65f, 63.60f}, {805.86f, 385.20f},
                                           {804.06f, 63.60f}};
    static const eng::Vec2 kNextHint[3] = {{269.52f, 225.60f}, {850.93f, 546.00f}, {850.03f, 223.20f}};
    screwdriverUse->setPosition(touchPoint);
    // The probe sits 156 above the finger, at the screwdriver's tip, and the screws are tested
    // against it.
    probeAt(eng::Vec2(0, 156));
    // Only the screw numbered batteryScrewNext is accepted, at most one per event.
    for (int i = 0; i < 4; ++i) {
        const int n = i + 1;
        eng::Sprite* screw = batteryScrews[i];
        if (batteryScrewNext != n || !hits(tipProbe, screw)) continue;
        handHide();
        // The screwdriver is now busy: move events no longer reach this job, so it stays where the
        // next lines put it while the screw turns.
        screwsOutInHand = 2;
        screwdriverUse->setPosition(P(kDriverAt[i].x, kDriverAt[i].y));
        kit::playOnce(kScrewSound);
        ringMarkers[i]->setVisible(false);
        screwAnimation();
        screw->runAction(wiggle(screw, false));
        // Fixed now from the touch that hit the screw, so finger movement during the wait does not
        // change where it falls. A touch at height 390 gives -110, below the screen.
        const eng::Vec2 down = touchPoint + eng::Vec2(0, -500);
        if (n < 4) {
            const eng::Vec2 hint = P(kNextHint[i].x, kNextHint[i].y);
            // Runs alongside the wiggle. The 2 s wait outlasts its 0.6 s, so the turning is over
            // before the texture changes and the screw drops.
            screw->runAction(eng::sequence({eng::delay(2), eng::call([this, screw, n, hint] {
                                                screw->setTexture("Battery_Screw_Open_brellan.png");
                                                // The next screw is unlocked after the wait, not at
                                                // the hit.
                                                batteryScrewNext = n + 1;
                                                handJump(hint);
                                            }),
                                            eng::moveTo(0.5f, down)}));
            screwdriverUse->runAction(eng::sequence({eng::delay(2), eng::call([this] { screwdriverReturn(0); })}));
        } else {
            // The last screw does not use screwdriverReturn: the screwdriver goes home for good,
            // and its arrival starts stage 3.
            screw->runAction(eng::sequence({eng::delay(2), eng::call([this, screw] {
                                                screw->setTexture("Battery_Screw_Open_brellan.png");
                                                // No screw has number 5, so this job accepts none
                                                // from here on.
                                                batteryScrewNext = 5;
                                                screwdriverUse->runAction(eng::sequence(
                                                    {eng::moveTo(0.5f, slot()), eng::hide(), eng::call([this] {
                                                         toolGo(3);
                                                         handJump(P(577.80f, 385.20f));
                                                     })}));
                                            }),
                                            eng::moveTo(0.5f, down)}));
            // The delay matches the screw's wait, so the celebration comes as the screw starts to
            // fall.
            scheduleCelebration(P(512, 384), 2);
        }
        break;
    }
}

void AmbulanceView::batteryScrewsInJob() {
    static const eng::Vec2 kDriverAt[4] = {{219.04f, 338.40f}, {219.94f, 14.40f}, {807.66f, 337.20f},
                                           {801.35f, 13.20f}};
    static const eng::Vec2 kHome[4] = {{219.04f, 548.40f}, {219.04f, 226.80f}, {803.16f, 547.20f},
                                       {801.35f, 225.60f}};
    static const eng::Vec2 kDriverTo[4] = {{219.04f, 386.40f}, {219.04f, 63.60f}, {807.66f, 386.40f},
                                           {801.35f, 63.60f}};
    // Four screws, each marked as turned at the hit. When all are in, screwdriverJob becomes 2 and
    // toolGo(18) follows.
    static const ScrewsIn kJob = {4, kDriverAt, kHome, kDriverTo, "Battery_Screw_brellan.png", true, 18, 2};
    screwsInJob(kJob, batteryScrews, screwsInInHand, batteryScrewsIn);
}

void AmbulanceView::engineScrewsInJob() {
    static const eng::Vec2 kDriverAt[3] = {{465.13f, 188.40f}, {400.23f, 21.60f}, {533.63f, 26.40f}};
    static const eng::Vec2 kHome[3] = {{462.42f, 373.20f}, {399.32f, 204.00f}, {530.93f, 207.60f}};
    static const eng::Vec2 kDriverTo[3] = {{465.13f, 211.20f}, {401.13f, 39.60f}, {532.73f, 43.20f}};
    // Three screws, not marked at the hit: their rotation leaves 0 when the wiggle takes its first
    // step. The end sets screwdriverJob to 4 and calls toolGo(25).
    static const ScrewsIn kJob = {3, kDriverAt, kHome, kDriverTo, "Screw_brellan.png", false, 25, 4};
    // The probe keeps the smaller scale the oil can gave it.
    screwsInJob(kJob, engineScrews, engineScrewsInInHand, engineScrewsIn);
}

// Screws back in: any order, each screw at rotation 0 once; the last one sends the tools away.
void AmbulanceView::screwsInJob(const ScrewsIn& job, eng::Sprite* const* screws, int& inHand, int& fitted) {
    screwdriverUse->setPosition(touchPoint);
    probeAt(eng::Vec2(0, 156));
    for (int i = 0; i < job.count; ++i) {
        eng::Sprite* screw = screws[i];
        if (screw->getRotation() == 0 && hits(tipProbe, screw)) {
            inHand = 2;
            ++fitted;
            // Makes the test for rotation 0 fail at once, without waiting for the wiggle to start;
            // 0.1 degrees is too little to see.
            if (job.markTurned) screw->setRotation(0.1f);
            kit::playOnce(kScrewSound);
            ringMarkers[i]->setVisible(false);
            screwAnimation();
            screw->runAction(wiggle(screw, true, job.texture));
            scheduleCelebration(screw->getPosition(), 0);
            screwdriverUse->setPosition(P(job.driverAt[i].x, job.driverAt[i].y));
            screw->setPosition(P(job.home[i].x, job.home[i].y));
            // The job number is remembered from the hit. For the last screw the block below
            // changes screwdriverJob, so when this callback comes after 2.2 s the numbers differ
            // and screwdriverReturn does nothing.
            const int screwJob = screwdriverJob;
            screwdriverUse->runAction(eng::sequence({eng::moveTo(0.2f, P(job.driverTo[i].x, job.driverTo[i].y)),
                                                     eng::delay(2),
                                                     eng::call([this, screwJob] { screwdriverReturn(screwJob); })}));
        }
        // Checked for each screw of the loop, hit or not, so the block has to disarm itself.
        if (fitted == job.count) {
            screwdriverJob = job.nextScrewdriverJob;
            inHand = 3;
            // 5 equals neither count, 3 or 4, so the block runs once.
            fitted = 5;
            const float stage = job.plateOut;
            // This flight starts after 2 s, beside the last screw's own sequence, and is the one
            // that takes the screwdriver home.
            screwdriverUse->runAction(eng::sequence(
                {eng::delay(2), eng::moveTo(0.5f, slot()), eng::hide(), eng::call([this, stage] { toolGo(stage); })}));
        }
    }
}

void AmbulanceView::engineScrewsOutJob() {
    static const eng::Vec2 kDriverAt[3] = {{464.23f, 211.20f}, {401.13f, 39.60f}, {532.73f, 43.20f}};
    screwdriverUse->setPosition(touchPoint);
    probeAt(eng::Vec2(0, 156));
    for (int i = 0; i < 3; ++i) {
        eng::Sprite* screw = engineScrews[i];
        // Unlike the battery screws, these come out in any order. Rotation 0 marks one not yet
        // turned; the wiggle leaves it at 40.
        if (screw->getRotation() == 0 && hits(tipProbe, screw)) {
            engineScrewsOutInHand = 2;
            kit::playOnce(kScrewSound);
            ringMarkers[i]->setVisible(false);
            screwAnimation();
            screw->runAction(wiggle(screw, false));
            // Counted at the hit, 2 s before the screw drops, so the third hit reaches the closing
            // block in the same event.
            ++engineScrewsOut;
            screwdriverUse->setPosition(P(kDriverAt[i].x, kDriverAt[i].y));
            const eng::Vec2 down = touchPoint + eng::Vec2(0, -500);
            screw->runAction(eng::sequence({eng::delay(2), eng::call([this, screw] {
                                                screw->setTexture("Screw_Open_brellan.png");
                                                // Read after the wait. After the first or second
                                                // screw the count is still 1 or 2 and the
                                                // screwdriver goes back to be picked again; after
                                                // the third it is already 5, and the flight below
                                                // has it.
                                                if (engineScrewsOut == 1 || engineScrewsOut == 2) screwdriverReturn(2);
                                            }),
                                            eng::moveTo(0.5f, down)}));
        }
        if (engineScrewsOut == 3) {
            // From here a screwdriverReturn for job 2 that is still under way stops at its job
            // test and does not arm the screwdriver again.
            screwdriverJob = 3;
            engineScrewsOutInHand = 3;
            // Moves the count off 3, so neither the rest of the loop nor a later event can end the
            // job twice.
            engineScrewsOut = 5;
            screwdriverUse->runAction(eng::sequence(
                {eng::delay(2), eng::moveTo(0.5f, slot()), eng::hide(), eng::call([this] { toolGo(19); })}));
        }
    }
}
