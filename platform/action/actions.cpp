/*
 * Implements the actions that move, scale, rotate, colour and otherwise change a node over time,
 * and the factory functions that hand them out. An action needs startWithTarget() before it is
 * stepped, and can then be driven in two ways. advance(dt) runs plain time in ticks, sets done_ at
 * the end and leaves the unused ticks in overshoot_ for whatever runs next. update(t) runs eased
 * time: an Ease keeps the clock and passes down a curved fraction, which may leave 0..1 or run
 * backwards, and update() itself does not set done_. A callback fired inside a step can stop the
 * very action that is running, so cancelled_ is checked after calls into a child.
 */
#include "platform/action/actions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/scene/node.h"
#include "platform/scene/nodes.h"

namespace eng {

// Rounds to the nearest tick. The cap at a quarter of the range catches infinity and huge values
// before the conversion to an integer, and leaves room for a frame's dt to be added to an elapsed
// count that is close to the cap.
Ticks secondsToTicks(double seconds) {
    if (!(seconds > 0)) return 0;  // negative and NaN
    const double ticks = seconds * double(kTicksPerSecond);
    if (ticks >= double(std::numeric_limits<Ticks>::max() / 4)) return std::numeric_limits<Ticks>::max() / 4;
    return Ticks(std::llround(ticks));
}

// --- pools ----------------------------------------------------------------------------------

namespace {

// Slots of 1 to kPoolClasses cache lines, carved in order from blocks that are kept for reuse.
// With the address sanitizer on, every action is its own heap block, so that the sanitizers see
// each action's lifetime.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif
// A size picks its class by cache lines: 1 to 64 bytes is class 0, 65 to 128 class 1, up to 256
// bytes in class 3. Anything larger goes to the global heap.
constexpr std::size_t kLine = 64, kPoolClasses = 4, kBlock = 64 * 1024;

// One size class. A freed slot stores the link to the next free one in its own first bytes, so the
// list needs no extra memory. There is no lock, so actions have to be created and destroyed on one
// thread.
struct Pool {
    void* free = nullptr;  // freed slots, each holding the next
    char* next = nullptr;  // the rest of the newest block
    char* end = nullptr;
};
Pool g_pools[kPoolClasses];  // constant-initialised: usable before any constructor runs

// operator new and operator delete both decide by this test, and must agree: a slot handed to the
// global delete, or a heap block put on a free list, would corrupt memory.
bool pooledSize(std::size_t size) { return kPooled && size > 0 && size <= kLine * kPoolClasses; }

}  // namespace

void* Action::operator new(std::size_t size) {
    if (!pooledSize(size)) return ::operator new(size);
    // For 100 bytes, c is 99 / 64 = 1 and the slot is 128 bytes. Subtracting 1 keeps an exact 64
    // in class 0.
    const std::size_t c = (size - 1) / kLine, slot = (c + 1) * kLine;
    Pool& pool = g_pools[c];
    // The slot freed last is used first; its first bytes hold the next free slot, which has to be
    // read before the caller overwrites them.
    if (void* p = pool.free) {
        pool.free = *static_cast<void**>(p);
        return p;
    }
    // Both pointers start out null, so the first request of a class also lands here and gets its
    // first block.
    if (pool.next == pool.end) {
        pool.next = static_cast<char*>(::operator new(kBlock, std::align_val_t(kLine)));
        // The end is cut down to a whole number of slots, so next meets it exactly. With 192-byte
        // slots, 65536 / 192 gives 341 slots and the end lies at 65472; without the cut next would
        // step past the end and the equality test would never hold.
        pool.end = pool.next + kBlock / slot * slot;
    }
    void* p = pool.next;
    pool.next += slot;
    return p;
}

// The size has to be the one operator new was given, since it alone selects the free list. Slots
// go back to their class and not to the system.
void Action::operator delete(void* p, std::size_t size) {
    if (!p) return;
    if (!pooledSize(size)) {
        ::operator delete(p);
        return;
    }
    Pool& pool = g_pools[(size - 1) / kLine];
    *static_cast<void**>(p) = pool.free;
    pool.free = p;
}

// --- actions --------------------------------------------------------------------------------

void Action::startWithTarget(Node* target) {
    target_ = target;
    done_ = cancelled_ = false;
    overshoot_ = 0;
}

// Marks the action as cancelled without setting done_. With target_ cleared, a later update() of a
// leaf does nothing, and a caller further up the stack learns of the stop from cancelled_.
void Action::stop() {
    cancelled_ = true;
    target_ = nullptr;
}

// A leaf reports itself with the flags it was given; the containers below override this to pass
// the call on to their unfinished children.
void Action::visitLeaves(const LeafVisitor& fn, bool now, bool endless) { fn(this, now, endless); }

// Flags this action and the leaves it reaches. Containers nested in between are passed through
// without being flagged.
void Action::markTogether() {
    together_ = true;
    visitLeaves([](Action* leaf, bool, bool) { leaf->together_ = true; });
}

namespace {

// Gives up the creator's reference, so a factory's result lasts only if someone takes a reference
// of their own, as the containers do with RefPtr.
template <class T>
T* pooled(T* a) {
    a->autorelease();
    return a;
}

// a + (b - a) * t, landing exactly on b at t == 1.
float lerp(float a, float b, double t) { return t == 1.0 ? b : float(a + (b - a) * t); }
// Eased fractions can overshoot, so the result is clamped: from 0 to 255 at t = 1.1 the sum is
// 280.5, which would wrap round in a byte instead of staying at 255.
uint8_t lerpByte(uint8_t a, uint8_t b, double t) {
    if (t == 1.0) return b;
    const double v = std::round(a + (double(b) - a) * t);
    return uint8_t(std::clamp(v, 0.0, 255.0));
}

// --- finite-time leaves ------------------------------------------------------------------------

// A leaf with a duration: elapsed ticks become the fraction passed to update().
class Timed : public Action {
public:
    // A negative duration becomes 0, because a negative durationTicks() means endless to the
    // containers.
    explicit Timed(Ticks d) : duration_(std::max<Ticks>(d, 0)) {}
    Ticks durationTicks() const override { return duration_; }
    // Resets the clock and lets the kind read its starting values from the node. Since this
    // happens at each start and not at construction, an action in a repeat or late in a sequence
    // begins from the state the node has by then.
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        elapsed_ = 0;
        if (target_) started();
    }
    void advance(Ticks dt) override {
        step(dt, [this](double t) { apply(t); });
    }
    // The eased path: it applies the fraction and leaves elapsed_ and done_ alone, since the
    // container above keeps the time.
    void update(double t) final {
        if (target_) apply(t);
    }

protected:
    virtual void started() {}
    virtual void apply(double t) = 0;
    // Each kind's own advance passes its apply, called with no virtual call on the frame path.
    template <class Apply>
    void step(Ticks dt, Apply apply) {
        // A finished or stopped action ignores further steps, so its final value is applied once
        // and not again each frame.
        if (isDone()) return;
        elapsed_ += dt;
        // A zero duration ends on the first step, which also keeps the division below away from 0
        // / 0.
        const bool end = elapsed_ >= duration_;
        if (target_) apply(end ? 1.0 : double(elapsed_) / double(duration_));
        // apply() may have led to stop(); the action must then not be marked as finished too.
        if (cancelled_) return;
        if (end) {
            done_ = true;
            // With a duration of 100 ticks, 90 elapsed and a dt of 16, 6 ticks are left for the
            // next step, so chained actions do not drift with the frame length.
            overshoot_ = elapsed_ - duration_;
        }
    }
    Ticks duration_, elapsed_ = 0;
};

// A timed kind whose frame step calls its own apply directly, with no virtual call.
template <class Self, class Base = Timed>
class TimedStep : public Base {
public:
    using Base::Base;
    void advance(Ticks dt) final {
        this->step(dt, [this](double t) { static_cast<Self*>(this)->Self::apply(t); });
    }
};

class Delay final : public TimedStep<Delay> {
    // Lets the base call the private apply() by its qualified name; the other kinds built on
    // TimedStep need the same line.
    friend TimedStep;

public:
    using TimedStep::TimedStep;
    // A clone takes the construction values only. What started() works out is left behind, so the
    // clone must be started before it runs. The other clone() methods follow the same rule.
    Action* clone() const override { return pooled(new Delay(duration_)); }

private:
    // Nothing to change: the wait comes from the clock in step(), which ends it and passes on the
    // overshoot like any other timed leaf.
    void apply(double) override {}
};

// Every position action adds the change of its own offset since its last step to wherever the
// node is now, so moves, jumps and paths on one node add up, and a position set meanwhile (a
// finger) is carried on. The base (the start plus what others moved) is kept in doubles, so the
// last step lands exactly on start + offset(1) when nothing else moves the node.
class PathBy : public Timed {
public:
    using Timed::Timed;
    Kind kind() const override { return Kind::Position; }

protected:
    struct Offset {
        double x = 0, y = 0;
    };
    // Fixes the whole offset once the start position is known.
    virtual void prepare(Vec2 start) = 0;
    // last_ and the base must be set before the first place(), which measures outside movement
    // against last_.
    void started() override {
        last_ = target_->getPosition();
        baseX_ = last_.x;
        baseY_ = last_.y;
        prepare(last_);
        if (MoveRecorder::enabled()) MoveRecorder::noteStart(this);
    }
    // The step to the offset o: each kind's apply calls it with its own offset(t), with no
    // second virtual call on the frame path.
    void place(const Offset& o) {
        // Whatever moved the node since the last step is added to the base. Say a move by 50
        // starts at x = 100 and has set 125 at its middle; another action then shifts the node to
        // 135. The base becomes 110 and the last step sets 160, so both changes survive.
        const Vec2 now = target_->getPosition();
        baseX_ += double(now.x) - double(last_.x);
        baseY_ += double(now.y) - double(last_.y);
        last_ = Vec2(float(baseX_ + o.x), float(baseY_ + o.y));
        target_->setPosition(last_);
    }
    // Subtracts in double, so that the difference of two float positions is not rounded before it
    // is scaled.
    static Offset between(Vec2 from, Vec2 to) { return {double(to.x) - from.x, double(to.y) - from.y}; }
    static Offset of(Vec2 v) { return {v.x, v.y}; }

private:
    double baseX_ = 0, baseY_ = 0;
    Vec2 last_;  // the position this action set last
};

// A straight move is a jump with no arcs. A "to" form works out its whole offset, target minus
// position, when it starts.
class Jump final : public TimedStep<Jump, PathBy> {
    friend TimedStep;

public:
    Jump(Ticks d, Vec2 v, float height, int jumps, bool absolute)
        : TimedStep(d), v_(v), height_(height), jumps_(std::max(jumps, 0)), absolute_(absolute) {}
    Action* clone() const override { return pooled(new Jump(duration_, v_, height_, jumps_, absolute_)); }

private:
    // Worked out afresh at every start from v_, which stays as given. Repeating a "to" move thus
    // finds the node at its goal with a delta of 0, while a "by" move travels again.
    void prepare(Vec2 start) override { delta_ = absolute_ ? between(start, v_) : of(v_); }
    void apply(double t) override { place(offset(t)); }
    Offset offset(double t) const {
        double arc = 0;
        if (jumps_ > 0 && t != 1.0) {
            // f is how far the current arc has got, from 0 up to 1, and 4 * f * (1 - f) peaks at 1
            // in its middle. With 2 jumps of height 40, t = 0.25 gives f = 0.5 and the full 40,
            // and t = 0.5 gives f = 0, back on the line. Thanks to floor, f stays in that range
            // for eased t below 0 or above 1 as well.
            const double f = t * jumps_ - std::floor(t * jumps_);
            arc = height_ * 4 * f * (1 - f);
        }
        return {delta_.x * t, delta_.y * t + arc};
    }
    Vec2 v_;
    Offset delta_;
    float height_;
    int jumps_;
    bool absolute_;
};

class BezierPath final : public TimedStep<BezierPath, PathBy> {
    friend TimedStep;

public:
    BezierPath(Ticks d, Bezier b, bool absolute) : TimedStep(d), b_(b), absolute_(absolute) {}
    Action* clone() const override { return pooled(new BezierPath(duration_, b_, absolute_)); }

private:
    void prepare(Vec2 start) override {
        // Control points are kept as offsets from the start. In the "to" form the start is
        // subtracted; in the "by" form they are offsets already and a default Vec2 is used as
        // origin.
        const Vec2 origin = absolute_ ? start : Vec2();
        c1_ = between(origin, b_.control1);
        c2_ = between(origin, b_.control2);
        end_ = between(origin, b_.end);
    }
    // The cubic Bezier formula for one axis. The first point is the start, offset 0, so its term
    // drops out. With p1 = 0 and p2 = p3 = 100, t = 0.5 gives 37.5 + 12.5 = 50.
    static double cubic(double p1, double p2, double p3, double t) {
        const double u = 1 - t;
        return 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
    }
    void apply(double t) override { place(offset(t)); }
    Offset offset(double t) const {
        if (t == 1.0) return end_;
        return {cubic(c1_.x, c2_.x, end_.x, t), cubic(c1_.y, c2_.y, end_.y, t)};
    }
    Bezier b_;
    Offset c1_, c2_, end_;
    bool absolute_;
};

// Writes the scale outright from values fixed at the start. Unlike the position actions, two of
// these running on one node do not add up: the one stepped last decides.
class ScaleTo final : public TimedStep<ScaleTo> {
    friend TimedStep;

public:
    ScaleTo(Ticks d, float sx, float sy, bool by) : TimedStep(d), sx_(sx), sy_(sy), by_(by) {}
    Action* clone() const override { return pooled(new ScaleTo(duration_, sx_, sy_, by_)); }
    Kind kind() const override { return Kind::Scale; }

private:
    void started() override {
        fromX_ = target_->getScaleX();
        fromY_ = target_->getScaleY();
        // The "by" form multiplies what the node has now: scale 2 by 1.5 heads for 3, and a second
        // round, starting from 3, for 4.5. sx_ and sy_ stay untouched so that this works.
        toX_ = by_ ? fromX_ * sx_ : sx_;
        toY_ = by_ ? fromY_ * sy_ : sy_;
    }
    void apply(double t) override { target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t)); }
    float sx_, sy_, fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
    bool by_;
};

