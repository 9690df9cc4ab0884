// Timed shows: the praise voice, the job sparkle, the clock interlude and the level end.
#include "levels/firetruck/level.h"
#include "levels/firetruck/nodes.h"
#include "levels/kit/praise.h"
#include "levels/kit/sound.h"

using namespace eng;
using namespace firetruck;

namespace {
const std::vector<std::string> kPraise = {"great.mp3", "awesome.mp3", "excellent.mp3", "perfect.mp3", "welldone.mp3"};
const std::vector<std::string> kFlashFrames = {"flashing-light-red_yelm.png", "flashing-light-blue_yelm.png",
                                               "flashing-light-yellow_yelm.png", "flashing-light-off_f_yelm.png"};
}  // namespace

// The float is the scheduler's argument and is not used. The draw is given the list's own size, so
// a clip can be added to kPraise alone.
void Fire_Truck::appreciationSound(float) {
    kit::playPraise(kPraise, kit::drawArc4(uint32_t(kPraise.size())));
}

void Fire_Truck::praiseIn(float d) { scheduleOnce(&Fire_Truck::appreciationSound, d, "appreciationSound"); }

void Fire_Truck::genralParticle(Vec2 p) {
    sparkle = particle(this, "All_tool_final_pa.plist", p);
    sound("TZ_Full_Screen.mp3");
}

void Fire_Truck::sparkleAfter(float d, Vec2 p) {
    after(d, [this, p] { genralParticle(p); });
}

// The popup opens in 0.5 s, the hands turn from second 1 to 5, and the popup shrinks from 6 to
// 6.5, before the 7 s given to plateInAfter. Changing one delay means changing the others with it.
void Fire_Truck::Clock(float) {
    // Calls off a shrink still waiting from an earlier run, which would close the popup early.
    clockPopup->stopAllActions();
    clockPopup->runAction(scaleTo(0.5f, 1));
    // The loop's id is stored only when the tick starts at second 1. The stop at second 5 reads
    // the member then, not a copy taken now.
    fastHand->runAction(sequence({delay(1), call([this] { clockTickId = kit::playLoop("NFF-clock-tick.mp3"); }),
                                  rotateBy(4, 360)}));
    slowHand->runAction(sequence({delay(1), rotateBy(4, 60)}));
    after(5, [this] {
        AudioEngine::instance().stop(clockTickId);
        sound("Clock Treeing.mp3");
    });
    clockPopup->runAction(sequence({delay(6), scaleTo(0.5f, 0)}));
    after(6, [this] { sound("Yelm_PopUp_Close.mp3"); });
    plateInAfter(7, 19);
}

void Fire_Truck::truckComplete(float) {
    sound("firebridge_siren.mp3");
    flashingLight->runAction(animate(FrameAnimation::create(kFlashFrames, 0.2f, 3)));
}

void Fire_Truck::viewCompleteParticle(float) {
    levelEndParticle = particle(this, "Plunko_Fullscreen.plist", D(512, 384));
    levelEndParticle->setDuration(2);
    sound("cheer.mp3");
    nextButton->runAction(moveTo(1, D(963, 703)));
}
