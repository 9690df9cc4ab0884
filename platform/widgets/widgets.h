// Button and vertical scroll view widgets.
#pragma once
#include <functional>
#include <string>

#include "platform/action/actions.h"
#include "platform/scene/nodes.h"

namespace eng {

class TouchListener;
class Touch;
class ScrollView;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// A picture button. It hit-tests itself in world space (its content rectangle; it and all its
// ancestors visible; inside the view rectangle of any enclosing scroll view) and listens through
// its own touch listener at scene-graph priority, swallowing by default. One finger at a time.
// Ended is reported only when the finger is lifted on the button; a lift elsewhere reports
// Cancelled, and so does a press withdrawn by a scroll view that starts to scroll. The pressed
// look (highlight, press zoom when enabled) follows the finger on and off the button.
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
    // Leaving the stage (also when a pushed scene covers this one) drops a press in progress
    // without a report: its finger's end will not reach the button.
    void onExit() override;
    // The pressed picture while the finger holds the button, when it has one.
    std::string pictureName() const override { return pressed_ && !pressedFile_.empty() ? pressedFile_ : normal_; }

    // Engine side: a scroll view withdraws the press when a drag scrolls.
    void cancelPress();

protected:
    Button();
    ~Button() override;

private:
    friend class ScrollView;
    void press(bool on);
    void emit(TouchPhase phase);
    ScrollView* enclosingScrollView() const;
    std::string normal_, pressedFile_;
    Callback callback_;
    TouchListener* listener_ = nullptr;
    float zoom_ = 0.1f, baseScaleX_ = 1, baseScaleY_ = 1;
    bool pressAction_ = false, enabled_ = true, pressed_ = false, zoomed_ = false;
    bool touching_ = false;  // a finger went down on the button and its press was not withdrawn
    int touchId_ = -1;
};

// Vertical scroll view. Content size is the view size; children added with addChild go into the
// inner container (anchor (0, 0), bottom-left at (0, y) in the view), which is never smaller than
// the view; a new container shows its top, and a resize keeps the top edge where it was. Scroll
// percent: 0 with the container's top at the view's top, 100 with its bottom at the view's bottom,
// beyond while bouncing.
//
// Dragging: a finger that goes down inside the view (on a child button or not) scrolls the list
// once it has moved kDragThreshold units vertically; the container then follows the finger, and
// the press of the child button it went down on is withdrawn (the button reports Cancelled). No
// inertia. With bounce on, a drag may pull the container past its ends at half rate and it glides
// back in kBounceSeconds after the lift; with bounce off it stops at the ends. A finger going down
// stops an automatic scroll. Every move of the container reports ContainerMoved then Scrolling;
// reaching an end reports ScrollToTop or ScrollToBottom; a glide back starts with BounceTop or
// BounceBottom; the end of a drag, an automatic scroll or a glide reports ScrollingEnded.
class ScrollView : public Node {
public:
    enum class Event { ScrollToTop, ScrollToBottom, Scrolling, BounceTop, BounceBottom, ContainerMoved, ScrollingEnded };
    using Callback = std::function<void(ScrollView* sender, Event e)>;
    static constexpr float kDragThreshold = 10;
    static constexpr float kBounceSeconds = 0.25f;
    static ScrollView* create();
    bool init() override;
    // Into the inner container (hides Node::addChild for a ScrollView pointer).
    void addChild(Node* child) { addItem(child); }
    void addChild(Node* child, int localZ) { addItem(child, localZ); }
    void addChild(Node* child, int localZ, int tag);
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
    // Leaving the stage forgets the finger being tracked (its end will not arrive).
    void onExit() override;

protected:
    ScrollView() = default;
    ~ScrollView() override;

private:
    friend class Button;
    float minInnerY() const;  // container y with its top at the view's top (<= 0)
    void applyInnerSize();
    void setInnerY(float y);
    void report(Event e);
    void autoScrollTo(float y, float seconds, bool bounce);
    void stopAutoScroll();
    void autoStep();
    bool beginTrack(Touch* t, Button* child);
    void moveTrack(Touch* t);
    void endTrack(Touch* t);
    bool visibleChain() const;
    Node* inner_ = nullptr;
    TouchListener* listener_ = nullptr;
    Callback callback_;
    Size requested_;
    bool bounce_ = false, scrollBar_ = true;
    // Finger being tracked.
    bool tracking_ = false, dragging_ = false;
    int trackId_ = -1;
    unsigned long trackSerial_ = 0;
    Vec2 start_;
    float lastY_ = 0;  // finger's y in this node's space at the last applied move
    RefPtr<Button> pressedChild_;
    // Automatic scroll (scrollTo..., glide back).
    bool autoRunning_ = false;
    float autoFrom_ = 0, autoTo_ = 0;
    Ticks autoTotal_ = 0, autoElapsed_ = 0;
};

}  // namespace eng
