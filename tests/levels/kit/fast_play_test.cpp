// The kit's rules for fast play: what a pick may take, moves that replace another, closings that
// belong to their step, and a second finger.
#include <gtest/gtest.h>

#include "levels/kit/fly_back.h"
#include "levels/kit/level_input.h"
#include "levels/kit/moves.h"
#include "levels/kit/pick.h"
#include "levels/kit/step_call.h"
#include "tests/support/engine_fixture.h"

using namespace eng;
using testing_support::runFor;

namespace {

// Puts one part on a tray in a running scene and lets actions, delayed calls and touches overlap
// on it. Most tests start something, let part of its time pass with runFor, interfere, and then
// compare where things ended, so the lengths passed to runFor matter as much as the calls. The
// tray is a separate node because what happens to a parent also decides what its part may do.
class FastPlayKitTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        tray = Node::create();
        scene->addChild(tray);
        part = Sprite::create("Blower_Btn.png");
        part->setPosition(200, 300);
        tray->addChild(part);
    }
    void TearDown() override {
        // The recorder is switched through static calls, not through the fixture, so it is turned
        // off here for the tests that follow.
        MoveRecorder::enable(false);
        EngineTest::TearDown();
    }
    Scene* scene = nullptr;
    Node* tray = nullptr;
    Sprite* part = nullptr;
};

TEST_F(FastPlayKitTest, APartIsTakenOnlyShownAndAtRestButForItsFlyBack) {
    struct Case {
        const char* name;
        std::function<void(Node* tray, Sprite* part)> set;
        bool takeable;
    };
    // Moving or turning the part itself blocks a pick, even while the move still waits behind a
    // delay. Pulsing, fading and hopping by a zero offset leave it takeable, and so does a move of
    // its tray. Place is judged on the screen, not within the tray: a tray at x = -600 puts a part
    // at 200 on -400.
    const Case cases[] = {
        {"at rest", [](Node*, Sprite*) {}, true},
        {"hidden", []([[maybe_unused]] Node* tray, [[maybe_unused]] Sprite* part) { part->setVisible(false); }, false},
        {"on a hidden tray", []([[maybe_unused]] Node* tray, [[maybe_unused]] Sprite* part) { tray->setVisible(false); }, false},
        {"on a tray faded out", []([[maybe_unused]] Node* tray, [[maybe_unused]] Sprite* part) { tray->setOpacity(0); }, false},
        {"in a shut popup", []([[maybe_unused]] Node* tray, [[maybe_unused]] Sprite* part) { tray->setScale(0); }, false},
        {"shut itself", []([[maybe_unused]] Node* tray, [[maybe_unused]] Sprite* part) { part->setScale(0, 1); }, false},
        {"on a tray off the screen", []([[maybe_unused]] Node* tray, [[maybe_unused]] Sprite* part) { tray->setPosition(-600, 0); }, false},
        {"half on the screen", []([[maybe_unused]] Node* tray, [[maybe_unused]] Sprite* part) { part->setPosition(1030, 300); }, true},
        {"sliding in", []([[maybe_unused]] Node* tray, [[maybe_unused]] Sprite* part) { part->runAction(moveTo(0.5f, {100, 100})); }, false},
        {"waiting to slide out", []([[maybe_unused]] Node* tray, [[maybe_unused]] Sprite* part) { part->runAction(sequence({delay(2), moveBy(0.5f, {-900, 0})})); }, false},
        {"spinning into the dustbin", []([[maybe_unused]] Node* tray, [[maybe_unused]] Sprite* part) { part->runAction(rotateBy(0.5f, 360)); }, false},
        {"flying back", []([[maybe_unused]] Node* tray, [[maybe_unused]] Sprite* part) { kit::flyBack(part, {100, 100}); }, true},
        {"pulsing", []([[maybe_unused]] Node* tray, [[maybe_unused]] Sprite* part) { part->runAction(repeatForever(sequence({scaleTo(0.3f, 1.2f), scaleTo(0.3f, 1)}))); }, true},
        {"fading in", []([[maybe_unused]] Node* tray, [[maybe_unused]] Sprite* part) { part->runAction(fadeIn(0.5f)); }, true},
        {"bobbing in place", []([[maybe_unused]] Node* tray, [[maybe_unused]] Sprite* part) { part->runAction(repeatForever(jumpBy(0.5f, {}, 5, 1))); }, true},
        {"its tray sliding in", []([[maybe_unused]] Node* tray, [[maybe_unused]] Sprite* part) { tray->runAction(moveBy(0.5f, {10, 0})); }, true},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh tray and part, so that a hidden tray or a running action cannot
        // leak into the next case.
        auto* t = Node::create();
        scene->addChild(t);
        auto* p = Sprite::create("Blower_Btn.png");
        p->setPosition(200, 300);
        t->addChild(p);
        c.set(t, p);
        EXPECT_EQ(kit::takeable(p), c.takeable) << c.name;
    }
}