// Interpolates the plain numbers and does not look for the shorter way round: from 350 to 10 the
// node turns back through 340 degrees.
class RotateTo final : public TimedStep<RotateTo> {
    friend TimedStep;

public:
    RotateTo(Ticks d, float x, float y) : TimedStep(d), toX_(x), toY_(y) {}
    Action* clone() const override { return pooled(new RotateTo(duration_, toX_, toY_)); }
    Kind kind() const override { return Kind::Rotation; }

private:
    void started() override {
        fromX_ = target_->getRotationX();
        fromY_ = target_->getRotationY();
    }
    void apply(double t) override {
        target_->setRotationX(lerp(fromX_, toX_, t));
        target_->setRotationY(lerp(fromY_, toY_, t));
    }
    float toX_, toY_, fromX_ = 0, fromY_ = 0;
};

// Relative like PathBy: spins started at different times add up.
class RotateBy final : public TimedStep<RotateBy> {
    friend TimedStep;

public:
    RotateBy(Ticks d, float x, float y) : TimedStep(d), dx_(x), dy_(y) {}
    Action* clone() const override { return pooled(new RotateBy(duration_, dx_, dy_)); }
    Kind kind() const override { return Kind::Rotation; }

private:
    void started() override {
        startX_ = prevX_ = target_->getRotationX();
        startY_ = prevY_ = target_->getRotationY();
    }
    void apply(double t) override {
        // Rotation added by others since the last step moves the start along. A spin of 90 from 0
        // has set 45 at its middle; if another action makes that 55, the start becomes 10 and the
        // last step sets 100.
        startX_ += target_->getRotationX() - prevX_;
        startY_ += target_->getRotationY() - prevY_;
        // At the end the sum is taken in float without going through t. prevX_ has to be exactly
        // what is handed to the node, or the next step would take the difference for outside
        // movement.
        prevX_ = t == 1.0 ? startX_ + dx_ : float(startX_ + dx_ * t);
        prevY_ = t == 1.0 ? startY_ + dy_ : float(startY_ + dy_ * t);
        target_->setRotationX(prevX_);
        target_->setRotationY(prevY_);
    }
    float dx_, dy_, startX_ = 0, startY_ = 0, prevX_ = 0, prevY_ = 0;
};

