// Touch ended: a tool or part released before its job is done flies back to its resting place in
// 0.5 s, regains its resting look, the step's drag hint restarts and the step returns to the job's
// waiting value. Every other step value only stores the touch point.
#include <vector>

#include "levels/autorickshaw/level.h"
#include "levels/autorickshaw/nodes.h"
#include "levels/kit/fly_back.h"
#include "levels/kit/sound.h"
#include "levels/kit/step_call.h"

using namespace eng;
using namespace autorickshaw;

// The matching case fills in what flies, where it lands, which drag hint to replay and which step
// to return to; the code after the switch then carries out the flight for whichever tool it is.
// Actions in `then` run after the landing, while calls made directly in a case take effect at the
// moment of release.
void Auto::onTouchEnded(Touch* touch) {
    touchPoint = convertToNodeSpace(touch->getLocation());
    Sprite* held = nullptr;
    Vec2 home;
    int hint = 0, back = 0;
    bool sound = true, eased = false;
    std::vector<Action*> then;
    auto showThumb = [](Sprite* thumb) { return call([thumb] { thumb->setVisible(true); }); };
    // Zero-length actions, so scale and rotation snap into the resting look once the tool has
    // landed.
    auto look = [](float scale, float rotation) {
        return std::vector<Action*>{scaleTo(0, scale), rotateTo(0, rotation)};
    };
    switch (stepNo) {
        case 2:
            held = keyUse, home = D(172, 75), hint = 1, back = 1;
            then = {hide(), showThumb(keyThumb)};
            break;
        case 6:
        case 28:
        case 44:
            // Three jobs share the wrench: step 6 goes back to 4 with hint 2, step 28 to 27 and
            // step 44 to 43, both with hint 9.
            held = wrenchUse, home = D(239, 105), back = stepNo == 6 ? 4 : stepNo == 28 ? 27 : 43;
            hint = stepNo == 6 ? 2 : 9;
            if (subCount != 0) hint = 0;  // no hint once a screw of the job is turned
            then = {hide(), showThumb(wrenchThumb)};
            break;
        case 11:
            held = pickDriver, home = D(114, 43), hint = 3, back = 10;
            then = {scaleTo(0.1f, 0.5f), rotateTo(0.1f, 20)};
            break;
        case 13:
            held = tissueUse, home = D(239, 105), hint = 4, back = 12, sound = false;
            then = {hide()};
            break;
        case 15:
        case 19:
            held = screwdriver, home = D(104, 51), hint = 5, back = stepNo - 1, sound = false;
            then = look(0.5f, 120);
            break;
        case 17:
            held = fixingPlate, home = D(176, 66), hint = 5, back = 16, sound = false;
            then = look(0.6f, 120);
            break;
        case 21:
            held = brokenSpring, home = D(483, 313), hint = 6, back = 20, sound = false;
            springRing->setVisible(true);
            break;
        case 23: held = newSpring, home = D(176, 66), hint = 7, back = 22, sound = false; break;
        case 25:
            held = hammer, home = D(187, 67), hint = 8, back = 24, sound = false, eased = true;
            break;
        case 33:
            held = weldingTool, home = D(238, 98), hint = 10, back = 32;
            centerRing->setVisible(false);
            weldingTool->setAnchorPoint(Vec2(0.5f, 0.5f));
            then = {scaleTo(0.2f, 0.5f), flipX(true)};
            break;
        case 35:
            held = caulkingGun, home = D(176, 64), hint = 11, back = 34;
            then = {scaleTo(0.2f, 0.4f)};
            break;
        case 38:
            // A plate that is not fully opaque is left alone: no flight starts and the step stays
            // 38.
            if (dirtySwashPlate->getOpacity() != 255) return;
            held = dirtySwashPlate, home = D(461, 358), hint = 12, back = 37;
            break;
        case 41:
            held = newSwashPlate, home = D(182, 58), hint = 13, back = 40;
            then = look(0.5f, 110);
            break;
        case 47:
            // With the dust below opacity 10 no flight starts, and the work sound, dustFall and
            // step 47 are left as they are.
            if (brushDust->getOpacity() < 10) return;
            held = brushUse, home = D(173, 66), hint = 14, back = 46;
            kit::stopSound(workSoundId);
            workSoundId = -1;
            dustFall->setVisible(false);
            then = {scaleTo(0.1f, 0.5f)};
            break;
        case 50:
            // Busy while the bottle flies, so that it cannot be picked in the air.
            held = waterBottle, home = D(174, 120), hint = 15, back = kBusy;
            then = look(0.5f, 80);
            // Runs last, so the busy value gives way to 49 only when the 0.5 s flight is over.
            then.push_back(call([this] { stepNo = 49; }));
            break;
        case 54:
            held = spray, home = D(178, 108), hint = 14, back = 53;
            spray->setScale(0.5f);
            spray->setFlippedX(true);
            spray->setRotation(17);
            break;
        case 57: held = paintGun, home = D(712, 542), hint = 16, back = 56, sound = false, eased = true; break;
        case 60: held = gasRemoveCap, home = D(573, 148), hint = 17, back = 59, sound = false; break;
        case 64:
        case 66:
            held = stepNo == 64 ? bulbPiece : brokenBulb;
            home = stepNo == 64 ? D(540, 446) : D(495, 409);
            hint = stepNo == 64 ? 18 : 19, back = stepNo - 1, sound = false;
            // The change is relative: a release lowers the part by 6, so it needs a matching raise
            // beforehand, or the part sinks below the z of 0 it got in buildScene.
            held->setLocalZOrder(held->getLocalZOrder() - 6);
            break;
        case 68:
            held = newBulb, home = D(183, 67), hint = 20, back = 67, sound = false;
            then = {spawn({rotateTo(0, 90), scaleTo(0, 0.5f)})};
            break;
        // Leaving here keeps the code below from running without a tool: past the switch, held is
        // set.
        default: return;
    }
    handoneway(hint);
    Action* fly = moveTo(0.5f, home);
    if (eased) fly = easeBackInOut(fly);
    then.insert(then.begin(), fly);
    Action* flight = sequence(then);
    flight->setTag(kit::kFlyBackTag);
    held->runAction(flight);
    flying = held;
    if (sound) kit::playOnce(kFlyBackSound);
    // The step goes back at once, not on landing, so a tool can be picked again in mid-flight; the
    // water bottle avoids this through kBusy.
    stepNo = back;
    if (stepNo == 24)  // the hammer's resting look, unless it is picked up again meanwhile
        kit::closeInStep(this, 0.5f, stepNo, [this] {
            // Same scale and rotation as buildScene gives the hammer; the 0.5 s wait matches the
            // flight time.
            hammer->setScale(0.3f);
            hammer->setRotation(120);
        });
}
