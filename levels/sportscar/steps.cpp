// The step chain: plate in brings a step's tool and hint, plate out takes it away and chains on.
#include "levels/kit/sound.h"
#include "levels/kit/moves.h"
#include "levels/kit/step_call.h"
#include "levels/sportscar/level.h"
#include "levels/sportscar/nodes.h"

using namespace eng;
using namespace sportscar;

namespace {

// New parts of steps 14..18: plate slot, hint and ring type.
struct NewPartStep { Vec2 slot; int hint; int ringType; };
// Indexed by step minus 13, with entry 0 as filler: step 16 reads entry 3, so its thumbnail goes
// to (182, 101) with hint 12 and ring type 15.
const NewPartStep kNewParts[6] = {
    {}, {{187, 101}, 10, 13}, {{183, 97}, 11, 14}, {{182, 101}, 12, 15}, {{186, 115}, 13, 16}, {{187, 103}, 14, 17},
};

}  // namespace

// Fills the table that lets picking, releasing and the plate moves treat all rub steps alike.
// Flags and sound ids are stored by address, so a job and code that names the member directly,
// such as the test of brush in damagedPartPicks, see the same value.
void Sports_Car::buildRubJobs() {
    auto job = [this](int s, int& flag, int& id, Sprite* thumb, Sprite* use, Node* dust, Vec2 offset,
                      std::vector<Sprite*> overlays, double rub, const char* sound, int hint, Vec2 slot) {
        RubJob& j = rubJobs_[size_t(s)];
        j.step = s;
        j.flag = &flag;
        j.soundId = &id;
        j.thumb = thumb;
        j.use = use;
        j.dust = dust;
        j.dustOffset = offset;
        j.overlays = std::move(overlays);
        j.rubStep = rub;
        j.sound = sound;
        j.hint = hint;
        j.slot = slot;
        // The thumbnail leaves at the height of its slot, so it slides straight out to the left.
        j.away = Vec2(-500, slot.y);
        // The job is returned so that the few with special behaviour can set their extra flags
        // after the common fields.
        return &j;
    };
    // The rub step shrinks as the overlays grow in number: 0.4081 for one, 0.204 for two, 0.136
    // for three and 0.0805 for five. Keep this in mind when adding an overlay to a job.
    job(4, handFile, handFileSoundId, handFileThumb, handFileUse, fileChips, {-87, 85},
        {filedOverlay[1], filedOverlay[2]}, 0.204, "brush_brushing_hair.mp3", 5, {186, 97})
        ->twoInOneEvent = true;
    job(5, copingSaw, copingSawSoundId, copingSawThumb, copingSawUse, sawChips, {-68, 23}, {sawnOverlay}, 0.4081,
        "brush_brushing_hair.mp3", 5, {184, 97});
    job(6, sander, sanderSoundId, sanderThumb, sanderUse, sanderDust, {3, -10}, {sandedOverlay}, 0.4081,
        "brush_new.mp3", 6, {183, 103});
    // The brush throws no particles, so its dust is null and the offset is unused; code that
    // handles dust has to test for this.
    job(7, brush, brushSoundId, brushThumb, brushUse, nullptr, {},
        {brushLayer[1], brushLayer[2], brushLayer[3], brushLayer[4], brushLayer[5]}, 0.0805, "towel.mp3", 6, {181, 108})
        ->laterDone = true;
    job(10, paintGun, paintGunSoundId, paintGunThumb, paintGunUse, paintSpray, {-131, 70},
        {paintLayer[1], paintLayer[2], paintLayer[3], paintLayer[4], paintLayer[5]}, 0.0805, "Terko_spray.mp3", 9,
        {197, 101});
    job(11, paintLiquid, paintLiquidSoundId, paintLiquidThumb, paintLiquidUse, liquidSpray, {-42, 48},
        {paintLiquidLayer[1], paintLiquidLayer[2], paintLiquidLayer[3]}, 0.136, "Terko_spray.mp3", 6, {176, 144});
    RubJob* polish = job(12, polishing, polishingSoundId, polishingThumb, polishingUse, polishingPad, {-1, 50},
                         {polishLayer}, 0.4081, "polish.mp3", 6, {184, 107});
    polish->laterDone = true;
    // With pad set, dust is a sprite that is shown at the pick and flies back at the release,
    // instead of particles that are merely hidden.
    polish->pad = true;
    job(19, shinePolisher, shineSoundId, shineThumb, shineUse, steam, {-41, 72}, {shineLayer[1], shineLayer[2]}, 0.204,
        "polish.mp3", 6, {184, 114});
    job(20, finalTouch, finalTouchSoundId, finalTouchThumb, finalTouchUse, finalTouchParticles, {6, 2}, {coatingLayer},
        0.4081, "polish_remover.mp3", 6, {186, 104});
}

// Null means that the step is not a rub step, which plateCome and plateBack use to choose between
// the table and their switch. The touch handlers skip the test for steps 4 to 7, 10 to 12, 19 and
// 20, so those entries must stay filled.
Sports_Car::RubJob* Sports_Car::rubJob(int s) {
    if (s < 0 || s >= int(rubJobs_.size()) || rubJobs_[size_t(s)].flag == nullptr) return nullptr;
    return &rubJobs_[size_t(s)];
}

// The step is read when the timer fires, not when it is set, so a caller may still change step
// after this call, as the opening tap does.
void Sports_Car::plateComeAfter(float d) {
    scheduleOnce([this](float t) { plateCome(t); }, d, "plateCome");
}

