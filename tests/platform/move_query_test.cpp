// The position actions running on a node, and the recorder of moves started over another.
#include <gtest/gtest.h>

#include "platform/action/action_manager.h"
#include "tests/support/engine_fixture.h"

using namespace eng;
using testing_support::runFrames;

namespace {

class MoveQueryTest : public testing_support::RunningSceneTest {
protected:
    // The recorder is switched through static calls, so what a test leaves on would reach the next
    // one. Turning it off here also covers a test that an ASSERT ended early.
    void TearDown() override {
        MoveRecorder::enable(false);
        MoveRecorder::setWhere({});
        RunningSceneTest::TearDown();
    }
    // Counts the single moves in progress at this moment, however deeply sequences, spawns and
    // eases wrap them; a move whose turn has not come is not counted.
    size_t running() const { return runningPositionActions(node).size(); }
};

TEST_F(MoveQueryTest, CountsTheMovesRunningNowAtAnyDepth) {
    // Each case holds a factory instead of an action, so the action is made just before the node
    // takes it.
    struct Case {
        const char* name;
        std::function<Action*()> make;
        size_t now, later;  // at the start, and 0.6 s in
    };
    const Case cases[] = {
        {"move", [] { return moveTo(0.5f, {10, 0}); }, 1, 0},
        {"a wait, then a move", [] { return sequence({delay(0.5f), moveBy(0.5f, {5, 0})}); }, 0, 1},
        {"a hop with a move", [] { return spawn({moveTo(1, {9, 0}), jumpBy(1, {}, 5, 2)}); }, 2, 2},
        {"eased path", [] { return easeOut(bezierBy(1, {{1, 1}, {2, 2}, {3, 3}}), 2); }, 1, 1},
        {"a bounce forever", [] { return repeatForever(jumpBy(0.5f, {}, 10, 1)); }, 1, 1},
        {"a spin and a fade", [] { return spawn({rotateBy(1, 90), fadeOut(1), scaleTo(1, 2)}); }, 0, 0},
    };
    // The actions of the case before are stopped first, or the endless bounce would add to the
    // next count. At 0.6 s the plain 0.5 s move is over (1, then 0), while the move behind the 0.5
    // s wait is 0.1 s into its run (0, then 1).
    for (const Case& c : cases) {
        node->stopAllActions();
        node->runAction(c.make());
        EXPECT_EQ(running(), c.now) << c.name;
        testing_support::runFor(0.6);
        EXPECT_EQ(running(), c.later) << c.name;
    }
    node->stopAllActions();
    EXPECT_EQ(running(), 0u);
}

// The visit goes through the steps in running order and also reports those still waiting. No frame
// has run, so just the first step is marked as running, and the callback counts as a leaf of kind
// Other.
TEST_F(MoveQueryTest, KindsAndLeavesStillToCome) {
    Action* a = node->runAction(sequence({moveTo(0.5f, {1, 0}), call([] {}), rotateBy(1, 30), scaleTo(1, 2), fadeIn(1)}));
    std::vector<std::pair<Action::Kind, bool>> seen;
    a->visitLeaves([&](Action* leaf, bool now, bool) { seen.push_back({leaf->kind(), now}); });
    const std::vector<std::pair<Action::Kind, bool>> want = {
        {Action::Kind::Position, true}, {Action::Kind::Other, false}, {Action::Kind::Rotation, false},
        {Action::Kind::Scale, false}, {Action::Kind::Opacity, false}};
    EXPECT_EQ(seen, want);
}

TEST_F(MoveQueryTest, RecorderNotesAMoveStartedOverAnotherUnlessMeantTogether) {
    MoveRecorder::enable(true);
    MoveRecorder::setWhere([](const Node*) { return std::string("here"); });
    node->setName("plate");
    node->runAction(moveTo(1, {100, 0}));
    // The first step starts while the 1 s move is running, which makes the first pair. The second
    // step starts at 0.2 s, when its own predecessor is over but the 1 s move is not, which makes
    // the second.
    node->runAction(sequence({moveTo(0.2f, {0, 0}), moveTo(0.2f, {5, 5})}));  // a plate in over a plate out
    ASSERT_EQ(MoveRecorder::pairs().size(), 1u);
    EXPECT_EQ(MoveRecorder::pairs()[0].where, "here");
    EXPECT_EQ(MoveRecorder::pairs()[0].picture, "plate");
    testing_support::runFor(0.25);  // its second step starts over the first move, still running
    EXPECT_EQ(MoveRecorder::pairs().size(), 2u);

    // Both the noted pairs and the moves still running have to go, or the hop below would start
    // over an old move.
    MoveRecorder::clear();
    node->stopAllActions();
    Action* hop = spawn({moveTo(1, {9, 0}), jumpBy(1, {}, 5, 2)});
    // Marked before it runs, since pairs are noted when a move starts. The mark covers the two
    // halves of the spawn and also a later unmarked move started over them.
    hop->markTogether();
    node->runAction(hop);
    node->runAction(moveBy(0.5f, {1, 1}));  // over a marked move
    EXPECT_TRUE(MoveRecorder::pairs().empty());

    node->stopAllActions();
    // The second move begins when the first has ended, so they never overlap. The scaling runs
    // beside them, but it is not a position action.
    node->runAction(sequence({moveTo(0.2f, {1, 0}), moveTo(0.2f, {2, 0})}));  // one after the other
    node->runAction(repeatForever(sequence({scaleTo(0.1f, 2), scaleTo(0.1f, 1)})));
    testing_support::runFor(0.5);
    EXPECT_TRUE(MoveRecorder::pairs().empty());

    // The same overlap as at the start of the test, now with the recorder off: nothing is noted.
    MoveRecorder::enable(false);
    node->runAction(moveBy(0.5f, {1, 1}));
    node->runAction(moveBy(0.5f, {1, 1}));
    EXPECT_TRUE(MoveRecorder::pairs().empty());
}

}  // namespace
