// Director (scene stack, transitions, frame loop), GL view and the application base.
//
// Frame order (Director::stepFrame), fixed:
//   1. the frame clock advances by one frame (1/60 s);
//   2. host callbacks queued since the last frame run;
//   3. input events queued since the last frame are dispatched in order (none during a cross-fade);
//   4. actions advance: nodes in the order in which they first got an action, each node's actions
//      in the order they were started;
//   5. timers due in this frame fire, in the order they were scheduled;
//   6. audio: one-shots whose length has passed finish;
//   7. a cross-fade whose time is up ends (the outgoing scene leaves the stage and is released),
//      then the scene change asked for since the last frame (the last request wins) takes effect;
//   8. the autorelease pool is drained.
// A scene change is never done inside a handler: replace/push/pop only record the request, so the
// handler always runs to its end and every event of a frame reaches the same scene. A scene that
// starts running in frame k has its first timer and action step in frame k+1. During a cross-fade
// every queued input event (touches and keys) is dropped.
#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/action/actions.h"
#include "platform/scene/nodes.h"

namespace eng {

struct GLContextAttrs {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisamplingCount = 0;
};

enum class FitPolicy { ExactFit, ShowAll, NoBorder };

// The drawing surface: a size in pixels and a design resolution.
class GLView : public Ref {
public:
    static GLView* create(const std::string& name, Size surfacePixels = Size(1024, 768));
    const std::string& getName() const { return name_; }
    void setSurfaceSize(Size pixels) { surface_ = pixels; }
    Size getSurfaceSize() const { return surface_; }
    void setDesignResolution(Size design, FitPolicy policy);
    bool hasDesignResolution() const { return hasDesign_; }
    // Window size: the design size once set, else the surface size.
    Size getWindowSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const;  // pixels per design unit
    float getScaleY() const;
    // A view location (pixels, y down) in GL coordinates (design units, y up), and back.
    Vec2 viewToGL(Vec2 pixels) const;
    Vec2 glToView(Vec2 gl) const;
    // A node's bounding box in screen pixels (left, top distance from the surface top, w, h).
    Rect nodeBoxToScreenPixels(const Node* n) const;
    static void setContextAttrs(const GLContextAttrs& a);
    static GLContextAttrs contextAttrs();

    // Input from the host: queued, dispatched at the start of the next frame. Pixels, y down.
    void touchBegan(int id, Vec2 pixels);
    void touchMoved(int id, Vec2 pixels);
    void touchEnded(int id, Vec2 pixels);
    void touchCancelled(int id, Vec2 pixels);
    void keyReleased(int keyCode);

private:
    GLView() = default;
    std::string name_;
    Size surface_, design_;
    FitPolicy policy_ = FitPolicy::ExactFit;
    bool hasDesign_ = false;
};

class Director {
public:
    static Director* getInstance();

    // --- scenes -------------------------------------------------------------------------
    void runWithScene(Scene* s);   // at once (before the first frame)
    void replaceScene(Scene* s);   // deferred to the frame's change point
    // Cross-fade through black over the given time. The incoming scene is the running scene and
    // starts running when the fade starts; no touch reaches either scene until it ends.
    void replaceSceneWithFade(Scene* s, float seconds);
    // The scene below is paused (actions, timers, listeners); its sounds play on.
    void pushScene(Scene* s);
    void popScene();
    // Replaces the whole stack with one scene (leaving a pushed screen for a new one).
    void replaceStack(Scene* s);
    Scene* getRunningScene() const;
    size_t sceneStackDepth() const;
    bool isFading() const;
    // The scene fading out during a cross-fade (still on the stage until the fade ends), else null.
    Scene* getFadingOutScene() const { return outgoing_.get(); }
    bool hasPendingSceneChange() const;

    // --- view ---------------------------------------------------------------------------
    GLView* getGLView() const { return view_.get(); }
    void setGLView(GLView* v);
    Size getWinSize() const;
    Vec2 getVisibleOrigin() const;
    // The part of design space the surface shows (the window when there is no view).
    Rect surfaceInDesign() const;

    // --- loop ---------------------------------------------------------------------------
    void setDisplayStats(bool on) { stats_ = on; }
    bool isDisplayStats() const { return stats_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }

    // --- simulated time -----------------------------------------------------------------
    void stepFrame();                 // one frame, even when the animation loop is stopped
    void runFrames(long n);
    void runFor(double seconds);      // round(seconds * 60) frames
    long frameCount() const { return frame_; }
    Ticks nowTicks() const { return frame_ * kTicksPerFrame; }
    double now() const { return double(frame_) / 60.0; }

    // A callback to run on the game thread at the start of the next frame (thread-safe).
    void postToGameThread(std::function<void()> fn);

    // Tears down every scene, action, timer, listener, queued input and callback and the view, and
    // sets the frame clock back to 0 (tests and relaunch).
    void reset();

private:
    friend class Engine;
    // The stack, a fading or pending scene, posted callbacks and input listeners, released in
    // that order (the first step of the engine's shutdown).
    void releaseScenes();
    Director() = default;
    enum class Change { None, Replace, Fade, Push, Pop, ReplaceStack };
    void request(Change c, Scene* s, Ticks fade = 0);
    void applySceneChange();
    void finishFade();
    void enter(Scene* s);
    static void leave(Scene* s);
    RefPtr<GLView> view_;
    bool stats_ = true, animating_ = true, ended_ = false;
    double interval_ = 1.0 / 60;
    long frame_ = 0;
    std::vector<RefPtr<Scene>> stack_;  // the running scene on top
    RefPtr<Scene> outgoing_;            // fading out
    long fadeEndFrame_ = 0;
    Change pending_ = Change::None;
    RefPtr<Scene> pendingScene_;
    Ticks pendingFade_ = 0;
    std::mutex postLock_;
    std::vector<std::function<void()>> posted_;
};

// The application the host starts. Exactly one; constructing it registers it.
class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();
    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Host side: runs initGLContextAttrs then applicationDidFinishLaunching.
    bool launch();
};

// Resets every engine singleton to its start state: director (scenes, actions, timers, listeners,
// queued input, frame 0, no view), audio, effect player, settings (in memory), assets (tables and
// folder forgotten), fake host, random sources (rand seeded with 1, arc4random's default), trace
// and log; then drains the autorelease pool. For tests and the simulator.
void resetEngine();

}  // namespace eng
