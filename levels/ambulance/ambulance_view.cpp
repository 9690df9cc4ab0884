/*
 * Wraps the layer in a named scene; if the layer cannot be created, the scene is returned without
 * it.
 */
#include "levels/ambulance/ambulance_view.h"

eng::Scene* AmbulanceView::createScene() {
    auto* scene = eng::Scene::create();
    scene->setScreenName("AmbulanceView");
    if (auto* layer = AmbulanceView::create()) scene->addChild(layer);
    return scene;
}

AmbulanceView* AmbulanceView::create() { return eng::createWithInit<AmbulanceView>(); }

bool AmbulanceView::init() { return eng::Layer::init(); }
