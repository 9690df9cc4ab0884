// Touch begin: the corner buttons, then the pick or tap of the current step. The step blocks are
// tested in ascending order of their value, so a block that moves the counter on lets the next
// block test the same touch.
#include "app/design.h"
#include "levels/kit/corner_buttons.h"
#include "levels/kit/fly_back.h"
#include "levels/kit/pick.h"
#include "levels/kit/sound.h"
#include "levels/truck/level.h"
#include "levels/truck/nodes.h"

using namespace eng;
using namespace trucklevel;

// The touch point is stored first because the pick blocks place sprites and pick points from it.
// The corner buttons' outcome isn't checked, so the step helpers see each touch as well. They run
// in step order, and true is returned whether or not anything was hit.
bool truck::onTouchBegan(Touch* t) {
    touchPoint = convertToNodeSpace(t->getLocation());
    kit::cornerButtonTaps({gameButton, levelButton, moreButton, nextButton, "genral_click.mp3"}, nextOnce,
                          touchPoint);
    jackAndWheelTaps();
    brokenPartTaps();
    bodyTaps();
    paintAndBearingTaps();
    wheelAndFuelTaps();
    return true;
}

namespace {

// A part or the copy that is dragged in its stead, whichever shows (a let-go may leave the copy
// in its place), taken only shown and at rest but for its way back.
bool partTakeable(const Node* part, const Node* copy) {
    // One of the two showing is enough, but both must be at rest: an action on the hidden one,
    // other than its way back, still blocks the pick.
    return (kit::shown(part) || kit::shown(copy)) && kit::atRestButForFlyBack(part) && kit::atRestButForFlyBack(copy);
}

}  // namespace

// The wrench of the new bearing screws and of the wheel screws: a fresh paused work sound and the
// use sprite at the finger, upright.
void truck::pickWrench() {
    // Shared by steps 71 and 77. It doesn't touch the step counter or the screw rings; the caller
    // sets the next step and spins the rings of its own screws.
    handTapHide();
    restartLoop(screwId, "Screw_Fitting.mp3");
    kit::playOnce("item_selection.mp3");
    // Stopped before the rotation is set, since an action still running could turn the wrench away
    // from upright again.
    wrench->stopAllActions();
    wrench->setRotation(0);
    takeTool(wrenchThumb, wrench);
}

// The picked tool's use sprite shows at the finger, which becomes the pick point. A tool taken
// again while it flies home stays in the hand: its flight and its thumbnail's return are called
// off. Parts dragged themselves call off their slide home at their own picks.
void truck::takeTool(Sprite* thumb, Sprite* use) {
    // Both flights are called off before anything is placed; a flight still running would go on
    // moving the sprite set at the finger below.
    kit::cancelFlyBack(thumb);
    kit::cancelFlyBack(use);
    pickPoint = touchPoint;
    thumb->setVisible(false);
    use->setPosition(pickPoint);
    use->setVisible(true);
}

