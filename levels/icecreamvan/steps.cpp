// Ice-cream-van level: the stage chain. toolCome (plate in) brings the plate, the stage's
// thumbnail and its hint; toolGo (plate out) takes them away, swaps finished pictures, closes or
// opens popups and chains the next plate in.
#include <functional>

#include "levels/icecreamvan/level.h"
#include "levels/icecreamvan/nodes.h"
#include "levels/kit/moves.h"
#include "levels/kit/step_call.h"

using namespace van;

namespace {

using Fn = std::function<void()>;

// The node moves to `to` in `seconds`, then `then` runs (if given). The move replaces the node's
// last move of the same purpose (`tag`), so a plate called back while it leaves ends in its slot.
void moveThen(eng::Node* n, int tag, float seconds, eng::Vec2 to, Fn then = {}) {
    // Only a non-empty `then` is wrapped in a call, since invoking an empty std::function throws.
    // The call is part of the same sequence as the move, so a move that is replaced before it ends
    // does not run its `then`.
    if (then)
        kit::moveReplacing(n, tag, eng::sequence({eng::moveTo(seconds, to), eng::call(std::move(then))}));
    else
        kit::moveReplacing(n, tag, eng::moveTo(seconds, to));
}

// Waits, plays the sound, runs `mid` (if given), scales to `scale` in 0.2 s, then `then`.
void popupAfter(eng::Node* popup, float wait, const char* sound, float scale, Fn mid = {}, Fn then = {}) {
    // The null defaults of `mid` and `then` are left out of the list rather than queued. Count the
    // 0.2 s scaling when timing a follow-up: with a wait of 1.1 s, `mid` runs at 1.1 s and `then`
    // at 1.3 s.
    std::vector<eng::Action*> steps = {eng::delay(wait), kit::playAction(sound)};
    if (mid) steps.push_back(eng::call(std::move(mid)));
    steps.push_back(eng::scaleTo(0.2f, scale));
    if (then) steps.push_back(eng::call(std::move(then)));
    popup->runAction(eng::sequence(steps));
}

}  // namespace

namespace {
void plateSlideIn(eng::Node* plate) { moveThen(plate, kit::kPlateTag, 1, P(kPlateInX, kPlateY)); }
}  // namespace

