// Test fixture: a fresh engine on a 1024x768 surface with the project's asset tables.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"

namespace testing_support {

// Resets every engine singleton, makes a GL view of the given surface size with the 1024x768
// exact-fit design resolution, and loads assets/table.
void freshEngine(eng::Size surface = eng::Size(1024, 768));

// Simulated input in design space; each event is followed by one frame.
void touchDown(eng::Vec2 p, int finger = 1);
void touchMove(eng::Vec2 p, int finger = 1);
void touchUp(eng::Vec2 p, int finger = 1);
void tap(eng::Vec2 p, int finger = 1);
// Down at a, n equal moves to b, up at b.
void drag(eng::Vec2 a, eng::Vec2 b, int moves = 10, int finger = 1);
void keyRelease(int code = int(eng::KeyCode::Back));

// A path in the temp folder that belongs to this test process alone: test programs of several
// build folders may run at the same time, each with the same test names.
std::string scratchPath(const std::string& name);
// scratchPath of the prefix and the running test's name.
std::string scratchPathForTest(const std::string& prefix);
void runFor(double seconds);
void runFrames(long n);

// Names of sounds started (in order) and host methods called (in order).
std::vector<std::string> soundsPlayed();
std::vector<std::string> hostCallNames();

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { freshEngine(); }
    void TearDown() override;
};

// A fresh engine running an empty scene that holds one plain node.
class RunningSceneTest : public EngineTest {
protected:
    void SetUp() override;
    static long frame() { return eng::Director::getInstance()->frameCount(); }
    eng::Scene* scene = nullptr;
    eng::Node* node = nullptr;
};

}  // namespace testing_support
