// The real game: the simulator's start-up to the hub, each repair level's scene being built, one
// frame of each level at its busiest moment, and every walkthrough back to back.
//
// Busiest moment: a first play of the level's walkthrough counts, after every frame in which the
// level's scene runs, the actions running on its nodes; the frame that follows the most (the
// earliest of equals) is the one measured. Each iteration replays the walkthrough up to the frame
// before it (not timed) and times that one frame, so every iteration steps the same state. The
// script's touch for that frame, if any, is not sent: touch handling is not part of the figure.
// Untimed work is left out by timing each measured call with a clock of our own (manual time):
// pausing the benchmark's timer costs about as much as such a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/support/bench_support.h"
#include "levels/catalog.h"

using namespace eng;

namespace {

// Actions running on every node of the tree.
long runningActions(Node* root) {
    long n = root->getNumberOfRunningActions();
    for (Node* c : root->getChildren()) n += runningActions(c);
    return n;
}

long nodeCount(Node* root) {
    long n = 1;
    for (Node* c : root->getChildren()) n += nodeCount(c);
    return n;
}

// The repair level's scene of a vehicle, as the hub's router makes it.
Scene* levelScene(int vehicle) {
    const levels::LevelFactory make = levels::levelFactory(vehicle);
    return make ? make() : nullptr;
}

std::string levelScreenName(int vehicle) {
    const levels::Level* l = levels::level(vehicle);
    return l ? l->screen : std::string();
}

// Runs fn; the wall seconds it took and the heap allocations it made are added to the totals.
template <class Fn>
void measure(double& seconds, long& allocs, Fn&& fn) {
    const long before = bench::allocationCount();
    const auto start = std::chrono::steady_clock::now();
    fn();
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    allocs += bench::allocationCount() - before;
}

void reportAllocations(benchmark::State& state, long allocs) {
    state.counters["allocs"] = benchmark::Counter(double(allocs) / double(state.iterations()));
}

// The median of the measured times beside the mean: on a shared machine a few iterations are
// preempted, and the mean of 20 carries them.
void reportMedian(benchmark::State& state, std::vector<double> seconds, double unit, const char* name) {
    if (seconds.empty()) return;
    std::nth_element(seconds.begin(), seconds.begin() + long(seconds.size() / 2), seconds.end());
    state.counters[name] = seconds[seconds.size() / 2] * unit;
}

// From nothing to the first frame of the garage hub: asset tables, settings, the launch and the
// hub of vehicle 1 (the previous run's teardown is not timed).
void BM_StartUpToHub(benchmark::State& state) {
    sim::Options opts;  // no script: nothing after the hub's first frame
    opts.vehicle = 1;
    long allocs = 0;
    std::vector<double> times;
    for (auto _ : state) {
        resetEngine();
        int status = -1;
        double seconds = 0;
        measure(seconds, allocs, [&] { status = bench::play(opts); });
        state.SetIterationTime(seconds);
        times.push_back(seconds);
        if (status != 0) state.SkipWithError("the start-up failed");
    }
    reportMedian(state, times, 1e3, "median_ms");
    const Scene* hub = Director::getInstance()->getRunningScene();
    if (!hub || hub->screenName() != "autoRepair") state.SkipWithError("the hub is not running");
    reportAllocations(state, allocs);
    resetEngine();
}
BENCHMARK(BM_StartUpToHub)->UseManualTime()->Unit(benchmark::kMillisecond);

// Creating the repair level's scene of vehicle N, as the hub's router does (its teardown is not
// timed).
void BM_LevelBuild(benchmark::State& state) {
    const int vehicle = int(state.range(0));
    sim::Options opts;
    opts.vehicle = vehicle;
    bench::play(opts);  // the game as it stands when the router opens the level
    long allocs = 0, nodes = 0;
    std::vector<double> times;
    for (auto _ : state) {
        RefPtr<Scene> level;
        double seconds = 0;
        measure(seconds, allocs, [&] { level = levelScene(vehicle); });
        state.SetIterationTime(seconds);
        times.push_back(seconds);
        if (!level) state.SkipWithError("no level for this vehicle");
        else nodes = nodeCount(level.get());
        level.reset();
        drainAutoreleasePool();
    }
    reportAllocations(state, allocs);
    reportMedian(state, times, 1e3, "median_ms");
    state.counters["nodes"] = double(nodes);
    resetEngine();
}
BENCHMARK(BM_LevelBuild)->DenseRange(1, 10)->UseManualTime()->Unit(benchmark::kMillisecond);

struct Busiest {
    long frame = -1, actions = -1, nodes = 0;
};

Busiest findBusiestFrame(int vehicle) {
    const std::string level = levelScreenName(vehicle);
    Busiest b;
    sim::Options opts = bench::walkthroughOf(vehicle).options;
    opts.afterFrame = [&](bool) {
        Director* d = Director::getInstance();
        Scene* s = d->getRunningScene();
        if (!s || s->screenName() != level) return;
        const long n = runningActions(s);
        if (n > b.actions) b = {d->frameCount() + 1, n, nodeCount(s)};
    };
    if (bench::play(opts) != 0) b.frame = -1;
    return b;
}

void BM_LevelBusiestFrame(benchmark::State& state) {
    const int vehicle = int(state.range(0));
    const Busiest b = findBusiestFrame(vehicle);
    if (b.frame < 1) {
        state.SkipWithError("the walkthrough failed or never ran the level");
        return;
    }
    sim::Options opts = bench::walkthroughOf(vehicle).options;
    opts.until = double(b.frame - 1) / 60.0;
    Director* d = Director::getInstance();
    long allocs = 0;
    std::vector<double> times;
    for (auto _ : state) {
        bench::play(opts);
        if (d->frameCount() != b.frame - 1 || runningActions(d->getRunningScene()) != b.actions) {
            state.SkipWithError("the replay did not reach the same frame");
            break;
        }
        double seconds = 0;
        measure(seconds, allocs, [d] { d->stepFrame(); });
        state.SetIterationTime(seconds);
        times.push_back(seconds);
    }
    reportAllocations(state, allocs);
    reportMedian(state, times, 1e6, "median_us");
    state.counters["frame"] = double(b.frame);
    state.counters["actions"] = double(b.actions);
    state.counters["nodes"] = double(b.nodes);
    resetEngine();
}
// Each iteration replays the walkthrough's start: a fixed count keeps the run short.
BENCHMARK(BM_LevelBusiestFrame)->DenseRange(1, 10)->Iterations(20)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every level's walkthrough, one after another, as garage-sim plays them. Quiet frames are those of
// a running level with no touch or key event before them: what they allocate comes from the
// level's own events (closures, timers, sounds, host calls), none from the frame itself.
void BM_AllWalkthroughs(benchmark::State& state) {
    std::vector<std::string> levels;
    for (const bench::Walkthrough& w : bench::walkthroughs()) levels.push_back(levelScreenName(w.options.vehicle));
    double simulated = 0;
    long frames = 0, allocs = 0, quietFrames = 0, quietAllocs = 0, quietAllocating = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < bench::walkthroughs().size(); ++i) {
            sim::Options opts = bench::walkthroughs()[i].options;
            bool inLevel = false;
            long mark = 0;
            opts.afterFrame = [&](bool afterInput) {
                const long now = bench::allocationCount();
                const Scene* s = Director::getInstance()->getRunningScene();
                const bool was = inLevel;
                inLevel = s && s->screenName() == levels[i];
                if (was && inLevel && !afterInput) {
                    ++quietFrames;
                    quietAllocs += now - mark;
                    if (now != mark) ++quietAllocating;
                }
                mark = bench::allocationCount();
            };
            const long before = bench::allocationCount();
            if (bench::play(opts) != 0)
                state.SkipWithError(("walkthrough failed: " + bench::walkthroughs()[i].level).c_str());
            allocs += bench::allocationCount() - before;
            frames += Director::getInstance()->frameCount();
            simulated += Director::getInstance()->now();
        }
    }
    state.counters["walkthroughs"] = double(levels.size());
    state.counters["simulated_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs) / double(frames));
    state.counters["allocs_per_quiet_frame"] = benchmark::Counter(double(quietAllocs) / double(quietFrames));
    state.counters["quiet_frames_allocating"] = benchmark::Counter(double(quietAllocating) / double(quietFrames));
    resetEngine();
}
BENCHMARK(BM_AllWalkthroughs)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
