// Touch end: a tool or part let go before its job is done goes back to where its pick expects it,
// its work sound stops, and the step returns to its waiting value. The step alone decides.
#include "app/design.h"
#include "levels/kit/fly_back.h"
#include "levels/kit/sound.h"
#include "levels/truck/level.h"
#include "levels/truck/nodes.h"

using namespace eng;
using namespace trucklevel;

namespace {

// For a part whose dragged node is also the one that waits to be picked, so it has to stay visible
// at p. flyAndHide is for something held in the hand while another node does the waiting.
void flyTo(Node* n, Vec2 p) { kit::slideBack(n, p); }
void flyAndHide(Node* n, Vec2 p) { kit::flyBack(n, p); }
void reappear(Node* n) { kit::thumbnailBack(n); }
// Fades down to 80 and back up to 240 in one second a round. The loop has no end of its own, so it
// pulses until something stops the node's actions.
void blinkBack(Node* n) { n->runAction(repeatForever(sequence({fadeTo(0.5f, 80), fadeTo(0.5f, 240)}))); }
void releaseSound() { kit::playOnce("tool_back_to_place.mp3"); }

}  // namespace

// Steps come in pairs: a waiting step and, one higher, the step with something in the hand. Each
// case handles such an in-hand step by undoing the drag, and the shared decrement at the end goes
// back to the waiting step. A wrench let go at step 5 leaves the level at step 4, ready to be
// picked again.
void truck::onTouchEnded(Touch* t) {
    // Stored before the switch, so hit() works from the latest point even when the release changes
    // nothing else.
    touchPoint = convertToNodeSpace(t->getLocation());
    // The hint comes back while the job still waits, the tool maybe taken again; not once it is done.
    const int waiting = step - 1;
    // Captures waiting by value, because step itself is lowered before the delay runs out.
    // Released at step 5, waiting is 4: the hint shows 0.6 s later if step is then 4 or 5, and is
    // dropped at 6.
    auto hint = [this, waiting](int n, float wait = 0.6f) {
        after(wait, [this, n, waiting] {
            if (step == waiting || step == waiting + 1) handTapCount(n);
        });
    };
    // For a tool with two sprites, one in the hand and one on the plate. Callers that have already
    // stopped their work loop pass -1 as stopId.
    auto toolBack = [this](Sprite* use, Sprite* thumb, int stopId) {
        kit::stopSound(stopId);
        releaseSound();
        flyAndHide(use, pickPoint);
        reappear(thumb);
    };
    switch (step) {
    case 1:
        handTapHide();
        kit::stopSound(weldingId);
        releaseSound();
        flyTo(jackThumb, D(115, 78));
        hint(1);
        break;
    case 5:
        handTapHide();
        toolBack(wrench, wrenchThumb, screwId);
        hint(4);
        break;
    case 7:
        handTapHide();
        handJumpHide();
        releaseSound();
        // The point where set-up places both the loose wheel and the wheel of the popup, so it
        // ends exactly over its old place.
        flyTo(looseWheel, D(531, 374));
        hint(46);
        break;
    case 9:
        handTapHide();
        handJumpHide();
        kit::stopSound(weldingId);
        releaseSound();
        flyAndHide(looseBumper, pickPoint);
        // The bumper on the truck stays out of sight for 0.3 s while the loose copy flies back.
        // The blink started next then marks it as the part to take.
        bumper->runAction(sequence({delay(0.3f), show()}));
        blinkBack(bumper);
        hint(47);
        break;
    case 11:
        handTapHide();
        kit::stopSound(weldingId);
        releaseSound();
        flyTo(backLight, D(908, 253));
        blinkBack(backLight);
        hint(8);
        break;
    case 13:
        looseTopPanel->setPosition(D(743, 442));
        handTapHide();
        // The panel has two copies, a loose one on the level layer and a fixed one inside
        // truckBody. Swapping their visibility puts it back on the truck, and the slide and blink
        // must then go to the copy that can be seen.
        topPanel->setVisible(true);
        looseTopPanel->setVisible(false);
        kit::stopSound(weldingId);
        releaseSound();
        flyTo(topPanel, D(753, 455));
        blinkBack(topPanel);
        hint(9);
        break;
    case 15:
        looseFrontPanel->setPosition(D(775, 395));
        handTapHide();
        kit::stopSound(weldingId);
        releaseSound();
        frontPanel->setVisible(true);
        looseFrontPanel->setVisible(false);
        flyTo(frontPanel, D(768, 395));
        blinkBack(frontPanel);
        hint(10);
        break;
    case 17:
        handTapHide();
        // No swap of copies here: the loose panel itself is put back and stays visible. The slide
        // that follows covers only the 2 by 1 units from (750, 421) to (752, 422).
        looseBackPanel->setPosition(D(750, 421));
        kit::stopSound(weldingId);
        releaseSound();
        flyTo(looseBackPanel, D(752, 422));
        blinkBack(looseBackPanel);
        hint(11);
        break;
    case 19:
        looseWoodenBack->setPosition(D(763, 348));
        handTapHide();
        kit::stopSound(weldingId);
        releaseSound();
        flyTo(looseWoodenBack, D(764, 350));
        blinkBack(looseWoodenBack);
        hint(12);
        break;
    case 21:
        handTapHide();
        kit::stopSound(weldingId);
        seamLine->setVisible(true);
        seamLine->runAction(sequence({fadeTo(1, 150), fadeTo(1, 255)}));
        // The flame is a child of the welder but is hidden separately, so it does not burn on
        // while the tool flies back.
        weldFlame->setVisible(false);
        toolBack(welder, welderThumb, -1);
        hint(13);
        break;
    case 23:
        handTapHide();
        kit::stopSound(weldingId);
        weldFlame->setVisible(false);
        toolBack(hammer, hammerThumb, -1);
        hint(13);
        break;
    case 25:
        handTapHide();
        kit::stopSound(weldingId);
        releaseSound();
        flyTo(looseDamagePatch, D(768, 268));
        // Differs from blinkBack in its delay, which sits inside the loop and so comes again in
        // each round: 1.6 s a round in place of 1 s.
        looseDamagePatch->runAction(
            repeatForever(sequence({delay(0.6f), fadeTo(0.5f, 80), fadeTo(0.5f, 240)})));
        hint(48);
        break;
    case 28:
        handTapHide();
        kit::stopSound(weldingId);
        releaseSound();
        flyTo(glueThumb, D(156, 78));
        hint(15);
        break;
    case 30:
        secondSeamLine->setVisible(true);
        secondSeamLine->runAction(sequence({fadeTo(1, 150), fadeTo(1, 255)}));
        handTapHide();
        kit::stopSound(weldingId);
        weldFlame->setVisible(false);
        toolBack(welder, welderThumb, -1);
        hint(16);
        break;
    case 32:
        // The roof is set straight on its set-up position, with no slide and no blink.
        looseRoof->setPosition(D(523, 492));
        handTapHide();
        kit::stopSound(weldingId);
        releaseSound();
        hint(49);
        break;
    case 34:
    case 38:
    case 42: {
        // The grey parts count down: step 34 gives k = 3, step 38 gives 2 and step 42 gives 1. The
        // same k picks both the thumbnail and its hint.
        const int k = step == 34 ? 3 : step == 38 ? 2 : 1;
        handTapHide();
        kit::stopSound(weldingId);
        releaseSound();
        flyTo(greyPartThumb[k], D(156, 78));
        hint(k == 3 ? 17 : k == 2 ? 20 : 22);
        break;
    }
    case 46:
        handTapHide();
        // Set-up builds this panel hidden, so show() is part of the loop. A round is 1.1 s of
        // waiting, 1 s to 150 and 0.7 s to 255, or 2.8 s in all.
        newBluePanel->runAction(repeatForever(sequence({delay(1.1f), show(), fadeTo(1, 150), fadeTo(0.7f, 255)})));
        kit::stopSound(weldingId);
        releaseSound();
        bluePlasticThumb->setScale(ds());
        flyTo(bluePlasticThumb, D(156, 78));
        hint(26);
        break;
    case 48:
        handTapHide();
        toolBack(whitePlastic, whitePlasticThumb, weldingId);
        hint(27);
        break;
    case 50:
    case 52:
    case 54:
        handTapHide();
        sprayParticle->setVisible(false);
        kit::stopSound(sprayId);
        releaseSound();
        sprayThumb->setScale(0.9f * ds());
        flyTo(sprayThumb, D(175, 113));
        // Must be chosen before step is lowered below: 50 read as 49 would fall through to hint
        // 30.
        hint(step == 50 ? 28 : step == 52 ? 29 : 30);
        break;
    case 56:
        handJumpHide();
        handTapHide();
        whitePlastic->setPosition(D(398, 330));
        kit::stopSound(weldingId);
        releaseSound();
        whitePlasticThumb->setScale(ds());
        // The reverse of toolBack: the sheet stays out at (398, 330) and its thumbnail is the one
        // hidden.
        whitePlasticThumb->setVisible(false);
        whitePlastic->setVisible(true);
        hint(50, 1.0f);
        break;
    case 58:
        handTapHide();
        kit::stopSound(weldingId);
        releaseSound();
        flyAndHide(newBumper, D(209, 80));
        reappear(bumperThumb);
        hint(31);
        break;
    case 60:
        handTapHide();
        kit::stopSound(screwId);
        releaseSound();
        flyTo(backLightThumb, D(156, 78));
        hint(32);
        break;
    case 63:
        handTapHide();
        // The wrench's own work sound is the screw loop; the welding loop is long stopped.
        kit::stopSound(weldingId);
        kit::stopSound(screwId);
        releaseSound();
        flyAndHide(wrench, D(197, 89));
        reappear(wrenchThumb);
        break;
    case 66:
        draggedOldBearing->setScale(ds());
        handJumpHide();
        releaseSound();
        flyTo(draggedOldBearing, D(527, 415));
        hint(51);
        break;
    case 68:
        newBearingThumb->setScale(0.8f * ds());
        handJumpHide();
        releaseSound();
        flyTo(newBearingThumb, D(197, 163));
        hint(24);
        break;
    case 70: {
        // The picked index has to be 1 to 4, the entries set-up fills.
        Sprite* screw = trayScrew[pickedTrayScrew];
        handTapHide();
        screw->setScale(0.7f * ds());
        kit::stopSound(screwId);
        releaseSound();
        screw->setOpacity(255);
        flyTo(screw, screwPickPoint);
        break;
    }
    case 72:
        handTapHide();
        toolBack(wrench, wrenchThumb, screwId);
        hint(4);
        break;
    case 74:
        popupWheelThumb->setScale(ds());
        handJumpHide();
        releaseSound();
        flyTo(popupWheelThumb, D(197, 163));
        // 254 looks the same as 255 but tells toolCome(20) that the wheel has already been
        // brought, so that stage does not slide it in a second time.
        popupWheelThumb->setOpacity(254);
        hint(35);
        break;
    case 76: {
        // Here the valid indices are 1 to 5, one for each wheel screw.
        Sprite* screw = wheelTrayScrew[pickedWheelTrayScrew];
        handTapHide();
        screw->setScale(0.7f * ds());
        kit::stopSound(screwId);
        releaseSound();
        screw->setOpacity(255);
        flyTo(screw, wheelScrewPickPoint);
        break;
    }
    case 78:
        handTapHide();
        toolBack(wrench, wrenchThumb, screwId);
        break;
    case 81:
    case 83:
        handJumpHide();
        releaseSound();
        flyAndHide(tyre, pickPoint);
        break;
    case 86:
        handJumpHide();
        releaseSound();
        flyAndHide(nozzleInHand, D(456, 37));
        nozzleInHand->setOpacity(255);
        hint(45);
        break;
    default:
        // Leaves before the decrement. A touch that ends in a waiting step would otherwise push
        // the level one step back.
        return;
    }
    // The single place where a release changes step. Hints scheduled above fire later and so see
    // the lowered value.
    --step;
}
