#include "tests/monkey/follower.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <set>
#include <vector>

#include "platform/engine.h"

namespace monkey {

namespace {

using eng::Vec2;

// Pictures of the hint hands and of the ring markers, in every level.
const std::set<std::string> kHands = {"hand_pointer.png",       "hand_pointer_Ovrim.png", "hand_pointer_brellan.png",
                                      "hand_pointer_van.png",   "hand_pointer_zintu.png", "hand_yelm.png",
                                      "handpointer.png",        "trayHand1_Ovrim.png"};
const std::set<std::string> kRings = {"H_Indicator_use.png",    "Indicator_brellan_brellan.png",
                                      "Indicator_use_zintu.png", "indicator.png",
                                      "round-indicator_yelm (1).png", "round-indicator_yelm.png", "whit_ring.png"};

constexpr int kWatchFrames = 150;      // one look at the hints: longer than any hint's round
constexpr double kNextAfter = 8;       // seconds without a hint before the next button's place is tapped
constexpr double kNoHintFor = 40;      // seconds without a hint: stuck
constexpr int kSameMoveTimes = 60;     // the same hint after this many tries: its move does nothing
constexpr float kSameWithin = 30;    // a hint this near the last one shows the same move
constexpr float kNear = 160;         // how far from a hand a touch of the walkthrough may be
constexpr double kGiveUpAfter = 600;   // seconds of following in all

bool shown(const eng::Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible() || n->getOpacity() == 0) return false;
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
    out.insert(out.end(), near.begin(), near.end());
    for (Vec2 c : box) out.push_back(c);
    out.push_back(at);
    return out;
}

}  // namespace

FollowResult follow(const std::string& levelScene, const std::vector<std::pair<float, float>>& touchPoints,
                    const std::function<bool()>& inLevel,
                    const std::function<void(const std::string&)>& play) {
    FollowResult r;
    std::vector<Vec2> touches;
    for (const auto& [x, y] : touchPoints) touches.push_back(Vec2(x, y));
    auto* director = eng::Director::getInstance();
    const double start = director->now();
    double lastHint = director->now(), lastNext = -1;
    std::string lastMove;
    Vec2 lastFrom, lastTo;
    int sameMoves = 0;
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
        for (int f = 0; f < kWatchFrames && inLevel(); ++f) {
            play("wait 0.016667");
            eng::Scene* s = director->getRunningScene();
            if (!s || s->screenName() != levelScene) break;
            std::vector<Seen> seen;
            collect(s, seen);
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
        }
        if (!inLevel()) break;
        const Track* hand = nullptr;
        const Track* ring = nullptr;
        for (const Track& t : tracks) {
            // A hand seen moving through a whole round shows the move now; a still one may be left over.
            if (!t.ring && (!hand || (t.round && !hand->round) || (t.round == hand->round && t.frames > hand->frames)))
                hand = &t;
            if (t.ring && (!ring || t.frames > ring->frames)) ring = &t;
        }
        // A move shown again is tried at the next place a child might aim at. A hand caught a frame
        // into its round starts a little off: the same move within kSameWithin.
        const Track* shownBy = hand ? hand : ring;
        std::string hintKey;
        Vec2 hintFrom, hintTo;
        if (shownBy) {
            const bool drag = hand && hand->round;
            hintFrom = drag ? hand->roundFrom : shownBy->first;
            hintTo = drag ? hand->roundTo : hintFrom;
            hintKey = fmt("%.0f %.0f", hintFrom.x, hintFrom.y) + (drag ? fmt(" to %.0f %.0f", hintTo.x, hintTo.y) : "");
        }
        // A drag hint seen only in part: look again.
        if (hand && !hand->round && hand->farDist > 15) continue;
        const bool same = shownBy && !lastMove.empty() && dist(hintFrom, lastFrom) < kSameWithin &&
                          dist(hintTo, lastTo) < kSameWithin;
        sameMoves = same ? sameMoves + 1 : 0;
        lastMove = hintKey;
        lastFrom = hintFrom;
        lastTo = hintTo;
        std::vector<std::string> move;
        const size_t n = size_t(sameMoves);
        if (hand && hand->round) {
            // Picked where the hand starts, dragged to where it ends, rubbed there.
            const auto from = aims(hand->roundFrom, hand->fromBox, touches);
            const auto to = aims(hand->roundTo, hand->toBox, touches);
            // Both ends move on together: the pairs in order of how far each is from its first aim.
            size_t i = 0, j = 0;
            for (size_t k = n % (from.size() * to.size()), sum = 0;; ++sum) {
                const size_t lo = sum >= to.size() ? sum - to.size() + 1 : 0, hi = std::min(sum, from.size() - 1);
                if (lo <= hi && k <= hi - lo) {
                    i = lo + k, j = sum - i;
                    break;
                }
                if (lo <= hi) k -= hi - lo + 1;
            }
            const Vec2 a = from[i], b = to[j];
            move = {fmt("down %.1f %.1f", a.x, a.y), fmt("moveto %.1f %.1f 12", b.x, b.y), "wiggle 4 4 150",
                    fmt("up %.1f %.1f", b.x, b.y)};
        } else if (shownBy) {
            const auto at = aims(shownBy->first, shownBy->firstBox, touches);
            const Vec2 a = at[n % at.size()];
            move = {fmt("tap %.1f %.1f", a.x, a.y)};
            if (!hand) move.insert(move.end(), {fmt("down %.1f %.1f", a.x, a.y), "wiggle 14 0 30", fmt("up %.1f %.1f", a.x, a.y)});
        }
        const double now = director->now();
        if (move.empty()) {
            if (now - lastHint > kNoHintFor) {
                r.stuck = "no hint shows for " + std::to_string(int(kNoHintFor)) + " s";
                return r;
            }
            // The hints are gone: the level may be over and its next button in.
            if (now - lastHint > kNextAfter && now - lastNext > kNextAfter) {
                play("tap 963 703");
                lastNext = now;
            }
            continue;
        }
        lastHint = now;
        if (sameMoves >= kSameMoveTimes) {
            r.stuck = "the hint at " + hintKey + " shows a move that does nothing";
            return r;
        }
        for (const auto& m : move) play(m);
        ++r.moves;
    }
    r.finished = true;
    return r;
}

}  // namespace monkey
