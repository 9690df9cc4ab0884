#include "sim/sight.h"

#include <algorithm>
#include <cstdio>

namespace sim {

using namespace eng;

namespace {

std::string describe(const Node* n) {
    if (!n->getName().empty()) return "\"" + n->getName() + "\"";
    const std::string p = n->pictureName();
    return p.empty() ? "a node" : p;
}

std::string point(Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", double(p.x), double(p.y));
    return buf;
}

// The first node up the chain (the node itself included) that hides it, and how.
std::string hiddenBy(const Node* node) {
    for (const Node* n = node; n; n = n->getParent()) {
        const char* how = !n->isVisible()                                  ? "set invisible"
                          : n->getOpacity() == 0                           ? "at opacity 0"
                          : n->getScaleX() == 0 || n->getScaleY() == 0     ? "scaled to 0"
                                                                           : nullptr;
        if (how) return n == node ? std::string(how) : "inside " + describe(n) + ", which is " + how;
    }
    return "";
}

bool overlaps(const Rect& box, const Rect& s) {
    // A zero-size kind (a particle system) is a point: on screen when the surface holds it.
    const bool point = box.size.width <= 0 || box.size.height <= 0;
    if (point) return box.minX() >= s.minX() && box.minX() <= s.maxX() && box.minY() >= s.minY() && box.minY() <= s.maxY();
    return box.minX() < s.maxX() && box.maxX() > s.minX() && box.minY() < s.maxY() && box.maxY() > s.minY();
}

}  // namespace

bool visibleUpTheChain(const Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

Rect surfaceInDesign(const GLView* view, Size window) {
    if (!view) return Rect(0, 0, window.width, window.height);
    const Size px = view->getSurfaceSize();
    const Vec2 lo = view->viewToGL(Vec2(0, px.height)), hi = view->viewToGL(Vec2(px.width, 0));
    return Rect(lo, Size(hi.x - lo.x, hi.y - lo.y));
}

std::vector<Sighting> sightingsOf(Node* root, const std::string& file, const Rect& surface) {
    std::vector<Sighting> out;
    if (!root) return out;
    Node::visitInDrawOrder(root, [&](Node* n) {
        if (n->pictureName() != file) return;
        const Size cs = n->getContentSize();
        const Rect box = n->nodeToWorldTransform().applyToRect(Rect(0, 0, cs.width, cs.height));
        std::string why = hiddenBy(n);
        if (why.empty() && !overlaps(box, surface))
            why = "off the screen, its box from " + point(box.origin) + " to " + point(Vec2(box.maxX(), box.maxY()));
        out.push_back({Vec2(box.midX(), box.midY()), why});
    });
    std::reverse(out.begin(), out.end());
    return out;
}

std::string sightingReport(const std::string& file, std::vector<Sighting> seen, const Vec2* spot) {
    if (seen.empty()) return "no node shows " + file;
    if (spot)
        std::stable_sort(seen.begin(), seen.end(), [&](const Sighting& a, const Sighting& b) {
            return a.centre.distance(*spot) < b.centre.distance(*spot);
        });
    constexpr size_t kShown = 4;
    std::string out = "nodes showing " + file + ": ";
    for (size_t i = 0; i < seen.size(); ++i) {
        if (i == kShown) return out + "; " + std::to_string(seen.size() - kShown) + " more";
        out += (i ? "; centre " : "centre ") + point(seen[i].centre) + " " + (seen[i].why.empty() ? "on screen" : seen[i].why);
    }
    return out;
}

}  // namespace sim
