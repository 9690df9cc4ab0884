/*
 * Keeps the scene tree and answers questions from it: who owns whom, what is on stage, where a
 * node lies, what is drawn first and what hides it. A parent holds one reference to each child,
 * while parent_ is a plain back pointer, cleared when the two part. Entering and leaving the stage
 * run down through the subtree. New children are appended unsorted, and a dirty flag puts off the
 * sort until getChildren is called. The counters have no lock, so the tree must be used from one
 * thread.
 */
#include "platform/scene/node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/action/action_manager.h"
#include "platform/action/actions.h"
#include "platform/scene/nodes.h"
#include "platform/util/runtime.h"

namespace eng {

namespace {
long g_liveNodes = 0;
// Raised on each add and each change of z, so no two children tie in the sort.
unsigned long g_nextArrival = 0;

float radians(float deg) { return deg * std::numbers::pi_v<float> / 180.0f; }
}  // namespace

Node::Node() { ++g_liveNodes; }

Node::~Node() {
    ActionManager::removeNode(this);
    unscheduleAll();
    // The listener table is keyed by node address, so the entry must be gone before the address
    // can be used again.
    removeAllListeners();
    for (Node* c : children_) {
        // A child that is held elsewhere outlives this node, and must not keep a pointer to it.
        c->parent_ = nullptr;
        c->release();
    }
    children_.clear();
    --g_liveNodes;
}

Node* Node::create() {
    Node* n = new (std::nothrow) Node();
    if (!n) return nullptr;
    if (!n->init()) {
        n->release();
        return nullptr;
    }
    // A caller that keeps the node must retain it or add it to a parent, which does so.
    n->autorelease();
    return n;
}

long Node::liveCount() { return g_liveNodes; }

void Node::setLocalZOrder(int z) {
    if (z == localZ_) return;
    localZ_ = z;
    // A re-ordered child goes behind its new equals' arrivals, as if just added at that z.
    arrival_ = ++g_nextArrival;
    if (parent_) parent_->childrenDirty_ = true;
}

// --- tree -----------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

// A null child gets a stand-by tag here only so that the call reaches the full form, which logs
// it.
void Node::addChild(Node* child, int localZ) { addChild(child, localZ, child ? child->tag_ : -1); }

void Node::addChild(Node* child, int localZ, int tag) {
    if (!child) {
        log("node", LogLevel::Error, "addChild: null child ignored");
        return;
    }
    if (child->parent_) {
        log("node", LogLevel::Error, "addChild: the node already has a parent; ignored");
        return;
    }
    // A cycle would make every walk up to the root, such as getScene, run forever.
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child) {
            log("node", LogLevel::Error, "addChild: a node cannot hold itself or an ancestor; ignored");
            return;
        }
    }
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZ;
    child->tag_ = tag;
    child->arrival_ = ++g_nextArrival;
    children_.push_back(child);
    childrenDirty_ = true;
    // Comes last, so that an onEnter override finds the child fully linked. Under a parent that is
    // off stage, the child enters when the parent does.
    if (running_) child->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    // Exit and cleanup run while the child is still linked, so their overrides can reach the
    // parent.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // An onExit override may already have moved the child elsewhere.
    if (child->parent_ != this) return;
    // Looked up only now, since those overrides may have changed or re-sorted the list.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Node*> old;
    // Children added by an exit override land in the emptied list and stay, without disturbing the
    // loop.
    old.swap(children_);
    for (Node* c : old) {
        if (c->running_) c->onExit();
        if (cleanup) c->cleanup();
        c->parent_ = nullptr;
        c->release();
    }
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    // Lowest z first, then earliest arrival: (z 0, arrival 5), (0, 3), (-1, 9) become 9, 3, 5.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

// Looks at direct children only; among equal tags the first in sorted order wins.
Node* Node::getChildByTag(int tag) const {
    for (Node* c : getChildren())
        if (c->tag_ == tag) return c;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : getChildren())
        if (c->name_ == name) return c;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // Null when the topmost node is no Scene, as in a detached subtree.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// --- lifecycle ------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter: a child added by an override then enters at once in addChild,
    // and the running_ test below keeps it from entering twice.
    running_ = true;
    // A copy: an onEnter override may add or remove children.
    std::vector<RefPtr<Node>> kids(getChildren().begin(), getChildren().end());
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onExit() {
    std::vector<RefPtr<Node>> kids(getChildren().begin(), getChildren().end());
    // Children leave first, while this node still counts as running; one that a sibling's override
    // has removed is passed over.
    for (auto& c : kids)
        if (c->parent_ == this && c->running_) c->onExit();
    running_ = false;
}

