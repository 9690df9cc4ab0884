// Touch moved: the drag jobs. Every move runs through all of them in the order of the jobs; each is
// guarded by its own flag.
#include <algorithm>

#include "levels/kit/fly_back.h"
#include "levels/kit/rub_bar.h"
#include "levels/kit/sound.h"
#include "levels/sportscar/level.h"
#include "levels/sportscar/nodes.h"

using namespace eng;
using namespace sportscar;

namespace {

// Fits dents that start at opacity 255: each takes 245 moves to reach 10, three take 735, and 735
// x 0.13603 is about 99.98. The job itself ends on weldCount, not on the bar.
constexpr double kWeldStep = 0.13603333333333334;
constexpr float kWeldGuard = 6.62f;
const Vec2 kStrike[4] = {{}, {274, 311}, {460, 278}, {777, 323}};
const Vec2 kHammerSparkle[4] = {{}, {355, 394}, {546, 338}, {864, 390}};
struct WrapMove { Vec2 from, to; };
const WrapMove kWrapMoves[5] = {{}, {{174, 300}, {385, 300}}, {{633, 308}, {857, 308}},
                                {{456, 475}, {683, 475}}, {{418, 464}, {441, 464}}};
const Vec2 kFitSpot[6] = {{}, {63, 294}, {428, 484}, {547, 481}, {458, 439}, {892, 300}};

}  // namespace

void Sports_Car::onTouchMoved(Touch* t) {
    // Set before any job runs, because the jobs place their tools from this field and not from the
    // touch.
    touchPoint = convertToNodeSpace(t->getLocation());
    tyreDrag();
    weldingDrag();
    hammerDrag();
    for (int s = 4; s <= 7; ++s) rubDrag(*rubJob(s));
    damagedPartDrag();
    wrapDrag();
    for (int s = 10; s <= 12; ++s) rubDrag(*rubJob(s));
    sheetDrag();
    for (int n = 1; n <= 5; ++n) newPartDrag(n);
    for (int s = 19; s <= 20; ++s) rubDrag(*rubJob(s));
}

void Sports_Car::tyreDrag() {
    if (tyreState != 3 && tyreState != 7) return;
    const bool back = tyreState == 7;
    airPump->setPosition(touchPoint);
    airPumpProbe->setPosition(touchPoint);
    HandHide();
    Sprite* box = tyreBox[back ? 2 : 1];
    if (!overlap(airPumpProbe, box)) return;
    kit::playOnce("intersect.mp3");
    airPump->setPosition(back ? D(813, 180) : D(395, 188));
    box->setPosition(park());
    ArrowCome(back ? 3 : 2, 0.1f, 0);
    tyreState = back ? 8 : 4;
}

void Sports_Car::weldingDrag() {
    if (welding != 1) return;
    weldingUse->setPosition(touchPoint);
    // Probe and flame sit up and to the left of the touch: a touch at (500, 300) in design units
    // puts the probe at (362, 405) and the flame at (391, 382).
    weldingProbe->setPosition(touchPoint + D(-138, 105));
    flame->setPosition(touchPoint + D(-109, 82));
    HandHide();
    for (loopIndex = 1; loopIndex <= 3; ++loopIndex) {
        Sprite* d = dent[loopIndex];
        // A finished dent stands at opacity 0, so this test keeps it from being counted twice in
        // weldCount.
        if (!overlap(weldingProbe, d) || d->getOpacity() < 11) continue;
        flame->setVisible(true);
        RingIndicatorHide(loopIndex);
        // The empty timer is only a marker: while it is pending, further moves do not start the
        // sound on top of itself.
        if (!isScheduled("weldingGuard")) {
            weldingSoundId = kit::playOnce("welding.mp3");
            scheduleOnce([](float) {}, kWeldGuard, "weldingGuard");
        }
        // One unit per move event, however far the finger went. At 11 the step gives 10, which
        // ends the dent and drops it to 0.
        d->setOpacity(uint8_t(d->getOpacity() - 1));
        kit::addRub(rubBar, kWeldStep);
        if (d->getOpacity() <= 10) {
            d->setOpacity(0);
            RingIndicatorHide(loopIndex);
            GenralParticleSmall(d->getPosition());
            ++weldCount;
            praiseAfter(0.1f);
        }
    }
    if (weldCount != 3) return;
    weldCount = 0;
    welding = 2;
    flame->setVisible(false);
    kit::stopSound(weldingSoundId);
    kit::flyBack(weldingUse, pickPoint);
    kit::thumbnailBack(weldingThumb);
    plateBackAfter(1);
    step = 3;
}

