// Plate in and plate out: the timed moves of the tool plates, thumbnails and parts of each stage.
// A stage does not read the step counter. Each move of a stage replaces, as it starts, the stage
// move its node still runs, so a plate asked in while it still leaves, or a stage asked twice,
// ends at the new move's end; moves asked one after the other still run as asked.
#include <functional>
#include <vector>

#include "levels/kit/moves.h"
#include "levels/kit/sound.h"
#include "levels/truck/level.h"
#include "levels/truck/nodes.h"

using namespace eng;
using namespace trucklevel;

namespace {

constexpr int kWaiting = 0x7100;  // added to a move's tag while it still waits to start

// The stage move of a node (a plate's in or out, a thumbnail's or part's slide), built by `steps`
// and started after `wait`. A later stage move replaces it, waiting or running.
void stageMove(Node* n, bool plate, float wait, std::function<std::vector<Action*>()> steps) {
    const int tag = plate ? kit::kPlateTag : kit::kMoveTag;
    kit::moveReplacing(n, tag + kWaiting, nullptr);
    auto start = [n, tag, steps = std::move(steps)] { kit::moveReplacing(n, tag, sequence(steps())); };
    if (wait > 0)
        kit::moveReplacing(n, tag + kWaiting, sequence({delay(wait), call(start)}));
    else
        start();
}

// wait (if any), move to the point in t, then the sound (if any).
void slideAs(bool plate, Node* n, float wait, Vec2 to, float t, const char* sound) {
    stageMove(n, plate, wait, [to, t, sound] {
        std::vector<Action*> steps = {moveTo(t, to)};
        if (sound) steps.push_back(kit::playAction(sound));
        return steps;
    });
}
void slide(Node* n, float wait, Vec2 to, float t, const char* sound = nullptr) { slideAs(false, n, wait, to, t, sound); }
void slidePlate(Node* n, float wait, Vec2 to, float t, const char* sound = nullptr) {
    slideAs(true, n, wait, to, t, sound);
}

// The two-part slide of a thumbnail: to (115, 78), a short stop, then its slot (156, 78).
void settle(Node* n, const char* sound) {
    stageMove(n, false, 0, [sound] {
        std::vector<Action*> steps = {moveTo(0.5f, D(115, 78)), delay(0.2f), moveTo(0.3f, D(156, 78))};
        if (sound) steps.push_back(kit::playAction(sound));
        return steps;
    });
}

constexpr const char* kIn = "tool_comesin-1.mp3";
constexpr const char* kOut = "item_gone.mp3";

}  // namespace

