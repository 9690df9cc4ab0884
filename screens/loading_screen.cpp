/*
 * Runs a timed gauge and a pickable level grid side by side, and lets whichever finishes first
 * choose the next scene. The timers form a chain: progressbar_fill_start starts the needle steps
 * and the rating check, progress_done ends both and schedules Open_Level, and Open_Level switches
 * scenes according to LEVELNO. The grid's left and leave calls are the shared guard that keeps the
 * timer from replacing a scene the player has already picked.
 */
#include "screens/loading_screen.h"

#include "app/bridges.h"
#include "app/design.h"
#include "app/game_state.h"
#include "screens/auto_repair.h"
#include "screens/main_screen.h"

Loading_Screen* Loading_Screen::createScene() { return create(); }

Loading_Screen* Loading_Screen::create() {
    auto* s = eng::createWithInit<Loading_Screen>();
    if (s) s->setScreenName("Loading_Screen");
    return s;
}

bool Loading_Screen::init() {
    if (!eng::Scene::init()) return false;
    using namespace eng;
    AdSponsor::setFirebaseCurrentScreen("LoadingScreen");
    Tellimax::removeTellimaxRewardListener();
    Tellimax::showInterstitialAds();
    Tellimax::hideBannerAds();
    Tellimax::showRectangleBanner(Tellimax::CENTER);

    auto filled = [this](const char* file, Vec2 at) {
        auto* s = Sprite::create(file);
        s->setPosition(at);
        design::fill(s);
        addChild(s);
        return s;
    };
    background_ = filled("bg_For_exit.png", design::at(512, 384));
    dial_ = filled("loading-screen2.png", design::at(571, 325) + Vec2(25, 0));
    dial_->runAction(repeatForever(rotateBy(5, 360)));
    needle_ = filled("loading-screen1.png", design::at(575, 318) + Vec2(25, 0));
    // The needle turns about a point on its lower edge, six tenths of the way across, instead of
    // about its middle.
    needle_->setAnchorPoint(Vec2(0.6f, 0));
    needle_->setRotation(-85);
    cover_ = filled("loading-screen.png", design::at(571, 325) + Vec2(25, 0));
    caption_ = filled("text1.png", design::at(578, 276));
    caption_->runAction(repeatForever(
        animate(FrameAnimation::create({"text1.png", "text2.png", "text3.png", "text4.png"}, 0.5f, 1))));

    moreButton_ = filled("more_btn_yelm.png", design::at(520, 54));
    // Hidden as well as parked: onTouchBegan also checks isVisible before it tests the button's
    // box.
    if (FullAdCheck == 0) {
        moreButton_->setVisible(false);
        moreButton_->setPosition(design::kPark);
    }
    videoButton_ = Sprite::create("YoutubeButton.png");
    videoButton_->setPosition(design::at(672, 68));
    const float ds = design::scale();
    videoButton_->setScale(0.5f * ds);
    addChild(videoButton_);
    // scaleTo sets an absolute scale, so both ends of the pulse carry the design factor; a bare
    // 0.5 would lose the fit to the screen.
    videoButton_->runAction(repeatForever(sequence({scaleTo(0.5f, 0.6f * ds), scaleTo(0.5f, 0.5f * ds)})));

    if (IconAd::isIconAdLoaded())
        IconAd::showIconad(512 + 80 + 60, 640, 200, 200);
    else
        IconAd::hideIconad();

    grid_.buildColumnGrid(this, [this](Button* b, TouchPhase p) { OnButtonClick(b, p); });
    grid_.scroll()->onEvent([this](ScrollView* s, ScrollView::Event e) { color_testScroll(s, e); });

    scheduleOnce([this](float dt) { progressbar_fill_start(dt); }, 1.0f, "progressbar_fill_start");

    auto* touch = design::touchListener(this, true);
    touch->onBegan = [this](Touch* t) { return onTouchBegan(t); };
    touch->onMoved = [this](Touch* t) { touchPoint_ = t->getLocation(); };
    touch->onEnded = [this](Touch* t) { touchPoint_ = t->getLocation(); };
    return true;
}

