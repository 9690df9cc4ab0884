// The job celebration with its praise voice, and the level-end particle.
#include <algorithm>

#include "app/design.h"
#include "levels/bus/level.h"
#include "levels/kit/celebration.h"
#include "levels/kit/praise.h"
#include "levels/kit/sound.h"

using namespace eng;

// Takes a float to suit a timer callback; the value goes unused.
void busView::toolComplete(float) {
    kit::playOnce("ParticleSound.mp3");
    cleanParticle = kit::addParticle(this, "cleanParticles.plist", design::at(512, 384), design::scale(), design::scale());
    kit::playPraise(kit::elevenPraiseVoices(), kit::drawRand(11));
}

// Runs from the 6 second timer that screwIn sets at the last screw, after both popups were told to
// close at 3 and 5 seconds.
void busView::viewComplete(float) {
    successParticle = kit::addParticle(this, "success.plist", design::at(512, 384), design::scale(), design::scale());
    kit::playOnce("cheer.mp3");
}