void truck::toolCome(int stage) {
    const Vec2 plate = D(142, 78);
    switch (stage) {
    case 1:
        stageMove(jackThumb, false, 8, [this]() -> std::vector<Action*> {
            return {moveTo(0.5f, D(115, 78)), delay(0.2f), moveTo(0.3f, D(156, 78)), kit::playAction(kIn),
                    call([this] { handTapCount(1); })};
        });
        break;
    case 2:
        slidePlate(toolPlate, 1, plate, 0.8f);
        slide(wrenchThumb, 1, D(184, 80), 0.8f, kIn);
        break;
    case 3:
        slidePlate(dustbin, 0, D(123, 83), 0.5f, kIn);
        dustbinFront->runAction(sequence({delay(0.5f), show()}));
        break;
    case 4:
        slidePlate(toolPlate, 1, plate, 0.8f);
        slide(welderThumb, 1, D(145, 78), 0.8f, kIn);
        break;
    case 5:
        slidePlate(toolPlate, 0, plate, 0.8f);
        slide(welderThumb, 0, D(145, 78), 0.8f, kIn);
        break;
    case 6:
        slidePlate(toolPlate, 1, plate, 0.8f);
        slide(hammerThumb, 1, D(156, 120), 0.8f, kIn);
        break;
    case 7:
        slidePlate(toolPlate, 0, plate, 0.8f);
        slide(glueThumb, 0, D(182, 79), 0.8f, kIn);
        break;
    case 8: slide(greyPartThumb[3], 0, D(156, 78), 0.5f, kIn); break;
    case 10: slide(greyPartThumb[2], 0, D(156, 78), 0.5f, kIn); break;
    case 11:
        slidePlate(toolPlate, 0, plate, 0.9f);
        slide(bluePlasticThumb, 0, D(156, 78), 0.9f, kIn);
        newBluePanel->runAction(
            repeatForever(sequence({delay(1.1f), show(), fadeTo(0.5f, 80), fadeTo(0.5f, 130)})));
        break;
    case 12: slide(greyPartThumb[1], 0, D(156, 78), 0.3f, kIn); break;
    case 13:
        slidePlate(toolPlate, 0, plate, 0.5f);
        slide(whitePlasticThumb, 0, D(155, 78), 0.5f, kIn);
        break;
    case 14:
        slidePlate(toolPlate, 0, plate, 0.5f);
        slide(sprayThumb, 0, D(183, 112), 0.5f, kIn);
        break;
    case 15:
        slidePlate(toolPlate, 0, plate, 0.5f);
        sprayThumb->setScale(0.9f * design::scales().design);
        slide(sprayThumb, 0, D(183, 112), 1.0f, "tool_back_to_place.mp3");
        break;
    case 16:
        slidePlate(toolPlate, 0, plate, 0.5f);
        settle(bumperThumb, kIn);
        settle(backLightThumb, nullptr);
        break;
    case 17: slidePlate(toolPlate, 0, plate, 0.5f); break;
    case 18:
        newBearingThumb->setScale(0.8f * design::scales().design);
        slide(newBearingThumb, 0, D(197, 163), 0.5f);
        slidePlate(secondToolPlate, 0, plate, 0.5f, kIn);
        break;
    case 19: {
        wrenchThumb->setLocalZOrder(101);
        wrench->setLocalZOrder(101);
        slidePlate(secondToolPlate, 1, plate, 0.5f);
        const Vec2 to[5] = {{}, {200, 96}, {236, 91}, {197, 56}, {240, 58}};
        for (int n = 1; n <= 4; ++n) slide(trayScrew[n], 1, D(to[n].x, to[n].y), 0.5f);
        break;
    }
    case 20:
        // Brought once: the thumbnail's opacity marks that it has left its waiting place.
        if (popupWheelThumb->getOpacity() != 255) break;
        popupWheelThumb->setOpacity(254);
        settle(popupWheelThumb, kIn);
        break;
    case 21: {
        slidePlate(secondToolPlate, 0.8f, plate, 0.5f, kIn);
        const Vec2 to[6] = {{}, {200, 96}, {236, 91}, {197, 56}, {240, 58}, {169, 55}};
        for (int n = 1; n <= 5; ++n)
            stageMove(wheelTrayScrew[n], false, 0.8f, [p = D(to[n].x, to[n].y)]() -> std::vector<Action*> {
                return {show(), moveTo(0.5f, p)};
            });
        break;
    }
    case 199:
    case 211:
        wrenchThumb->setLocalZOrder(101);
        wrench->setLocalZOrder(101);
        slidePlate(secondToolPlate, 1, plate, 0.5f);
        slide(wrenchThumb, 1, D(184, 80), 0.5f);
        break;
    default: break;
    }
}

void truck::toolOut(int stage) {
    const Vec2 away = D(-1858, 78);
    switch (stage) {
    case 1:
        slidePlate(dustbin, 0, D(-1877, 78), 1.0f, kOut);
        stopHide(dustbinFront);  // a front still to show with a bin coming in stays hidden
        break;
    case 2:
        slidePlate(toolPlate, 0, away, 1.0f, kOut);
        slide(wrenchThumb, 0, D(-1816, 80), 1.0f);
        break;
    case 3:
        slidePlate(toolPlate, 0, away, 1.0f, kOut);
        slide(welderThumb, 0, D(-1855, 78), 0.7f);
        break;
    case 4:
        slidePlate(toolPlate, 0, away, 1.0f, kOut);
        slide(hammerThumb, 0, D(-1885, 130), 1.0f);
        break;
    case 5:
        glueThumb->setPosition(D(197, 85));
        slide(glueThumb, 0, D(-1803, 85), 0.7f);
        slidePlate(toolPlate, 0, D(-1803, 85), 0.7f, kOut);
        break;
    case 6: slidePlate(toolPlate, 0, away, 0.7f, kOut); break;
    case 7:
        slidePlate(toolPlate, 0, away, 0.7f, kOut);
        slide(sprayThumb, 0, away, 0.7f, kOut);
        break;
    case 8: slidePlate(toolPlate, 0, away, 0.7f, kOut); break;
    case 9:
        slidePlate(toolPlate, 0, away, 0.7f, kOut);
        slide(draggedOldBearing, 0, D(-1792, 122), 0.7f);
        break;
    case 10: slidePlate(secondToolPlate, 0, away, 0.7f, kOut); break;
    default: break;
    }
}
