// The odd-even step cycle: plate in opens an odd step, plate out closes an even one and chains on.
// A scheduled plate call carries the step it was made for, so a job finished before the previous
// call fired (which writes the counter again) cannot make that call run the wrong branch.
#include <algorithm>
#include <iterator>

#include "levels/car/level.h"
#include "levels/car/nodes.h"
#include "levels/kit/sound.h"
#include "levels/kit/step_call.h"

using namespace eng;
using namespace car;

namespace {

// Runs the level as a numbered sequence. toolCome slides in what an odd step needs and starts its
// hint, and toolOut clears it away after the even step; most even steps then schedule the next odd
// one. plateInAfter and plateOutAfter are the way forward: they write the shared counter at once
// and hand the step number to the delayed call. Entrances and exits are mirrored shifts of 1000
// units, so a node moved in by one step has to be moved back by the same amount.
struct MouldIn {
    int step, k, state;
};
// Steps rise by 2 and states by 4: step 15 gives index (15 - 11) / 2 = 2, so mould 3 starts at
// state 9.
constexpr MouldIn kMouldIn[4] = {{11, 1, 1}, {13, 2, 5}, {15, 3, 9}, {17, 4, 13}};

// Fit parts of panels 2 and 3: hint points, lead delay, trail, shadow delay.
struct FitHint {
    Vec2 a, b;
    float lead;
    bool trail;
    float shadowDelay;
};
// The first part of each panel waits, 3 seconds for panel 2 and 1 second for panel 3, to give the
// panel time to arrive. The others find it in place and start at once.
const FitHint kFitHints[7] = {
    {{365, 82}, {400, 304}, 3, false, 3}, {{486, 74}, {682, 349}, 0, true, 0},
    {{626, 84}, {543, 331}, 0, true, 0},  {{700, 86}, {266, 286}, 0, true, 0},
    {{763, 85}, {860, 290}, 0, true, 0},  {{466, 85}, {497, 336}, 1, false, 1},
    {{576, 91}, {675, 337}, 0, false, 0},
};

// Crane parts: drop box, hint end.
const Vec2 kCraneDrop[5] = {{}, {500, 312}, {422, 307}, {569, 308}, {480, 194}};
const Vec2 kCraneHintEnd[5] = {{}, {288, 385}, {316, 296}, {464, 285}, {299, 186}};

}  // namespace

void Car_View::plateInAfter(float d, int s) {
    // The counter changes now, not when the call fires, so during the delay it already names the
    // coming step.
    stepCounter = s;
    kit::scheduleStepCall(this, d, s, [this](int at) { toolCome(at); }, "ToolCome");
}

void Car_View::plateOutAfter(float d, int s) {
    stepCounter = s;
    kit::scheduleStepCall(this, d, s, [this](int at) { toolOut(at); }, "ToolOut");
}

// Takes whatever step is current when it fires; init uses it for step 1.
void Car_View::ToolCome(float) { toolCome(stepCounter); }
void Car_View::ToolOut(float) { toolOut(stepCounter); }

// --- plate effects ----------------------------------------------------------------------

void Car_View::panelArrive(Sprite* p) {
    p->runAction(sequence({moveBy(1, D(0, 1000)), kit::playAction("pop_up_open 2 copy.mp3"),
                           easeBackOut(scaleTo(1, 1))}));
}

void Car_View::panelDepart(Sprite* p) {
    // The reverse of the arrival in order but not in direction: the panel shrinks first, then
    // moves a further 1000 up.
    p->runAction(sequence({kit::playAction("popup_close.mp3"), easeBackOut(scaleTo(0, 0)), moveBy(1, D(0, 1000))}));
}

