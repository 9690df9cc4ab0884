/*
 * Adds the layer to a new scene only when its creation succeeds, and leaves all set-up to
 * initLevel.
 */
#include "levels/scooter/scooter_view.h"

eng::Scene* Scooter_View::createScene() {
    auto* scene = eng::Scene::create();
    scene->setScreenName("Scooter_View");
    if (auto* layer = Scooter_View::create()) scene->addChild(layer);
    return scene;
}

Scooter_View* Scooter_View::create() { return eng::createWithInit<Scooter_View>(); }

bool Scooter_View::init() { return initLevel("ScooterView"); }
