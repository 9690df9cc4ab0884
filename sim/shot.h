// SVG pictures of a scene: every visible node's world box in drawing order, with its picture name
// and opacity, so that a person can look at a screen.
#pragma once
#include <string>

#include "platform/engine.h"

namespace sim {

std::string shotSvg(eng::Node* root, eng::Size window);
// Writes the picture atomically; false with a reason when the file cannot be written.
bool writeShot(eng::Node* root, eng::Size window, const std::string& path, std::string& error);

}  // namespace sim
