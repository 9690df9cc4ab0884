// Small building helpers of the small-car level.
#pragma once
#include <string>

#include "app/design.h"

namespace smallcar {

inline eng::Vec2 D(float x, float y) { return design::at(x, y); }

// A sprite at a design point with `factor` times the design scale, hidden when asked.
inline eng::Sprite* sprite(eng::Node* parent, const std::string& file, float x, float y, float factor = 1,
                           bool hidden = false) {
    auto* s = design::sprite(parent, file.c_str(), x, y);
    s->setScale(design::scale() * factor);
    if (hidden) s->setVisible(false);
    return s;
}

// "pattern" with %d replaced by n.
std::string numbered(const char* pattern, int n);

inline constexpr const char* kIndicator = "Indicator_use_zintu.png";

// The frame screws in the order they come out and go back in (4 and 6 stay).
inline constexpr int kFrameScrewOrder[4] = {1, 2, 3, 5};

}  // namespace smallcar
