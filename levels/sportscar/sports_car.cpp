/*
 * Builds this vehicle's scene, adds the layer if it could be created, and leaves set-up to the
 * shared initLevel.
 */
#include "levels/sportscar/sports_car.h"

eng::Scene* Sports_Car::createScene() {
    auto* scene = eng::Scene::create();
    scene->setScreenName("Sports_Car");
    if (auto* layer = Sports_Car::create()) scene->addChild(layer);
    return scene;
}

Sports_Car* Sports_Car::create() { return eng::createWithInit<Sports_Car>(); }

bool Sports_Car::init() { return initLevel("SportsCarView"); }
