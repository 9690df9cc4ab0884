#include "tests/monkey/follower.h"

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
constexpr int kSameMoveTimes = 40;     // the same hint after this many tries: its move does nothing
constexpr double kGiveUpAfter = 400;   // seconds of following in all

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
};

void collect(const eng::Node* n, std::vector<Seen>& out) {
    if (!n->isVisible()) return;
    const std::string pic = n->pictureName();
    const bool hand = kHands.count(pic) > 0, ring = kRings.count(pic) > 0;
    if ((hand || ring) && shown(n) && n->getScaleX() != 0 && n->getScaleY() != 0) {
        const Vec2 at = n->getParent() ? n->getParent()->convertToWorldSpace(n->getPosition()) : n->getPosition();
        if (at.x > -50 && at.x < 1074 && at.y > -50 && at.y < 818) out.push_back({n, pic, ring, at});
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
};

std::string fmt(const char* f, double a, double b) {
    char buf[96];
    std::snprintf(buf, sizeof buf, f, a, b);
    return buf;
}

float dist(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

FollowResult follow(const std::string& levelScene, const std::function<bool()>& inLevel,
                    const std::function<void(const std::string&)>& play) {
    FollowResult r;
    auto* director = eng::Director::getInstance();
    const double start = director->now();
    double lastHint = director->now(), lastNext = -1;
    std::string lastMove;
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
                    tracks.push_back(fresh);
                    t = &tracks.back();
                    t->visible = f == 0;  // seen from the first frame: its showing was missed
                } else if (!t->visible) {
                    t->shownAt = v.at;
                    t->shownSeen = true;
                }
                if (t->frames == 0 && f > 0) {
                    t->shownAt = v.at;
                    t->shownSeen = true;
                }
                t->visible = true;
                t->last = v.at;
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
                }
                t.visible = now;
            }
        }
        if (!inLevel()) break;
        const Track* hand = nullptr;
        const Track* ring = nullptr;
        for (const Track& t : tracks) {
            if (!t.ring && (!hand || t.frames > hand->frames)) hand = &t;
            if (t.ring && (!ring || t.frames > ring->frames)) ring = &t;
        }
        // The hand points near what it shows, not always from its own middle: a move shown again
        // is tried from the next point around it, the hand's width away.
        const Track* shownBy = hand ? hand : ring;
        std::string hintKey;
        if (shownBy)
            hintKey = hand && hand->round ? fmt("%.0f %.0f", hand->roundFrom.x, hand->roundFrom.y) +
                                                fmt(" to %.0f %.0f", hand->roundTo.x, hand->roundTo.y)
                                          : fmt("%.0f %.0f", shownBy->first.x, shownBy->first.y);
        // A drag hint seen only in part: look again.
        if (hand && !hand->round && hand->farDist > 15) continue;
        sameMoves = shownBy && hintKey == lastMove ? sameMoves + 1 : 0;
        lastMove = hintKey;
        static const Vec2 kAround[] = {{0, 0},    {-40, 0},   {40, 0},    {0, -40},  {0, 40},  {-40, -40},
                                       {-40, 40}, {40, -40},  {40, 40},   {-100, -24}, {-80, 0}, {80, 0},
                                       {0, -80},  {0, 80},    {-100, 24}, {100, 0}};
        const Vec2 off = kAround[size_t(sameMoves) % std::size(kAround)];
        std::vector<std::string> move;
        if (hand && hand->round) {
            const Vec2 a = hand->roundFrom + off, b = hand->roundTo;
            move = {fmt("down %.1f %.1f", a.x, a.y), fmt("moveto %.1f %.1f 12", b.x, b.y), "wiggle 4 4 300",
                    fmt("up %.1f %.1f", b.x, b.y)};
        } else if (shownBy) {
            const Vec2 a = shownBy->first + off;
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
