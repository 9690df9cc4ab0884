/*
 * Turns the touches of one finger into Began, Moved, Ended and Cancelled calls to the button's
 * callback, with an optional zoom while pressed. init() installs a swallowing touch listener whose
 * handlers share touching_ and touchId_. The handlers also pass the touch to the nearest
 * ScrollView above, which can take the press back through cancelPress() once the finger drags.
 * hitTest() decides both where a press may start and how it ends.
 */
#include <cmath>

#include "platform/assets/assets.h"
#include "platform/input/input.h"
#include "platform/widgets/widgets.h"

namespace eng {

Button::Button() = default;

Button::~Button() {
    if (listener_) listener_->release();
}

Button* Button::create(const std::string& normal, const std::string& pressed) {
    auto* b = new (std::nothrow) Button();
    if (!b) return nullptr;
    if (!b->init(normal, pressed)) {
        b->release();
        return nullptr;
    }
    b->autorelease();
    return b;
}

bool Button::init(const std::string& normal, const std::string& pressed) {
    if (!Node::init()) return false;
    normal_ = normal;
    pressedFile_ = pressed;
    setContentSize(Assets::instance().pictureSize(normal));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    listener_ = TouchListener::create();
    // This reference is the button's own; the destructor gives it back.
    listener_->retain();
    listener_->setSwallowTouches(true);
    // The handlers keep the button alive while they run: a callback may remove it.
    listener_->onBegan = [this](Touch* t) {
        // A second finger is refused; the same finger going down again means its end was missed.
        if (!enabled_ || (touching_ && t->getId() != touchId_) || !hitTest(t->getLocation())) return false;
        RefPtr<Button> self(this);
        touching_ = true;
        touchId_ = t->getId();
        press(true);
        if (ScrollView* sv = enclosingScrollView()) sv->beginTrack(t, this);
        emit(TouchPhase::Began);
        return true;
    };
    listener_->onMoved = [this](Touch* t) {
        RefPtr<Button> self(this);
        if (ScrollView* sv = enclosingScrollView()) sv->moveTrack(t);  // may withdraw the press
        // A drag recognised in moveTrack() calls cancelPress(), which clears touching_, so no
        // Moved follows the Cancelled.
        if (!touching_ || t->getId() != touchId_) return;
        press(hitTest(t->getLocation()));
        emit(TouchPhase::Moved);
    };
    listener_->onEnded = [this](Touch* t) {
        RefPtr<Button> self(this);
        if (ScrollView* sv = enclosingScrollView()) sv->endTrack(t);
        if (!touching_ || t->getId() != touchId_) return;
        touching_ = false;
        // Tested before press(false) shrinks the button back: with width 100, scale 1 and zoom_
        // 0.1, a finger 53 from the centre is inside the zoomed half-width of 55 but outside the
        // plain 50.
        const bool inside = hitTest(t->getLocation());
        press(false);
        emit(inside ? TouchPhase::Ended : TouchPhase::Cancelled);
    };
    listener_->onCancelled = [this](Touch* t) {
        RefPtr<Button> self(this);
        if (ScrollView* sv = enclosingScrollView()) sv->endTrack(t);
        if (!touching_ || t->getId() != touchId_) return;
        touching_ = false;
        press(false);
        emit(TouchPhase::Cancelled);
    };
    addTouchListener(listener_);
    return true;
}

void Button::setSwallowTouches(bool s) { listener_->setSwallowTouches(s); }
bool Button::isSwallowTouches() const { return listener_->isSwallowTouches(); }

void Button::loadTextureNormal(const std::string& file) {
    normal_ = file;
    setContentSize(Assets::instance().pictureSize(file));
}

bool Button::hitTest(Vec2 worldPoint) const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    // Scaled to nothing somewhere up the tree: no area to hit (and no inverse to test with).
    const Affine w = nodeToWorldTransform();
    const float det = w.a * w.d - w.b * w.c;
    if (det == 0 || !std::isfinite(det)) return false;
    const Size c = getContentSize();
    if (!Rect(0, 0, c.width, c.height).containsPoint(convertToNodeSpace(worldPoint))) return false;
    // A part scrolled out of view must not react, so the point has to lie in every ScrollView
    // above, not only the nearest.
    for (const Node* n = getParent(); n; n = n->getParent())
        if (auto* sv = dynamic_cast<const ScrollView*>(n))
            if (!sv->viewRectInWorld().containsPoint(worldPoint)) return false;
    return true;
}

// Leaving the scene drops the press without a callback; press(false) still puts the scale back, so
// the button does not return enlarged.
void Button::onExit() {
    Node::onExit();
    touching_ = false;
    press(false);
}

void Button::cancelPress() {
    if (!touching_) return;
    // Cleared before the callback, so a nested cancelPress() does nothing.
    touching_ = false;
    press(false);
    emit(TouchPhase::Cancelled);
}

void Button::press(bool on) {
    pressed_ = on;
    if (!pressAction_) return;
    // Moves inside the button call press(true) again and again; without zoomed_, a second call at
    // zoom_ 0.1 would save 1.1 as the base and grow to 1.2.
    if (on && !zoomed_) {
        baseScaleX_ = getScaleX();
        baseScaleY_ = getScaleY();
        setScale(baseScaleX_ + zoom_, baseScaleY_ + zoom_);
        zoomed_ = true;
    } else if (!on && zoomed_) {
        setScale(baseScaleX_, baseScaleY_);
        zoomed_ = false;
    }
}

void Button::emit(TouchPhase phase) {
    if (callback_) {
        Callback cb = callback_;  // the callback may replace itself
        cb(this, phase);
    }
}

ScrollView* Button::enclosingScrollView() const {
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* sv = dynamic_cast<ScrollView*>(n)) return sv;
    return nullptr;
}

}  // namespace eng
