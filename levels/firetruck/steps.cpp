// The step chain: plate in brings a step's tools and hint, plate out takes them away and chains on.
// A plate call carries the step it was scheduled for, so a job finished quickly after the next
// one began (which writes the counter again) still closes its own step.
#include "levels/firetruck/level.h"
#include "levels/firetruck/nodes.h"
#include "levels/kit/moves.h"
#include "levels/kit/step_call.h"

using namespace eng;
using namespace firetruck;

namespace {

bool oneOf(int v, std::initializer_list<int> set) {
    for (int s : set)
        if (s == v) return true;
    return false;
}

}  // namespace

void Fire_Truck::plateInAfter(float d, int s) {
    step = s;
    kit::scheduleStepCall(this, d, s, [this](int at) { plateCome(at); }, "plateCome");
}

void Fire_Truck::plateOutAfter(float d, int s) {
    step = s;
    kit::scheduleStepCall(this, d, s, [this](int at) { plateBack(at); }, "plateBack");
}

void Fire_Truck::plateCome(int s) {
    if (!oneOf(s, {7, 9, 10, 12, 13, 15, 18, 19, 20, 29, 30, 31})) after(0.6f, [this] { sound("plate_Come.mp3"); });

    auto trayIn = [this] {
        toolPlate->stopAllActions();
        toolPlate->setPosition(D(-500, 98));
        toolPlate->runAction(moveTo(1, D(146, 98)));
    };
    auto to = [](Node* n, float x, float y) { n->runAction(moveTo(1, D(x, y))); };
    auto binIn = [&] {
        to(dustbin, 144, 109);
        to(dustbinFront, 144, 109);
    };

    switch (s) {
    case 1: trayIn(); to(welderThumb, 161, 98); HandOneWay(2, 1); break;
    case 2: binIn(); HandOneWay(3, 1); break;
    case 3: trayIn(); to(glueThumb, 183, 118); HandOneWay(4, 1); break;
    case 4: trayIn(); to(newWindowThumb, 178, 102); HandOneWay(2, 1); break;
    case 5: trayIn(); to(vacuumThumb, 165, 118); HandOneWay(6, 1); break;
    case 6: trayIn(); to(scratchThumb, 165, 118); tapHintAfter(1, 21); break;
    // A tap hint comes only while its part still waits for its tap: a quick child may have
    // tapped it before the plate's chain got here.
    case 7: if (st.flashingLight == 0) tapHintOn(2); break;
    case 8:
        trayIn();
        to(wireThumb[1], 130, 107);
        to(wireThumb[2], 169, 107);
        to(wireThumb[3], 207, 107);
        to(wireThumb[4], 244, 107);
        HandOneWay(9, 1);
        break;
    case 9: if (st.ladder == 0) tapHintOn(4); break;
    case 10: if (st.extinguisher == 0) arrowCome(5); break;
    case 11: to(extinguisher, 856, 280); tapHintAfter(1, 6); break;
    case 12:
        binIn();
        HandOneWay(10, 1);
        if (st.coneSoundFlag == 0) {
            st.coneSoundFlag = 1;
            after(0.6f, [this] { sound("plate_Come.mp3"); });
        }
        break;
    case 14: trayIn(); to(newConeThumb, 187, 137); HandOneWay(11, 1); break;
    case 15: if (st.shutter == 0) arrowCome(8); break;
    case 16: trayIn(); to(brushThumb, 187, 112); HandOneWay(12, 1); break;
    case 17: trayIn(); to(tapeThumb, 185, 101); tapHintAfter(1, 11); break;
    case 18:
        scheduleOnce([this](float t) { Clock(t); }, 1, "Clock");
        after(1, [this] { sound("pop_up_open.mp3"); });
        break;
    case 19:
        arrowCome(13);
        // Tapes can come off through the clock before this: a hand left on a bare place would
        // bounce for good, as only a pull-off parks hands 2 and 3.
        for (int j = 1; j <= 3; ++j)
            if (st.tapeOff[j]) arrowHide(j);
        break;
    case 20: arrowCome(9); break;
    case 21: trayIn(); to(firstAidThumb[1], 186, 132); HandOneWay(13, 1); break;
    case 22: case 23: case 24: case 25: case 26: case 27: case 28: {
        int item = s - 20;
        trayIn();
        to(firstAidThumb[item], firstAidTrayAt(item).x, firstAidTrayAt(item).y);
        break;
    }
    case 29: if (st.capBack == 0) arrowCome(17); break;
    case 30:
        // The hint shows shutter 2 to close; closed already (tapped as the box's popup closed),
        // the siren's hint the shutter's tap had coming shows instead.
        if (st.shutter < 7)
            arrowCome(14);
        else if (st.siren == 0)
            arrowCome(18);
        break;
    case 31: if (st.jack == 3) arrowCome(19); break;
    case 32: to(airPumpThumb, 126, 67); HandOneWay(18, 1); break;
    default: break;
    }
}

