/*
 * Finds the nodes that show a given picture and words the result for a failed check. sightingsOf
 * gives each node a centre and a reason, empty when it is on screen; sightingReport turns that
 * list into one line of text.
 */
#include "sim/sight.h"

#include <algorithm>
#include <cstdio>

namespace sim {

using namespace eng;

namespace {

std::string point(Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", double(p.x), double(p.y));
    return buf;
}

}  // namespace

// Starts with the node itself and looks at the visible flag alone, not at opacity or scale. A null
// node counts as visible.
bool visibleUpTheChain(const Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

std::vector<Sighting> sightingsOf(Node* root, const std::string& file, const Rect& surface) {
    std::vector<Sighting> out;
    if (!root) return out;
    Node::visitInDrawOrder(root, [&](Node* n) {
        if (n->pictureName() != file) return;
        const Rect box = worldBox(n);
        // The surface is tested only when nothing else hides the node, so each sighting carries
        // one reason.
        std::string why = hiddenBy(n);
        if (why.empty() && !boxOnSurface(box, surface))
            why = "off the screen, its box from " + point(box.origin) + " to " + point(Vec2(box.maxX(), box.maxY()));
        out.push_back({Vec2(box.midX(), box.midY()), why});
    });
    // Drawing order runs from back to front, so reversing it puts the front-most node first.
    std::reverse(out.begin(), out.end());
    return out;
}

std::string sightingReport(const std::string& file, std::vector<Sighting> seen, const Vec2* spot) {
    if (seen.empty()) return "no node shows " + file;
    // seen is a copy, so sorting leaves the caller's list alone. The stable sort keeps front-most
    // first among equally distant nodes.
    if (spot)
        std::stable_sort(seen.begin(), seen.end(), [&](const Sighting& a, const Sighting& b) {
            return a.centre.distance(*spot) < b.centre.distance(*spot);
        });
    constexpr size_t kShown = 4;
    std::string out = "nodes showing " + file + ": ";
    for (size_t i = 0; i < seen.size(); ++i) {
        // With six sightings the text lists four and ends in "; 2 more".
        if (i == kShown) return out + "; " + std::to_string(seen.size() - kShown) + " more";
        out += (i ? "; centre " : "centre ") + point(seen[i].centre) + " " + (seen[i].why.empty() ? "on screen" : seen[i].why);
    }
    return out;
}

}  // namespace sim