void Node::pause() { paused_ = true; }
void Node::resume() { paused_ = false; }

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids) c->cleanup();
}

// --- transforms -----------------------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
    const float rx = radians(rotX_), ry = radians(rotY_);
    // Clockwise, y up: the node's x axis turns by the Y angle, its y axis by the X angle
    // (equal angles are a plain rotation, different ones a skew).
    Affine m;
    // At 90 degrees and scale 1 this gives a = 0, b = -1, so the point (1, 0) goes to (0, -1), a
    // clockwise turn.
    m.a = scaleX_ * std::cos(ry);
    m.b = -scaleX_ * std::sin(ry);
    m.c = scaleY_ * std::sin(rx);
    m.d = scaleY_ * std::cos(rx);
    const Vec2 anchorPts(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    Vec2 origin = position_;
    if (ignoreAnchor_) origin += anchorPts;  // the position is the bottom-left corner
    // Places the anchor point on origin: a plain 100 by 50 node at (10, 20) with anchor 0.5, 0.5
    // gets the offset (-40, -5), or (10, 20) when the anchor is ignored.
    m.tx = origin.x - (m.a * anchorPts.x + m.c * anchorPts.y);
    m.ty = origin.y - (m.b * anchorPts.x + m.d * anchorPts.y);
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    // The innermost transform must be applied first, then each parent's in turn.
    for (const Node* p = parent_; p; p = p->parent_) m = m.then(p->nodeToParentTransform());
    return m;
}

// With a scale of 0 on the way up there is no inverse, and the identity leaves world points
// unchanged.
Affine Node::worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- drawing order --------------------------------------------------------------------------

namespace {
// Relies on the children being sorted: those with negative z form the front of the list and come
// before their parent, the rest after it. Children at -1, 0 and 2 give -1, n, 0, 2. Invisible
// nodes are included.
void collectDrawOrder(Node* n, std::vector<Node*>& out) {
    const auto& kids = n->getChildren();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) collectDrawOrder(kids[i], out);
    out.push_back(n);
    for (; i < kids.size(); ++i) collectDrawOrder(kids[i], out);
}
}  // namespace

void Node::visitInDrawOrder(Node* root, const std::function<void(Node*)>& fn) {
    if (!root) return;
    std::vector<Node*> order;
    collectDrawOrder(root, order);
    // Stable, so nodes with equal global z keep the tree order just collected.
    std::stable_sort(order.begin(), order.end(),
                     [](const Node* a, const Node* b) { return a->getGlobalZOrder() < b->getGlobalZOrder(); });
    // Keep every visited node alive for the walk: fn may remove nodes.
    std::vector<RefPtr<Node>> hold(order.begin(), order.end());
    for (Node* n : order) fn(n);
}

namespace {
std::string describe(const Node* n) {
    if (!n->getName().empty()) return "\"" + n->getName() + "\"";
    const std::string p = n->pictureName();
    return p.empty() ? "a node" : p;
}
}  // namespace

// Reports the nearest cause, from the node upwards, and for one node the first that applies. The
// result is empty when none of these hides it; its place on the surface is not looked at.
std::string hiddenBy(const Node* node) {
    for (const Node* n = node; n; n = n->getParent()) {
        const char* how = !n->isVisible()                              ? "set invisible"
                          : n->getOpacity() == 0                       ? "at opacity 0"
                          : n->getScaleX() == 0 || n->getScaleY() == 0 ? "scaled to 0"
                                                                       : nullptr;
        if (how) return n == node ? std::string(how) : "inside " + describe(n) + ", which is " + how;
    }
    return "";
}

// Axis-aligned, so a turned node gets a box larger than itself: 10 by 10 at 45 degrees spans about
// 14.1 each way.
Rect worldBox(const Node* node) {
    const Size cs = node->getContentSize();
    return node->nodeToWorldTransform().applyToRect(Rect(0, 0, cs.width, cs.height));
}

bool boxOnSurface(const Rect& box, const Rect& s) {
    // A box without area is judged by its corner alone, edges included. One with area must truly
    // overlap: on a surface from 0 to 100, a box starting at x = 100 is off, while an empty one
    // there is on.
    if (box.size.width <= 0 || box.size.height <= 0)
        return box.minX() >= s.minX() && box.minX() <= s.maxX() && box.minY() >= s.minY() && box.minY() <= s.maxY();
    return box.minX() < s.maxX() && box.maxX() > s.minX() && box.minY() < s.maxY() && box.maxY() > s.minY();
}

}  // namespace eng
