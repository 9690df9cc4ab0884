// What the child sees: which nodes show a picture, where, and why one is not on screen.
#pragma once
#include <string>
#include <vector>

#include "platform/engine.h"

namespace sim {

struct Sighting {
    eng::Vec2 centre;  // of the node's box, in design space
    std::string why;   // "" when it is on screen, else the reason it is not
};

// Every node under root whose picture is FILE, front-most first. On screen: it and every ancestor
// visible, with opacity above 0 and a non-zero scale, and its box overlapping the surface (design
// space).
std::vector<Sighting> sightingsOf(eng::Node* root, const std::string& file, const eng::Rect& surface);

// What a failed check shows instead: the nodes showing FILE (nearest to the spot first when there
// is one) with their centres and why each is not on screen, or "no node shows FILE".
std::string sightingReport(const std::string& file, std::vector<Sighting> seen, const eng::Vec2* spot);

bool visibleUpTheChain(const eng::Node* n);

}  // namespace sim
