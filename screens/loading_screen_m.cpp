/*
 * Shows a percentage bar that hides the wait for an interstitial. When the title animation ends it
 * starts two timers: progress_done counts tick_ up to 100 and then opens Main_Screen, while AdLoad
 * polls for the ad and, once it is there, restarts progress_done at a shorter interval. The count
 * lives in tick_, so the change of speed carries on from the percentage already reached.
 */
#include "screens/loading_screen_m.h"

#include <cstdio>

#include "app/bridges.h"
#include "app/design.h"
#include "app/game_state.h"
#include "screens/main_screen.h"

eng::Scene* Loading_ScreenM::createScene() {
    auto* scene = eng::Scene::create();
    scene->setScreenName("Loading_ScreenM");
    if (auto* layer = Loading_ScreenM::create()) scene->addChild(layer);
    return scene;
}

Loading_ScreenM* Loading_ScreenM::create() { return eng::createWithInit<Loading_ScreenM>(); }

bool Loading_ScreenM::init() {
    if (!eng::Layer::init()) return false;
    using namespace eng;
    Tellimax::removeTellimaxRewardListener();

    background_ = design::sprite(this, "Loding_Screen_Landscape_Bg.png", 512, 384);

    title_ = design::sprite(this, "Loding_Screen_Title.png", 493.070435f, 480.000366f);
    // The title grows to full width, folds to nothing and opens again, which takes 1.5 s after the
    // 1 s delay. The timers are started by the last step, so the bar stays at 0 for about 2.5 s.
    title_->runAction(sequence({delay(1), scaleTo(0.5f, 1, 1), scaleTo(0.5f, 0, 1), scaleTo(0.5f, 1, 1),
                                call([this] {
                                    schedule([this](float dt) { progress_done(dt); }, 0.6f, "progress_done");
                                    schedule([this](float dt) { AdLoad(dt); }, 1.0f, "AdLoad");
                                })}));

    frame_ = design::sprite(this, "Loding_Screen_Progress_2.png", -512, 265.200256f);
    frame_->runAction(easeBackInOut(moveTo(0.5f, design::at(512, 265.200256f))));

    bar_ = ProgressBar::create(Sprite::create("Loding_Screen_Progress_1.png"));
    bar_->setPosition(design::at(512, 265.200256f));
    bar_->setType(ProgressBar::Type::Bar);
    // The midpoint at the left edge and a change rate in x only make the bar grow from left to
    // right at full height.
    bar_->setMidpoint(Vec2(0, 0.5f));
    bar_->setBarChangeRate(Vec2(1, 0));
    bar_->setPercentage(0);
    addChild(bar_);

    label_ = Label::createWithTTF("0 %", "arial.ttf", 40);
    label_->setAlignment(TextAlign::Center);
    label_->setPosition(design::at(508.394379f, 198.000244f));
    // Scale 0 keeps the label out of sight until the first progress_done call gives it its real
    // scale.
    label_->setScale(0);
    label_->setTextColor(Color4{255, 255, 255, 255});
    addChild(label_);

    play_ = design::sprite(this, "play_button.png", 512, -200);
    more_ = design::sprite(this, "button_more_games_.png", 1250, 111);
    if (FullAdCheck == 0) more_->setPosition(design::kPark);

    auto* keys = KeyListener::create();
    keys->onReleased = [](int) { Director::getInstance()->end(); };
    addKeyListener(keys);
    auto* touch = design::touchListener(this, false);
    touch->onBegan = [this](Touch* t) { return onTouchBegan(t); };
    touch->onMoved = [](Touch*) {};
    touch->onEnded = [](Touch*) {};
    return true;
}

// One call is one percent. At 0.6 s a call the whole bar takes 60 s; if the ad is found at the
// first check, one tick has passed and the other 99 take about 5 s at 0.05 s each.
void Loading_ScreenM::progress_done(float) {
    ++tick_;
    bar_->setPercentage(float(tick_));
    label_->setScale(design::scale());
    char text[32];
    std::snprintf(text, sizeof text, "%d %%", tick_);
    label_->setString(text);
    if (tick_ < 100) return;

    // Both timers are stopped before the scene is replaced, so neither can run again on a full bar
    // and open the title screen twice.
    unschedule("AdLoad");
    unschedule("progress_done");
    label_->runAction(eng::scaleTo(0.5f, 0));
    label_->setVisible(false);
    AdSponsor::AppOpenMethod();
    auto& store = eng::Settings::instance();
    // The stored flag is true once an earlier run has filled the bar. The first time through only
    // stores it; later runs set RateUsManage, which makes Loading_Screen ask for a rating.
    if (store.getBool("FirstTimeRateUs", false))
        RateUsManage = true;
    else
        store.setBool("FirstTimeRateUs", true);
    eng::Director::getInstance()->replaceScene(Main_Screen::createScene());
}

void Loading_ScreenM::AdLoad(float) {
    if (!Tellimax::isInterstitalADLoaded()) return;
    unschedule("AdLoad");
    // The slow timer is removed first because the fast one uses the same key. AdLoad removes
    // itself too, so the speed changes once.
    unschedule("progress_done");
    schedule([this](float dt) { progress_done(dt); }, 0.05f, "progress_done");
}

bool Loading_ScreenM::onTouchBegan(eng::Touch* t) {
    // The buttons' boxes are in this layer's coordinates, so the touch has to be converted before
    // it is compared with them.
    const eng::Vec2 p = convertToNodeSpace(t->getLocation());
    if (play_->getBoundingBox().containsPoint(p)) {
        eng::AudioEngine::instance().play("button_sound.mp3", false, 1);
        Tellimax::ShowOverlayAD();
        eng::Director::getInstance()->replaceScene(Main_Screen::createScene());
    }
    if (more_->getBoundingBox().containsPoint(p)) {
        eng::AudioEngine::instance().play("button_sound.mp3", false, 1);
        Tellimax::showMoreApps();
    }
    return true;
}
