// Touch ended: a tool or part let go before its job is done flies back.
#include <algorithm>

#include "levels/car/level.h"
#include "levels/car/nodes.h"
#include "levels/kit/fly_back.h"
#include "levels/kit/sound.h"

using namespace eng;
using namespace car;

namespace {

// Puts back whatever is still in hand when a touch ends. The handler stores the touch point in
// node space, then runs the tool checks and the part checks in turn. Each check compares a shared
// state number with its in-hand value, so a touch that held nothing passes through and changes
// nothing. A match steps that state back by one, and every branch except the sticker's also
// returns the sprite to pickPoint and starts a hint again.
const Vec2 kHang[5] = {{}, {723, 426}, {759, 416}, {777, 412}, {770, 495}};
const Vec2 kCraneHintEnd[5] = {{}, {288, 385}, {316, 296}, {464, 285}, {299, 186}};

// A tool or part held at `inHand` flies back to the pick point and its thumbnail (or the pick
// copy standing in for it) shows again; its work sound, when it has one, stops first.
bool letGo(Sprite* use, Sprite* thumb, Vec2 pickPoint, int& state, int inHand, const int* soundId = nullptr) {
    if (state != inHand) return false;
    if (soundId) kit::stopSound(*soundId);
    // One step back is the waiting state of the same item: a second bearing held at 3 drops to 2,
    // not 0, so the first bearing still counts as fitted.
    state = inHand - 1;
    kit::playOnce("tool_fly_back copy.mp3");
    kit::flyBack(use, pickPoint);
    kit::thumbnailBack(thumb);
    return true;
}

}  // namespace

void Car_View::onTouchEnded(Touch* t) {
    touchPoint = convertToNodeSpace(t->getLocation());
    toolReleases();
    partReleases();
}

void Car_View::toolReleases() {
    if (craneFlag == 1) {
        craneFlag = 0;
        kit::playOnce("tool_fly_back copy.mp3");
        crane->runAction(moveTo(0.5f, pickPoint));
        dragHint(1, D(811, 534), D(710, 422), 1, 1, 0, true);
    }
    auto release = [&](Sprite* use, Sprite* thumb, int& flag, const int& soundId) {
        return letGo(use, thumb, pickPoint, flag, 1, &soundId);
    };
    if (release(wrenchUse, wrenchThumb, wrenchFlag, wrenchSoundId)) dragHint(1, D(364, 79), D(788, 142), 1, 1, 0, true);
    if (release(weldUse, weldThumb, weldFlag, weldSoundId)) {
        // The hint leads to the cut that is due: with cutLines at 1 it runs from (378, 82) to
        // (592, 367), the second line's start mark being near there.
        const Vec2 a = cutLines == 0 ? D(365, 79) : D(378, 82);
        const Vec2 b = cutLines == 0 ? D(437, 364) : cutLines == 1 ? D(592, 367) : D(721, 362);
        dragHint(1, a, b, 1, 1, 0, true);
    }
    if (heldPart >= 1 && dustbinState == 2) {
        kit::playOnce("tool_fly_back copy.mp3");
        carPart[heldPart]->setPosition(pickPoint);
        dustbinState = 1;
        binHint();
    }
    for (int i = 0; i < 4; ++i) {
        if (pieceFlag[size_t(i)] != 1) continue;
        pieceFlag[size_t(i)] = 0;
        kit::playOnce("tool_fly_back copy.mp3");
        // pieceFlag counts in test order while carPart uses file numbers, so kPieces translates: i
        // = 3 puts back carPart[8].
        carPart[kPieces[i]]->setPosition(pickPoint);
        hand[1]->runAction(repeatForever(sequence({moveTo(1, D(893, 261)), show(), delay(0.5f), moveTo(1, D(499, 406)),
                                                   delay(0.5f), hide(), delay(0.5f)})));
    }
}

void Car_View::partReleases() {
    for (int k = 1; k <= 4; ++k) {
        // Each crane part owns three states and is in hand at the middle one: 1, 4, 7 and 10 for k
        // = 1 to 4. Letting go of part 2 takes 4 back to 3, which no later k matches.
        if (cranePartState != 3 * (k - 1) + 1) continue;
        cranePartState -= 1;
        kit::playOnce("tool_fly_back copy.mp3");
        partCrane->setPosition(pickPoint);
        // The part must return along with its crane, to the spot where it hung after sliding in.
        cranePart[k]->setPosition(D(kHang[k].x, kHang[k].y));
        dragHint(2, D(674, 556), D(kCraneHintEnd[k].x, kCraneHintEnd[k].y), 1, 1, 0, true);
    }
    // A panel part back to the panel: its pick copy stands in for the thumbnail from now on.
    auto flyHome = [&](Sprite* use, Sprite* copy, int& state, int inHand) {
        return letGo(use, copy, pickPoint, state, inHand);
    };
    if (flyHome(bearingUse[1], bearingCopy[1], bearingState, 1)) dragHint(1, D(420, 80), D(361, 225), 1, 1, 0, true);
    if (flyHome(bearingUse[2], bearingCopy[2], bearingState, 3)) dragHint(1, D(420, 80), D(761, 213), 1, 1, 0, true);
    if (flyHome(tyreUse[1], tyreCopy[1], tyreState, 1)) dragHint(1, D(513, 86), D(354, 220), 1, 1, 0, true);
    if (flyHome(tyreUse[2], tyreCopy[2], tyreState, 3)) dragHint(1, D(513, 86), D(752, 216), 1, 1, 0, true);
    if (flyHome(frontBumperUse, frontBumperCopy, frontBumperState, 1)) dragHint(1, D(619, 81), D(271, 223), 1, 1, 0, true);
    if (flyHome(rearBumperUse, rearBumperCopy, rearBumperState, 1)) dragHint(1, D(705, 79), D(868, 223), 1, 1, 0, true);
    if (flyHome(handleUse[1], handleCopy[1], handleState, 1)) dragHint(1, D(797, 82), D(534, 296), 1, 1, 0, true);
    if (flyHome(handleUse[2], handleCopy[2], handleState, 3)) dragHint(1, D(797, 82), D(691, 298), 1, 1, 0, true);
    if (letGo(sprayUse, sprayThumb, pickPoint, sprayState, 1, &spraySoundId)) {
        // letGo stops only the sound, so the spray cloud has to be hidden separately.
        sprayParticle->setVisible(false);
        dragHint(1, D(363, 87), D(465, 235), 1, 1, 0, true);
    }
    for (size_t i = 0; i < fit.size(); ++i) {
        // Row i of kFit belongs to fit[i] and fitFlag[i], so the three must keep the same order.
        const FitPlace& f = kFit[i];
        if (flyHome(fit[i].use, fit[i].copy, fitFlag[i], 1))
            dragHint(1, D(f.a.x, f.a.y), D(f.b.x, f.b.y), 1, 1, 0, f.trail);
    }
    if (stickerFlag == 1) {
        stickerFlag = 0;
        carSticker[pickedSticker]->setOpacity(254);
    }
}
