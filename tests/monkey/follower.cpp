#include "tests/monkey/follower.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "platform/engine.h"

namespace monkey {

namespace {

using eng::Vec2;

// Pictures of the hint hands and of the ring markers, in every level.
const std::set<std::string> kHands = {"hand_pointer.png",       "hand_pointer_Ovrim.png", "hand_pointer_brellan.png",
                                      "hand_pointer_van.png",   "hand_pointer_zintu.png", "hand_yelm.png",
                                      "handpointer.png"};
const std::set<std::string> kRings = {"H_Indicator_use.png",    "Indicator_brellan_brellan.png",
                                      "Indicator_use_zintu.png", "indicator.png",
                                      "round-indicator_yelm (1).png", "round-indicator_yelm.png", "whit_ring.png"};

constexpr int kWatchFrames = 150;      // one look at the hints: longer than a tap hint's round
constexpr int kWatchLonger = 600;      // a look that has seen a drag hint in part goes on to its round's end
constexpr double kNextAfter = 8;       // seconds without a hint before the next button's place is tapped
constexpr double kNoHintFor = 40;      // seconds without a hint: stuck
constexpr int kSameMoveTimes = 60;     // the same hint after this many tries: its move does nothing
constexpr float kSameWithin = 30;    // a hint this near the last one shows the same move
constexpr float kNear = 160;         // how far from a hand a touch of the walkthrough may be
constexpr float kPictureNear = 200;  // how far from a hand's point a picture it may mean may lie
constexpr float kBackdrop = 300;     // a picture this wide or high is a backdrop, not a part
constexpr int kRubChunk = 30, kRubChunks = 20;  // a held tool is rubbed in chunks while it follows the finger
constexpr int kTapsFirst = 3;        // taps on a part before a tool is brought to it
constexpr int kHandTriesFirst = 6;   // tries of a drag hint before the ring markers are tried too
constexpr int kSameAimTimes = 3;     // a drag that did something is tried at the same points this often again
constexpr float kCircleStep = 15, kCircleOut = 120;  // circles around a drag's end, a child's search
constexpr int kCirclePoints = 12;
constexpr int kWipeRounds = 6;     // rounds over the parts around a rub that changed something
constexpr float kWipeNear = 250;
constexpr float kWipeSpot = 40;    // how near a rubbed spot a change counts as its own
constexpr int kTapSettle = 8;     // frames after a tap before its effect is looked at
constexpr float kPickFar = 400;   // how far from a drag hint's start a pick is looked for
constexpr size_t kPickTries = 30;
constexpr float kRingWork = 120;   // parts this near a ring are what it marks, not its tool
constexpr float kSlid = 20;        // a picture that moved this far at its own size between looks slid in
constexpr float kLineStep = 8;     // a part pulled across the screen moves this far per event
constexpr double kGiveUpAfter = 2400;   // seconds of following in all

bool onScreen(Vec2 p) { return p.x >= 0 && p.x <= 1024 && p.y >= 0 && p.y <= 768; }

// Below this opacity a picture is there for the level's tests, not for the eye (a hint at 1 while its
// job runs, a target box).
constexpr int kSeenOpacity = 10;

bool shown(const eng::Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible() || n->getOpacity() < kSeenOpacity) return false;
    return true;
}

struct Seen {
    const eng::Node* node;
    std::string picture;
    bool ring;
    Vec2 at;
    std::vector<Vec2> box;  // the picture's corners and edge middles on the screen
};

// Points of a picture on the screen, as fractions of its width and height: the flip mirrors the
// picture, not the node's frame.
std::vector<Vec2> pictureBox(const eng::Node* n) {
    static const Vec2 kAt[] = {{0, 1}, {0.5f, 1}, {1, 1}, {0, 0.5f}, {1, 0.5f}, {0, 0}, {0.5f, 0}, {1, 0}};
    const eng::Size size = n->getContentSize();
    std::vector<Vec2> out;
    for (Vec2 f : kAt) {
        if (n->isFlippedX()) f.x = 1 - f.x;
        if (n->isFlippedY()) f.y = 1 - f.y;
        out.push_back(n->convertToWorldSpace(Vec2(f.x * size.width, f.y * size.height)));
    }
    return out;
}

void collect(const eng::Node* n, std::vector<Seen>& out) {
    if (!n->isVisible()) return;
    const std::string pic = n->pictureName();
    const bool hand = kHands.count(pic) > 0, ring = kRings.count(pic) > 0;
    if ((hand || ring) && shown(n) && n->getScaleX() != 0 && n->getScaleY() != 0) {
        const Vec2 at = n->getParent() ? n->getParent()->convertToWorldSpace(n->getPosition()) : n->getPosition();
        if (at.x > -50 && at.x < 1074 && at.y > -50 && at.y < 818) out.push_back({n, pic, ring, at, pictureBox(n)});
    }
    for (const eng::Node* c : n->getChildren()) collect(c, out);
}

// One hint node over a look. A drag hint shows at its start, moves, and hides at its end: a round
// seen from showing to hiding gives the drag.
struct Track {
    const eng::Node* node = nullptr;
    bool ring = false;
    int frames = 0;
    Vec2 first, far;
    float farDist = 0;
    Vec2 last, shownAt;
    bool visible = false, shownSeen = false, round = false;
    Vec2 roundFrom, roundTo;
    std::vector<Vec2> firstBox, shownBox, lastBox, fromBox, toBox;
};

std::string fmt(const char* f, double a, double b) {
    char buf[96];
    std::snprintf(buf, sizeof buf, f, a, b);
    return buf;
}

float dist(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool inside(const std::vector<Vec2>& box, Vec2 p, float margin) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 c : box) {
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    }
    return p.x >= x0 - margin && p.x <= x1 + margin && p.y >= y0 - margin && p.y <= y1 + margin;
}

// Every picture a child sees (not the hands themselves; ring markers are): node, centre and box on the screen.
struct Pic {
    const eng::Node* node;  // compared only: a picture seen before may be gone since
    Vec2 centre;
    std::vector<Vec2> box;
    int opacity;
    std::string picture;
};

void pictures(const eng::Node* n, bool parentShown, std::vector<Pic>& out) {
    if (!n->isVisible() || n->getOpacity() < kSeenOpacity || n->getScaleX() == 0 || n->getScaleY() == 0 || !parentShown) return;
    const std::string pic = n->pictureName();
    if (n->getParent() && !pic.empty() && pic[0] != '<' && !kHands.count(pic)) {
        const eng::Size size = n->getContentSize();
        out.push_back({n, n->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)), pictureBox(n), n->getOpacity(), pic});
    }
    for (const eng::Node* c : n->getChildren()) pictures(c, true, out);
}

