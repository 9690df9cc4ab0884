// Touch begin: the corner buttons, then every pick and tap of the jobs. All tests run on every
// touch, in order, each seeing what the ones before it changed; the touch is always claimed.
#include "app/game_state.h"
#include "levels/firetruck/level.h"
#include "levels/firetruck/nodes.h"
#include "levels/kit/fly_back.h"
#include "levels/kit/moves.h"
#include "levels/kit/pick.h"
#include "levels/kit/sound.h"

using namespace eng;
using namespace firetruck;

namespace {

// Where the lift puts the truck and its parts, and where the lowering puts them back.
struct Place { float x, y; };

// Each list runs two frames at 0.2 s, so a shutter takes 0.4 s either way. The timers that hide an
// opened shutter fire at 0.4 s and rely on this: with a longer list or slower frames they would
// cut the animation short.
const std::vector<std::string> kShutterOpen = {"shutter-ani_2_yelm.png", "shutter-ani_3_yelm.png"};
const std::vector<std::string> kShutterClose = {"shutter-ani_3_yelm.png", "shutter-ani_1_f_yelm.png"};

// One blink lasts 0.6 s, and nothing in the action ends it: it runs until the actions of its node
// are stopped.
Action* blinkForever() { return repeatForever(sequence({fadeOut(0.3f), fadeIn(0.3f)})); }

}  // namespace

// The point is converted to this node's space before the first test, because the picks and the
// corner buttons read touchPoint and not the touch itself. Most jobs open by comparing counters
// with exact values, so changing the number a job ends on also changes which later taps are
// accepted.
bool Fire_Truck::onTouchBegan(Touch* t) {
    touchPoint = convertToNodeSpace(t->getLocation());
    cornerButtonTaps();
    jackAndWindowTaps();
    popupTaps();
    extinguisherAndConeTaps();
    shutterAndHoseTaps();
    firstAidTaps();
    sirenJackPumpTaps();
    return true;
}

// --- recurring effects ---------------------------------------------------------------------------

// A tool or part taken again while it flies home stays in the hand: the flight is called off.
void Fire_Truck::pick(Sprite* thumb, Sprite* use) {
    kit::cancelFlyBack(thumb);
    kit::cancelFlyBack(use);
    // Such a tool is made of two sprites: the one in the tray hides while its partner appears
    // under the finger. Exactly one of them should show at a time.
    thumb->setVisible(false);
    use->setVisible(true);
    use->setPosition(touchPoint);
    pickPoint = touchPoint;
}

// For parts that are dragged as themselves, such as the jack or the broken window. There is no
// partner sprite to swap in, so the thumbnail stays visible and jumps to the finger.
void Fire_Truck::selfPick(Sprite* thumb) {
    kit::cancelFlyBack(thumb);
    thumb->setVisible(true);
    thumb->setPosition(touchPoint);
    pickPoint = touchPoint;
}

// Taken again at once, the tool brings the bar in once: the last move in replaces the one before.
void Fire_Truck::rubBarIn() {
    // The frame and the bar move as a pair, their targets 2 points apart on each axis. rubBarOut
    // uses the same kStageTag, so a bar still on its way out turns round instead of being pulled
    // by two moves at once.
    kit::moveReplacing(rubBarFrame, kit::kStageTag, moveTo(0.5f, D(973, 383)));
    kit::moveReplacing(rubBar, kit::kStageTag, moveTo(0.5f, D(971, 381)));
}

// Starts the loop and pauses it at once, so that it can be resumed the moment the tool begins to
// work, as the pump tap does with pumpId. The caller has to keep the id: it is the handle for
// resuming and stopping the loop.
int Fire_Truck::armedLoop(const char* file) {
    int id = kit::playLoop(file);
    AudioEngine::instance().pause(id);
    return id;
}

// The popup grows to full size over one second, the same time popupClose takes to shrink it to
// nothing. Several callers delay their next step or state by that second so that it starts on a
// fully open popup.
void Fire_Truck::popupOpen(Node* popup) {
    sound("pop_up_open.mp3");
    popup->runAction(scaleTo(1, 1));
}

