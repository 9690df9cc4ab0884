// Button and vertical scroll view widgets.
#pragma once
#include <functional>
#include <string>

#include "platform/scene/nodes.h"

namespace eng {

class TouchListener;
class ScrollView;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// A picture button. It hit-tests itself in world space (its content rectangle; it and all its
// ancestors visible; inside the view rectangle of any enclosing scroll view) and listens through
// its own touch listener at scene-graph priority. Ended is reported only when the finger is lifted
// on the button; a lift elsewhere reports Cancelled.
class Button : public Node {
public:
    using Callback = std::function<void(Button* sender, TouchPhase phase)>;
    static Button* create(const std::string& normal, const std::string& pressed = "");
    bool init(const std::string& normal, const std::string& pressed);
    using Node::init;
    void onTouch(Callback cb) { callback_ = std::move(cb); }
    void setZoomScale(float z) { zoom_ = z; }  // added to the scale while pressed
    float getZoomScale() const { return zoom_; }
    void setPressedActionEnabled(bool e) { pressAction_ = e; }
    bool isPressedActionEnabled() const { return pressAction_; }
    void setSwallowTouches(bool s);
    bool isSwallowTouches() const;
    void setEnabled(bool e) { enabled_ = e; }
    bool isEnabled() const { return enabled_; }
    bool isHighlighted() const { return pressed_; }
    void loadTextureNormal(const std::string& file);
    const std::string& getNormalFile() const { return normal_; }
    const std::string& getPressedFile() const { return pressedFile_; }
    bool hitTest(Vec2 worldPoint) const;
    std::string pictureName() const override { return normal_; }

    // Engine side: a scroll view withdraws the press when a drag scrolls.
    void cancelPress();

protected:
    Button();
    ~Button() override;

private:
    friend class ScrollView;
    void press(bool on);
    std::string normal_, pressedFile_;
    Callback callback_;
    TouchListener* listener_ = nullptr;
    float zoom_ = 0.1f, baseScaleX_ = 1, baseScaleY_ = 1;
    bool pressAction_ = false, enabled_ = true, pressed_ = false;
};

// Vertical scroll view. Content size is the view size; children added with addChild go into the
// inner container, whose height is never smaller than the view's. Scroll percent: 0 at the top,
// 100 at the bottom, beyond while bouncing.
class ScrollView : public Node {
public:
    enum class Event { ScrollToTop, ScrollToBottom, Scrolling, BounceTop, BounceBottom, ContainerMoved, ScrollingEnded };
    using Callback = std::function<void(ScrollView* sender, Event e)>;
    static ScrollView* create();
    bool init() override;
    void setContentSize(Size viewSize) override;
    void setInnerContainerSize(Size s);
    Size getInnerContainerSize() const;
    Node* getInnerContainer() const { return inner_; }
    void addItem(Node* child);  // into the inner container
    void addItem(Node* child, int localZ);
    void setBounceEnabled(bool b) { bounce_ = b; }
    bool isBounceEnabled() const { return bounce_; }
    void setScrollBarEnabled(bool b) { scrollBar_ = b; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    float getScrolledPercentVertical() const;
    void jumpToTop();
    void jumpToBottom();
    void jumpToPercentVertical(float percent);
    // At even speed over the given time.
    void scrollToTop(float seconds);
    void scrollToBottom(float seconds);
    void onEvent(Callback cb) { callback_ = std::move(cb); }
    // The view rectangle in world space (clips child buttons' hit tests).
    Rect viewRectInWorld() const;

protected:
    ScrollView() = default;
    ~ScrollView() override;

private:
    friend class Button;
    Node* inner_ = nullptr;
    TouchListener* listener_ = nullptr;
    Callback callback_;
    bool bounce_ = false, scrollBar_ = true;
};

}  // namespace eng
