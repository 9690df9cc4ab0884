// The shared level kit: rub arithmetic, praise voices, hint-hand moves, fly-back, celebrations.
#include <gtest/gtest.h>

#include "levels/kit/celebration.h"
#include "levels/kit/fly_back.h"
#include "levels/kit/hint_hand.h"
#include "levels/kit/hit_test.h"
#include "levels/kit/praise.h"
#include "levels/kit/rub_bar.h"
#include "tests/support/engine_fixture.h"

using namespace eng;
using testing_support::runFrames;
using testing_support::soundsPlayed;

namespace {

// Rub events from an empty bar until the float percentage reaches the threshold.
int eventsToReach(double step, float threshold) {
    // Kept as a float between steps, so each step's rounding carries into the next; summing in
    // double could give other counts.
    float p = 0;
    int n = 0;
    // Ends only if the step is large enough to change p; a step of zero would loop forever.
    while (!kit::rubReached(p, threshold)) {
        p = kit::rubStep(p, step);
        ++n;
    }
    return n;
}

TEST(RubBar, StepsWidenToDoubleAndRoundBackToFloat) {
    struct Case {
        double step;
        int events;
    };
    // The counts the rub jobs depend on; 0.196 is the edge: 500 steps stay just under 98 %.
    const Case cases[] = {{0.3921, 250}, {0.2614, 375}, {0.196, 501}, {0.2352, 417}};
    // Where the division is uneven the count is the next whole number: 98 / 0.3921 is about 249.9,
    // so 250 events.
    for (const Case& c : cases) EXPECT_EQ(eventsToReach(c.step, 98.0f), c.events) << "step " << c.step;

    float p = 0;
    for (int i = 0; i < 500; ++i) p = kit::rubStep(p, 0.196);
    EXPECT_LT(p, 98.0f);
    // The lower bound shows that only rounding is missing: one whole step fewer would leave about
    // 97.8.
    EXPECT_GT(p, 97.99f);
}

class KitTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        // The hand starts hidden and belongs to the running scene, so its actions advance with
        // runFrames and any later visibility comes from the hint under test.
        hand = Sprite::create("hand_pointer_brellan.png");
        hand->setVisible(false);
        scene->addChild(hand);
    }
    Scene* scene = nullptr;
    Sprite* hand = nullptr;
};

TEST_F(KitTest, PraiseVoiceIsTheDrawOfTheGameRandomNumbers) {
    const auto& voices = kit::elevenPraiseVoices();
    ASSERT_EQ(voices.size(), 11u);
    int next = 19;  // 19 % 11 = 8
    // The source returns 19 on each draw, which makes the index below predictable.
    setRandSource([&] { return next; });
    const int r = kit::drawRand(11);
    EXPECT_EQ(r, 8);
    EXPECT_EQ(kit::playPraise(voices, r), "you_are_very_telented.mp3");
    // Valid indexes are 0 to 10, so 11 is the first one outside; the sound log below confirms that
    // it added nothing.
    EXPECT_EQ(kit::playPraise(voices, 11), "");  // outside the list: nothing plays
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"you_are_very_telented.mp3"});
}

TEST_F(KitTest, DragHintWaitsThenLoopsFromToAndBack) {
    kit::dragHint(hand, Vec2(100, 100), Vec2(300, 100));
    EXPECT_EQ(hand->getPosition(), Vec2(100, 100));
    // Sixty frames make one second. The checks sit just beside each change: frames 59 and 61
    // around the show, 121 at the target, 152 in the flight back and 156 in the next round.
    runFrames(59);  // a hidden hand shows nothing during the first second
    EXPECT_FALSE(hand->isVisible());
    runFrames(2);
    EXPECT_TRUE(hand->isVisible());
    runFrames(60);  // 2 s: at the target
    EXPECT_EQ(hand->getPosition(), Vec2(300, 100));
    runFrames(31);  // 2.5 s: hidden, flying back in 0.1 s
    EXPECT_FALSE(hand->isVisible());
    runFrames(4);  // 2.6 s: back at the start, and the loop shows it again
    EXPECT_EQ(hand->getPosition(), Vec2(100, 100));
    EXPECT_TRUE(hand->isVisible());

    // A new hint replaces the running one.
    kit::dragHint(hand, Vec2(500, 500), Vec2(600, 600), {0, 1, 1, 0.1f});
    // With no delay, two frames are enough to show the hand. An x above 500 also proves that the
    // old loop, which stays between 100 and 300, no longer moves it.
    runFrames(2);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_GT(hand->getPositionX(), 500);
}

TEST_F(KitTest, PulseHintScalesBetweenAbsoluteValuesAndParkHides) {
    // Starts well above the pulse range: a pulse relative to the current scale would keep the hand
    // large and fail the final limit of 1.
    hand->setScale(3);
    kit::pulseHint(hand, Vec2(200, 200));
    runFrames(7);
    EXPECT_TRUE(hand->isVisible());
    for (int i = 0; i < 90; ++i) {
        runFrames(1);
        // The small tolerance absorbs float error at the low end of the pulse.
        EXPECT_GE(hand->getScale(), 0.5f - 1e-4f);
        EXPECT_LE(hand->getScale(), 3.0f);
    }
    EXPECT_LE(hand->getScale(), 1.0f);
    kit::parkHand(hand);
    // A full second after parking, a pulse still running would have had time to show or move the
    // hand again.
    runFrames(60);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), Vec2(2000, 2000));
}

