/*
 * Steps the director frame by frame and checks when scene changes take effect, what a covered or
 * fading scene still does, and which nodes are freed. NoteScene objects write entries, exits,
 * touches and key releases to the fixture's single log, so one vector shows the order of events
 * across scenes. A replace, push, pop or fade request is only recorded when made; the next
 * stepFrame or runFrames carries it out at the end of its frame. Leak checks sample
 * Node::liveCount() before the first node is made and compare afterwards. The closing tests cover
 * the view's coordinate mapping and the registration of the application object.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/input/dispatcher.h"
#include "platform/time/scheduler.h"
#include "tests/support/engine_fixture.h"

using namespace eng;
using testing_support::runFrames;
using testing_support::keyRelease;
using testing_support::tap;
using testing_support::touchDown;
using testing_support::touchUp;

namespace {

using Log = std::vector<std::string>;

// A scene that notes its entries and exits, holding one full-screen node with a touch listener.
class NoteScene : public Scene {
public:
    // Returns an autoreleased scene, so the caller owns nothing and must hand it to the director
    // before the pool is drained. The listeners capture the scene as a raw pointer: they hang on
    // the scene's own pad, and a counted reference there would close a cycle and keep the scene
    // alive. A scene made here adds two nodes to Node::liveCount(), itself and the pad, which the
    // leak checks rely on.
    static NoteScene* make(const std::string& name, Log* log) {
        auto* s = new NoteScene();
        s->init();
        s->autorelease();
        s->setScreenName(name);
        s->log_ = log;
        s->pad = Node::create();
        s->pad->setContentSize(Size(1024, 768));
        s->addChild(s->pad);
        TouchListener* l = TouchListener::create();
        l->onBegan = [s](Touch*) { s->note("touch"); return true; };
        s->pad->addTouchListener(l);
        KeyListener* k = KeyListener::create();
        k->onReleased = [s](int) { s->note("key"); };
        s->pad->addKeyListener(k);
        return s;
    }
    // The note follows the base call here and precedes it in onExit, so both are written between
    // the base class's entry and exit.
    void onEnter() override {
        Scene::onEnter();
        note("enter");
    }
    void onExit() override {
        note("exit");
        Scene::onExit();
    }
    void note(const std::string& what) { log_->push_back(screenName() + ":" + what); }
    Node* pad = nullptr;

private:
    // Borrowed, not owned: the log must outlive the scene, because onExit still writes to it.
    Log* log_ = nullptr;
};

class DirectorTest : public testing_support::EngineTest {
protected:
    Director* d = Director::getInstance();
    Log log;
};

// Pins the order inside one frame: posted callbacks, input, actions, timers, then the scene
// change. A handler that calls replaceScene can therefore go on using the old scene until it
// returns.
TEST_F(DirectorTest, FrameOrderAndAHandlerThatAsksForASceneChangeRunsToItsEnd) {
    NoteScene* a = NoteScene::make("A", &log);
    d->runWithScene(a);
    NoteScene* b = NoteScene::make("B", &log);
    a->pad->runAction(call([&] { log.push_back("action"); }));
    a->pad->scheduleOnce([&](float) { log.push_back("timer"); }, 0, "t");
    // The touch handler asks for the change, then goes on; the running scene stays A meanwhile.
    TouchListener* l = TouchListener::create();
    l->onBegan = [&](Touch*) {
        d->replaceScene(b);
        log.push_back(d->getRunningScene() == a ? "handler-end-in-A" : "handler-end-elsewhere");
        return true;
    };
    a->pad->addTouchListener(l);
    // The touch is queued before the callback is posted, yet "posted" comes first in the expected
    // log: the kind of work decides the order, not the time of arrival.
    d->getGLView()->touchBegan(1, Vec2(10, 10));
    d->postToGameThread([&] { log.push_back("posted"); });
    // runWithScene has entered A without waiting for a frame, so its "A:enter" is dropped here and
    // the log holds just what the step produces.
    log.clear();
    d->stepFrame();
    EXPECT_EQ(log, (Log{"posted", "A:touch", "handler-end-in-A", "action", "timer", "A:exit", "B:enter"}));
    EXPECT_EQ(d->getRunningScene(), b);
    EXPECT_EQ(d->frameCount(), 1);
}

TEST_F(DirectorTest, TheLastRequestOfAFrameWinsAndEveryEventOfTheFrameReachesTheOldScene) {
    const long base = Node::liveCount();
    NoteScene* a = NoteScene::make("A", &log);
    d->runWithScene(a);
    NoteScene* b = NoteScene::make("B", &log);
    NoteScene* c = NoteScene::make("C", &log);
    d->replaceScene(b);
    // The second request overwrites the first, so B neither enters nor exits and is freed without
    // having run.
    d->replaceScene(c);
    EXPECT_TRUE(d->hasPendingSceneChange());
    GLView* v = d->getGLView();
    v->touchBegan(1, Vec2(10, 10));
    v->touchEnded(1, Vec2(10, 10));
    // Two begins and one end are queued. NoteScene notes only begins, hence two "A:touch" entries,
    // both delivered to A although a change was already pending.
    v->touchBegan(1, Vec2(10, 10));
    log.clear();
    d->stepFrame();
    EXPECT_EQ(log, (Log{"A:touch", "A:touch", "A:exit", "C:enter"}));
    EXPECT_EQ(d->getRunningScene(), c);
    EXPECT_EQ(Node::liveCount(), base + 2);  // A and B freed, every node with them
}

// A second pop in the same frame must not stack on the first. From a depth of 3 (Level, Hub,
// Overlay) the result is 2 with Hub running; applying both would leave Level alone.
TEST_F(DirectorTest, TwoPopsInOneFramePopOnlyOneScene) {
    d->runWithScene(NoteScene::make("Level", &log));
    d->pushScene(NoteScene::make("Hub", &log));
    runFrames(1);
    d->pushScene(NoteScene::make("Overlay", &log));
    runFrames(1);
    // Two fingers lifted on the close button in the same frame.
    d->popScene();
    d->popScene();
    runFrames(1);
    EXPECT_EQ(d->sceneStackDepth(), 2u);
    EXPECT_EQ(d->getRunningScene()->screenName(), "Hub");
}

TEST_F(DirectorTest, AReplacedSceneFreesEveryNode) {
    const long base = Node::liveCount();
    Scene* a = Scene::create();
    for (int i = 0; i < 50; ++i) {
        Sprite* s = Sprite::create("x.png");
        s->addChild(Node::create());
        s->runAction(repeatForever(rotateBy(1, 90)));
        s->schedule([](float) {}, 0.1f, "t");
        a->addChild(s);
    }
    d->runWithScene(a);
    runFrames(5);
    // One scene plus 50 sprites with one child each gives 1 + 50 * 2 = 101 nodes.
    EXPECT_EQ(Node::liveCount(), base + 101);
    d->replaceScene(Scene::create());
    runFrames(1);
    // Only the new empty scene is left. The endless actions and the 50 repeating timers must not
    // keep their sprites alive, and the timers themselves have to go too.
    EXPECT_EQ(Node::liveCount(), base + 1);
    EXPECT_EQ(timerCount(), 0u);
}

TEST_F(DirectorTest, APushedScenePausesTheOneBelowButNotItsSounds) {
    NoteScene* a = NoteScene::make("A", &log);
    d->runWithScene(a);
    int ticks = 0, steps = 0;
    a->pad->schedule([&](float) { ++ticks; }, 0, "t");
    // An instant action repeated forever advances once per frame instead of looping within one,
    // which is why the push frame adds exactly 1 to steps.
    a->pad->runAction(repeatForever(call([&] { ++steps; })));
    long fired = 0;
    // Records the frame number at which the timer fires, so that the length of the pause can be
    // read from it later.
    a->pad->scheduleOnce([&](float) { fired = d->frameCount(); }, 1.0f, "once");
    const int music = AudioEngine::instance().play("music.mp3", true);
    runFrames(10);
    const int ticksBefore = ticks, stepsBefore = steps;

    NoteScene* over = NoteScene::make("Over", &log);
    d->pushScene(over);
    runFrames(1);
    EXPECT_EQ(d->getRunningScene(), over);
    EXPECT_EQ(d->sceneStackDepth(), 2u);
    log.clear();
    // These frames end at 110. The tap takes two more, one for the press and one for the release,
    // and the key release one, so the pop below is carried out in frame 114.
    runFrames(99);
    tap(Vec2(10, 10));
    keyRelease();
    EXPECT_EQ(ticks, ticksBefore + 1);  // the push frame itself still ran A's timers
    EXPECT_EQ(steps, stepsBefore + 1);
    EXPECT_EQ(log, (Log{"Over:touch", "Over:key"}));
    EXPECT_EQ(AudioEngine::instance().state(music), AudioState::Playing);

    d->popScene();
    runFrames(1);
    EXPECT_EQ(d->getRunningScene(), a);
    log.clear();
    tap(Vec2(10, 10));
    EXPECT_EQ(log, (Log{"A:touch"}));
    // The tap after the pop ended at frame 116, so this runs to 216, well past frame 163 where the
    // delayed timer is due. A ticks 2 + 100 times after the pop, and once in the push frame, which
    // satisfies the bound below.
    runFrames(100);
    EXPECT_GT(ticks, ticksBefore + 100);
    // Paused from the end of frame 11 (the push) to the end of frame 114 (the pop): the 1 s timer
    // fires 103 frames late.
    EXPECT_EQ(fired, 60 + 103);
}

TEST_F(DirectorTest, CrossFadeRunsTheIncomingSceneAtOnceAndLetsNoTouchThrough) {
    const long base = Node::liveCount();
    NoteScene* a = NoteScene::make("A", &log);
    d->runWithScene(a);
    runFrames(5);
    log.clear();
    NoteScene* b = NoteScene::make("B", &log);
    long bTimer = 0;
    // Scheduled while B is not yet on stage. The second is counted from B's entry in frame 6, not
    // from this call, so the timer fires at 6 + 60 = 66.
    b->pad->scheduleOnce([&](float) { bTimer = d->frameCount(); }, 1.0f, "start");
    d->replaceSceneWithFade(b, 1.0f);
    runFrames(1);  // frame 6: the fade starts
    EXPECT_EQ(d->getRunningScene(), b);
    EXPECT_TRUE(d->isFading());
    EXPECT_EQ(d->getFadingOutScene(), a);
    EXPECT_EQ(log, (Log{"B:enter"}));
    // Each tap takes two frames, so these 20 cover frames 7 to 46 and the 19 below reach 65. None
    // may show up in the log: during the fade neither the old nor the new scene gets touches.
    for (int i = 0; i < 20; ++i) tap(Vec2(10, 10));
    runFrames(19);  // frame 65
    EXPECT_TRUE(d->isFading());
    runFrames(1);  // frame 66: the fade ends
    EXPECT_FALSE(d->isFading());
    // A leaves only when the fade ends. Until then it is still entered, though getRunningScene()
    // already names B.
    EXPECT_EQ(log, (Log{"B:enter", "A:exit"}));
    EXPECT_EQ(bTimer, 66);  // 1 s after the fade started
    EXPECT_EQ(Node::liveCount(), base + 2);  // A is gone
    tap(Vec2(10, 10));
    EXPECT_EQ(log.back(), "B:touch");
}

TEST_F(DirectorTest, ReplaceStackReleasesEveryDiscardedScene) {
    const long base = Node::liveCount();
    d->runWithScene(NoteScene::make("A", &log));
    d->pushScene(NoteScene::make("B", &log));
    runFrames(1);
    // Drops both the running B and the A beneath it. The count of base + 2 below is C and its pad,
    // so a scene lower in the stack is freed as well as the top one.
    d->replaceStack(NoteScene::make("C", &log));
    runFrames(1);
    EXPECT_EQ(d->sceneStackDepth(), 1u);
    EXPECT_EQ(Node::liveCount(), base + 2);
    // Popping the last scene is refused.
    d->popScene();
    runFrames(1);
    EXPECT_EQ(d->getRunningScene()->screenName(), "C");
}

// A pop is traced with the name of the scene that comes back, so "Main_Screen" appears twice. The
// fade is traced when it starts: one frame is enough, long before its second is over.
TEST_F(DirectorTest, EveryChangeOfTheRunningSceneIsTraced) {
    d->runWithScene(NoteScene::make("Loading_ScreenM", &log));
    d->replaceScene(NoteScene::make("Main_Screen", &log));
    runFrames(1);
    d->pushScene(NoteScene::make("PlayArea_NewScreen", &log));
    runFrames(1);
    d->popScene();
    runFrames(1);
    d->replaceSceneWithFade(NoteScene::make("Loading_Screen", &log), 1.0f);
    runFrames(1);
    Log scenes;
    for (const auto& e : Trace::instance().entries())
        if (e.kind == "scene") scenes.push_back(e.text);
    EXPECT_EQ(scenes, (Log{"Loading_ScreenM", "Main_Screen", "PlayArea_NewScreen", "Main_Screen",
                           "Loading_Screen"}));
}

TEST_F(DirectorTest, PostedCallbacksRunOnTheGameThreadAtTheNextFrame) {
    std::vector<int> got;
    // The inner lambda copies i, since the loop variable is gone by the time the callback runs,
    // and takes got by reference because it outlives the frame.
    std::thread t1([&] { for (int i = 0; i < 100; ++i) d->postToGameThread([&got, i] { got.push_back(i); }); });
    t1.join();
    // Posting only queues. With the thread joined and no frame run yet, nothing may have executed;
    // the next frame then drains all 100 in the order they were posted.
    EXPECT_TRUE(got.empty());
    runFrames(1);
    ASSERT_EQ(got.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(got[i], i);
}

TEST_F(DirectorTest, ClockAndResetStartFromZero) {
    // At 60 frames a second 0.05 s is 3 frames and 62.5 s is 3750. The tick count is compared
    // exactly, as a whole multiple of kTicksPerFrame, so a long run may not drift.
    d->runFor(0.05);
    EXPECT_EQ(d->frameCount(), 3);
    d->runFor(62.5);
    EXPECT_EQ(d->frameCount(), 3 + 3750);
    EXPECT_EQ(d->nowTicks(), (3 + 3750) * kTicksPerFrame);

    const long base = Node::liveCount();
    NoteScene* a = NoteScene::make("A", &log);
    d->runWithScene(a);
    a->pad->schedule([](float) {}, 0.1f, "t");
    // Leaves as much unfinished as possible before the reset: a pending push, a queued touch, a
    // live timer, stopped animation and an ended director. Each has its own check below.
    d->pushScene(NoteScene::make("B", &log));
    d->getGLView()->touchBegan(1, Vec2(1, 1));
    d->stopAnimation();
    d->end();
    resetEngine();
    EXPECT_EQ(d->frameCount(), 0);
    EXPECT_EQ(d->getRunningScene(), nullptr);
    EXPECT_EQ(d->getGLView(), nullptr);
    EXPECT_FALSE(d->hasPendingSceneChange());
    EXPECT_TRUE(d->isAnimating());
    EXPECT_FALSE(d->hasEnded());
    EXPECT_EQ(Node::liveCount(), base);
    EXPECT_EQ(timerCount(), 0u);
    EXPECT_EQ(queuedInputCount(), 0u);
    EXPECT_EQ(touchListenerCount(), 0u);
}

// --- GL view ----------------------------------------------------------------------------------

TEST(GLViewTest, ExactFitMapsTheDesignOntoAnySurface) {
    resetEngine();
    for (Size surface : {Size(1024, 768), Size(1920, 1080), Size(2048, 1536), Size(800, 1280)}) {
        GLView* v = GLView::create("v", surface);
        EXPECT_EQ(v->getWindowSize(), surface) << "before the design resolution";
        v->setDesignResolution(Size(1024, 768), FitPolicy::ExactFit);
        EXPECT_EQ(v->getWindowSize(), Size(1024, 768));
        EXPECT_EQ(v->getVisibleOrigin(), Vec2());
        EXPECT_EQ(v->viewToGL(Vec2(0, 0)), Vec2(0, 768));
        EXPECT_EQ(v->viewToGL(Vec2(surface.width, surface.height)), Vec2(1024, 0));
        for (Vec2 p : {Vec2(0, 0), Vec2(512, 384), Vec2(100.5f, 700.25f), Vec2(1023, 1)}) {
            const Vec2 back = v->viewToGL(v->glToView(p));
            EXPECT_NEAR(back.x, p.x, 1e-3f);
            EXPECT_NEAR(back.y, p.y, 1e-3f);
            // At this size the scale is 1 on both axes, so the round trip must be exact; elsewhere
            // rounding is allowed for.
            if (surface == Size(1024, 768)) {
                EXPECT_EQ(back, p);
            }
        }
    }
    drainAutoreleasePool();
}

TEST(GLViewTest, NodeBoxInScreenPixels) {
    resetEngine();
    struct Case { Size surface; Rect design; Rect pixels; };
    // The design origin is the node's centre, because the anchor is (0.5, 0.5). First case, scale
    // 2: left is (975 - 100) * 2 = 1750, top is (768 - 760) * 2 = 16, and the side is 200 * 2 =
    // 400.
    const Case cases[] = {
        {Size(2048, 1536), Rect(975, 660, 200, 200), Rect(1750, 16, 400, 400)},  // centre, size
        {Size(1920, 1080), Rect(0, 0, 0, 0), Rect(0, 1080, 0, 0)},
        {Size(1024, 768), Rect(627, 510, 200, 200), Rect(527, 158, 200, 200)},
    };
    for (const Case& c : cases) {
        GLView* v = GLView::create("v", c.surface);
        v->setDesignResolution(Size(1024, 768), FitPolicy::ExactFit);
        Node* n = Node::create();
        n->setAnchorPoint(Vec2(0.5f, 0.5f));
        n->setContentSize(c.design.size);
        n->setPosition(c.design.origin);
        EXPECT_EQ(v->nodeBoxToScreenPixels(n), c.pixels);
    }
    drainAutoreleasePool();
}

// --- application ------------------------------------------------------------------------------

class NoteApp : public Application {
public:
    explicit NoteApp(Log* log) : log_(log) {}
    void initGLContextAttrs() override { log_->push_back("attrs"); }
    bool applicationDidFinishLaunching() override {
        log_->push_back("launched");
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    Log* log_;
};

TEST(ApplicationTest, TheNewestInstanceIsRegisteredAndLaunchAsksForAttributesFirst) {
    Log log;
    auto first = std::make_unique<NoteApp>(&log);
    auto second = std::make_unique<NoteApp>(&log);
    // Destroying the older instance must clear the registration only if it still points to that
    // instance; otherwise second would be lost here.
    first.reset();  // the replaced one leaves the new one registered
    EXPECT_EQ(Application::getInstance(), second.get());
    EXPECT_TRUE(Application::getInstance()->launch());
    EXPECT_EQ(log, (Log{"attrs", "launched"}));
    second.reset();
    EXPECT_EQ(Application::getInstance(), nullptr);
}

}  // namespace
