// Touch begin: the corner buttons, the opening tap, the tyre job and every pick. All tests run on
// every touch, in the order of the jobs, each seeing what the ones before it changed.
#include "levels/kit/fly_back.h"
#include "levels/kit/pick.h"
#include "levels/kit/sound.h"
#include "levels/sportscar/level.h"
#include "levels/sportscar/nodes.h"

using namespace eng;
using namespace sportscar;

// touchPoint is stored first because every hit test below reads it. The result is true on each
// path, even when nothing was taken, so the touch goes on to the move and end handlers.
bool Sports_Car::onTouchBegan(Touch* t) {
    touchPoint = convertToNodeSpace(t->getLocation());
    cornerButtonTaps();
    tyreTaps();
    // There is no test of step: a thumbnail waits off screen at x -500 until its step, and the
    // flag leaves 0 once the tool is taken.
    if (welding == 0 && hit(weldingThumb) && kit::takeable(weldingThumb, weldingUse)) {
        toolPick(weldingThumb, weldingUse, welding);
        rubBarIn();
        RingIndicatorCome(1);
    }
    if (hammer == 0 && hit(hammerThumb) && kit::takeable(hammerThumb, hammerUse)) {
        toolPick(hammerThumb, hammerUse, hammer);
        RingIndicatorCome(2);
    }
    for (int s = 4; s <= 7; ++s) rubPick(*rubJob(s));
    // False means that one of the crowded parts was taken, and the remaining tests are skipped so
    // that the same touch cannot take something else as well.
    if (!damagedPartPicks()) return true;
    if (wrapTool == 0 && hit(wrapThumb) && kit::takeable(wrapThumb, wrapUse)) {
        toolPick(wrapThumb, wrapUse, wrapTool);
        RingIndicatorCome(8);
    }
    for (int s = 10; s <= 12; ++s) rubPick(*rubJob(s));
    if (!sheetPicks()) return true;
    for (int n = 1; n <= 5; ++n) newPartPick(n);
    for (int s = 19; s <= 20; ++s) rubPick(*rubJob(s));
    return true;
}

void Sports_Car::cornerButtonTaps() {
    kit::cornerButtonTaps({gameButton, levelButton, moreButton, nextButton, "genral_click.mp3"}, nextOnce,
                          touchPoint);
}

// Tool pick: the thumbnail hides, the use sprite comes to the finger, the pick point is saved.
void Sports_Car::toolPick(Sprite* thumb, Sprite* use, int& flag, int value) {
    flag = value;
    // A tool may be taken again while it is still flying back; without these calls the old flight
    // would go on pulling it away from the finger.
    kit::cancelFlyBack(thumb);
    kit::cancelFlyBack(use);
    kit::playOnce("genral_click.mp3");
    thumb->setVisible(false);
    use->setVisible(true);
    use->setPosition(touchPoint);
    // Release flies the tool back to this point, which is where the finger met the thumbnail.
    pickPoint = touchPoint;
}

// A work sound started looping and paused at once. A sound still stored from an earlier pick is
// stopped first, so no paused loop is left behind without its id.
int Sports_Car::pausedLoop(int& id, const char* file) {
    // A negative id means that no sound is stored. The new loop is paused at once, so a pick stays
    // silent until the work itself resumes it.
    if (id >= 0) kit::stopSound(id);
    id = kit::playLoop(file);
    AudioEngine::instance().pause(id);
    return id;
}