// Steps 0 to 6: the jack, the rear wheel, the wrench on the popup screws and the wheel.
void truck::jackAndWheelTaps() {
    if (step == 0 && hit(jackThumb) && kit::takeable(jackThumb)) {
        kit::cancelFlyBack(jackThumb);
        handTapHide();
        kit::playOnce("item_selection.mp3");
        // No block here tests 1, so this touch can't run on into step 2; the counter gets there
        // outside this handler.
        step = 1;
    }
    if (step == 2 && hit(loweredJackHandle)) {
        handTapHide();
        kit::playOnce("numberclick.mp3");
        raisedJackHandle->setVisible(true);
        raisedJack->setVisible(true);
        loweredJack->setVisible(false);
        loweredJackHandle->setVisible(false);
        // One above the truck animation's own order, read at this moment, so the patch is drawn
        // over it if they share a parent.
        damagePatch->setLocalZOrder(truckAnimation->getLocalZOrder() + 1);
        // The body and back light show after the same 0.2 seconds after which the animation hides,
        // so the raised truck replaces it without a gap.
        truckBody->runAction(sequence({delay(0.2f), show()}));
        backLight->runAction(sequence({delay(0.2f), show()}));
        truckAnimation->setPosition(D(153, 520));
        truckAnimation->runAction(sequence({delay(0.2f), hide()}));
        randomSound();
        after(0.3f, [this] {
            prgPartical();
            liftSparkle->setPosition(D(510, 143));
            if (step == 3) handTapCount(3);  // unless the wheel is tapped already
        });
        // Each round waits 0.3 seconds and then turns once in 4, so a full turn comes every 4.3
        // seconds. It runs until the probe box tap stops it.
        rearWheelRing->runAction(repeatForever(sequence({delay(0.3f), show(), rotateBy(4, 360)})));
        step = 3;
    }
    if (step == 3 && hit(probeBox)) {
        handTapHide();
        randomSound();
        stopHide(rearWheelRing);
        kit::playOnce("numberclick.mp3");
        backLight->setVisible(false);
        wheelPopup->runAction(
            easeBackOut(sequence({scaleTo(0.8f, ds()), show(), kit::playAction("pop_up_open_copy.mp3")})));
        popupBackdrop->runAction(easeBackOut(sequence({scaleTo(0.8f, 1.3f * ds()), show()})));
        // The tools come one second after the tap, 0.2 seconds after the popup's 0.8 second
        // scaling has ended.
        after(1, [this] { toolCome(2); });
        handTapHide();
        // The second argument is the step value set just below, so it must change along with it if
        // steps are renumbered.
        hintAt(2.5f, 4, 4);
        step = 4;
    }
    // This pick does by hand what takeTool does, and also resets the thumbnail's rotation and
    // stops the probe box's actions.
    if (step == 4 && hit(wrenchThumb) && kit::takeable(wrenchThumb, wrench)) {
        handTapHide();
        // Opacity doubles as a state mark: only screws still at 255 get a turning ring, and one at
        // any other value is passed over.
        for (int i = 1; i <= 5; ++i)
            if (popupScrew[i]->getOpacity() == 255) spin(screwRing[i], 0.7f);
        restartLoop(screwId, "Screw_Fitting.mp3");
        kit::playOnce("item_selection.mp3");
        pickPoint = touchPoint;
        kit::cancelFlyBack(wrenchThumb);
        wrenchThumb->setVisible(false);
        wrench->stopAllActions();
        wrench->setRotation(0);
        wrenchThumb->setRotation(0);
        wrench->setPosition(pickPoint);
        wrench->setVisible(true);
        probeBox->stopAllActions();
        step = 5;
    }
    // An opacity of 254 looks the same as 255 on screen but is tested as a mark here: the wheel
    // can't be taken before it has been set to 254, which isn't done in this handler.
    if (step == 6 && popupWheel->getOpacity() == 254 && hit(popupWheel) && partTakeable(popupWheel, looseWheel)) {
        handJumpHide();
        handTapHide();
        kit::playOnce("item_selection.mp3");
        popupWheel->setVisible(false);
        kit::cancelFlyBack(looseWheel);
        looseWheel->setVisible(true);
        step = 7;
    }
}