// Sparks that follow the finger show what it carries, but a particle is no part to take or to bring
// a tool to.
bool isParticle(const Pic& p) { return p.picture.rfind("particle:", 0) == 0; }

std::vector<Pic> picturesNow() {
    std::vector<Pic> out;
    if (eng::Scene* s = eng::Director::getInstance()->getRunningScene()) pictures(s, true, out);
    return out;
}

float extent(const std::vector<Vec2>& box, bool height) {
    float lo = 1e9f, hi = -1e9f;
    for (Vec2 c : box) lo = std::min(lo, height ? c.y : c.x), hi = std::max(hi, height ? c.y : c.x);
    return hi - lo;
}

// How far p lies from a picture's box (0 inside).
float boxDist(const std::vector<Vec2>& box, Vec2 p) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (Vec2 c : box) x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    const float dx = std::max({x0 - p.x, 0.0f, p.x - x1}), dy = std::max({y0 - p.y, 0.0f, p.y - y1});
    return std::hypot(dx, dy);
}

// The corner buttons (the level grid, more games, the next button) are no parts: a pick or a
// wave there would leave the level.
bool onCornerButton(Vec2 p) { return p.y > 640 && (p.x < 220 || p.x > 880); }

void addNew(std::vector<Vec2>& out, Vec2 p) {
    for (Vec2 u : out)
        if (dist(u, p) < 6) return;
    out.push_back(p);
}

// The parts a hand at `at` may mean when its picture does not cover them: the centres of the
// pictures nearest to its point (a plate under a thumbnail lies farther off than the thumbnail).
std::vector<Vec2> partsNear(Vec2 at, float within = kPictureNear, size_t most = 6) {
    std::vector<std::pair<float, Vec2>> near;
    for (const Pic& p : picturesNow()) {
        if (isParticle(p) || extent(p.box, false) > kBackdrop || extent(p.box, true) > kBackdrop) continue;
        if (p.centre.x < 0 || p.centre.x > 1024 || p.centre.y < 0 || p.centre.y > 768) continue;  // off the screen
        if (boxDist(p.box, at) <= within) near.push_back({dist(p.centre, at), p.centre});
    }
    std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vec2> out;
    for (const auto& [d, c] : near) addNew(out, c);
    if (out.size() > most) out.resize(most);
    return out;
}

// The pictures that moved by `by` between two looks: what the finger carries.
std::vector<Pic> carried(const std::vector<Pic>& before, const std::vector<Pic>& after, Vec2 by) {
    std::vector<Pic> out;
    for (const Pic& a : after)
        for (const Pic& b : before)
            if (a.node == b.node && dist(a.centre - b.centre, by) < 1.5f) out.push_back(a);
    return out;
}

bool stillCarried(const std::vector<Pic>& tool, Vec2 finger, Vec2 toolFinger) {
    const std::vector<Pic> now = picturesNow();
    for (const Pic& t : tool)
        for (const Pic& p : now)
            if (p.node == t.node && dist(p.centre - finger, t.centre - toolFinger) < 10) return true;
    return false;
}

// Where a child would put the finger for a hand at `at`: first the walkthrough's own touches under
// the hand's picture (the fingertip is somewhere on it, not at its middle), nearest the hand first,
// then the picture's corners and edges, then the hand's point itself.
std::vector<Vec2> aims(Vec2 at, const std::vector<Vec2>& box, const std::vector<Vec2>& touches) {
    std::vector<Vec2> under;
    for (Vec2 t : touches)
        if (inside(box, t, 12)) {
            bool seen = false;
            for (Vec2 u : under) seen = seen || dist(u, t) < 6;
            if (!seen) under.push_back(t);
        }
    std::sort(under.begin(), under.end(), [&](Vec2 a, Vec2 b) { return dist(a, at) < dist(b, at); });
    // A dragged tool's own tip goes where the hand ends: touches a little beyond the hand, nearest first.
    std::vector<Vec2> near;
    for (Vec2 t : touches) {
        bool seen = dist(t, at) > kNear;
        for (Vec2 u : under) seen = seen || dist(u, t) < 6;
        for (Vec2 u : near) seen = seen || dist(u, t) < 6;
        if (!seen) near.push_back(t);
    }
    std::sort(near.begin(), near.end(), [&](Vec2 a, Vec2 b) { return dist(a, at) < dist(b, at); });
    if (near.size() > 6) near.resize(6);
    std::vector<Vec2> out = under;
    for (Vec2 p : partsNear(at)) addNew(out, p);
    for (Vec2 p : near) addNew(out, p);
    for (Vec2 c : box) out.push_back(c);
    out.push_back(at);
    return out;
}

// The k-th pair (i, j) of indices below (n, m), in order of i + j: both ends move on together.
std::pair<size_t, size_t> pairAt(size_t k, size_t n, size_t m) {
    for (size_t sum = 0;; ++sum) {
        const size_t lo = sum >= m ? sum - m + 1 : 0, hi = std::min(sum, n - 1);
        if (lo <= hi && k <= hi - lo) return {lo + k, sum - lo - k};
        if (lo <= hi) k -= hi - lo + 1;
    }
}

// What a rub has seen of each picture so far: the least and most opacity and size.
struct Extremes {
    int leastOpacity, mostOpacity;
    float leastSize, mostSize;
    bool gone = false;
};

// Whether a picture (not carried, no marker) went past what `seen` holds of it (fainter, clearer,
// smaller or bigger than ever in this rub), came to be seen or went from sight; a picture that
// blinks or pulses stops counting after its first round.
bool wentFurther(std::map<const eng::Node*, Extremes>& seen, const std::vector<Pic>& now,
                 const std::vector<Pic>& tool, bool first) {
    bool further = false;
    for (const Pic& p : now) {
        bool carriedOne = false;
        for (const Pic& t : tool) carriedOne = carriedOne || t.node == p.node;
        if (carriedOne || kRings.count(p.picture)) continue;
        const float size = dist(p.box[0], p.box[7]);
        auto it = seen.find(p.node);
        if (it == seen.end()) {
            seen[p.node] = {p.opacity, p.opacity, size, size};
            further = further || !first;
            continue;
        }
        Extremes& e = it->second;
        if (p.opacity < e.leastOpacity || p.opacity > e.mostOpacity || size < e.leastSize - 0.5f ||
            size > e.mostSize + 0.5f)
            further = true;
        further = further || e.gone;  // back again
        e = {std::min(p.opacity, e.leastOpacity), std::max(p.opacity, e.mostOpacity), std::min(size, e.leastSize),
             std::max(size, e.mostSize)};
    }
    // Gone from sight (wiped away, or hidden as its job ends).
    for (auto& [node, e] : seen) {
        bool here = false;
        for (const Pic& p : now) here = here || p.node == node;
        if (!here && !e.gone) further = true;
        e.gone = !here;
    }
    return further;
}

