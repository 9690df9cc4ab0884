// Timed actions. Every factory returns an autoreleased action; Node::runAction starts it.
//
// Time is kept in whole ticks (1 frame = kTicksPerFrame ticks), so a duration of d seconds spans
// exactly round(d * 60) frames when d * 60 is within a hair of a whole number, and float sums never
// push a step a frame late. The last step of an interval action lands exactly on its end value;
// time left over in a frame carries into the next step of a sequence. An action started during
// frame k first advances in frame k+1. A "to" action takes its start value when runAction is
// called (a step of a sequence: when the step before it ends). Actions do not keep their node
// alive: a node that is freed stops its actions.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/geometry.h"

namespace eng {

class Node;
class FrameAnimation;

using Ticks = int64_t;
constexpr Ticks kTicksPerFrame = 10000;
constexpr Ticks kTicksPerSecond = 60 * kTicksPerFrame;
Ticks secondsToTicks(double seconds);

class Action : public Ref {
public:
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    Node* getTarget() const { return target_; }
    // Whole duration in ticks (0 for instant actions, -1 for actions that never end).
    virtual Ticks durationTicks() const = 0;
    float duration() const { return float(durationTicks()) / float(kTicksPerSecond); }
    // Finished, or stopped (a stopped action never runs another step or closure). Not virtual:
    // every step of every action asks it.
    bool isDone() const { return done_ || cancelled_; }
    // A fresh, unstarted copy (repeats restart their inner action from copies or by restart()).
    virtual Action* clone() const = 0;

    // Engine side: bind to a target, then advance by ticks until done. update(t) with t in 0..1
    // (eased values may leave that range) sets the state at fraction t of the duration.
    virtual void startWithTarget(Node* target);
    virtual void advance(Ticks dt) = 0;
    virtual void update(double t) = 0;  // only for actions of finite duration
    // Cancels the action and whatever it holds; safe while one of its closures runs.
    virtual void stop();
    // Once done: how far the last advance went past the end, carried into the next step.
    Ticks overshoot() const { return overshoot_; }

    // What a leaf action changes; composites (sequence, spawn, repeats, easings) are Other.
    enum class Kind { Other, Position, Rotation, Scale, Opacity };
    virtual Kind kind() const { return Kind::Other; }
    // The leaves inside this action that are not finished: `now` for those running at this
    // moment, false for those still to come (later steps of a sequence); `endless` under a
    // repeatForever. A leaf visits itself. Called on a running top-level action.
    using LeafVisitor = std::function<void(Action* leaf, bool now, bool endless)>;
    virtual void visitLeaves(const LeafVisitor& fn, bool now = true, bool endless = false);
    // A move meant to run together with another move on its node (a hop over a slide): the move
    // recorder leaves out every pair with one of these. Marks every leaf inside.
    void markTogether();
    bool together() const { return together_; }

