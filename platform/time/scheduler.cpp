#include "platform/time/scheduler.h"

#include <deque>
#include <unordered_map>

#include "platform/director/director.h"
#include "platform/scene/node.h"

namespace eng {
namespace {

struct Timer {
    Node* node;
    std::string key;
    TimerFn fn;
    Ticks interval;
    Ticks remaining;   // active time left until the next call
    Ticks sinceLast;   // active time since the previous call (or scheduling)
    unsigned callsLeft;  // calls after the next one; Node::kRepeatForever for no end
    bool repeating;
    bool dead;
    long createdFrame;
};

struct State {
    // A deque keeps each timer in place while callbacks schedule more, so a running callback is
    // never moved; dead timers are dropped only when no pass is running.
    std::deque<Timer> timers;
    std::unordered_map<const Node*, int> liveByNode;
    int passDepth = 0;
    size_t dead = 0;
};

State& state() {
    static State s;
    return s;
}

Ticks toTicks(float seconds) {
    if (!(seconds > 0)) return 0;  // negative and NaN count as no wait
    return secondsToTicks(seconds);
}

void kill(State& s, Timer& t) {
    if (t.dead) return;
    t.dead = true;
    ++s.dead;
    auto it = s.liveByNode.find(t.node);
    if (it != s.liveByNode.end() && --it->second == 0) s.liveByNode.erase(it);
}

void compact(State& s) {
    if (s.passDepth > 0 || s.dead == 0) return;
    std::erase_if(s.timers, [](const Timer& t) { return t.dead; });
    s.dead = 0;
}

bool hasLive(const State& s, const Node* n) { return s.liveByNode.count(n) != 0; }

void add(Node* n, TimerFn fn, Ticks interval, Ticks delay, unsigned callsLeft, bool repeating,
         const std::string& key) {
    State& s = state();
    s.timers.push_back(Timer{n, key, std::move(fn), interval, delay, 0, callsLeft, repeating, false,
                             Director::getInstance()->frameCount()});
    ++s.liveByNode[n];
}

}  // namespace

void Node::scheduleOnce(TimerFn fn, float delay, const std::string& key) {
    if (!fn) return;
    add(this, std::move(fn), 0, toTicks(delay), 0, false, key);
}

void Node::schedule(TimerFn fn, float interval, unsigned repeat, float delay, const std::string& key) {
    if (!fn) return;
    State& s = state();
    // A repeating timer already under this key only takes the new interval (the usual engine
    // behaviour); a once-timer under the same key is a separate call and is left alone.
    if (hasLive(s, this)) {
        for (Timer& t : s.timers) {
            if (!t.dead && t.node == this && t.repeating && t.key == key) {
                t.interval = toTicks(interval);
                return;
            }
        }
    }
    add(this, std::move(fn), toTicks(interval), toTicks(delay), repeat, true, key);
}

void Node::unschedule(const std::string& key) {
    State& s = state();
    if (!hasLive(s, this)) return;
    for (Timer& t : s.timers)
        if (!t.dead && t.node == this && t.key == key) kill(s, t);
    compact(s);
}

void Node::unscheduleAll() {
    State& s = state();
    if (!hasLive(s, this)) return;
    for (Timer& t : s.timers)
        if (!t.dead && t.node == this) kill(s, t);
    compact(s);
}

bool Node::isScheduled(const std::string& key) const {
    const State& s = state();
    if (!hasLive(s, this)) return false;
    for (const Timer& t : s.timers)
        if (!t.dead && t.node == this && t.key == key) return true;
    return false;
}

void advanceTimers(Ticks dt) {
    State& s = state();
    const long frame = Director::getInstance()->frameCount();
    ++s.passDepth;
    // Index loop: callbacks may append timers (they wait for the next frame) or kill any timer.
    for (size_t i = 0; i < s.timers.size(); ++i) {
        Timer& t = s.timers[i];
        if (t.dead || t.createdFrame >= frame || !t.node->isActive()) continue;
        t.remaining -= dt;
        t.sinceLast += dt;
        if (t.remaining > 0) continue;
        const float elapsed = float(double(t.sinceLast) / double(kTicksPerSecond));
        t.sinceLast = 0;
        if (!t.repeating || t.callsLeft == 0) {
            kill(s, t);  // the last call: inside it the timer is no longer scheduled
        } else {
            if (t.callsLeft != Node::kRepeatForever) --t.callsLeft;
            // Adding the interval to what is left keeps every call on delay + k * interval; an
            // interval shorter than a frame gives one call per frame, never a backlog.
            t.remaining += t.interval;
            if (t.remaining < 0) t.remaining = 0;
        }
        t.fn(elapsed);
    }
    --s.passDepth;
    compact(s);
}

void resetTimers() {
    State& s = state();
    for (Timer& t : s.timers) kill(s, t);
    s.liveByNode.clear();
    compact(s);
}

size_t timerCount() {
    const State& s = state();
    return s.timers.size() - s.dead;
}

}  // namespace eng
