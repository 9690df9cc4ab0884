#include "platform/action/action_manager.h"

#include <algorithm>

#include "platform/director/director.h"
#include "platform/scene/node.h"

namespace eng {

void advanceActions(Ticks dt) { ActionManager::advance(dt); }
void resetActions() { ActionManager::reset(); }

void ActionManager::add(Node* node, Action* action) {
    action->retain();
    node->actions_.push_back({action, Director::getInstance()->frameCount()});
    if (node->actionSlot_ < 0) {
        node->actionSlot_ = long(order_.size());
        order_.push_back(node);
    }
    action->startWithTarget(node);
}

void ActionManager::removeNode(Node* node) {
    stopAll(node);
    const long slot = node->actionSlot_;
    if (slot >= 0 && size_t(slot) < order_.size() && order_[size_t(slot)] == node) {
        order_[size_t(slot)] = nullptr;
        orderDirty_ = true;
    }
    node->actionSlot_ = -1;
}

void ActionManager::stopAll(Node* node) {
    // Releasing an action may free the last owner of the node (a closure holding it): keep the
    // node alive to the end, unless it is already being destroyed.
    const bool guard = node->referenceCount() > 0;
    if (guard) node->retain();
    for (size_t i = 0; i < node->actions_.size(); ++i) {
        Action* a = node->actions_[i].action;
        if (!a) continue;
        node->actions_[i].action = nullptr;
        node->actionsDirty_ = true;
        a->stop();
        a->release();
    }
    if (!stepping_) compact(node);
    if (guard) node->release();
}

void ActionManager::stop(Node* node, Action* action) {
    for (auto& e : node->actions_) {
        if (e.action != action) continue;
        e.action = nullptr;
        node->actionsDirty_ = true;
        if (!stepping_) compact(node);
        action->stop();
        action->release();  // last: it may free the node
        return;
    }
}

void ActionManager::compact(Node* node) {
    if (!node->actionsDirty_) return;
    auto& v = node->actions_;
    v.erase(std::remove_if(v.begin(), v.end(), [](const Node::ActionEntry& e) { return !e.action; }), v.end());
    node->actionsDirty_ = false;
}

void ActionManager::advance(Ticks dt) {
    if (stepping_) return;  // never re-entered from inside a step
    if (orderDirty_) {
        order_.erase(std::remove(order_.begin(), order_.end(), nullptr), order_.end());
        for (size_t i = 0; i < order_.size(); ++i) order_[i]->actionSlot_ = long(i);
        orderDirty_ = false;
    }
    const long frame = Director::getInstance()->frameCount();
    stepping_ = true;
    struct Done {
        ~Done() { stepping_ = false; }  // also when a closure throws
    } done;
    const size_t nodes = order_.size();  // nodes listed during the frame only hold new actions
    for (size_t i = 0; i < nodes; ++i) {
        Node* node = order_[i];
        if (!node || node->actions_.empty() || !node->isActive()) continue;
        node->retain();  // a closure may remove the node from its parent
        compact(node);
        // While actions step nothing shrinks the list (stopped entries only become nullptr), and
        // actions started meanwhile go to its end: the first `count` entries stay in place.
        const size_t count = node->actions_.size();
        for (size_t j = 0; j < count; ++j) {
            Action* a = node->actions_[j].action;
            if (!a || node->actions_[j].startFrame >= frame) continue;
            if (!node->isActive()) break;  // a closure paused the node or took it off the stage
            a->retain();  // alive until its step returns, even if a closure stops it
            a->advance(dt);
            if (a->isDone() && node->actions_[j].action == a) {
                node->actions_[j].action = nullptr;
                node->actionsDirty_ = true;
                a->release();
            }
            a->release();
        }
        compact(node);
        node->release();
    }
}

void ActionManager::reset() {
    // Nodes freed on the way clear their own entries.
    for (size_t i = 0; i < order_.size(); ++i)
        if (order_[i]) stopAll(order_[i]);
    for (Node* n : order_)
        if (n) n->actionSlot_ = -1;
    order_.clear();
    orderDirty_ = false;
}

// --- Node's action methods --------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    ActionManager::add(this, action);
    return action;
}

void Node::stopAllActions() { ActionManager::stopAll(this); }

void Node::stopAction(Action* action) {
    if (action) ActionManager::stop(this, action);
}

void Node::stopActionByTag(int tag) {
    for (const auto& e : actions_) {
        if (e.action && e.action->getTag() == tag) {
            ActionManager::stop(this, e.action);
            return;
        }
    }
}

Action* Node::getActionByTag(int tag) const {
    for (const auto& e : actions_)
        if (e.action && !e.action->isDone() && e.action->getTag() == tag) return e.action;
    return nullptr;
}

int Node::getNumberOfRunningActions() const {
    int n = 0;
    for (const auto& e : actions_)
        if (e.action && !e.action->isDone()) ++n;
    return n;
}

}  // namespace eng
