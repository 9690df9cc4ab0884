/*
 * Puts a VanView layer into a new scene; if create() gives null, the scene is returned without it.
 */
#include "levels/icecreamvan/van_view.h"

eng::Scene* VanView::createScene() {
    auto* scene = eng::Scene::create();
    scene->setScreenName("VanView");
    if (auto* layer = VanView::create()) scene->addChild(layer);
    return scene;
}

VanView* VanView::create() { return eng::createWithInit<VanView>(); }

bool VanView::init() { return initLevel("VanView"); }