// Whether a picture other than the carried ones, the markers and the restless ones faded, grew, shrank or went away.
// Pictures seen fading or scaling while nothing touched them: they do so on their own.
std::set<const eng::Node*> restless;

bool alike(const Pic& a, const Pic& b) {
    return a.opacity == b.opacity && std::abs(dist(a.box[0], a.box[7]) - dist(b.box[0], b.box[7])) < 0.5f;
}

void noteRestless(const std::vector<Pic>& before, const std::vector<Pic>& after) {
    for (const Pic& b : before)
        for (const Pic& a : after)
            if (a.node == b.node && !alike(a, b)) restless.insert(a.node);
}

bool changed(const std::vector<Pic>& before, const std::vector<Pic>& after, const std::vector<Pic>& tool) {
    for (const Pic& b : before) {
        bool carriedOne = false, same = false, gone = true;
        for (const Pic& t : tool) carriedOne = carriedOne || t.node == b.node;
        // The markers pulse on their own; particles are effects over the parts, not a job done.
        if (carriedOne || restless.count(b.node) || kRings.count(b.picture) || isParticle(b)) continue;
        for (const Pic& a : after)
            if (a.node == b.node) gone = false, same = alike(a, b);
        if (gone || !same) return true;
    }
    // Something came to be seen (dirt wiped off shows the clean part, a particle starts).
    for (const Pic& a : after) {
        bool known = kRings.count(a.picture) > 0 || isParticle(a);
        for (const Pic& b : before) known = known || a.node == b.node;
        for (const Pic& t : tool) known = known || a.node == t.node;
        if (!known) return true;
    }
    return false;
}

// A picture's kind: its name without digits (the numbered dirt spots of one job are alike).
std::string kindOf(const std::string& picture) {
    std::string out;
    for (char c : picture)
        if (c < '0' || c > '9') out += c;
    return out;
}

// The pictures a change touched (as they were): faded, resized or gone since `before`. A ring
// marker pulses on its own but goes only when its spot is done.
std::vector<Pic> changedPics(const std::vector<Pic>& before, const std::vector<Pic>& after, const std::vector<Pic>& tool) {
    std::vector<Pic> out;
    for (const Pic& b : before) {
        const bool ring = kRings.count(b.picture) > 0;
        bool mine = restless.count(b.node) > 0 || isParticle(b), gone = true;
        for (const Pic& t : tool) mine = mine || t.node == b.node;
        if (mine) continue;
        for (const Pic& a : after)
            if (a.node == b.node) {
                gone = false;
                if (!ring && (a.opacity != b.opacity || std::abs(dist(a.box[0], a.box[7]) - dist(b.box[0], b.box[7])) >= 0.5f))
                    out.push_back(b);
            }
        if (gone) out.push_back(b);
    }
    return out;
}

// The kinds of the pictures a change touched.
std::set<std::string> changedNames(const std::vector<Pic>& before, const std::vector<Pic>& after,
                                   const std::vector<Pic>& tool) {
    std::set<std::string> out;
    for (const Pic& p : changedPics(before, after, tool)) out.insert(kindOf(p.picture));
    return out;
}

// Whether a picture within `within` of `at` faded, grew, shrank or went away.
bool changedNear(const std::vector<Pic>& before, const std::vector<Pic>& after, Vec2 at, float within) {
    std::vector<Pic> nearBefore, nearAfter;
    for (const Pic& b : before)
        if (boxDist(b.box, at) <= within) nearBefore.push_back(b);
    for (const Pic& a : after) {
        bool was = false;
        for (const Pic& b : nearBefore) was = was || a.node == b.node;
        if (was || boxDist(a.box, at) <= within) nearAfter.push_back(a);
    }
    return changed(nearBefore, nearAfter, {});
}

}  // namespace

