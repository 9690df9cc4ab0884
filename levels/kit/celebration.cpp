/*
 * Plays a job celebration in which a single index selects both the particle file and the praise
 * voice.
 */
#include "levels/kit/celebration.h"

#include "levels/kit/praise.h"
#include "levels/kit/sound.h"
#include "platform/scene/nodes.h"

namespace kit {

eng::ParticleSystem* addParticle(eng::Node* parent, const std::string& file, eng::Vec2 at, float scaleX,
                                 float scaleY) {
    auto* p = eng::ParticleSystem::create(file);
    p->setPosition(at);
    p->setScale(scaleX, scaleY);
    parent->addChild(p);
    return p;
}

eng::ParticleSystem* celebrate(eng::Node* parent, const std::string& sound, const std::vector<std::string>& particles,
                               const std::vector<std::string>& voices, int r, eng::Vec2 at, float scale) {
    playOnce(sound);
    eng::ParticleSystem* p = nullptr;
    // The sign is tested before the cast, or -1 would turn into a huge index. With three files, r
    // = 3 adds no particle, yet playPraise still receives r.
    if (r >= 0 && size_t(r) < particles.size()) p = addParticle(parent, particles[size_t(r)], at, scale, scale);
    playPraise(voices, r);
    return p;
}

}  // namespace kit
