#include "levels/kit/corner_buttons.h"

#include "app/app_delegate.h"
#include "app/bridges.h"
#include "app/game_state.h"
#include "screens/design.h"
#include "screens/exit_popup_ad_view.h"
#include "screens/loading_screen.h"
#include "screens/play_area_new_screen.h"

namespace kit {

void startRepairLevel(eng::Layer* layer, const std::string& analyticsName) {
    AdSponsor::setFirebaseCurrentScreen(analyticsName);
    Tellimax::removeTellimaxRewardListener();
    AppDelegate::startBannerWatcher(layer);
}

void pushLevelGrid() { eng::Director::getInstance()->pushScene(PlayArea_NewScreen::createScene()); }

void pushExitPopup() { eng::Director::getInstance()->pushScene(Exit_PopUp_Ad_View::scene()); }

void showMoreApps() { Tellimax::showMoreApps(); }

bool NextButton::press() {
    if (used_) return false;
    used_ = true;
    LEVELNO += 1;
    if (auto* loading = Loading_Screen::createScene())
        eng::Director::getInstance()->replaceSceneWithFade(loading, 1.0f);
    return true;
}

void placeMoreAndGameButtons(eng::Node* moreButton, eng::Node* gameButton) {
    if (FullAdCheck != 0 || !moreButton) return;
    if (gameButton) gameButton->setPosition(moreButton->getPosition());
    moreButton->setPosition(design::kPark);
}

bool PlaceholderLevel::initLevel(const std::string& analyticsName) {
    if (!eng::Layer::init()) return false;
    startRepairLevel(this, analyticsName);
    game_ = design::sprite(this, "game_button_New.png", 228.06f, 698.40f);
    game_->setScale(0.85f * design::scale());
    level_ = design::sprite(this, "level_btn_plovik.png", 55, 700);
    more_ = design::sprite(this, "more_btn_plovik.png", 139, 700);
    next_ = design::sprite(this, "next_btn_plovik.png", 963, 703);
    placeMoreAndGameButtons(more_, game_);
    auto* touch = design::touchListener(this, true);
    touch->onBegan = [this](eng::Touch* t) { return onTouchBegan(t); };
    auto* keys = eng::KeyListener::create();
    keys->onReleased = [](int) { pushExitPopup(); };
    addKeyListener(keys);
    return true;
}

bool PlaceholderLevel::onTouchBegan(eng::Touch* t) {
    const eng::Vec2 p = convertToNodeSpace(t->getLocation());
    if (game_->getBoundingBox().containsPoint(p)) pushLevelGrid();
    if (level_->getBoundingBox().containsPoint(p)) pushExitPopup();
    if (more_->getBoundingBox().containsPoint(p)) showMoreApps();
    if (next_->getBoundingBox().containsPoint(p)) nextPress_.press();
    return true;
}

}  // namespace kit
