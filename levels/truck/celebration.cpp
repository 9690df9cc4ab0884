// Praise voice, job celebrations, the clock interlude and the level end.
#include <map>

#include "app/design.h"
#include "levels/kit/celebration.h"
#include "levels/kit/praise.h"
#include "levels/kit/sound.h"
#include "levels/truck/level.h"
#include "levels/truck/nodes.h"

using namespace eng;
using namespace trucklevel;

namespace {

// The scale is multiplied by the design scale on both axes, so a burst keeps its size relative to
// the layout. The caller keeps the returned pointer to restack or move the burst afterwards.
ParticleSystem* burst(Node* layer, const char* file, float scale, Vec2 at, float duration) {
    const float s = scale * design::scales().design;
    auto* p = kit::addParticle(layer, file, at, s, s);
    p->setDuration(duration);
    return p;
}

}  // namespace

const std::array<const char*, 8>& truck::praiseClips() {
    static const std::array<const char*, 8> clips = {
        "awesome.mp3", "welldone.mp3", "amazing.mp3",   "great.mp3",
        "perfect.mp3", "wonderful.mp3", "beautiful.mp3", "perfect.mp3",
    };
    return clips;
}

void truck::randomSound() {
    static const std::vector<std::string> voices(praiseClips().begin(), praiseClips().end());
    // The mask keeps the index within 0 to 7, which fits the eight clips exactly; a list of
    // another length needs another way to draw. "perfect.mp3" is listed twice, so it takes two of
    // the eight indices.
    kit::playPraise(voices, int(eng::arc4random() & 7u));
}

// Callers move the burst by setting the position of jobParticle straight after this call. Each
// call overwrites that pointer, so an earlier burst stays where it was last put.
void truck::toolEndPartical() {
    kit::playOnce("particles_sparkle_smallcopy.mp3");
    jobParticle = burst(this, "cleanParticles3.plist", 0.3f, D(336, 254), 1);
    jobParticle->setLocalZOrder(1500);
    kit::playOnce("TZ_Full_Screen.mp3");
}

void truck::toolEndPartical1() {
    kit::playOnce("particles_sparkle_smallcopy.mp3");
    bigJobParticle = burst(this, "cleanParticles3.plist", 1.5f, D(336, 254), 1);
    bigJobParticle->setLocalZOrder(1500);
    kit::playOnce("TZ_Full_Screen.mp3");
}

void truck::stickerPartical() {
    stickerParticle = burst(this, "fish_net_part2.plist", 0.5f, D(523, 374), 1);
    kit::playOnce("TZ_Full_Screen.mp3");
}

void truck::prgPartical() {
    liftSparkle = burst(this, "hair_pa.plist", 0.5f, D(372, 550), 1);
    kit::playOnce("TZ_Full_Screen.mp3");
}

void truck::clockss(float) {
    // The ticking loop keeps its id, so the end of the interlude can stop it by name.
    kit::stopSound(clockTickId);
    clockTickId = kit::playLoop("clock_trim.mp3");
    // In five seconds the minute hand makes a full turn and the hour hand 30 degrees, a twelfth of
    // the dial, so one hour passes.
    clockMinuteHand->runAction(sequence({rotateBy(5, 360)}));
    clockHourHand->runAction(sequence({rotateBy(5, 30)}));
}

void truck::fullscrnpartical(float) {
    levelEndParticle = burst(this, "Plunko_Fullscreen.plist", 1.5f, D(407, 265), 1.5f);
    levelEndParticle->setGlobalZOrder(1);
    kit::playOnce("cheer.mp3");
}