    // Actions come from pools of equal slots, a cache line or a few each: the actions that a
    // frame steps lie close together, and a slot freed is taken again by the next of its size.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

protected:
    Action() = default;
    Node* target_ = nullptr;
    int tag_ = -1;
    Ticks overshoot_ = 0;
    bool done_ = false, cancelled_ = false, together_ = false;
};

// The position actions (moves, jumps, bezier paths) running on the node at this moment, at any
// depth inside its running actions; none once finished or stopped.
std::vector<Action*> runningPositionActions(const Node* node);

// Test builds switch this on (tests and garage-monkey; the game never does): each start of a
// position action on a node that already runs another one is noted, unless one of the two is
// marked together. `where` names the level and its step for a node (set by the levels' kit).
struct MovePair {
    std::string where;    // "" when no one answers
    std::string picture;  // the node's picture, else its name
    double seconds;       // simulated time of the start
};
class MoveRecorder {
public:
    static void enable(bool on);
    static bool enabled() { return on_; }
    static const std::vector<MovePair>& pairs() { return pairs_; }
    static void clear() { pairs_.clear(); }
    static void setWhere(std::function<std::string(const Node*)> where);
    static void noteStart(Action* leaf);  // engine side, from a position action's start

private:
    static inline bool on_ = false;
    static inline std::vector<MovePair> pairs_;
    static inline std::function<std::string(const Node*)> where_;
};

// --- movement -----------------------------------------------------------------------------
// Every position action adds the change of its own offset since its last step to the node's
// current position: moves, jumps and bezier paths on one node add up, started together or apart,
// and a position set meanwhile (a finger, a handler) is carried on. The "to" forms work out their
// whole offset (target minus position) when they start, so alone they end exactly on the target,
// and a move to with a jump in place hops onto it. rotateBy adds up the same way; the other "to"
// actions interpolate from the value at their start to the end value.
Action* moveTo(float seconds, Vec2 to);
Action* moveBy(float seconds, Vec2 delta);
Action* jumpTo(float seconds, Vec2 to, float height, int jumps);  // jumps 0 travels straight
Action* jumpBy(float seconds, Vec2 delta, float height, int jumps);
struct Bezier { Vec2 control1, control2, end; };
Action* bezierTo(float seconds, Bezier b);
Action* bezierBy(float seconds, Bezier b);

// --- scale, rotation, opacity -------------------------------------------------------------
Action* scaleTo(float seconds, float s);
Action* scaleTo(float seconds, float sx, float sy);
Action* scaleBy(float seconds, float s);
Action* scaleBy(float seconds, float sx, float sy);
// Plain interpolation from the current angle, no wrap-around. The two-angle forms act on the X and
// Y rotation angles separately.
Action* rotateTo(float seconds, float deg);
Action* rotateTo(float seconds, float degX, float degY);
Action* rotateBy(float seconds, float deg);
Action* rotateBy(float seconds, float degX, float degY);
Action* fadeIn(float seconds);
Action* fadeOut(float seconds);
Action* fadeTo(float seconds, uint8_t opacity);
Action* tintTo(float seconds, Color3 c);

// --- instant ------------------------------------------------------------------------------
Action* show();
Action* hide();
Action* place(Vec2 p);
Action* call(std::function<void()> fn);
Action* removeSelf();  // removes the target from its parent (with cleanup)
Action* flipX(bool f);

// --- progress bars ------------------------------------------------------------------------
Action* progressTo(float seconds, float percent);
Action* progressFromTo(float seconds, float from, float to);

// --- frame animation ------------------------------------------------------------------------
Action* animate(FrameAnimation* anim);

// --- composition ----------------------------------------------------------------------------
Action* delay(float seconds);
Action* sequence(std::initializer_list<Action*> steps);
Action* sequence(const std::vector<Action*>& steps);
Action* spawn(std::initializer_list<Action*> parts);
Action* spawn(const std::vector<Action*>& parts);
// Each round starts with the time the last one left over, so a closure at the head of a round
// fires at the round's start. An instant action repeated n times runs n times at once.
Action* repeat(Action* a, unsigned times);
// An instant action repeated forever runs once per frame, never loops inside one frame.
Action* repeatForever(Action* a);

// --- easing ---------------------------------------------------------------------------------
// An easing maps its inner action's own time (waits included); each instant step inside fires
// once, when the eased time first reaches its place (back-out reaches the end of a sequence at
// about 37 % of its length). The interval step under the eased time takes values beyond 0..1 at
// the two ends; an easing of an endless action passes time through unchanged.
Action* easeBackIn(Action* a);      // overshoot 1.70158
Action* easeBackOut(Action* a);
Action* easeBackInOut(Action* a);
Action* easeIn(Action* a, float rate);
Action* easeOut(Action* a, float rate);
Action* easeInOut(Action* a, float rate);
Action* easeSineIn(Action* a);
Action* easeSineOut(Action* a);
Action* easeSineInOut(Action* a);
Action* easeBounceOut(Action* a);
Action* easeElasticOut(Action* a, float period = 0.3f);
Action* easeExponentialOut(Action* a);

}  // namespace eng