void Sports_Car::hammerDrag() {
    if (hammer != 1) return;
    hammerUse->setPosition(touchPoint);
    HandHide();
    // One strike at a time: once the hammer strikes, the other targets wait for the next pick.
    for (hammerTarget = 1; hammerTarget <= 3 && hammer == 1; ++hammerTarget) {
        // The loop still increments hammerTarget after this pass, so the delayed callback needs
        // its own copy of the number.
        const int i = hammerTarget;
        if (!overlap(hammerUse, hammerBox[i])) continue;
        hammer = 2;
        ++hammerCount;
        // Taken before hammerCount is cleared below. After the first and second strike the hammer
        // is freed at 3 s; after the third it stays 2, which keeps the job closed.
        const bool more = hammerCount < 3;
        const Vec2 back = pickPoint;
        hammerUse->setPosition(D(kStrike[i]));
        hammerBox[i]->setOpacity(0);
        hammerBox[i]->setPosition(park());
        RingIndicatorHide(i);
        hammerUse->runAction(repeat(sequence({rotateTo(0.5f, -15), rotateTo(0.5f, 0)}), 3));
        runAction(repeat(sequence({delay(0.1f), kit::playAction("hammer.mp3"), delay(1)}), 3));
        // Three strikes of 85 make exactly 255; the min keeps a larger sum from wrapping in
        // uint8_t.
        after(2, [this] { hammeredOverlay->setOpacity(uint8_t(std::min(255, hammeredOverlay->getOpacity() + 85))); });
        after(3, [this, i, more, back] {
            GenralParticleLarge(D(kHammerSparkle[i]));
            appreciationSound(0);
            kit::flyBack(hammerUse, back);
            if (more) hammer = 0;
        });
        kit::thumbnailBack(hammerThumb, 3.5f);
    }
    if (hammerCount != 3) return;
    hammerCount = 0;
    // Outlasts the last strike: three one-second swings, the fly-back at 3 s and the thumbnail at
    // 3.5 s.
    plateBackAfter(4.5f);
    step = 4;
}

void Sports_Car::rubDrag(RubJob& job) {
    if (*job.flag != 1) return;
    job.use->setPosition(touchPoint);
    if (job.dust) job.dust->setPosition(touchPoint + D(job.dustOffset));
    HandHide();
    // A move that adds nothing pauses the work sound; rubOnce resumes it on the next one that
    // counts. Dust is hidden meanwhile, but the pad stays visible.
    if (!rubOnce(job)) {
        if (job.dust && !job.pad) job.dust->setVisible(false);
        AudioEngine::instance().pause(*job.soundId);
    }
    // The exact comparison holds because rubOnce sets 100 itself when the last overlay fills,
    // whatever rounding the added steps left.
    if (rubBar->getPercentage() == 100.0f) rubEnd(job);
}

// One rub of the current overlay (the first one not yet fully opaque); true when it counted.
bool Sports_Car::rubOnce(RubJob& job) {
    auto current = std::find_if(job.overlays.begin(), job.overlays.end(), [](Sprite* s) { return s->getOpacity() != 255; });
    if (current == job.overlays.end()) return false;
    Sprite* overlay = *current;
    if (!overlap(job.use, overlay) || overlay->getOpacity() > 244) return false;
    AudioEngine::instance().resume(*job.soundId);
    if (job.dust) job.dust->setVisible(true);
    if (job.pad && !padTurning) {
        padTurning = 1;
        job.dust->runAction(repeatForever(rotateBy(1, 360)));
    }
    overlay->setOpacity(uint8_t(overlay->getOpacity() + 1));
    kit::addRub(rubBar, job.rubStep);
    // Counting stops at 245, where the overlay jumps to 255; one that starts at 0 therefore needs
    // 245 rubs.
    if (overlay->getOpacity() >= 245) {
        overlay->setOpacity(255);
        // Filling the last overlay forces the bar to 100, the value rubDrag waits for. Otherwise,
        // with twoInOneEvent set, the next overlay may get a rub from the same move; that result
        // is ignored because this move has already counted.
        if (current + 1 == job.overlays.end())
            rubBar->setPercentage(100);
        else if (job.twoInOneEvent)
            rubOnce(job);
    }
    return true;
}