// --- tests, in the order of the chain ----------------------------------------------------------

void Fire_Truck::cornerButtonTaps() {
    kit::cornerButtonTaps({gameButton, levelButton, moreButton, nextButton, nullptr}, nextOnce, touchPoint);
}

void Fire_Truck::jackAndWindowTaps() {
    if (st.jack == 0 && hit(jackThumb) && kit::takeable(jackThumb)) {
        st.jack = 1;
        click();
        selfPick(jackThumb);
    }
    // The handle answers at 2 while the pick above leaves the counter at 1, so one touch cannot
    // both take the jack and lift the truck. The counter then stays at 3 through all the repairs,
    // and the lowering tap tests for that value.
    if (st.jack == 2 && hit(jackHandleTapBox)) {
        st.jack = 3;
        arrowHide(1);
        click();
        jack->setTexture("jack_up_f_yelm.png");
        jackHandleDown->setVisible(false);
        jackHandleUp->setVisible(true);
        liftTruck();
        sparkleAfter(0.4f, D(446, 179));
        praiseIn(0.1f);
        plateInAfter(1, 1);
    }
    // This test names no earlier job: what brings the welder within reach is plateCome(1), which
    // slides the thumbnail into the tray.
    if (st.welder == 0 && hit(welderThumb) && kit::takeable(welderThumb, welderUse)) {
        st.welder = 1;
        click();
        pick(welderThumb, welderUse);
        rubBarIn();
        weldingId = armedLoop("welding.mp3");
    }
    if (st.window == 0 && st.welder == 2 && hit(brokenWindow) && kit::takeable(brokenWindow)) {
        st.window = 1;
        click();
        selfPick(brokenWindow);
    }
    if (st.glue == 0 && hit(glueThumb) && kit::takeable(glueThumb, glueUse)) {
        st.glue = 1;
        click();
        pick(glueThumb, glueUse);
        glueRing->setVisible(true);
        glueRing->stopAllActions();  // still spinning from a pick before the let-go: a second spin would add
        glueRing->runAction(repeatForever(rotateBy(2, 360)));
    }
    if (st.window == 2 && st.glue == 2 && hit(newWindowThumb) && kit::takeable(newWindowThumb, newWindowUse)) {
        st.window = 3;
        click();
        pick(newWindowThumb, newWindowUse);
    }
    if (st.vacuum == 0 && hit(vacuumThumb) && kit::takeable(vacuumThumb, vacuumUse)) {
        st.vacuum = 1;
        click();
        pick(vacuumThumb, vacuumUse);
        rubBarIn();
        rubId = armedLoop("Vacuum Cleaner.mp3");
    }
    if (st.scratchRemover == 0 && hit(scratchThumb) && kit::takeable(scratchThumb, scratchUse)) {
        st.scratchRemover = 1;
        click();
        // Plate 6 ends in a tap hint rather than a drag hint, so the hand has to be put away here,
        // which the welder and vacuum picks don't do.
        arrowHide(1);
        pick(scratchThumb, scratchUse);
        RingIndicatorCome(1);
        rubBarIn();
    }
}

