// The garage every repair level is played in: backdrop, decoration, the dark overlay and the
// lamps, at their fixed design places. Pictures are named "<Name>_<suffix>.png".
#pragma once
#include <string>

#include "platform/engine.h"

namespace kit {

struct GarageNodes {
    eng::Sprite *background = nullptr, *drum = nullptr, *stand = nullptr, *wheel = nullptr, *pipeLight = nullptr,
                *darkOverlay = nullptr;
    eng::Sprite* smallLights[4] = {};  // hidden until the intro lights them
    eng::Sprite* bigLight = nullptr;   // hidden
};

// Adds the garage to the layer in drawing order: backdrop, drum, stand, wheel, pipe light, dark
// overlay, the four small lamps (design scale), the big lamp; the rest are stretched to the window.
GarageNodes buildGarage(eng::Node* layer, const std::string& suffix);

}  // namespace kit
