// Creating and destroying a scene of 500 sprites.
#include <benchmark/benchmark.h>

#include "bench/support/bench_support.h"

using namespace eng;

namespace {

void BM_CreateAndDestroyScene(benchmark::State& state) {
    bench::freshEngine();
    // The baseline is taken after freshEngine, so nodes that the engine itself keeps alive are not
    // mistaken for leaks below.
    const long liveBefore = Node::liveCount();
    for (auto _ : state) {
        RefPtr<Scene> scene = Scene::create();
        for (int i = 0; i < 500; ++i) {
            Sprite* s = Sprite::create("bench_sprite.png");
            s->setPosition(float(i), float(i));
            scene->addChild(s);
        }
        // Draining first drops the references held by the pool, so the reset can release the last
        // one and the teardown is timed in the same iteration.
        drainAutoreleasePool();
        scene.reset();
    }
    if (Node::liveCount() != liveBefore) state.SkipWithError("a destroyed scene left nodes alive");
    state.SetItemsProcessed(state.iterations() * 500);
    resetEngine();
}
BENCHMARK(BM_CreateAndDestroyScene)->Unit(benchmark::kMicrosecond);

}  // namespace
