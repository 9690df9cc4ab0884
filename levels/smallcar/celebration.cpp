// The job celebration with its praise voice, the level-end celebration.
#include "levels/kit/celebration.h"
#include "levels/kit/praise.h"
#include "levels/kit/sound.h"
#include "levels/smallcar/level.h"
#include "levels/smallcar/nodes.h"

using namespace eng;
using namespace smallcar;

// Plays the bursts and sounds that reward the player: one finished job gets a particle effect and
// a praise voice drawn from eleven, its index kept in lastPraise, while the finished level gets
// its own particles and a cheer.
void car_1_view::toolComplete(float) {
    kit::playOnce("ParticleSound.mp3");
    cleanParticle = kit::addParticle(this, "cleanParticles.plist", D(512, 384), design::scale(), design::scale());
    lastPraise = kit::drawRand(11);
    kit::playPraise(kit::elevenPraiseVoices(), lastPraise);
}

void car_1_view::viewComplete(float) {
    successParticle = kit::addParticle(this, "success.plist", D(512, 384), design::scale(), design::scale());
    kit::playOnce("cheer.mp3");
}
