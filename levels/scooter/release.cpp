// Touch ended: a tool or part still in the hand flies back to where its pick expects it, its
// thumbnail shows again, its work sound stops and the step's drag hint starts again. Only flags at
// their in-hand value are undone; a job that has moved on keeps running.
#include "levels/kit/fly_back.h"
#include "levels/kit/sound.h"
#include "levels/scooter/level.h"
#include "levels/scooter/nodes.h"

using namespace eng;
using namespace scooter;

namespace {

// The release hint loops, forever, from a to b:
//   P(r): move 1 s to a, show, wait 0.5, move 1 s to b, hide, move r to a, wait 0.5, show
//   Q(r): as P(r) without the last show
//   R:    move 1 s to a, show, wait 0.7, move 1 s to b, wait 0.7, hide, move 0.1 s to a, show
enum class Loop { P, Q, R };
void hint(Sprite* hand, Loop kind, Vec2 a, Vec2 b, float r = 0.1f) {
    hand->stopAllActions();  // one loop at a time, whatever the hand ran before
    std::vector<Action*> steps;
    if (kind == Loop::R) {
        steps = {moveTo(1, a), show(), delay(0.7f), moveTo(1, b), delay(0.7f), hide(), moveTo(0.1f, a), show()};
    } else {
        steps = {moveTo(1, a), show(), delay(0.5f), moveTo(1, b), hide(), moveTo(r, a), delay(0.5f)};
        if (kind == Loop::P) steps.push_back(show());
    }
    hand->runAction(repeatForever(sequence(steps)));
}

}  // namespace

void Scooter_View::flyBack(Node* use, Vec2 to, Node* thumb) {
    kit::playOnce("tool_fly_back copy.mp3");
    kit::flyBack(use, to);
    if (thumb) kit::thumbnailBack(thumb);
}

