#include "platform/input/dispatcher.h"

#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/nodes.h"
#include "platform/util/runtime.h"

namespace eng {
namespace {

struct Listeners {
    std::vector<RefPtr<TouchListener>> touch;
    std::vector<RefPtr<KeyListener>> key;
};

struct Event {
    InputKind kind;
    int id;
    Vec2 at;
};

// A listener that claimed a finger, with the touch as that listener last saw it.
struct Claim {
    RefPtr<TouchListener> listener;
    Touch seen;
};

// One finger from its began to its end: the listeners that claimed it, front-most first.
struct Finger {
    Finger(int id, Vec2 at, unsigned long serial) : touch(id, at, serial) {}
    Touch touch;
    std::vector<Claim> claimed;
};

struct State {
    std::unordered_map<const Node*, Listeners> byNode;
    size_t touchCount = 0, keyCount = 0;
    std::map<int, std::shared_ptr<Finger>> fingers;
    // Fingers that ended while a listener that claimed them was inactive (under a pushed screen,
    // paused): that listener is owed their end.
    std::vector<Claim> owed;
    std::mutex queueLock;
    std::vector<Event> queue;
    std::vector<Node*> order;  // reused draw-order buffer
    unsigned long serial = 0;
};

State& state() {
    static State s;
    return s;
}

bool live(const TouchListener* l) { return l->owner() && l->owner()->isActive(); }
bool live(const KeyListener* l) { return l->owner() && l->owner()->isActive(); }

// The listeners of the running scene's nodes, front-most node first. They are fixed before any
// handler runs: listeners added meanwhile wait for the next event, removed ones are skipped.
template <class L>
std::vector<RefPtr<L>> candidates(Scene* running, std::vector<RefPtr<L>> Listeners::*kind) {
    State& s = state();
    s.order.clear();
    Node::visitInDrawOrder(running, [&s](Node* n) { s.order.push_back(n); });
    std::vector<RefPtr<L>> out;
    for (auto it = s.order.rbegin(); it != s.order.rend(); ++it) {
        auto found = s.byNode.find(*it);
        if (found == s.byNode.end()) continue;
        for (const auto& l : found->second.*kind) out.push_back(l);
    }
    return out;
}

void began(Scene* running, int id, Vec2 at) {
    State& s = state();
    auto finger = std::make_shared<Finger>(id, at, ++s.serial);
    s.fingers[id] = finger;  // a stale finger with the same id is forgotten
    if (s.touchCount == 0) return;
    for (const auto& l : candidates(running, &Listeners::touch)) {
        if (!live(l.get()) || !l->onBegan) continue;
        if (!l->onBegan(&finger->touch)) continue;
        finger->claimed.push_back(Claim{l, finger->touch});
        if (l->isSwallowTouches()) break;
    }
}

// A cancelled touch: to a listener with no cancel handler it is a let-go.
void cancel(TouchListener* l, Touch* t) {
    const auto& fn = l->onCancelled ? l->onCancelled : l->onEnded;
    if (fn) fn(t);
}

// The end of every claimed touch reaches its listener: one that was inactive when its finger
// ended gets it cancelled once it is active again, where it last saw the finger.
void payOwedEnds() {
    State& s = state();
    if (s.owed.empty()) return;
    std::vector<Claim> owed;
    owed.swap(s.owed);
    for (Claim& c : owed) {
        if (!c.listener->owner()) continue;  // removed, or its node is gone
        if (!live(c.listener.get())) {
            s.owed.push_back(std::move(c));
            continue;
        }
        c.seen.moveTo(c.seen.getLocation());
        cancel(c.listener.get(), &c.seen);
    }
}

void follow(InputKind kind, int id, Vec2 at, bool dropped = false) {
    State& s = state();
    auto found = s.fingers.find(id);
    if (found == s.fingers.end()) return;  // a finger nobody saw go down
    std::shared_ptr<Finger> finger = found->second;  // kept alive while its handlers run
    finger->touch.moveTo(at);
    const bool last = kind != InputKind::TouchMoved;
    if (last) s.fingers.erase(found);
    // Only began adds claims, so the list keeps its length while the handlers run.
    for (Claim& c : finger->claimed) {
        TouchListener* l = c.listener.get();
        if (dropped || !live(l)) {
            if (last && l->owner()) s.owed.push_back(c);
            continue;
        }
        c.seen = finger->touch;
        if (kind == InputKind::TouchMoved) {
            if (l->onMoved) l->onMoved(&finger->touch);
        } else if (kind == InputKind::TouchEnded) {
            if (l->onEnded) l->onEnded(&finger->touch);
        } else {
            cancel(l, &finger->touch);
        }
    }
}

void keyReleased(Scene* running, int code) {
    State& s = state();
    if (s.keyCount == 0) return;
    for (const auto& l : candidates(running, &Listeners::key))
        if (live(l.get()) && l->onReleased) l->onReleased(code);
}

void dropEmpty(State& s, const Node* n) {
    auto it = s.byNode.find(n);
    if (it != s.byNode.end() && it->second.touch.empty() && it->second.key.empty()) s.byNode.erase(it);
}

// Registers l on n unless it already belongs to a node.
template <class L>
void attach(Node* n, L* l, std::vector<RefPtr<L>>& list, size_t& count, const char* what) {
    if (!l) return;
    if (l->owner()) {
        if (l->owner() != n) log("input", LogLevel::Warn, std::string(what) + " listener already belongs to another node");
        return;
    }
    l->setOwner(n);
    list.emplace_back(l);
    ++count;
}

template <class L>
bool detach(Ref* l, std::vector<RefPtr<L>>& list, size_t& count) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() != l) continue;
        (*it)->setOwner(nullptr);
        list.erase(it);
        --count;
        return true;
    }
    return false;
}

}  // namespace

