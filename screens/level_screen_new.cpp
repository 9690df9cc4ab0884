/*
 * Shows ten level frames, where an open level starts the garage hub and a locked one brings up a
 * popup offering a rewarded advertisement. The visibility of a lock sprite is the lock state
 * itself: init() derives it from Settings, and locked() reads it back. The pressed level waits in
 * the global Which_Level_Rev, from which onUserEarnedReward() learns what to open. The layer
 * registers as reward listener when the advertisement is requested and withdraws on a reward, on
 * another level press or on leaving.
 */
#include "screens/level_screen_new.h"

#include <algorithm>
#include <climits>

#include "app/design.h"
#include "app/game_state.h"
#include "screens/auto_repair.h"
#include "screens/level_grid.h"
#include "screens/main_screen.h"

namespace {

constexpr eng::Vec2 kFrames[Level_Screen_New::kLevels] = {
    {135, 639}, {415, 668}, {662, 672}, {901, 553}, {240, 447},
    {728, 374}, {140, 254}, {349, 95},  {665, 93},  {896, 191},
};
constexpr float kLockBelow = 70;  // a lock marker stands this far below its frame's centre
// Seconds for the popup to grow or shrink.
constexpr float kPopupGrow = 0.3f;

void playOnce(const char* file) { eng::AudioEngine::instance().play(file, false, 1); }

// The second value must be the sprite's resting scale, as with 0.6 and 0.5 for the video button,
// or the sprite would change size for good.
eng::Action* pulse(float to, float back) {
    return eng::repeatForever(eng::sequence({eng::scaleTo(0.5f, to), eng::scaleTo(0.5f, back)}));
}

eng::Sprite* spriteAt(eng::Node* parent, const std::string& file, float x, float y, float scale) {
    auto* s = eng::Sprite::create(file);
    s->setPosition(design::at(x, y));
    s->setScale(scale);
    parent->addChild(s);
    return s;
}

}  // namespace

std::string Level_Screen_New::unlockKey(int level) { return "ZorvanLockOpen" + std::to_string(level); }

eng::Scene* Level_Screen_New::createScene() {
    auto* scene = eng::Scene::create();
    scene->setScreenName("Level_Screen_New");
    if (auto* layer = Level_Screen_New::create()) scene->addChild(layer);
    return scene;
}

Level_Screen_New* Level_Screen_New::create() { return eng::createWithInit<Level_Screen_New>(); }

// The host may still report a reward after this screen is gone.
Level_Screen_New::~Level_Screen_New() {
    // Another screen may have registered by now, and its listener must stay. The cast gives the
    // address of the listener base, which is what the global holds.
    if (tellimaxRewardListener == static_cast<TellimaxRewardListener*>(this)) Tellimax::removeTellimaxRewardListener();
}

bool Level_Screen_New::init() {
    if (!eng::Layer::init()) return false;
    using namespace eng;
    auto& audio = AudioEngine::instance();
    // The music starts only if it is not already looping, so coming back here does not layer a
    // second copy over it.
    if (!audio.isLoop(soundbg)) soundbg = audio.play("bg_new_one.mp3", true, 0.2f);

    Tellimax::removeTellimaxRewardListener();
    IconAd::hideIconad();
    Tellimax::hideBannerAds();
    levelgrid::readPlayCounts();

    background_ = spriteAt(this, "background_LN.png", 512, 384, 1);
    for (int i = 0; i < kLevels; ++i)
        frames_[i] = spriteAt(this, "QRB_L_Frame_" + std::to_string(i + 1) + ".png", kFrames[i].x, kFrames[i].y, 0.9f);
    // The lock of level 1 stands at (135, 569), 70 below its frame's 639.
    for (int i = 0; i < kLevels; ++i)
        locks_[i] = spriteAt(this, "watch_ad_button.png", kFrames[i].x, kFrames[i].y - kLockBelow, 0.9f);

    auto& store = Settings::instance();
    // Levels 1 and 2 are open whatever the store says.
    locks_[0]->setVisible(false);
    locks_[1]->setVisible(false);
    // The stored number counts rewards; 1 or more means open.
    for (int i = 0; i < kLevels; ++i)
        if (store.getInt(unlockKey(i + 1), 0) >= 1) locks_[i]->setVisible(false);
    // With LockManage off the locks are just hidden. The store is not touched, so stored unlocks
    // are the same when it is on again.
    if (!LockManage)
        for (auto* l : locks_) l->setVisible(false);

    boy_ = spriteAt(this, "Charcter_L_boy.png", 477, 363, 1);

    popup_ = Layer::create();
    popup_->setScale(1);
    // The popup stays alive off screen. Its children have screen positions, so moving the layer to
    // (0, 0) is enough to show it in place.
    popup_->setPosition(design::kPark);
    addChild(popup_, 1000);
    auto onClick = [this](Button* b, TouchPhase p) { OnButtonClick(b, p); };
    backdrop_ = Button::create("P_L_black_bg.png");
    backdrop_->setPosition(design::at(512, 384));
    backdrop_->setZoomScale(0);
    popup_->addChild(backdrop_);
    popupPicture_ = spriteAt(popup_, "P_L_popup.png", 512, 384, 1);
    watchAd_ = Button::create("P_L_popup_watch_ad.png");
    watchAd_->setPosition(design::at(512, 210));
    // Both popup buttons share one handler, which tells them apart by tag: 1 watches, 2 closes.
    watchAd_->setTag(1);
    watchAd_->onTouch(onClick);
    popup_->addChild(watchAd_);
    watchAd_->runAction(pulse(0.9f, 1.0f));
    close_ = Button::create("P_L_popup_close_button_red.png");
    close_->setPosition(design::at(736, 564));
    close_->setTag(2);
    close_->onTouch(onClick);
    popup_->addChild(close_);

    more_ = spriteAt(this, "more_btn_yelm.png", 67, 68, 1);
    more_->runAction(pulse(1.1f, 1.0f));
    if (FullAdCheck == 0) more_->setPosition(design::kPark);

    video_ = spriteAt(this, "YoutubeButton.png", 938, 371, 0.5f);
    video_->runAction(pulse(0.6f, 0.5f));

    showIconAd();

    auto* touch = design::touchListener(this, true);
    touch->onBegan = [this](Touch* t) { return onTouchBegan(t); };
    touch->onMoved = [this](Touch* t) { touchPoint_ = convertToNodeSpace(t->getLocation()); };
    touch->onEnded = [this](Touch* t) { touchPoint_ = convertToNodeSpace(t->getLocation()); };
    auto* keys = KeyListener::create();
    keys->onReleased = [this](int) {
        // leaveFor() does not test left_, so its callers must. Testing here also avoids building a
        // main screen that is not wanted.
        if (left_) return;
        Tellimax::removeTellimaxRewardListener();
        leaveFor(Main_Screen::createScene());
    };
    addKeyListener(keys);
    return true;
}

