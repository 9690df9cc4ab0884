// Touch moved: drags, the welding traces, the spray rub and fits.
#include <algorithm>

#include "levels/car/level.h"
#include "levels/car/nodes.h"
#include "levels/kit/rub_bar.h"
#include "levels/kit/sound.h"

using namespace eng;
using namespace car;

namespace {

// A drop rect of unscaled size at a design point.
Rect dropRect(float x, float y, float w, float h) { return Rect(D(x, y), Size(w, h)); }

// One weld cut, in design points that toolDrags converts with D. spark must hold exactly one point
// more than sparkTime, because the leg to point i takes sparkTime[i - 1]. Times count in seconds
// from the start of the cut.
struct CutLine {
    Vec2 corner;
    std::vector<Vec2> tool;        // the use sprite's trace, 1 s a leg
    std::vector<Vec2> spark;       // the spark's points; the first reached in 0.1 s
    std::vector<float> sparkTime;  // durations of the legs after the first point
    // lineEnd is the 0.2 s lead plus one second per tool point: 6 points give 6.2, 5 give 5.2.
    // thumbBack is flyBack plus the 0.5 s flight to pickPoint, as with 6.5 and 7 in the third
    // line.
    float lineEnd, flyBack, thumbBack;
    // Car part number and the point it drops to. The three lists together name parts 1 to 16 once
    // each; part 17 comes off with the screw instead.
    std::vector<std::pair<int, Vec2>> falls;
    float fallAt;
};

// k must be 1, 2 or 3; it is not checked, and another value would index outside the table.
const CutLine& cutLineData(int k) {
    static const CutLine lines[3] = {
        {{382, 372},
         {{629, 259}, {658, 212}, {670, 180}, {657, 144}, {662, 79}, {668, 19}},
         {{379, 366}, {411, 322}, {420, 290}, {411, 261}, {420, 133}},
         {1, 1, 2, 2},
         6.2f, 6.2f, 6.7f,
         {{16, {323, 114}}, {3, {238, 199}}, {4, {373, 126}}, {2, {365, 135}}, {15, {357, 302}}},
         7},
        {{530, 360},
         {{774, 252}, {794, 240}, {799, 148}, {790, 90}, {782, 9}},
         {{527, 357}, {546, 352}, {553, 264}, {543, 190}, {537, 120}},
         {1.3f, 2, 1, 1},
         5.2f, 5.2f, 5.7f,
         {{10, {466, 279}}, {11, {519, 255}}, {12, {454, 225}}, {13, {474, 196}}, {5, {393, 218}}},
         6},
        {{651, 356},
         {{896, 249}, {930, 201}, {943, 168}, {945, 93}, {914, 61}, {907, 16}},
         {{643, 364}, {682, 306}, {698, 265}, {698, 207}, {662, 164}, {662, 123}},
         {1.3f, 1.3f, 1.3f, 1, 1},
         6.2f, 6.5f, 7,
         {{6, {478, 87}}, {7, {503, 272}}, {8, {508, 207}}, {9, {630, 196}}, {1, {576, 122}}, {14, {563, 183}}},
         7},
    };
    return lines[k - 1];
}

// Crane parts: finger offset, lowest y, landing point, celebration, what follows.
struct CranePart {
    Vec2 offset;
    // The part's y while the crane is held at its lowest, 480. It is not simply 480 plus the
    // offset: for the first part that sum is 125, the table says 132.
    float lowestY;
    Vec2 land;
};
// Entry 0 is empty so that the index matches cranePart and craneShadow, which are numbered from 1.
const CranePart kCraneParts[5] = {
    {}, {{-60, -355}, 132, {500, 300}}, {{0, -355}, 132, {420, 294}}, {{0, -355}, 132, {576, 296}},
    {{0, -275}, 207, {477, 193}},
};
}  // namespace

// touchPoint is stored first, in this layer's coordinates, because both drag groups read it
// instead of the touch.
void Car_View::onTouchMoved(Touch* t) {
    touchPoint = convertToNodeSpace(t->getLocation());
    toolDrags();
    partDrags();
}

