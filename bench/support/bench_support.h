// Shared set-up for the benchmarks: a fresh engine on a 1024x768 surface, a global count of heap
// allocations so that a benchmark can report allocations per iteration, and the whole game as the
// simulator plays it.
#pragma once
#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "sim/runner.h"

namespace bench {

extern std::atomic<long> allocations;

inline long allocationCount() { return allocations.load(std::memory_order_relaxed); }

inline void freshEngine() {
    eng::resetEngine();
    auto* view = eng::GLView::create("bench", eng::Size(1024, 768));
    eng::Director::getInstance()->setGLView(view);
    view->setDesignResolution(eng::Size(1024, 768), eng::FitPolicy::ExactFit);
}

// A level's walkthrough script and the flags of its "# sim-args:" line.
struct Walkthrough {
    std::string level;  // folder under tests/levels
    sim::Options options;
};
// Every level's walkthrough, in vehicle order.
const std::vector<Walkthrough>& walkthroughs();
// The walkthrough that starts at the hub of `vehicle`; aborts when there is none.
const Walkthrough& walkthroughOf(int vehicle);

// Plays the options' script (quietly); the script's exit status.
int play(const sim::Options& opts);

}  // namespace bench
