// Ambulance level: the job celebration with its praise voice, and the level-end particle.
#include "levels/ambulance/level.h"
#include "levels/ambulance/nodes.h"
#include "levels/kit/celebration.h"
#include "levels/kit/praise.h"

using namespace ambulance;

namespace {

// The draw r picks the particle and the praise voice of the same index.
const std::vector<std::string> kCelebrationFiles = {
    "Blue_.plist", "Blue_Star_Explosion_Particle.plist", "explosion.plist", "fireworksParticles.plist",
    "Blue_.plist", "Blue_Star_Explosion_Particle.plist", "explosion.plist", "fireworksParticles.plist",
    "explosion.plist", "Blue_Star_Explosion_Particle.plist", "Blue_.plist",
};
using ParticleMember = eng::ParticleSystem* AmbulanceView::*;
// Short names for pointers to the layer's four particle members, so that the table below can
// choose where a new particle is stored.
constexpr ParticleMember kBlue = &AmbulanceView::jobParticleBlue, kStars = &AmbulanceView::jobParticleStars,
                         kBoom = &AmbulanceView::jobParticleExplosion, kFire = &AmbulanceView::jobParticleFireworks;
// Runs parallel to kCelebrationFiles and must change with it. Draw 8, for example, loads
// explosion.plist and stores the result in jobParticleExplosion.
const ParticleMember kCelebrationMembers[11] = {kBlue, kStars, kBoom, kFire, kBlue, kStars,
                                                kBoom, kFire, kBoom, kStars, kBlue};

}  // namespace

void AmbulanceView::toolEndParticle(float) {
    // The bound 11 must match the length of both tables, since r indexes them unchecked.
    const int r = kit::drawRand(11);
    // The same r selects file, voice and member. A later draw of the same kind overwrites the
    // pointer kept from the earlier one.
    this->*kCelebrationMembers[r] = kit::celebrate(this, "magical_stars.mp3", kCelebrationFiles,
                                                   kit::elevenPraiseVoices(), r, celebrationPoint, design_);
}

void AmbulanceView::ViewEndParticle(float) {
    levelEndParticle = kit::addParticle(this, "view end particle.plist", P(512, 384), design_, design_);
    kit::playOnce("cheer.mp3");
}

// The point is stored at once, not when the delay ends, so a second call made before the first
// celebration fires also moves that one.
void AmbulanceView::scheduleCelebration(eng::Vec2 at, float delay) {
    celebrationPoint = at;
    scheduleOnce([this](float dt) { toolEndParticle(dt); }, delay, "toolEndParticle");
}
