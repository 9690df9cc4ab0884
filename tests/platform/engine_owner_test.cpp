/*
 * Checks that shutting down the engine destroys nodes before the services their destructors call.
 * The test parks one LoopOwner in each of four places, namely the covered scene, the pushed scene,
 * a timer's closure and an action's closure, and calls shutdown(). Each destructor then writes
 * down whether its sound, the settings and the host's call record were still there. The last
 * checks confirm that the services were emptied afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/director/engine_owner.h"
#include "platform/time/scheduler.h"
#include "tests/support/engine_fixture.h"

using namespace eng;

namespace {

// A node that, when it goes, stops its looping sound and notes what the other services still hold,
// as a repair level does.
class LoopOwner : public Node {
public:
    static LoopOwner* make(const std::string& name, std::vector<std::string>* notes) {
        auto* n = new LoopOwner();
        n->init();
        n->autorelease();
        n->name_ = name;
        n->notes_ = notes;
        n->loop_ = AudioEngine::instance().play(name + ".mp3", true);
        return n;
    }
    ~LoopOwner() override {
        // The state is read before stop(), since afterwards a loop that was still playing could
        // not be told from one already lost.
        const bool playing = AudioEngine::instance().state(loop_) == AudioState::Playing;
        AudioEngine::instance().stop(loop_);
        notes_->push_back(name_ + (playing ? " stopped its loop" : " found no loop") +
                          (Settings::instance().getInt("level") == 3 ? ", settings there" : "") +
                          (FakeHost::instance().calls().empty() ? "" : ", host there"));
    }

private:
    std::string name_;
    // Written from the destructor, so the vector has to outlive every node that points to it.
    std::vector<std::string>* notes_ = nullptr;
    int loop_ = -1;
};

class EngineShutdownTest : public testing_support::RunningSceneTest {};

// Nodes held by a scene on the stack, a scene under a pushed one, a timer's closure or an action's
// closure all go before the services they use.
TEST_F(EngineShutdownTest, NodesGoFirstWhileEveryServiceIsStillThere) {
    std::vector<std::string> notes;
    Settings::instance().setInt("level", 3);
    JavaMethod m;
    FakeHost::instance().findStatic("org/Host", "ping", "()V", m);
    // Leaves one recorded call, which is what makes calls() non-empty and lets a destructor add
    // "host there".
    FakeHost::instance().callStatic(m, {});

    scene->addChild(LoopOwner::make("on stage", &notes));
    RefPtr<Node> byTimer(LoopOwner::make("held by a timer", &notes));
    RefPtr<Node> byAction(LoopOwner::make("held by an action", &notes));
    node->scheduleOnce([keep = byTimer](float) {}, 100, "keep");
    node->runAction(sequence({delay(100), call([keep = byAction] {})}));
    // Drops the test's own references, so the copies captured in the closures keep these two nodes
    // alive. Both closures are due after 100 s and cannot run in the two frames below.
    byTimer.reset();
    byAction.reset();
    auto* top = Scene::create();
    top->addChild(LoopOwner::make("pushed", &notes));
    Director::getInstance()->pushScene(top);
    testing_support::runFrames(2);
    ASSERT_EQ(Director::getInstance()->getRunningScene(), top);

    Engine::instance().shutdown();

    // The order among the nodes is left open, but exactly four notes are required, so a node
    // destroyed late or not at all fails the test.
    EXPECT_THAT(notes, testing::UnorderedElementsAre(
                           "pushed stopped its loop, settings there, host there",
                           "on stage stopped its loop, settings there, host there",
                           "held by a timer stopped its loop, settings there, host there",
                           "held by an action stopped its loop, settings there, host there"));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
    EXPECT_EQ(timerCount(), 0u);
    EXPECT_TRUE(AudioEngine::instance().activeIds().empty());
    EXPECT_FALSE(Settings::instance().has("level"));
    EXPECT_TRUE(FakeHost::instance().calls().empty());
}

}  // namespace
