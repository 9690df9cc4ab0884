// Ice-cream-van level: the touch-ended handler. A tool still in the hand flies back to its slot
// on the tool plate, its flags are restored and the step's hint starts again.
#include "levels/icecreamvan/level.h"
#include "levels/icecreamvan/nodes.h"
#include "levels/kit/fly_back.h"
#include "levels/kit/moves.h"

using namespace van;

// Each block tests one in-hand flag for 1, so a tool resting at 0, 2 or kDone is passed over and a
// release with an empty hand only records the touch and parks the probe. Most blocks first move
// the flag off 1, so a second release cannot send the same tool home twice. For tools with a ready
// flag, that flag is raised in the callback given to the flight home rather than here.
void VanView::onTouchEnded(eng::Touch* touch) {
    storeTouch(touch);
    tipProbe->setPosition(probePark());

    // The jack has no separate use sprite here, so the thumbnail itself slides home. jackInHand
    // stays at 1, and a later release repeats the slide and the hint until other code changes the
    // flag.
    if (jackInHand == 1) {
        handoneway(2);
        kit::slideBack(jackThumb, jackSlot());
    }
    if (acidInHand == 1) {
        acidInHand = 2;
        kit::flyBack(acidUse, acidSlot(), [this] { acidReady = 1; });
        kit::thumbnailBack(acidThumb);
    }
    // The second acid job carries the same bottle as the first, so both blocks raise acidReady and
    // share one slot. Only this one parks the spray and restarts hint 5.
    if (acidSecondInHand == 1) {
        acidSecondInHand = 2;
        handoneway(5);
        sprayParticle->setPosition(probePark());
        sprayParticle->setVisible(false);
        kit::flyBack(acidUse, acidSlot(), [this] { acidReady = 1; });
        kit::thumbnailBack(acidThumb);
    }
    // One wrench serves both unscrewing and tightening. Each flag is moved on separately, so the
    // release marks only the job that was under way, while the flight home is shared.
    if (wrenchInHand == 1 || wrenchTightenInHand == 1) {
        if (wrenchInHand == 1) wrenchInHand = 2;
        if (wrenchTightenInHand == 1) wrenchTightenInHand = 2;
        kit::flyBack(wrenchUse, wrenchSlot(), [this] { wrenchReady = 1; });
        kit::thumbnailBack(wrenchThumb);
    }
    if (brushInHand == 1) {
        brushInHand = 2;
        handoneway(5);
        kit::flyBack(brushUse, brushSlot());
        kit::thumbnailBack(brushThumb);
    }
    if (hoseInHand == 1) {
        hoseInHand = 2;
        handoneway(5);
        waterDropsParticle->setPosition(probePark());
        kit::stopSound(waterSoundId);
        kit::flyBack(hoseUse, hoseSlot(), [this] { hoseReady = 1; });
        kit::thumbnailBack(hoseThumb);
    }
    // The hub middle is put straight back on the wheel, at the point where buildPopups placed it,
    // without a flight. wheelJunkState is not changed here.
    if (wheelJunkState == 2) {
        handoneway(6);
        kit::playOnce(kHammer);
        wheelMiddle->setPosition(P(509.30f, 386.40f));
    }
    // The glue, the new middle and a new screw leave the hand with their flight: nothing hidden
    // is carried by a later drag.
    if (glueInHand == 1) {
        glueInHand = 0;
        handoneway(8);
        kit::flyBack(glueUse, glueSlot());
        kit::thumbnailBack(glueThumb);
    }
    if (tapeInHand == 1) {
        tapeInHand = 2;
        handoneway(8);
        kit::flyBack(tapeUse, P(228.06f, 92.40f), [this] { tapeReady = 1; });
        kit::thumbnailBack(tapeThumb);
    }
    if (newMiddleInHand == 1) {
        newMiddleInHand = 0;
        handoneway(5);
        kit::flyBack(wheelMiddle, P(228.06f, 92.40f));
        kit::thumbnailBack(newMiddleThumb, 0.5f, [] { kit::playOnce(kHammer); });
    }
    // The index counts from 1 and the arrays from 0: a value of 3 sends newScrewUses[2] back to
    // newScrewThumbs[2]. Setting it to 5 puts it outside the tested range, so the next release
    // does nothing for screws.
    if (newScrewIndex >= 1 && newScrewIndex <= 4) {
        const int i = newScrewIndex - 1;
        newScrewIndex = 5;
        kit::flyBack(newScrewUses[i], newScrewThumbs[i]->getPosition());
        kit::thumbnailBack(newScrewThumbs[i], 0.5f, [] { kit::playOnce(kHammer); });
    }
    if (airPumpInHand == 1) {
        // Stays in the hand: every later touch end sends it home again, replacing the last way home.
        handoneway(9);
        kit::moveReplacing(airPumpThumb, kit::kFlyBackTag, eng::moveTo(0.5f, sprayPumpSlot()));
    }
    // The pump is shared by the van's inside and the headlight, and its sound uses waterSoundId,
    // as the hose does. Only the headlight job restarts a hint from here.
    if (sprayInHand == 1 || headlightSprayInHand == 1) {
        if (sprayInHand == 1) sprayInHand = 2;
        if (headlightSprayInHand == 1) {
            headlightSprayInHand = 2;
            handoneway(14);
        }
        cleaningSprayParticle->setPosition(probePark());
        kit::stopSound(waterSoundId);
        kit::flyBack(sprayUse, sprayPumpSlot(), [this] { sprayReady = 1; });
        kit::thumbnailBack(sprayThumb);
    }
    // towelRound goes back to the starting value of the job that was interrupted: 0 for the van's
    // inside, 1 for the air conditioner.
    if (towelInHand == 1 || acTowelInHand == 1) {
        if (towelInHand == 1) {
            towelInHand = 2;
            towelRound = 0;
        }
        if (acTowelInHand == 1) {
            acTowelInHand = 2;
            handToAcSpot(acDust3, acDust4);
            towelRound = 1;
        }
        kit::stopSound(rubSoundId);
        kit::flyBack(towelUse, towelSlot());
        kit::thumbnailBack(towelThumb);
    }
    if (dryerInHand == 1) {
        dryerInHand = 2;
        handToAcSpot(acDust1, acDust2);
        dustBlowerParticle->setPosition(probePark());
        kit::stopSound(workSoundId2);
        kit::flyBack(dryerUse, dryerSlot(), [this] { dryerReady = 1; });
        kit::thumbnailBack(dryerThumb);
    }
    // A wire end goes back to its place; at most one is in the hand.
    struct WireHome {
        eng::Sprite* wire;
        int* ready;
        eng::Vec2 home;
    };
    // Each row ties a wire to its own ready flag and home, in the order of the wireInHand values 1
    // to 3. With wireInHand at 2, row 1 matches and the green wire goes back to wireHome(1).
    const WireHome wires[3] = {{pinkWire, &pinkWireReady, wireHome(0)},
                               {greenWire, &greenWireReady, wireHome(1)},
                               {purpleWire, &purpleWireReady, wireHome(2)}};
    for (int w = 0; w < 3; ++w) {
        if (wireInHand != w + 1) continue;
        // 5 matches no row, so the rest of the loop cannot pick a second wire.
        wireInHand = 5;
        electricParticle->setPosition(probePark());
        kit::stopSound(workSoundId3);
        // The pointer is copied out because the array is a local that is gone when the action
        // ends, whereas the flag it points to is a member of the level.
        int* ready = wires[w].ready;
        wires[w].wire->runAction(eng::sequence({eng::moveTo(0.2f, wires[w].home), eng::call([ready] { *ready = 1; })}));
    }
    if (plugInHand == 1) {
        plugInHand = 2;
        handoneway(16);
        // This must stay the place where buildPopups puts the plug. plugReady rises only once the
        // half-second move is over.
        plug->runAction(eng::sequence({eng::moveTo(0.5f, P(594.03f, 9.60f)), eng::call([this] { plugReady = 1; })}));
    }
    if (brush2InHand == 1) {
        brush2InHand = 2;
        handoneway(14);
        kit::flyBack(brush2Use, brush2Slot());
        kit::thumbnailBack(brush2Thumb);
    }
    if (uvInHand == 1) {
        uvInHand = 2;
        handoneway(14);
        kit::flyBack(uvUse, uvSlot(), [this] { uvReady = 1; });
        kit::thumbnailBack(uvThumb);
    }
}
