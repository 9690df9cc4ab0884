/*
 * Puts one layer with no content into a new scene, or returns the bare scene when create gives
 * null.
 */
#include "levels/firetruck/fire_truck.h"

eng::Scene* Fire_Truck::createScene() {
    auto* scene = eng::Scene::create();
    scene->setScreenName("Fire_Truck");
    if (auto* layer = Fire_Truck::create()) scene->addChild(layer);
    return scene;
}

Fire_Truck* Fire_Truck::create() { return eng::createWithInit<Fire_Truck>(); }

bool Fire_Truck::init() { return eng::Layer::init(); }