// Runs on every move, so each drop must fire only once. The state leaves its "in hand" value as
// soon as the target is met, and several sprites also drop their opacity from 255 to 254 or less,
// a change too small to see that serves as a "done" mark.
void Car_View::toolDrags() {
    auto& audio = AudioEngine::instance();
    // Step 1: the crane lifts the car off the cart.
    if (craneFlag == 1) {
        crane->setPosition(touchPoint);
        // The crane follows the finger but never hangs below design y 480.
        if (crane->getPositionY() <= D(0, 480).y) crane->setPositionY(D(0, 480).y);
        if (crane->getBoundingBox().intersects(dropRect(648, 673, 100, 100))) {
            craneFlag = 2;
            crane->setPosition(D(648, 673));
            kit::playOnce("item_placed copy.mp3");
            audio.resume(craneDriveId);
            // Crane and wreck share one timeline: wait 1 s, rise for 1 s, hang 2.5 s, sink for 1
            // s. At 5.5 s the wreck hides and the screw and 17 loose parts appear in its place, so
            // these delays must change together.
            crane->runAction(sequence({delay(1), moveTo(1, D(655, 768)), delay(2.5f), moveTo(1, D(647, 612)), delay(1),
                                       moveTo(0.5f, pickPoint), moveTo(0.5f, D(1200, 764)),
                                       call([this] { kit::stopSound(craneDriveId); })}));
            wreck->runAction(sequence({delay(1), moveTo(1, D(530, 390)), delay(2.5f), moveTo(1, D(525, 238)), hide()}));
            screw->runAction(sequence({delay(5.5f), show()}));
            for (int d = 1; d <= 17; ++d) carPart[d]->runAction(sequence({delay(5.5f), show()}));
            plateOutAfter(2.3f, 2);
        }
    }
    // Step 3: the wrench turns out the screw.
    if (wrenchFlag == 1) {
        wrenchUse->setPosition(touchPoint);
        targetBox->setPosition(touchPoint + D(30, 0));
        // The box 30 points right of the finger does the touching, not the wrench sprite. The
        // opacity test fails once the screw has been set to 254.
        if (targetBox->getBoundingBox().intersects(screw->getBoundingBox()) && screw->getOpacity() == 255) {
            wrenchFlag = 2;
            screw->setOpacity(254);
            after(0.5f, [this] { AudioEngine::instance().resume(wrenchSoundId); });
            wrenchUse->setPosition(D(724, 146));
            wrenchUse->runAction(repeat(rotateTo(2, 720), 2));
            wrenchUse->runAction(sequence({delay(5), moveTo(0.5f, pickPoint), hide()}));
            screw->runAction(repeat(rotateBy(2, 360), 2));
            // The 4 s wait matches the two 2 s turns running beside it, so the screw drops only
            // when it is fully out, and the sound stops as it lands at 5 s.
            screw->runAction(sequence({delay(4), moveTo(1, D(725, -855)), call([this] {
                                           kit::stopSound(wrenchSoundId);
                                           kit::playOnce("screw_putdown.mp3");
                                       })}));
            Sprite* part = carPart[17];
            part->runAction(sequence({delay(6.2f), call([part] {
                                          Action* turn = repeatForever(rotateBy(1, 360));
                                          // The spin has no end of its own; the tag lets it be
                                          // found and stopped separately from the part's other
                                          // actions.
                                          turn->setTag(kTurnTag);
                                          part->runAction(turn);
                                      }),
                                      moveTo(1, D(1100, 160))}));
            wrenchThumb->runAction(sequence({delay(5.5f), show()}));
            okParticle->setPosition(D(726, 146));
            celebrate(okParticle, D(726, 146), 6.5f);
            plateOutAfter(8, 4);
        }
    }
    // Step 5: the welding tool, cut lines in order.
    if (weldFlag == 1) {
        // The box marks the tool's working tip, up and to the left of the finger. It follows the
        // finger itself, even where the tool is held at y 400 below.
        targetBox->setPosition(touchPoint + D(-240, 105));
        weldUse->setPosition(touchPoint);
        if (weldUse->getPositionY() >= D(0, 400).y) weldUse->setPositionY(D(0, 400).y);
        for (int k = 1; k <= 3 && weldFlag == 1; ++k) {
            const CutLine& line = cutLineData(k);
            if (!targetBox->getBoundingBox().intersects(dropRect(line.corner.x, line.corner.y, 50, 50)) ||
                weldUse->getOpacity() != 256 - k)
                continue;
            cutLines += 1;
            weldFlag = 2;
            audio.resume(weldSoundId);
            cutStart[k]->stopAllActions();
            cutStart[k]->setVisible(false);
            weldUse->setOpacity(uint8_t(255 - k));
            // The 0.2 s lead lets the spark reach its first point, at 0.1 s, before the tool
            // moves.
            std::vector<Action*> trace = {delay(0.2f)};
            for (Vec2 p : line.tool) trace.push_back(moveTo(1, D(p.x, p.y)));
            weldUse->runAction(sequence(trace));
            std::vector<Action*> spark = {moveTo(0.1f, D(line.spark[0].x, line.spark[0].y)), show()};
            for (size_t i = 1; i < line.spark.size(); ++i)
                spark.push_back(moveTo(line.sparkTime[i - 1], D(line.spark[i].x, line.spark[i].y)));
            spark.push_back(hide());
            weldSpark->runAction(sequence(spark));
            after(line.lineEnd, [this, k] {
                cutLine[k]->setVisible(false);
                kit::stopSound(weldSoundId);
                randomSound();
                if (k < 3) weldFlag = 0;
            });
            weldUse->runAction(sequence({delay(line.flyBack), moveTo(0.5f, pickPoint), hide()}));
            after(line.thumbBack, [this, k] {
                weldThumb->setVisible(true);
                kit::playOnce("item_dust.mp3");
                // After the last line there is no next line to show or hint at, and cutLine[4]
                // would be out of range.
                if (k == 3) return;
                cutLine[k + 1]->setVisible(true);
                cutStart[k + 1]->setVisible(true);
                cutStart[k + 1]->runAction(repeatForever(rotateTo(2, 720)));
                if (k == 1) dragHint(1, D(378, 82), D(592, 367), 2, 2, 0, true);
                else dragHint(1, D(378, 82), D(721, 362), 2, 2, 0, true);
            });
            // The pieces cut loose fall 0.8 s after the line has ended: 7 against 6.2, or 6
            // against 5.2.
            for (const auto& [d, to] : line.falls)
                carPart[d]->runAction(sequence({delay(line.fallAt), moveTo(1, D(to.x, to.y))}));
            if (k == 3) {
                celebrate(jobEnd[2], D(493, 282), 7.5f);
                plateOutAfter(10, 6);
            }
        }
    }
    // Step 7: a car part into the dustbin.
    if (heldPart >= 1 && dustbinState == 2 && furnaceLoading <= 16) {
        Sprite* p = carPart[heldPart];
        p->setPosition(touchPoint);
        if (p->getBoundingBox().intersects(dustbinDropBox->getBoundingBox()) && p->getOpacity() == 255) {
            dustbinState = 3;
            p->setPosition(D(808, 259));
            furnaceLoading += 1;
            // Marks the part as binned, so it fails the 255 test if it is held again.
            p->setOpacity(254);
            p->runAction(spawn({rotateBy(1, 360), scaleTo(0.5f, 0.5f * designScale())}));
            // The part hides after 0.5 s, halfway through its one-second turn, and only then is
            // the bin free for the next one.
            p->runAction(sequence({moveTo(0.5f, D(845, 219)), call([this] {
                                       kit::playOnce("trash.mp3");
                                       randomSound();
                                   }),
                                   hide(), call([this] { dustbinState = 1; })}));
            // 16 is the number of parts the three cuts released, so the floor is now empty.
            if (furnaceLoading == 16) {
                celebrate(jobEnd[3], D(420, 415), 2);
                plateOutAfter(3.5f, 8);
            }
        }
    }
    // Step 9: a piece into the furnace.
    for (int i = 0; i < 4; ++i) {
        // Flag i belongs to car part kPieces[i]: 1 while it is in hand, 2 once it is in the
        // furnace. The jump to 2 also keeps pieceCount from counting a piece twice.
        if (pieceFlag[size_t(i)] != 1) continue;
        Sprite* p = carPart[kPieces[i]];
        p->setPosition(touchPoint);
        if (!p->getBoundingBox().intersects(furnaceBack->getBoundingBox())) continue;
        pieceFlag[size_t(i)] = 2;
        p->setOpacity(253);
        pieceCount += 1;
        const Vec2 end = kPieces[i] == 15 ? D(384, 467) : D(384, 465);
        // The moves add up to 2.3 s (0.3 + 0.5 + 0.5 + 1), so the celebration at 2.5 s starts just
        // after the piece has vanished.
        p->runAction(sequence({moveTo(0.3f, D(407, 537)), rotateBy(0.5f, 360), scaleTo(0.5f, 0.5f * designScale()),
                               kit::playAction("item_dust.mp3"), moveTo(1, end), hide()}));
        celebrate(okParticle, D(407, 537), 2.5f);
        if (pieceCount == 4) {
            // One past the count of binned parts, so this value cannot be reached by filling the
            // bin.
            furnaceLoading = 17;
            // The start tap waits for step 10's plate out to put the box on the furnace button: a
            // tap where the box stood (unseen) must not start the furnace early.
            targetBox->setPosition(D(2000, 2000));
            celebrate(jobEnd[1], D(407, 537), 4);
            plateOutAfter(5, 10);
        }
    }
}