void Fire_Truck::popupTaps() {
    if (st.flashingLight == 0 && st.scratchRemover == 2 && hit(flashingLight)) {
        // Leaving 0 also silences plate 7, which shows its hint only while this counter is still
        // 0. The wires' plate waits one second, until the popup has grown.
        st.flashingLight = 1;
        arrowHide(1);
        click();
        popupOpen(lightPopup);
        plateInAfter(1, 8);
    }
    if (st.wire == 0 && st.flashingLight == 1) {
        for (int k = 1; k <= 4; ++k) {
            // The first wire under the finger wins and the loop ends there, so one touch never
            // takes two. pickedWire keeps its number for the rest of the drag.
            if (!hit(wireThumb[k]) || !kit::takeable(wireThumb[k], wireUse[k])) continue;
            st.wire = 1;
            arrowHide(1);
            click();
            st.pickedWire = k;
            pick(wireThumb[k], wireUse[k]);
            break;
        }
    }
    // The ladder counter stays at 1 for the second the popup needs to grow, and the timer then
    // sets 2. From there even values wait for a pick and odd ones mean a part is in hand: 2 and 3
    // for rail 2, 4 and 5 for rail 1, 6 and 7 for a rung. The cylinder opens at 8.
    if (st.ladder == 0 && st.wire == 2 && hit(oldLadder)) {
        st.ladder = 1;
        after(1, [this] { st.ladder = 2; });
        arrowHide(1);
        click();
        popupOpen(ladderPopup);
        HandOneWay(14, 1);
    }
    // The two rail thumbnails lie almost on one another: rail 2 is always taken first.
    if (st.ladder == 2 && (hit(railThumb[2]) || hit(railThumb[1])) && kit::takeable(railThumb[2], railUse[2])) {
        st.ladder = 3;
        click();
        // The shadow numbers run opposite to the rail numbers: rail 2 lights shadow 1, and rail 1
        // lights shadow 2 below.
        railShadow[1]->setVisible(true);
        railShadow[1]->runAction(blinkForever());
        pick(railThumb[2], railUse[2]);
    }
    if (st.ladder == 4 && hit(railThumb[1]) && kit::takeable(railThumb[1], railUse[1])) {
        st.ladder = 5;
        click();
        railShadow[2]->setVisible(true);
        railShadow[2]->runAction(blinkForever());
        pick(railThumb[1], railUse[1]);
    }
    if (st.ladder == 6) {
        for (int k = 1; k <= 9; ++k) {
            if (!hit(rungThumb[k]) || !kit::takeable(rungThumb[k], rungUse[k])) continue;
            st.ladder = 7;
            click();
            st.pickedRung = k;
            rungShadow[k]->setVisible(true);
            rungShadow[k]->runAction(blinkForever());
            pick(rungThumb[k], rungUse[k]);
            break;
        }
    }
}

void Fire_Truck::extinguisherAndConeTaps() {
    if (st.extinguisher == 0 && st.ladder == 8 && hit(cylinder)) {
        st.extinguisher = 1;
        // The extinguisher starts sliding in after 0.1 s and arrives at 1.1 s, so its tap box is
        // ignored until about then.
        after(1, [this] { st.extinguisher = 2; });
        arrowHide(1);
        click();
        plateInAfter(0.1f, 11);
    }
    if (st.extinguisher == 2 && hit(extinguisherTapBox)) {
        st.extinguisher = 3;
        after(1, [this] {
            st.extinguisher = 4;
            tapHintOn(7);
        });
        arrowHide(1);
        extinguisherTapBox->setPosition(D(kPark.x, kPark.y));
        click();
        extinguisherPipe->runAction(moveTo(0.5f, D(761, 505)));
        gasBarFrame->runAction(moveTo(0.5f, D(512, 74)));
        gasBar->runAction(moveTo(0.5f, D(513, 72)));
    }
    if (st.extinguisher == 4 && hit(gasStartBox)) {
        st.extinguisher = 5;
        // The timers below follow the five-second fill: bar, loop and praise meet at 5 s, the
        // sparkle comes at 5.2 s, and only at 6 s does the stop box start to answer, together with
        // its hint. A change to the fill time has to be carried through all of them.
        after(6, [this] {
            st.extinguisher = 6;
            tapHintOn(22);
        });
        arrowHide(1);
        sound("beep.mp3");
        gasId = kit::playLoop("gas fill.mp3");
        gasStartBox->setPosition(D(kPark.x, kPark.y));
        gasBar->runAction(progressTo(5, 100));
        after(5, [this] { kit::stopSound(gasId); });
        praiseIn(5);
        sparkleAfter(5.2f, D(634, 394));
    }
    if (st.extinguisher == 6 && hit(gasStopBox)) {
        st.extinguisher = 7;
        arrowHide(1);
        sound("beep.mp3");
        plateOutAfter(0.1f, 12);
    }
    if (st.cone == 0 && st.extinguisher == 7 && hit(brokenCone) && kit::takeable(brokenCone)) {
        st.cone = 1;
        click();
        selfPick(brokenCone);
    }
    if (st.cone == 2 && hit(newConeThumb) && kit::takeable(newConeThumb, newConeUse)) {
        st.cone = 3;
        click();
        pick(newConeThumb, newConeUse);
    }
}

