// Job and lamp particles, and the clock interlude. None of these reads or writes the step
// counter.
#include "levels/autorickshaw/level.h"
#include "levels/autorickshaw/nodes.h"
#include "levels/kit/sound.h"

using namespace eng;
using namespace autorickshaw;

namespace {
// A half-second particle at the design scale, added to the layer, with its sound; the caller
// moves it onto its place. Earlier ones stay in the scene and end by themselves.
ParticleSystem* burst(Node* layer, const char* file, int z, const char* sound) {
    auto* p = ParticleSystem::create(file);
    p->setScale(DS());
    p->setDuration(0.5f);
    layer->addChild(p, z);
    kit::playOnce(sound);
    return p;
}
}  // namespace

void Auto::particleTouch() { jobParticle = burst(this, "okicon.plist", 15, "ParticleSound1.mp3"); }
void Auto::particleTouch1() { lampParticle = burst(this, "Camera.plist", 0, "light_on.mp3"); }

void Auto::celebrateAt(Node* at) {
    particleTouch();
    jobParticle->setPosition(at->getPosition());
}

void Auto::Clock() {
    kit::playOnce("pop_up_open.mp3");
    clockPopup->runAction(scaleTo(0.5f, 1));
    Sprite* minute = clockParts[3];
    minute->setAnchorPoint(Vec2(0.5f, 0));
    loop("clock_timer.mp3");
    minute->runAction(sequence({delay(0.8f), rotateBy(5, 360)}));
    runAction(sequence({delay(5.9f), call([] { AudioEngine::instance().stopAll(); }), delay(1), call([this] {
                            clockPopup->runAction(scaleTo(0.5f, 0));
                            crack->setScale(0);
                            glue->setScale(0);
                            celebrateAt(crack);
                        })}));
}
