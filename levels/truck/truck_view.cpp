/*
 * Builds the level's scene; if the layer can't be created, the named scene is returned without it.
 */
#include "levels/truck/truck_view.h"

eng::Scene* truck::createScene() {
    auto* scene = eng::Scene::create();
    scene->setScreenName("truck");
    if (auto* layer = truck::create()) scene->addChild(layer);
    return scene;
}

truck* truck::create() { return eng::createWithInit<truck>(); }

bool truck::init() { return initLevel("truckView"); }