// `s` carries a whole stage number from 1 to 20 and is compared exactly, so one branch runs per
// call. Where a tool has a ready flag, the closure sets it to 1 only after the 1 s slide.
// onTouchBegan asks for exactly 1 and raises it to 2, so the tool cannot be taken early or twice.
void VanView::toolCome(float s) {
    stage_ = "plate in " + std::to_string(int(s));
    // A pick in onTouchBegan starts its particles at the probe's position, so this parked point is
    // where they begin unless the probe has moved since.
    tipProbe->setPosition(probePark());
    kit::playOnce(kPlateSound);

    // Plate and thumbnail slide in for 1 s; the closure runs when the thumbnail is in its slot.
    auto plateIn = [this](eng::Sprite* thumb, float x, float y, Fn then = {}) {
        plateSlideIn(toolPlate);
        moveThen(thumb, kit::kMoveTag, 1, P(x, y), std::move(then));
    };
    auto ringsVisible = [this] {
        for (auto* r : screwRings) r->setVisible(true);
    };

    if (s == 1) {
        handoneway(2);
        plateIn(jackThumb, 297.464722f, 153.600204f);
    }
    if (s == 2) {
        ringsVisible();
        // acidRound tells onTouchBegan which job the pick belongs to: 0 sets acidInHand, while the
        // 1 given in stage 4 sets acidSecondInHand.
        plateIn(acidThumb, 201.013977f, 146.400177f, [this] { acidRound = 0, acidReady = 1; });
    }
    if (s == 3) {
        ringsVisible();
        plateIn(wrenchThumb, 219.943558f, 84.000191f, [this] { wrenchRound = 0, wrenchReady = 1; });
    }
    if (s == 4) {
        handoneway(5);
        plateIn(acidThumb, 201.013977f, 146.400177f, [this] { acidRound = 1, acidReady = 1; });
    }
    if (s == 5) {
        handoneway(5);
        // There is no ready flag for this tool; onTouchBegan checks brushInHand and kit::takeable
        // instead.
        plateIn(brushThumb, 228.056229f, 114.000214f);
    }
    if (s == 6) {
        handoneway(5);
        plateIn(hoseThumb, 232.563278f, 126.000206f, [this] { hoseReady = 1; });
    }
    if (s == 7) {
        handoneway(6);
        // Set at once and not after the slide, so the wheel middle can be tapped while the bin is
        // still coming in. This stage has no plate.
        wheelJunkState = 1;
        // The bin is two nodes. They need the same target and duration, here and in toolGo(7), to
        // stay together.
        moveThen(dustbin, kit::kStageTag, 1, P(149.633667f, 84.000191f));
        moveThen(dustbinFront, kit::kStageTag, 1, P(149.633667f, 84.000191f));
    }
    if (s == 8) {
        handoneway(8);
        plateIn(glueThumb, 228.056229f, 97.200226f);
    }
    if (s == 9) {
        handoneway(8);
        plateIn(tapeThumb, 219.943558f, 92.400154f, [this] { tapeReady = 1; });
    }
    if (s == 10) {
        handoneway(5);
        plateIn(newMiddleThumb, 219.943558f, 92.400154f);
    }
    if (s == 11) {
        // Four thumbnails share this plate, so plateIn, which takes a single one, is not used. The
        // shadows here and the rings in stage 12 both take screwPoint(i), which keeps them on the
        // same spots.
        plateSlideIn(toolPlate);
        for (int i = 0; i < 4; ++i) {
            moveThen(newScrewThumbs[i], kit::kMoveTag, 1, newScrewSlot(i));
            screwShadows[i]->setPosition(screwPoint(i));
        }
    }
    if (s == 12) {
        // The wrench's second job: round 1 makes the pick set wrenchTightenInHand instead of
        // wrenchInHand.
        plateIn(wrenchThumb, 219.943558f, 84.000191f, [this] { wrenchRound = 1, wrenchReady = 1; });
        for (int i = 0; i < 4; ++i) {
            newScrewRings[i]->setVisible(true);
            newScrewRings[i]->setPosition(screwPoint(i));
        }
    }
    if (s == 13) {
        handoneway(9);
        plateIn(airPumpThumb, 216.337906f, 129.600204f);
    }
    // The 1.5 s check comes 0.5 s after the spray becomes ready, so spraying may already have
    // begun. An opacity of 250 or more counts as full.
    if (s == 14) {
        // A spot already sprayed full by then gets no ring.
        for (int k = 0; k < 3; ++k)
            kit::closeIfStill(this, 1.5f, [this, k] { return insideSplashes[k]->getOpacity() < 250; },
                              [this, k] { insideRings[k]->setVisible(true); });
        plateIn(sprayThumb, 216.337906f, 129.600204f, [this] { sprayRound = 0, sprayReady = 1; });
    }
    if (s == 15) {
        // No spot is skipped here, so rings that stage 14 left hidden show now as well.
        for (auto* r : insideRings) r->setVisible(true);
        plateIn(towelThumb, 222.647781f, 87.600197f, [this] { towelRound = 0; });
    }
    if (s == 16) {
        handoneway(12);
        plateIn(dryerThumb, 220.844971f, 108.000206f, [this] { dryerReady = 1; });
    }
    if (s == 17) {
        handoneway(12);
        // Until the towel lands towelRound keeps its old value, and a tap in that second is
        // checked against the flag of that earlier round.
        plateIn(towelThumb, 222.647781f, 87.600197f, [this] { towelRound = 1; });
    }
    if (s == 18) {
        handoneway(14);
        plateIn(sprayThumb, 216.337906f, 129.600204f, [this] { sprayRound = 1, sprayReady = 1; });
        sprayThumb->setOpacity(255);
    }
    if (s == 19) {
        handoneway(14);
        plateIn(brush2Thumb, 226.253433f, 102.000206f);
    }
    if (s == 20) {
        handoneway(14);
        uvRing->setVisible(true);
        plateIn(uvThumb, 209.126648f, 93.600182f, [this] { uvReady = 1; });
    }
}

