// Touch moved: whatever is in the hand follows the finger and is tested against its target.
// Placement jobs snap on the first overlap, rub jobs count overlapping moves down on an opacity,
// multi-part jobs count the parts fitted.
#include "levels/firetruck/level.h"
#include "levels/firetruck/nodes.h"
#include "levels/kit/fly_back.h"
#include "levels/kit/rub_bar.h"
#include "levels/kit/sound.h"

using namespace eng;
using namespace firetruck;

namespace {

constexpr double kRubStep = 0.4081;       // per move: 245 moves from opacity 255 end the job
constexpr double kScratchStep = 0.20405;  // per move on either scratch, two scratches per bar

// Compares the boxes as getBoundingBox returns them, with no conversion, so both nodes need
// positions in the same coordinate space. Visibility and opacity are not checked here.
bool overlap(Node* a, Node* b) { return a->getBoundingBox().intersects(b->getBoundingBox()); }

}  // namespace

// The flight ends at pickPoint, which the tools share, so it must still hold the spot of this
// tool's own pick when the job ends.
void Fire_Truck::flyHome(Sprite* use, Sprite* thumb) {
    kit::flyBack(use, pickPoint);
    kit::thumbnailBack(thumb);
}

// Handles one move of a rub job and returns true once the bar stands at 100. The counter's opacity
// holds the progress and has to start above 10, or no move counts. Counter and target may be the
// same node, which then fades as it is rubbed. The bar has to be below 100 when a job starts,
// because the result looks at the bar alone, even on a move off the target.
bool Fire_Truck::rub(Node* use, Node* target, Node* counter, int soundId, Node* effect, double stepSize) {
    auto& audio = AudioEngine::instance();
    if (overlap(use, target) && counter->getOpacity() >= 11) {
        audio.resume(soundId);
        if (effect) effect->setVisible(true);
        counter->setOpacity(uint8_t(counter->getOpacity() - 1));
        kit::addRub(rubBar, stepSize);
        if (counter->getOpacity() <= 10) {
            counter->setOpacity(0);
            // The steps alone add up to about 99.98 (245 x 0.4081), so the bar is set to exactly
            // 100 here; the equality test at the end depends on it.
            rubBar->setPercentage(100);
        }
    } else {
        // Off the target the sound is paused, not stopped, so the same id can be resumed on the
        // next overlap. The caller stops it when the job is done.
        audio.pause(soundId);
        if (effect) effect->setVisible(false);
    }
    return rubBar->getPercentage() == 100.0f;
}

// State 2 releases the part from the finger: onTouchMoved drags it in state 1 only, so a further
// touch move does not disturb the flight. The jump takes 0.5 s and the spinning, shrinking fall 1
// s, which gives the 1.5 s passed to plateOutAfter.
void Fire_Truck::dustbinDrop(Sprite* part, int& state, int nextStep) {
    state = 2;
    part->runAction(sequence({jumpTo(0.5f, D(123, 247), 20, 1), call([this] { sound("item_dust.mp3"); }),
                              spawn({rotateBy(1, 360), moveTo(1, D(149, 121)), scaleTo(1, 0.5f)}), hide()}));
    praiseIn(0.1f);
    plateOutAfter(1.5f, nextStep);
}

// Rubs two scratches with one tool, each scratch counting down on its own opacity. The end is
// taken from scratchesDone, not from the bar, as 490 steps of 0.20405 come to about 99.98. A move
// that touches both scratches lowers both and adds two steps.
void Fire_Truck::scratchJob() {
    scratchUse->setPosition(touchPoint);
    scratchSteam->setPosition(touchPoint + D(-14, 21));
    scratchSteam->setVisible(false);
    auto& audio = AudioEngine::instance();
    for (int n = 1; n <= 2; ++n) {
        if (!(overlap(scratchUse, scratch[n]) && scratch[n]->getOpacity() >= 11)) continue;
        scratchSteam->setVisible(true);
        RingIndicatorHide(n);
        if (scratchUse->getNumberOfRunningActions() == 0) {
            // The rubbing clip starts again at most every 0.65 s.
            scratchId = kit::playOnce("towel.mp3");
            // This delay moves nothing and serves as a timer: the tool has a running action until
            // it ends. Another action on scratchUse would hold the clip back as well.
            scratchUse->runAction(delay(0.65f));
        }
        scratch[n]->setOpacity(uint8_t(scratch[n]->getOpacity() - 1));
        kit::addRub(rubBar, kScratchStep);
        // A scratch counts as done only in the move that rubs it away, not on every move after.
        if (scratch[n]->getOpacity() <= 10) {
            scratch[n]->setOpacity(0);
            RingIndicatorHide(n);
            genralParticle(scratch[n]->getPosition());
            praiseIn(0.1f);
            st.scratchesDone += 1;
        }
    }
    if (st.scratchesDone == 2) {
        st.scratchesDone = 0;
        // State 2 keeps onTouchMoved from calling this again, which would put the tool back under
        // the finger during its flight home.
        st.scratchRemover = 2;
        audio.stop(scratchId);
        scratchSteam->setVisible(false);
        flyHome(scratchUse, scratchThumb);
        plateOutAfter(1, 7);
    }
}