void Sports_Car::plateBackAfter(float d) {
    scheduleOnce([this](float t) { plateBack(t); }, d, "plateBack");
}

void Sports_Car::plateCome(float) {
    const int s = step;
    // In steps 1, 8 and 13 no plate comes: the pump's thumbnail and the dustbin slide in on their
    // own.
    if (s != 1 && s != 8 && s != 13) {
        // A plate still on its way out is stopped and put back at the left, so the new move covers
        // the full distance in its second.
        toolPlate->stopAllActions();
        toolPlate->setPosition(D(-500, 98));
        toolPlate->runAction(moveTo(1, D(146, 98)));
    }
    runAction(sequence({delay(0.6f), kit::playAction("plate_Come.mp3")}));

    auto to = [](Node* n, float x, float y) { n->runAction(moveTo(1, D(x, y))); };
    auto binIn = [&] {
        to(dustbin, 144, 109);
        to(dustbinFront, 144, 109);
    };
    if (RubJob* job = rubJob(s)) {
        to(job->thumb, job->slot.x, job->slot.y);
        HandOneWay(job->hint, 1);
        return;
    }
    switch (s) {
    case 1: to(airPumpThumb, 126, 67); HandOneWay(1, 1); break;
    case 2: to(weldingThumb, 195, 98); HandOneWay(3, 1); break;
    case 3: to(hammerThumb, 191, 122); HandOneWay(4, 1); break;
    case 8:
        binIn();
        HandOneWay(7, 1);
        kit::closeInStep(this, 1, step, [this] {
            // Ring types 3 to 7 belong to damaged parts 1 to 5, the same n + 2 that onTouchEnded
            // uses when a part flies home.
            for (int type = 3; type <= 7; ++type) RingIndicatorCome(type);
        });
        break;
    case 9: to(wrapThumb, 182, 103); HandOneWay(8, 1); break;
    case 13:
        binIn();
        HandOneWay(7, 1);
        kit::closeInStep(this, 1, step, [this] {
            // Hint types 9 to 12 belong to wrap sheets 1 to 4, that is 8 + n.
            for (int type = 9; type <= 12; ++type) roundHintCome(type);
        });
        break;
    case 14: case 15: case 16: case 17: case 18: {
        const NewPartStep& p = kNewParts[s - 13];
        to(newPartThumb[s - 13], p.slot.x, p.slot.y);
        HandOneWay(p.hint, 1);
        // Not once the part is fitted: taken as it slides in, it can be in place before its ring.
        kit::closeInStep(this, 1, step, [this, type = p.ringType] { RingIndicatorCome(type); });
        break;
    }
    default: break;
    }
}

// By now step already names the next job, so what leaves belongs to step - 1: with step 5 it is
// the hand file of step 4.
void Sports_Car::plateBack(float) {
    const int s = step;
    // Steps 2, 9 and 14 follow the steps that had no plate, so there is none to take away.
    if (s != 2 && s != 9 && s != 14) {
        toolPlate->stopAllActions();
        toolPlate->setPosition(D(146, 98));
        toolPlate->runAction(moveTo(1, D(-500, 98)));
    }
    runAction(sequence({delay(0.4f), kit::playAction("plate_Come.mp3")}));
    if (s < 2 || s > 21) return;

    auto to = [](Node* n, float x, float y) { n->runAction(moveTo(1, D(x, y))); };
    auto binOut = [&] {
        to(dustbin, -500, 109);
        to(dustbinFront, -500, 109);
    };
    if (RubJob* job = rubJob(s - 1)) {
        to(job->thumb, job->away.x, job->away.y);
        rubBarOut();
    } else {
        switch (s) {
        case 2: to(airPumpThumb, -500, 67); rubBarOut(); break;
        case 3: to(weldingThumb, -500, 98); rubBarOut(); break;
        case 4: to(hammerThumb, -500, 122); break;
        case 9: binOut(); break;
        case 10: to(wrapThumb, -500, 103); break;
        case 14: binOut(); break;
        default: break;  // 15..19: only the plate leaves
        }
    }
    // Step 21 lies past the last job and ends the level. Otherwise the next tool comes after 1 s,
    // when the moves out, which take as long, have finished.
    if (s == 21)
        scheduleOnce([this](float t) { ViewCompleteParticle(t); }, 1, "ViewCompleteParticle");
    else
        plateComeAfter(1);
}

void Sports_Car::rubBarOut() {
    barLeaving = 1;
    kit::moveReplacing(rubBarFrame, kit::kStageTag, moveTo(1, D(1200, 383)));
    // The bar is emptied only once it is off screen, so the player does not see it drop from full
    // to empty.
    kit::moveReplacing(rubBar, kit::kStageTag, sequence({moveTo(1, D(1200, 383)), call([this] {
                                                             barLeaving = 0;
                                                             rubBar->setPercentage(0);
                                                         })}));
}

void Sports_Car::rubBarIn() {
    // A pick while the bar is still leaving (the back tyre's pump can be picked before the front
    // tyre's bar has gone) keeps the bar on screen.
    // Taken again at once, the tool brings the bar in once: the last move in replaces the one before.
    if (barLeaving) {
        // The move in replaces the move out before its callback can run, so the reset that
        // callback would have done is done here.
        barLeaving = 0;
        rubBar->setPercentage(0);
    }
    kit::moveReplacing(rubBarFrame, kit::kStageTag, moveTo(0.5f, D(973, 383)));
    kit::moveReplacing(rubBar, kit::kStageTag, moveTo(0.5f, D(971, 381)));
}