TEST_F(FastPlayKitTest, APickThatStopsAPartsMoveLeavesItsLooks) {
    part->runAction(sequence({moveTo(0.5f, {100, 100}), call([] {})}));
    part->runAction(repeatForever(sequence({scaleTo(0.3f, 1.2f), scaleTo(0.3f, 1)})));
    runFor(0.2);
    kit::stopOwnMoves(part);
    EXPECT_TRUE(kit::takeable(part));
    EXPECT_EQ(part->getNumberOfRunningActions(), 1);  // the pulse
    const Vec2 at = part->getPosition();
    // The stopped move had about 0.3 s left of its 0.5 s, so running on for 0.5 s would show it if
    // it were still alive.
    runFor(0.5);
    EXPECT_EQ(part->getPosition(), at);
}

TEST_F(FastPlayKitTest, AToolFlyingHomeIsTakenFromItsHiddenThumbnail) {
    Sprite* use = Sprite::create("Blower_Btn.png");
    scene->addChild(use);
    part->setVisible(false);  // the thumbnail hides while the tool is in the hand or flies home
    // The tool is shown but at rest, so a hidden thumbnail cannot be picked on its account. Only
    // the fly-back started next opens it.
    EXPECT_FALSE(kit::takeable(part, use));
    kit::flyBack(use, {200, 300});
    EXPECT_TRUE(kit::takeable(part, use));
    // The extra frame lets the flight's last step take effect after its 0.5 s are over.
    runFor(0.5 + 1.0 / 60);  // landed and hidden; the thumbnail is not back yet
    EXPECT_FALSE(kit::takeable(part, use));
}

TEST_F(FastPlayKitTest, AMoveReplacingAnotherEndsAtItsOwnEnd) {
    MoveRecorder::enable(true);
    // Both moves carry kPlateTag, which is how the second finds the first. Left running, this
    // sequence would end in hide() and take away the plate that had just come in.
    kit::moveReplacing(part, kit::kPlateTag, sequence({moveTo(0.5f, {-200, 300}), hide()}));  // plate out
    runFor(0.2);
    kit::moveReplacing(part, kit::kPlateTag, moveTo(0.5f, {200, 300}));  // plate in, asked at once
    runFor(1);
    EXPECT_EQ(part->getPosition(), Vec2(200, 300));
    EXPECT_TRUE(part->isVisible());
    EXPECT_TRUE(MoveRecorder::pairs().empty());
    // Started plainly over it instead, the two add up: the recorder notes the pair.
    part->runAction(moveTo(0.5f, {-200, 300}));
    runFor(0.2);
    part->runAction(moveTo(0.5f, {200, 300}));
    runFor(1);
    // The first move is worth -400 in x. After 0.2 s the part is near 40, so the second is worth
    // about +160, and together they leave it near -40 instead of 200.
    EXPECT_NE(part->getPosition(), Vec2(200, 300));
    EXPECT_EQ(MoveRecorder::pairs().size(), 1u);
    // A hop meant together is left out.
    MoveRecorder::clear();
    // The earlier moves have run out by now, so this move and the hop are the only two that
    // overlap.
    part->runAction(moveTo(0.5f, {0, 0}));
    part->runAction(kit::together(jumpBy(0.5f, {}, 20, 1)));
    EXPECT_TRUE(MoveRecorder::pairs().empty());
}