class FadeTo final : public TimedStep<FadeTo> {
    friend TimedStep;

public:
    FadeTo(Ticks d, uint8_t to) : TimedStep(d), to_(to) {}
    Action* clone() const override { return pooled(new FadeTo(duration_, to_)); }
    Kind kind() const override { return Kind::Opacity; }

private:
    // Starts from the opacity the node has now, so a fade that begins half way through another one
    // does not jump.
    void started() override { from_ = target_->getOpacity(); }
    void apply(double t) override { target_->setOpacity(lerpByte(from_, to_, t)); }
    uint8_t to_, from_ = 255;
};

class TintTo final : public TimedStep<TintTo> {
    friend TimedStep;

public:
    TintTo(Ticks d, Color3 to) : TimedStep(d), to_(to) {}
    Action* clone() const override { return pooled(new TintTo(duration_, to_)); }

private:
    void started() override { from_ = target_->getColor(); }
    void apply(double t) override {
        target_->setColor({lerpByte(from_.r, to_.r, t), lerpByte(from_.g, to_.g, t), lerpByte(from_.b, to_.b, t)});
    }
    Color3 to_, from_;
};

// Acts on a ProgressBar target; on any other node it does nothing.
class Progress final : public TimedStep<Progress> {
    friend TimedStep;

public:
    Progress(Ticks d, float from, float to, bool fromCurrent) : TimedStep(d), from_(from), to_(to), fromCurrent_(fromCurrent) {}
    Action* clone() const override { return pooled(new Progress(duration_, from_, to_, fromCurrent_)); }

private:
    void started() override {
        // The cast is done once per start and not every frame. On another kind of node the action
        // still takes its full time, so a sequence around it keeps its timing.
        bar_ = dynamic_cast<ProgressBar*>(target_);
        // Without fromCurrent_ the bar jumps to from_ on the first step; with it, from_ goes
        // unused for a bar.
        start_ = fromCurrent_ && bar_ ? bar_->getPercentage() : from_;
    }
    void apply(double t) override {
        if (bar_) bar_->setPercentage(lerp(start_, to_, t));
    }
    ProgressBar* bar_ = nullptr;
    float from_, to_, start_ = 0;
    bool fromCurrent_;
};

