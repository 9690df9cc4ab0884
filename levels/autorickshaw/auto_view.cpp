/*
 * Wraps a new layer in a scene, left empty if creation fails; init delegates to initLevel.
 */
#include "levels/autorickshaw/auto_view.h"

eng::Scene* Auto::createScene() {
    auto* scene = eng::Scene::create();
    scene->setScreenName("Auto");
    if (auto* layer = Auto::create()) scene->addChild(layer);
    return scene;
}

Auto* Auto::create() { return eng::createWithInit<Auto>(); }

bool Auto::init() { return initLevel("autoView"); }