FollowResult follow(const std::string& levelScene, const std::vector<std::pair<float, float>>& touchPoints,
                    const std::function<bool()>& inLevel,
                    const std::function<void(const std::string&)>& play) {
    FollowResult r;
    restless.clear();
    std::vector<Vec2> touches;
    for (const auto& [x, y] : touchPoints) touches.push_back(Vec2(x, y));
    auto* director = eng::Director::getInstance();
    const double start = director->now();
    // The level itself is up, not a screen pushed over it.
    auto levelUp = [&] {
        const eng::Scene* s = director->getRunningScene();
        return inLevel() && s && s->screenName() == levelScene;
    };
    double lastHint = director->now(), lastNext = -1;
    std::string lastMove;
    Vec2 lastFrom, lastTo;
    int sameMoves = 0;
    size_t pickAt = 0, dropAt = 0;  // which pick and drop point the same drag hint tries next
    int sameAim = 0;                // times in a row the same points did something
    // What took: where the finger was from a drag hint's end, and where a tool was held from the
    // finger (by its picture), tried first next time (a child remembers what worked).
    std::vector<std::pair<Vec2, Vec2>> tookAt;
    std::map<std::string, Vec2> grips;
    bool lastTook = false;
    int tapAt = 0;                  // which place the same tap hint tries next
    std::vector<std::pair<Vec2, Vec2>> tapsTook;  // a tap hint's point, where the tap that took went
    int tapRow = 0;                                // taps in a row that took
    std::vector<Vec2> pickedAt;     // where a tool was picked up, latest first
    std::vector<Vec2> triedAt;      // every place a pick was tried
    // The finger goes down at `a` and makes two small moves, ending at a + (8, 0): the pictures
    // that moved with it are what it carries.
    auto pickUp = [&](Vec2 a) {
        const Vec2 a1 = a + Vec2(4, 4), a2 = a + Vec2(8, 0);
        addNew(triedAt, a);
        play(fmt("down %.1f %.1f", a.x, a.y));
        play(fmt("move %.1f %.1f", a1.x, a1.y));
        const std::vector<Pic> before = picturesNow();
        play(fmt("move %.1f %.1f", a2.x, a2.y));
        std::vector<Pic> tool = carried(before, picturesNow(), a2 - a1);
        if (!tool.empty()) {
            pickedAt.erase(std::remove_if(pickedAt.begin(), pickedAt.end(), [&](Vec2 p) { return dist(p, a) < 6; }),
                           pickedAt.end());
            pickedAt.insert(pickedAt.begin(), a);
        }
        return tool;
    };
    // Where each picture was last seen, and the pictures that slid to a new place since, latest
    // first: a tool that comes onto the plate while only ring markers show is their tool.
    std::map<const eng::Node*, Vec2> placeOf;
    std::vector<const eng::Node*> slidIn;
    auto notePlaces = [&](const std::vector<Pic>& before, const std::vector<Pic>& now) {
        for (const Pic& p : now) {
            auto it = placeOf.find(p.node);
            bool sameSize = false;
            for (const Pic& b : before) sameSize = sameSize || (b.node == p.node && alike(b, p));
            if (it != placeOf.end() && sameSize && dist(it->second, p.centre) > kSlid && !kRings.count(p.picture) &&
                !isParticle(p)) {
                slidIn.erase(std::remove(slidIn.begin(), slidIn.end(), p.node), slidIn.end());
                slidIn.insert(slidIn.begin(), p.node);
            }
            if (it == placeOf.end() || sameSize) placeOf[p.node] = p.centre;
        }
    };
    // Pictures that may be the tool of the rings at `ring`: not a backdrop, not a corner button,
    // not the part the ring marks.
    auto mayBeItsTool = [&](const Pic& p, Vec2 ring) {
        return !isParticle(p) && !kRings.count(p.picture) && extent(p.box, false) <= kBackdrop &&
               extent(p.box, true) <= kBackdrop && onScreen(p.centre) && !onCornerButton(p.centre) &&
               dist(p.centre, ring) > kRingWork;
    };
    auto slidNow = [&](Vec2 ring) {
        std::vector<Vec2> out;
        const std::vector<Pic> now = picturesNow();
        for (const eng::Node* n : slidIn)
            for (const Pic& p : now)
                if (p.node == n && mayBeItsTool(p, ring)) addNew(out, p.centre);
        return out;
    };
    // For a part that wants a tool no pick has brought yet: the pictures that slid in since (onto
    // the plate), then whatever lies away from the part, the farther first, from a different
    // start each `turn`; with `untried`, none at a place a pick was tried at.
    auto toolsToTry = [&](Vec2 part, bool untried, size_t turn) {
        std::vector<Vec2> out = slidNow(part);
        std::vector<std::pair<float, Vec2>> away;
        for (const Pic& p : picturesNow()) {
            bool tried = false;
            for (Vec2 t : triedAt) tried = tried || (untried && boxDist(p.box, t) == 0);
            if (!tried && mayBeItsTool(p, part)) away.push_back({-dist(p.centre, part), p.centre});
        }
        std::sort(away.begin(), away.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (size_t k = 0; k < away.size() && out.size() < kPickTries; ++k)
            addNew(out, away[(k + turn * kPickTries / 4) % away.size()].second);
        return out;
    };
    std::optional<Vec2> dragFrom;  // where the last drag hint started
    std::optional<std::pair<Vec2, std::vector<Vec2>>> dragEnd;  // where it ended, with the hand's box there
    // Where tools came from, then the pictures near there (the next screw on the plate when the
    // ones picked before are used up).
    std::map<std::pair<long, long>, long> ringTries;
    auto toolPlaces = [&] {
        std::vector<Vec2> from = pickedAt;
        for (Vec2 p : partsNear(pickedAt.front(), kPickFar / 2, kPickTries)) addNew(from, p);
        return from;
    };
    // Picks up what lies at one of `from` (the next that carries something) and carries it over every part on the screen, one after the other,
    // its centre and then its farthest point on each; true when that changed something.
    int sweeps = 0;
    auto sweep = [&](const std::vector<Vec2>& from) {
        Vec2 a, a2;
        std::vector<Pic> tool;
        for (size_t k = 0; k < from.size() && tool.empty() && levelUp(); ++k) {
            if (k > 0) play(fmt("up %.1f %.1f", a2.x, a2.y));
            a = from[size_t(sweeps++) % from.size()];
            a2 = a + Vec2(8, 0);
            tool = pickUp(a);
        }
        if (!levelUp()) {  // a pick pressed a button: the screen it opened is closed first
            play(fmt("up %.1f %.1f", a2.x, a2.y));
            return false;
        }
        bool worked = false;
        Vec2 at = a2;
        if (!tool.empty()) {
            Vec2 tip = a2;
            for (const Pic& t : tool)
                for (Vec2 p : t.box)
                    if (dist(p, a2) > dist(tip, a2)) tip = p;
            std::vector<Vec2> parts;
            for (const Pic& p : picturesNow()) {
                bool mine = isParticle(p);
                for (const Pic& t : tool) mine = mine || t.node == p.node;
                if (!mine && extent(p.box, false) <= kBackdrop && extent(p.box, true) <= kBackdrop &&
                    boxDist(p.box, a) > 40 && p.centre.x > 0 && p.centre.x < 1024 && p.centre.y > 0 && p.centre.y < 768 &&
                    !onCornerButton(p.centre))
                    addNew(parts, p.centre);
            }
            std::sort(parts.begin(), parts.end(), [](Vec2 p, Vec2 q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
            const std::vector<Pic> atStart = picturesNow();
            bool held = true;
            // Ring markers that show once the tool is held mark where it works, and go again when
            // it is let go: each point of its picture is brought to each of them in this one hold.
            std::vector<Seen> marks;
            if (eng::Scene* sc = director->getRunningScene()) collect(sc, marks);
            std::vector<Vec2> offs;
            for (const Pic& t : tool) {
                for (Vec2 p : t.box) offs.push_back(p - a2);
                offs.push_back(t.centre - a2);
            }
            for (size_t o = 0; o < offs.size() && held && !changed(atStart, picturesNow(), tool); ++o)
                for (const Seen& m : marks) {
                    at = m.at - offs[o];
                    if (!m.ring || !onScreen(at)) continue;
                    play(fmt("moveto %.1f %.1f 6", at.x, at.y));
                    play("wiggle 3 3 6");
                    held = stillCarried(tool, at, a2);
                    if (!held || changed(atStart, picturesNow(), tool)) break;
                }
            const bool ringWorked = changed(atStart, picturesNow(), tool);
            for (Vec2 off : {Vec2(), tip - a2})
                for (size_t i = 0; i < parts.size() && held && !ringWorked; ++i) {
                    at = parts[i] - off;
                    play(fmt("moveto %.1f %.1f 6", at.x, at.y));
                    play("wiggle 3 3 6");
                    held = stillCarried(tool, at, a2);
                }
            worked = !held || changed(atStart, picturesNow(), tool);  // left in a place, or it did something
            // Nothing took over the parts: its place may be one no picture marks (a wire's far end
            // for a spark), so it goes over the places the walkthrough touches, in the same order.
            if (!worked) {
                std::vector<Vec2> places;
                for (Vec2 p : touches)
                    if (onScreen(p) && !onCornerButton(p) && dist(p, a) > 40) addNew(places, p);
                std::sort(places.begin(), places.end(), [](Vec2 p, Vec2 q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
                for (size_t i = 0; i < places.size() && !worked; ++i) {
                    at = places[i];
                    play(fmt("moveto %.1f %.1f 6", at.x, at.y));
                    play("wiggle 3 3 2");
                    worked = !stillCarried(tool, at, a2) || changed(atStart, picturesNow(), tool);
                }
            }
            // Its place may show nothing at all (a socket behind a wire's end): the child pulls it
            // from where it was taken straight across the screen, to each edge in turn.
            for (Vec2 dir : {Vec2(-1, 0), Vec2(1, 0), Vec2(0, -1), Vec2(0, 1)}) {
                if (worked || !levelUp()) break;
                play(fmt("moveto %.1f %.1f 8", a2.x, a2.y));
                Vec2 edge = a2;
                while (onScreen(edge + dir * kLineStep)) edge = edge + dir * kLineStep;
                at = edge;
                const int steps = int(std::lround(dist(a2, edge) / kLineStep));
                if (steps > 0) play(fmt("moveto %.1f %.1f ", at.x, at.y) + std::to_string(steps));
                worked = !stillCarried(tool, at, a2) || changed(atStart, picturesNow(), tool);
            }
        }
        play(fmt("up %.1f %.1f", at.x, at.y));
        return worked;
    };
    // Picked at one of `from`, the next place a child would try while nothing comes along: a few
    // small moves show what the finger carries. The tool's picture may lie off the finger: the
    // finger goes where one of its points lands on the hand's end, and rubs there while the tool
    // follows and the rub changes something.
    // With `toRings`, a ring marker that shows once the tool is held is where it goes.
    int ringTurn = 0;
    std::vector<Vec2> fingertips;  // from a hand's point to where it meant, as learnt, latest first
    auto dragTo = [&](const std::vector<Vec2>& from, Vec2 end, std::vector<Vec2> endBox, bool toRings = false,
                      bool handEnd = true) {
        Vec2 a, a2;
        std::vector<Pic> tool;
        for (size_t k = 0; k < from.size() && tool.empty() && levelUp(); ++k) {
            if (k > 0) play(fmt("up %.1f %.1f", a2.x, a2.y)), ++pickAt;
            a = from[pickAt % from.size()];
            a2 = a + Vec2(8, 0);
            tool = pickUp(a);
        }
        if (!levelUp()) {
            play(fmt("up %.1f %.1f", a2.x, a2.y));
            return;
        }
        // Where the hand's fingertip is on its picture is not known: the parts nearest its end
        // first, then its point, then its picture's edges. What took before comes first: the same
        // place for the same hint's end, the same point of the same tool.
        if (toRings && !tool.empty()) {
            std::vector<Seen> marks;
            if (eng::Scene* sc = director->getRunningScene()) collect(sc, marks);
            marks.erase(std::remove_if(marks.begin(), marks.end(), [](const Seen& m) { return !m.ring; }), marks.end());
            if (!marks.empty()) {
                const Seen& m = marks[size_t(ringTurn++) % marks.size()];
                end = m.at;
                endBox = m.box;
                handEnd = false;
            }
        }
        const std::string toolName = tool.empty() ? "" : tool[0].picture;
        // Where a hand's fingertip turned out to be is tried first on the next hand.
        std::vector<Vec2> ends, points, to, toTip;
        if (handEnd)
            for (Vec2 o : fingertips) addNew(ends, end + o);
        const size_t learnt = ends.size();
        // A ring marker sits on its part: only the tool's points are tried on it.
        if (handEnd)
            for (Vec2 p : partsNear(end, kPictureNear, 3)) addNew(ends, p);
        const size_t parts = ends.size();
        addNew(ends, end);
        if (handEnd)
            for (Vec2 c : endBox) addNew(ends, c);
        for (const Pic& t : tool) {
            points.insert(points.end(), t.box.begin(), t.box.end());
            points.push_back(t.centre);
        }
        // A tool's working end is mostly the farthest from the finger (of those alike, the nearest
        // the end), a part carried whole is held by its middle: the two kinds by turns.
        std::sort(points.begin(), points.end(), [&](Vec2 p, Vec2 q) {
            const long fp = std::lround(dist(p, a2) / 10), fq = std::lround(dist(q, a2) / 10);
            return fp != fq ? fp > fq : dist(p, end) < dist(q, end);
        });
        std::vector<Vec2> byTurns;
        for (size_t i = 0, j = points.size(); i < j;) {
            byTurns.push_back(points[i++]);
            if (i < j) byTurns.push_back(points[--j]);
        }
        points = byTurns;
        // On a ring the tool's working end goes: its picture's corners first (a tool reaches its
        // tip with one), then the rest.
        if (!handEnd)
            std::stable_partition(points.begin(), points.end(), [&](Vec2 q) {
                for (const Pic& t : tool)
                    for (size_t c : {0, 2, 5, 7})
                        if (dist(t.box[c], q) < 0.5f) return true;
                return false;
            });
        // Each finger place with the tool's point (from the finger) that it brings to its end, and
        // the hand's fingertip it stands for (far off: not a hand's point).
        std::vector<Vec2> grip;
        const Vec2 none(1e9f, 1e9f);
        auto addTo = [&](Vec2 f, Vec2 off, Vec2 tip) {
            if (!onScreen(f)) return;  // a finger cannot go off the screen
            for (Vec2 u : to)
                if (dist(u, f) < 6) return;
            to.push_back(f);
            grip.push_back(off);
            toTip.push_back(tip);
        };
        for (const auto& [at, delta] : tookAt)
            if (dist(at, end) < kSameWithin) addTo(end + delta, Vec2() - delta, none);
        // The tool's point that worked, brought to where the hand's point meant before.
        if (grips.count(toolName)) {
            for (Vec2 o : fingertips) addTo(end + o - grips[toolName], grips[toolName], o);
            addTo(end - grips[toolName], grips[toolName], none);
        }
        for (size_t k = 0; k < ends.size() * points.size(); ++k) {
            const auto [e, p] = pairAt(k, ends.size(), points.size());
            addTo(ends[e] - (points[p] - a2), points[p] - a2, handEnd && (e < learnt || e >= parts) ? ends[e] - end : none);
        }
        if (to.empty())
            for (Vec2 f : aims(end, endBox, touches)) addTo(f, Vec2(), none);
        if (to.empty()) addTo(end, Vec2(), none);
        // A ring keeps its own count of the places tried on it (the rings are tried in turn).
        long& onRing = ringTries[std::make_pair(std::lround(end.x / 10), std::lround(end.y / 10))];
        const size_t pick = handEnd ? dropAt : size_t(onRing++);
        const Vec2 b = to[pick % to.size()];
        Vec2 held = grip[pick % to.size()];
        play(fmt("moveto %.1f %.1f 12", b.x, b.y));
        const std::vector<Pic> atDrop = picturesNow();
        std::map<const eng::Node*, Extremes> seen;
        wentFurther(seen, atDrop, tool, true);
        std::vector<Pic> last = atDrop;
        bool took = false, rubbed = false;
        std::set<std::string> rubbedKinds;  // pictures the rub changed
        // A rub goes on while what it reaches changes further.
        auto rubAt = [&](Vec2 p) {
            for (int k = 0; k < kRubChunks && inLevel(); ++k) {
                play("wiggle 4 4 " + std::to_string(kRubChunk));
                if (!stillCarried(tool, p, a2)) {
                    took = true;
                    break;
                }
                std::vector<Pic> now = picturesNow();
                const bool changing = wentFurther(seen, now, tool, false);
                rubbed = rubbed || changing;
                if (changing)
                    for (const std::string& c : changedNames(last, now, tool)) rubbedKinds.insert(c);
                if (!changing) break;
                last = std::move(now);
            }
        };
        if (tool.empty())
            play("wiggle 4 4 " + std::to_string(kRubChunk));
        else
            rubAt(b);
        // Still carried and nothing changed: the finger circles out around the hand's end, as a
        // child looks for the place that takes the tool, and rubs where that changes something
        // (a tool that works off its picture: its point that worked is kept for the spots around).
        Vec2 at = b;
        std::optional<Vec2> meant;  // where the part that changed lies from the hand's end
        if (!tool.empty() && !took && !rubbed && inLevel()) {
            for (float r = kCircleStep; r <= kCircleOut && !took && !rubbed && inLevel(); r += kCircleStep)
                for (int i = 0; i < kCirclePoints && !took && !rubbed; ++i) {
                    const float t = float(i) * 6.2831853f / kCirclePoints;
                    const Vec2 next = b + Vec2(r * std::cos(t), r * std::sin(t));
                    if (!onScreen(next)) continue;
                    at = next;
                    play(fmt("move %.1f %.1f", at.x, at.y));
                    took = !stillCarried(tool, at, a2);
                    if (took) break;
                    // A change at the hand's end (not one elsewhere on the screen): the point of
                    // the tool that works is where that part lies from the finger.
                    std::vector<Pic> now = picturesNow();
                    float nearest = kPictureNear;
                    for (const Pic& c : changedPics(last, now, tool))
                        if (boxDist(c.box, end) <= nearest)
                            nearest = boxDist(c.box, end), held = c.centre - at, meant = c.centre - end;
                    if (nearest < kPictureNear) rubAt(at);
                    if (!rubbed) last = picturesNow();
                }
        }
        const Vec2 workedAt = at;  // where the rub changed something, not where the wipes end
        // A rub that changed something and is still carried: the finger goes on over the pictures
        // like the ones it changed (or the parts around), rubbing each, while that goes on
        // changing things (drops wiped one by one).
        for (int round = 0; round < kWipeRounds && rubbed && !took && inLevel(); ++round) {
            std::vector<std::pair<float, Vec2>> around;
            for (const Pic& p : picturesNow()) {
                bool mine = isParticle(p);
                for (const Pic& t : tool) mine = mine || t.node == p.node;
                const bool like = rubbedKinds.count(kindOf(p.picture)) > 0;
                if (!mine && extent(p.box, false) <= kBackdrop && extent(p.box, true) <= kBackdrop &&
                    (like || (rubbedKinds.empty() && dist(p.centre, end) <= kWipeNear)) && onScreen(p.centre))
                    around.push_back({dist(p.centre, end) - (like ? 1e4f : 0), p.centre});
            }
            std::sort(around.begin(), around.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
            const std::vector<Pic> atRound = picturesNow();
            for (const auto& [d, c] : around) {
                at = c - held;  // the same point of the tool as at the drop
                if (!onScreen(at)) continue;
                play(fmt("moveto %.1f %.1f 4", at.x, at.y));
                // Rubbed there while that changes what lies under the tool's point.
                for (int k = 0; k < kRubChunks && !took; ++k) {
                    const std::vector<Pic> before = picturesNow();
                    play("wiggle 3 3 12");
                    took = !stillCarried(tool, at, a2);
                    if (!changedNear(before, picturesNow(), c, kWipeSpot)) break;
                }
                if (took) break;
            }
            if (!changed(atRound, picturesNow(), tool)) break;
        }
        lastTook = took;
        // Remembered: where the finger was when the tool was taken, or where a rub changed the
        // part at the hand's end (not a change somewhere else on the screen).
        const bool rubbedThere = rubbed && !took && changedNear(atDrop, picturesNow(), end, kPictureNear);
        if (took || rubbedThere) {
            const Vec2 finger = rubbed ? workedAt : at;
            bool known = false;
            for (auto& [e, delta] : tookAt)
                if (dist(e, end) < kSameWithin) delta = finger - end, known = true;
            if (!known) tookAt.push_back({end, finger - end});
            grips[toolName] = took ? end - finger : held;
            const Vec2 tip = meant && rubbed ? *meant : toTip[pick % to.size()];
            if (tip.x < 1e8f) {
                fingertips.erase(std::remove_if(fingertips.begin(), fingertips.end(), [&](Vec2 o) { return dist(o, tip) < 6; }),
                                 fingertips.end());
                fingertips.insert(fingertips.begin(), tip);
            }
        }
        // The next time the same hint shows: the same points while the rub changes what it
        // reaches (a stain fades, smoke shrinks), else the next drop point, then the next pick.
        const bool worked = !tool.empty() && (took || changed(atDrop, picturesNow(), tool));
        sameAim = worked ? sameAim + 1 : 0;
        if (!worked || sameAim > kSameAimTimes) {
            sameAim = 0;
            if (tool.empty() || ++dropAt >= to.size()) dropAt = 0, ++pickAt;
        }
        play(fmt("up %.1f %.1f", at.x, at.y));
    };
    while (inLevel()) {
        if (director->now() - start > kGiveUpAfter) {
            r.stuck = "not finished after " + std::to_string(int(kGiveUpAfter)) + " s of following the hints";
            return r;
        }
        eng::Scene* running = director->getRunningScene();
        const std::string name = running ? running->screenName() : "";
        // A screen pushed over the level: the child closes it.
        if (name == "Exit_PopUp_Ad_View") {
            play("tap 600 278");
            play("wait 0.5");
            continue;
        }
        if (name == "PlayArea_NewScreen") {
            play("tap 974 709");
            play("wait 0.5");
            continue;
        }
        // One look: how each hint node moves while it shows.
        std::vector<Track> tracks;
        // What changes on its own is what changed during this look (a popup that scaled in during
        // an earlier one has come to rest since).
        restless.clear();
        std::vector<Pic> still = picturesNow();
        for (int f = 0; f < kWatchLonger && inLevel(); ++f) {
            play("wait 0.016667");
            eng::Scene* s = director->getRunningScene();
            if (!s || s->screenName() != levelScene) break;
            std::vector<Seen> seen;
            collect(s, seen);
            if (f % 10 == 9) {
                std::vector<Pic> now = picturesNow();
                noteRestless(still, now);
                notePlaces(still, now);
                still = std::move(now);
            }
            for (const Seen& v : seen) {
                Track* t = nullptr;
                for (Track& k : tracks)
                    if (k.node == v.node) t = &k;
                if (!t) {
                    Track fresh;
                    fresh.node = v.node;
                    fresh.ring = v.ring;
                    fresh.first = fresh.far = fresh.last = v.at;
                    fresh.firstBox = fresh.lastBox = v.box;
                    tracks.push_back(fresh);
                    t = &tracks.back();
                    t->visible = f == 0;  // seen from the first frame: its showing was missed
                } else if (!t->visible) {
                    t->shownAt = v.at;
                    t->shownBox = v.box;
                    t->shownSeen = true;
                }
                if (t->frames == 0 && f > 0) {
                    t->shownAt = v.at;
                    t->shownBox = v.box;
                    t->shownSeen = true;
                }
                // A pulsing hand is taken at its largest, so that its places stay put from look to look.
                if (dist(v.at, t->first) < 2 && extent(v.box, false) > extent(t->firstBox, false)) t->firstBox = v.box;
                t->visible = true;
                t->last = v.at;
                t->lastBox = v.box;
                ++t->frames;
                if (dist(v.at, t->first) > t->farDist) {
                    t->farDist = dist(v.at, t->first);
                    t->far = v.at;
                }
            }
            for (Track& t : tracks) {
                bool now = false;
                for (const Seen& v : seen) now = now || v.node == t.node;
                if (t.visible && !now && t.shownSeen && !t.round && dist(t.shownAt, t.last) > 15) {
                    t.round = true;
                    t.roundFrom = t.shownAt;
                    t.roundTo = t.last;
                    t.fromBox = t.shownBox;
                    t.toBox = t.lastBox;
                }
                t.visible = now;
            }
            // A hand that moved or hid may be a drag hint: watched until one round of it is seen.
            bool partly = false, whole = false;
            for (const Track& t : tracks) {
                whole = whole || t.round;
                partly = partly || (!t.ring && !t.round && (t.farDist > 15 || (!t.visible && t.frames > 0)));
            }
            if (whole || (f + 1 >= kWatchFrames && !partly)) break;
        }
        if (!inLevel()) break;
        const Track* hand = nullptr;
        std::vector<const Track*> rings;
        for (const Track& t : tracks) {
            // A hand seen moving through a whole round shows the move now; a still one may be left over.
            if (!t.ring && (!hand || (t.round && !hand->round) || (t.round == hand->round && t.frames > hand->frames)))
                hand = &t;
            if (t.ring) rings.push_back(&t);
        }
        // Without a hand, the ring markers are tried in turn, in the order of their places.
        std::sort(rings.begin(), rings.end(), [](const Track* a, const Track* b) {
            return a->first.x < b->first.x || (a->first.x == b->first.x && a->first.y < b->first.y);
        });
        // A move shown again is tried at the next place a child might aim at. A hand caught a frame
        // into its round starts a little off: the same move within kSameWithin.
        const Track* shownBy = hand ? hand : rings.empty() ? nullptr : rings[0];
        std::string hintKey;
        Vec2 hintFrom, hintTo;
        const bool drag = hand && hand->round;
        if (shownBy) {
            hintFrom = drag ? hand->roundFrom : shownBy->first;
            hintTo = drag ? hand->roundTo : hand ? hintFrom : rings.back()->first;
            hintKey = fmt("%.0f %.0f", hintFrom.x, hintFrom.y) + (drag ? fmt(" to %.0f %.0f", hintTo.x, hintTo.y) : "");
        }
        // A drag hint seen only in part: look again.
        if (hand && !hand->round && hand->farDist > 15) continue;
        const bool same = shownBy && !lastMove.empty() && dist(hintFrom, lastFrom) < kSameWithin &&
                          dist(hintTo, lastTo) < kSameWithin;
        // The same hint after a drop that took shows the next like move (another part to bin).
        sameMoves = same && !lastTook ? sameMoves + 1 : 0;
        lastTook = false;
        lastMove = hintKey;
        lastFrom = hintFrom;
        lastTo = hintTo;
        if (!same) pickAt = dropAt = 0, sameAim = 0, tapAt = 0;
        // The try on this hand or ring: a ring's tries go round the rings.
        int tries = sameMoves;
        if (!hand && !rings.empty()) {
            shownBy = rings[size_t(sameMoves) % rings.size()];
            tries = sameMoves / int(rings.size());
        }
        const double now = director->now();
        if (!shownBy) {
            if (now - lastHint > kNoHintFor) {
                r.stuck = "no hint shows for " + std::to_string(int(kNoHintFor)) + " s";
                return r;
            }
            // The hints are gone: the level may be over and its next button in; or a tool just
            // come wants a place no hint shows: a child waves it over the parts.
            if (now - lastHint > kNextAfter && now - lastNext > kNextAfter) {
                play("tap 963 703");
                lastNext = now;
            } else if (now - lastHint > kNextAfter) {
                // Tools picked before and the parts beside the latest (the next screw on the plate),
                // then the parts about where the last drag hint started, then the places the
                // walkthrough touches (what was picked before may be used up: a wire connected).
                std::vector<Vec2> from = pickedAt;
                if (!pickedAt.empty())
                    for (Vec2 p : partsNear(pickedAt.front(), kPickFar / 2, kPickTries))
                        if (!onCornerButton(p)) addNew(from, p);
                if (dragFrom) {
                    for (Vec2 p : partsNear(*dragFrom, 2 * kPickFar, 2 * kPickTries))
                        if (!onCornerButton(p)) addNew(from, p);
                    // A move that starts on no picture of its own (a spark from a wire's end): the
                    // places the walkthrough touches about there.
                    for (Vec2 p : touches)
                        if (dist(p, *dragFrom) < kPickFar && onScreen(p) && !onCornerButton(p)) addNew(from, p);
                }
                for (Vec2 p : touches)
                    if (onScreen(p) && !onCornerButton(p)) addNew(from, p);
                if (!from.empty() && sweep(from)) lastHint = director->now();
            }
            continue;
        }
        lastHint = now;
        if (sameMoves >= kSameMoveTimes) {
            r.stuck = "the hint at " + hintKey + " shows a move that does nothing";
            return r;
        }
        ++r.moves;
        // The hint read, as a comment in the run's script: a replay shows what each move followed.
        play("# hint " + std::string(drag ? "drag " : hand ? "tap " : "ring ") + hintKey);
        if (drag) {
            // Picks farther out the more tries fail (the parts near the hand's start may all be
            // taken already). A hand whose move keeps doing nothing may be left over from a job
            // done: the parts the ring markers spin on are tried with its tool as well, every
            // other try.
            dragFrom = hand->roundFrom;
            dragEnd = {hand->roundTo, hand->toBox};
            auto from = aims(hand->roundFrom, hand->fromBox, touches);
            for (Vec2 p : partsNear(hand->roundFrom, kPickFar, kPickTries))
                if (!onCornerButton(p)) addNew(from, p);
            const Track* to = hand;
            if (sameMoves >= kHandTriesFirst && !rings.empty() && sameMoves % 2 == 1)
                to = rings[size_t(sameMoves / 2) % rings.size()];
            dragTo(from, to == hand ? hand->roundTo : to->first, to == hand ? hand->toBox : to->firstBox, false,
                   to == hand);
            continue;
        }
        // A part pointed at that a tap does not move may want a tool: a child who has picked
        // tools up before takes one from where they came from to it, every other try; or it goes
        // where the last drag hint took a part like it (the next part into the bin), every fourth.
        // With no drag hint seen yet, the part is carried over the parts on the screen.
        if (!hand && tries % 4 == 3) {
            const std::vector<Vec2> part = aims(shownBy->first, shownBy->firstBox, touches);
            if (dragEnd)
                dragTo(part, dragEnd->first, dragEnd->second);
            else
                sweep(part);
            continue;
        }
        if (!hand && tries >= 1 && tries % 2 == 1) {
            // A tool that slid in since (onto the plate) comes first. Then, with no tool held yet
            // (the follower came in mid-job), whatever lies away from the rings, the pictures
            // farther from the ring first, a different start each round; with tools held before,
            // those and the parts near them, and every other round the pictures not yet tried (a
            // new tool that came elsewhere).
            const bool untried = !pickedAt.empty() && (tries / 4) % 2 == 1;
            std::vector<Vec2> from;
            if (pickedAt.empty() || untried) {
                from = toolsToTry(shownBy->first, untried, size_t(tries / 2));
            } else {
                from = slidNow(shownBy->first);
                for (Vec2 p : toolPlaces()) addNew(from, p);
            }
            if (!from.empty()) {
                dragTo(from, shownBy->first, shownBy->firstBox, false, false);
                continue;
            }
        }
        // A tap hand: tapped at its first places; then, a round at each next place, tapped,
        // pressed and held (a tool it points at comes along, and a ring that shows then is where
        // it goes), and, once a tool has been held before, a tool brought to it. A tap that
        // changed something near it took: the same place first when a hint shows there again
        // (the next pour of the same mould), a few times in a row.
        auto at = aims(shownBy->first, shownBy->firstBox, touches);
        for (const auto& [hint, tapped] : tapsTook)
            if (dist(hint, shownBy->first) < kSameWithin) at.insert(at.begin(), tapped);
        const int phase = hand && tries >= kTapsFirst ? (tries - kTapsFirst) % 3 : 0;
        const Vec2 a = at[size_t(hand ? tapAt : tries / 2) % at.size()];
        if (phase == 0 ? tries < kTapsFirst : phase == 2) ++tapAt;
        if (phase == 1) {
            dragTo({a}, shownBy->first, shownBy->firstBox, true);
            continue;
        }
        if (phase == 2) {
            // A tool from where tools came from; every other round, or with none picked yet, a
            // picture that slid in since or one not yet tried (a tool waiting on the plate).
            const int round = (tries - kTapsFirst) / 3;
            const bool untried = pickedAt.empty() || round % 2 == 1;
            dragTo(untried ? toolsToTry(shownBy->first, !pickedAt.empty(), size_t(round / 2)) : toolPlaces(),
                   shownBy->first, shownBy->firstBox);
            continue;
        }
        const std::vector<Pic> before = picturesNow();
        play(fmt("tap %.1f %.1f", a.x, a.y));
        if (!hand) {  // a ring marker: rubbed as well
            play(fmt("down %.1f %.1f", a.x, a.y));
            play("wiggle 14 0 30");
            play(fmt("up %.1f %.1f", a.x, a.y));
        }
        for (int f = 0; f < kTapSettle; ++f) play("wait 0.016667");
        // A tap that put a screen over the level (a corner button) took nothing.
        eng::Scene* after = director->getRunningScene();
        const bool took = hand && after && after->screenName() == levelScene &&
                          changedNear(before, picturesNow(), a, kPictureNear);
        tapRow = took ? tapRow + 1 : 0;
        lastTook = took && tapRow <= kSameAimTimes;
        if (took) {
            tapAt = 0;
            bool known = false;
            for (auto& [hint, tapped] : tapsTook)
                if (dist(hint, shownBy->first) < kSameWithin) tapped = a, known = true;
            if (!known) tapsTook.push_back({shownBy->first, a});
        }
    }
    r.finished = true;
    return r;
}

}  // namespace monkey