TEST_F(KitTest, BounceHintJumpsInPlaceWithoutStoppingWhatRuns) {
    hand->runAction(scaleTo(1.0f, 2.0f));  // a running action is left alone
    kit::bounceHint(hand, Vec2(300, 300), 10, 0.5f);
    // Fifteen frames are 0.25 s, the middle of the 0.5 s jump; the next fifteen bring the hand
    // down again.
    runFrames(15);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_GT(hand->getPositionY(), 300);  // mid-jump
    runFrames(15);
    EXPECT_EQ(hand->getPosition(), Vec2(300, 300));
    // Completes 60 frames in all, so the one-second scaling that began before the hint has reached
    // 2.
    runFrames(30);
    EXPECT_EQ(hand->getScale(), 2.0f);
}

TEST_F(KitTest, FlyBackRearmsOnlyWhenTheFlightEnds) {
    auto* tool = Sprite::create("Brush_Use_brellan.png");
    auto* thumb = Sprite::create("Brush_Button_brellan.png");
    tool->setPosition(600, 400);
    thumb->setVisible(false);
    scene->addChild(tool);
    scene->addChild(thumb);
    int armed = 0;
    bool soundBeforeShow = false;
    kit::flyBack(tool, Vec2(228.06f, 88.8f), [&] { armed = 1; });
    // The callback records whether the thumbnail is still hidden when it runs. The flag starts
    // false, so a callback that never runs fails the test too.
    kit::thumbnailBack(thumb, 0.5f, [&] { soundBeforeShow = !thumb->isVisible(); });
    // The flight takes half a second, 30 frames: at 29 nothing may be armed or swapped, at 31
    // everything must be.
    runFrames(29);
    EXPECT_EQ(armed, 0);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_FALSE(thumb->isVisible());
    runFrames(2);
    EXPECT_EQ(armed, 1);
    EXPECT_EQ(tool->getPosition(), Vec2(228.06f, 88.8f));
    EXPECT_FALSE(tool->isVisible());
    EXPECT_TRUE(thumb->isVisible());
    EXPECT_TRUE(soundBeforeShow);
}

TEST_F(KitTest, ASlideHomeAskedAgainOnTheWayEndsAtItsPlaceOnce) {
    auto* part = Sprite::create("Brush_Use_brellan.png");
    part->setPosition(600, 400);
    scene->addChild(part);
    int arrived = 0;
    kit::slideBack(part, Vec2(216.34f, 129.6f), 0.5f, [&] { ++arrived; });
    runFrames(12);
    kit::slideBack(part, Vec2(216.34f, 129.6f), 0.5f, [&] { ++arrived; });
    // Together with the first 12 frames this outlasts both slides, which would end at frames 30
    // and 42, so a count of one means that the two requests gave a single arrival.
    runFrames(40);
    EXPECT_EQ(part->getPosition(), Vec2(216.34f, 129.6f));
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(part->getNumberOfRunningActions(), 0);
}

TEST_F(KitTest, CelebrationsStackTheirParticles) {
    const std::vector<std::string> particles = {"a.plist", "b.plist"};
    const std::vector<std::string> voices = {"great.mp3", "perfect.mp3"};
    auto* p1 = kit::celebrate(scene, "magical_stars.mp3", particles, voices, 1, Vec2(10, 20), 1);
    auto* p2 = kit::celebrate(scene, "magical_stars.mp3", particles, voices, 1, Vec2(30, 40), 1);
    ASSERT_TRUE(p1 && p2);
    EXPECT_NE(p1, p2);
    EXPECT_EQ(p1->getParent(), scene);  // the earlier one stays
    EXPECT_EQ(p2->getFile(), "b.plist");
    EXPECT_EQ(p2->getPosition(), Vec2(30, 40));
    // The log is compared in full: each celebration starts its effect sound first and its voice
    // second, and the second call repeats both.
    EXPECT_EQ(soundsPlayed(),
              (std::vector<std::string>{"magical_stars.mp3", "perfect.mp3", "magical_stars.mp3", "perfect.mp3"}));
}

}  // namespace

class TapTest : public testing_support::EngineTest {};

TEST_F(TapTest, ASpriteAtScaleZeroIsNeverTappedThoughItsBoxHoldsItsPoint) {
    Sprite* s = Sprite::create("Blower_Btn.png");
    s->setPosition(200, 300);
    // Checks first that the point hits at normal size, so the later miss can only come from the
    // scale.
    EXPECT_TRUE(kit::tapHits(s, Vec2(200, 300)));
    s->setScale(0);
    // At scale zero the box shrinks to the single point (200, 300), which still counts as inside,
    // so a box test alone would report a tap.
    ASSERT_TRUE(s->getBoundingBox().containsPoint(Vec2(200, 300))) << "edges count in the engine";
    EXPECT_FALSE(kit::tapHits(s, Vec2(200, 300)));
    drainAutoreleasePool();
}

// A popup still shut (scaled to nothing) or hidden holds parts at their open places: a touch there
// must take none of them, since the child sees nothing.
TEST_F(TapTest, APartInAShutOrHiddenPopupIsNotTapped) {
    Node* popup = Node::create();
    Sprite* plug = Sprite::create("Blower_Btn.png");
    plug->setPosition(200, 300);
    popup->addChild(plug);
    EXPECT_TRUE(kit::tapHits(plug, Vec2(200, 300)));
    // The plug's own scale and visibility stay unchanged, so tapHits has to take the parent into
    // account.
    popup->setScale(0);
    EXPECT_FALSE(kit::tapHits(plug, Vec2(200, 300)));
    // Restores the scale so that the next miss is due to the hidden parent alone.
    popup->setScale(1);
    popup->setVisible(false);
    EXPECT_FALSE(kit::tapHits(plug, Vec2(200, 300)));
    drainAutoreleasePool();
}
