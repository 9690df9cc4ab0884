// One frame with many running actions: long moves, hint-like repeat-forever moves, and sequences
// with closures. Reports action steps per second and heap allocations per frame.
#include <benchmark/benchmark.h>

#include "bench/support/bench_support.h"

using namespace eng;

namespace {

void BM_FrameWithRunningActions(benchmark::State& state) {
    bench::freshEngine();
    const int actions = int(state.range(0));
    Scene* scene = Scene::create();
    long closures = 0;
    for (int i = 0; i < actions; ++i) {
        Sprite* s = Sprite::create();
        s->setPosition(float(i % 1000), float(i % 700));
        scene->addChild(s);
        switch (i % 3) {
            case 0: s->runAction(moveTo(100000, Vec2(5000, 5000))); break;
            case 1:  // a drag hint: there and back, forever
                s->runAction(repeatForever(sequence({moveBy(0.5f, Vec2(100, 0)), delay(0.2f), moveBy(0.5f, Vec2(-100, 0))})));
                break;
            default:
                s->runAction(repeatForever(sequence({delay(0.1f), call([&closures] { ++closures; }), rotateBy(0.3f, 30)})));
        }
    }
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->runFrames(120);  // past start-up and first loops

    long allocs = 0, frames = 0;
    for (auto _ : state) {
        const long before = bench::allocations.load(std::memory_order_relaxed);
        Director::getInstance()->stepFrame();
        allocs += bench::allocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.SetItemsProcessed(state.iterations() * actions);
    state.counters["allocs_per_frame"] = benchmark::Counter(double(allocs) / double(frames));
    state.counters["action_steps_per_s"] =
        benchmark::Counter(double(state.iterations()) * actions, benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(closures);
    resetEngine();
}
BENCHMARK(BM_FrameWithRunningActions)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
