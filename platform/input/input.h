// Touch and key listeners. Touches arrive in design space (GL coordinates, y up).
#pragma once
#include <functional>

#include "platform/core/ref.h"
#include "platform/math/geometry.h"

namespace eng {

class Node;

class Touch {
public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    // Distinguishes one press of a finger from the next press of the same finger.
    unsigned long serial() const { return serial_; }

    // Engine side.
    Touch(int id, Vec2 at, unsigned long serial = 0)
        : id_(id), serial_(serial), location_(at), previous_(at), start_(at) {}
    void moveTo(Vec2 p) { previous_ = location_; location_ = p; }

private:
    int id_;
    unsigned long serial_;
    Vec2 location_, previous_, start_;
};

// One finger at a time. onBegan returns whether the listener claims the touch; only a claiming
// listener gets that finger's moved, ended and cancelled. With swallowing on, a claimed touch
// reaches no listener behind it. A claiming listener always hears its touch end: a cancel goes to
// onEnded when there is no onCancelled (a let-go), and a finger that lifts while the listener is
// inactive (a screen pushed over it, its node paused) is cancelled for it as soon as it is active
// again, at the point where it last saw the finger.
class TouchListener : public Ref {
public:
    static TouchListener* create();
    std::function<bool(Touch*)> onBegan;
    std::function<void(Touch*)> onMoved;
    std::function<void(Touch*)> onEnded;
    std::function<void(Touch*)> onCancelled;
    void setSwallowTouches(bool s) { swallow_ = s; }
    bool isSwallowTouches() const { return swallow_; }
    Node* owner() const { return owner_; }

    // Engine side.
    void setOwner(Node* n) { owner_ = n; }

private:
    TouchListener() = default;
    bool swallow_ = false;
    Node* owner_ = nullptr;
};

// Key codes as the engine reports them (not Android's own numbers); the game tests none of them.
enum class KeyCode { Back = 6, Menu = 15, Escape = 111, Unknown = 0 };

class KeyListener : public Ref {
public:
    static KeyListener* create();
    std::function<void(int keyCode)> onReleased;
    std::function<void(int keyCode)> onPressed;
    Node* owner() const { return owner_; }
    void setOwner(Node* n) { owner_ = n; }

private:
    KeyListener() = default;
    Node* owner_ = nullptr;
};

}  // namespace eng
