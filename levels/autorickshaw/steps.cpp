// Plate in (toolIN) and plate out (toolOUT): the tool plate and each step's tool slide on and off
// screen. Pure animation: the touch handlers decide when they run and set the step counter.
#include <vector>

#include "levels/autorickshaw/level.h"
#include "levels/autorickshaw/nodes.h"
#include "levels/kit/fly_back.h"
#include "levels/kit/moves.h"
#include "levels/kit/sound.h"

using namespace eng;
using namespace autorickshaw;

namespace {

Action* slide(Vec2 to) { return easeBackInOut(moveTo(0.5f, to)); }

}  // namespace

void Auto::toolIN(int n) {
    AudioEngine::instance().play("whoosh.mp3", false, 1.0f);
    if (n < 1 || n > 24) return;
    struct Entry { std::vector<std::pair<Sprite*, Vec2>> sprites; bool withPlate; };
    Entry e;
    switch (n) {
        case 1: e = {{{keyThumb, D(201, 80)}}, true}; break;
        case 2: e = {{{wrenchThumb, D(181, 70)}}, true}; break;
        case 3: e = {{{pickDriver, D(114, 43)}}, true}; break;
        case 4: e = {{{tissueBox, D(182, 104)}}, true}; break;
        case 5: e = {{{rubBarFrame, D(34, 385)}}, false}; break;
        case 6: e = {{{screwdriver, D(104, 51)}}, true}; break;
        case 7: e = {{{fixingPlate, D(176, 66)}}, true}; break;
        case 8: e = {{{dustbin, D(117, 80)}, {dustbinFront, D(118, 85)}}, false}; break;
        case 9: e = {{{newSpring, D(176, 66)}}, true}; break;
        case 10: e = {{{hammer, D(187, 67)}}, true}; break;
        case 11: e = {{{weldingTool, D(238, 98)}}, true}; break;
        case 12:
        case 13: e = {{{caulkingGun, D(176, 64)}}, true}; break;
        case 14: e = {{{newSwashPlate, D(182, 58)}}, true}; break;
        case 15: e = {{{brushUse, D(173, 66)}}, true}; break;
        case 16: e = {{{waterBottle, D(174, 120)}}, true}; break;
        case 17: e = {{{pressurePipe, D(236, 544)}, {pressureWheel, D(247, 654)}}, false}; break;
        case 18: e = {{{waterRemovePipe, D(516, 531)}}, false}; break;
        case 19: e = {{{boroscope, D(525, 456)}}, false}; break;
        case 20: e = {{{spray, D(178, 108)}}, true}; break;
        case 21: e = {{{detectorPlugOut, D(720, 358)}, {flawDetector, D(703, 504)}}, false}; break;
        case 22: e = {{{paintGun, D(712, 542)}}, false}; break;
        case 23: e = {{{gasFillBottle, D(693, 259)}, {gasFillPipe, D(506, 520)}}, false}; break;
        case 24: e = {{{newBulb, D(183, 67)}}, true}; break;
    }
    if (e.withPlate) {
        // Replaces a plate out still under way, with its final hide.
        if (n != 1) toolPlate->setVisible(true);
        kit::moveReplacing(toolPlate, kit::kPlateTag, slide(D(143, 63)));
    }
    // A slide asked again (the rub bar at a second pick) replaces the last one.
    for (auto& [s, to] : e.sprites) kit::moveReplacing(s, kit::kMoveTag, slide(to));
}

