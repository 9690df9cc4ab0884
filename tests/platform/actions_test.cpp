/*
 * Plays the engine's actions frame by frame and checks where nodes end up, in which frame closures
 * fire and which nodes are still alive. The fixture puts one node on a running scene. A test
 * starts actions on it, steps the engine with runFrames or runUntilIdle, then reads the node. The
 * expected numbers rest on 60 frames a second and on an action taking its first step in the frame
 * after it was started, so a frame count is the duration times 60. End values are compared exactly
 * where an action must land on its target, and within a tolerance where several moves add up.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cctype>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/action/action_manager.h"
#include "tests/support/engine_fixture.h"

using namespace eng;
using testing_support::runFrames;

namespace {

class ActionTest : public testing_support::EngineTest {
protected:
    // The base set-up has to come first, since the scene, the node and the director all belong to
    // the engine it prepares. The node is on the running scene before a test starts, because
    // actions of a node off the stage do not advance.
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        Director::getInstance()->runWithScene(scene);
    }
    long frame() const { return Director::getInstance()->frameCount(); }
    // Runs frames until the node has no running action (at most limit); returns the frames run.
    long runUntilIdle(Node* n, long limit = 1000) {
        // The limit makes an endless action come back as 1000 frames, a plain mismatch in the
        // caller's check, instead of hanging the test.
        long frames = 0;
        while (n->getNumberOfRunningActions() > 0 && frames < limit) {
            runFrames(1);
            ++frames;
        }
        return frames;
    }
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// Floats such as 2.1f lie slightly off their decimal value: 2.1f is a little under 2.1, so 60
// times it falls just short of 126. The conversion must still give exactly 126 frames, or long
// sequences would end a step early or late.
TEST(Ticks, SecondsBecomeWholeFramesWithoutDrift) {
    EXPECT_EQ(secondsToTicks(0.05), 3 * kTicksPerFrame);
    EXPECT_EQ(secondsToTicks(0.1f), 6 * kTicksPerFrame);
    EXPECT_EQ(secondsToTicks(0.5f), 30 * kTicksPerFrame);
    EXPECT_EQ(secondsToTicks(2.1f), 126 * kTicksPerFrame);
    // A negative or NaN duration counts as no time at all, so neither can produce a step that runs
    // backwards or never ends.
    EXPECT_EQ(secondsToTicks(-1), 0);
    EXPECT_EQ(secondsToTicks(std::nan("")), 0);
}

// Each kind of interval action: how many frames it spans and the exact value it ends on.
struct EndCase {
    const char* name;
    // A factory and not a finished action, because the case table is built when the tests are
    // registered, before SetUp has prepared an engine.
    std::function<Action*()> make;
    // Duration times 60, and at least 1: even a move of 0 s waits for the next frame to take its
    // step.
    long frames;
    std::function<void(Node*)> check;
};
// Test names and messages show the case by its name, not its bytes.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndValues : public ActionTest, public testing::WithParamInterface<EndCase> {};

// The start values are uneven fractions and differ from the end values, so an action that only
// adds up small steps, or does nothing, fails the exact comparisons.
TEST_P(EndValues, LastStepLandsExactlyOnTheEndValue) {
    const EndCase& c = GetParam();
    // A progress bar takes part in every case, because the two progress cases cast the node to
    // ProgressBar; the other actions need only what a plain node has.
    auto* bar = ProgressBar::create(Sprite::create());
    bar->setPosition(3.3f, 7.7f);
    bar->setScale(0.7f);
    bar->setRotation(13.1f);
    bar->setOpacity(17);
    bar->setPercentage(12.5f);
    scene->addChild(bar);
    bar->runAction(c.make());
    // Checks both directions at once: an action that ends early or lingers for one more frame
    // gives a different count, for example 41 or 43 for the move of 0.7 s.
    EXPECT_EQ(runUntilIdle(bar), c.frames);
    c.check(bar);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, EndValues,
    testing::Values(
        EndCase{"moveTo", [] { return moveTo(0.05f, Vec2(100.1f, -33.3f)); }, 3,
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(100.1f, -33.3f)); }},
        EndCase{"moveBy", [] { return moveBy(0.7f, Vec2(0.1f, 0.2f)); }, 42,
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(3.3f + 0.1f, 7.7f + 0.2f)); }},
        EndCase{"jumpTo", [] { return jumpTo(0.5f, Vec2(9, 1), 30, 3); }, 30,
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(9, 1)); }},
        EndCase{"bezierTo", [] { return bezierTo(0.3f, {{0, 100}, {50, 100}, {77.7f, 5}}); }, 18,
                [](Node* n) {
                    // The end of the curve is compared within float rounding here, unlike the
                    // exact checks of the straight moves.
                    EXPECT_FLOAT_EQ(n->getPositionX(), 77.7f);
                    EXPECT_FLOAT_EQ(n->getPositionY(), 5);
                }},
        EndCase{"scaleTo", [] { return scaleTo(0.1f, 1.3f, 0.9f); }, 6,
                [](Node* n) {
                    EXPECT_EQ(n->getScaleX(), 1.3f);
                    EXPECT_EQ(n->getScaleY(), 0.9f);
                }},
        EndCase{"rotateTo two angles", [] { return rotateTo(0.5f, 5, 0); }, 30,
                [](Node* n) {
                    EXPECT_EQ(n->getRotationX(), 5.0f);
                    EXPECT_EQ(n->getRotationY(), 0.0f);
                }},
        EndCase{"fadeIn", [] { return fadeIn(0.3f); }, 18, [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        EndCase{"fadeTo", [] { return fadeTo(0.3f, 254); }, 18, [](Node* n) { EXPECT_EQ(n->getOpacity(), 254); }},
        EndCase{"progressTo", [] { return progressTo(1.1f, 100); }, 66,
                [](Node* n) { EXPECT_EQ(static_cast<ProgressBar*>(n)->getPercentage(), 100.0f); }},
        EndCase{"progressFromTo", [] { return progressFromTo(0.2f, 30, 0); }, 12,
                [](Node* n) { EXPECT_EQ(static_cast<ProgressBar*>(n)->getPercentage(), 0.0f); }},
        EndCase{"instant moveTo in 0 s", [] { return moveTo(0, Vec2(1, 2)); }, 1,
                [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(1, 2)); }}),
    [](const testing::TestParamInfo<EndCase>& i) {
        std::string s = i.param.name;
        // GoogleTest takes only letters, digits and underscores in a parameter name, so "rotateTo
        // two angles" becomes "rotateTo_two_angles". The cast is needed because isalnum is
        // undefined for a negative char.
        for (char& ch : s)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

TEST_F(ActionTest, RotateToInterpolatesWithoutWrapping) {
    node->setRotation(350);
    node->runAction(rotateTo(1, 10));
    runFrames(30);
    EXPECT_FLOAT_EQ(node->getRotation(), 180);  // half way back through 180, not forward through 0
    runFrames(30);
    EXPECT_EQ(node->getRotation(), 10.0f);
}

TEST_F(ActionTest, StartedActionFirstAdvancesInTheNextFrame) {
    // 30 units in 30 frames makes one unit a frame, so the position reads directly as the number
    // of steps taken.
    node->runAction(moveTo(0.5f, Vec2(30, 0)));
    EXPECT_EQ(node->getPositionX(), 0);
    runFrames(1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 1);
    // Started from a closure in the middle of a frame: it too waits for the next frame.
    Node* other = Node::create();
    scene->addChild(other);
    long startedAt = 0;
    // The closure fires in the second frame. If the step loop also picked up actions added during
    // its walk, the other node would already stand at 1 after that frame.
    node->runAction(call([&] {
        startedAt = frame();
        other->runAction(moveBy(0.5f, Vec2(30, 0)));
    }));
    runFrames(1);
    EXPECT_EQ(other->getPositionX(), 0);
    runFrames(1);
    EXPECT_FLOAT_EQ(other->getPositionX(), 1);
    EXPECT_GT(startedAt, 0);
}

TEST_F(ActionTest, LeftoverTimeCarriesIntoTheNextStep) {
    std::vector<long> at;
    const long start = frame();
    auto mark = [&] { at.push_back(frame() - start); };
    // Closures take no time, so the marks are the running sums of the waits and moves: 3, 3 + 6 =
    // 9, 9 + 30 = 39, then 39 + 3 + 3 = 45. A step that began only in the frame after the previous
    // one ended would push each later mark back.
    node->runAction(sequence({delay(0.05f), call(mark), moveBy(0.1f, Vec2(6, 0)), call(mark), delay(0.5f), call(mark),
                              delay(0.05f), delay(0.05f), call(mark)}));
    runFrames(50);
    EXPECT_EQ(at, (std::vector<long>{3, 9, 39, 45}));
    EXPECT_EQ(node->getPositionX(), 6);
}

TEST_F(ActionTest, EasedSequenceFiresItsClosureOnceAndEndsExact) {
    // Back-out reaches the end of the sequence at about 37 % of its length and overshoots.
    int calls = 0;
    long firedAt = 0;
    const long start = frame();
    node->setScale(0);
    node->runAction(easeBackOut(sequence({scaleTo(1, 1), call([&] {
                                              ++calls;
                                              firedAt = frame() - start;
                                          })})));
    // The peak is sampled after every frame, because the overshoot is gone again by the time the
    // action ends.
    float peak = 0;
    for (int i = 0; i < 60; ++i) {
        runFrames(1);
        peak = std::max(peak, node->getScale());
    }
    EXPECT_EQ(calls, 1);
    // Eased time passes the end of the sequence after about 22.2 frames, so the first whole frame
    // beyond it is 23. It then stays past the end and sinks back to it, which must not fire the
    // closure again.
    EXPECT_NEAR(firedAt, 23, 1);  // 0.37 * 60
    EXPECT_GT(peak, 1.05f);       // the interval step took eased values beyond its end
    EXPECT_EQ(node->getScale(), 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

TEST_F(ActionTest, EasedSequenceMapsWaitsAndShowsOnce) {
    // A show after a wait, inside back-in-out: it fires once, when eased time reaches its place.
    node->setVisible(false);
    // Holds only the first frame in which the node is seen visible, counted from 1 like the frames
    // of the loop.
    std::vector<long> shownAt;
    int shows = 0;
    node->runAction(easeBackInOut(sequence({delay(0.5f), show(), call([&] { ++shows; }), moveTo(0.5f, Vec2(100, 0))})));
    float low = 0;
    for (int i = 0; i < 60; ++i) {
        runFrames(1);
        if (node->isVisible() && shownAt.empty()) shownAt.push_back(i + 1);
        // The curve dips below 0 early on, while the sequence is still in its wait. Had the dip
        // reached the move, its position would have gone negative.
        low = std::min(low, node->getPositionX());
    }
    EXPECT_EQ(shows, 1);
    ASSERT_EQ(shownAt.size(), 1u);
    EXPECT_NEAR(shownAt[0], 30, 1);  // the curve is symmetric: half time is half way
    EXPECT_EQ(low, 0.0f);            // the move starts after the dip below 0 has passed
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

TEST_F(ActionTest, EveryEasingOfCompositesFiresEachClosureOnceAndEndsExact) {
    using Wrap = Action* (*)(Action*);
    // All easings are called through one plain function pointer type, so those that take a second
    // argument are wrapped in lambdas without captures, which convert to it.
    const Wrap easings[] = {
        easeBackIn, easeBackOut, easeBackInOut, easeSineIn, easeSineOut, easeSineInOut, easeBounceOut,
        easeExponentialOut, [](Action* a) { return easeElasticOut(a, 0.3f); },
        [](Action* a) { return easeIn(a, 2); }, [](Action* a) { return easeOut(a, 3); },
        [](Action* a) { return easeInOut(a, 2); },
    };
    for (size_t i = 0; i < std::size(easings); ++i) {
        // Adds the index of the easing to every failure inside the loop, the only way to tell
        // which one broke.
        SCOPED_TRACE(i);
        Node* n = Node::create();
        scene->addChild(n);
        int calls = 0;
        auto count = [&calls] { ++calls; };
        // The closures sit at the very start, at the start of each repeated round, inside a spawn
        // and at the very end. Elastic and bounce curves run back and forth through eased time, so
        // a closure's place can be crossed more than once.
        n->runAction(easings[i](sequence({call(count), repeat(sequence({call(count), moveBy(0.2f, Vec2(10, 0))}), 3),
                                          spawn({scaleTo(0.5f, 2), call(count), rotateTo(0.25f, 90)}), call(count)})));
        runUntilIdle(n);
        // One at the start, three from the repeat, one in the spawn and one at the end make 6; the
        // three rounds of 10 make the 30 of the position.
        EXPECT_EQ(calls, 6);
        EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
        EXPECT_EQ(n->getScale(), 2.0f);
        EXPECT_EQ(n->getRotation(), 90.0f);
        n->removeFromParent();
    }
}

TEST_F(ActionTest, EaseBackInTakesValuesBelowTheStart) {
    node->runAction(easeBackIn(moveTo(1, Vec2(100, 0))));
    float low = 0;
    for (int i = 0; i < 60; ++i) {
        runFrames(1);
        low = std::min(low, node->getPositionX());
    }
    // The back curve dips to about a tenth of the distance below its start, here near -10, so -5
    // leaves room for sampling once a frame.
    EXPECT_LT(low, -5);
    EXPECT_EQ(node->getPositionX(), 100.0f);
}

TEST_F(ActionTest, RelativeMovesCombineWithEachOtherAndWithAFinger) {
    node->runAction(moveBy(1, Vec2(100, 0)));
    node->runAction(moveBy(1, Vec2(0, 50)));
    node->runAction(jumpBy(0.5f, Vec2(10, 0), 20, 1));
    // After 30 frames the slides have given (50, 25) and the finished jump 10 more, so the node is
    // at (60, 25).
    runFrames(30);
    // A finger drags the node 40 to the left half way through the slide.
    node->setPosition(node->getPosition() + Vec2(-40, 0));
    // From (20, 25) under the finger, the two slides add their remaining (50, 25) and end at (70,
    // 50). A move that wrote absolute positions from its own start would undo the drag.
    runFrames(30);
    EXPECT_NEAR(node->getPositionX(), 100 + 10 - 40, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
}

// A move to with a jump in place, however started: the wheel rolls from (80, 60) onto (270, 170),
// at the top of its first hop at a quarter of the time, on the ground half way, on the target at
// the end.
struct HopCase {
    const char* name;
    std::function<void(Node*)> start;
};
// Test names and messages show the case by its name, not its bytes.
void PrintTo(const HopCase& c, std::ostream* os) { *os << c.name; }

class MoveToWithAJump : public ActionTest, public testing::WithParamInterface<HopCase> {};

TEST_P(MoveToWithAJump, HopsOntoTheTarget) {
    node->setPosition(80, 60);
    GetParam().start(node);
    runFrames(15);
    // A quarter of the offset (190, 110) is (47.5, 27.5). Each of the two hops lasts half a
    // second, so frame 15 is the top of the first and adds its full 10: (127.5, 97.5).
    EXPECT_NEAR(node->getPositionX(), 80 + 190 * 0.25, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 60 + 110 * 0.25 + 10, 1e-3);
    runFrames(15);
    EXPECT_NEAR(node->getPositionY(), 60 + 110 * 0.5, 1e-3);
    EXPECT_EQ(runUntilIdle(node), 30);
    // Exact, although two actions contribute to the position: the arc must leave no rounding
    // behind once it has come down.
    EXPECT_EQ(node->getPosition(), Vec2(270, 170));
}

INSTANTIATE_TEST_SUITE_P(
    Actions, MoveToWithAJump,
    testing::Values(
        HopCase{"spawn", [](Node* n) { n->runAction(spawn({moveTo(1, Vec2(270, 170)), jumpBy(1, Vec2(), 10, 2)})); }},
        HopCase{"spawn_jump_first",
                [](Node* n) { n->runAction(spawn({jumpBy(1, Vec2(), 10, 2), moveTo(1, Vec2(270, 170))})); }},
        HopCase{"two_runs",
                [](Node* n) {
                    n->runAction(moveTo(1, Vec2(270, 170)));
                    n->runAction(jumpBy(1, Vec2(), 10, 2));
                }},
        HopCase{"after_a_wait_in_a_sequence", [](Node* n) {
                    // The zero wait uses up none of the first frame, so the spawn gets that whole
                    // frame as its first step and the same checks at 15, 30 and 60 frames hold.
                    n->runAction(sequence({delay(0), spawn({moveTo(1, Vec2(270, 170)), jumpBy(1, Vec2(), 10, 2)})}));
                }}),
    [](const testing::TestParamInfo<HopCase>& i) { return std::string(i.param.name); });

// Position actions on one node add up, whether started together or apart, and a position set
// meanwhile is carried on by every move still running.
struct SumCase {
    const char* name;
    std::function<void(Node*)> start;      // at frame 0
    // May be empty, when nothing happens between the two stretches of frames.
    std::function<void(Node*)> halfWay;    // after 30 frames
    Vec2 end;                              // after 60 more
};
// Test names and messages show the case by its name, not its bytes.
void PrintTo(const SumCase& c, std::ostream* os) { *os << c.name; }

class PositionActionsAddUp : public ActionTest, public testing::WithParamInterface<SumCase> {};

TEST_P(PositionActionsAddUp, EndWhereTheirOffsetsSumTo) {
    GetParam().start(node);
    runFrames(30);
    // A case with nullptr leaves this function empty, and calling an empty std::function throws.
    if (GetParam().halfWay) GetParam().halfWay(node);
    // 90 frames in all let the longest action of the table, the move of 1.5 s, reach its end.
    runFrames(60);
    EXPECT_NEAR(node->getPositionX(), GetParam().end.x, 1e-3);
    EXPECT_NEAR(node->getPositionY(), GetParam().end.y, 1e-3);
}

// A move to a point turns into an offset when it starts. Started at x = 50 toward 0, it becomes
// -50, and the slide still running adds its last 50: the end is 50, not 0. In the last case the
// second move starts within frame 30, before the push of 100, so its offset is (30, 40) from (10,
// 0) and the push stays on top: (40, 140). Taken a frame later, the offset would have swallowed
// the push.
INSTANTIATE_TEST_SUITE_P(
    Actions, PositionActionsAddUp,
    testing::Values(
        SumCase{"two_move_bys",
                [](Node* n) {
                    n->runAction(moveBy(1, Vec2(100, 0)));
                    n->runAction(moveBy(1, Vec2(0, 50)));
                },
                nullptr, Vec2(100, 50)},
        SumCase{"move_to_and_move_by",
                [](Node* n) {
                    // The offset is (100, 0), taken from the origin, so the other slide's 50
                    // upwards is kept instead of being pulled back to y = 0.
                    n->runAction(moveTo(1, Vec2(100, 0)));
                    n->runAction(moveBy(1, Vec2(0, 50)));
                },
                nullptr, Vec2(100, 50)},
        SumCase{"move_to_moved_by_a_finger_half_way",
                [](Node* n) { n->runAction(moveTo(1, Vec2(100, 0))); },
                [](Node* n) { n->setPosition(n->getPosition() + Vec2(-40, 10)); }, Vec2(60, 10)},
        SumCase{"move_to_started_half_way_through_a_move_by",
                [](Node* n) { n->runAction(moveBy(1, Vec2(100, 0))); },
                [](Node* n) { n->runAction(moveTo(0.5f, Vec2(0, 20))); }, Vec2(50, 20)},
        SumCase{"bezier_to_and_move_to_with_a_finger",
                [](Node* n) {
                    // The curve contributes (60, 0), the longer move (0, -30) and the finger (5,
                    // 5), which sum to (65, -25).
                    n->runAction(bezierTo(1, {{0, 80}, {60, 80}, {60, 0}}));
                    n->runAction(moveTo(1.5f, Vec2(0, -30)));
                },
                [](Node* n) { n->setPosition(n->getPosition() + Vec2(5, 5)); }, Vec2(65, -25)},
        SumCase{"a_to_action_takes_its_offset_at_its_start",
                [](Node* n) { n->runAction(sequence({moveBy(0.5f, Vec2(10, 0)), moveTo(0.5f, Vec2(40, 40))})); },
                [](Node* n) { n->setPosition(n->getPosition() + Vec2(0, 100)); }, Vec2(40, 140)}),
    [](const testing::TestParamInfo<SumCase>& i) { return std::string(i.param.name); });

// A touch handler that puts the node under the finger while a move to runs: the move carries on
// from the finger's point with what is left of its offset.
TEST_F(ActionTest, TouchHandlerPositionDuringAMoveToIsKept) {
    node->setContentSize(Size(1024, 768));
    TouchListener* l = TouchListener::create();
    l->onBegan = [](Touch*) { return true; };
    l->onMoved = [this](Touch* t) { node->setPosition(t->getLocation()); };
    node->addTouchListener(l);
    node->runAction(moveTo(1, Vec2(120, 60)));
    runFrames(29);
    // The touch down and the touch move each run one frame, so together with the two runs of 29
    // the move gets its full 60.
    testing_support::touchDown(Vec2(500, 400));
    testing_support::touchMove(Vec2(300, 200));  // frame 31: the handler, then the move's step
    runFrames(29);
    // Frame 31 steps after the handler, which leaves 30 of the 60 steps to add to the finger's
    // point: (300 + 60, 200 + 30).
    EXPECT_NEAR(node->getPositionX(), 300 + 120 * 30 / 60.0, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 200 + 60 * 30 / 60.0, 1e-3);
}

// Time left over by a move to that ends inside a frame goes into the next one, which starts from
// the exact end of the first.
TEST_F(ActionTest, MoveToCarriesLeftoverTimeIntoTheNextMove) {
    node->runAction(sequence({moveTo(0.025f, Vec2(30, 0)), moveTo(0.025f, Vec2(30, 90))}));
    runFrames(2);  // 1.5 frames of the first, half a frame of the second
    EXPECT_NEAR(node->getPositionX(), 30, 1e-4);
    // Half a frame out of the second move's 1.5 is a third of its way, 30 of the 90. Without the
    // carried time it would still be at 0.
    EXPECT_NEAR(node->getPositionY(), 30, 1e-3);
    runFrames(1);
    EXPECT_EQ(node->getPosition(), Vec2(30, 90));
}

TEST_F(ActionTest, JumpArcsAndJumpCountZeroTravelsStraight) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    a->runAction(jumpBy(1, Vec2(60, 0), 10, 1));
    // With a jump count of zero there is no arc at all, even though a height of 10 is given; the
    // node simply covers half its 60 units in half the time.
    b->runAction(jumpTo(1, Vec2(60, 0), 10, 0));
    runFrames(30);
    EXPECT_NEAR(a->getPositionY(), 10, 1e-3);  // top of the single arc at half time
    EXPECT_NEAR(b->getPositionY(), 0, 1e-3);
    EXPECT_NEAR(b->getPositionX(), 30, 1e-3);
}

TEST_F(ActionTest, ForeverSpinsStartedAtDifferentTimesAddUp) {
    node->runAction(repeatForever(rotateBy(4, 360)));
    runFrames(60);
    EXPECT_NEAR(node->getRotation(), 90, 1e-3);
    // Each spin turns 90 degrees a second. The second hour of 60 frames has both at work and adds
    // 180 to the first 90.
    node->runAction(repeatForever(rotateBy(4, 360)));
    runFrames(60);
    EXPECT_NEAR(node->getRotation(), 90 + 90 + 90, 1e-2);
}

TEST_F(ActionTest, RepeatForeverOfAnInstantRunsOncePerFrame) {
    node->runAction(repeatForever(rotateBy(0, 270)));
    int calls = 0;
    Node* other = Node::create();
    scene->addChild(other);
    // An instant uses up no time, so a loop that repeated until the frame's time was spent would
    // never return. One round a frame is the rule that prevents it.
    other->runAction(repeatForever(call([&] { ++calls; })));
    for (int i = 1; i <= 4; ++i) {
        runFrames(1);
        // The angle is not wrapped at 360: after two rounds it reads 540.
        EXPECT_FLOAT_EQ(node->getRotation(), 270.0f * float(i));
        EXPECT_EQ(calls, i);
    }
}

TEST_F(ActionTest, RepeatForeverKeepsItsPeriodExact) {
    std::vector<long> at;
    const long start = frame();
    node->runAction(repeatForever(sequence({delay(0.1f), call([&] { at.push_back(frame() - start); })})));
    Node* other = Node::create();
    scene->addChild(other);
    std::vector<long> lead;
    other->runAction(repeatForever(sequence({call([&] { lead.push_back(frame() - start); }), delay(0.5f)})));
    runFrames(100);
    ASSERT_GE(at.size(), 16u);
    // The time left over from a round goes into the next, so round k ends at exactly 6 * (k + 1)
    // frames, and 100 frames hold 16 rounds. Any loss per round would grow along the list.
    for (size_t k = 0; k < at.size(); ++k) EXPECT_EQ(at[k], long(6 * (k + 1)));
    // A leading closure of a later round fires at the round's start time.
    EXPECT_EQ(lead, (std::vector<long>{1, 30, 60, 90}));
}

TEST_F(ActionTest, RepeatRunsItsCountAndCarriesTime) {
    int beeps = 0;
    const long start = frame();
    long endAt = 0;
    auto* light = Node::create();
    scene->addChild(light);
    light->runAction(sequence({repeat(sequence({call([&] { ++beeps; }), scaleTo(0.1f, 1), scaleTo(0.1f, 0)}), 4),
                               call([&] { endAt = frame() - start; })}));
    runFrames(60);
    EXPECT_EQ(beeps, 4);
    // Each round is two scalings of 6 frames, so four rounds take 48, and the closure after the
    // repeat fires in that same frame.
    EXPECT_EQ(endAt, 48);
    EXPECT_EQ(light->getScale(), 0.0f);
    // An instant repeated n times runs n times at once; zero times runs nothing.
    int n = 0;
    node->runAction(repeat(call([&] { ++n; }), 3));
    // Adding 100 instead of 1 makes even a single wrong round of the zero repeat stand out in the
    // count.
    node->runAction(repeat(call([&] { n += 100; }), 0));
    runFrames(1);
    EXPECT_EQ(n, 3);
}

TEST_F(ActionTest, SpawnRunsPartsTogetherUntilTheLongestEnds) {
    bool called = false;
    node->runAction(sequence({spawn({moveTo(0.5f, Vec2(50, 0)), scaleTo(1, 2), call([&] { called = true; })}),
                              call([&] { node->setTag(7); })}));
    runFrames(1);
    EXPECT_TRUE(called);
    runFrames(29);
    EXPECT_EQ(node->getPositionX(), 50);
    EXPECT_FLOAT_EQ(node->getScale(), 1.5f);
    // Still the tag of a node that was never given one: the move is over after 30 frames, but the
    // step after the spawn waits for the scaling of 60.
    EXPECT_EQ(node->getTag(), -1);
    runFrames(30);
    EXPECT_EQ(node->getScale(), 2.0f);
    EXPECT_EQ(node->getTag(), 7);
}

TEST_F(ActionTest, StopAllFromInsideOwnClosureCancelsTheRestSafely) {
    int after = 0;
    // The stop comes from the first step of the first action, so it must cancel the rest of its
    // own sequence as well as two actions that have not yet taken a step.
    node->runAction(sequence({call([&] { node->stopAllActions(); }), call([&] { ++after; })}));
    node->runAction(sequence({delay(0.1f), call([&] { ++after; })}));
    node->runAction(repeatForever(sequence({delay(0.05f), call([&] { ++after; })})));
    EXPECT_EQ(node->getNumberOfRunningActions(), 3);
    runFrames(20);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    // Deep inside a repeat: the same.
    int rounds = 0;
    node->runAction(repeatForever(sequence({delay(0.05f), call([&] {
                                                // Round 1 fires at frame 3 and lets the following
                                                // closure count once. Round 2 stops everything from
                                                // within, so that closure is not reached again and
                                                // the count stays at 1.
                                                if (++rounds == 2) node->stopAllActions();
                                            }),
                                            call([&] { ++after; })})));
    runFrames(30);
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(after, 1);
}

TEST_F(ActionTest, ClosureThatRemovesItsOwnNodeFreesItAfterTheStep) {
    const long before = Node::liveCount();
    Node* doomed = Node::create();
    scene->addChild(doomed);
    int after = 0;
    doomed->runAction(sequence({delay(0.05f), call([&] { doomed->removeFromParent(); }), call([&] { ++after; })}));
    // Due in the same frame as the removal but started later, so it finds its node already taken
    // off the scene and must not fire.
    doomed->runAction(sequence({delay(0.05f), call([&] { ++after; })}));
    auto* self = Node::create();
    scene->addChild(self);
    self->runAction(sequence({delay(0.05f), removeSelf(), call([&] { ++after; })}));
    runFrames(10);
    EXPECT_EQ(after, 0);
    // Counts the nodes back to the number before the test's own were made, which shows that none
    // was kept alive by an action of its own.
    EXPECT_EQ(Node::liveCount(), before);
}

TEST_F(ActionTest, NodeHeldOnlyByItsOwnClosureIsFreedWhenItsActionsStop) {
    const long base = Node::liveCount();
    auto selfHeld = [&] {
        Node* n = Node::create();
        // The closure's reference makes a ring: the node holds its action, the action the closure,
        // the closure the node. Only ending the action can open it.
        RefPtr<Node> self(n);
        n->runAction(repeatForever(sequence({delay(1), call([self] { self->setTag(1); })})));
        return n;
    };
    Node* loose = selfHeld();
    Node* other = selfHeld();
    runFrames(1);  // the pool lets go: only the closures hold them
    EXPECT_EQ(Node::liveCount(), base + 2);
    loose->stopAllActions();
    // The count drops without another frame: stopping lets go of the closure, which held the last
    // reference, so the node goes away through a call made on itself.
    EXPECT_EQ(Node::liveCount(), base + 1);
    (void)other;  // left for the engine reset to free
}

TEST_F(ActionTest, RunningActionsCountAndStopByTag) {
    Action* a = node->runAction(moveBy(1, Vec2(1, 0)));
    // runAction hands back the action it was given, so it can be tagged after it has started.
    a->setTag(5);
    node->runAction(delay(0.05f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 2);
    EXPECT_EQ(node->getActionByTag(5), a);
    runFrames(3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
    node->stopActionByTag(5);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    EXPECT_EQ(node->getActionByTag(5), nullptr);
}

TEST_F(ActionTest, StepOrderIsNodeFirstActionOrderThenStartOrder) {
    // Two sequences on one node that end in the same frame: the later-started one writes last.
    int step = 0;
    Node* b = Node::create();
    Node* a = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    std::vector<std::string> order;
    // The first action started on a node fixes that node's place, so b comes before a, although a
    // was added to the scene first. The second action of b joins the first and runs before that of
    // a, which was started earlier.
    b->runAction(sequence({delay(0.1f), call([&] { order.push_back("b1"); })}));
    a->runAction(sequence({delay(0.1f), call([&] { order.push_back("a1"); })}));
    b->runAction(sequence({delay(0.1f), call([&] { order.push_back("b2"); })}));
    // 2.6 s are 156 frames for both sequences, so they end together and the last value written
    // shows which one ran second.
    node->runAction(sequence({delay(2.6f), show(), call([&] { step = 4; })}));
    node->runAction(sequence({delay(2.6f), call([&] { step = 6; })}));
    runFrames(160);
    EXPECT_EQ(order, (std::vector<std::string>{"b1", "b2", "a1"}));
    EXPECT_EQ(step, 6);
}

TEST_F(ActionTest, ActionsStartedOnAnEarlierNodeRunAfterItsOthersAndAreFoundMeanwhile) {
    std::vector<std::string> order;
    auto note = [&order](const char* what) { return sequence({delay(0.05f), call([&order, what] { order.push_back(what); })}); };
    Node* b = Node::create();
    scene->addChild(b);
    node->runAction(note("a1"));
    b->runAction(note("b1"));
    Action* waiting = node->runAction(note("a2"));  // node's actions are no longer the last ones
    waiting->setTag(3);
    // Stopped before it has ever joined the node's other actions: counting, looking up and
    // stopping all have to cover the ones still waiting.
    Action* dropped = node->runAction(delay(1));
    EXPECT_EQ(node->getNumberOfRunningActions(), 3);
    EXPECT_EQ(node->getActionByTag(3), waiting);
    node->stopAction(dropped);
    EXPECT_EQ(node->getNumberOfRunningActions(), 2);
    // A node freed while one of its actions still waits to join the others.
    const long live = Node::liveCount();
    RefPtr<Node> gone(Node::create());
    scene->addChild(gone.get());
    gone->runAction(delay(1));
    // Puts an action of another node behind the first one of gone, so that the next one started on
    // gone has to wait to join.
    b->runAction(delay(1));
    gone->runAction(note("gone"));
    // The argument false leaves its actions running, so they are still in place when the last
    // reference goes. Its closure must then never add to the order.
    gone->removeFromParent(false);
    gone.reset();
    runFrames(5);
    EXPECT_EQ(Node::liveCount(), live);
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "a2", "b1"}));
    // A node whose actions all ended keeps its place before b.
    b->runAction(note("b2"));
    // Started after b2 and yet run before it, because the place of a node outlasts its actions.
    node->runAction(note("a3"));
    runFrames(5);
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "a2", "b1", "a3", "b2"}));
    // A reset forgets the order: the next actions set it anew.
    resetActions();
    b->runAction(note("b3"));
    node->runAction(note("a4"));
    runFrames(5);
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "a2", "b1", "a3", "b2", "b3", "a4"}));
}

TEST_F(ActionTest, ClosureThatFreesOrResetsLaterActionsSkipsThem) {
    const long live = Node::liveCount();
    Node* victim = Node::create();
    scene->addChild(victim);
    Node* fresh = nullptr;
    int victimSteps = 0;
    node->runAction(sequence({delay(0.05f), call([&] {
                                  victim->removeFromParent(false);  // frees it, actions still running
                                  fresh = Node::create();
                                  scene->addChild(fresh);
                                  fresh->runAction(moveBy(0.05f, Vec2(3, 0)));
                              })}));
    // Started after the closure's node, so in frame 3 the closure frees the victim before the walk
    // reaches it. The wait of one frame makes the count equal to the number of frames it was
    // stepped.
    victim->runAction(repeatForever(sequence({delay(1 / 60.0f), call([&] { ++victimSteps; })})));
    runFrames(8);
    EXPECT_EQ(victimSteps, 2);  // the two frames before the closure
    ASSERT_NE(fresh, nullptr);
    EXPECT_FLOAT_EQ(fresh->getPositionX(), 3);
    fresh->removeFromParent();
    // Both the victim and the new node are gone: neither the freed node's leftover actions nor the
    // finished move hold on to anything.
    EXPECT_EQ(Node::liveCount(), live);

    // Every action reset from inside a closure: the rest of the frame steps nothing.
    Node* later = Node::create();
    scene->addChild(later);
    int calls = 0;
    node->runAction(sequence({delay(0.05f), call([&] {
                                  resetActions();
                                  // Runs after the reset has dropped the very action this closure
                                  // belongs to, so the closure and what it captured must last
                                  // until it returns. The second closure is dropped and leaves the
                                  // count at 1.
                                  ++calls;
                              }),
                              call([&] { ++calls; })}));
    later->runAction(moveBy(1, Vec2(60, 0)));
    runFrames(8);
    EXPECT_EQ(calls, 1);
    // Two steps of one unit, in frames 1 and 2. The reset in frame 3 comes before this node's
    // turn.
    EXPECT_FLOAT_EQ(later->getPositionX(), 2);
    EXPECT_EQ(later->getNumberOfRunningActions(), 0);
    // A reset is no shutdown: an action started afterwards runs as usual and adds its 3 to the 2
    // already covered.
    later->runAction(moveBy(0.05f, Vec2(3, 0)));
    runFrames(5);
    EXPECT_FLOAT_EQ(later->getPositionX(), 5);
}

// Starts, stops, pauses, removals, frees and resets in random order, from outside and from inside
// closures: the sanitizer builds catch any action or node used after it is gone.
TEST_F(ActionTest, RandomStartsStopsRemovalsAndResetsKeepEveryLifetimeSound) {
    const long live = Node::liveCount();
    // A fixed seed, so a failing run repeats exactly.
    std::mt19937 rng(12345);
    std::vector<RefPtr<Node>> nodes;
    long calls = 0;
    for (int f = 0; f < 1500; ++f) {
        for (unsigned k = rng() % 6; k > 0; --k) {
            const unsigned op = rng() % 11;
            // At least three nodes are kept before other operations are drawn, so the picks from
            // the list below never take a remainder by zero.
            if (op == 0 || nodes.size() < 3) {
                Node* n = Node::create();
                // About one node in four stays off the stage, held by the list alone, so its
                // actions wait without advancing.
                if (rng() % 4) scene->addChild(n);
                nodes.emplace_back(n);
                continue;
            }
            Node* n = nodes[rng() % nodes.size()].get();
            // Held by reference because closures below outlive this round, and the list may drop
            // the node meanwhile. It can be the same node as n, which then holds itself through
            // its own action.
            RefPtr<Node> other = nodes[rng() % nodes.size()];
            switch (op) {
            // One time in five the duration is 0, which mixes instant moves in with the others.
            case 1: n->runAction(moveBy(0.05f * float(rng() % 5), Vec2(1, 1))); break;
            case 2: n->runAction(sequence({delay(0.02f * float(rng() % 4)), call([&calls, other] {
                                              ++calls;
                                              other->stopAllActions();
                                          })}));
                break;
            case 3: n->runAction(repeatForever(sequence({delay(0.03f), call([&calls, n, &rng] {
                                                            // The comma counts every call and then, one time in
                                                            // seven, starts another action on the node whose
                                                            // action is being stepped. The plain pointer is
                                                            // enough, since the action belongs to that node.
                                                            if (++calls, rng() % 7 == 0) n->runAction(delay(0.1f));
                                                        })})));
                break;
            case 4: n->stopAllActions(); break;
            // The tag to stop is drawn anew, so it hits the action just started about one time in
            // three and otherwise an older one or none.
            case 5: n->runAction(delay(1))->setTag(int(rng() % 3)); n->stopActionByTag(int(rng() % 3)); break;
            case 6: n->isPaused() ? n->resume() : n->pause(); break;
            case 7:  // another node, or its own (which lives on to the end of the step)
                n->runAction(sequence({delay(0.02f), call([other] { other->removeFromParent(false); })}));
                n->runAction(sequence({delay(0.02f), call([n] {
                                          n->removeFromParent(false);
                                          n->setVisible(!n->isVisible());
                                      })}));
                break;
            // Continues past the two queries at the end of the round, because dropping the list's
            // reference may have freed n.
            case 8: nodes.erase(nodes.begin() + long(rng() % nodes.size())); continue;
            // One draw in fifty of this case leads to a reset, since each one clears all actions
            // and the run needs many of them alive at once.
            case 9: if (rng() % 50 == 0) n->runAction(sequence({delay(0.03f), call([] { resetActions(); })})); break;
            // Only a node without a parent is put on the scene, and that is asked when the closure
            // fires, since an earlier action may have added it by then.
            default: n->runAction(sequence({delay(0.02f), call([this, other] {
                                               if (!other->getParent()) scene->addChild(other.get());
                                           })}));
            }
            (void)n->getNumberOfRunningActions();
            (void)n->getActionByTag(1);
        }
        runFrames(1);
    }
    // Guards the test itself: a run in which hardly any closure fired would prove nothing.
    EXPECT_GT(calls, 100);
    resetActions();  // closures holding nodes let go
    nodes.clear();
    // Goes through a copy of the child list, because each removal changes the original. The
    // fixture's node stays, as it was counted at the start.
    for (Node* c : std::vector<Node*>(scene->getChildren()))
        if (c != node) c->removeFromParent();
    runFrames(1);
    EXPECT_EQ(Node::liveCount(), live);
}

TEST_F(ActionTest, ActionsWaitWhileTheNodeIsPausedOrOffStage) {
    node->runAction(moveBy(0.5f, Vec2(30, 0)));
    node->pause();
    runFrames(10);
    EXPECT_EQ(node->getPositionX(), 0);
    node->resume();
    // 10 of 30 frames give 10 units: the paused frames are not made up for afterwards.
    runFrames(10);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    // Without a parent, nothing but this reference would keep the node alive once the pool lets
    // go.
    RefPtr<Node> loose(Node::create());
    loose->runAction(moveBy(0.5f, Vec2(30, 0)));
    runFrames(10);
    EXPECT_EQ(loose->getPositionX(), 0);
    scene->addChild(loose.get());
    // The full 30 frames are still needed after it joins the scene, so the 10 spent off the stage
    // did not count.
    runFrames(30);
    EXPECT_EQ(loose->getPositionX(), 30);
}

TEST_F(ActionTest, AnimateWalksFramesAndKeepsTheLast) {
    auto* light = Sprite::create("off.png");
    scene->addChild(light);
    RefPtr<FrameAnimation> anim(FrameAnimation::create({"red.png", "blue.png", "yellow.png", "off.png"}, 0.2f, 3));
    light->runAction(animate(anim.get()));
    std::vector<std::string> seen;
    for (int i = 0; i < 150; ++i) {
        runFrames(1);
        // Records a picture only when it changes. The first is already red after one frame, so the
        // off picture the sprite began with does not appear, and 3 rounds of 4 pictures give 12
        // entries.
        if (seen.empty() || seen.back() != light->getFile()) seen.push_back(light->getFile());
    }
    const std::vector<std::string> once = {"red.png", "blue.png", "yellow.png", "off.png"};
    std::vector<std::string> expected;
    for (int k = 0; k < 3; ++k) expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(light->getNumberOfRunningActions(), 0);

    // Forever keeps cycling; 12 frames per picture.
    anim->setLoops(-1);
    light->runAction(animate(anim.get()));
    // Five full cycles of 48 frames, and one more frame to enter the sixth, which shows the first
    // picture again.
    runFrames(12 * 4 * 5 + 1);
    EXPECT_EQ(light->getFile(), "red.png");
    EXPECT_EQ(light->getNumberOfRunningActions(), 1);
}

TEST_F(ActionTest, CloneRunsAFreshCopy) {
    int calls = 0;
    Action* seq = sequence({moveBy(0.1f, Vec2(10, 0)), call([&] { ++calls; })});
    node->runAction(seq);
    Node* twin = Node::create();
    scene->addChild(twin);
    // An action keeps the progress of one node, so the twin needs its own copy. The copied closure
    // still refers to the same counter, which therefore reaches 2.
    twin->runAction(seq->clone());
    runFrames(10);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(node->getPositionX(), 10);
    EXPECT_EQ(twin->getPositionX(), 10);
}

}  // namespace