// Steps 8 to 18: the six broken parts.
void truck::brokenPartTaps() {
    if (step == 8 && hit(bumper) && partTakeable(bumper, looseBumper)) {
        // A fade or other action may have left the bumper partly transparent, so it is stopped and
        // full opacity restored before the sprite is hidden; the copy is what gets dragged.
        bumper->stopAllActions();
        bumper->setOpacity(255);
        handJumpHide();
        bumper->setVisible(false);
        pickPoint = touchPoint;
        // The copy may still be flying home from an earlier let-go; that flight has to end before
        // its position is set to the finger.
        kit::cancelFlyBack(looseBumper);
        looseBumper->setPosition(pickPoint);
        looseBumper->setVisible(true);
        kit::playOnce("item_selection.mp3");
        step = 9;
    }
    if (step == 10 && hit(backLight) && kit::takeable(backLight)) {
        // The back light has no copy and is dragged itself, so this also ends a slide home that is
        // still running.
        backLight->stopAllActions();
        backLight->setOpacity(255);
        handTapHide();
        kit::playOnce("item_selection.mp3");
        step = 11;
    }
    if (step == 12 && hit(topPanel) && partTakeable(topPanel, looseTopPanel)) {
        topPanel->stopAllActions();
        looseTopPanel->stopAllActions();
        looseTopPanel->setVisible(true);
        topPanel->setVisible(false);
        handTapHide();
        kit::playOnce("item_selection.mp3");
        step = 13;
    }
    // Three picks that differ only in step and sprites. A pick at 14 sets 15, which no row holds,
    // so the loop can run on without taking a second part.
    struct Pick { int at; Sprite* part; Sprite* loose; };
    const Pick picks[] = {{14, frontPanel, looseFrontPanel}, {16, backPanel, looseBackPanel},
                          {18, woodenBack, looseWoodenBack}};
    for (const Pick& p : picks) {
        if (step != p.at || !hit(p.part) || !partTakeable(p.part, p.loose)) continue;
        p.part->stopAllActions();
        p.loose->stopAllActions();
        p.part->setOpacity(255);
        p.part->setVisible(false);
        p.loose->setVisible(true);
        handTapHide();
        kit::playOnce("item_selection.mp3");
        step = p.at + 1;
    }
}

