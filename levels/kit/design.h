// Design-space helpers: every position is written for the 1024 x 768 design and converted with
// the window size.
#pragma once
#include "platform/math/geometry.h"

namespace kit {

struct DesignScales {
    float fillX = 1, fillY = 1;  // per-axis background stretch
    float design = 1;            // mean of the two
};
DesignScales designScales();

// A design-space point in the window (x * width / 1024, y * height / 768).
eng::Vec2 designPoint(float x, float y);

}  // namespace kit
