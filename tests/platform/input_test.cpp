#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/input/dispatcher.h"
#include "tests/support/engine_fixture.h"

using namespace eng;
using testing_support::keyRelease;
using testing_support::runFrames;
using testing_support::touchDown;
using testing_support::touchMove;
using testing_support::touchUp;

namespace {

// A scene of boxes, each with a listener that records what it gets as "<name>:<event>".
class InputTest : public testing_support::RunningSceneTest {
protected:

    // A node covering rect, with a listener that claims touches inside it.
    Node* box(const std::string& name, Rect r, bool swallow, Node* parent = nullptr, int z = 0) {
        Node* n = Node::create();
        n->setPosition(r.origin);
        n->setContentSize(r.size);
        (parent ? parent : scene)->addChild(n, z);
        TouchListener* l = TouchListener::create();
        l->setSwallowTouches(swallow);
        l->onBegan = [this, n, name](Touch* t) {
            const Size s = n->getContentSize();
            const bool in = Rect(0, 0, s.width, s.height).containsPoint(n->convertToNodeSpace(t->getLocation()));
            log.push_back(name + ":began" + (in ? "+" : "-"));
            return in;
        };
        l->onMoved = [this, name](Touch* t) { log.push_back(name + ":moved" + std::to_string(t->getId())); };
        l->onEnded = [this, name](Touch* t) { log.push_back(name + ":ended" + std::to_string(t->getId())); };
        l->onCancelled = [this, name](Touch*) { log.push_back(name + ":cancelled"); };
        n->addTouchListener(l);
        listeners.push_back(l);
        return n;
    }