void Auto::toolOUT(int m) {
    AudioEngine::instance().play("whoosh.mp3", false, 1.0f);
    if (m < 1 || m > 20) return;
    // Each tool's way back and away is one move, which a later plate in replaces; a fly-back still
    // under way is called off, so the tool is not sent home twice.
    auto away = [](Node* n, std::vector<Action*> steps) {
        kit::cancelFlyBack(n);
        kit::moveReplacing(n, kit::kMoveTag, sequence(steps));
    };
    auto plateAway = [this](float wait) {
        kit::moveReplacing(toolPlate, kit::kPlateTag, sequence({delay(wait), slide(L(143, 63)), hide()}));
    };
    auto later = [away](Node* n, float wait, Vec2 to) { away(n, {delay(wait), slide(to)}); };
    switch (m) {
        case 1:
            away(keyUse, {moveTo(0.5f, D(172, 75)), hide(), call([this] { keyThumb->setVisible(true); })});
            plateAway(0.6f);
            later(keyThumb, 0.6f, L(201, 80));
            break;
        case 2:
            // The last screw's own return is flying the wrench home: a second move would add to it.
            wrenchUse->runAction(sequence({delay(0.5f), hide(), call([this] { wrenchThumb->setVisible(true); })}));
            for (int k = 1; k <= 4; ++k) later(trayScrews[k], 0.6f, trayScrews[k]->getPosition() - Vec2(1000, 0));
            kit::moveReplacing(toolPlate, kit::kPlateTag,
                               sequence({delay(0.6f), slide(toolPlate->getPosition() - Vec2(1000, 0)), hide()}));
            later(wrenchThumb, 0.6f, L(181, 70));
            break;
        case 3:
            away(pickDriver, {moveTo(0.5f, D(114, 43)), spawn({scaleTo(0.2f, 0.5f), sequence({delay(0.1f), slide(L(114, 43))})})});
            plateAway(0.6f);
            break;
        case 4:
            away(tissueUse, {moveTo(0.5f, D(239, 105)), hide()});
            plateAway(0.6f);
            later(tissueBox, 0.6f, L(182, 104));
            break;
        case 5: away(rubBarFrame, {slide(L(34, 385))}); break;
        case 6:
            away(screwdriver,
                 {moveTo(0.5f, D(104, 51)), scaleTo(0.2f, 0.5f), rotateTo(0, 120), delay(0.1f), slide(L(104, 51))});
            plateAway(0.8f);
            break;
        case 7:
            away(dustbin, {slide(L(117, 80))});
            away(dustbinFront, {slide(L(118, 85))});
            break;
        case 8: plateAway(0.7f); break;
        case 9:
            away(hammer, {moveTo(0.5f, D(187, 67)), scaleTo(0, 0.3f), rotateTo(0, 120), delay(0.2f), slide(L(187, 67))});
            plateAway(0.7f);
            break;
        case 10:
            away(weldingTool, {moveTo(0.5f, D(238, 98)), delay(0.2f), slide(L(238, 98))});
            weldingTool->setScale(0.5f);
            weldingTool->setFlippedX(true);
            weldingTool->setAnchorPoint(Vec2(1, 1));
            plateAway(0.7f);
            break;
        case 11:
            away(caulkingGun, {moveTo(0.5f, D(176, 64)), scaleTo(0.1f, 0.4f), delay(0.2f), slide(L(176, 64))});
            plateAway(0.8f);
            break;
        case 12:
            away(brushUse, {moveTo(0.5f, D(173, 66)), scaleTo(0.1f, 0.5f), delay(0.2f), slide(L(173, 66))});
            plateAway(0.8f);
            break;
        case 13:
            away(waterBottle, {moveTo(0.5f, D(174, 120)), scaleTo(0, 0.5f), rotateTo(0, 80), delay(0.3f), slide(L(174, 120))});
            plateAway(0.8f);
            break;
        case 14:
            away(pressurePipe, {slide(L(236, 544))});
            away(pressureWheel, {slide(L(247, 654))});
            break;
        case 15: away(waterRemovePipe, {slide(L(516, 531))}); break;
        case 16:
            away(boroscope, {slide(R(525, 456))});
            away(goodLabel, {slide(goodLabel->getPosition() + Vec2(1000, 0))});
            break;
        case 17:
            away(spray, {slide(D(178, 108)), scaleTo(0, 0.5f), flipX(true), rotateTo(0, 17), delay(0.5f), slide(L(178, 108))});
            plateAway(1.0f);
            break;
        case 18: away(paintGun, {slide(Down(712, 542))}); break;
        case 19:
            away(gasFillBottle, {slide(Down(693, 259))});
            away(gasFillPipe, {slide(Down(506, 520))});
            break;
        case 20:
            away(detectorPlugIn, {slide(Up(720, 358))});
            away(flawDetector, {slide(Up(703, 504))});
            break;
    }
}
