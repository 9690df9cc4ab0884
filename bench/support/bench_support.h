// Shared set-up for the benchmarks: a fresh engine on a 1024x768 surface, and a global count of
// heap allocations so that a benchmark can report allocations per iteration.
#pragma once
#include <atomic>
#include <cstddef>

#include "platform/engine.h"

namespace bench {

extern std::atomic<long> allocations;

inline void freshEngine() {
    eng::resetEngine();
    auto* view = eng::GLView::create("bench", eng::Size(1024, 768));
    eng::Director::getInstance()->setGLView(view);
    view->setDesignResolution(eng::Size(1024, 768), eng::FitPolicy::ExactFit);
}

}  // namespace bench