void Fire_Truck::shutterAndHoseTaps() {
    // One counter serves both shutters: 0 to 4 opens and closes shutter 1, 4 to 8 does the same
    // for shutter 2. Odd values mean a shutter is moving and ignores taps, and a timer then sets
    // the even value. At 2 shutter 1 stands open, and at 6 shutter 2 does.
    if (st.shutter == 0 && st.cone == 4 && hit(shutter[1])) {
        st.shutter = 1;
        after(0.6f, [this] { st.shutter = 2; });
        click();
        sound("brindoc shutter.mp3");
        arrowHide(1);
        shutter[1]->runAction(animate(FrameAnimation::create(kShutterOpen, 0.2f)));
        praiseIn(0.4f);
        // The shutter is hidden once its last frame has played, and before the counter reaches 2
        // at 0.6 s and the hose can be tapped.
        after(0.4f, [this] {
            shutter[1]->setVisible(false);
            genralParticle(D(812, 415));
        });
        tapHintAfter(1, 10);
    }
    if (st.fireHose == 0 && st.shutter == 2 && hit(dirtyHose)) {
        st.fireHose = 1;
        click();
        popupOpen(hosePopup);
        arrowHide(1);
        plateInAfter(1, 16);
    }
    if (st.brush == 0 && hit(brushThumb) && kit::takeable(brushThumb, brushUse)) {
        st.brush = 1;
        click();
        pick(brushThumb, brushUse);
        rubBarIn();
        rubId = armedLoop("towel.mp3");
    }
    if (st.tape == 0 && hit(tapeThumb) && kit::takeable(tapeThumb)) {
        st.tape = 1;
        arrowHide(1);
        click();
        selfPick(tapeThumb);
        // The rings are started on the first pick only. They spin forever, so starting them again
        // when the tape is taken a second time would add another rotation on top.
        if (st.tapeRingsShown == 0) {
            for (int n = 1; n <= 3; ++n) {
                tapeRing[n]->setVisible(true);
                tapeRing[n]->runAction(repeatForever(rotateBy(2, 360)));
            }
            st.tapeRingsShown = 1;
        }
    }
    if (st.tape == 3) {
        const float offX[4] = {0, 681, 580, 451};
        for (int j = 1; j <= 3; ++j) {
            st.currentTape = j;
            // Each tape comes off once: a second touch on a tape already pulled counts nothing.
            if (st.tape == 3 && st.tapeOff[j] == 0 && hit(tape[j])) {
                // There is no break here, so a touch where tapes overlap can pull more than one.
                // The third pull, in whatever order, brings the count to 3, resets it and moves
                // the job to 4. Plate out 20 waits 2 s, the time the last tape needs to fly off.
                st.tapeOff[j] = 1;
                st.tapesPulled += 1;
                sound("band_aid_pick_up.mp3");
                arrowHide(j);
                praiseIn(0.1f);
                tape[j]->runAction(spawn({rotateBy(2, 360), moveTo(2, D(offX[j], -1200))}));
            }
            if (st.tapesPulled == 3) {
                st.tapesPulled = 0;
                st.tape = 4;
                plateOutAfter(2, 20);
            }
        }
    }
    if (st.shutter == 2 && st.tape == 4 && hit(shutter[1])) {
        st.shutter = 3;
        after(1, [this] { st.shutter = 4; });
        click();
        sound("brindoc shutter.mp3");
        arrowHide(1);
        // Opening left the shutter hidden, so it must be shown again before the closing frames can
        // be seen.
        shutter[1]->setVisible(true);
        shutter[1]->runAction(animate(FrameAnimation::create(kShutterClose, 0.2f)));
        praiseIn(0.4f);
        sparkleAfter(0.5f, D(812, 415));
        plateInAfter(1, 20);
    }
}

