#include "platform/action/action_manager.h"

#include <algorithm>

#include "platform/director/director.h"
#include "platform/scene/node.h"

namespace eng {

void advanceActions(Ticks dt) { ActionManager::advance(dt); }
void resetActions() { ActionManager::reset(); }

namespace {
// Entries ahead of the one stepping whose action and node are fetched early: the frame reads
// the entries in order while what they point at is spread over the heap. Below kFetchFrom
// entries everything a frame reads stays in the cache anyway.
constexpr size_t kFetchAhead = 8, kFetchFrom = 64;
}  // namespace

void ActionManager::add(Node* node, Action* action) {
    action->retain();
    const Entry e{node, action, Director::getInstance()->frameCount()};
    if (node->actionKey_ < keyFloor_) node->actionKey_ = nextKey_++;  // first action: last in order
    const unsigned long key = node->actionKey_;
    bool placed = false;
    if (node->pendingActions_ == 0) {
        if (node->actionSlot_ < 0) {
            if (key > lastKey_) {  // its place is at the end: a new run
                node->actionSlot_ = long(entries_.size());
                node->actionCount_ = 1;
                entries_.push_back(e);
                lastKey_ = key;
                placed = true;
            }
        } else {
            const size_t end = size_t(node->actionSlot_) + node->actionCount_;
            if (entries_[end - 1].action == nullptr) {  // an empty place at the end of its run
                entries_[end - 1] = e;
                placed = true;
            } else if (end == entries_.size()) {  // its run is the last one
                entries_.push_back(e);
                ++node->actionCount_;
                placed = true;
            }
        }
    }
    if (!placed) {
        pending_.push_back({e, key, pending_.size()});
        ++node->pendingActions_;
        dirty_ = true;
    }
    action->startWithTarget(node);
}

template <class Fn>
void ActionManager::forEachEntry(const Node* node, Fn fn) {
    // By index, reading the run's place each time: what fn releases may start or stop others.
    for (size_t k = 0; node->actionSlot_ >= 0 && k < node->actionCount_; ++k) {
        const size_t i = size_t(node->actionSlot_) + k;
        if (i >= entries_.size()) break;
        if (fn(entries_[i])) return;
    }
    for (size_t k = 0; node->pendingActions_ > 0 && k < pending_.size(); ++k)
        if (pending_[k].entry.node == node && fn(pending_[k].entry)) return;
}

void ActionManager::removeNode(Node* node) {
    stopAll(node);
    forEachEntry(node, [](Entry& e) {
        e.node = nullptr;
        return false;
    });
    node->actionSlot_ = -1;
    node->actionCount_ = node->pendingActions_ = 0;
    dirty_ = true;
}

void ActionManager::stopAll(Node* node) {
    // Releasing an action may free the last owner of the node (a closure holding it): keep the
    // node alive to the end, unless it is already being destroyed.
    const bool guard = node->referenceCount() > 0;
    if (guard) node->retain();
    forEachEntry(node, [](Entry& e) {
        Action* a = e.action;
        if (!a) return false;
        e.action = nullptr;  // e is not read again: a release may move the array
        dirty_ = true;
        a->stop();
        a->release();
        return false;
    });
    if (guard) node->release();
}

void ActionManager::stop(Node* node, Action* action) {
    forEachEntry(node, [action](Entry& e) {
        if (e.action != action) return false;
        e.action = nullptr;
        dirty_ = true;
        action->stop();
        action->release();  // last: it may free the node
        return true;
    });
}

void ActionManager::compact() {
    // Pending entries go to the end of their node's run (making one where the node has none), in
    // the order they were started; runs with nothing left go.
    std::sort(pending_.begin(), pending_.end(),
              [](const Pending& a, const Pending& b) { return a.key != b.key ? a.key < b.key : a.seq < b.seq; });
    spare_.clear();
    size_t p = 0;
    auto placeRun = [](Node* node, size_t start) {
        const size_t count = spare_.size() - start;
        node->actionSlot_ = count ? long(start) : -1;
        node->actionCount_ = unsigned(count);
        node->pendingActions_ = 0;
    };
    auto takePending = [&](unsigned long key) {  // those of this key, the node's run begun
        for (; p < pending_.size() && pending_[p].key == key; ++p)
            if (pending_[p].entry.action) spare_.push_back(pending_[p].entry);
    };
    auto pendingBefore = [&](unsigned long key) {  // nodes with no run, up to this key
        while (p < pending_.size() && pending_[p].key < key) {
            Node* node = pending_[p].entry.node;  // nullptr when the node is gone
            const size_t start = spare_.size();
            takePending(pending_[p].key);
            if (node) placeRun(node, start);
        }
    };
    for (size_t i = 0; i < entries_.size();) {
        Node* node = entries_[i].node;
        size_t end = i + 1;
        if (!node) {  // a node that is gone
            i = end;
            continue;
        }
        while (end < entries_.size() && entries_[end].node == node) ++end;
        pendingBefore(node->actionKey_);
        const size_t start = spare_.size();
        for (size_t j = i; j < end; ++j)
            if (entries_[j].action) spare_.push_back(entries_[j]);
        takePending(node->actionKey_);
        placeRun(node, start);
        i = end;
    }
    pendingBefore(~0UL);
    lastKey_ = spare_.empty() ? 0 : spare_.back().node->actionKey_;
    entries_.swap(spare_);
    pending_.clear();
    dirty_ = false;
}

void ActionManager::advance(Ticks dt) {
    if (stepping_) return;  // never re-entered from inside a step
    if (dirty_) compact();
    const long frame = Director::getInstance()->frameCount();
    stepping_ = true;
    // The node whose run is stepping is held: a closure may remove it from its parent.
    Node* held = nullptr;
    struct Done {
        Node*& held;
        ~Done() {  // also when a closure throws
            stepping_ = false;
            if (held) held->release();
        }
    } done{held};
    // Entries added during the frame (new nodes, or room at the end of a run) lie beyond n or
    // were started in this frame. While actions step the array never shrinks.
    const size_t n = entries_.size();
    const bool fetch = n >= kFetchFrom;
    for (size_t i = 0; i < n; ++i) {
        if (fetch && i + kFetchAhead < n) {
            __builtin_prefetch(entries_[i + kFetchAhead].action);
            __builtin_prefetch(entries_[i + kFetchAhead].node);
        }
        if (held && entries_[i].node != held) {
            Node* h = held;
            held = nullptr;
            h->release();  // may free it, and with it what entry i holds
        }
        Action* a = entries_[i].action;
        if (!a || entries_[i].startFrame >= frame) continue;
        Node* node = entries_[i].node;
        if (!node->isActive()) continue;  // paused, off the stage, or a closure made it so
        if (node != held) {
            node->retain();
            held = node;
        }
        a->retain();  // alive until its step returns, even if a closure stops it
        a->advance(dt);
        if (a->isDone() && entries_[i].action == a) {
            entries_[i].action = nullptr;
            dirty_ = true;
            a->release();
        }
        a->release();
    }
}

void ActionManager::reset() {
    // Nodes freed on the way clear their own entries.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].action) stopAll(entries_[i].node);
    for (size_t i = 0; i < pending_.size(); ++i)
        if (pending_[i].entry.action) stopAll(pending_[i].entry.node);
    auto forget = [](Node* n) {
        if (!n) return;
        n->actionSlot_ = -1;
        n->actionCount_ = n->pendingActions_ = 0;
    };
    for (const Entry& e : entries_) forget(e.node);
    for (const Pending& p : pending_) forget(p.entry.node);
    pending_.clear();
    keyFloor_ = nextKey_;  // every node's next action starts a new order
    lastKey_ = 0;
    if (stepping_) {  // from a closure: the frame walks on over empty entries
        for (Entry& e : entries_) e = {nullptr, nullptr, 0};
        dirty_ = true;
        return;
    }
    entries_.clear();
    dirty_ = false;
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
    Action* found = nullptr;
    ActionManager::forEachEntry(this, [&](const ActionManager::Entry& e) {
        if (e.action && e.action->getTag() == tag) found = e.action;
        return found != nullptr;
    });
    if (found) ActionManager::stop(this, found);
}

Action* Node::getActionByTag(int tag) const {
    Action* found = nullptr;
    ActionManager::forEachEntry(this, [&](const ActionManager::Entry& e) {
        if (e.action && !e.action->isDone() && e.action->getTag() == tag) found = e.action;
        return found != nullptr;
    });
    return found;
}

void Node::visitRunningActions(const std::function<void(Action*)>& fn) const {
    std::vector<Action*> running;
    ActionManager::forEachEntry(this, [&](const ActionManager::Entry& e) {
        if (e.action && !e.action->isDone()) running.push_back(e.action);
        return false;
    });
    for (Action* a : running) fn(a);
}

int Node::getNumberOfRunningActions() const {
    int n = 0;
    ActionManager::forEachEntry(this, [&](const ActionManager::Entry& e) {
        if (e.action && !e.action->isDone()) ++n;
        return false;
    });
    return n;
}

}  // namespace eng

namespace eng {

std::vector<Action*> runningPositionActions(const Node* node) {
    std::vector<Action*> out;
    if (!node) return out;
    node->visitRunningActions([&](Action* top) {
        top->visitLeaves([&](Action* leaf, bool now, bool) {
            if (now && leaf->kind() == Action::Kind::Position && leaf->getTarget() && !leaf->isDone())
                out.push_back(leaf);
        });
    });
    return out;
}

void MoveRecorder::enable(bool on) {
    on_ = on;
    pairs_.clear();
}

void MoveRecorder::setWhere(std::function<std::string(const Node*)> where) { where_ = std::move(where); }

void MoveRecorder::noteStart(Action* leaf) {
    const Node* node = leaf->getTarget();
    if (!node) return;
    bool other = false;
    for (Action* a : runningPositionActions(node)) {
        if (a == leaf) continue;
        if (a->together() || leaf->together()) return;
        other = true;
    }
    if (!other) return;
    std::string picture = node->pictureName();
    if (picture.empty()) picture = node->getName();
    pairs_.push_back({where_ ? where_(node) : std::string(), picture,
                      double(Director::getInstance()->frameCount()) / 60.0});
}

}  // namespace eng