void Loading_Screen::progressbar_fill_start(float) {
    schedule([this](float dt) { progress_done(dt); }, 0.1f, "progress_done");
    // The rating check waits one more second, so it first runs about two seconds after the screen
    // opens, while the needle is still moving.
    schedule([this](float dt) { ratesUsmethod(dt); }, 0.1f, eng::Node::kRepeatForever, 1.0f, "ratesUsmethod");
}

// Each call turns the needle 5 degrees. From -85 it takes 35 steps to reach 90, and the 36th call
// ends the timers, so at 0.1 s a call the sweep lasts about 3.6 s. With the 1 s before it and the
// 0.5 s after it, Open_Level comes about 5.1 s after opening.
void Loading_Screen::progress_done(float) {
    if (needle_->getRotation() < 90) {
        needle_->setRotation(needle_->getRotation() + 5);
        return;
    }
    unschedule("ratesUsmethod");
    unschedule("progress_done");
    scheduleOnce([this](float dt) { Open_Level(dt); }, 0.5f, "Open_Level");
}

// Polled until the gauge is full, so RateUsManage may also turn true during the wait. rateAsked_
// limits the request to one per screen.
void Loading_Screen::ratesUsmethod(float) {
    if (!RateUsManage || rateAsked_) return;
    rateAsked_ = true;
    AdSponsor::RateGame();
}

void Loading_Screen::Open_Level(float) {
    // A pick in the same frame has already taken this screen's one exit.
    if (grid_.left()) return;
    Tellimax::hideRectangleBanner();
    Tellimax::showBannerAdsTop();
    IconAd::hideIconad();
    // Nothing to open: the list stays the child's way out.
    if (LEVELNO < 0) return;
    // Claims the exit before any scene is replaced. The negative LEVELNO case returned earlier
    // without claiming it, which is why a pick from the grid still works there.
    grid_.leave();
    auto* director = eng::Director::getInstance();
    if (LEVELNO == 0) {
        director->replaceScene(Main_Screen::createScene());
        whichVehicle = 0;
        return;
    }
    // Past the last vehicle starts again from the first; a next button pressed twice cannot
    // leave the screen stuck.
    if (LEVELNO > levelgrid::kLevels) LEVELNO = (LEVELNO - 1) % levelgrid::kLevels + 1;
    // LEVELNO now lies between 1 and kLevels: with ten levels, 11 has become 1 and 20 has become
    // 10. whichVehicle is set before the hub is created, so the hub can read it while it is being
    // built.
    whichVehicle = LEVELNO;
    director->replaceScene(autoRepair::createScene());
}

bool Loading_Screen::onTouchBegan(eng::Touch* t) {
    touchPoint_ = t->getLocation();
    if (videoButton_->getBoundingBox().containsPoint(touchPoint_)) {
        eng::EffectPlayer::instance().play("particle 1.mp3", 1, 0, 1);
        AdSponsor::showVideoSponsorAds();
    } else if (moreButton_->isVisible() && moreButton_->getBoundingBox().containsPoint(touchPoint_)) {
        eng::AudioEngine::instance().play("genral_click.mp3", false, 1);
        moreButton_->runAction(eng::sequence({eng::scaleTo(0.1f, 0.9f), eng::scaleTo(0.1f, 1.0f)}));
        Tellimax::showMoreApps();
    }
    return true;
}

void Loading_Screen::OnButtonClick(eng::Button* sender, eng::TouchPhase phase) {
    grid_.pick(sender, phase, PickStyle::Column);
}

// Nothing on this screen follows the scroll position, so the event needs no work.
void Loading_Screen::color_testScroll(eng::ScrollView*, eng::ScrollView::Event) {}
