/*
 * Builds the level's scene around one layer, which is added only when create() returns a layer,
 * not null.
 */
#include "levels/smallcar/car_1_view.h"

eng::Scene* car_1_view::createScene() {
    auto* scene = eng::Scene::create();
    scene->setScreenName("car_1_view");
    if (auto* layer = car_1_view::create()) scene->addChild(layer);
    return scene;
}

car_1_view* car_1_view::create() { return eng::createWithInit<car_1_view>(); }

bool car_1_view::init() { return initLevel("SkyCarView"); }