void Sports_Car::rubEnd(RubJob& job) {
    *job.flag = 2;
    if (job.pad)
        kit::flyBack(job.dust, pickPoint);
    else if (job.dust)
        job.dust->setVisible(false);
    kit::stopSound(*job.soundId);
    for (Vec2 p : {Vec2(259, 396), Vec2(498, 356), Vec2(801, 409)}) GenralParticleLarge(D(p));
    praiseAfter(0.1f);
    kit::flyBack(job.use, pickPoint);
    kit::thumbnailBack(job.thumb);
    plateBackAfter(1);
    step = job.step + 1;
    if (job.laterDone) after(3, [flag = job.flag] { *flag = 3; });
}

// Takes a Node so that both the part sprites and the wrap sheets' progress bars fit. Its timed
// moves last 1.5 s, the delay both callers give plateBackAfter.
void Sports_Car::dustbinDrop(Node* n) {
    n->runAction(sequence({jumpTo(0.5f, D(123, 247), 20, 1), kit::playAction("item_dust.mp3"),
                           spawn({rotateBy(1, 360), moveTo(1, D(149, 121)), scaleTo(1, 0.5f)}), hide()}));
}

void Sports_Car::damagedPartDrag() {
    for (int n = 1; n <= 5; ++n) {
        if (damaged[size_t(n)] != 1) continue;
        Sprite* part = damagedPart[n];
        part->setPosition(touchPoint);
        if (n == 2) HandHide();
        if (!overlap(part, dustbin)) continue;
        damaged[size_t(n)] = 2;
        ++dustbinCount;
        dustbinDrop(part);
        praiseAfter(0.1f);
    }
    if (dustbinCount != 5) return;
    // No flag guards this block: without the reset, every later move would find 5 again and ask
    // for another plateBack.
    dustbinCount = 0;
    plateBackAfter(1.5f);
    step = 9;
}

void Sports_Car::wrapDrag() {
    if (wrapTool != 1) return;
    wrapUse->setPosition(touchPoint);
    HandHide();
    // One wrap at a time: the tool is busy with its sheet until it comes back.
    for (wrapTarget = 1; wrapTarget <= 4 && wrapTool == 1; ++wrapTarget) {
        const int i = wrapTarget;
        if (!overlap(wrapUse, wrapBox[i])) continue;
        wrapTool = 2;
        ++wrapCount;
        const bool more = wrapCount < 4;
        const Vec2 back = pickPoint;
        wrapBox[i]->setOpacity(0);
        wrapBox[i]->setPosition(park());
        RingIndicatorHide(i);
        kit::playOnce("band_aid_pick_up.mp3");
        wrapUse->setPosition(D(kWrapMoves[i].from));
        // The moves take 1 + 1 + 0.5 = 2.5 s, matching the callback below that shows the thumbnail
        // and frees the tool. The sheet fills during the first second, as the tool slides across.
        wrapUse->runAction(sequence({moveTo(1, D(kWrapMoves[i].to)), delay(1), moveTo(0.5f, back), hide()}));
        wrapSheet[i]->runAction(progressFromTo(1, 0, 100));
        praiseAfter(1);
        after(1, [this, i] { GenralParticleLarge(wrapSheet[i]->getPosition()); });
        after(2.5f, [this, more] {
            wrapThumb->setVisible(true);
            if (more) wrapTool = 0;
        });
    }
    if (wrapCount != 4) return;
    wrapCount = 0;
    plateBackAfter(2.5f);
    step = 10;
}

void Sports_Car::sheetDrag() {
    for (int n = 1; n <= 4; ++n) {
        if (sheet[size_t(n)] != 1) continue;
        ProgressBar* s = wrapSheet[n];
        s->setPosition(touchPoint);
        if (n == 2 || n == 3) HandHide();
        if (!overlap(s, dustbin)) continue;
        sheet[size_t(n)] = 2;
        ++sheetCount;
        dustbinDrop(s);
        praiseAfter(0.1f);
    }
    if (sheetCount != 4) return;
    sheetCount = 0;
    plateBackAfter(1.5f);
    step = 14;
}

void Sports_Car::newPartDrag(int n) {
    if (newPart[size_t(n)] != 1) return;
    Sprite* use = newPartUse[n];
    use->setPosition(touchPoint);
    HandHide();
    if (!overlap(use, newPartTarget[n])) return;
    newPart[size_t(n)] = 2;
    RingIndicatorHide(n);
    kit::playOnce("intersect.mp3");
    use->setPosition(D(kFitSpot[n]));
    if (n == 5) {
        fittedSilencer->setVisible(true);
        use->setVisible(false);
    }
    GenralParticleLarge(D(kFitSpot[n]));
    praiseAfter(0.1f);
    plateBackAfter(0.5f);
    // Each part is a step of its own, so no counter is needed: part 1 leads to step 15, and part 5
    // to step 19, the next rub job.
    step = 14 + n;
}