// Frames of a FrameAnimation on a Sprite target, a fixed number of times; the last frame stays.
class Animate final : public Timed {
public:
    // Needs a non-null anim, which animate() checks before it gets here. The length is delay times
    // frames times loops, with the delay rounded to ticks first, so that each frame lasts a whole
    // number of ticks.
    Animate(FrameAnimation* anim, int loops)
        : Timed(secondsToTicks(anim->getDelayPerFrame()) * Ticks(anim->frames().size()) * loops),
          anim_(anim), loops_(loops), perFrame_(secondsToTicks(anim->getDelayPerFrame())) {}
    Action* clone() const override { return pooled(new Animate(anim_.get(), loops_)); }
    void advance(Ticks dt) override {
        if (isDone()) return;
        elapsed_ += dt;
        const bool end = elapsed_ >= duration_;
        // With 3 frames of 100 ticks and 2 loops, 350 elapsed ticks give index 3, the first frame
        // of the second pass. At the end 600 / 100 would give 6, one too many, so lastIndex(), 5,
        // is used. The zero test avoids dividing by an empty frame time.
        show(end || perFrame_ == 0 ? lastIndex() : long(elapsed_ / perFrame_));
        if (end) {
            done_ = true;
            overshoot_ = elapsed_ - duration_;
        }
    }

private:
    // Counts through all loops, not within one. It is -1 when there are no frames.
    long lastIndex() const { return long(anim_->frames().size()) * loops_ - 1; }
    void started() override {
        sprite_ = dynamic_cast<Sprite*>(target_);
        // No frame has index -1, so the first show() after each start sets the texture, even if it
        // is the frame shown last.
        shown_ = -1;
    }
    // Spreads the fraction evenly over all frames of all loops: with 6 in total, t = 0.5 gives
    // index 3. An eased t below 0 gives a negative index, which show() clamps.
    void apply(double t) override { show(t >= 1.0 ? lastIndex() : long(std::floor(t * double(lastIndex() + 1)))); }
    void show(long index) {
        const auto& frames = anim_->frames();
        // An empty list has to leave here: the clamp below would get an upper bound of -1 under
        // its lower bound of 0, and the remainder would divide by zero.
        if (!sprite_ || frames.empty()) return;
        index = std::clamp(index, 0L, lastIndex());
        const long frame = index % long(frames.size());
        // Saves setting the same texture every frame. A texture set by other code meanwhile
        // therefore stays until the animation reaches another frame.
        if (frame == shown_) return;
        shown_ = frame;
        sprite_->setTexture(frames[size_t(frame)]);
    }
    RefPtr<FrameAnimation> anim_;
    int loops_;
    Ticks perFrame_;
    Sprite* sprite_ = nullptr;
    long shown_ = -1;
};

// --- instant leaves -----------------------------------------------------------------------------

class Instant : public Action {
public:
    Ticks durationTicks() const override { return 0; }
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        fired_ = false;
    }
    void advance(Ticks dt) override {
        if (isDone()) return;
        update(1.0);
        if (cancelled_) return;
        done_ = true;
        // An instant takes no time, so the whole dt goes on to the next step and that step begins
        // in the same frame.
        overshoot_ = dt;
    }
    // fired_ is set before fire(), so a callback that leads back here cannot fire it twice.
    // Nothing is touched after fire(), which may have stopped this action; advance() then looks at
    // cancelled_.
    void update(double) final {
        if (fired_ || !target_) return;
        fired_ = true;
        fire();
    }

protected:
    virtual void fire() = 0;
    bool fired_ = false;
};

class ShowHide final : public Instant {
public:
    explicit ShowHide(bool visible) : visible_(visible) {}
    Action* clone() const override { return pooled(new ShowHide(visible_)); }

private:
    void fire() override { target_->setVisible(visible_); }
    bool visible_;
};

class Place final : public Instant {
public:
    explicit Place(Vec2 p) : p_(p) {}
    Action* clone() const override { return pooled(new Place(p_)); }

private:
    void fire() override { target_->setPosition(p_); }
    Vec2 p_;
};

class FlipX final : public Instant {
public:
    explicit FlipX(bool f) : f_(f) {}
    Action* clone() const override { return pooled(new FlipX(f_)); }

private:
    void fire() override { target_->setFlippedX(f_); }
    bool f_;
};

class RemoveSelf final : public Instant {
public:
    Action* clone() const override { return pooled(new RemoveSelf()); }

private:
    void fire() override { target_->removeFromParent(true); }
};

class Call final : public Instant {
public:
    // A clone copies the function together with what it captured by value. Rounds of a repeat
    // share one copy, so state kept in a mutable lambda carries over between them.
    explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}
    Action* clone() const override { return pooled(new Call(fn_)); }

private:
    void fire() override {
        // Calling an empty std::function would throw.
        if (fn_) fn_();
    }
    std::function<void()> fn_;
};

// --- composition --------------------------------------------------------------------------------

std::vector<RefPtr<Action>> collect(const std::vector<Action*>& in) {
    // Null entries are dropped, so a caller may pass the null that a factory such as repeat()
    // returns for a null action.
    std::vector<RefPtr<Action>> out;
    for (Action* a : in)
        if (a) out.emplace_back(a);
    return out;
}

