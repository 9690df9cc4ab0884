// Ice-cream-van level: the job celebration with its praise voice, and the level-end particle.
#include "levels/icecreamvan/level.h"
#include "levels/icecreamvan/nodes.h"
#include "levels/kit/celebration.h"
#include "levels/kit/praise.h"

using namespace van;

namespace {

// The particle of each draw; draw r also picks praise clip r.
const std::vector<std::string>& celebrationParticles() {
    static const std::vector<std::string> files = {
        "Blue_.plist", "multiColorStar particle.plist", "ToolComplete.plist", "fireworksParticles.plist",
        "Blue_.plist", "multiColorStar particle.plist", "ToolComplete.plist", "fireworksParticles.plist",
        "ToolComplete.plist", "multiColorStar particle.plist", "Blue_.plist",
    };
    return files;
}

}  // namespace

void VanView::celebrateAt(eng::Vec2 at, float delay) {
    celebrationPoint = at;
    // Each call keeps its own point, so two celebrations pending at once land where each was won.
    scheduleOnce(
        [this, at](float dt) {
            celebrationPoint = at;
            toolEndParticle(dt);
        },
        delay, "toolEndParticle");
}

void VanView::toolEndParticle(float) {
    const auto& files = celebrationParticles();
    const int r = kit::drawRand(int(files.size()));
    eng::ParticleSystem* p =
        kit::celebrate(this, "magical_stars.mp3", files, kit::elevenPraiseVoices(), r, celebrationPoint, design_);
    // The new system replaces the member's reference; the earlier one stays in the layer.
    const std::string& file = files[size_t(r)];
    if (file == "Blue_.plist")
        blueParticle = p;
    else if (file == "multiColorStar particle.plist")
        starParticle = p;
    else if (file == "fireworksParticles.plist")
        fireworksParticle = p;
    else
        toolCompleteParticle = p;
}

void VanView::ViewEndParticle(float) {
    viewEndParticle = kit::addParticle(this, "view end particle.plist", P(512, 384), design_, design_);
    kit::playOnce("cheer.mp3");
}
