// Intrusive reference counting with a per-frame autorelease pool.
//
// Factories (Sprite::create, moveTo, ...) return objects owned only by the pool; adding a node to a
// parent or running an action retains it. The director drains the pool at the end of every frame;
// tests outside the frame loop call drainAutoreleasePool().
#pragma once
#include <cstddef>
#include <new>
#include <utility>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    // Inline: the frame loop retains and releases every running action and its node.
    void retain() { ++refs_; }
    void release() {  // deletes at zero
        if (refs_ > 1) --refs_;
        else releaseLast();
    }
    Ref* autorelease();       // one release at the next drain
    unsigned referenceCount() const { return refs_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    void releaseLast();
    unsigned refs_ = 1;
};

void drainAutoreleasePool();

// Holds one retain on a Ref while alive.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }
    ~RefPtr() { if (p_) p_->release(); }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swapWith(*this); }
    void swapWith(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

// Allocates without throwing, runs init(); on success hands the object to the pool, on failure
// destroys it and returns nullptr. The factory shape every screen and level uses.
template <class T, class... Args>
T* createWithInit(Args&&... args) {
    T* p = new (std::nothrow) T();
    if (!p) return nullptr;
    if (p->init(std::forward<Args>(args)...)) {
        p->autorelease();
        return p;
    }
    p->release();
    return nullptr;
}

}  // namespace eng