TEST_F(FastPlayKitTest, TheRecorderNamesTheLevelsStep) {
    MoveRecorder::enable(true);
    int step = 7;
    {
        // The label sits on the tray, yet stepOf finds it from the part below. It takes a function
        // rather than a number, so the step is read when it is asked for.
        kit::StepLabel label(tray, "Auto", [&] { return step; });
        EXPECT_EQ(kit::stepOf(part), "Auto step 7");
        part->runAction(moveTo(0.5f, {0, 0}));
        step = 8;
        part->runAction(moveTo(0.5f, {1, 0}));
        ASSERT_EQ(MoveRecorder::pairs().size(), 1u);
        // The pair is noted when the second move starts, so it carries step 8 and not the 7 under
        // which the first began.
        EXPECT_EQ(MoveRecorder::pairs()[0].where, "Auto step 8");
        EXPECT_EQ(MoveRecorder::pairs()[0].picture, "Blower_Btn.png");
    }
    // The label has gone out of scope, and its name went with it.
    EXPECT_EQ(kit::stepOf(part), "");
}

TEST_F(FastPlayKitTest, AClosingRunsOnlyInItsStepOrHoldsTheNextJob) {
    int step = 3, ran = 0;
    // Every closing adds its own power of ten, so the sum tells which of them ran.
    kit::closeInStep(scene, 1, step, [&] { ran += 1; });
    kit::closeInStep(scene, 1, step, [&] { ran += 10; });
    kit::closeIfStill(scene, 1, [&] { return step == 3; }, [&] { ran += 100; });
    runFor(0.5);
    step = 4;  // the child did the job early
    scene->stopAllActions();  // stopping actions loses no closing
    kit::closeInStep(scene, 0.2f, step, [&] { ran += 1000; });
    runFor(1);
    // Exactly 1000: only the closing asked for in step 4 ran, and the three from step 3 added
    // nothing.
    EXPECT_EQ(ran, 1000);

    kit::HeldClosings closings;
    closings.after(scene, 1, [&] { ran = -1; });
    closings.after(scene, 0.5f, [&] {});
    EXPECT_TRUE(closings.busy());
    runFor(0.6);
    // The 0.5 s closing is done but the 1 s one is still due, and one waiting closing is enough to
    // stay busy. The next 0.5 s bring the total to 1.1 s.
    EXPECT_TRUE(closings.busy());
    runFor(0.5);
    EXPECT_FALSE(closings.busy());
    EXPECT_EQ(ran, -1);
}

// What the level's handlers see of two fingers.
TEST_F(FastPlayKitTest, ASecondFingerLetsGoWhatTheFirstHeld) {
    std::vector<std::string> seen;
    // Makes a handler that writes its word, the finger's id and the whole-number x, so that one
    // list shows the order across both fingers.
    auto log = [&](const char* what) {
        return [&seen, what](Touch* t) {
            seen.push_back(std::string(what) + std::to_string(t->getId()) + " " + std::to_string(int(t->getLocation().x)));
        };
    };
    auto* layer = Layer::create();
    scene->addChild(layer);
    // Begin needs a wrapper because it must also return whether it takes the touch, which the
    // logging handler does not.
    kit::addLevelInput(layer, {[&](Touch* t) {
                                   log("began ")(t);
                                   return true;
                               },
                               log("moved "), log("ended ")});
    testing_support::touchDown({100, 100}, 1);
    testing_support::touchMove({150, 100}, 1);
    testing_support::touchDown({300, 100}, 2);
    testing_support::touchMove({160, 100}, 1);
    testing_support::touchUp({160, 100}, 1);
    testing_support::touchMove({310, 100}, 2);
    testing_support::touchUp({320, 100}, 2);
    // Finger 2 coming down ends finger 1 first, at 150 where it was last seen, and only then
    // begins its own touch. The later move and release of finger 1 at 160 reach no handler, so a
    // level never holds two touches at once.
    const std::vector<std::string> want = {"began 1 100", "moved 1 150", "ended 1 150", "began 2 300",
                                           "moved 2 310", "ended 2 320"};
    EXPECT_EQ(seen, want);
}

}  // namespace