// An outline shadow pops in: optional wait, show, then (sound and `then`), then grows in 1 s.
void Car_View::popIn(Sprite* s, float wait, std::function<void()> then) {
    // The list is built by hand because the wait is optional: with 0 the shadow shows at once.
    std::vector<Action*> steps;
    if (wait > 0) steps.push_back(delay(wait));
    steps.push_back(show());
    // The callback is captured by value, since it runs after popIn has returned. An empty one is
    // allowed and skipped.
    steps.push_back(call([then] {
        kit::playOnce("pop_up_open 2 copy.mp3");
        if (then) then();
    }));
    steps.push_back(easeBackOut(scaleTo(1, 1)));
    s->runAction(sequence(steps));
}

// --- plate in --------------------------------------------------------------------------------------

void Car_View::toolCome(int s) {
    // Plate and thumbnail travel the same distance, so the tool seems to lie on the plate.
    auto plateIn = [this](Sprite* thumb) {
        toolPlate->runAction(sequence({moveBy(1, D(1000, 0)), kit::playAction("tool_comes in-1.mp3")}));
        moveX(thumb, 1000);
    };
    // A number without a case, such as 19 or 31, does nothing here.
    switch (s) {
    case 1: startIntro(); break;
    case 3:
        plateIn(wrenchThumb);
        dragHint(1, D(364, 79), D(788, 142), 1, 1, 0, true);
        break;
    case 5:
        plateIn(weldThumb);
        cutLine[1]->setVisible(true);
        cutStart[1]->setVisible(true);
        cutStart[1]->runAction(repeatForever(rotateTo(2, 720)));
        dragHint(1, D(365, 79), D(437, 364), 1, 1, 0, true);
        break;
    case 7:
        dustbinBack->runAction(sequence({moveBy(1, D(-1000, 0)), call([this] {
                                             kit::playOnce("tool_comes in-1.mp3");
                                             // The state opens only when the bin has arrived; a
                                             // part in hand is state 2, and letting go returns to
                                             // this 1.
                                             dustbinState = 1;
                                         })}));
        moveX(dustbinFront, -1000);
        binHint();
        break;
    case 9: {
        furnaceBody->runAction(sequence({moveBy(1, D(1000, 0)), kit::playAction("tool_comes in-1.mp3")}));
        for (Node* n : {(Node*)furnaceBack, (Node*)furnaceGear, (Node*)furnaceBase}) moveX(n, 1000);
        // The bin comes back two seconds later than the furnace, together with the pieces.
        dustbinBack->runAction(sequence({delay(2), moveBy(1, D(-1000, 0)), kit::playAction("tool_comes in-1.mp3")}));
        dustbinFront->runAction(sequence({delay(2), moveBy(1, D(-1000, 0))}));
        // Same order as kPieces, with to[i] as the landing point of pieces[i]. Shrinking for 0.5
        // seconds and waiting 1.5 makes the 2 seconds after which the bin starts, so piece 13
        // rides in beside it to (863, 219).
        const int pieces[4] = {13, 14, 15, 8};
        const Vec2 to[4] = {{863, 219}, {780, 180}, {790, 238}, {846, 189}};
        for (int i = 0; i < 4; ++i)
            carPart[pieces[i]]->runAction(sequence(
                {show(), scaleTo(0.5f, designScale()), delay(1.5f), moveTo(1, D(to[i].x, to[i].y))}));
        hand[1]->runAction(repeatForever(sequence(
            {delay(2), moveTo(1, D(893, 261)), show(), delay(0.5f), moveTo(1, D(499, 406)), delay(0.5f), hide()})));
        break;
    }
    case 11: case 13: case 15: case 17: {
        const MouldIn& m = kMouldIn[(s - 11) / 2];
        mouldState = m.state;
        int i = 0;
        for (Node* n : {(Node*)mouldStand, (Node*)mould[m.k], (Node*)mouldTapBox, (Node*)mouldBar[m.k]}) {
            // The end point is worked out before the slide runs, from the parked position: the
            // stand at x 1753 is recorded with 753 as its goal. Reading it during the slide would
            // give a wrong goal.
            mouldSlide[size_t(i++)] = {n, n->getPosition() + D(-1000, 0)};
            moveX(n, -1000);
        }
        tapHint(3, hand[3]->getPosition());
        break;
    }
    case 21: case 23: case 25: case 27: {
        // Step 23 gives k = 2 and state 3, the waiting state of the second part; picking it up
        // makes 4.
        const int k = (s - 21) / 2 + 1;
        if (s != 21) cranePartState = 3 * (k - 1);
        // The shared box is enlarged for the crane drops and stays so until step 28 resets it.
        targetBox->setScale(fill(1.5f).x, fill(1.5f).y);
        targetBox->setPosition(D(kCraneDrop[k].x, kCraneDrop[k].y));
        popIn(craneShadow[k], 0);
        // Crane and part need equal waits and moves, or the part would not hang from its hook on
        // the way in.
        partCrane->runAction(sequence({delay(1), moveBy(1, D(-1000, 0))}));
        cranePart[k]->runAction(sequence({delay(1), moveBy(1, D(-1000, 0))}));
        dragHint(2, D(674, 556), D(kCraneHintEnd[k].x, kCraneHintEnd[k].y), 1, 1, 1, true);
        break;
    }
    case 29: {
        panelArrive(panel[1]);
        // The shift is a plain vector, not D, because the thumbnails live in the panel's own
        // space: -931 becomes 69 there.
        auto rise = [](Sprite* t) { t->runAction(sequence({moveBy(1, Vec2(0, 1000)), easeBackOut(scaleTo(1, 1))})); };
        for (int i = 1; i <= 2; ++i) rise(bearingThumb[i]);
        for (int i = 1; i <= 2; ++i) rise(tyreThumb[i]);
        rise(frontBumperThumb);
        rise(rearBumperThumb);
        for (int i = 1; i <= 2; ++i) handleThumb[i]->runAction(sequence({moveBy(1, Vec2(0, 1000)), easeBackOut(scaleTo(1, 1))}));
        // Two seconds cover the rise and the growth, so the first bearing brightens when it can be
        // seen.
        after(2, [this] { bearingThumb[1]->setOpacity(255); });
        dragHint(1, D(420, 80), D(361, 225), 1, 1, 0, true);
        break;
    }
    case 33: case 35: {
        const bool front = s == 33;
        Sprite* shadow = front ? frontBumperShadow : rearBumperShadow;
        (front ? frontBumperThumb : rearBumperThumb)->setOpacity(255);
        popIn(shadow, 0);
        if (front) dragHint(1, D(619, 81), D(271, 223), 1, 1, 0, true);
        else dragHint(1, D(705, 79), D(868, 223), 1, 1, 0, true);
        break;
    }
    case 37: case 39: {
        const int i = s == 37 ? 1 : 2;
        handleThumb[i]->setOpacity(255);
        // The second handle's thumbnail shares its place with the first and was built hidden, so
        // it has to be shown as well as brightened.
        if (i == 2) handleThumb[2]->setVisible(true);
        popIn(handleShadow[i], 0);
        if (i == 1) dragHint(1, D(797, 82), D(534, 296), 1, 1, 0, true);
        break;
    }
    case 41:
        plateIn(sprayThumb);
        dragHint(1, D(363, 87), D(836, 214), 1, 1, 0, true);
        break;
    case 43: case 45: case 47: case 49: case 51: case 53: case 55: {
        // Step 49 gives part 3, the front light. The same index picks the hint row and the
        // sprites.
        const int i = (s - 43) / 2;
        const FitHint& h = kFitHints[i];
        // A panel arrives only with its first part, 43 for panel 2 and 53 for panel 3, and serves
        // the steps that follow.
        if (s == 43) panelArrive(panel[2]);
        if (s == 53) panelArrive(panel[3]);
        Sprite* thumb = fit[size_t(i)].thumb;
        // The thumbnail brightens in the same moment as its outline appears, showing which part
        // belongs there.
        popIn(fit[size_t(i)].shadow, h.shadowDelay, [thumb] { thumb->setOpacity(255); });
        dragHint(1, D(h.a.x, h.a.y), D(h.b.x, h.b.y), 1, 1, h.lead, h.trail);
        break;
    }
    case 57:
        // The stickers are not children of the panel, so they grow by their own actions, begun
        // once the panel has stopped rising.
        panel[4]->runAction(sequence({moveBy(1, D(0, 1000)), call([this] {
                                          kit::playOnce("pop_up_open 2 copy.mp3");
                                          for (int i = 1; i <= 4; ++i)
                                              carSticker[i]->runAction(sequence({show(), easeBackOut(scaleTo(1, 1))}));
                                      }),
                                      easeBackOut(scaleTo(1, 1))}));
        for (int i = 1; i <= 4; ++i) {
            Sprite* mark = stickerMark[i];
            mark->runAction(sequence({delay(3.5f), call([mark] { mark->setOpacity(255); })}));
        }
        hand[1]->runAction(repeatForever(sequence(
            {delay(3.5f), moveTo(1, D(394, 78)), show(), delay(0.5f), moveTo(1, D(577, 278)), delay(0.5f), hide()})));
        break;
    default: break;
    }
}