// Stage numbers match toolCome only up to 17. Calls 18 and 19 just move popups on, so the later
// tools are shifted by two: toolGo(20) removes the spray of toolCome(18), 21 the brush of 19 and
// 22 the lamp thumbnail of 20. Check both functions before renumbering.
void VanView::toolGo(float s) {
    stage_ = "plate out " + std::to_string(int(s));
    kit::playOnce(kPlateSound);

    auto plateOut = [this](Fn then = {}) {
        moveThen(toolPlate, kit::kPlateTag, 1, P(kOffX, kPlateY), std::move(then));
    };
    // The used thumbnail shows again and leaves to x = -200 at its slot's height.
    auto thumbOut = [](eng::Sprite* thumb, float y, Fn then = {}) {
        thumb->setVisible(true);
        moveThen(thumb, kit::kMoveTag, 1, P(kOffX, y), std::move(then));
    };
    // `next` is captured by value because the closure runs about 1 s later, after toolGo has
    // returned. By then the plate's own exit is ending too; toolCome moves it under the same tag,
    // so a leftover exit is replaced.
    auto chain = [this](float next) { return [this, next] { toolCome(next); }; };
    auto acidReset = [this] {
        // Stage 4 relies on this reset: onTouchBegan restores the picture itself only when
        // acidRound is 0.
        acidUse->stopAllActions();
        acidUse->setTexture("Acid_use_van.png");
    };

    // Nothing is chained here. The next plate waits for the tap on brokenWheel, which calls
    // toolCome(2).
    if (s == 1) plateOut();
    if (s == 2) {
        plateOut();
        thumbOut(acidThumb, 146.400177f, chain(3));
        acidReset();
    }
    if (s == 3) {
        plateOut();
        thumbOut(wrenchThumb, 84.000191f, chain(4));
    }
    if (s == 4) {
        plateOut();
        thumbOut(acidThumb, 146.400177f, chain(5));
        acidReset();
    }
    if (s == 5) {
        plateOut();
        thumbOut(brushThumb, 114.000214f, chain(6));
    }
    if (s == 6) {
        plateOut();
        thumbOut(hoseThumb, 126.000206f, chain(7));
    }
    if (s == 7) {
        moveThen(dustbin, kit::kStageTag, 1, P(kOffX, 84.000191f));
        // Only one of the two bin nodes carries the closure, so it runs once. From then on a tap
        // on wheelHole opens the tube popup.
        moveThen(dustbinFront, kit::kStageTag, 1, P(kOffX, 84.000191f), [this] { tubeReady = 1; });
        handoneway(7);
    }
    if (s == 8) {
        plateOut();
        thumbOut(glueThumb, 97.200226f, chain(9));
    }
    if (s == 9) {
        plateOut();
        // Opens the two taps on wheelHole in onTouchBegan; the second of them calls toolCome(10).
        thumbOut(tapeThumb, 92.400154f, [this] { tubeTapReady = 1; });
        kit::playOnce(kPopupClose);
        tapeStrip->setPosition(P(2000, 100));
        tubePopup->runAction(eng::scaleTo(0.2f, 0));
        wheelHole->setTexture("tube_ani_1_van.png");
        handoneway(7);
    }
    // No thumbnail leaves in stages 10 and 11, so the chain hangs on the plate's move.
    if (s == 10) plateOut(chain(11));
    if (s == 11) plateOut(chain(12));
    if (s == 12) {
        plateOut();
        thumbOut(wrenchThumb, 84.000191f, chain(13));
    }
    if (s == 13) {
        plateOut();
        moveThen(airPumpPopup, kit::kStageTag, 1, P(2000, 100));
        // The 1.1 s wait lets the pump popup finish its 1 s exit first. The screws are taken away
        // just as the wheel popup starts to shrink.
        for (auto* u : newScrewUses) u->runAction(eng::sequence({eng::delay(1.1f), eng::place(P(2000, 100))}));
        brokenWheel->setTexture("fix_wheel_van.png");
        popupAfter(wheelPopup, 1.1f, kPopupClose, 0, {}, [this] {
            // Reached at 1.3 s, with the popup closed. State 3 is what lets onTouchBegan accept
            // the second tap on the jack handle.
            handleState = 3;
            handoneway(15);
        });
    }
    if (s == 14) {
        plateOut();
        thumbOut(sprayThumb, 129.600204f, chain(15));
    }
    if (s == 15) {
        plateOut();
        thumbOut(towelThumb, 87.600197f, [this] { acTowelReady = 1; });
        // The ring is in place at once, but its tap counts only after acTowelReady turns 1, when
        // the towel has left. The dryer ring in stage 17 works the same way.
        towelRing->setPosition(P(822.986023f, 486.000366f));
        handoneway(11);
    }
    if (s == 16) {
        plateOut();
        thumbOut(dryerThumb, 108.000206f, chain(17));
    }
    if (s == 17) {
        plateOut();
        thumbOut(towelThumb, 87.600197f, [this] { acDryerReady = 1; });
        kit::playOnce(kPopupClose);
        acPopup->runAction(eng::scaleTo(0.2f, 0));
        dryerRing->setPosition(P(513.802795f, 391.200287f));
        handoneway(13);
    }
    if (s == 18) {
        popupAfter(wirePopup, 1.1f, kPopupClose, 0);
        popupAfter(batteryPopup, 2, kPopupOpen, design_, [this] {
            if (plugReady == 1) handoneway(16);  // unless the plug is in the hand or in already
        });
        // Set now, while the hint above is decided 2 s later; a pick in between raises this to 2
        // and the hint is dropped.
        plugReady = 1;
    }
    if (s == 19) {
        popupAfter(batteryPopup, 1, kPopupClose, 0);
        // The headlight indicator lies under the inside popup: it is tapped once that closes.
        closings.after(this, 2, [this] { popupAfter(insidePopup, 0, kPopupClose, 0); });
        // The indicator is placed right away; onTouchBegan ignores it while closings is busy.
        headlightPopupIndicator->setPosition(P(215.436508f, 332.400299f));
    }
    if (s == 20) {
        plateOut();
        thumbOut(sprayThumb, 129.600204f, chain(19));
    }
    if (s == 21) {
        plateOut();
        thumbOut(brush2Thumb, 102.000206f, chain(20));
    }
    if (s == 22) {
        plateOut();
        thumbOut(uvThumb, 93.600182f);
        // Passed as `mid`, so the button arrives at 1 s, before the popup shrinks. The popup is
        // closed at 1.2 s and the end particle follows at 1.5 s.
        popupAfter(headlightPopup, 1, kPopupClose, 0, [this] { nextButton->setPosition(P(963, 703)); });
        scheduleOnce([this](float dt) { ViewEndParticle(dt); }, 1.5f, "viewEnd");
    }
}
