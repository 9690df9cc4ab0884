#include "platform/core/ref.h"

#include <vector>

#include "platform/util/runtime.h"

namespace eng {

namespace {
std::vector<Ref*>& pool() {
    static std::vector<Ref*> p;
    return p;
}
}  // namespace

Ref::~Ref() = default;

void Ref::releaseLast() {
    if (refs_ == 0) {
        // Over-release: report instead of freeing twice.
        log("ref", LogLevel::Error, "release of an object with no references");
        return;
    }
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    pool().push_back(this);
    return this;
}

void drainAutoreleasePool() {
    // Releases may free objects whose destructors autorelease others: drain until empty.
    static std::vector<Ref*> batch;
    static bool draining = false;
    if (draining) return;
    draining = true;
    while (!pool().empty()) {
        batch.swap(pool());
        for (Ref* r : batch) r->release();
        batch.clear();
    }
    draining = false;
}

}  // namespace eng
