/*
 * Drives the engine from a test: builds a clean one, feeds it touches and keys, advances simulated
 * time and reads back what was logged. The helpers share the engine's singletons rather than state
 * of their own, so a fresh engine has to exist before any input is sent. Input goes through the GL
 * view and then steps the director, so its effects can be checked as soon as a helper returns.
 */
#include "tests/support/engine_fixture.h"

#include <unistd.h>

namespace testing_support {

using namespace eng;

void freshEngine(Size surface) {
    // The reset comes first, since the view and tables set up below belong to the new engine
    // state.
    resetEngine();
    auto* view = GLView::create("test", surface);
    Director::getInstance()->setGLView(view);
    view->setDesignResolution(Size(1024, 768), FitPolicy::ExactFit);
    Assets::instance().loadTableDir(std::string(GARAGE_SOURCE_DIR) + "/assets/table");
}

// Looked up on each call, so no pointer to a view from before a reset is kept.
static GLView* view() { return Director::getInstance()->getGLView(); }

void touchDown(Vec2 p, int finger) {
    // Callers give design-space points, while the view's touch entry points take view coordinates,
    // hence the conversion.
    view()->touchBegan(finger, view()->glToView(p));
    Director::getInstance()->stepFrame();
}
void touchMove(Vec2 p, int finger) {
    view()->touchMoved(finger, view()->glToView(p));
    Director::getInstance()->stepFrame();
}
void touchUp(Vec2 p, int finger) {
    view()->touchEnded(finger, view()->glToView(p));
    Director::getInstance()->stepFrame();
}
void tap(Vec2 p, int finger) {
    touchDown(p, finger);
    touchUp(p, finger);
}
void drag(Vec2 a, Vec2 b, int moves, int finger) {
    touchDown(a, finger);
    // The float division matters: whole-number division would give 0 until the last step. From x =
    // 0 to 100 in 4 moves the finger visits 25, 50, 75 and 100. With 0 moves the loop is skipped
    // and the finger lifts at b.
    for (int i = 1; i <= moves; ++i) touchMove(a + (b - a) * (float(i) / float(moves)), finger);
    touchUp(b, finger);
}
void keyRelease(int code) {
    view()->keyReleased(code);
    Director::getInstance()->stepFrame();
}
std::string scratchPath(const std::string& name) {
    return testing::TempDir() + "/garage_" + std::to_string(::getpid()) + "_" + name;
}

std::string scratchPathForTest(const std::string& prefix) {
    // Call it from within a running test, as there is no current test info otherwise. The name
    // lacks the suite, so same-named tests in different suites need different prefixes.
    return scratchPath(prefix + testing::UnitTest::GetInstance()->current_test_info()->name());
}

void runFor(double seconds) { Director::getInstance()->runFor(seconds); }
void runFrames(long n) { Director::getInstance()->runFrames(n); }

std::vector<std::string> soundsPlayed() {
    std::vector<std::string> out;
    for (const auto& op : AudioEngine::instance().log())
        if (op.what == "play") out.push_back(op.file);
    return out;
}
std::vector<std::string> hostCallNames() {
    std::vector<std::string> out;
    for (const auto& c : FakeHost::instance().calls()) out.push_back(c.name);
    return out;
}

void EngineTest::TearDown() { resetEngine(); }

void RunningSceneTest::SetUp() {
    // The base setup resets the engine, so it must run before the scene is made.
    EngineTest::SetUp();
    scene = Scene::create();
    node = Node::create();
    scene->addChild(node);
    Director::getInstance()->runWithScene(scene);
}

}  // namespace testing_support
