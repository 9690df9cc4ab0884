// Job celebration: a sound, a particle effect at a point and a praise voice.
#pragma once
#include <string>
#include <vector>

#include "platform/math/geometry.h"

namespace eng {
class Node;
class ParticleSystem;
}

namespace kit {

// Creates the particle system from the file, puts it at `at` with the given scales and adds it to
// the parent. Earlier systems are left where they are (they end by their file's duration).
eng::ParticleSystem* addParticle(eng::Node* parent, const std::string& file, eng::Vec2 at, float scaleX,
                                 float scaleY);

// One job celebration: plays `sound`, adds particles[r] at `at` (design scale) and plays
// voices[r]. Returns the particle system (null when r is outside particles).
eng::ParticleSystem* celebrate(eng::Node* parent, const std::string& sound, const std::vector<std::string>& particles,
                               const std::vector<std::string>& voices, int r, eng::Vec2 at, float scale);

}  // namespace kit
