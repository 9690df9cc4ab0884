/*
 * Scrolls an inner container vertically inside a view, by finger, by jump or by a timed run. The
 * container's y goes from minInnerY(), where its top edge meets the view's top, up to 0, where the
 * bottoms meet; a bouncing drag may go past these ends until it is released. Touches come from the
 * view's own listener or from a child Button and run through beginTrack(), moveTrack() and
 * endTrack(). Drags, jumps and timed runs move the container through setInnerY(), which sends the
 * movement events; a new track or jump first stops a timed run.
 */
#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/widgets/widgets.h"

namespace eng {
namespace {
const char* const kAutoKey = "ScrollView.auto";
}

ScrollView::~ScrollView() {
    if (listener_) listener_->release();
}

ScrollView* ScrollView::create() {
    auto* v = new (std::nothrow) ScrollView();
    if (!v) return nullptr;
    if (!v->init()) {
        v->release();
        return nullptr;
    }
    v->autorelease();
    return v;
}

bool ScrollView::init() {
    if (!Node::init()) return false;
    inner_ = Node::create();
    inner_->setAnchorPoint(Vec2(0, 0));
    // The base version is named because ScrollView's own addChild() would try to put the container
    // inside itself.
    Node::addChild(inner_);
    listener_ = TouchListener::create();
    listener_->retain();
    listener_->setSwallowTouches(true);
    listener_->onBegan = [this](Touch* t) {
        // A finger that went down on a child button is already tracked through the button.
        if (tracking_ && t->serial() == trackSerial_) return false;
        return beginTrack(t, nullptr);
    };
    listener_->onMoved = [this](Touch* t) { moveTrack(t); };
    listener_->onEnded = [this](Touch* t) { endTrack(t); };
    listener_->onCancelled = [this](Touch* t) { endTrack(t); };
    addTouchListener(listener_);
    return true;
}

void ScrollView::addChild(Node* child, int localZ, int tag) {
    if (!child) return;
    child->setTag(tag);
    addItem(child, localZ);
}

void ScrollView::addItem(Node* child) { inner_->addChild(child); }
void ScrollView::addItem(Node* child, int localZ) { inner_->addChild(child, localZ); }

void ScrollView::setContentSize(Size viewSize) {
    Node::setContentSize(viewSize);
    if (inner_) applyInnerSize();
}

void ScrollView::setInnerContainerSize(Size s) {
    // Kept apart from the applied size, so a later view resize starts from the request: 300 gives
    // 400 in a view of 400, and 300 once the view shrinks to 200.
    requested_ = s;
    applyInnerSize();
}

Size ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

// Keeps the container's top edge in place, within the scroll range, and sends no events. With view
// 400 and height 1000 at y -600 the top is at 400, so growing to 1200 gives y -800, still the top
// of the list.
void ScrollView::applyInnerSize() {
    const Size view = getContentSize();
    const Size old = inner_->getContentSize();
    const Size now(std::max(requested_.width, view.width), std::max(requested_.height, view.height));
    const float top = inner_->getPositionY() + old.height;
    inner_->setContentSize(now);
    inner_->setPosition(Vec2(0, std::clamp(top - now.height, view.height - now.height, 0.0f)));
}

float ScrollView::minInnerY() const {
    return std::min(0.0f, getContentSize().height - inner_->getContentSize().height);
}

float ScrollView::getScrolledPercentVertical() const {
    const float minY = minInnerY();
    // Content that fits has no range to divide by and counts as 0. With minY -600, y -150 gives
    // 75.
    if (minY >= 0) return 0;
    return 100.0f * (inner_->getPositionY() - minY) / -minY;
}

void ScrollView::report(Event e) {
    if (callback_) {
        Callback cb = callback_;
        cb(this, e);
    }
}

void ScrollView::setInnerY(float y) {
    const float before = inner_->getPositionY();
    if (y == before) return;
    inner_->setPositionY(y);
    report(Event::ContainerMoved);
    report(Event::Scrolling);
    // Read after the callbacks above, which may have resized the container. The end events fire on
    // reaching an end, not while moving further past it.
    const float minY = minInnerY();
    if (before > minY && y <= minY) report(Event::ScrollToTop);
    if (before < 0 && y >= 0) report(Event::ScrollToBottom);
}

void ScrollView::jumpToTop() {
    stopAutoScroll();
    setInnerY(minInnerY());
}

void ScrollView::jumpToBottom() {
    stopAutoScroll();
    setInnerY(0);
}

void ScrollView::jumpToPercentVertical(float percent) {
    stopAutoScroll();
    const float minY = minInnerY();
    setInnerY(minY - minY * percent / 100.0f);
}

void ScrollView::scrollToTop(float seconds) { autoScrollTo(minInnerY(), seconds, false); }
void ScrollView::scrollToBottom(float seconds) { autoScrollTo(0, seconds, false); }

void ScrollView::autoScrollTo(float y, float seconds, bool bounce) {
    const Ticks total = seconds > 0 ? secondsToTicks(seconds) : 0;
    if (total <= 0) {
        stopAutoScroll();
        setInnerY(y);
        report(Event::ScrollingEnded);
        return;
    }
    if (bounce) report(y >= 0 ? Event::BounceBottom : Event::BounceTop);
    autoFrom_ = inner_->getPositionY();
    autoTo_ = y;
    autoTotal_ = total;
    autoElapsed_ = 0;
    // A call during a run only rewrites these fields; schedule() finds the live timer under
    // kAutoKey and keeps it.
    autoRunning_ = true;
    // One step a frame from the next frame on; a timer, so it pauses with the view.
    schedule([this](float) { autoStep(); }, 0, Node::kRepeatForever, 0, kAutoKey);
}

void ScrollView::stopAutoScroll() {
    if (!autoRunning_) return;
    autoRunning_ = false;
    unschedule(kAutoKey);
}

void ScrollView::autoStep() {
    autoElapsed_ += kTicksPerFrame;
    if (autoElapsed_ >= autoTotal_) {
        // Stopped before the reports, so a new run started by a ScrollingEnded callback stays
        // alive.
        stopAutoScroll();
        setInnerY(autoTo_);  // lands exactly on the end
        report(Event::ScrollingEnded);
        return;
    }
    // Even speed: the position is a straight line in time.
    const double f = double(autoElapsed_) / double(autoTotal_);
    setInnerY(float(autoFrom_ + (double(autoTo_) - autoFrom_) * f));
}

bool ScrollView::visibleChain() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

Rect ScrollView::viewRectInWorld() const {
    const Size c = getContentSize();
    return nodeToWorldTransform().applyToRect(Rect(0, 0, c.width, c.height));
}

void ScrollView::onExit() {
    Node::onExit();
    tracking_ = dragging_ = false;
    pressedChild_.reset();
}

bool ScrollView::beginTrack(Touch* t, Button* child) {
    // A second finger is left alone; the same finger going down again means its end was missed.
    if (tracking_ && t->getId() != trackId_) return false;
    if (!visibleChain() || !viewRectInWorld().containsPoint(t->getLocation())) {
        tracking_ = false;
        return false;
    }
    stopAutoScroll();
    tracking_ = true;
    dragging_ = false;
    trackId_ = t->getId();
    trackSerial_ = t->serial();
    // World units serve the drag threshold, while lastY_ is in the view's own space, so a scaled
    // view still follows the finger.
    start_ = t->getLocation();
    lastY_ = convertToNodeSpace(start_).y;
    pressedChild_ = RefPtr<Button>(child);
    return true;
}

void ScrollView::moveTrack(Touch* t) {
    if (!tracking_ || t->getId() != trackId_) return;
    const float y = convertToNodeSpace(t->getLocation()).y;
    if (!dragging_) {
        // lastY_ stays put until the threshold is passed, so the first step makes up the whole
        // distance covered so far.
        if (std::fabs(t->getLocation().y - start_.y) < kDragThreshold) return;
        dragging_ = true;
        RefPtr<Button> child;
        // Emptied before cancelPress() runs the button's callback; the local reference keeps the
        // button alive meanwhile.
        child.swapWith(pressedChild_);
        if (child) child->cancelPress();
    }
    const float dy = y - lastY_;
    lastY_ = y;
    const float minY = minInnerY(), cur = inner_->getPositionY();
    if (!bounce_) {
        setInnerY(std::clamp(cur + dy, minY, 0.0f));
        return;
    }
    // Past an end the list follows the finger at half rate: move in a stretched coordinate in
    // which the distance beyond an end counts double.
    auto stretch = [minY](float v) { return v > 0 ? 2 * v : v < minY ? minY + 2 * (v - minY) : v; };
    // With minY -600, y 20 and dy 10, 20 stretches to 40, becomes 50 and comes back as 25. From
    // -10 with dy 30 the sum 20 is halved to 10, so only the part beyond the end is slowed.
    auto unstretch = [minY](float u) { return u > 0 ? u / 2 : u < minY ? minY + (u - minY) / 2 : u; };
    setInnerY(unstretch(stretch(cur) + dy));
}

void ScrollView::endTrack(Touch* t) {
    if (!tracking_ || t->getId() != trackId_) return;
    tracking_ = false;
    pressedChild_.reset();
    // A finger that never passed the threshold did not scroll, so no ScrollingEnded is sent.
    if (!dragging_) return;
    dragging_ = false;
    const float y = inner_->getPositionY(), minY = minInnerY();
    if (y > 0) autoScrollTo(0, kBounceSeconds, true);
    else if (y < minY) autoScrollTo(minY, kBounceSeconds, true);
    else report(Event::ScrollingEnded);
}

}  // namespace eng