void Fire_Truck::firstAidTaps() {
    if (st.shutter == 4 && hit(shutter[2])) {
        st.shutter = 5;
        after(0.6f, [this] { st.shutter = 6; });
        click();
        sound("brindoc shutter.mp3");
        arrowHide(1);
        shutter[2]->runAction(animate(FrameAnimation::create(kShutterOpen, 0.2f)));
        praiseIn(0.4f);
        after(0.4f, [this] {
            shutter[2]->setVisible(false);
            genralParticle(D(466, 415));
        });
        tapHintAfter(1, 15);
    }
    if (st.firstAid == 0 && st.shutter == 6 && hit(firstAidBox)) {
        st.firstAid = 1;
        after(0.6f, [this] { st.firstAid = 2; });
        click();
        popupOpen(firstAidPopup);
        arrowHide(1);
        tapHintAfter(1, 16);
    }
    if (st.firstAid == 2 && hit(boxCap)) {
        st.firstAid = 3;
        arrowHide(1);
        click();
        sound("opening-door.mp3");
        closedBox->setVisible(false);
        openBox->setVisible(true);
        for (int n = 1; n <= 8; ++n) firstAidShadow[n]->setVisible(true);
        boxCap->runAction(moveTo(1, D(34, 370)));
        // Plate 21 brings item 1, and plates 22 to 28 bring items 2 to 8, one at a time.
        plateInAfter(1, 21);
    }
    for (int i = 1; i <= 8; ++i) {
        // Each item has its own counter, so taking one doesn't depend on the state of the others.
        if (st.item[i] == 0 && hit(firstAidThumb[i]) && kit::takeable(firstAidThumb[i], firstAidUse[i])) {
            st.item[i] = 1;
            click();
            pick(firstAidThumb[i], firstAidUse[i]);
        }
    }
    if (st.capBack == 0 && st.item[8] == 2 && hit(boxCap)) {
        st.capBack = 1;
        after(1, [this] { st.capBack = 2; });
        click();
        sound("opening-door.mp3");
        arrowHide(1);
        boxCap->runAction(moveTo(1, D(514, 370)));
        for (int i = 1; i <= 8; ++i) {
            boxCap->setGlobalZOrder(firstAidUse[i]->getGlobalZOrder() + 1);
            // The items vanish only when the lid's one-second slide has ended. The popup starts to
            // close at 1.2 s, after both.
            firstAidUse[i]->runAction(sequence({delay(1), hide()}));
        }
        plateOutAfter(1.2f, 30);
    }
    // This can be tapped from 1 s after the lid, while plate 30 comes only at about 2.2 s. That
    // plate therefore looks at this counter and, if the shutter is already closing, gives the
    // siren's hint instead.
    if (st.shutter == 6 && st.capBack == 2 && hit(shutter[2])) {
        st.shutter = 7;
        after(1, [this] { st.shutter = 8; });
        click();
        sound("brindoc shutter.mp3");
        arrowHide(1);
        shutter[2]->setVisible(true);
        shutter[2]->runAction(animate(FrameAnimation::create(kShutterClose, 0.2f)));
        praiseIn(0.4f);
        sparkleAfter(0.5f, D(466, 415));
        tapHintAfter(1, 18);
    }
}