TouchListener* TouchListener::create() {
    auto* l = new TouchListener();
    l->autorelease();
    return l;
}

KeyListener* KeyListener::create() {
    auto* l = new KeyListener();
    l->autorelease();
    return l;
}

void Node::addTouchListener(TouchListener* l) {
    State& s = state();
    attach(this, l, s.byNode[this].touch, s.touchCount, "touch");
    dropEmpty(s, this);
}

void Node::addKeyListener(KeyListener* l) {
    State& s = state();
    attach(this, l, s.byNode[this].key, s.keyCount, "key");
    dropEmpty(s, this);
}

void Node::removeListener(Ref* l) {
    State& s = state();
    auto it = s.byNode.find(this);
    if (!l || it == s.byNode.end()) return;
    if (detach(l, it->second.touch, s.touchCount) || detach(l, it->second.key, s.keyCount)) dropEmpty(s, this);
}

void Node::removeAllListeners() {
    State& s = state();
    auto it = s.byNode.find(this);
    if (it == s.byNode.end()) return;
    // Moved out first: releasing a listener may destroy what its handlers captured.
    Listeners gone = std::move(it->second);
    s.byNode.erase(it);
    for (auto& l : gone.touch) l->setOwner(nullptr);
    for (auto& l : gone.key) l->setOwner(nullptr);
    s.touchCount -= gone.touch.size();
    s.keyCount -= gone.key.size();
}

void queueTouchEvent(InputKind kind, int id, Vec2 designPoint) {
    State& s = state();
    std::lock_guard<std::mutex> g(s.queueLock);
    s.queue.push_back(Event{kind, id, designPoint});
}

void queueKeyRelease(int keyCode) {
    State& s = state();
    std::lock_guard<std::mutex> g(s.queueLock);
    s.queue.push_back(Event{InputKind::KeyReleased, keyCode, Vec2()});
}

size_t queuedInputCount() {
    State& s = state();
    std::lock_guard<std::mutex> g(s.queueLock);
    return s.queue.size();
}

void dispatchQueuedInput(Scene* running, bool drop) {
    State& s = state();
    std::vector<Event> events;
    {
        std::lock_guard<std::mutex> g(s.queueLock);
        events.swap(s.queue);
    }
    if (drop || !running) {
        // No handler runs, but a finger that ends is still owed to the listeners that claimed it.
        for (const Event& e : events)
            if (e.kind == InputKind::TouchEnded || e.kind == InputKind::TouchCancelled) follow(e.kind, e.id, e.at, true);
        return;
    }
    RefPtr<Scene> keep(running);  // a handler may ask for a scene change, never free this one
    payOwedEnds();
    for (const Event& e : events) {
        switch (e.kind) {
            case InputKind::TouchBegan: began(running, e.id, e.at); break;
            case InputKind::TouchMoved:
            case InputKind::TouchEnded:
            case InputKind::TouchCancelled: follow(e.kind, e.id, e.at); break;
            case InputKind::KeyReleased: keyReleased(running, e.id); break;
        }
    }
}

void resetInput() {
    State& s = state();
    {
        std::lock_guard<std::mutex> g(s.queueLock);
        s.queue.clear();
    }
    s.fingers.clear();
    s.owed.clear();
    auto all = std::move(s.byNode);
    s.byNode.clear();
    for (auto& [node, ls] : all) {
        for (auto& l : ls.touch) l->setOwner(nullptr);
        for (auto& l : ls.key) l->setOwner(nullptr);
    }
    s.touchCount = s.keyCount = 0;
}

size_t touchListenerCount() { return state().touchCount; }
size_t keyListenerCount() { return state().keyCount; }

}  // namespace eng
