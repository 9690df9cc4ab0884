// Ambulance level: the stage chain. Plate in (toolCome) brings the plate with a stage's tool and
// starts its hint; plate out (toolGo) sends them away and opens the next stage.
#include <functional>

#include "levels/ambulance/level.h"
#include "levels/ambulance/nodes.h"
#include "levels/kit/moves.h"

using namespace ambulance;

namespace {

// Whole stage number 1..last, or 0 for anything else.
int stageNumber(float k, int last) {
    for (int i = 1; i <= last; ++i)
        if (k == float(i)) return i;
    return 0;
}

// A thumbnail moves to `to` in 1 s, optionally shown first, then the closure runs. The move
// replaces the thumbnail's last one, coming or leaving.
void moveThumb(eng::Node* thumb, eng::Vec2 to, bool showFirst, std::function<void()> then) {
    std::vector<eng::Action*> steps;
    if (showFirst) steps.push_back(eng::show());
    steps.push_back(eng::moveTo(1, to));
    if (then) steps.push_back(eng::call(std::move(then)));
    kit::moveReplacing(thumb, kit::kMoveTag, eng::sequence(steps));
}
void arrive(eng::Node* thumb, eng::Vec2 to, bool showFirst, std::function<void()> then) {
    moveThumb(thumb, to, showFirst, std::move(then));
}

}  // namespace

void AmbulanceView::toolCome(float stage) {
    stage_ = "plate in " + std::to_string(int(stage));
    tipProbe->setPosition(P(-200, 100));
    kit::playOnce(kPlateSound);
    const int k = stageNumber(stage, 29);
    if (k == 0) return;

    // Hint first, then the moves.
    static const int kHints[30] = {0, 2, 3, 0, 5, 6, 7, 8, 9, 0, 0, 0, 12, 13, 16, 17,
                                   18, 0, 19, 21, 22, 0, 0, 0, 0, 23, 24, 25, 23, 26};
    if (kHints[k]) handoneway(kHints[k]);

    // A quick tap can call the plate back while it still leaves: this move replaces that one.
    if (k == 26) {  // empty plate; its closure rides on the plate's move
        kit::moveReplacing(toolPlate, kit::kPlateTag,
                           eng::sequence({eng::moveTo(1, P(kPlateInX, kPlateY)), eng::call([this] { oldTankReady = 1; })}));
        return;
    }
    kit::moveReplacing(toolPlate, kit::kPlateTag, eng::moveTo(1, P(kPlateInX, kPlateY)));

    const eng::Vec2 s = slot();
    auto screwdriver = [this](int job) {
        return [this, job] {
            screwdriverReady = 1;
            screwdriverJob = job;
        };
    };
    auto rings = [this](int count, float scale, const eng::Vec2* at) {
        for (int i = 0; i < count; ++i) {
            ringMarkers[i]->setScale(scale);
            ringMarkers[i]->setVisible(true);
            ringMarkers[i]->setPosition(at[i]);
        }
    };

    switch (k) {
    case 1: arrive(hoseThumb, P(kHoseSlotX, kHoseSlotY), false, [this] { hoseReady = 1; }); break;
    case 2: arrive(tissueThumb, P(kTissueSlotX, kTissueSlotY), false, {}); break;
    case 3: {
        const eng::Vec2 at[4] = {P(219.04f, 548.4f), P(219.04f, 226.8f), P(803.16f, 547.2f), P(801.35f, 225.6f)};
        rings(4, 1.5f * design_, at);
        arrive(screwdriverThumb, s, false, screwdriver(0));
        break;
    }
    case 4: arrive(pliersThumb, s, false, [this] { pliersJob = 0; pliersReady = 1; }); break;
    case 5: arrive(blowerThumb, s, false, [this] { blowerReady = 1; }); break;
    case 6:
        pulseMarkers[0]->setScale(1);
        pulseMarkers[0]->setPosition(P(527.32f, 325.2f));
        pulseMarkers[0]->runAction(pulseForever(design_));
        arrive(testerThumb, s, false, {});
        break;
    case 7:
        cableMarker->setPosition(P(512, 366.0f));
        arrive(pliersThumb, s, false, [this] { pliersJob = 1; pliersReady = 1; });
        break;
    case 8: arrive(cableThumb, s, false, {}); break;
    case 9: arrive(panelLightThumb, s, false, [this] { panelLightJob = 0; panelLightReady = 1; }); break;
    case 10: arrive(panelLightThumb, s, true, [this] { panelLightJob = 1; panelLightReady = 1; }); break;
    case 11: break;  // the plate comes empty to receive a damaged circuit
    case 12: arrive(circuitThumb, s, true, [this] { circuitJob = 0; circuitLock = 0; }); break;
    case 13: arrive(mirrorThumb, s, true, [this] { mirrorJob = 1; mirrorLock = 0; }); break;
    case 14: arrive(circuitThumb, s, true, [this] { circuitJob = 1; circuitLock = 0; }); break;
    case 15: arrive(mirrorThumb, s, true, [this] { mirrorJob = 2; mirrorLock = 0; }); break;
    case 16: arrive(paperThumb, s, true, {}); break;
    case 17: {
        const eng::Vec2 at[4] = {P(216, 505), P(215, 181), P(805, 504), P(800, 176)};
        rings(4, 1.5f * design_, at);
        for (auto* m : ringMarkers) m->setGlobalZOrder(0.6f);
        arrive(screwdriverThumb, s, false, screwdriver(1));
        break;
    }
    case 18: {
        const eng::Vec2 at[3] = {P(462.42f, 373.2f), P(399.32f, 204.0f), P(530.93f, 207.6f)};
        rings(3, design_, at);
        arrive(screwdriverThumb, s, false, screwdriver(2));
        break;
    }
    case 19: arrive(brushThumb, s, false, {}); break;
    case 20:
        for (auto* m : oilPointMarkers) m->setVisible(true);
        arrive(oilCanThumb, s, false, [this] { oilCanJob = 0; oilCanReady = 1; });
        break;
    case 21: arrive(pulleyThumbs[0], s, false, [this] { pulleyJob = 1; pulleyLock = 0; }); break;
    case 22: arrive(pulleyThumbs[1], s, false, [this] { pulleyJob = 2; pulleyLock = 0; }); break;
    case 23: arrive(pulleyThumbs[2], s, false, [this] { pulleyJob = 3; pulleyLock = 0; }); break;
    case 24: {
        const eng::Vec2 at[3] = {P(462, 359), P(398, 188), P(531, 194)};
        rings(3, design_, at);
        arrive(screwdriverThumb, s, false, screwdriver(3));
        break;
    }
    case 25: arrive(wrenchThumb, s, false, [this] { wrenchJob = 0; wrenchLock = 0; }); break;
    case 27: arrive(newTankThumb, s, false, {}); break;
    case 28: arrive(wrenchThumb, s, false, [this] { wrenchJob = 1; wrenchLock = 0; }); break;
    case 29: arrive(oilCanThumb, s, false, [this] { oilCanJob = 1; oilCanReady = 1; }); break;
    default: break;
    }
}