// Each child is cloned as well: a child holds its own target and clock, so two containers must not
// share one.
std::vector<RefPtr<Action>> cloneAll(const std::vector<RefPtr<Action>>& in) {
    std::vector<RefPtr<Action>> out;
    for (const auto& a : in) out.emplace_back(a->clone());
    return out;
}

// A NaN compares unequal to every number, and eased time can produce values on either side of
// 0..1. It therefore marks "no value yet" without clashing with a real one; testing for it takes
// std::isnan.
constexpr double kNotYet = std::numeric_limits<double>::quiet_NaN();

class Sequence final : public Action {
public:
    // Adds up where each step begins. Steps of 100, 0 and 50 ticks get the places 0, 100 and 100,
    // and the total is 150. One endless step makes the total -1 for good; the places after it mean
    // nothing, and update() does not use them.
    explicit Sequence(std::vector<RefPtr<Action>> steps) : steps_(std::move(steps)) {
        total_ = 0;
        for (const auto& s : steps_) {
            start_.push_back(total_);
            const Ticks d = s->durationTicks();
            if (d < 0 || total_ < 0) total_ = -1;
            else total_ += d;
        }
        lastT_.assign(steps_.size(), kNotYet);
        current_ = steps_.empty() ? nullptr : steps_[0].get();
    }
    Ticks durationTicks() const override { return total_; }
    Action* clone() const override { return pooled(new Sequence(cloneAll(steps_))); }

    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        cur_ = processed_ = active_ = 0;
        reach_ = 0;
        std::fill(lastT_.begin(), lastT_.end(), kNotYet);
        current_ = steps_.empty() ? nullptr : steps_[0].get();
        // Only the first step is started here. The others start when their turn comes, so that a
        // "to" step measures from where the one before it left the node.
        if (current_) current_->startWithTarget(t);
    }

    // Plain time: each step gets the time the one before left over.
    void advance(Ticks dt) override {
        if (isDone()) return;
        if (!current_) {  // no steps
            done_ = true;
            overshoot_ = dt;
            return;
        }
        // One dt can pass through several steps. With steps of 100, 0 and 50 ticks, 90 elapsed and
        // a dt of 30, the first has 20 left over, the instant fires and hands on all 20, and the
        // third begins with 20.
        for (;;) {
            Action* s = current_;
            s->advance(dt);
            // cancelled_ comes into it because the step may have stopped the whole sequence; going
            // on would start the next step with a null target.
            if (cancelled_ || !s->isDone()) return;
            dt = s->overshoot();
            if (cur_ + 1 == steps_.size()) {
                done_ = true;
                overshoot_ = dt;
                return;
            }
            current_ = steps_[++cur_].get();
            active_ = cur_;
            current_->startWithTarget(target_);
        }
    }

    // Eased time g (in ticks; may run back and leave 0..total): a step starts, and an instant step
    // fires, once g first reaches its place; the interval step under g takes g's value, beyond
    // its ends at the two ends of the sequence.
    void update(double t) override {
        if (steps_.empty() || total_ < 0 || isDone()) return;
        const double g = t * double(total_);
        // The farthest point reached so far. Steps start by this and not by g, so eased time that
        // swings back and forth does not start a step or fire an instant twice.
        reach_ = std::max(reach_, g);
        while (processed_ < steps_.size() && double(start_[processed_]) <= reach_) {
            const size_t j = processed_;
            if (j > 0) {
                // The step before is brought to its exact end first, even if the frame jumped over
                // it, because the next one reads its starting values from the node.
                finish(j - 1);
                if (cancelled_) return;
                active_ = j;
                steps_[j]->startWithTarget(target_);
            }
            processed_ = j + 1;
            if (isInstant(j)) {
                set(j, 1.0);
                if (cancelled_) return;
            }
        }
        // The interval step under g: the last started one that begins at or before g, else the first.
        long k = -1, first = -1;
        // Instants are passed over, which also keeps the division at the end of this method from
        // dividing by zero. With only instants, k stays -1 and there is nothing left to set.
        for (size_t j = 0; j < processed_; ++j) {
            if (isInstant(j)) continue;
            if (first < 0) first = long(j);
            if (double(start_[j]) <= g) k = long(j);
        }
        if (k < 0) k = first;
        if (k < 0) return;
        active_ = size_t(k);
        // Later steps are rewound first, from the back, then the earlier ones are finished and the
        // step under g is set last. Steps that write absolute values overwrite each other, so this
        // order lets the right one have the final word.
        for (size_t j = processed_; j-- > size_t(k) + 1;) {
            if (!isInstant(j) && !std::isnan(lastT_[j]) && lastT_[j] != 0.0) {
                set(j, 0.0);  // eased time ran back over this step
                if (cancelled_) return;
            }
        }
        for (size_t j = 0; j < size_t(k); ++j) {
            // An earlier step may have been left part way when eased time ran back; it is
            // completed again before the later step is set.
            finish(j);
            if (cancelled_) return;
        }
        set(size_t(k), (g - double(start_[size_t(k)])) / double(steps_[size_t(k)]->durationTicks()));
    }

    void stop() override {
        // cur_ follows plain time and processed_ eased time, so the larger one covers the started
        // steps in either case. The children go first; each has its own target_ to clear.
        for (size_t j = 0; j < steps_.size() && j <= std::max(cur_, processed_); ++j)
            if (!steps_[j]->isDone()) steps_[j]->stop();
        Action::stop();
    }
    // The step under way runs now; the ones after it are still to come.
    void visitLeaves(const LeafVisitor& fn, bool now, bool endless) override {
        if (isDone()) return;
        for (size_t j = active_; j < steps_.size(); ++j)
            if (!steps_[j]->isDone()) steps_[j]->visitLeaves(fn, now && j == active_, endless);
    }

