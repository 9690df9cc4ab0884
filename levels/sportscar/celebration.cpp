// Job sparkles, the praise voice and the level end.
#include "levels/kit/praise.h"
#include "levels/kit/sound.h"
#include "levels/sportscar/level.h"
#include "levels/sportscar/nodes.h"

using namespace eng;
using namespace sportscar;

namespace {

const std::vector<std::string> kPraise = {"great.mp3", "awesome.mp3", "excellent.mp3", "perfect.mp3", "welldone.mp3"};

}  // namespace

// Only the newest burst is kept in largeParticle: rubEnd calls this three times in a row, after
// which the field points at the third one.
void Sports_Car::GenralParticleLarge(Vec2 at) {
    largeParticle = particle(this, "All_tool_final_pa.plist", at);
    kit::playOnce("TZ_Full_Screen.mp3");
}

void Sports_Car::GenralParticleSmall(Vec2 at) {
    smallParticle = particle(this, "clean.plist", at);
    kit::playOnce("particaleEnd.mp3");
}

// The draw is bounded by the list's size, so a praise file added to kPraise needs no change here.
// The time argument is ignored, which lets hammerDrag call this directly with 0.
void Sports_Car::appreciationSound(float) { kit::playPraise(kPraise, kit::drawArc4(uint32_t(kPraise.size()))); }

void Sports_Car::praiseAfter(float d) {
    scheduleOnce([this](float t) { appreciationSound(t); }, d, "appreciationSound");
}

void Sports_Car::ViewCompleteParticle(float) {
    levelEndParticle = particle(this, "Plunko_Fullscreen.plist", D(512, 384));
    levelEndParticle->setDuration(2);
    kit::playOnce("cheer.mp3");
    nextButton->runAction(moveTo(1, D(963, 703)));
}