// Steps 20 to 47: welds, dents, damage patch, pipe, roof and the new body panels.
void truck::bodyTaps() {
    if (step == 20 && hit(welderThumb) && kit::takeable(welderThumb, welder)) {
        welder->setLocalZOrder(102);
        kit::playOnce("item_selection.mp3");
        seamLine->setVisible(true);
        // The seam line dips to opacity 150 in one second and comes back to full in the next, a
        // single blink.
        seamLine->runAction(sequence({fadeTo(1, 150), fadeTo(1, 255)}));
        // The same ring serves several steps, so it is moved to this seam before it spins; step 29
        // puts it at another seam.
        seamRing->setPosition(D(642, 332));
        spin(seamRing);
        handTapHide();
        takeTool(welderThumb, welder);
        restartLoop(weldingId, "welding.mp3");
        step = 21;
    }
    // The hammer, back on the plate before it is home from the first dent, waits till it is there.
    if (step == 22 && hit(hammerThumb) && kit::takeable(hammerThumb, hammer) && kit::atRestButForFlyBack(hammer)) {
        hammer->setLocalZOrder(102);
        kit::playOnce("item_selection.mp3");
        handTapHide();
        takeTool(hammerThumb, hammer);
        // The hammer uses the welder's sound id and file, so the two tools share one loop and
        // restarting it here replaces the welder's.
        restartLoop(weldingId, "welding.mp3");
        // A dent whose opacity is no longer 255 gets no ring, so taking the hammer again marks
        // only the dents left.
        for (int d = 1; d <= 2; ++d)
            if (dentRing[d]->getOpacity() == 255) spin(dentRing[d], 0.7f);
        step = 23;
    }
    // 24 is also the counter's value while the first dent's strike runs; the patch waits for both,
    // and for the dustbin it goes into: its front shows once the bin stands on the plate.
    if (step == 24 && dentCount == 2 && dustbinFront->isVisible() && hit(damagePatch) &&
        partTakeable(damagePatch, looseDamagePatch)) {
        damagePatch->stopAllActions();
        damagePatch->setVisible(false);
        looseDamagePatch->stopAllActions();
        looseDamagePatch->setVisible(true);
        handJumpHide();
        handTapHide();
        kit::playOnce("item_selection.mp3");
        step = 25;
    }
    // This is a plain tap, not a drag: the pipe sprites are swapped at once and the popup with the
    // cracks opens.
    if (step == 26 && hit(brokenPipe)) {
        handJumpHide();
        seamRing->setVisible(false);
        brokenPipe->setVisible(false);
        repairedPipe->setVisible(true);
        handTapHide();
        kit::playOnce("item_selection.mp3");
        pipePopup->runAction(
            easeBackOut(sequence({show(), scaleTo(0.5f, ds()), kit::playAction("pop_up_open_copy.mp3")})));
        // Tools come after 1 second and the hand hint after 1.9. The step is tested again at that
        // time, so no hint shows if the glue has been taken by then.
        runAction(sequence({delay(1), call([this] { toolCome(7); }), delay(0.9f), call([this] {
                                if (step == 27) handTapCount(15);
                            })}));
        step = 27;
    }
    if (step == 27 && hit(glueThumb) && kit::takeable(glueThumb)) {
        kit::cancelFlyBack(glueThumb);
        handTapHide();
        kit::playOnce("item_selection.mp3");
        step = 28;
        // Cracks whose patch is no longer at 255 are left out, so only those still waiting for
        // glue are ringed.
        for (int c = 1; c <= 3; ++c)
            if (gluePatch[c]->getOpacity() == 255) spin(crackRing[c], 0.7f);
    }
    if (step == 29 && hit(welderThumb) && kit::takeable(welderThumb, welder)) {
        kit::playOnce("item_selection.mp3");
        handTapHide();
        secondSeamLine->setVisible(true);
        seamRing->setPosition(D(456, 469));
        spin(seamRing);
        takeTool(welderThumb, welder);
        restartLoop(weldingId, "welding.mp3");
        step = 30;
    }
    // The roof waits for the dustbin: its front shows once the bin stands on the plate.
    if (step == 31 && dustbinFront->isVisible() && hit(truckRoof) && partTakeable(truckRoof, looseRoof)) {
        handTapHide();
        looseRoof->stopAllActions();
        truckRoof->stopAllActions();
        looseRoof->setVisible(true);
        truckRoof->setVisible(false);
        handJumpHide();
        handTapHide();
        kit::playOnce("item_selection.mp3");
        step = 32;
    }
    // The grey parts are taken in falling order, 3 then 2 then 1, four steps apart. Taking part 2
    // at step 37 sets 38, which matches no other row.
    const struct { int at; int part; } greyPicks[] = {{33, 3}, {37, 2}, {41, 1}};
    for (const auto& g : greyPicks) {
        if (step != g.at || !hit(greyPartThumb[g.part]) || !kit::takeable(greyPartThumb[g.part])) continue;
        kit::cancelFlyBack(greyPartThumb[g.part]);
        handTapHide();
        kit::playOnce("item_selection.mp3");
        step = g.at + 1;
    }
    if (step == 45 && hit(bluePlasticThumb) && kit::takeable(bluePlasticThumb)) {
        kit::cancelFlyBack(bluePlasticThumb);
        handTapHide();
        bluePlasticThumb->setScale(1.1f * ds());
        kit::playOnce("item_selection.mp3");
        step = 46;
    }
    if (step == 47 && hit(whitePlasticThumb) && kit::takeable(whitePlasticThumb, whitePlastic)) {
        handTapHide();
        takeTool(whitePlasticThumb, whitePlastic);
        kit::playOnce("item_selection.mp3");
        step = 48;
    }
}