private:
    bool isInstant(size_t j) const { return steps_[j]->durationTicks() == 0; }
    // Every eased value goes through here, so that lastT_ tells finish() and the rewinding what
    // the step was last given.
    void set(size_t j, double t) {
        lastT_[j] = t;
        steps_[j]->update(t);
    }
    void finish(size_t j) {
        if (lastT_[j] != 1.0) set(j, 1.0);
    }

    // The step that plain time runs (nullptr when there are none), first: with the fields above
    // it fills one cache line, all that a frame reads while the step runs on.
    Action* current_ = nullptr;
    // cur_ is the step under way in plain time and processed_ the number of steps begun in eased
    // time; active_ is the current step in both and serves visitLeaves().
    size_t cur_ = 0, processed_ = 0, active_ = 0;
    std::vector<RefPtr<Action>> steps_;
    std::vector<Ticks> start_;
    // The fraction last given to each step by update(), or kNotYet.
    std::vector<double> lastT_;
    Ticks total_ = 0;
    double reach_ = 0;
};

// A repeat's inner action is most often a sequence: its step is then called directly.
Sequence* asSequence(Action* a) { return dynamic_cast<Sequence*>(a); }
// seq is either null or the same object as inner. Sequence is final, so the call through seq needs
// no virtual dispatch.
void advanceInner(Action* inner, Sequence* seq, Ticks dt) {
    if (seq) seq->advance(dt);
    else inner->advance(dt);
}

class Spawn final : public Action {
public:
    // Lasts as long as its longest part, or is endless (-1) as soon as one part is.
    explicit Spawn(std::vector<RefPtr<Action>> parts) : parts_(std::move(parts)) {
        for (const auto& p : parts_) {
            const Ticks d = p->durationTicks();
            if (d < 0 || total_ < 0) total_ = -1;
            else total_ = std::max(total_, d);
        }
    }
    Ticks durationTicks() const override { return total_; }
    Action* clone() const override { return pooled(new Spawn(cloneAll(parts_))); }
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        elapsed_ = 0;
        for (auto& p : parts_) p->startWithTarget(t);
    }
    void advance(Ticks dt) override {
        if (isDone()) return;
        elapsed_ += dt;
        bool all = true;
        for (auto& p : parts_) {
            if (p->isDone()) continue;
            p->advance(dt);
            // A part's callback may have stopped the spawn; the remaining parts have been stopped
            // with it and must not be advanced.
            if (cancelled_) return;
            if (!p->isDone()) all = false;
        }
        if (all) {
            done_ = true;
            // Measured from the longest part: parts of 100 and 60 ticks with 110 elapsed leave 10,
            // not the 50 left over by the shorter one. Without parts the first step ends it and
            // the whole dt is left.
            overshoot_ = std::max<Ticks>(elapsed_ - total_, 0);
        }
    }
    // Shorter parts stop at their end; the longest follows eased time beyond it.
    void update(double t) override {
        if (total_ < 0 || isDone()) return;
        const double g = t * double(total_);
        for (auto& p : parts_) {
            const Ticks d = p->durationTicks();
            // Parts of 100 and 60 ticks at t = 1.1 give g = 110: the longer one gets 1.1 and the
            // shorter one 1.83, cut to 1. An instant part fires at the first update, whatever t
            // is.
            double local = d == 0 ? 1.0 : g / double(d);
            if (d < total_) local = std::min(local, 1.0);
            p->update(local);
            if (cancelled_) return;
        }
    }
    void stop() override {
        for (auto& p : parts_)
            if (!p->isDone()) p->stop();
        Action::stop();
    }
    void visitLeaves(const LeafVisitor& fn, bool now, bool endless) override {
        if (isDone()) return;
        for (auto& p : parts_)
            if (!p->isDone()) p->visitLeaves(fn, now, endless);
    }

private:
    std::vector<RefPtr<Action>> parts_;
    Ticks total_ = 0, elapsed_ = 0;
};

class Repeat final : public Action {
public:
    // seq_ is the same object as inner_, or null, and is kept alive by inner_.
    Repeat(Action* inner, unsigned times) : inner_(inner), seq_(asSequence(inner)), times_(times) {}
    Ticks durationTicks() const override {
        const Ticks d = inner_->durationTicks();
        return d < 0 ? -1 : d * Ticks(times_);
    }
    Action* clone() const override { return pooled(new Repeat(inner_->clone(), times_)); }
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        count_ = 0;
        inner_->startWithTarget(t);
    }
    void advance(Ticks dt) override {
        if (isDone()) return;
        // Zero rounds end at once, without running the inner action, and pass on the whole dt.
        if (times_ == 0) {
            done_ = true;
            overshoot_ = dt;
            return;
        }
        advanceInner(inner_.get(), seq_, dt);
        if (cancelled_) return;
        // One long dt can hold several rounds: with an inner action of 100 ticks and a dt of 250,
        // two rounds finish and the third begins with 50. An inner action without length runs all
        // its rounds in a single step.
        while (inner_->isDone()) {
            if (++count_ >= times_) {
                done_ = true;
                overshoot_ = inner_->overshoot();
                return;
            }
            // Has to be read before the restart, which sets the inner overshoot back to 0.
            const Ticks left = inner_->overshoot();
            inner_->startWithTarget(target_);
            advanceInner(inner_.get(), seq_, left);
            if (cancelled_) return;
        }
    }
    void update(double t) override {
        if (times_ == 0 || durationTicks() < 0 || isDone()) return;
        const double g = t * double(times_);
        // Held at the last round, so that t = 1 with 3 rounds gives g = 3 but index 2, and the
        // inner action gets 3 - 2 = 1, its end, instead of the start of a fourth round.
        const unsigned idx = g <= 0 ? 0u : unsigned(std::min<double>(std::floor(g), double(times_ - 1)));
        // Rounds that g has passed are completed and restarted one by one, so a relative action
        // adds up even if a frame skips some. With 3 rounds, t = 0.5 gives g = 1.5: one round is
        // finished and the next gets 0.5.
        while (count_ < idx) {
            inner_->update(1.0);
            if (cancelled_) return;
            ++count_;
            inner_->startWithTarget(target_);
        }
        // Rounds are not undone when eased time runs back. With one round counted and g at 0.9,
        // the inner action gets -0.1.
        inner_->update(g - double(count_));
    }
    void stop() override {
        if (!inner_->isDone()) inner_->stop();
        Action::stop();
    }
    void visitLeaves(const LeafVisitor& fn, bool now, bool endless) override {
        if (!isDone()) inner_->visitLeaves(fn, now, endless);
    }