// States 0 and 1 cover the opening panel, 2 to 5 the front tyre and 6 to 9 the back one; from 10
// on the default case ignores taps. Within a tyre the pump is free (2, 6), held (3, 7), ready to
// be tapped (4, 8) or pumping (5, 9).
void Sports_Car::tyreTaps() {
    switch (tyreState) {
    case 0:
        if (!hit(tyrePanel)) return;
        tyreState = 1;
        // State 1 ignores further taps during the second in which the panel shrinks; only then can
        // the pump be taken.
        after(1, [this] { tyreState = 2; });
        kit::playOnce("genral_click.mp3");
        ArrowHide(1);
        kit::playOnce("pop_up_open.mp3");
        tyrePanel->runAction(scaleTo(1, 0));
        GenralParticleLarge(D(279, 332));
        praiseAfter(0.1f);
        plateComeAfter(0.5f);
        step = 1;
        return;
    case 2:
    case 6:
        if (!hit(airPumpThumb) || !kit::takeable(airPumpThumb, airPump)) return;
        // The flag passed by reference is tyreState itself. The new value is worked out before
        // toolPick writes it, so 2 becomes 3 and 6 becomes 7.
        toolPick(airPumpThumb, airPump, tyreState, tyreState == 2 ? 3 : 7);
        rubBarIn();
        pausedLoop(tyreSoundId, "p9_caterpillar_zoom.mp3");
        return;
    case 4:
    case 8: {
        if (!hit(airPump)) return;
        const bool back = tyreState == 8;
        tyreState = back ? 9 : 5;
        // Only the back tyre moves step on, because the pump has to stay for it after the front
        // one. plateBack then finds 2 and sends the pump's thumbnail away.
        if (back) step = 2;
        kit::playOnce("genral_click.mp3");
        ArrowHide(1);
        AudioEngine::instance().resume(tyreSoundId);
        rubBar->runAction(progressFromTo(5, 0, 100));
        // The swing repeats without end, 2 s for there and back. After 5 s the handle stands at
        // 85, so the timer below has to stop it and turn it back to -85.
        pumpHandle->runAction(repeatForever(sequence({rotateTo(1, 85), rotateTo(1, -85)})));
        Sprite* tyre = back ? backTyre : frontTyre;
        after(2, [tyre, back] { tyre->setTexture(back ? "Back_Tyre_yelm.png" : "Front_Tyre_yelm.png"); });
        after(5, [this] {
            pumpHandle->stopAllActions();
            pumpHandle->setRotation(-85);
            kit::stopSound(tyreSoundId);
            appreciationSound(0);
        });
        after(5.2f, [this, back] { GenralParticleLarge(back ? D(727, 230) : D(268, 230)); });
        after(5.7f, [this] { kit::flyBack(airPump, pickPoint); });
        after(6.2f, [this] { airPumpThumb->setVisible(true); });
        if (back) {
            after(6.2f, [this] { tyreState = 10; });
            // The thumbnail reappears at 6.2 s, so at 6.5 s it is seen sliding out.
            plateBackAfter(6.5f);
        } else {
            // The bar needs until 6.8 s to leave, but the pump can be taken again from 6.3 s;
            // rubBarIn handles that overlap.
            after(5.8f, [this] { rubBarOut(); });
            after(6.3f, [this] {
                tyreState = 6;
                HandOneWay(2, 0);
            });
        }
        return;
    }
    default: return;
    }
}

bool Sports_Car::rubPick(RubJob& job) {
    if (*job.flag != 0 || !hit(job.thumb) || !kit::takeable(job.thumb, job.use)) return false;
    toolPick(job.thumb, job.use, *job.flag);
    if (job.pad) {
        // toolPick cancels only the flights of thumbnail and tool, so the pad's own flight is
        // cancelled here.
        kit::cancelFlyBack(job.dust);
        job.dust->setVisible(true);
    }
    rubBarIn();
    pausedLoop(*job.soundId, job.sound);
    return true;
}

bool Sports_Car::damagedPartPicks() {
    // The damaged parts stay fixed to the car until the brush job has reached its final value 3.
    if (brush != 3) return true;
    for (int n = 1; n <= 5; ++n) {
        if (damaged[size_t(n)] != 0 || !hit(damagedPart[n]) || !kit::takeable(damagedPart[n])) continue;
        damaged[size_t(n)] = 1;
        kit::cancelFlyBack(damagedPart[n]);
        kit::playOnce("genral_click.mp3");
        RingIndicatorHide(n);
        // Parts 2 to 4 lie close together around (458, 439), (547, 481) and (428, 484), so the
        // search ends at the first one taken and a touch cannot lift two. Parts 1 and 5 are at
        // opposite ends of the car and need no such stop.
        if (n >= 2 && n <= 4) return false;
    }
    return true;
}

bool Sports_Car::sheetPicks() {
    if (polishing != 3) return true;
    for (int n = 1; n <= 4; ++n) {
        if (sheet[size_t(n)] != 0 || !hit(wrapSheet[n]) || !kit::takeable(wrapSheet[n])) continue;
        sheet[size_t(n)] = 1;
        kit::cancelFlyBack(wrapSheet[n]);
        kit::playOnce("band_aid_pick_up.mp3");
        roundHintHide(n);
        // Sheets 3 and 4 are neighbours near (555, 485) and (425, 474), so taking sheet 3 ends the
        // search before sheet 4 is tried.
        if (n >= 3) return false;
    }
    return true;
}

// A new part is carried to its place, not rubbed, so its pick brings in no bar and starts no loop.
void Sports_Car::newPartPick(int n) {
    if (newPart[size_t(n)] != 0 || !hit(newPartThumb[n]) || !kit::takeable(newPartThumb[n], newPartUse[n])) return;
    toolPick(newPartThumb[n], newPartUse[n], newPart[size_t(n)]);
}
