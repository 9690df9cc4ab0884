// Plate in and plate out of every step, the fuel gauge and the small effects the jobs share.
#include <algorithm>

#include "app/design.h"
#include "levels/bus/level.h"
#include "levels/kit/moves.h"
#include "levels/kit/pick.h"
#include "levels/kit/rub_bar.h"
#include "levels/kit/sound.h"
#include "levels/kit/step_call.h"

using namespace eng;

// --- plate in / plate out ----------------------------------------------------------------------

void busView::PlateCome(float) {
    // The plate slides in whatever the step; the table below decides which tool rides with it.
    // stepCount is read when the timer fires, so the caller must set the new step before the delay
    // runs out.
    kit::moveReplacing(toolPlate, kit::kPlateTag, moveTo(1.0f, design::at(115, 65)));
    kit::playOnce("tool_come.mp3");
    struct Row { int step; Sprite* busView::*thumb; float y; int hint; };
    // Keyed by the step that waits for the tool: step 5 brings wrenchThumb to y 70, then shows
    // hint 1. Member pointers let one static table serve every view, each resolving its own
    // sprites.
    static const Row rows[] = {
        {3, &busView::oilThumb, 100, 1},         {5, &busView::wrenchThumb, 70, 1},
        {10, &busView::wheelScrewThumb, 70, 1},  {12, &busView::wrenchThumb, 70, 1},
        {16, &busView::pickerToolThumb, 70, 2},  {19, &busView::screwdriverThumb, 70, 2},
        {22, &busView::steeringThumb, 70, 2},    {26, &busView::screwdriverThumb, 70, 2},
        {28, &busView::steeringHornThumb, 70, 2}, {30, &busView::glueThumb, 70, 2},
        {32, &busView::steeringCoverThumb, 70, 2}, {37, &busView::towelThumb, 70, 2},
        {45, &busView::weldingToolThumb, 70, 13}, {47, &busView::glassThumb, 70, 4},
        {51, &busView::screwdriverThumb, 70, 5}, {57, &busView::yellowWireThumb, 70, 7},
        {59, &busView::greenWireThumb, 70, 7},   {61, &busView::redWireThumb, 70, 7},
        {64, &busView::screwdriverThumb, 70, 5}, {70, &busView::shaleThumb, 70, 9},
        {80, &busView::fmRoundThumb, 70, 10},    {83, &busView::tissueThumb, 100, 11},
        {85, &busView::screwdriverThumb, 70, 12}, {89, &busView::groverThumb, 70, 11},
        {91, &busView::waterToolThumb1, 70, 11}, {93, &busView::dryerThumb, 70, 11},
        {95, &busView::acNetThumb, 70, 11},      {97, &busView::screwdriverThumb, 70, 12},
    };
    for (const Row& r : rows) {
        if (r.step != stepCount) continue;
        const int hint = r.hint;
        // The end of this slide clears isBusy and shows the hint. Stopping the move earlier drops
        // both, and a step without a row leaves the flag as it was.
        kit::moveReplacing(this->*r.thumb, kit::kMoveTag, sequence({moveTo(1.0f, design::at(150, r.y)), call([this, hint] {
                                                                  isBusy = 0;
                                                                  HandOneWay(hint);
                                                              })}));
        return;
    }
}

void busView::PlateOut(float) {
    kit::moveReplacing(toolPlate, kit::kPlateTag, moveTo(1.0f, design::at(-1200, 65)));
    kit::playOnce("tool_back.mp3");
    Sprite* t = nullptr;
    float y = 70;
    // The key is the step already reached: wrenchThumb comes in for step 5 and leaves at 7. Step 5
    // itself sends oilThumb out and brings wrenchThumb in, so PlateOut has to run while stepCount
    // still holds that value.
    switch (stepCount) {
        case 5: t = oilThumb; y = 100; break;
        case 7: case 14: t = wrenchThumb; break;
        case 12: t = wheelScrewThumb; break;
        case 18: t = pickerToolThumb; break;
        case 21: case 28: case 53: case 66: case 87: case 99: t = screwdriverThumb; break;
        case 30: t = steeringHornThumb; break;
        case 32: t = glueThumb; break;
        case 34: t = steeringCoverThumb; break;
        case 39: t = towelThumb; break;
        case 47: t = weldingToolThumb; break;
        case 49: t = glassThumb; break;
        case 59: t = yellowWireThumb; break;
        case 61: t = greenWireThumb; break;
        case 63: t = redWireThumb; break;
        case 72: t = shaleThumb; break;
        case 82: t = fmRoundThumb; break;
        case 85: t = tissueThumb; y = 100; break;
        case 91: t = groverThumb; break;
        case 93: t = waterToolThumb1; break;
        case 95: t = dryerThumb; break;
        case 97: t = acNetThumb; break;
        default: break;
    }
    if (t) kit::moveReplacing(t, kit::kMoveTag, moveTo(1.0f, design::at(-1235, y)));
}

