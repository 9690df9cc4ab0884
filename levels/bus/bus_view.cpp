/*
 * Puts a new busView layer into a named scene, which comes back without a child if creation fails.
 */
#include "levels/bus/bus_view.h"

eng::Scene* busView::createScene() {
    auto* scene = eng::Scene::create();
    scene->setScreenName("busView");
    if (auto* layer = busView::create()) scene->addChild(layer);
    return scene;
}

busView* busView::create() { return eng::createWithInit<busView>(); }

bool busView::init() { return initLevel("busView"); }