// Steps 49 to 73: spray, white plastic off, bumper, back light, the bearing popup.
void truck::paintAndBearingTaps() {
    // The spray is picked up three times. A pick at 49 sets 50, so the later values in the list
    // don't match and one touch takes it once.
    for (int at : {49, 51, 53}) {
        if (step != at || !hit(sprayThumb) || !kit::takeable(sprayThumb)) continue;
        kit::cancelFlyBack(sprayThumb);
        handTapHide();
        sprayThumb->setScale(1.1f * ds());
        kit::playOnce("item_selection.mp3");
        restartLoop(sprayId, "spray.mp3");
        step = at + 1;
    }
    if (step == 55 && hit(whitePlastic) && kit::takeable(whitePlastic)) {
        // The reverse of the pick at step 47: the thumbnail is put at a fixed place and shown
        // instead of the large sprite.
        whitePlasticThumb->setPosition(D(480, 337));
        handTapHide();
        handJumpHide();
        whitePlastic->setVisible(false);
        whitePlasticThumb->setVisible(true);
        kit::playOnce("item_selection.mp3");
        step = 56;
    }
    if (step == 57 && hit(bumperThumb) && kit::takeable(bumperThumb, newBumper)) {
        handTapHide();
        handJumpHide();
        newBumper->setLocalZOrder(102);
        kit::cancelFlyBack(bumperThumb);
        kit::cancelFlyBack(newBumper);
        bumperThumb->setVisible(false);
        newBumper->setVisible(true);
        kit::playOnce("item_selection.mp3");
        step = 58;
    }
    if (step == 59 && hit(backLightThumb) && kit::takeable(backLightThumb)) {
        kit::cancelFlyBack(backLightThumb);
        handTapHide();
        handJumpHide();
        kit::playOnce("item_selection.mp3");
        step = 60;
    }
    // The probe box that opened the wheel popup at step 3 is used again, this time for the bearing
    // popup.
    if (step == 61 && hit(probeBox)) {
        handTapHide();
        handJumpHide();
        seamRing->setVisible(false);
        kit::playOnce("numberclick.mp3");
        // The popup shows after half a second, grows for another half, and the tools are called
        // when that is done, about one second after the tap.
        bearingPopup->runAction(easeBackOut(sequence({delay(0.5f), show(), scaleTo(0.5f, ds()),
                                                      kit::playAction("pop_up_open_copy.mp3"),
                                                      call([this] { toolCome(2); })})));
        popupBackdrop->runAction(easeBackOut(sequence({delay(0.5f), show(), scaleTo(0.5f, 1.3f * ds())})));
        hintAt(2.7f, 62, 23);
        bluePlasticThumb->setVisible(false);
        step = 62;
    }
    if (step == 62 && hit(wrenchThumb) && kit::takeable(wrenchThumb, wrench)) {
        handTapHide();
        takeTool(wrenchThumb, wrench);
        kit::playOnce("item_selection.mp3");
        restartLoop(screwId, "Screw_Fitting.mp3");
        // Only old screws still at opacity 255 are ringed, so those already dealt with stay
        // unmarked when the wrench is taken again.
        for (int n = 1; n <= 4; ++n)
            if (oldBearingScrew[n]->getOpacity() == 255) spin(oldBearingScrewRing[n], 0.7f);
        step = 63;
    }
    if (step == 65 && hit(popupOldBearing) && partTakeable(popupOldBearing, draggedOldBearing)) {
        handJumpHide();
        handTapHide();
        kit::cancelFlyBack(draggedOldBearing);
        draggedOldBearing->setScale(ds());
        draggedOldBearing->setVisible(true);
        popupOldBearing->setVisible(false);
        kit::playOnce("item_selection.mp3");
        toolCome(17);
        draggedOldBearing->setScale(0.7f * ds());
        step = 66;
    }
    if (step == 67 && hit(newBearingThumb) && kit::takeable(newBearingThumb)) {
        kit::cancelFlyBack(newBearingThumb);
        handTapHide();
        kit::playOnce("item_selection.mp3");
        newBearingThumb->setScale(ds());
        step = 68;
    }
    if (step == 69) {
        for (int i = 1; i <= 4; ++i) {
            // A tray screw at 255 is still free. Picking it sets 254, so it can't be taken a
            // second time unless its opacity is set back.
            if (trayScrew[i]->getOpacity() != 255 || !hit(trayScrew[i]) || !kit::takeable(trayScrew[i])) continue;
            for (int j = 1; j <= 4; ++j)
                if (newBearingScrew[j]->getOpacity() == 255) spin(newBearingScrewRing[j], 0.7f);
            handTapHide();
            kit::cancelFlyBack(trayScrew[i]);
            // The index and the starting position are kept in fields because they are needed after
            // this call, while the screw is held.
            pickedTrayScrew = i;
            screwPickPoint = trayScrew[i]->getPosition();
            trayScrew[i]->setOpacity(254);
            trayScrew[i]->setScale(ds());
            kit::playOnce("item_selection.mp3");
            step = 70;
            // The loop doesn't test the step again, so without this a second screw under the same
            // finger would be picked too and overwrite the index.
            break;
        }
    }
    if (step == 71 && hit(wrenchThumb) && kit::takeable(wrenchThumb, wrench)) {
        pickWrench();
        step = 72;
        for (int j = 1; j <= 4; ++j) {
            if (!newBearingScrew[j]->isVisible()) continue;
            Vec2 p = newBearingScrew[j]->getPosition();
            // The ring is set 10 units lower in y than its screw, so a screw at y 200 gets its
            // ring at 190.
            newBearingScrewRing[j]->setPosition(Vec2(p.x, p.y - 10));
            spin(newBearingScrewRing[j], 0.7f);
        }
    }
    if (step == 73 && popupWheelThumb->getOpacity() == 254 && hit(popupWheelThumb) && kit::takeable(popupWheelThumb)) {
        kit::cancelFlyBack(popupWheelThumb);
        handTapHide();
        kit::playOnce("item_selection.mp3");
        popupWheelThumb->setScale(1.5f * ds());
        // Taking the wheel moves its mark from 254 to 253, so this block can't take it again until
        // something sets 254 back.
        popupWheelThumb->setOpacity(253);
        step = 74;
    }
}