// --- plate out -------------------------------------------------------------------------------------

void Car_View::toolOut(int s) {
    auto plateAway = [this](Sprite* thumb) {
        moveX(toolPlate, -1000);
        moveX(thumb, -1000);
    };
    // Cases that do not call plateInAfter, such as 10, 18 and 30, leave the sequence standing
    // until something else advances it.
    switch (s) {
    case 2:
        AudioEngine::instance().resume(cartSoundId);
        moveX(cartBody, -1000, 3);
        for (int i = 1; i <= 4; ++i) {
            Sprite* w = cartWheel[i];
            // The intro ended the first turn, so each wheel needs a new one under the same tag,
            // which the callback can stop again.
            Action* turn = repeatForever(rotateBy(1, -360));
            turn->setTag(kTurnTag);
            w->runAction(turn);
            w->runAction(sequence({moveBy(3, D(-1000, 0)), call([this, w] {
                                       w->stopActionByTag(kTurnTag);
                                       kit::stopSound(cartSoundId);
                                   })}));
        }
        // Twice the three seconds the cart needs to leave, so the wrench plate comes in well after
        // it.
        plateInAfter(6, 3);
        break;
    case 4:
        plateAway(wrenchThumb);
        for (Sprite* n : {screw, carPart[17]}) {
            n->setVisible(false);
            moveX(n, -1000);
        }
        plateInAfter(2.1f, 5);
        break;
    case 6:
        plateAway(weldThumb);
        plateInAfter(2, 7);
        break;
    case 8: {
        moveX(dustbinBack, 1000);
        moveX(dustbinFront, 1000);
        const int pieces[4] = {13, 14, 15, 8};
        // The four furnace pieces take only their own move to their place off the screen: the
        // shared shift would add to it.
        for (int d = 1; d <= 17; ++d)
            if (std::find(std::begin(pieces), std::end(pieces), d) == std::end(pieces)) moveX(carPart[d], 1000, 3);
        // The first point is the step 9 landing point plus 1000, (1863, 219) against (863, 219),
        // so the piece waits just off the screen for its return.
        const Vec2 to[4] = {{1863, 219}, {1780, 180}, {1849, 136}, {1846, 189}};
        for (int i = 0; i < 4; ++i) carPart[pieces[i]]->runAction(moveTo(1, D(to[i].x, to[i].y)));
        plateInAfter(2, 9);
        break;
    }
    case 10:
        moveX(dustbinBack, 1000);
        moveX(dustbinFront, 1000);
        for (int d : {13, 14, 15, 8}) moveX(carPart[d], 1000);
        // The box now covers the furnace side instead of a car part, and the hint taps close to
        // it.
        targetBox->setPosition(D(82, 206));
        tapHint(1, D(153, 210));
        break;
    case 12: case 14: case 16: {
        // Step 14 gives mould 2. Stand, mould, tap box and bar leave together by the distance they
        // came in.
        const int k = (s - 10) / 2;
        for (Node* n : {(Node*)mouldStand, (Node*)mould[k], (Node*)mouldTapBox, (Node*)mouldBar[k]}) moveX(n, 1000);
        plateInAfter(2, s + 1);
        break;
    }
    case 18:
        mouldState = 20;
        // The last mould also takes the pouring stream and the tapping hand off the screen, as
        // nothing is left to fill.
        for (Node* n : {(Node*)mouldStand, (Node*)mould[4], (Node*)mouldTapBox, (Node*)pourStream, (Node*)hand[3],
                        (Node*)mouldBar[4]})
            moveX(n, 1000);
        targetBox->setPosition(D(82, 206));
        tapHint(1, D(153, 210));
        break;
    case 20:
        for (Node* n : {(Node*)furnaceBody, (Node*)furnaceBack, (Node*)furnaceGear, (Node*)furnaceBase,
                        (Node*)targetBox})
            moveX(n, -1000);
        plateInAfter(2, 21);
        break;
    case 28:
        targetBox->setScale(fill(1).x, fill(1).y);
        // Shadows and the empty crane go, but the hung parts stay, since they now form the car.
        for (int k = 1; k <= 4; ++k) moveX(craneShadow[k], -1000);
        moveX(partCrane, 1000);
        plateInAfter(2, 29);
        break;
    case 30:
        for (int i = 1; i <= 2; ++i) {
            bearingThumb[i]->runAction(moveBy(1, Vec2(-1000, 0)));
            moveX(bearingCopy[i], -1000);
        }
        break;
    case 32:
        for (int i = 1; i <= 2; ++i) {
            tyreThumb[i]->runAction(moveBy(1, Vec2(-1000, 0)));
            moveX(tyreCopy[i], -1000);
        }
        plateInAfter(0.5f, 33);
        break;
    case 34: case 36: {
        const bool front = s == 34;
        (front ? frontBumperThumb : rearBumperThumb)->runAction(moveBy(1, Vec2(-1000, 0)));
        moveX(front ? frontBumperShadow : rearBumperShadow, -1000);
        moveX(front ? frontBumperCopy : rearBumperCopy, -1000);
        // Shared by both bumpers: 34 leads to step 35 for the rear one and 36 to step 37 for the
        // first handle.
        plateInAfter(0.4f, s + 1);
        break;
    }
    case 40:
        panelDepart(panel[1]);
        jobEnd[3]->setPosition(D(495, 396));
        jobEnd[3]->setVisible(true);
        kit::playOnce("star_animation.mp3");
        randomSound();
        // The particles run without end, so they must be hidden here after their second on show.
        jobEnd[3]->runAction(sequence({delay(1), hide()}));
        for (int i = 1; i <= 2; ++i) {
            handleThumb[i]->runAction(moveBy(1, Vec2(-1000, 0)));
            moveX(handleCopy[i], -1000);
            moveX(handleShadow[i], -1000);
        }
        plateInAfter(1, 41);
        break;
    case 42:
        plateAway(sprayThumb);
        // The painted pictures lie on the same points and take over from these plain parts. Crane
        // part 4 has no painted twin and is left in place.
        for (Sprite* n : {cranePart[1], cranePart[2], cranePart[3], handleUse[1], handleUse[2]}) {
            n->setVisible(false);
            moveX(n, -1000);
        }
        plateInAfter(1, 43);
        break;
    case 44: case 46: case 48: case 50: case 52: case 54: case 56: {
        // Step 50 gives part 3, the one step 49 brought in.
        const FitPart& p = fit[size_t((s - 44) / 2)];
        for (Sprite* n : {p.thumb, p.copy, p.shadow}) n->setVisible(false);
        if (s == 52) panelDepart(panel[2]);
        if (s == 56) panelDepart(panel[3]);
        // After the last part the wait is a full second instead of 0.4, leaving panel 3 more time
        // to go before the stickers of step 57.
        plateInAfter(s == 56 ? 1.0f : 0.4f, s + 1);
        break;
    }
    default: break;
    }
}