void AmbulanceView::toolGo(float stage) {
    stage_ = "plate out " + std::to_string(int(stage));
    kit::playOnce(kPlateSound);
    const int k = stageNumber(stage, 30);
    if (k == 0) return;

    // The battery marker works from the tissues' end on: tapped before their box is home, the
    // plate is already bringing the screwdriver and stays.
    if (!(k == 2 && batteryTapState == 2))
        kit::moveReplacing(toolPlate, kit::kPlateTag, eng::moveTo(1, P(kPlateParkX, kPlateY)));
    // The leaving node moves to x = -200 at its height in 1 s, optionally shown first; then the
    // closure runs.
    auto leave = [](eng::Node* n, float y, bool showFirst, std::function<void()> then) {
        moveThumb(n, P(-200, y), showFirst, std::move(then));
    };
    auto plateIn = [this](float next) { return [this, next] { toolCome(next); }; };
    const float d = design_;

    switch (k) {
    case 1: leave(hoseThumb, kHoseSlotY, true, plateIn(2)); break;
    case 2: leave(tissueThumb, kTissueSlotY, true, {}); break;
    case 3: leave(screwdriverThumb, kSlotY, true, [this] { coverTapState = 1; }); break;
    case 4: leave(pliersThumb, kSlotY, true, plateIn(5)); break;
    case 5: {
        leave(blowerThumb, kSlotY, true, [this] { lightTapState = 1; });
        const eng::Vec2 at[2] = {P(508.39f, 438.0f), P(507.49f, 322.8f)};
        for (int i = 0; i < 2; ++i) {
            pulseMarkers[i]->setPosition(at[i]);
            pulseMarkers[i]->runAction(eng::sequence({eng::delay(1), pulseForever(d)}));
        }
        handoneway(10);
        break;
    }
    case 6: leave(testerThumb, kSlotY, true, plateIn(7)); break;
    case 7: leave(pliersThumb, kSlotY, true, plateIn(8)); break;
    case 8:
        leave(cableThumb, kSlotY, false, plateIn(9));
        for (auto* sh : lightShadows) sh->setScale(d);
        break;
    case 9: leave(panelLightThumb, kSlotY, false, plateIn(10)); break;
    case 10:
        handoneway(10);
        leave(panelLightThumb, kSlotY, false, [this] { mirrorTapState = 1; });
        break;
    case 11: leave(damagedCircuits[0], kSlotY, false, plateIn(12)); break;
    case 12: leave(circuitThumb, kSlotY, false, plateIn(13)); break;
    case 13: leave(mirrorThumb, kSlotY, false, {}); break;
    case 14: leave(damagedCircuits[1], kSlotY, false, plateIn(14)); break;
    case 15: leave(circuitThumb, kSlotY, false, plateIn(15)); break;
    case 16: leave(mirrorThumb, kSlotY, false, plateIn(16)); break;
    case 17: {
        leave(paperThumb, kSlotY, false, plateIn(17));
        // The battery lid comes back with its four screws, at rotation 0: still to be turned in.
        batteryCover->setGlobalZOrder(0.4f);
        batteryCover->runAction(eng::moveTo(1, P(512, 384)));
        const float fromY[4] = {548.4f, 226.8f, 547.2f, 225.6f};
        const eng::Vec2 to[4] = {P(219.04f, 514.8f), P(219.04f, 190.8f), P(805.86f, 513.6f), P(801.35f, 189.6f)};
        for (int i = 0; i < 4; ++i) {
            batteryScrews[i]->setRotation(0);
            batteryScrews[i]->setGlobalZOrder(0.5f);
            batteryScrews[i]->setPosition(P(-200.04f, fromY[i]));
            batteryScrews[i]->runAction(eng::moveTo(1, to[i]));
        }
        break;
    }
    case 18:
        leave(screwdriverThumb, kSlotY, true, plateIn(18));
        cableUse->setScale(0);
        circuitUses[0]->setScale(0);
        circuitUses[1]->setScale(0);
        batteryPopup->runAction(eng::sequence({kit::playAction("popup_close.mp3"), eng::scaleTo(0.2f, 0)}));
        break;
    case 19:
        handoneway(20);
        engineTapState = 1;
        engineMarker->setPosition(P(464.23f, 296.4f));
        // Armed at once only: armed again as the thumbnail leaves, a marker tapped meanwhile
        // would open the engine popup a second time.
        leave(screwdriverThumb, kSlotY, true, {});
        break;
    case 20: leave(brushThumb, kSlotY, true, plateIn(20)); break;
    case 21:
        leave(oilCanThumb, kSlotY, true, plateIn(21));
        for (auto* sh : pulleyShadows) sh->setScale(d);
        break;
    case 22: leave(pulleyThumbs[0], kSlotY, false, plateIn(22)); break;
    case 23: leave(pulleyThumbs[1], kSlotY, false, plateIn(23)); break;
    case 24: {
        // The thumbnail leaves in 1 s; then the engine popup closes, and 1 s later the next plate comes.
        pulleyThumbs[2]->runAction(eng::sequence({eng::moveTo(1, P(-200, kSlotY)), eng::call([this] {
                                                      for (auto* u : pulleyUses) u->runAction(eng::scaleTo(0.2f, 0));
                                                      enginePopup->runAction(eng::sequence(
                                                          {kit::playAction("popup_close.mp3"), eng::scaleTo(0.2f, 0)}));
                                                  }),
                                                  eng::delay(1), eng::call([this] { toolCome(24); })}));
        // The engine screws drop back in, at rotation 0: still to be turned in.
        const eng::Vec2 to[3] = {P(463.32f, 360.0f), P(399.32f, 192.0f), P(531.83f, 196.8f)};
        for (int i = 0; i < 3; ++i) {
            engineScrews[i]->setRotation(0);
            engineScrews[i]->setPositionY(P(0, -1200).y);
            engineScrews[i]->runAction(eng::moveTo(1, to[i]));
        }
        break;
    }
    case 25: leave(screwdriverThumb, kSlotY, true, plateIn(25)); break;
    case 26: leave(wrenchThumb, kSlotY, true, plateIn(26)); break;
    case 27: leave(oilTank, kSlotY, false, plateIn(27)); break;
    case 28:
        leave(newTankThumb, kSlotY, false, plateIn(28));
        oilTankScrew->setRotation(0);
        oilTankScrew->setPosition(P(-200, 289.2f));
        oilTankScrew->runAction(eng::moveTo(0.5f, P(168.56f, 289.2f)));
        break;
    case 29: leave(wrenchThumb, kSlotY, true, plateIn(29)); break;
    case 30:
        handoneway(27);
        leave(oilCanThumb, kSlotY, true, [this] { finalTapState = 1; });
        break;
    default: break;
    }
}