void Level_Screen_New::showIconAd() {
    if (IconAd::isIconAdLoaded())
        IconAd::showIconad(350, 285, 200, 200);
    else
        IconAd::hideIconad();
}

// Scene factories build the next screen at once (the hub starts its sounds), so only the first
// exit of this screen asks for one.
void Level_Screen_New::leaveFor(eng::Scene* next) {
    left_ = true;
    eng::Director::getInstance()->replaceScene(next);
}

// The background serves as the clock: an invisible one-second delay runs on it, and a press is
// refused while that delay lasts. Any other action run on background_ would block presses as well.
bool Level_Screen_New::acceptPress() {
    if (background_->getNumberOfRunningActions() > 0) return false;
    background_->runAction(eng::delay(1));
    return true;
}

bool Level_Screen_New::onTouchBegan(eng::Touch* t) {
    touchPoint_ = convertToNodeSpace(t->getLocation());
    if (left_) return true;
    if (video_->getBoundingBox().containsPoint(touchPoint_)) {
        eng::EffectPlayer::instance().play("particle 1.mp3", 1, 0, 1);
        AdSponsor::showVideoSponsorAds();
        return true;
    }
    // The first frame under the finger wins and ends the search, so one touch picks one level.
    for (int i = 0; i < kLevels; ++i) {
        if (frames_[i]->getBoundingBox().containsPoint(touchPoint_)) {
            pickLevel(i + 1);
            return true;
        }
    }
    // The position is tested first because acceptPress() starts the delay. Reversed, a touch on
    // empty ground would block the popup buttons for a second.
    if (more_->getBoundingBox().containsPoint(touchPoint_) && acceptPress()) {
        playOnce("genral_click.mp3");
        Tellimax::showMoreApps();
    }
    return true;
}

void Level_Screen_New::pickLevel(int level) {
    using namespace eng;
    // Set for locked levels too, since the reward handler needs the number later.
    whichVehicle = LEVELNO = Which_Level_Rev = level;
    // A late reward for an earlier offer would otherwise open the level just pressed, because the
    // number above has changed.
    Tellimax::removeTellimaxRewardListener();
    IconAd::hideIconad();
    if (locked(level)) {
        // A popup still closing would park itself again after opening.
        popup_->stopAllActions();
        popup_->setPosition(Vec2(0, 0));
        popup_->runAction(scaleTo(kPopupGrow, 1));
        return;
    }
    Tellimax::showInterstitialAds();
    Tellimax::showBannerAdsTop();
    levelgrid::raisePlayCount(level);
    leaveFor(autoRepair::createScene());
}

void Level_Screen_New::OnButtonClick(eng::Button* sender, eng::TouchPhase phase) {
    using namespace eng;
    if (phase != TouchPhase::Ended || left_) return;
    // Stored before the debounce, so pressedTag() also reports a press that is then refused.
    pressedTag_ = sender->getTag();
    if (!acceptPress()) return;
    if (pressedTag_ == 2) {
        playOnce("button_sound.mp3");
        // Parking waits for the shrink so that the closing is seen. The icon ad hidden by
        // pickLevel() comes back last.
        popup_->runAction(sequence({scaleTo(kPopupGrow, 0), place(design::kPark), call([this] { showIconAd(); })}));
    } else if (pressedTag_ == 1) {
        playOnce("button_touch123k.mp3");
        popup_->runAction(sequence({scaleTo(kPopupGrow, 0), place(Vec2(0, 0))}));
        // Registered before the advertisement is requested, so that a quick answer already finds
        // its listener.
        Tellimax::setTellimaxRewardListener(this);
        Tellimax::showRewardAds();
    }
}

void Level_Screen_New::onUserEarnedReward() {
    const int level = Which_Level_Rev;
    // The level comes from a global that other code can set, so it is checked before it indexes
    // locks_.
    if (level >= 1 && level <= kLevels) {
        auto& store = eng::Settings::instance();
        // A count below 0 can only come from a damaged settings file: it counts as none.
        const int count = std::max(store.getInt(unlockKey(level), 0), 0);
        // A stored -5 counts as 0 and becomes 1, which init() reads as open. At INT_MAX the count
        // stays put instead of overflowing.
        store.setInt(unlockKey(level), count < INT_MAX ? count + 1 : count);
        // The frame opens at once, but the level does not start until it is pressed again.
        locks_[level - 1]->setVisible(false);
    }
    // One request yields one unlock; a repeated report no longer arrives here.
    Tellimax::removeTellimaxRewardListener();
}
