// The director: scene stack, cross-fade, frame loop and simulated clock.
//
// Frame order (stepFrame), fixed:
//   1. the frame clock advances by one frame;
//   2. callbacks posted to the game thread run, in the order they were posted;
//   3. queued input is dispatched in order into the running scene (dropped during a cross-fade);
//   4. actions advance;
//   5. timers due in this frame fire, in scheduling order;
//   6. audio: one-shots whose length has passed finish;
//   7. a cross-fade whose time is up ends; then the scene change requested since the last frame
//      (the last request wins) takes effect;
//   8. the autorelease pool is drained.
// Handlers only record scene changes, so a handler always runs to its end and the change lands at
// step 7, where no handler is running.
#include "platform/director/director.h"

#include <cmath>

#include "platform/audio/audio.h"
#include "platform/director/engine_owner.h"
#include "platform/input/dispatcher.h"
#include "platform/time/scheduler.h"
#include "platform/util/runtime.h"

#if __has_include("platform/action/action_manager.h")
#include "platform/action/action_manager.h"
#else
namespace eng {
void advanceActions(Ticks dt);
void resetActions();
}  // namespace eng
#endif

namespace eng {

Director* Director::getInstance() { return &Engine::instance().director(); }

// --- scenes ---------------------------------------------------------------------------------

void Director::enter(Scene* s) {
    s->onEnter();
    Trace::instance().add("scene", s->screenName());
}

void Director::leave(Scene* s) {
    if (s->isRunning()) s->onExit();
    s->cleanup();
}

void Director::runWithScene(Scene* s) {
    if (!s) return;
    if (!stack_.empty()) {
        log("director", LogLevel::Warn, "runWithScene with a scene running: replacing it");
        replaceScene(s);
        return;
    }
    stack_.emplace_back(s);
    enter(s);
}

void Director::request(Change c, Scene* s, Ticks fade) {
    pending_ = c;
    pendingScene_ = RefPtr<Scene>(s);
    pendingFade_ = fade;
}

void Director::replaceScene(Scene* s) {
    if (s) request(Change::Replace, s);
}

void Director::replaceSceneWithFade(Scene* s, float seconds) {
    if (!s) return;
    const Ticks t = seconds > 0 ? secondsToTicks(seconds) : 0;
    request(t > 0 ? Change::Fade : Change::Replace, s, t);
}

void Director::pushScene(Scene* s) {
    if (s) request(Change::Push, s);
}

void Director::popScene() { request(Change::Pop, nullptr); }

void Director::replaceStack(Scene* s) {
    if (s) request(Change::ReplaceStack, s);
}

Scene* Director::getRunningScene() const { return stack_.empty() ? nullptr : stack_.back().get(); }
size_t Director::sceneStackDepth() const { return stack_.size(); }
bool Director::isFading() const { return bool(outgoing_); }
bool Director::hasPendingSceneChange() const { return pending_ != Change::None; }

void Director::finishFade() {
    if (!outgoing_) return;
    RefPtr<Scene> out;
    out.swapWith(outgoing_);
    leave(out.get());
}  // released here

void Director::applySceneChange() {
    if (outgoing_ && frame_ >= fadeEndFrame_) finishFade();
    if (pending_ == Change::None) return;
    const Change c = pending_;
    RefPtr<Scene> in;
    in.swapWith(pendingScene_);
    pending_ = Change::None;
    // A change while a fade runs first completes the fade.
    finishFade();
    switch (c) {
        case Change::None: break;
        case Change::Replace:
        case Change::Fade: {
            RefPtr<Scene> out;
            if (!stack_.empty()) {
                out = stack_.back();
                stack_.pop_back();
            }
            if (c == Change::Replace && out) leave(out.get());
            stack_.push_back(in);
            enter(in.get());
            if (c == Change::Fade && out) {
                // The outgoing scene stays on the stage, running, until the fade ends.
                outgoing_ = out;
                fadeEndFrame_ = frame_ + long(pendingFade_ / kTicksPerFrame);
                if (pendingFade_ % kTicksPerFrame) ++fadeEndFrame_;
            }
            break;
        }
        case Change::Push:
            if (!stack_.empty()) stack_.back()->onExit();  // paused: actions, timers, listeners
            stack_.push_back(in);
            enter(in.get());
            break;
        case Change::Pop: {
            if (stack_.size() < 2) {
                log("director", LogLevel::Warn, "popScene with no scene underneath: ignored");
                break;
            }
            RefPtr<Scene> out = stack_.back();
            stack_.pop_back();
            leave(out.get());
            enter(stack_.back().get());
            break;
        }
        case Change::ReplaceStack: {
            std::vector<RefPtr<Scene>> old;
            old.swap(stack_);
            for (auto it = old.rbegin(); it != old.rend(); ++it) leave(it->get());
            stack_.push_back(in);
            enter(in.get());
            break;
        }
    }
}

// --- view -----------------------------------------------------------------------------------

void Director::setGLView(GLView* v) { view_ = RefPtr<GLView>(v); }

Size Director::getWinSize() const { return view_ ? view_->getWindowSize() : Size(); }

Vec2 Director::getVisibleOrigin() const { return view_ ? view_->getVisibleOrigin() : Vec2(); }

Rect Director::surfaceInDesign() const {
    const Size window = getWinSize();
    if (!view_) return Rect(0, 0, window.width, window.height);
    const Size px = view_->getSurfaceSize();
    const Vec2 lo = view_->viewToGL(Vec2(0, px.height)), hi = view_->viewToGL(Vec2(px.width, 0));
    return Rect(lo, Size(hi.x - lo.x, hi.y - lo.y));
}

// --- loop -----------------------------------------------------------------------------------

void Director::postToGameThread(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard<std::mutex> g(postLock_);
    posted_.push_back(std::move(fn));
}

void Director::stepFrame() {
    ++frame_;
    std::vector<std::function<void()>> posted;
    {
        std::lock_guard<std::mutex> g(postLock_);
        posted.swap(posted_);
    }
    for (auto& fn : posted) fn();
    dispatchQueuedInput(getRunningScene(), isFading());
    advanceActions(kTicksPerFrame);
    advanceTimers(kTicksPerFrame);
    AudioEngine::instance().update(now());
    applySceneChange();
    drainAutoreleasePool();
}

void Director::runFrames(long n) {
    for (long i = 0; i < n; ++i) stepFrame();
}

void Director::runFor(double seconds) {
    if (!(seconds > 0)) return;
    runFrames(long(std::llround(seconds * 60.0)));
}

void Director::releaseScenes() {
    pending_ = Change::None;
    pendingScene_.reset();
    finishFade();
    std::vector<RefPtr<Scene>> old;
    old.swap(stack_);
    for (auto it = old.rbegin(); it != old.rend(); ++it) leave(it->get());
    old.clear();
    {
        std::lock_guard<std::mutex> g(postLock_);
        posted_.clear();
    }
    resetInput();
}

void Director::reset() {
    releaseScenes();
    resetTimers();
    resetActions();
    view_.reset();
    stats_ = true;
    animating_ = true;
    ended_ = false;
    interval_ = 1.0 / 60;
    frame_ = 0;
}

}  // namespace eng
