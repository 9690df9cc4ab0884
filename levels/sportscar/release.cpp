// Touch end: a tool or part let go before its job is done flies back to where it was taken.
#include "levels/kit/fly_back.h"
#include "levels/kit/sound.h"
#include "levels/sportscar/level.h"
#include "levels/sportscar/nodes.h"

using namespace eng;
using namespace sportscar;

namespace {
// Indexed by part number 1 to 5, with entry 0 as filler. These points must stay equal to the ones
// where buildCar places damagedPart, or a dropped part comes to rest beside its place.
const Vec2 kDamagedHomes[6] = {{}, {51, 270}, {458, 439}, {547, 481}, {428, 484}, {911, 283}};
const Vec2 kSheetHomes[5] = {{}, {267, 301}, {723, 308}, {555, 485}, {425, 474}};
const int kNewPartHints[6] = {0, 10, 11, 12, 13, 14};
}  // namespace

// The flag goes back to 0, the value the pick tests look for, so the tool can be taken again. The
// flight ends at pickPoint, which toolPick saved when the finger first took the tool.
void Sports_Car::releasePattern(Sprite* use, Sprite* thumb, int& flag) {
    flag = 0;
    kit::playOnce("11_tool_end.mp3");
    kit::flyBack(use, pickPoint);
    kit::thumbnailBack(thumb);
}

void Sports_Car::rubRelease(RubJob& job) {
    // Only a held tool, flag 1, is put back; a job whose flag has moved on to another value keeps
    // it when the finger lifts.
    if (*job.flag != 1) return;
    releasePattern(job.use, job.thumb, *job.flag);
    // A pad is a sprite of its own and flies home beside the tool, while particles are just
    // hidden. The brush job has neither, so dust can be null here.
    if (job.pad)
        kit::flyBack(job.dust, pickPoint);
    else if (job.dust)
        job.dust->setVisible(false);
    kit::stopSound(*job.soundId);
    HandOneWay(job.hint, 0.5f);
}

void Sports_Car::onTouchEnded(Touch* t) {
    touchPoint = convertToNodeSpace(t->getLocation());

    if (tyreState == 3 || tyreState == 7) {
        const bool back = tyreState == 7;
        // tyreState doubles as the pump's flag, but its free values are 2 and 6, not 0.
        // releasePattern therefore clears a throwaway variable, and a release in state 7 gives 6,
        // so the front tyre is not asked for again.
        int state = 0;
        releasePattern(airPump, airPumpThumb, state);
        tyreState = back ? 6 : 2;
        HandOneWay(back ? 2 : 1, 0.5f);
    }
    if (welding == 1) {
        releasePattern(weldingUse, weldingThumb, welding);
        flame->setVisible(false);
        kit::stopSound(weldingSoundId);
        for (int i = 1; i <= 3; ++i) RingIndicatorHide(i);
        if (weldCount == 0) HandOneWay(3, 0.5f);
    }
    if (hammer == 1) {
        releasePattern(hammerUse, hammerThumb, hammer);
        if (hammerCount == 0) HandOneWay(4, 0.5f);
    }
    for (int s = 4; s <= 7; ++s) rubRelease(*rubJob(s));
    for (int n = 1; n <= 5; ++n) {
        if (damaged[size_t(n)] != 1) continue;
        damaged[size_t(n)] = 0;
        kit::playOnce("11_tool_end.mp3");
        // The ring comes back as the flight ends, so its test finds the part at home; taken again
        // on the way, the flight is cancelled, so the ring does not come back under the finger.
        kit::slideBack(damagedPart[n], D(kDamagedHomes[n]), 0.5f, [this, n] { RingIndicatorCome(n + 2); });
        if (n == 2 && dustbinCount == 0) HandOneWay(7, 0.5f);
    }
    if (wrapTool == 1) {
        releasePattern(wrapUse, wrapThumb, wrapTool);
        if (wrapCount == 0) HandOneWay(8, 0.5f);
        for (int i = 1; i <= 4; ++i) RingIndicatorHide(i);
    }
    for (int s = 10; s <= 12; ++s) rubRelease(*rubJob(s));
    for (int n = 1; n <= 4; ++n) {
        if (sheet[size_t(n)] != 1) continue;
        sheet[size_t(n)] = 0;
        kit::playOnce("11_tool_end.mp3");
        kit::slideBack(wrapSheet[n], D(kSheetHomes[n]), 0.5f, [this, n] { roundHintCome(8 + n); });
        if (n == 3 && sheetCount == 0) HandOneWay(7, 0.5f);
    }
    for (int n = 1; n <= 5; ++n) {
        if (newPart[size_t(n)] != 1) continue;
        releasePattern(newPartUse[n], newPartThumb[n], newPart[size_t(n)]);
        HandOneWay(kNewPartHints[n], 0.5f);
    }
    for (int s = 19; s <= 20; ++s) rubRelease(*rubJob(s));
}