private:
    RefPtr<Action> inner_;
    Sequence* seq_;
    unsigned times_, count_ = 0;
};

class RepeatForever final : public Action {
public:
    explicit RepeatForever(Action* inner) : inner_(inner), seq_(asSequence(inner)) {}
    Ticks durationTicks() const override { return -1; }
    Action* clone() const override { return pooled(new RepeatForever(inner_->clone())); }
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        inner_->startWithTarget(t);
    }
    void advance(Ticks dt) override {
        if (isDone()) return;
        advanceInner(inner_.get(), seq_, dt);
        if (cancelled_) return;
        while (inner_->isDone()) {
            const Ticks left = inner_->overshoot();
            inner_->startWithTarget(target_);
            // Such an inner action hands back the whole dt each time, so without this return the
            // loop would never end. It has been restarted already and runs again in the next
            // frame.
            if (inner_->durationTicks() == 0) return;  // an instant runs once per frame
            advanceInner(inner_.get(), seq_, left);
            if (cancelled_) return;
        }
    }
    // An endless action has no total to take a fraction of. Ease passes plain time to it, and the
    // containers' update() does nothing when their length is negative.
    void update(double) override {}
    void stop() override {
        if (!inner_->isDone()) inner_->stop();
        Action::stop();
    }
    void visitLeaves(const LeafVisitor& fn, bool now, bool) override {
        // Whatever the caller passed, the leaves below are reported as endless.
        if (!isDone()) inner_->visitLeaves(fn, now, true);
    }

private:
    RefPtr<Action> inner_;
    Sequence* seq_;
};

// The formula that curve() applies. Only In, Out, InOut and ElasticOut read the rate; for
// ElasticOut it is the period.
enum class Curve { BackIn, BackOut, BackInOut, In, Out, InOut, SineIn, SineOut, SineInOut, BounceOut, ElasticOut, ExpoOut };

// t^rate that keeps its sign for eased values below 0.
double signedPow(double t, double rate) { return t < 0 ? -std::pow(-t, rate) : std::pow(t, rate); }

// Four pieces of one parabola, each shifted to its own centre. They meet at height 1: at t = 1 /
// 2.75 the first gives 7.5625 / 7.5625 = 1 and the second 0.25 + 0.75 = 1. The dips reach 0.75,
// 0.9375 and 0.984375.
double bounceOut(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

double curve(Curve c, double rate, double t) {
    constexpr double s = 1.70158, pi = std::numbers::pi;
    switch (c) {
    case Curve::BackIn: return t * t * ((s + 1) * t - s);
    case Curve::BackOut: {
        const double u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    }
    case Curve::BackInOut: {
        const double s2 = s * 1.525;
        double u = t * 2;
        if (u < 1) return 0.5 * (u * u * ((s2 + 1) * u - s2));
        u -= 2;
        return 0.5 * (u * u * ((s2 + 1) * u + s2) + 2);
    }
    case Curve::In: return signedPow(t, rate);
    case Curve::Out: return signedPow(t, 1 / rate);
    // The second half mirrors the first: with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives
    // 0.875.
    case Curve::InOut: {
        const double u = t * 2;
        if (u < 1) return 0.5 * signedPow(u, rate);
        return 1 - 0.5 * signedPow(2 - u, rate);
    }
    case Curve::SineIn: return 1 - std::cos(t * pi / 2);
    case Curve::SineOut: return std::sin(t * pi / 2);
    case Curve::SineInOut: return -0.5 * (std::cos(pi * t) - 1);
    case Curve::BounceOut: return bounceOut(t);
    case Curve::ElasticOut: {
        // A rate of 0 or less selects a period of 0.3. The shift by a quarter period below puts
        // the sine at -1 for t = 0, so the curve begins at 0.
        const double period = rate > 0 ? rate : 0.3;
        return std::pow(2, -10 * t) * std::sin((t - period / 4) * pi * 2 / period) + 1;
    }
    // At t = 1 this would give 1 - 1/1024, a little short of the goal, which is why Ease::update()
    // does not send the two ends through curve().
    case Curve::ExpoOut: return 1 - std::pow(2, -10 * t);
    }
    return t;
}

class Ease final : public Action {
public:
    // Keeps the clock for the inner action and drives it by fractions. With 200 ticks, Curve::In
    // at rate 2 and 50 ticks elapsed, t is 0.25 and the inner action gets 0.0625.
    Ease(Action* inner, Curve c, double rate) : inner_(inner), curve_(c), rate_(rate) {}
    Ticks durationTicks() const override { return inner_->durationTicks(); }
    Action* clone() const override { return pooled(new Ease(inner_->clone(), curve_, rate_)); }
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        elapsed_ = 0;
        inner_->startWithTarget(t);
    }
    void advance(Ticks dt) override {
        if (isDone()) return;
        const Ticks d = inner_->durationTicks();
        if (d < 0) {  // nothing to map: run the inner action as it is
            inner_->advance(dt);
            return;
        }
        elapsed_ += dt;
        const bool end = elapsed_ >= d;
        // An inner action without length ends here on the first step, with t = 1 and no division
        // by zero.
        update(end ? 1.0 : double(elapsed_) / double(d));
        if (cancelled_) return;
        if (end) {
            done_ = true;
            overshoot_ = elapsed_ - d;
        }
    }
    void update(double t) override {
        if (t == 0.0 || t == 1.0) inner_->update(t);  // both ends exact
        else inner_->update(curve(curve_, rate_, t));
    }
    void stop() override {
        if (!inner_->isDone()) inner_->stop();
        Action::stop();
    }
    void visitLeaves(const LeafVisitor& fn, bool now, bool endless) override {
        if (!isDone()) inner_->visitLeaves(fn, now, endless);
    }

private:
    RefPtr<Action> inner_;
    Curve curve_;
    double rate_;
    Ticks elapsed_ = 0;
};

