// Touch end: a tool or part released before its job is done flies back to where it was picked.
// Each case needs its in-hand step and the busy flag; the step goes back at once, the busy flag
// clears when the tool is home. Progress made (bars, oiled points, binned parts) stays.
#include "app/design.h"
#include "levels/bus/level.h"
#include "levels/kit/sound.h"

using namespace eng;

void busView::onTouchEnded(Touch* touch) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    if (isBusy != 1) return;
    // Wraps a drag hint for later use. The inner lambda copies n because it can run after this
    // call has returned.
    auto dragHint = [this](int n) { return [this, n] { HandOneWay(n); }; };
    // The step is set back before the flight starts. A second touch end during the flight, with
    // isBusy still 1, then finds no matching case, except at steps 75 to 80, where wireJoinState
    // decides.
    auto back = [this](int waiting, Node* use, Sprite* thumb, std::function<void()> then) {
        stepCount = waiting;
        flyBack(use, thumb, std::move(then));
    };
    auto parkSparks = [this] {
        for (Node* p : {static_cast<Node*>(wireSparkParticle), static_cast<Node*>(doneParticle)}) {
            p->setVisible(false);
            p->setPosition(design::kPark);
        }
    };
    // Each case is an in-hand step and falls back to the number just below it, where the same tool
    // can be picked again. A part dragged without a separate use sprite passes nullptr as its
    // thumb.
    switch (stepCount) {
        case 1: back(0, petrolNozzleUse, petrolNozzle, dragHint(0)); break;
        case 4:
            oilDropRing[1]->setVisible(false);
            oilDropRing[2]->setVisible(false);
            back(3, oilUse, oilThumb, {});
            break;
        case 6: back(5, wrenchUse, wrenchThumb, dragHint(1)); break;
        case 9: back(8, wheelFront, nullptr, dragHint(1)); break;
        case 11: back(10, wheelScrewUse, wheelScrewThumb, dragHint(1)); break;
        case 13: back(12, wrenchUse, wrenchThumb, dragHint(1)); break;
        case 17: back(16, pickerToolUse, pickerToolThumb, dragHint(2)); break;
        case 20: back(19, screwdriverUse, screwdriverThumb, dragHint(2)); break;
        case 23: back(22, steeringNew1, steeringThumb, dragHint(2)); break;
        case 27: back(26, screwdriverUse, screwdriverThumb, dragHint(2)); break;
        case 29: back(28, steeringHornUse, steeringHornThumb, dragHint(2)); break;
        case 31:
            kit::stopSound(workSoundId);
            back(30, glueUse, glueThumb, dragHint(2));
            break;
        case 33: back(32, steeringCoverUse, steeringCoverThumb, dragHint(2)); break;
        case 35:
            // Index 0 of a numbered row is null, so without a valid pane index nothing flies back
            // and the step stays at 35.
            if (crackGlassIndex >= 1 && crackGlassIndex <= 2) back(34, crackGlass[crackGlassIndex], nullptr, dragHint(3));
            break;
        case 38:
            kit::stopSound(workSoundId);
            back(37, towelUse1, towelThumb, dragHint(2));
            break;
        case 46:
            doneParticle->setVisible(false);
            doneParticle->setPosition(design::kPark);
            kit::stopSound(workSoundId);
            for (loopIndex = 1; loopIndex <= 3; ++loopIndex) weldSpot[loopIndex]->setVisible(false);
            back(45, weldingToolUse, weldingToolThumb, {});  // the next pick shows the spots again
            break;
        case 48: back(47, newGlassUse, glassThumb, dragHint(4)); break;
        // Steps 52 and 65 use the gear-box rings, 86 and 98 the air conditioner's. With screwCount
        // 2 the ring in turn is number 3; at 4 there is no ring left to hide.
        case 52:
        case 65:
        case 86:
        case 98:
            // The next pick shows the ring of the screw in turn again.
            if (screwCount <= 3) screwRings(stepCount < 80)[screwCount + 1]->setVisible(false);
            // The argument is worked out before back overwrites stepCount, so 52 gives 51 and 98
            // gives 97.
            back(stepCount - 1, screwdriverUse, screwdriverThumb, {});
            break;
        case 55:
            if (pickedWireIndex < 1 || pickedWireIndex > 6) break;
            // Order 0 puts the wire back into the popup's normal drawing order.
            oldWire[pickedWireIndex]->setGlobalZOrder(0);
            back(54, oldWire[pickedWireIndex], nullptr, dragHint(6));
            break;
        case 58: back(57, yellowWireThumb, nullptr, dragHint(7)); break;
        case 60: back(59, greenWireThumb, nullptr, dragHint(7)); break;
        case 62: back(61, redWireThumb, nullptr, dragHint(7)); break;
        case 69: back(68, shaleDirt, nullptr, dragHint(8)); break;
        case 71: back(70, shaleNewUse, shaleThumb, dragHint(9)); break;
        case 75: case 76: case 77: case 78: case 79: case 80: {
            // Steps 75 to 80 are wires 1 to 6 in hand. Step 77 gives k = 3 and falls back to 73 +
            // 3 = 76.
            const int k = stepCount - 74;
            // Steps 75 to 79 also serve as the waiting step of the next wire. If wire 2 is let go,
            // the step becomes 75, and another touch end would read that as wire 1 in hand; wire 1
            // needs state 0, so a state still at 2 stops it here.
            if (wireJoinState != 2 * (k - 1)) break;
            kit::stopSound(workSoundId);
            parkSparks();
            // k is copied because the callback outlives this case. The hint for wire 1 is row 16
            // of the tap table.
            back(73 + k, wireProbe[k], nullptr, [this, k] {
                wireJoinState = 0;
                HandIndication(15 + k);
            });
            break;
        }
        case 81: back(80, fmRoundUse, fmRoundThumb, dragHint(10)); break;
        case 84:
            kit::stopSound(workSoundId);
            back(83, tissueUse, tissueThumb, dragHint(11));
            break;
        case 90:
            dustBlowerParticle->setVisible(false);
            kit::stopSound(workSoundId);
            back(89, groverUse, groverThumb, dragHint(11));
            break;
        case 92:
            // Puts back the picture the sprite was created with, whatever the job showed
            // meanwhile.
            waterToolUse1->setTexture("water_tool_use_1_zintu.png");
            kit::stopSound(workSoundId);
            back(91, waterToolUse1, waterToolThumb1, dragHint(11));
            break;
        case 94:
            dryerUseAir->setVisible(false);
            kit::stopSound(workSoundId);
            back(93, dryerUse, dryerThumb, dragHint(11));
            break;
        default: break;  // 96: the net stays where it was let go
    }
}
