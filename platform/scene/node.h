// Scene-graph node: geometry, tree, lifecycle, actions, timers and input listeners.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/math/geometry.h"

namespace eng {

class Action;
class Scene;
class TouchListener;
class KeyListener;

using TimerFn = std::function<void(float dt)>;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init() { return true; }

    // Number of Node objects alive in the process (tests prove that a replaced scene is freed).
    static long liveCount();

    // --- geometry -----------------------------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size getContentSize() const { return contentSize_; }
    // Layers position their bottom-left corner; the anchor then only sets the centre of scaling.
    void setIgnoreAnchorForPosition(bool v) { ignoreAnchor_ = v; }
    bool isIgnoreAnchorForPosition() const { return ignoreAnchor_; }

    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }  // the x scale
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise. setRotation sets both skew angles; X and Y may then differ.
    void setRotation(float deg) { rotX_ = rotY_ = deg; }
    float getRotation() const { return rotX_; }
    void setRotationX(float deg) { rotX_ = deg; }
    void setRotationY(float deg) { rotY_ = deg; }
    float getRotationX() const { return rotX_; }
    float getRotationY() const { return rotY_; }

    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setOpacity(uint8_t o) { opacity_ = o; }  // stored exactly: game state lives in it
    uint8_t getOpacity() const { return opacity_; }
    void setColor(Color3 c) { color_ = c; }
    Color3 getColor() const { return color_; }
    void setFlippedX(bool f) { flipX_ = f; }
    bool isFlippedX() const { return flipX_; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedY() const { return flipY_; }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    void setGlobalZOrder(float z) { globalZ_ = z; }  // drawing only
    float getGlobalZOrder() const { return globalZ_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }

    // --- tree ---------------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int localZ);
    void addChild(Node* child, int localZ, int tag);
    // cleanup stops the child's actions and timers (subtree) before it is released.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    Node* getParent() const { return parent_; }
    // Sorted by local z-order, order of arrival among equals.
    const std::vector<Node*>& getChildren() const;
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    size_t getChildrenCount() const { return children_.size(); }
    Scene* getScene() const;  // the scene at the root of this node's tree, or nullptr

    // --- lifecycle ----------------------------------------------------------------------
    // Running: in the tree of the director's running (or fading-in) scene.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Explicit pause of this node only: its actions, timers and listeners stop.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Actions, timers and listeners of this node are live when running and not paused.
    bool isActive() const { return running_ && !paused_; }
    // Stops every action and timer of this node and its subtree.
    virtual void cleanup();

    // --- transforms ---------------------------------------------------------------------
    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // Content rectangle through this node's own transform, axis-aligned, in the parent's space.
    Rect getBoundingBox() const;

    // --- actions ------------------------------------------------------------------------
    // Starts the action on this node (retained until done or stopped). Returns the action.
    Action* runAction(Action* action);
    // Cancels every action of this node, pending closures included. Safe from inside one of them.
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    int getNumberOfRunningActions() const;
    // fn(action) for each action of this node still running (top level, in the order started).
    void visitRunningActions(const std::function<void(Action*)>& fn) const;

    // --- timers -------------------------------------------------------------------------
    // Time counts only while the node is active. Timers due in one frame fire in the order they
    // were scheduled. Scheduling a once-timer again while one is pending adds a second,
    // independent call. The key names the timer for unschedule (one key may name several).
    void scheduleOnce(TimerFn fn, float delay, const std::string& key);
    // Calls at delay, delay+interval, delay+2*interval, ... ; repeat = number of calls after the
    // first (kRepeatForever for no end).
    void schedule(TimerFn fn, float interval, unsigned repeat, float delay, const std::string& key);
    void schedule(TimerFn fn, float interval, const std::string& key) {
        schedule(std::move(fn), interval, kRepeatForever, interval, key);
    }
    void unschedule(const std::string& key);  // safe from inside the timer's own call
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // --- input --------------------------------------------------------------------------
    // Listeners belong to this node (scene-graph priority: front-most in drawing order first)
    // and pause with it. Retained until removed or the node is destroyed.
    void addTouchListener(TouchListener* l);
    void addKeyListener(KeyListener* l);
    void removeListener(Ref* l);
    void removeAllListeners();

    // --- drawing (shots) ----------------------------------------------------------------
    // Picture (or kind) shown for this node in a shot: sprites give their image file.
    virtual std::string pictureName() const { return std::string(); }
    // Calls fn for every node under (and including) root in drawing order, back to front: a
    // node's children with local z < 0, the node, its other children; then the whole list is
    // stably sorted by global z-order. Hidden nodes are visited too (callers test visibility).
    static void visitInDrawOrder(Node* root, const std::function<void(Node*)>& fn);

protected:
    Node();
    ~Node() override;
    void sortChildrenIfNeeded() const;

private:
    friend class Director;
    friend class ActionManager;
    // What a frame's action steps read of every node comes first, beside the reference count.
    bool running_ = false, paused_ = false;
    Vec2 position_;
    // The node's run of entries in the action manager's array (-1 when it has none), how many of
    // its actions wait to join the run at the next frame, and its place in the node order.
    long actionSlot_ = -1;
    unsigned actionCount_ = 0, pendingActions_ = 0;
    unsigned long actionKey_ = 0;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotX_ = 0, rotY_ = 0, globalZ_ = 0;
    bool visible_ = true, flipX_ = false, flipY_ = false, ignoreAnchor_ = false;
    uint8_t opacity_ = 255;
    Color3 color_;
    int localZ_ = 0, tag_ = -1;
    unsigned long arrival_ = 0;
    std::string name_;
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
};

// --- in sight ------------------------------------------------------------------------------
// What hides the node from sight: "" when it and every ancestor are visible, above opacity 0 and
// not scaled to 0; else how ("set invisible", or "inside X, which is scaled to 0").
std::string hiddenBy(const Node* node);
// The node's content box in world space (design units).
Rect worldBox(const Node* node);
// A box overlapping the surface rectangle; a box with no area (a particle system) is a point that
// the surface holds.
bool boxOnSurface(const Rect& box, const Rect& surface);

}  // namespace eng
