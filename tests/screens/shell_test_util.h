// Helpers for the start-up and screen tests: a fresh engine and game state, the game's host
// methods declared, and ways to reach and inspect the running screen.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/host_methods.h"
#include "tests/screens/corner_buttons_only.h"
#include "platform/engine.h"
#include "tests/support/engine_fixture.h"

namespace shelltest {

using testing_support::keyRelease;
using testing_support::runFor;
using testing_support::runFrames;
using testing_support::tap;
using testing_support::touchDown;
using testing_support::touchUp;

inline eng::Director* director() { return eng::Director::getInstance(); }
inline double now() { return director()->now(); }

inline std::string runningName() {
    auto* s = director()->getRunningScene();
    return s ? s->screenName() : std::string();
}

// The screen object of the running scene (the scene itself, or its first child of that class).
template <class T>
T* screen() {
    eng::Scene* s = director()->getRunningScene();
    if (!s) return nullptr;
    if (auto* self = dynamic_cast<T*>(s)) return self;
    for (eng::Node* c : s->getChildren())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

// Runs frames until the condition holds (true) or the time is up (false).
inline bool runUntil(const std::function<bool()>& cond, double maxSeconds) {
    const long last = director()->frameCount() + long(maxSeconds * 60 + 0.5);
    while (!cond()) {
        if (director()->frameCount() >= last) return false;
        director()->stepFrame();
    }
    return true;
}

inline std::vector<eng::FakeHost::Call> hostCalls() { return eng::FakeHost::instance().calls(); }

// Names of host methods called from index `from` on.
inline std::vector<std::string> hostNamesFrom(size_t from) {
    std::vector<std::string> out;
    const auto& calls = eng::FakeHost::instance().calls();
    for (size_t i = from; i < calls.size(); ++i) out.push_back(calls[i].name);
    return out;
}
inline size_t hostMark() { return eng::FakeHost::instance().calls().size(); }

// Number of times a sound was started.
inline int timesPlayed(const std::string& file) {
    int n = 0;
    for (const auto& op : eng::AudioEngine::instance().log())
        if (op.what == "play" && op.file == file) ++n;
    return n;
}

// Ids of active sounds playing the file.
inline std::vector<int> activeOf(const std::string& file) {
    std::vector<int> out;
    auto& audio = eng::AudioEngine::instance();
    for (int id : audio.activeIds())
        if (audio.fileOf(id) == file) out.push_back(id);
    return out;
}

class ShellTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGameState();
        host::declareHostMethods();
    }
    // Runs the scene as the first scene and lets one frame pass, so it is live.
    void start(eng::Scene* s) {
        director()->runWithScene(s);
        director()->stepFrame();
    }
};

}  // namespace shelltest