void Fire_Truck::plateBack(int s) {
    if (!oneOf(s, {9, 10, 20, 30, 32, 33})) after(0.4f, [this] { sound("plate_Come.mp3"); });

    auto trayOut = [this] {
        toolPlate->stopAllActions();
        toolPlate->setPosition(D(146, 98));
        toolPlate->runAction(moveTo(1, D(-500, 98)));
    };
    auto to = [](Node* n, Vec2 p) { n->runAction(moveTo(1, p)); };
    auto binOut = [&] {
        to(dustbin, D(-500, 109));
        to(dustbinFront, D(-500, 109));
    };
    // Plate out chains plate in of its own step.
    auto next = [this, s](float d) { kit::scheduleStepCall(this, d, s, [this](int at) { plateCome(at); }, "plateCome"); };

    switch (s) {
    case 2: trayOut(); to(welderThumb, D(-500, 98) + Vec2(15, 0)); rubBarOut(); next(1); break;
    case 3: binOut(); next(1); break;
    case 4: trayOut(); to(glueThumb, D(-500, 98) + Vec2(37, -28)); next(1); break;
    case 5: trayOut(); next(1); break;
    case 6: trayOut(); to(vacuumThumb, D(-500, 118) + Vec2(15, 0)); rubBarOut(); next(1); break;
    case 7: trayOut(); to(scratchThumb, D(-500, 118)); rubBarOut(); next(1); break;
    case 9:
        trayOut();
        popupClose(lightPopup);
        flashingLight->runAction(repeatForever(animate(FrameAnimation::create(
            {"flashing-light-red_yelm.png", "flashing-light-blue_yelm.png", "flashing-light-yellow_yelm.png",
             "flashing-light-off_f_yelm.png"},
            0.2f, 1))));
        next(2.4f);
        break;
    case 10:
        popupClose(ladderPopup);
        oldLadder->setVisible(false);
        newLadder->setVisible(true);
        next(2);
        break;
    case 12:
        to(extinguisher, D(1200, 280));
        to(extinguisherPipe, D(1200, 505));
        to(gasBarFrame, D(512, -700));
        to(gasBar, D(512, -700));
        next(1);
        break;
    case 14: binOut(); next(1); break;
    case 15:
        toolPlate->stopAllActions();
        to(toolPlate, D(-500, 98));
        next(1);
        break;
    case 17: trayOut(); to(brushThumb, D(-500, 112)); rubBarOut(); next(1); break;
    case 18: trayOut(); to(tapeThumb, D(-500, 101)); next(1); break;
    case 20:
        popupClose(hosePopup);
        cleanHose->runAction(scaleTo(1, 0));
        dirtyHose->setTexture("firehose-clean_yelm.png");
        // The hint shows shutter 1 to close; closed already, shutter 2's hint stands alone.
        kit::closeIfStill(this, 1.2f, [this] { return st.shutter == 2; }, [this] { tapHintOn(12); });
        break;
    case 22: case 23: case 24: case 25: case 26: case 27: case 28: case 29: trayOut(); next(1); break;
    case 30: popupClose(firstAidPopup); next(1); break;
    case 31:
        popupClose(sirenPopup);
        for (int n = 1; n <= 4; ++n) joinedSirenWire[n]->runAction(scaleTo(1, 0));
        after(1.2f, [this] { sound("firebridge_siren.mp3"); });
        next(3.5f);
        break;
    case 32:
        jackThumb->runAction(sequence({moveTo(1, D(142, 86)), delay(0.5f), moveTo(0.5f, D(-500, 86))}));
        after(1.6f, [this] { sound("plate_Come.mp3"); });
        next(2);
        break;
    case 33:
        airPumpThumb->runAction(sequence({moveTo(1, D(126, 67)), delay(0.5f), moveTo(0.5f, D(-500, 67))}));
        rubBarOut();
        after(1.6f, [this] { sound("plate_Come.mp3"); });
        scheduleOnce([this](float t) { truckComplete(t); }, 2, "truckComplete");
        scheduleOnce([this](float t) { viewCompleteParticle(t); }, 4.5f, "viewCompleteParticle");
        break;
    default: break;
    }
}

void Fire_Truck::rubBarOut() {
    kit::moveReplacing(rubBarFrame, kit::kStageTag, moveTo(1, D(1200, 383)));
    kit::moveReplacing(rubBar, kit::kStageTag,
                       sequence({moveTo(1, D(1200, 383)), call([this] { rubBar->setPercentage(0); })}));
}

void Fire_Truck::popupClose(Node* popup) {
    popup->runAction(scaleTo(1, 0));
    sound("pop_up_open.mp3");
}