void Scooter_View::releaseTouch(Touch* touch) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    const Vec2 tool = D(353, 100), tank = D(589, 379);

    if (meterRefitFlag == 7) {
        meterRefitFlag = 6;
        flyBack(meterFrontFree, D(512, 384), meterFront);
        hint(meterHand, Loop::P, D(693, 382), D(362, 102));
    }
    if (capFlag == 14) {
        // The loose cap slides back onto the tank without a sound and stays in sight.
        capFlag = 3;
        kit::slideBack(capOnTank, D(512, 384));
        hint(tankHand, Loop::P, D(693, 382), D(362, 102));
    }
    if (pumpFlag == 1) {
        pumpFlag = 0;
        flyBack(pumpUse, pickPoint, pumpThumb);
        hint(tankHand, Loop::Q, tool, tank, 1);
    }
    if (bleachFlag == 1) {
        bleachFlag = 0;
        flyBack(bleachUse, pickPoint, bleachThumb);
        hint(tankHand, Loop::P, tool, tank);
    }
    if (hoseFlag == 1) {
        hoseFlag = 0;
        flyBack(hoseUse, pickPoint, hoseThumb);
        hint(tankHand, Loop::P, tool, tank);
    }
    if (pumpFlag == 5) {
        pumpFlag = 4;
        flyBack(pumpUse, pickPoint, pumpThumb);
        hint(tankHand, Loop::P, tool, tank);
    }
    if (capFlag == 5) {
        capFlag = 4;
        flyBack(capOnTank, pickPoint, capThumb);
        hint(tankHand, Loop::P, tool, tank, 0.2f);
    }
    if (nozzleFlag == 1) {
        nozzleFlag = 0;
        flyBack(nozzleUse, pickPoint, petrolThumb);
        hint(tankHand, Loop::P, tool, D(752, 381));
    }
    if (sprayFlag == 1) {
        kit::stopSound(spraySoundId);
        sprayParticle->setVisible(false);
        sprayParticle->runAction(moveTo(0.01f, D(1000, 1000)));
        sprayFlag = 0;
        flyBack(sprayUse, pickPoint, sprayThumb);
        hint(plateHand, Loop::Q, tool, tank);
    }
    if (acidFlag == 1) {
        // The paused acid clip is stopped too, or the next pick would lose its id.
        kit::stopSound(acidSoundId);
        acidFlag = 0;
        flyBack(acidUse, pickPoint, acidThumb);
        hint(plateHand, Loop::Q, tool, tank);
    }
    if (brushFlag == 1) {
        dustParticle->setVisible(false);
        dustParticle->runAction(moveTo(0.01f, D(1000, 1000)));
        kit::stopSound(brushSoundId);
        brushFlag = 0;
        flyBack(brushUse, pickPoint, brushThumb);
        hint(plateHand, Loop::Q, tool, tank);
    }
    if (waterSprayFlag == 1) {
        kit::stopSound(waterSpraySoundId);
        waterSprayParticle->runAction(sequence({delay(0.3f), hide()}));
        waterSprayFlag = 0;
        flyBack(waterSprayUse, pickPoint, waterSprayThumb);
        hint(plateHand, Loop::Q, tool, tank);
    }
    if (towelFlag == 1) {
        kit::stopSound(towelSoundId);
        towelFlag = 0;
        flyBack(towelUse, pickPoint, towelThumb);
        hint(plateHand, Loop::Q, tool, tank);
    }
    if (penFlag == 1) {
        kit::stopSound(penSoundId);
        penFlag = 0;
        flyBack(penUse, pickPoint, penThumb);
        hint(plateHand, Loop::Q, D(398, 85), D(367, 350));
    }
    if (screwdriverFlag == 1) {
        kit::stopSound(screwSoundId);
        screwdriverFlag = 0;
        flyBack(screwdriverUse, pickPoint, screwdriverThumb);
        if (meterRefitFlag <= 0) hint(meterHand, Loop::R, D(360, 96), D(360, 583));
    }
    if (electricFlag == 1) {
        kit::stopSound(electricSoundId);
        electricFlag = 0;
        flyBack(electricUse, pickPoint, electricThumb);
        hint(meterHand, Loop::R, D(377, 88), D(744, 261));
    }
    if (meterFrontFlag == 3) {
        meterFrontFlag = 2;
        flyBack(meterFrontFree, pickPoint, meterFrontThumb);
        hint(meterHand, Loop::R, tool, D(512, 384));
    }
    if (newScrewFlag == 1 && newScrewIndex >= 1 && newScrewIndex <= 4) {
        newScrewFlag = 0;
        const size_t i = size_t(newScrewIndex - 1);
        flyBack(looseScrews[i], pickPoint, screwThumbs[i]);
        if (newScrewCount <= 0) hint(meterHand, Loop::R, D(350, 85), D(350, 583));
    }
    if (screwdriverFlag == 4) {
        kit::stopSound(screwSoundId);
        screwdriverFlag = 3;
        flyBack(screwdriverUse, pickPoint, screwdriverThumb);
        if (tightenCount <= 0) hint(meterHand, Loop::R, D(360, 96), D(360, 583));
    }
    if (plierFlag == 1) {
        plierFlag = 0;
        flyBack(plierUse1, pickPoint, plierThumb);
        hint(lockHand, Loop::R, tool, D(567, 385));
    }
    if (keyFlag == 1) {
        keyFlag = 0;
        flyBack(keyUse, pickPoint, keyThumb);
        hint(lockHand, Loop::R, tool, D(548, 372));
    }
    if (oldSeatFlag == 1) {
        oldSeatFlag = 0;
        flyBack(damagedSeatTop, pickPoint, damagedSeat);
        hint(tankHand, Loop::R, D(712, 420), D(531, 195));
    }
    if (newSeatFlag == 1) {
        newSeatFlag = 0;
        flyBack(newSeat, pickPoint, seatThumb);
        hint(lockHand, Loop::R, tool, D(716, 426));
    }
}