void busView::plateInAfter(float d) { scheduleOnce([this](float dt) { PlateCome(dt); }, d, "PlateCome"); }
void busView::plateOutAfter(float d) { scheduleOnce([this](float dt) { PlateOut(dt); }, d, "PlateOut"); }
void busView::celebrateAfter(float d) { scheduleOnce([this](float dt) { toolComplete(dt); }, d, "toolComplete"); }

// --- fuel gauge --------------------------------------------------------------------------------

void busView::petrolFillMove(float) {
    workSoundId = kit::playLoop("water pouring sound.mp3");
    // Ticks of 0.1 s add 4 each: a gauge starting at 0 passes 95 on the 24th tick, at 96, so
    // pouring lasts about 2.4 s. The loop sound plays until petrolFill stops it through
    // workSoundId.
    schedule([this](float dt) { petrolFill(dt); }, 0.1f, "petrolFill");
}

void busView::petrolFill(float) {
    if (fuelGauge->getPercentage() <= 95) fuelGauge->setPercentage(fuelGauge->getPercentage() + 4);
    if (fuelGauge->getPercentage() <= 95) return;
    kit::stopSound(workSoundId);
    unschedule("petrolFill");
    celebrateAfter(0.5f);
    busBoddyOpenPart->setScale(0);
    fuelGauge->setPercentage(100);
    // isBusy is left alone here; the slide of oilThumb, started by PlateCome for step 3, clears it
    // about 3 s from now.
    stepCount = 3;
    for (Node* n : {static_cast<Node*>(fuelGauge), static_cast<Node*>(progress)})
        n->runAction(sequence({delay(0.5f), moveTo(0.5f, design::at(1500, 970))}));
    // flyHome needs 0.5 s to bring the nozzle back and show petrolNozzle; that sprite then waits
    // until 1.0 s and is gone at 2.0 s, just as the plate starts in.
    flyHome(petrolNozzleUse, petrolNozzle);
    petrolNozzle->runAction(sequence({delay(1.0f), spawn({moveTo(1.0f, Vec2(design::at(-1200, 0).x, pickPoint.y)),
                                                          kit::playAction("tool_back.mp3")})}));
    plateInAfter(2.0f);
}

// --- shared pieces -------------------------------------------------------------------------------

bool busView::hit(Node* n) const { return n->getBoundingBox().containsPoint(touchPoint); }
bool busView::takes(Node* n) const { return hit(n) && kit::takeable(n); }
bool busView::tapsOn(Node* n) const { return hit(n) && kit::shown(n); }
bool busView::meets(Node* a, Node* b) { return a->getBoundingBox().intersects(b->getBoundingBox()); }

// Closes the step to further touches. Whoever calls this owes a later isBusy = 0, through the
// plate slide, flyBack or an after callback, or the chain stops accepting touches.
void busView::busyStep(int next) {
    isBusy = 1;
    stepCount = next;
}

void busView::pick(Sprite* thumb, Sprite* use) {
    HandHide();
    kit::playOnce("pick_up_tool.mp3");
    thumb->setVisible(false);
    use->setVisible(true);
    pickPoint = thumb->getPosition();
}

void busView::placeProbe(Node* at, float scaleFactor, float dx, float dy) {
    tipProbe->setScale(design::scale() * scaleFactor);
    tipProbe->setPosition(at->getPosition() + Vec2(dx * design::fx(), dy * design::fy()));
}

void busView::soundGuard(Node* use, const char* clip, float seconds) {
    // The delay run on the node is the timer: repeated calls start the clip at most once per
    // `seconds`. Any other action running on the node also keeps it quiet.
    if (use->getNumberOfRunningActions() != 0) return;
    workSoundId = kit::playOnce(clip);
    use->runAction(delay(seconds));
}

bool busView::rubCount(double step) {
    // The call that carries the bar past 95 still returns true; the next returns false. Completion
    // is read through rubDone, which uses the same limit.
    if (rubBar->getPercentage() > 95) return false;
    kit::addRub(rubBar, step);
    return true;
}

