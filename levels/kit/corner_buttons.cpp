/*
 * Tests a touch point against the corner buttons and carries out what a hit asks for: a scene
 * pushed over the level, the more-apps page or the fade to the loading screen. The one piece of
 * state is the NextButton owned by the caller, which lets a screen advance once.
 */
#include "levels/kit/corner_buttons.h"

#include "app/app_delegate.h"
#include "app/bridges.h"
#include "app/design.h"
#include "app/game_state.h"
#include "levels/kit/hit_test.h"
#include "levels/kit/sound.h"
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
    // Set before the scene change, so a press during the fade stops at the test above: two presses
    // at LEVELNO 3 leave it at 4.
    used_ = true;
    LEVELNO += 1;
    if (auto* loading = Loading_Screen::createScene())
        eng::Director::getInstance()->replaceSceneWithFade(loading, 1.0f);
    return true;
}

namespace {
// The null test comes first, which lets a level leave out buttons it does not have.
bool pressed(const eng::Node* button, eng::Vec2 p) { return button && button->isVisible() && tapHits(button, p); }
}  // namespace

bool cornerButtonTaps(const CornerButtons& b, NextButton& next, eng::Vec2 p) {
    bool took = false;
    if (pressed(b.game, p)) {
        took = true;
        pushLevelGrid();
    }
    if (pressed(b.level, p)) {
        took = true;
        playOnce("genral_click.mp3");
        pushExitPopup();
    }
    if (pressed(b.more, p)) {
        took = true;
        if (b.moreSound) playOnce(b.moreSound);
        showMoreApps();
    }
    if (pressed(b.next, p)) {
        took = true;
        // Acts once: a second tap during the cross-fade must not skip a vehicle, nor click.
        if (!next.used()) playOnce("genral_click.mp3");
        next.press();
    }
    return took;
}

void placeMoreAndGameButtons(eng::Node* moreButton, eng::Node* gameButton) {
    if (FullAdCheck != 0 || !moreButton) return;
    // The place must be copied before the next line parks the more button, or the game button
    // would be parked too.
    if (gameButton) gameButton->setPosition(moreButton->getPosition());
    moreButton->setPosition(design::kPark);
}

}  // namespace kit