// A null action gives null and no empty Ease; sequence() and spawn() then leave it out.
Action* ease(Action* a, Curve c, double rate = 0) { return a ? pooled(new Ease(a, c, rate)) : nullptr; }

}  // namespace

// --- factories ------------------------------------------------------------------------------------

Action* moveTo(float s, Vec2 to) { return pooled(new Jump(secondsToTicks(s), to, 0, 0, true)); }
Action* moveBy(float s, Vec2 delta) { return pooled(new Jump(secondsToTicks(s), delta, 0, 0, false)); }
Action* jumpTo(float s, Vec2 to, float h, int jumps) { return pooled(new Jump(secondsToTicks(s), to, h, jumps, true)); }
// h is the height of each arc above the straight line. A jumps value below 1 gives a plain move.
Action* jumpBy(float s, Vec2 d, float h, int jumps) { return pooled(new Jump(secondsToTicks(s), d, h, jumps, false)); }
Action* bezierTo(float s, Bezier b) { return pooled(new BezierPath(secondsToTicks(s), b, true)); }
Action* bezierBy(float s, Bezier b) { return pooled(new BezierPath(secondsToTicks(s), b, false)); }

Action* scaleTo(float s, float f) { return scaleTo(s, f, f); }
Action* scaleTo(float s, float sx, float sy) { return pooled(new ScaleTo(secondsToTicks(s), sx, sy, false)); }
Action* scaleBy(float s, float f) { return scaleBy(s, f, f); }
Action* scaleBy(float s, float sx, float sy) { return pooled(new ScaleTo(secondsToTicks(s), sx, sy, true)); }
Action* rotateTo(float s, float deg) { return rotateTo(s, deg, deg); }
Action* rotateTo(float s, float x, float y) { return pooled(new RotateTo(secondsToTicks(s), x, y)); }
Action* rotateBy(float s, float deg) { return rotateBy(s, deg, deg); }
Action* rotateBy(float s, float x, float y) { return pooled(new RotateBy(secondsToTicks(s), x, y)); }
// Fades from whatever opacity the node has; it does not set it to 0 first, so a node that is fully
// opaque shows no change.
Action* fadeIn(float s) { return fadeTo(s, 255); }
Action* fadeOut(float s) { return fadeTo(s, 0); }
Action* fadeTo(float s, uint8_t o) { return pooled(new FadeTo(secondsToTicks(s), o)); }
Action* tintTo(float s, Color3 c) { return pooled(new TintTo(secondsToTicks(s), c)); }

Action* show() { return pooled(new ShowHide(true)); }
Action* hide() { return pooled(new ShowHide(false)); }
Action* place(Vec2 p) { return pooled(new Place(p)); }
Action* call(std::function<void()> fn) { return pooled(new Call(std::move(fn))); }
Action* removeSelf() { return pooled(new RemoveSelf()); }
Action* flipX(bool f) { return pooled(new FlipX(f)); }

// The 0 is a filler: the bar's percentage at the start is used instead.
Action* progressTo(float s, float percent) { return pooled(new Progress(secondsToTicks(s), 0, percent, true)); }
Action* progressFromTo(float s, float from, float to) { return pooled(new Progress(secondsToTicks(s), from, to, false)); }

Action* animate(FrameAnimation* anim) {
    if (!anim) return nullptr;
    // A negative loop count means endless: one pass, wrapped in a repeat. A count of 0 plays once.
    if (anim->getLoops() < 0) return repeatForever(pooled(new Animate(anim, 1)));
    return pooled(new Animate(anim, std::max(anim->getLoops(), 1)));
}

Action* delay(float s) { return pooled(new Delay(secondsToTicks(s))); }
Action* sequence(std::initializer_list<Action*> steps) { return sequence(std::vector<Action*>(steps)); }
// With no steps left the sequence ends on its first advance and passes on the whole dt.
Action* sequence(const std::vector<Action*>& steps) { return pooled(new Sequence(collect(steps))); }
Action* spawn(std::initializer_list<Action*> parts) { return spawn(std::vector<Action*>(parts)); }
Action* spawn(const std::vector<Action*>& parts) { return pooled(new Spawn(collect(parts))); }
// The action itself is wrapped and not a copy. Its target and clock live in the object, so one
// that is in use elsewhere has to be cloned first.
Action* repeat(Action* a, unsigned times) { return a ? pooled(new Repeat(a, times)) : nullptr; }
Action* repeatForever(Action* a) { return a ? pooled(new RepeatForever(a)) : nullptr; }

Action* easeBackIn(Action* a) { return ease(a, Curve::BackIn); }
Action* easeBackOut(Action* a) { return ease(a, Curve::BackOut); }
Action* easeBackInOut(Action* a) { return ease(a, Curve::BackInOut); }
Action* easeIn(Action* a, float rate) { return ease(a, Curve::In, rate); }
Action* easeOut(Action* a, float rate) { return ease(a, Curve::Out, rate); }
Action* easeInOut(Action* a, float rate) { return ease(a, Curve::InOut, rate); }
Action* easeSineIn(Action* a) { return ease(a, Curve::SineIn); }
Action* easeSineOut(Action* a) { return ease(a, Curve::SineOut); }
Action* easeSineInOut(Action* a) { return ease(a, Curve::SineInOut); }
Action* easeBounceOut(Action* a) { return ease(a, Curve::BounceOut); }
// A period of 0 or less gives the default of 0.3; a smaller one swings faster about the goal.
Action* easeElasticOut(Action* a, float period) { return ease(a, Curve::ElasticOut, period); }
Action* easeExponentialOut(Action* a) { return ease(a, Curve::ExpoOut); }

}  // namespace eng