    std::vector<std::string> log;
    std::vector<TouchListener*> listeners;
};

using Log = std::vector<std::string>;

TEST_F(InputTest, FrontMostFirstAndSwallowingHidesTheTouchFromListenersBehind) {
    box("back", Rect(0, 0, 400, 400), false);
    Node* mid = box("mid", Rect(100, 100, 200, 200), false);
    box("child", Rect(0, 0, 50, 50), true, mid);           // drawn after its parent
    box("under", Rect(0, 0, 50, 50), false, mid, -1);      // negative z: drawn before its parent
    touchDown(Vec2(170, 170));  // inside "back" and "mid" only
    touchUp(Vec2(170, 170));
    EXPECT_EQ(log, (Log{"child:began-", "mid:began+", "under:began-", "back:began+", "mid:ended1",
                        "back:ended1"}));

    log.clear();
    touchDown(Vec2(120, 120));  // on "child": it swallows
    touchMove(Vec2(500, 500));
    touchUp(Vec2(500, 500));
    EXPECT_EQ(log, (Log{"child:began+", "child:moved1", "child:ended1"}));
}

TEST_F(InputTest, EachFingerGoesOnItsOwn) {
    box("left", Rect(0, 0, 100, 100), true);
    box("right", Rect(500, 0, 100, 100), true);
    touchDown(Vec2(50, 50), 1);
    touchDown(Vec2(550, 50), 2);  // a second finger while the first is down
    touchMove(Vec2(60, 60), 1);
    touchMove(Vec2(560, 60), 2);
    touchUp(Vec2(560, 60), 2);
    touchUp(Vec2(60, 60), 1);
    EXPECT_EQ(log, (Log{"right:began-", "left:began+", "right:began+", "left:moved1", "right:moved2", "right:ended2",
                        "left:ended1"}));
}

TEST_F(InputTest, ListenersOfPausedOrOffStageNodesAreSkipped) {
    Node* paused = box("paused", Rect(0, 0, 100, 100), false);
    box("live", Rect(0, 0, 100, 100), false);
    Node* loose = Node::create();  // never added to the scene
    TouchListener* l = TouchListener::create();
    l->onBegan = [this](Touch*) { log.push_back("loose"); return true; };
    loose->addTouchListener(l);
    paused->pause();
    touchDown(Vec2(10, 10));
    touchUp(Vec2(10, 10));
    EXPECT_EQ(log, (Log{"live:began+", "live:ended1"}));

    // Paused after claiming: it hears nothing more of that finger while paused.
    paused->resume();
    log.clear();
    touchDown(Vec2(10, 10));
    paused->pause();
    touchUp(Vec2(10, 10));
    EXPECT_EQ(log, (Log{"live:began+", "paused:began+", "live:ended1"}));
}

// A claimed touch always ends for its listener: a finger that lifts while the listener is inactive
// (its node paused, or its scene under a pushed one) is cancelled for it once it is active again,
// at the point where it last saw the finger; a listener with no cancel handler takes a cancel as
// its end.
TEST_F(InputTest, AClaimedTouchLostWhileInactiveIsCancelledOnceActiveAgain) {
    Node* held = box("held", Rect(0, 0, 100, 100), true);
    Vec2 last;
    listeners[0]->onCancelled = [&](Touch* t) {
        log.push_back("held:cancelled" + std::to_string(t->getId()));
        last = t->getLocation();
    };
    touchDown(Vec2(10, 10));
    touchMove(Vec2(20, 20));
    held->pause();
    touchMove(Vec2(50, 50));
    touchUp(Vec2(60, 60));
    runFrames(2);
    EXPECT_EQ(log, (Log{"held:began+", "held:moved1"}));
    held->resume();
    runFrames(2);
    EXPECT_EQ(log, (Log{"held:began+", "held:moved1", "held:cancelled1"}));
    EXPECT_EQ(last, Vec2(20, 20));

    // Under a pushed scene, with no cancel handler: the end comes as a let-go after the pop.
    log.clear();
    listeners[0]->onCancelled = nullptr;
    touchDown(Vec2(30, 30), 2);
    Director* d = Director::getInstance();
    d->pushScene(Scene::create());
    runFrames(1);
    touchUp(Vec2(500, 500), 2);
    runFrames(2);
    EXPECT_EQ(log, (Log{"held:began+"}));
    d->popScene();
    runFrames(2);
    EXPECT_EQ(log, (Log{"held:began+", "held:ended2"}));

    // A cancel that reaches it live is its end too; a listener gone meanwhile gets nothing.
    log.clear();
    touchDown(Vec2(10, 10));
    queueTouchEvent(InputKind::TouchCancelled, 1, Vec2(15, 15));
    runFrames(1);
    EXPECT_EQ(log, (Log{"held:began+", "held:ended1"}));
    log.clear();
    touchDown(Vec2(10, 10));
    held->pause();
    touchUp(Vec2(10, 10));
    held->removeFromParent();
    runFrames(2);
    EXPECT_EQ(log, (Log{"held:began+"}));
}

TEST_F(InputTest, AListenerRemovedDuringDispatchIsNotCalledAgain) {
    Node* back = box("back", Rect(0, 0, 100, 100), false);
    Node* front = box("front", Rect(0, 0, 100, 100), false);
    // The front listener removes the one behind from inside its began, and itself on moved.
    TouchListener* frontL = listeners[1];
    frontL->onBegan = [&, back](Touch*) {
        log.push_back("front:began");
        back->removeAllListeners();
        return true;
    };
    frontL->onMoved = [&, front, frontL](Touch*) {
        log.push_back("front:moved");
        front->removeListener(frontL);
    };
    touchDown(Vec2(10, 10));
    touchMove(Vec2(20, 20));
    touchMove(Vec2(30, 30));
    touchUp(Vec2(30, 30));
    EXPECT_EQ(log, (Log{"front:began", "front:moved"}));
    EXPECT_EQ(touchListenerCount(), 0u);
}

TEST_F(InputTest, ANodeRemovedByItsOwnHandlerIsSafe) {
    Node* n = box("gone", Rect(0, 0, 100, 100), true);
    listeners[0]->onEnded = [this, n](Touch*) {
        n->removeFromParent();  // frees the node and its listener's registration
        log.push_back("after");
    };
    touchDown(Vec2(10, 10));
    touchUp(Vec2(10, 10));
    EXPECT_EQ(log, (Log{"gone:began+", "after"}));
    EXPECT_EQ(touchListenerCount(), 0u);
}

TEST_F(InputTest, EveryActiveKeyListenerGetsTheRelease) {
    std::vector<std::string> got;
    auto keyNode = [&](const std::string& name) {
        Node* n = Node::create();
        scene->addChild(n);
        KeyListener* k = KeyListener::create();
        k->onReleased = [&got, name](int code) { got.push_back(name + std::to_string(code)); };
        n->addKeyListener(k);
        return n;
    };
    keyNode("a");
    keyNode("b")->pause();
    keyNode("c");
    keyRelease(int(KeyCode::Back));
    EXPECT_EQ(got, (std::vector<std::string>{"c6", "a6"}));
}

TEST_F(InputTest, EventsWaitForTheNextFrameAndKeepTheirOrder) {
    box("b", Rect(0, 0, 100, 100), true);
    GLView* view = Director::getInstance()->getGLView();
    // Queued from another thread, as the host does.
    std::thread host([view] {
        view->touchBegan(1, view->glToView(Vec2(10, 10)));
        view->touchMoved(1, view->glToView(Vec2(20, 20)));
        view->touchEnded(1, view->glToView(Vec2(20, 20)));
    });
    host.join();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(queuedInputCount(), 3u);
    runFrames(1);
    EXPECT_EQ(log, (Log{"b:began+", "b:moved1", "b:ended1"}));
}

TEST_F(InputTest, TouchLocationsArriveInDesignSpace) {
    Vec2 got;
    box("b", Rect(0, 0, 1024, 768), true);
    listeners[0]->onBegan = [&](Touch* t) { got = t->getLocation(); return true; };
    GLView* view = Director::getInstance()->getGLView();
    view->touchBegan(1, Vec2(100, 700));  // pixels, y down
    runFrames(1);
    EXPECT_EQ(got, Vec2(100, 68));  // exact on 1024x768
}

}  // namespace