bool busView::rubDone() const { return rubBar->getPercentage() > 95; }

void busView::rubBarIn(bool resetWhenFull) {
    // rubBarOut leaves exactly 100, so this catches a finished job, while a bar left at 60 keeps
    // its progress when the tool is taken again.
    if (resetWhenFull && rubBar->getPercentage() == 100) rubBar->setPercentage(0);
    kit::moveReplacing(progressBottom, kit::kMoveTag, moveTo(0.5f, design::at(40, 390)));
    kit::moveReplacing(rubBar, kit::kMoveTag, moveTo(0.5f, design::at(40, 390)));
}

void busView::rubBarOut() {
    // Anything past 95 counts as done, so the bar is filled up for the half second before it
    // leaves. The 100 is also the mark rubBarIn looks for.
    rubBar->setPercentage(100);
    kit::moveReplacing(progressBottom, kit::kMoveTag, sequence({delay(0.5f), moveTo(0.5f, design::at(-500, 390))}));
    kit::moveReplacing(rubBar, kit::kMoveTag, sequence({delay(0.5f), moveTo(0.5f, design::at(-500, 390))}));
}

void busView::flyHome(Sprite* use, Sprite* thumb) {
    // Unlike flyBack this leaves isBusy alone, so the caller has to free the step by other means.
    use->runAction(sequence({spawn({moveTo(0.5f, pickPoint), kit::playAction("tool_back_to_place.mp3")}), call([use, thumb] {
                                 use->setVisible(false);
                                 thumb->setVisible(true);
                             })}));
}

void busView::flyBack(Node* use, Sprite* thumb, std::function<void()> then) {
    kit::playOnce("tool_back_to_place.mp3");
    use->runAction(sequence({moveTo(0.5f, pickPoint), call([this, use, thumb, then = std::move(then)] {
                                 // A null thumb means the node is itself the part: it stays
                                 // visible at pickPoint.
                                 if (thumb) {
                                     use->setVisible(false);
                                     thumb->setVisible(true);
                                 }
                                 // Cleared before `then` runs, so the callback may start a new
                                 // busy step without having it undone.
                                 isBusy = 0;
                                 if (then) then();
                             })}));
}

void busView::after(Node* n, float d, std::function<void()> fn) { kit::callAfter(n, d, std::move(fn)); }

void busView::popupScale(Node* popup, float to, float d, const char* sound) {
    Action* open = spawn({scaleTo(1.0f, to), kit::playAction(sound)});
    popup->runAction(d > 0 ? sequence({delay(d), open}) : open);
}

void busView::dustbinIn(float d) {
    // Both halves share delay and target so they move as one; the sound hangs on the back half and
    // plays once. The bin stands in place after d + 0.5 s.
    kit::moveReplacing(dustbinBack, kit::kMoveTag,
                       sequence({delay(d), spawn({moveTo(0.5f, design::at(130, 100)), kit::playAction("tool_come.mp3")})}));
    kit::moveReplacing(dustbinFront, kit::kMoveTag, sequence({delay(d), moveTo(0.5f, design::at(130, 100))}));
}

void busView::dustbinOut(float d) {
    kit::moveReplacing(dustbinBack, kit::kMoveTag,
                       sequence({delay(d), spawn({moveTo(0.5f, design::at(-1200, 100)), kit::playAction("tool_back.mp3")})}));
    kit::moveReplacing(dustbinFront, kit::kMoveTag, sequence({delay(d), moveTo(0.5f, design::at(-1200, 100))}));
}

void busView::binDrop(Node* part, std::function<void()> atSpin) {
    // The target points are fixed, so the bin must already be in. atSpin fires after 0.5 s, as the
    // spin starts, not when the part is gone at 1.0 s. The part ends at scale 0 and needs its
    // scale back before it can be seen again.
    part->runAction(sequence({jumpTo(0.5f, design::at(133, 200), 20, 0),
                              spawn({rotateBy(0.5f, 360), moveTo(0.5f, design::at(150, 70)), scaleTo(0.5f, 0),
                                     call(std::move(atSpin))}),
                              hide()}));
}

void busView::bounceInPlace(Node* part, Vec2 at, float jumpSeconds, float height) {
    part->runAction(sequence({show(), moveTo(0.1f, at), jumpBy(jumpSeconds, Vec2(0, 0), height, 2)}));
}