void Fire_Truck::sirenJackPumpTaps() {
    auto& audio = AudioEngine::instance();
    if (st.siren == 0 && st.shutter == 8 && hit(siren)) {
        st.siren = 1;
        after(1, [this] { st.siren = 2; });
        click();
        popupOpen(sirenPopup);
        arrowHide(1);
        HandOneWay(17, 1);
    }
    if (st.spark == 0 && st.siren == 2 && kit::shown(sirenPopup)) {
        // Only the first box that holds the point starts a spark, as with the wires and rungs.
        for (int i = 1; i <= 4; ++i) {
            if (!hit(sirenTapBox[i])) continue;
            st.spark = 1;
            click();
            st.sparkWire = i;
            // Both effects start at the centre of the tap box, not at the finger. They and the
            // loop are kept in members because they go on after this touch returns.
            Vec2 at = sirenTapBox[i]->getPosition();
            sparkParticle = particle(this, "Wire_Spark.plist", at);
            sparkGlow = particle(this, "doneParticles.plist", at);
            sparkId = kit::playLoop("electric.mp3");
            break;
        }
    }
    if (st.jack == 3 && st.spark == 3 && hit(jackLowerTapBox)) {
        st.jack = 4;
        arrowHide(1);
        click();
        jack->setTexture("jack_down_f_yelm.png");
        jackHandleDown->setVisible(true);
        jackHandleUp->setVisible(false);
        lowerTruck();
        // The jack turns back into its thumbnail at 0.4 s, before plate out 32 starts at 1 s and
        // slides that thumbnail away. With the counter at 4, it cannot be picked again.
        after(0.4f, [this] {
            genralParticle(D(446, 179));
            jackThumb->setVisible(true);
            jack->setVisible(false);
            jackHandleDown->setVisible(false);
        });
        praiseIn(0.1f);
        plateOutAfter(1, 32);
    }
    if (st.airPump == 0 && hit(airPumpThumb) && kit::takeable(airPumpThumb)) {
        st.airPump = 1;
        click();
        selfPick(airPumpThumb);
        rubBarIn();
        pumpId = armedLoop("p9_caterpillar_zoom.mp3");
    }
    if (st.airPump == 2 && hit(airPump)) {
        st.airPump = 3;
        click();
        arrowHide(1);
        audio.resume(pumpId);
        rubBar->runAction(progressTo(5, 100));
        pumpHandle->runAction(repeatForever(sequence({rotateTo(1, 85), rotateTo(1, -85)})));
        // The tyre changes at 2 s and 4 s, within the five seconds of the bar. The handle swings
        // without end, so the timer at 5 s must stop it, along with the resumed loop, before the
        // thumbnail returns for plate out 33.
        after(2, [this] { wheel[1]->setTexture("2_wheel_p_f_yelm.png"); });
        after(4, [this] { wheel[1]->setTexture("3_wheel_p_f_yelm.png"); });
        praiseIn(5);
        after(5, [this] {
            pumpHandle->stopAllActions();
            AudioEngine::instance().stop(pumpId);
            airPump->setVisible(false);
            pumpHandle->setVisible(false);
            airPumpThumb->setVisible(true);
        });
        sparkleAfter(5.2f, D(312, 182));
        plateOutAfter(5.2f, 33);
    }
}

// Positions are set at once, with no movement. Each part has its own place because the parts don't
// all shift equally: the body stands 19 higher than when lowered, the wheels 14 and the hose 22,
// so one common offset would not do.
void Fire_Truck::liftTruck() {
    const std::pair<Sprite*, Place> up[] = {
        {truckBody, {508, 408}},   {oldLadder, {652, 598}},    {wheel[1], {312, 196}},   {wheel[2], {575, 196}},
        {wheel[3], {708, 196}},    {shutter[1], {812, 415}},   {shutter[2], {466, 415}}, {brokenCone, {444, 246}},
        {scratch[1], {499, 499}},  {scratch[2], {810, 362}},   {brokenWindow, {263, 434}}, {truckDust, {507, 389}},
        {cylinder, {634, 394}},    {flashingLight, {335, 589}}, {siren, {285, 575}},     {firstAidBox, {468, 410}},
        {dirtyHose, {811, 418}},
    };
    for (const auto& [node, p] : up) node->setPosition(D(p.x, p.y));
}

// This is not the lift table reversed: the new ladder, cone and window stand where the lift had
// the old ones. A part that stays on the truck throughout needs a row in both tables, or it would
// be left hanging at the lifted height.
void Fire_Truck::lowerTruck() {
    const std::pair<Sprite*, Place> down[] = {
        {truckBody, {508, 389}},  {newLadder, {652, 576}},     {wheel[1], {312, 182}},   {wheel[2], {575, 182}},
        {wheel[3], {708, 182}},   {shutter[1], {812, 397}},    {shutter[2], {466, 397}}, {newCone, {444, 226}},
        {newWindow, {263, 415}},  {cylinder, {634, 378}},      {flashingLight, {335, 569}}, {siren, {285, 557}},
        {firstAidBox, {468, 392}}, {dirtyHose, {811, 396}},
    };
    for (const auto& [node, p] : down) node->setPosition(D(p.x, p.y));
}
