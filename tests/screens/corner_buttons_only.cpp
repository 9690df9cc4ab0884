/*
 * Builds a bare repair level whose corner sprites are hit-tested by hand. init() must create all
 * four before a touch arrives, as onTouchBegan() reads their boxes directly. Each box is tested on
 * its own, so a point inside two boxes sets off both actions. The level button and a released key
 * both open the exit popup.
 */
#include "tests/screens/corner_buttons_only.h"

#include "app/design.h"

namespace shelltest {

bool CornerButtonsOnly::init() {
    if (!eng::Layer::init()) return false;
    kit::startRepairLevel(this, "testView");
    game_ = design::sprite(this, "game_button_New.png", 228.06f, 698.40f);
    game_->setScale(0.85f * design::scale());
    level_ = design::sprite(this, "level_btn_plovik.png", 55, 700);
    more_ = design::sprite(this, "more_btn_plovik.png", 139, 700);
    next_ = design::sprite(this, "next_btn_plovik.png", 963, 703);
    kit::placeMoreAndGameButtons(more_, game_);
    auto* touch = design::touchListener(this, true);
    touch->onBegan = [this](eng::Touch* t) { return onTouchBegan(t); };
    auto* keys = eng::KeyListener::create();
    keys->onReleased = [](int) { kit::pushExitPopup(); };
    addKeyListener(keys);
    return true;
}

bool CornerButtonsOnly::onTouchBegan(eng::Touch* t) {
    // Bounding boxes are in this layer's space, so the touch is converted first.
    const eng::Vec2 p = convertToNodeSpace(t->getLocation());
    if (game_->getBoundingBox().containsPoint(p)) kit::pushLevelGrid();
    if (level_->getBoundingBox().containsPoint(p)) kit::pushExitPopup();
    if (more_->getBoundingBox().containsPoint(p)) kit::showMoreApps();
    if (next_->getBoundingBox().containsPoint(p)) nextPress_.press();
    return true;
}

eng::Scene* cornerButtonsScene() {
    auto* scene = eng::Scene::create();
    scene->setScreenName("CornerButtonsOnly");
    if (auto* layer = eng::createWithInit<CornerButtonsOnly>()) scene->addChild(layer);
    return scene;
}

}  // namespace shelltest
