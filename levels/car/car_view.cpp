/*
 * Puts a freshly created layer into a named scene, which stays empty if creation fails; init
 * passes "CarView" to initLevel.
 */
#include "levels/car/car_view.h"

eng::Scene* Car_View::createScene() {
    auto* scene = eng::Scene::create();
    scene->setScreenName("Car_View");
    if (auto* layer = Car_View::create()) scene->addChild(layer);
    return scene;
}

Car_View* Car_View::create() { return eng::createWithInit<Car_View>(); }

bool Car_View::init() { return initLevel("CarView"); }