void Car_View::partDrags() {
    // New body parts on the crane.
    for (int k = 1; k <= 4; ++k) {
        // Each crane part has three states of its own, and the first means in hand: 1, 4, 7 and 10
        // for parts 1 to 4. A fit adds one, for example 4 to 5.
        if (cranePartState != 3 * (k - 1) + 1) continue;
        const CranePart& c = kCraneParts[k];
        Sprite* part = cranePart[k];
        partCrane->setPosition(touchPoint);
        part->setPosition(touchPoint + D(c.offset.x, c.offset.y));
        // The probe is placed before the height limit below, so it keeps following the finger when
        // the crane and part stop.
        craneProbe->setPosition(part->getPosition() + D(0, 10));
        if (partCrane->getPositionY() <= D(0, 480).y) {
            partCrane->setPositionY(D(0, 480).y);
            part->setPositionY(D(0, c.lowestY).y);
        }
        if (!craneProbe->getBoundingBox().intersects(targetBox->getBoundingBox()) || part->getOpacity() != 255) continue;
        cranePartState += 1;
        part->setOpacity(254);
        part->setPosition(D(c.land.x, c.land.y));
        kit::playOnce("select.mp3");
        craneShadow[k]->setVisible(false);
        partCrane->runAction(sequence({delay(1), moveTo(0.5f, pickPoint), moveTo(0.5f, D(1771, 768))}));
        ParticleSystem* particle = k == 4 ? flowerParticle : jobEnd[k];
        celebrate(particle, D(510, 396), 2.5f);
        // Parts 1 to 3 open steps 23, 25 and 27 directly with a plate in; the fourth closes the
        // crane work with the plate out of step 28.
        if (k < 4) plateInAfter(4, 21 + 2 * k);
        else plateOutAfter(4, 28);
    }

    // Panel parts that fit onto a drop rect or an outline shadow.
    auto fitPart = [&](Sprite* use, int& state, int inHand, const Rect& target, Sprite* shadow, Vec2 at, uint8_t mark) {
        if (state != inHand) return false;
        use->setPosition(touchPoint);
        if (!use->getBoundingBox().intersects(target)) return false;
        // Parts with an outline must still have opacity 255; those without one rely on state
        // alone.
        if (shadow && use->getOpacity() != 255) return false;
        state = inHand + 1;
        use->setOpacity(mark);
        use->setPosition(at);
        kit::playOnce("intersect_Ovrim.mp3");
        if (shadow) shadow->setVisible(false);
        okParticle->setPosition(at);
        celebrate(okParticle, at, 0.5f);
        return true;
    };
    // bearingState goes 1 to 2 here and 3 to 4 for the second bearing. The fit leaves 2, so the
    // second test cannot pass in the same move. Tyres and handles count the same way.
    if (fitPart(bearingUse[1], bearingState, 1, dropRect(273, 208, 10, 10), nullptr, D(273, 208), 254)) {
        bearingThumb[2]->runAction(sequence({delay(0.8f), show(), call([this] { bearingThumb[2]->setOpacity(255); })}));
        after(0.5f, [this] { dragHint(1, D(420, 80), D(761, 213), 0.8f, 2, 0, true); });
    }
    if (fitPart(bearingUse[2], bearingState, 3, dropRect(682, 208, 10, 10), nullptr, D(682, 208), 254)) {
        after(0.8f, [this] {
            tyreThumb[1]->setOpacity(255);
            dragHint(1, D(513, 86), D(354, 220), 0.8f, 2, 0, true);
        });
        plateOutAfter(2, 30);
    }
    if (fitPart(tyreUse[1], tyreState, 1, dropRect(274, 204, 10, 10), nullptr, D(274, 204), 254)) {
        tyreThumb[2]->runAction(sequence({delay(0.8f), show(), call([this] { tyreThumb[2]->setOpacity(255); })}));
        after(0.5f, [this] { dragHint(1, D(513, 86), D(752, 216), 0.8f, 2, 0, true); });
    }
    if (fitPart(tyreUse[2], tyreState, 3, dropRect(681, 204, 10, 10), nullptr, D(681, 204), 254)) plateOutAfter(0.5f, 32);
    if (fitPart(frontBumperUse, frontBumperState, 1, frontBumperShadow->getBoundingBox(), frontBumperShadow,
                D(191, 226), 253))
        plateOutAfter(0.5f, 34);
    if (fitPart(rearBumperUse, rearBumperState, 1, rearBumperShadow->getBoundingBox(), rearBumperShadow, D(794, 226),
                253))
        plateOutAfter(0.5f, 36);
    if (fitPart(handleUse[1], handleState, 1, dropRect(465, 296, 10, 10), handleShadow[1], D(465, 296), 254)) {
        after(0.5f, [this] { dragHint(1, D(797, 82), D(691, 298), 0.8f, 2, 0, true); });
        plateInAfter(0.8f, 39);
    }
    if (fitPart(handleUse[2], handleState, 3, dropRect(621, 296, 10, 10), handleShadow[2], D(621, 296), 254))
        plateOutAfter(0.8f, 40);

    // Step 41: the spray paints the new body.
    if (sprayState == 1) {
        sprayUse->setPosition(touchPoint);
        sprayParticle->setPosition(touchPoint + D(0, 80));
        // Paint builds up only while the can overlaps the body, one opacity step per move event,
        // so holding still adds nothing.
        if (sprayUse->getBoundingBox().intersects(paintedBody->getBoundingBox()) && paintedBody->getOpacity() != 255) {
            AudioEngine::instance().resume(spraySoundId);
            rubFrame->setVisible(true);
            rubBar->setVisible(true);
            rubBar->setPercentage(std::min(100.0f, kit::rubStep(rubBar->getPercentage(), 0.4048)));
            Sprite* painted[5] = {paintedBody, paintedFront, paintedRear, paintedHandle[1], paintedHandle[2]};
            // The body's opacity decides for all five sprites. It last rises from 250 to 251, and
            // the next overlapping move takes the finishing branch, so it never wraps past 255.
            if (paintedBody->getOpacity() <= 250) {
                for (Sprite* s : painted) s->setOpacity(uint8_t(s->getOpacity() + 1));
            } else if (paintedBody->getRotation() == 0) {
                for (Sprite* s : painted) {
                    // The one-degree tilt is a mark that the paint job is done: the branch
                    // requires a rotation of 0, so it cannot run twice.
                    s->setRotation(1);
                    s->setOpacity(255);
                }
                sprayState = 2;
                rubBar->setPercentage(100);
                kit::stopSound(spraySoundId);
                for (Node* n : {(Node*)sprayParticle, (Node*)rubFrame, (Node*)rubBar}) n->setVisible(false);
                celebrate(flowerParticle, D(504, 384), 2.5f);
                sprayUse->runAction(sequence({delay(0.5f), moveTo(0.5f, pickPoint), hide()}));
                sprayThumb->runAction(sequence({delay(1), show()}));
                plateOutAfter(2, 42);
            }
        }
    }

    // Steps 43-56: mirror, frames, lights, glass onto their outline shadows.
    for (size_t i = 0; i < fit.size(); ++i) {
        const FitPlace& f = kFit[i];
        if (fitPart(fit[i].use, fitFlag[i], 1, fit[i].shadow->getBoundingBox(), fit[i].shadow, D(f.land.x, f.land.y),
                    253))
            plateOutAfter(f.out, 44 + 2 * int(i));
    }

    // Step 57: the picked sticker follows the finger.
    if (stickerFlag == 1 && carSticker[pickedSticker]->getOpacity() == 255) carSticker[pickedSticker]->setPosition(touchPoint);
}
