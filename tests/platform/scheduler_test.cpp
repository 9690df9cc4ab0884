/*
 * Checks when timers fire, in what order, and what stops them. Time moves just by runFrames at 60
 * frames a second, so expected moments are exact frame numbers: 0.5 s is 30 frames. Timers belong
 * to a node and are found by a key; they wait while the node is paused or off the stage and go
 * when it is destroyed. Callbacks may schedule, unschedule or remove nodes while the frame's
 * timers are being run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/time/scheduler.h"
#include "tests/support/engine_fixture.h"

using namespace eng;
using testing_support::runFrames;

namespace {

class SchedulerTest : public testing_support::RunningSceneTest {
protected:
    std::vector<std::string> calls;
};

// A one-shot does not replace an earlier one with the same key: they fire at 30 and at 10 + 30 =
// 40. The key counts as scheduled until the last of them has fired.
TEST_F(SchedulerTest, OnceTimerScheduledTwiceUnderOneKeyGivesTwoCalls) {
    long first = 0, second = 0;
    node->scheduleOnce([&](float) { first = frame(); }, 0.5f, "celebrate");
    runFrames(10);
    node->scheduleOnce([&](float) { second = frame(); }, 0.5f, "celebrate");
    EXPECT_TRUE(node->isScheduled("celebrate"));
    runFrames(60);
    EXPECT_EQ(first, 30);
    EXPECT_EQ(second, 40);
    EXPECT_FALSE(node->isScheduled("celebrate"));
    EXPECT_EQ(timerCount(), 0u);
}

// The k-th call of a repeating timer lands on delay + (k - 1) * interval with no drift.
struct RepeatCase {
    const char* name;
    float interval, delay;
    int call;      // 1-based
    long frame;    // expected frame of that call, counted from scheduling
};
// Test names and messages show the case by its name, not its bytes.
void PrintTo(const RepeatCase& c, std::ostream* os) { *os << c.name; }

class RepeatFrames : public SchedulerTest, public testing::WithParamInterface<RepeatCase> {};

// For FirstDelayDiffers, call 11 comes at 1.0 + 10 * 0.1 = 2 s, frame 120. The long cases would
// show an error that adds up: after 100 calls even a small one moves the call to another frame.
TEST_P(RepeatFrames, KthCallFallsOnItsFrame) {
    const RepeatCase c = GetParam();
    const long start = frame();
    std::vector<long> at;
    node->schedule([&](float) { at.push_back(frame() - start); }, c.interval, Node::kRepeatForever, c.delay, "tick");
    runFrames(c.frame + 1);
    ASSERT_GE(at.size(), size_t(c.call));
    EXPECT_EQ(at[c.call - 1], c.frame);
    // Compares gaps between calls, so a first delay unlike the interval does not matter.
    for (size_t k = 1; k < at.size(); ++k) EXPECT_EQ(at[k] - at[k - 1], at[1] - at[0]) << "call " << k + 1;
}

INSTANTIATE_TEST_SUITE_P(Intervals, RepeatFrames,
                         testing::Values(RepeatCase{"LoadingGauge", 0.1f, 0.1f, 35, 210},
                                         RepeatCase{"FastSplashTicks", 0.05f, 0.05f, 100, 300},
                                         RepeatCase{"SlowSplashTicks", 0.6f, 0.6f, 100, 3600},
                                         RepeatCase{"FirstDelayDiffers", 0.1f, 1.0f, 11, 120},
                                         RepeatCase{"EveryFrame", 0.0f, 0.0f, 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, RepeatCountMeansCallsAfterTheFirst) {
    int n = 0;
    // Two repeats after the first call make three, at frames 6, 12 and 18; then the timer removes
    // itself.
    node->schedule([&](float) { ++n; }, 0.1f, 2, 0.1f, "three");
    runFrames(100);
    EXPECT_EQ(n, 3);
    EXPECT_FALSE(node->isScheduled("three"));
}

// Both timers are due at frame 30 and "own" was scheduled first, so it runs first and can still
// cancel "later". Its own key is gone at once, while its callback is still running.
TEST_F(SchedulerTest, UnscheduleFromInsideItsOwnCallAndOfALaterTimerDueTheSameFrame) {
    int own = 0, later = 0;
    node->schedule(
        [&](float) {
            ++own;
            node->unschedule("own");
            node->unschedule("later");
            EXPECT_FALSE(node->isScheduled("own"));
        },
        0.5f, "own");
    node->scheduleOnce([&](float) { ++later; }, 0.5f, "later");
    runFrames(120);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(later, 0);
}

TEST_F(SchedulerTest, TimersDueInOneFrameFireInSchedulingOrder) {
    Node* other = Node::create();
    scene->addChild(other);
    // "b" waits longer but is scheduled first; "a" joins later with a shorter wait.
    other->scheduleOnce([&](float) { calls.push_back("b"); }, 1.0f, "b");
    runFrames(30);
    node->scheduleOnce([&](float) { calls.push_back("a"); }, 0.5f, "a");
    // Due at frames 45 and 60. At 60 it meets "b" and "a" and runs last, because its place comes
    // from when it was scheduled, not from its earlier call.
    node->schedule([&](float) { calls.push_back("r"); }, 0.25f, "r");
    runFrames(30);
    EXPECT_EQ(calls, (std::vector<std::string>{"r", "b", "a", "r"}));
}

// The pause adds to the wait: 20 active frames, 50 paused and 40 more active make 110. The
// callback's dt leaves the pause out.
TEST_F(SchedulerTest, TimeCountsOnlyWhileTheNodeIsActive) {
    long at = 0;
    node->scheduleOnce([&](float dt) {
        at = frame();
        EXPECT_NEAR(dt, 1.0f, 1e-6f);  // the active time waited
    }, 1.0f, "t");
    runFrames(20);
    node->pause();
    runFrames(50);
    node->resume();
    runFrames(100);
    EXPECT_EQ(at, 110);

    // Never on the stage: never fires.
    Node* loose = Node::create();
    bool fired = false;
    loose->scheduleOnce([&](float) { fired = true; }, 0.0f, "t");
    runFrames(5);
    EXPECT_FALSE(fired);
}

// "outer" fires at frame 6. Its zero-delay timer comes at 7 and not in the same pass, so a
// callback that keeps scheduling itself cannot hold up a frame.
TEST_F(SchedulerTest, ATimerScheduledInsideAnotherWaitsForTheNextFrame) {
    long inner = 0;
    node->scheduleOnce([&](float) {
        node->scheduleOnce([&](float) { inner = frame(); }, 0.0f, "inner");
    }, 0.1f, "outer");
    runFrames(10);
    EXPECT_EQ(inner, 7);
}

TEST_F(SchedulerTest, ARepeatingTimerScheduledAgainOnlyTakesTheNewInterval) {
    int first = 0, second = 0;
    node->schedule([&](float) { ++first; }, 1.0f, "poll");
    // Unlike a one-shot, this does not add a timer, and its callback is dropped. The wait already
    // begun keeps its 1 s; the 0.5 s steps count from the first call.
    node->schedule([&](float) { ++second; }, 0.5f, "poll");
    runFrames(150);  // calls at 60, 90, 120, 150
    EXPECT_EQ(first, 4);
    EXPECT_EQ(second, 0);
}

TEST_F(SchedulerTest, ANodeDestroyedByATimerTakesItsOtherTimersWithIt) {
    Node* victim = Node::create();
    scene->addChild(victim);
    int victimCalls = 0;
    victim->scheduleOnce([&](float) { ++victimCalls; }, 0.5f, "late");
    // All three timers are due at frame 30 and run as scheduled: "late", "kill", "same-frame". The
    // scene's hold is the victim's last one by then, so the removal destroys it and the pointer
    // must not be used afterwards.
    node->scheduleOnce([&](float) { victim->removeFromParent(); }, 0.5f, "kill");
    // Scheduled after "kill", due in the same frame: must not run on a freed node.
    victim->scheduleOnce([&](float) { ++victimCalls; }, 0.5f, "same-frame");
    runFrames(60);
    EXPECT_EQ(victimCalls, 1);  // "late" ran before the removal; "same-frame" never
}

}  // namespace