// Steps 75 to 88: wheel screws, tyre designs, fuel and the jack let down.
void truck::wheelAndFuelTaps() {
    // Works like the bearing screws at step 69, with five screws and their own index and pick
    // point fields.
    if (step == 75) {
        for (int i = 1; i <= 5; ++i) {
            if (wheelTrayScrew[i]->getOpacity() != 255 || !hit(wheelTrayScrew[i]) || !kit::takeable(wheelTrayScrew[i]))
                continue;
            handTapHide();
            kit::cancelFlyBack(wheelTrayScrew[i]);
            pickedWheelTrayScrew = i;
            wheelScrewPickPoint = wheelTrayScrew[i]->getPosition();
            wheelTrayScrew[i]->setOpacity(254);
            wheelTrayScrew[i]->setScale(ds());
            kit::playOnce("item_selection.mp3");
            for (int h = 1; h <= 5; ++h)
                if (newWheelScrew[h]->getOpacity() == 255) spin(newWheelScrewRing[h], 0.5f);
            step = 76;
            break;
        }
    }
    if (step == 77 && hit(wrenchThumb) && kit::takeable(wrenchThumb, wrench)) {
        pickWrench();
        // The mark has changed since step 75: there a ring went to places at 255, here it goes to
        // screws at 254, the ones to be tightened.
        for (int h = 1; h <= 5; ++h)
            if (newWheelScrew[h]->getOpacity() == 254) spin(newWheelScrewRing[h], 0.7f);
        step = 78;
    }
    if (step == 80 || step == 82) {
        for (int d = 1; d <= 4; ++d) {
            // The designs are tested in the tray's own coordinates, once the tray stands in sight.
            if (!hit(tyreDesignSprite[d]) || !kit::takeable(tyreDesignSprite[d]) || !kit::atRestButForFlyBack(tyreTray))
                continue;
            handTapHide();
            kit::cancelFlyBack(tyre);
            tyreDesign = d;
            // The number of the design chooses the picture, so design 3 loads panel-3_plomsy.png
            // into the one tyre sprite that is dragged.
            tyre->setTexture(numbered("panel-%d_plomsy.png", d));
            tyre->setVisible(true);
            tyre->setPosition(tyreDesignSprite[d]->getPosition());
            pickPoint = tyre->getPosition();
            kit::playOnce("item_selection.mp3");
            // The pick point differs between the rounds: at 80 it is the finger, at 82 it stays
            // the position of the design in the tray.
            if (step == 80) {
                pickPoint = touchPoint;
                step = 81;
            } else {
                step = 83;
            }
            // The step is tested before the loop only, so this keeps a second design under the
            // finger from replacing the first.
            break;
        }
    }
    // Done leads to 84 from either round, so the second design can be skipped. A touch that has
    // just taken a design is at 81 or 83 and can't reach this.
    if ((step == 80 || step == 82) && doneButton->isVisible() && hit(doneButton)) {
        handTapHide();
        kit::playOnce("button_touch.mp3");
        doneButton->setVisible(false);
        handJumpCount(300);
        tyreTray->runAction(moveTo(0.5f, D(1, -1980)));
        step = 84;
    }
    if (step == 84 && hit(closedFuelCap)) {
        handTapHide();
        handJumpHide();
        kit::playOnce("button_touch.mp3");
        openFuelCap->setPosition(D(679, 297));
        closedFuelCap->setVisible(false);
        // The panel arrives one second after the tap and then hops twice, 15 units high, on the
        // same spot until 1.5 seconds.
        fuelPanel->runAction(sequence({delay(0.5f), moveTo(0.5f, D(521, 61)), kit::playAction("tool_comesin-1.mp3"),
                                       jumpTo(0.5f, D(521, 61), 15, 2)}));
        hintAt(1, 85, 45);
        step = 85;
    }
    // The nozzle's tap box is hidden: the nozzle shown is the panel's, taken once the panel is in.
    if (step == 85 && hit(fuelNozzle) && kit::takeable(panelNozzle) && kit::atRestButForFlyBack(fuelPanel)) {
        kit::cancelFlyBack(nozzleInHand);
        handTapHide();
        kit::playOnce("item_selection.mp3");
        nozzleInHand->setVisible(true);
        step = 86;
    }
    if (step == 87 && hit(openFuelCap)) {
        handJumpHide();
        kit::playOnce("button_touch.mp3");
        randomSound();
        after(0.8f, [this] {
            toolEndPartical();
            jobParticle->setPosition(D(668, 298));
            if (step == 88) handJumpCount(200);  // unless the jack is down already
        });
        // The open cap is put away by moving it, not by hiding it; step 84 brings it in by
        // position as well and doesn't show it.
        openFuelCap->setPosition(D(1200, 1200));
        closedFuelCap->setVisible(true);
        step = 88;
    }
    if (step == 88 && hit(raisedJackHandle)) {
        secondLoweredJackHandle->setVisible(true);
        handJumpHide();
        handTapHide();
        kit::playOnce("numberclick.mp3");
        randomSound();
        loweredJackHandle->setVisible(false);
        raisedJack->setVisible(false);
        raisedJackHandle->setVisible(false);
        loweredJack->setVisible(true);
        closedFuelCap->setVisible(false);
        // The truck comes down 20 units with everything fitted on it.
        rearTyre->setPosition(D(768, 219));
        chosenDesignMark[1]->setPosition(D(772, 158));
        chosenDesignMark[2]->setPosition(D(285, 152));
        paintLayer[1]->setPosition(D(639, 464));
        paintLayer[3]->setPosition(D(765, 250));
        paintLayer[2]->setPosition(D(758, 364));
        frontTyre->setPosition(D(286, 216));
        truckRoof->setPosition(D(523, 472));
        truckCab->setPosition(D(398, 314));
        // The cast gives the list one element type. Each node gets its own sequence, as an action
        // runs on one target: wait 1 second, move to y 31, pause, then drop 2000 units to -1969,
        // 1.6 seconds in all.
        for (Node* n : {(Node*)loweredJack, (Node*)secondLoweredJackHandle})
            n->runAction(sequence({delay(1), moveTo(0.2f, D(145, 31)), delay(0.1f), moveTo(0.3f, D(145, -1969))}));
        nextButton->runAction(sequence({delay(0.2f), show(), moveTo(0.5f, D(963, 703))}));
        // Starts at 1.5 seconds, when the next button has been in place since 0.7 and the jack is
        // almost gone.
        scheduleOnce([this](float dt) { fullscrnpartical(dt); }, 1.5f, "fullscrnpartical");
        // No block tests 89, so from here on touches act on the corner buttons only.
        step = 89;
    }
}
