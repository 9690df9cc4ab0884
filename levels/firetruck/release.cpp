// Touch end: whatever is still in the hand goes back where it was picked up, with the return sound
// and, for most tools, their drag hint again. A finished job has already left its in-hand value.
#include "levels/firetruck/level.h"
#include "levels/firetruck/nodes.h"
#include "levels/kit/fly_back.h"
#include "levels/kit/sound.h"

using namespace eng;
using namespace firetruck;

namespace {
void returnSound() { kit::playOnce("11_tool_end.mp3"); }
}  // namespace

// The in-hand values tested here are odd and the waiting values they fall back to are even, as
// with window 1 to 0 for the broken pane and 3 to 2 for the new one. A reset therefore never
// matches a later block, and the part can be picked up again.
void Fire_Truck::onTouchEnded(Touch* t) {
    touchPoint = convertToNodeSpace(t->getLocation());
    auto& audio = AudioEngine::instance();
    // These parts are dragged themselves, with no separate in-hand sprite, so they need a fixed
    // home in design space. The jack's (142, 86) is the same point the intro slides it to.
    auto moveBack = [](Node* n, float x, float y) { kit::slideBack(n, D(x, y)); };
    auto bounceAfter = [this](int point) { tapHintAfter(0.5f, point); };

    if (st.jack == 1) {
        st.jack = 0;
        returnSound();
        moveBack(jackThumb, 142, 86);
        HandOneWay(1, 0.5f);
    }
    if (st.welder == 1) {
        st.welder = 0;
        returnSound();
        flyHome(welderUse, welderThumb);
        // The flame and the welding loop are not part of the tool sprite, so flying the tool home
        // would leave both running.
        audio.stop(weldingId);
        weldingFlame->setVisible(false);
        HandOneWay(2, 0.5f);
    }
    if (st.window == 1) {
        st.window = 0;
        returnSound();
        moveBack(brokenWindow, 263, 434);
        HandOneWay(3, 0.5f);
    }
    if (st.glue == 1) {
        st.glue = 0;
        returnSound();
        flyHome(glueUse, glueThumb);
        HandOneWay(4, 0.5f);
    }
    if (st.window == 3) {
        st.window = 2;
        returnSound();
        flyHome(newWindowUse, newWindowThumb);
        HandOneWay(2, 0.5f);
    }
    if (st.vacuum == 1) {
        st.vacuum = 0;
        returnSound();
        flyHome(vacuumUse, vacuumThumb);
        // The vacuum and the brush share rubId, so whichever was in hand stops its sound through
        // the same id.
        audio.stop(rubId);
        vacuumParticle->setVisible(false);
        HandOneWay(6, 0.5f);
    }
    if (st.scratchRemover == 1) {
        st.scratchRemover = 0;
        returnSound();
        flyHome(scratchUse, scratchThumb);
        scratchSteam->setVisible(false);
        bounceAfter(21);
        // Both rings are parked, even that of a scratch already gone. RingIndicatorCome skips a
        // scratch with opacity 0 when it brings them back.
        RingIndicatorHide(1);
        RingIndicatorHide(2);
    }
    if (st.wire == 1) {
        st.wire = 0;
        returnSound();
        flyHome(wireUse[st.pickedWire], wireThumb[st.pickedWire]);
        wireHint(0.5f);
    }
    if (st.ladder == 3) {
        st.ladder = 2;
        returnSound();
        // Rail and shadow numbers cross: rail 2 belongs on shadow 1 at y 427, where hint 14 points
        // (y 425), and rail 1 on shadow 2 at y 323.
        railShadow[1]->setVisible(false);
        flyHome(railUse[2], railThumb[2]);
        HandOneWay(14, 0.5f);
    }
    if (st.ladder == 5) {
        st.ladder = 4;
        returnSound();
        railShadow[2]->setVisible(false);
        flyHome(railUse[1], railThumb[1]);
        HandOneWay(15, 0.5f);
    }
    if (st.ladder == 7) {
        st.ladder = 6;
        returnSound();
        int k = st.pickedRung;
        flyHome(rungUse[k], rungThumb[k]);
        rungShadow[k]->setVisible(false);
        // Rung 1's hint only: once a rung is in, the others wait on the popup without a hand.
        if (st.rungsFitted == 0) HandOneWay(16, 0.5f);
    }
    if (st.cone == 1) {
        st.cone = 0;
        returnSound();
        moveBack(brokenCone, 444, 246);
        HandOneWay(10, 0.5f);
    }
    if (st.cone == 3) {
        st.cone = 2;
        returnSound();
        flyHome(newConeUse, newConeThumb);
        HandOneWay(11, 0.5f);
    }
    if (st.brush == 1) {
        st.brush = 0;
        returnSound();
        audio.stop(rubId);
        flyHome(brushUse, brushThumb);
        HandOneWay(12, 0.5f);
    }
    if (st.tape == 1) {
        st.tape = 0;
        returnSound();
        moveBack(tapeThumb, 185, 101);
        bounceAfter(11);
    }
    for (int i = 1; i <= 8; ++i) {
        if (st.item[i] != 1) continue;
        st.item[i] = 0;
        returnSound();
        flyHome(firstAidUse[i], firstAidThumb[i]);
        // Only item 1 gets its drag hint again; the others fly back without a hand.
        if (i == 1) HandOneWay(13, 0.5f);
    }
    // A spark has no place on the tray, so it is hidden where it is, without the return sound or a
    // new hint.
    if (st.spark == 1) {
        st.spark = 0;
        audio.stop(sparkId);
        sparkParticle->setVisible(false);
        sparkGlow->setVisible(false);
    }
    if (st.airPump == 1) {
        st.airPump = 0;
        returnSound();
        moveBack(airPumpThumb, 126, 67);
        audio.stop(pumpId);
        HandOneWay(18, 0.5f);
    }
}
