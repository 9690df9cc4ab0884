/*
 * Puts up the exit question with three answer buttons and a column of level thumbnails, and turns
 * each press into host calls and, for all but More, a scene change. Yes, No and a thumbnail pick
 * share the latch grid_.leave(), so the first of them decides where the game goes and later
 * presses do nothing. The grid does its own loading, ordering and picking; this layer just
 * forwards the touches to it.
 */
#include "screens/exit_popup_ad_view.h"

#include "app/bridges.h"
#include "app/design.h"
#include "app/game_state.h"
#include "screens/level_screen_scroll_new.h"

namespace {

eng::Button* popupButton(eng::Node* parent, const char* file, eng::Vec2 at) {
    auto* b = eng::Button::create(file, file);
    b->setPosition(at);
    parent->addChild(b);
    return b;
}

}  // namespace

eng::Scene* Exit_PopUp_Ad_View::scene() {
    auto* scene = eng::Scene::create();
    scene->setScreenName("Exit_PopUp_Ad_View");
    if (auto* layer = Exit_PopUp_Ad_View::create()) scene->addChild(layer);
    return scene;
}

Exit_PopUp_Ad_View* Exit_PopUp_Ad_View::create() { return eng::createWithInit<Exit_PopUp_Ad_View>(); }

bool Exit_PopUp_Ad_View::init() {
    if (!eng::Layer::init()) return false;
    using namespace eng;
    win_ = design::win();
    factorX_ = win_.width / 1024;
    factorY_ = win_.height / 768;

    // A reward reported while the popup is up should reach no earlier screen, so the listener goes
    // first.
    Tellimax::removeTellimaxRewardListener();
    IconAd::hideIconad();
    Tellimax::hideBannerAds();
    Tellimax::showRectangleBanner(Tellimax::CENTER);

    background_ = Sprite::create("Garage_Bg_brellan.png");
    background_->setPosition(design::at(512, 384));
    design::fill(background_);
    addChild(background_);

    backdrop_ = popupButton(this, "bg_use_New.png", Vec2(win_.width / 2, win_.height / 2));

    popup_ = Sprite::create("exit_pop_New.png");
    popup_->setPosition(design::at(483.154907f, 130.800186f));
    design::fill(popup_);
    addChild(popup_);

    // The 30 is added after design::at has converted the point, so it is not converted with it.
    yes_ = popupButton(this, "yes_button_New.png", design::at(466.028168f, 278.400299f) + Vec2(30, 0));
    no_ = popupButton(this, "no_button_New.png", design::at(570.591614f, 278.400299f) + Vec2(30, 0));
    more_ = popupButton(this, "more_button_New.png", design::at(676.056396f, 278.400299f) + Vec2(30, 0));
    // The button is parked rather than left out, so more_ stays a valid pointer for the handler
    // set below and for moreButton().
    if (FullAdCheck == 0) more_->setPosition(design::kPark);

    backdrop_->onTouch([this](Button* b, TouchPhase p) { touchEvent(b, p); });
    yes_->onTouch([this](Button* b, TouchPhase p) { Yes_touchEvent(b, p); });
    no_->onTouch([this](Button* b, TouchPhase p) { No_touchEvent(b, p); });
    more_->onTouch([this](Button* b, TouchPhase p) { More_touchEvent(b, p); });

    grid_.buildColumnGrid(this, [this](Button* b, TouchPhase p) { OnButtonClick(b, p); });
    // The grid has to be built first: scroll() is null until buildColumnGrid has created the view.
    grid_.scroll()->onEvent([this](ScrollView* s, ScrollView::Event e) { color_testScroll(s, e); });

    if (IconAd::isIconAdLoaded())
        IconAd::showIconad(512 + 115, 510, 200, 200);
    else
        IconAd::hideIconad();

    auto* touch = design::touchListener(this, false);
    touch->onBegan = [this](Touch* t) {
        touchPoint_ = convertToNodeSpace(t->getLocation());
        return true;
    };
    return true;
}

void Exit_PopUp_Ad_View::Yes_touchEvent(eng::Button*, eng::TouchPhase phase) {
    // The phase is tested before leave(), because leave() uses up the single exit. The other way
    // round, a moved or ended event would spend it and the popup could no longer be answered.
    if (phase != eng::TouchPhase::Began || !grid_.leave()) return;
    Tellimax::hideRectangleBanner();
    Tellimax::showInterstitialAds();
    Tellimax::hideBannerAds();
    IconAd::hideIconad();
    // The screen underneath is left for good: its loops stop with it, the music plays on.
    levelgrid::stopLoopsExceptMusic();
    eng::Director::getInstance()->replaceStack(LevelScreenScrollNew::createScene());
}

void Exit_PopUp_Ad_View::No_touchEvent(eng::Button*, eng::TouchPhase phase) {
    // Same order of tests as in Yes_touchEvent. No then brings back the top banner that init()
    // hid, since the screen below carries on.
    if (phase != eng::TouchPhase::Began || !grid_.leave()) return;
    Tellimax::hideRectangleBanner();
    Tellimax::showBannerAdsTop();
    IconAd::hideIconad();
    removeAllChildren();
    eng::Director::getInstance()->popScene();
}

// More does not call leave(), so the other buttons still work after it.
void Exit_PopUp_Ad_View::More_touchEvent(eng::Button*, eng::TouchPhase phase) {
    if (phase != eng::TouchPhase::Began) return;
    Tellimax::showMoreApps();
}

void Exit_PopUp_Ad_View::touchEvent(eng::Button*, eng::TouchPhase) {}

void Exit_PopUp_Ad_View::OnButtonClick(eng::Button* sender, eng::TouchPhase phase) {
    // The result can be ignored, as pick() itself changes the scene.
    grid_.pick(sender, phase, PickStyle::Column);
}

void Exit_PopUp_Ad_View::color_testScroll(eng::ScrollView*, eng::ScrollView::Event) {}
