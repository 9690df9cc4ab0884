// Touch dispatch into a scene of 500 nodes with 10 listeners: one tap (began and ended, each with
// its frame) per iteration.
#include <benchmark/benchmark.h>

#include "bench/support/bench_support.h"

using namespace eng;

namespace {

void BM_TouchDispatch(benchmark::State& state) {
    bench::freshEngine();
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    long began = 0;
    for (int i = 0; i < 500; ++i) {
        Sprite* s = Sprite::create();
        s->setContentSize(Size(40, 40));
        // Multiplying and wrapping scatters the sprites without random numbers, so each run has
        // the same layout: sprite 30 lands at (86, 54).
        s->setPosition(float((i * 37) % 1024), float((i * 53) % 768));
        layer->addChild(s, i % 7);
        // Indices 0, 50, up to 450 get a listener, which makes the 10.
        if (i % 50 == 0) {
            TouchListener* l = TouchListener::create();
            // The counter is captured by reference, so the listeners must not be called after this
            // function returns; resetEngine runs before that.
            l->onBegan = [s, &began](Touch* t) {
                ++began;
                return s->getBoundingBox().containsPoint(t->getLocation());
            };
            l->onEnded = [](Touch*) {};
            s->addTouchListener(l);
        }
    }
    Director* d = Director::getInstance();
    d->runWithScene(scene);
    // One frame runs ahead of the timed loop, so the new scene's first frame is not charged to the
    // taps.
    d->stepFrame();
    GLView* view = d->getGLView();
    for (auto _ : state) {
        view->touchBegan(1, Vec2(500, 300));
        d->stepFrame();
        view->touchEnded(1, Vec2(500, 300));
        d->stepFrame();
    }
    state.SetItemsProcessed(state.iterations());
    // Keeps the count observable, so the work in the callbacks cannot be optimised away.
    benchmark::DoNotOptimize(began);
    resetEngine();
}
BENCHMARK(BM_TouchDispatch)->Unit(benchmark::kMicrosecond);

}  // namespace
