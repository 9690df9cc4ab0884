/*
 * Drives buttons and scroll views with scripted touches in a running scene and checks what their
 * handlers report. A button made by the fixture appends its touch phases to a vector owned by the
 * test, which is compared with the expected sequence. The scroll tests add one scroll view to the
 * same fixture and step frames by hand, 60 to a second, so that positions can be worked out as
 * plain numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

using namespace eng;
using testing_support::drag;
using testing_support::runFrames;
using testing_support::tap;
using testing_support::touchDown;
using testing_support::touchMove;
using testing_support::touchUp;

namespace {

using Phases = std::vector<TouchPhase>;
constexpr TouchPhase B = TouchPhase::Began, M = TouchPhase::Moved, E = TouchPhase::Ended,
                     C = TouchPhase::Cancelled;

class WidgetsTest : public testing_support::RunningSceneTest {
protected:
    // A 100x100 button centred at p that records its phases. (A template: a ScrollView parent
    // takes its children into the inner area through its own addChild.)
    template <class Parent>
    Button* button(Vec2 p, Parent* parent, Phases* out) {
        Button* b = Button::create("b.png");
        b->setContentSize(Size(100, 100));
        b->setPosition(p);
        parent->addChild(b);
        // The handler holds only the pointer, so the vector must still exist whenever a touch can
        // reach the button.
        b->onTouch([out](Button*, TouchPhase ph) { out->push_back(ph); });
        return b;
    }
};

TEST_F(WidgetsTest, ButtonEndsOnlyWhenTheFingerIsLiftedOnIt) {
    struct Case { const char* what; std::vector<Vec2> moves; Vec2 lift; Phases want; };
    // Where the finger is lifted decides the last phase. The box spans 450 to 550 across, so a
    // lift at 700 is Cancelled, while a finger that comes back to 510 first still gets Ended.
    const Case cases[] = {
        {"tap", {}, Vec2(500, 400), {B, E}},
        {"slide within", {Vec2(530, 420)}, Vec2(540, 430), {B, M, E}},
        {"lifted outside", {Vec2(700, 400)}, Vec2(700, 400), {B, M, C}},
        {"out and back", {Vec2(700, 400), Vec2(510, 400)}, Vec2(510, 400), {B, M, M, E}},
    };
    for (const Case& c : cases) {
        Phases got;
        Button* b = button(Vec2(500, 400), scene, &got);
        touchDown(Vec2(500, 400));
        EXPECT_TRUE(b->isHighlighted()) << c.what;
        for (Vec2 m : c.moves) touchMove(m);
        touchUp(c.lift);
        EXPECT_EQ(got, c.want) << c.what;
        EXPECT_FALSE(b->isHighlighted()) << c.what;
        // The next round puts its button at the same place, so this one must be gone.
        b->removeFromParent();
    }
    // A press that starts outside never reaches the button.
    Phases got;
    button(Vec2(500, 400), scene, &got);
    drag(Vec2(700, 400), Vec2(500, 400));
    EXPECT_TRUE(got.empty());
}

TEST_F(WidgetsTest, HitTestIsInWorldSpaceAndNeedsEveryAncestorVisible) {
    Phases got;
    Node* holder = Node::create();
    holder->setPosition(Vec2(100, 100));
    holder->setScale(2);
    scene->addChild(holder);
    Button* b = button(Vec2(50, 50), holder, &got);  // world box 0..200 around (200, 200)
    EXPECT_TRUE(b->hitTest(Vec2(200, 200)));
    // The centre is at 100 + 2 * 50 = 200 and half the scaled width is 100, so the box runs from
    // 100 to 300: 290 is in, 310 is out.
    EXPECT_TRUE(b->hitTest(Vec2(290, 290)));
    EXPECT_FALSE(b->hitTest(Vec2(310, 200)));
    // Only the holder is hidden; the button's own flag is untouched.
    holder->setVisible(false);
    EXPECT_FALSE(b->hitTest(Vec2(200, 200)));
    tap(Vec2(200, 200));
    EXPECT_TRUE(got.empty());
    holder->setVisible(true);
    b->setEnabled(false);
    tap(Vec2(200, 200));
    EXPECT_TRUE(got.empty());
}

TEST_F(WidgetsTest, AButtonScaledToNothingIsNeverHit) {
    Phases got;
    Node* holder = Node::create();
    scene->addChild(holder);
    Button* b = button(Vec2(500, 400), holder, &got);
    // A zero on either axis flattens the button to a line or a point, and a transform like that
    // has no inverse to bring a world point into the button's own space.
    for (Vec2 s : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 0)}) {
        holder->setScale(s.x, s.y);
        EXPECT_FALSE(b->hitTest(Vec2(500, 400)));
        EXPECT_FALSE(b->hitTest(Vec2(10, 10)));
    }
    tap(Vec2(10, 10));
    EXPECT_TRUE(got.empty());
}

TEST_F(WidgetsTest, ButtonSwallowsUnlessToldOtherwise) {
    int behind = 0;
    TouchListener* l = TouchListener::create();
    // Returning true claims the touch, so this listener would count any press the button let
    // through.
    l->onBegan = [&](Touch*) { ++behind; return true; };
    scene->addTouchListener(l);
    Phases got;
    Button* b = button(Vec2(500, 400), scene, &got);
    tap(Vec2(500, 400));
    EXPECT_EQ(behind, 0);
    b->setSwallowTouches(false);
    tap(Vec2(500, 400));
    EXPECT_EQ(behind, 1);
    EXPECT_EQ(got, (Phases{B, E, B, E}));
}

TEST_F(WidgetsTest, PressZoomIsAddedWhilePressedAndTakenBackExactly) {
    Phases got;
    Button* b = button(Vec2(500, 400), scene, &got);
    b->setScale(0.9f, 0.7f);
    b->setPressedActionEnabled(true);
    b->setZoomScale(0.1f);
    touchDown(Vec2(500, 400));
    // The zoom is added to each axis and not multiplied: 0.7 becomes 0.8, where a factor of 1.1
    // would give 0.77.
    EXPECT_FLOAT_EQ(b->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(b->getScaleY(), 0.8f);
    touchUp(Vec2(500, 400));
    // Compared exactly, since adding 0.1 and taking it off again in floats may miss the scale
    // there was before.
    EXPECT_EQ(b->getScaleX(), 0.9f);
    EXPECT_EQ(b->getScaleY(), 0.7f);
}

TEST_F(WidgetsTest, AButtonMayRemoveItselfAndItsSiblingsFromItsOwnHandler) {
    Layer* popup = Layer::create();
    scene->addChild(popup);
    Phases got, other;
    Button* no = button(Vec2(500, 400), popup, &got);
    button(Vec2(700, 400), popup, &other);
    // Replaces the recording handler. On the press it removes its own button while that button's
    // handler is still running.
    no->onTouch([&](Button*, TouchPhase p) {
        got.push_back(p);
        if (p == B) popup->removeAllChildren();
    });
    const long before = Node::liveCount();
    tap(Vec2(500, 400));
    EXPECT_EQ(got, (Phases{B}));  // gone before the lift
    // Both buttons are really freed once the tap is over; the touch handling keeps neither alive.
    EXPECT_EQ(Node::liveCount(), before - 2);
    EXPECT_TRUE(other.empty());
}

TEST_F(WidgetsTest, AButtonThatPushesAScreenOnItsPressStillWorksAfterThePop) {
    Phases got;
    Button* game = button(Vec2(500, 400), scene, &got);
    game->onTouch([&](Button*, TouchPhase p) {
        got.push_back(p);
        if (p == B) Director::getInstance()->pushScene(Scene::create());
    });
    tap(Vec2(500, 400));  // the lift reaches the overlay, not the paused button
    EXPECT_EQ(got, (Phases{B}));
    // The lift never came to this button, yet it must not stay lit.
    EXPECT_FALSE(game->isHighlighted());
    // A handler that only records, so the second press does not push another scene.
    game->onTouch([&](Button*, TouchPhase p) { got.push_back(p); });
    Director::getInstance()->popScene();
    runFrames(1);
    tap(Vec2(500, 400));
    EXPECT_EQ(got, (Phases{B, B, E}));
}

// The level select's list: view 964x580 at (577, 380) centred, inner area asked 246x1094.
class ScrollTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        sv = ScrollView::create();
        sv->setPosition(Vec2(577, 380));
        sv->setContentSize(Size(964, 580));
        sv->setInnerContainerSize(Size(246, 1094));
        sv->setBounceEnabled(true);
        sv->setScrollBarEnabled(false);
        // The anchor is the middle, so the view spans 90 to 670 in height around 380 and starts at
        // 577 - 482 = 95 on the left.
        sv->setAnchorPoint(Vec2(0.5f, 0.5f));
        sv->onEvent([this](ScrollView*, ScrollView::Event e) { events.push_back(e); });
        scene->addChild(sv);
    }
    // 0 when the top of the list shows, 100 at the bottom, and below 0 while the top is pulled
    // past its end.
    float percent() const { return sv->getScrolledPercentVertical(); }
    ScrollView* sv = nullptr;
    std::vector<ScrollView::Event> events;
};

TEST_F(ScrollTest, InnerAreaIsNeverSmallerThanTheViewAndShowsItsTopFirst) {
    // The width asked, 246, is raised to the view's 964; the height, 1094, is already larger than
    // 580 and stays.
    EXPECT_EQ(sv->getInnerContainerSize(), Size(964, 1094));
    // At -514 the inner area's top edge meets the view's. At 0 the bottom edges meet, so the
    // scroll range is 514.
    EXPECT_EQ(sv->getInnerContainer()->getPositionY(), 580 - 1094);
    EXPECT_EQ(percent(), 0);
    sv->jumpToBottom();
    EXPECT_EQ(sv->getInnerContainer()->getPositionY(), 0);
    EXPECT_EQ(percent(), 100);
    sv->jumpToPercentVertical(25);
    EXPECT_FLOAT_EQ(percent(), 25);
    sv->jumpToTop();
    EXPECT_EQ(percent(), 0);
    // Asked smaller than the view: as large as the view, nothing to scroll.
    sv->setInnerContainerSize(Size(100, 100));
    EXPECT_EQ(sv->getInnerContainerSize(), Size(964, 580));
    EXPECT_EQ(percent(), 0);
}

TEST_F(ScrollTest, ScrollToTopGoesAtEvenSpeedAndLandsExactly) {
    sv->getInnerContainer()->setPositionY(0);  // the bottom of the list shows
    EXPECT_EQ(percent(), 100);
    sv->runAction(sequence({delay(0.3f), call([this] { sv->scrollToTop(1.0f); })}));
    // The delay of 0.3 s is 18 frames, after which the list has not moved yet.
    runFrames(18);
    EXPECT_EQ(percent(), 100);
    std::vector<float> seen;
    for (int i = 0; i < 60; ++i) {
        runFrames(1);
        seen.push_back(percent());
    }
    // Each frame takes off 1/60 of the way, so 50 is left after 30 frames. The last frame is left
    // out because it must land on exactly 0.
    for (int i = 0; i < 59; ++i) EXPECT_NEAR(seen[i], 100 - 100.0f * float(i + 1) / 60, 1e-3f) << i;
    EXPECT_EQ(seen.back(), 0);  // 1.3 s after entry
    EXPECT_EQ(sv->getInnerContainer()->getPositionY(), 580 - 1094);
    EXPECT_EQ(events.back(), ScrollView::Event::ScrollingEnded);
    EXPECT_NE(std::find(events.begin(), events.end(), ScrollView::Event::ScrollToTop), events.end());
    events.clear();
    runFrames(10);
    EXPECT_TRUE(events.empty());
}

TEST_F(ScrollTest, ADragThatScrollsWithdrawsTheButtonPress) {
    Phases got;
    Button* b = button(Vec2(480, 900), sv, &got);  // in the inner area, in view while the top shows
    ASSERT_EQ(b->getParent(), sv->getInnerContainer());
    // The button's centre. Inner y 900 shows at 90 - 514 + 900 = 476, well inside the view.
    const Vec2 at = b->convertToWorldSpace(Vec2(50, 50));
    const float y0 = sv->getInnerContainer()->getPositionY();
    // A small wobble is still a tap.
    touchDown(at);
    touchMove(at + Vec2(0, 5));
    touchUp(at + Vec2(0, 5));
    EXPECT_EQ(got, (Phases{B, M, E}));
    EXPECT_EQ(sv->getInnerContainer()->getPositionY(), y0);
    // A drag up scrolls the list with the finger and the button reports Cancelled, never Ended.
    got.clear();
    drag(at, at + Vec2(0, 200), 10);  // the first move already passes the threshold
    EXPECT_EQ(got, (Phases{B, C}));
    // The list has followed the finger for the full 200; the part spent on passing the threshold
    // is not lost.
    EXPECT_FLOAT_EQ(sv->getInnerContainer()->getPositionY(), y0 + 200);
    EXPECT_GT(percent(), 0);
}

TEST_F(ScrollTest, DraggingPastAnEndBouncesBackOrStops) {
    const Vec2 at(577, 380);  // empty part of the view
    drag(at, at - Vec2(0, 100), 10);  // pull the top down past its end
    EXPECT_LT(percent(), 0);
    EXPECT_EQ(events.back(), ScrollView::Event::BounceTop);
    // A quarter of a second is enough for the list to come back to its end.
    runFrames(15);
    EXPECT_EQ(percent(), 0);
    EXPECT_EQ(events.back(), ScrollView::Event::ScrollingEnded);

    sv->setBounceEnabled(false);
    drag(at, at - Vec2(0, 100), 10);
    EXPECT_EQ(percent(), 0);
    // The finger goes far beyond the range of 514 and out of the view, and the list stops at its
    // bottom end.
    drag(at, at + Vec2(0, 2000), 10);
    EXPECT_EQ(percent(), 100);
}

TEST_F(ScrollTest, ButtonsAreClippedByTheViewAndAFingerStopsAnAutoScroll) {
    Phases got;
    // With the top showing, the view's bottom edge is at inner y 514: a button at inner y 10 is
    // below it.
    Button* low = button(Vec2(480, 10), sv, &got);
    const Vec2 at = low->convertToWorldSpace(Vec2(50, 50));
    // The point lies in the button's own box, but at world y 90 - 514 + 10 = -414, under the
    // view's edge at 90.
    EXPECT_FALSE(low->hitTest(at));
    tap(at);
    EXPECT_TRUE(got.empty());
    sv->jumpToBottom();
    EXPECT_TRUE(low->hitTest(low->convertToWorldSpace(Vec2(50, 50))));

    sv->scrollToTop(1.0f);
    runFrames(30);
    const float p = percent();
    // Half of the one-second scroll has run. Touching down without moving is enough to stop it
    // where it is.
    touchDown(Vec2(577, 380));
    runFrames(10);
    EXPECT_EQ(percent(), p);
    touchUp(Vec2(577, 380));
}

}  // namespace