// Each block is guarded by its job's state in st, and a fit changes that state in the same move.
// That lets the sprite go from the finger and makes the sounds and follow-ups run once. A new job
// needs the same change, or an overlap that lasts into the next move would repeat them.
void Fire_Truck::onTouchMoved(Touch* t) {
    touchPoint = convertToNodeSpace(t->getLocation());
    auto& audio = AudioEngine::instance();

    if (st.jack == 1) {
        jackThumb->setPosition(touchPoint);
        jackProbe->setPosition(touchPoint);
        handOff();
        // The probe travels with the thumbnail and is tested in its place, so the probe's box
        // decides how near is near enough.
        if (overlap(jackProbe, jackTargetBox)) {
            st.jack = 2;
            sound("intersect.mp3");
            jackThumb->setPosition(D(498, 185));
            jackThumb->setVisible(false);
            jack->setVisible(true);
            jackHandleDown->setVisible(true);
            praiseIn(0.1f);
            tapHintOn(1);
        }
    }
    if (st.welder == 1) {
        welderUse->setPosition(touchPoint);
        handOff();
        weldingFlame->setPosition(touchPoint + D(-61, 74));
        // The tool is tested against the broken window, but the count is kept on windowBox's
        // opacity, so the window itself does not fade. The box ends at opacity 0 and still serves
        // later as the target for the new window.
        if (rub(welderUse, brokenWindow, windowBox, weldingId, weldingFlame, kRubStep)) {
            st.welder = 2;
            audio.stop(weldingId);
            weldingFlame->setVisible(false);
            flyHome(welderUse, welderThumb);
            praiseIn(0.1f);
            sparkleAfter(0.3f, D(265, 433));
            plateOutAfter(1, 2);
        }
    }
    if (st.window == 1) {
        brokenWindow->setPosition(touchPoint);
        handOff();
        if (overlap(brokenWindow, dustbin)) dustbinDrop(brokenWindow, st.window, 3);
    }
    if (st.glue == 1) {
        glueUse->setPosition(touchPoint);
        handOff();
        if (overlap(glueUse, glueStartBox)) {
            st.glue = 2;
            sound("intersect.mp3");
            glueId = kit::playOnce("Slow-Writing.mp3");
            glueRing->setVisible(false);
            glueUse->setPosition(D(267, 452));
            // Two sequences run on the tool together. This one goes round four sides of 1 s each
            // and ends where it began; the next waits out those 4 s, then flies to pickPoint in
            // 0.5 s. The thumbnail's 4.5 s and the 4 s of the praise and the sound stop come from
            // the same sum, so they change together.
            glueUse->runAction(sequence({moveTo(1, D(228, 360)), moveTo(1, D(371, 370)), moveTo(1, D(371, 452)),
                                         moveTo(1, D(267, 452)), call([this] { frameGlue->setVisible(true); })}));
            glueUse->runAction(sequence({delay(4), moveTo(0.5f, pickPoint), hide()}));
            glueThumb->runAction(sequence({delay(4.5f), show()}));
            praiseIn(4);
            sparkleAfter(4.3f, D(265, 433));
            after(4, [this] { kit::stopSound(glueId); });
            plateOutAfter(5, 4);
        }
    }
    if (st.window == 3) {
        newWindowUse->setPosition(touchPoint);
        newWindowProbe->setPosition(touchPoint + D(11, 2));
        handOff();
        if (overlap(newWindowProbe, windowBox)) {
            st.window = 4;
            sound("intersect.mp3");
            newWindowUse->setPosition(D(263, 434));
            newWindowUse->setVisible(false);
            frameGlue->setVisible(false);
            newWindow->setVisible(true);
            praiseIn(0.1f);
            sparkleAfter(0.3f, D(265, 433));
            plateOutAfter(1, 5);
        }
    }
    if (st.vacuum == 1) {
        vacuumUse->setPosition(touchPoint);
        handOff();
        vacuumParticle->setPosition(touchPoint + D(-130, 10));
        if (rub(vacuumUse, truckDust, truckDust, rubId, vacuumParticle, kRubStep)) {
            st.vacuum = 2;
            audio.stop(rubId);
            vacuumParticle->setVisible(false);
            truckDust->setVisible(false);
            flyHome(vacuumUse, vacuumThumb);
            praiseIn(0.1f);
            sparkleAfter(0.3f, D(512, 384));
            plateOutAfter(1, 6);
        }
    }
    if (st.scratchRemover == 1) scratchJob();
    if (st.wire == 1) {
        int k = st.pickedWire;
        wireUse[k]->setPosition(touchPoint);
        handOff();
        if (overlap(wireUse[k], wireTargetBox[k])) {
            // State 0 leaves the job open for the next wire; the fourth fit overwrites it with 2
            // below.
            st.wire = 0;
            st.wiresFitted += 1;
            sound("cable_repair.mp3");
            wireThumb[k]->setPosition(D(kPark.x, kPark.y));
            praiseIn(0.1f);
            wireUse[k]->setPosition(fittedWire[k]->getPosition());
            wireUse[k]->setVisible(false);
            fittedWire[k]->setVisible(true);
            if (st.wiresFitted <= 3) wireHint(0.5f);
            if (st.wiresFitted == 4) {
                st.wire = 2;
                genralParticle(D(512, 384));
                plateOutAfter(1, 9);
            }
        }
    }
    if (st.ladder == 3) {
        railUse[2]->setPosition(touchPoint);
        handOff();
        // The indexes run opposite ways: rail 2 fits railShadow[1], and rail 1 fits railShadow[2].
        if (overlap(railUse[2], railShadow[1])) {
            st.ladder = 4;
            sound("intersect.mp3");
            railUse[2]->setPosition(D(512, 427));
            railShadow[1]->setPosition(D(kPark.x, kPark.y));
            railThumb[2]->setPosition(D(kPark.x, kPark.y));
            praiseIn(0.1f);
            HandOneWay(15, 0.3f);
        }
    }
    if (st.ladder == 5) {
        railUse[1]->setPosition(touchPoint);
        handOff();
        if (overlap(railUse[1], railShadow[2])) {
            st.ladder = 6;
            sound("intersect.mp3");
            railUse[1]->setPosition(D(512, 323));
            railShadow[2]->setPosition(D(kPark.x, kPark.y));
            railThumb[1]->setPosition(D(kPark.x, kPark.y));
            praiseIn(0.1f);
            HandOneWay(16, 0.3f);
        }
    }
    if (st.ladder == 7) {
        int k = st.pickedRung;
        rungUse[k]->setPosition(touchPoint);
        // In the hand the rung is drawn over rail 2. Once fitted it goes one below, so the rail
        // covers it where they cross.
        rungUse[k]->setLocalZOrder(railUse[2]->getLocalZOrder() + 1);
        handOff();
        if (overlap(rungUse[k], rungShadow[k])) {
            // Back to 6, the state the second rail's fit also leaves, with no rung in the hand.
            // The ninth fit replaces it with 8.
            st.ladder = 6;
            st.rungsFitted += 1;
            rungUse[k]->setLocalZOrder(railUse[2]->getLocalZOrder() - 1);
            sound("intersect.mp3");
            rungThumb[k]->setPosition(D(kPark.x, kPark.y));
            rungShadow[k]->setPosition(D(kPark.x, kPark.y));
            praiseIn(0.1f);
            rungUse[k]->setPosition(D(rungPlaceAt(k).x, rungPlaceAt(k).y));
            if (st.rungsFitted == 9) {
                st.ladder = 8;
                genralParticle(D(512, 384));
                ladderOutline->setVisible(false);
                finishedLadder->setVisible(true);
                // The finished ladder takes the place of the nine rungs and two rails, so the
                // loose parts are hidden in the same move.
                for (int n = 1; n <= 9; ++n) rungUse[n]->setVisible(false);
                for (int n = 1; n <= 2; ++n) railUse[n]->setVisible(false);
                plateOutAfter(1, 10);
            }
        }
    }
    if (st.cone == 1) {
        brokenCone->setPosition(touchPoint);
        handOff();
        if (overlap(brokenCone, dustbin)) dustbinDrop(brokenCone, st.cone, 14);
    }
    if (st.cone == 3) {
        newConeUse->setPosition(touchPoint);
        handOff();
        if (overlap(newConeUse, coneTargetBox)) {
            st.cone = 4;
            sound("intersect.mp3");
            newConeUse->setPosition(D(444, 246));
            newConeUse->setVisible(false);
            newCone->setVisible(true);
            praiseIn(0.1f);
            sparkleAfter(0.3f, D(444, 246));
            plateOutAfter(1.5f, 15);
        }
    }
    if (st.brush == 1) {
        brushUse->setPosition(touchPoint);
        handOff();
        if (rub(brushUse, hoseDust, hoseDust, rubId, nullptr, kRubStep)) {
            st.brush = 2;
            audio.stop(rubId);
            hoseDust->setVisible(false);
            flyHome(brushUse, brushThumb);
            praiseIn(0.1f);
            sparkleAfter(0.3f, D(512, 380));
            plateOutAfter(1, 17);
        }
    }
    if (st.tape == 1) {
        tapeThumb->setPosition(touchPoint);
        tapeProbe->setPosition(touchPoint);
        for (int n = 1; n <= 3; ++n) {
            st.currentTape = n;
            if (!overlap(tapeProbe, tapeRing[n])) continue;
            st.tape = 0;
            st.tapesFitted += 1;
            kit::slideBack(tapeThumb, D(185, 101));  // the next tape may be taken on its way
            sound("band_aid_pick_up.mp3");
            tapeRing[n]->setVisible(false);
            // Hiding the ring is not enough: the loop tests all three rings and overlap does not
            // check visibility, so the ring is also moved to kPark to keep the next tape from
            // matching it in its old place.
            tapeRing[n]->setPosition(D(kPark.x, kPark.y));
            tape[n]->setVisible(true);
            tape[n]->runAction(sequence({rotateBy(1, 360), scaleTo(1, 1.5f), scaleTo(1, 1)}));
            praiseIn(0.3f);
            jobParticle = particle(this, "clean.plist", tape[n]->getPosition());
            jobParticle->setDuration(1);
            sound("particaleEnd.mp3");
            // Counted once, in the move that puts the third tape on.
            if (st.tapesFitted == 3) {
                st.tape = 2;
                after(7, [this] { st.tape = 3; });
                hoseDamage->setVisible(false);
                plateOutAfter(1, 18);
            }
        }
    }
    // Entry 0 is a filler, so item n reads itemPlace[n]: item 1 lands at (625, 268).
    const Vec2 itemPlace[9] = {{}, {625, 268}, {487, 353}, {489, 256}, {603, 438}, {657, 436}, {373, 288}, {376, 462}, {489, 464}};
    for (int n = 1; n <= 8; ++n) {
        if (st.item[n] != 1) continue;
        firstAidUse[n]->setPosition(touchPoint);
        handOff();
        if (overlap(firstAidUse[n], firstAidTargetBox[n])) {
            st.item[n] = 2;
            Vec2 at = D(itemPlace[n].x, itemPlace[n].y);
            firstAidUse[n]->setPosition(at);
            praiseIn(0.3f);
            jobParticle = particle(this, "clean.plist", at);
            jobParticle->setDuration(1);
            sound("particaleEnd.mp3");
            // The step follows from the item: item 1 gives 22, item 8 gives 29.
            plateOutAfter(0.5f, 21 + n);
        }
    }
    if (st.spark == 1) {
        int k = st.sparkWire;
        sparkParticle->setPosition(touchPoint);
        sparkGlow->setPosition(touchPoint);
        handOff();
        if (overlap(sparkParticle, sirenTargetBox[k])) {
            st.spark = 0;
            st.sirenWiresJoined += 1;
            sound("cable_repair.mp3");
            audio.stop(sparkId);
            sparkParticle->setVisible(false);
            sparkGlow->setVisible(false);
            sirenTargetBox[k]->setPosition(D(kPark.x, kPark.y));
            sirenTapBox[k]->setPosition(D(kPark.x, kPark.y));
            praiseIn(0.1f);
            joinedSirenWire[k]->setVisible(true);
            brokenSirenWire[k]->setVisible(false);
            // The fourth joint puts 2 over the 0 set above, and 3 follows 3.5 s later.
            if (st.sirenWiresJoined == 4) {
                st.spark = 2;
                after(3.5f, [this] { st.spark = 3; });
                genralParticle(D(512, 384));
                audio.stop(sparkId);
                plateOutAfter(1, 31);
            }
        }
    }
    if (st.airPump == 1) {
        airPumpThumb->setPosition(touchPoint);
        airPumpProbe->setPosition(touchPoint);
        handOff();
        // As with the jack, a fit only sets the pump in place: the held thumbnail gives way to the
        // fixed pump and its handle, and a tap hint follows instead of plateOutAfter.
        if (overlap(airPumpProbe, valveBox)) {
            st.airPump = 2;
            sound("intersect.mp3");
            airPumpThumb->setPosition(D(405, 145));
            airPumpThumb->setVisible(false);
            airPump->setVisible(true);
            pumpHandle->setVisible(true);
            tapHintOn(20);
        }
    }
}
