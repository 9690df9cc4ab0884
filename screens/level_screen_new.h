// Level select with reward locks: ten level frames, levels 3 to 10 possibly locked; a locked level
// offers a rewarded advertisement whose reward opens it for good ("ZorvanLockOpen%d").
#pragma once
#include <string>

#include "app/bridges.h"
#include "platform/engine.h"

class Level_Screen_New : public eng::Layer, public TellimaxRewardListener {
public:
    static eng::Scene* createScene();
    static Level_Screen_New* create();
    bool init() override;

    static constexpr int kLevels = 10;
    static std::string unlockKey(int level);  // "ZorvanLockOpen%d"

    void OnButtonClick(eng::Button* sender, eng::TouchPhase phase);
    void showIconAd();
    void onRewardAdLoaded() override {}
    void onRewardAdFailedToLoad() override {}
    void onUserEarnedReward() override;

    eng::Sprite* frame(int level) const { return frames_[level - 1]; }
    eng::Sprite* lock(int level) const { return locks_[level - 1]; }
    bool locked(int level) const { return locks_[level - 1]->isVisible(); }
    eng::Layer* popup() const { return popup_; }
    eng::Button* backdrop() const { return backdrop_; }
    eng::Button* watchAdButton() const { return watchAd_; }
    eng::Button* closeButton() const { return close_; }
    eng::Sprite* background() const { return background_; }
    eng::Sprite* videoButton() const { return video_; }
    eng::Sprite* moreButton() const { return more_; }
    int pressedTag() const { return pressedTag_; }
    bool hasLeft() const { return left_; }

protected:
    ~Level_Screen_New() override;

private:
    bool onTouchBegan(eng::Touch* t);
    void pickLevel(int level);
    // Debounce shared by the popup buttons and the more button: false while the last accepted
    // press is less than a second old.
    bool acceptPress();
    void leaveFor(eng::Scene* next);

    eng::Vec2 touchPoint_;
    eng::Sprite *background_ = nullptr, *boy_ = nullptr, *video_ = nullptr, *more_ = nullptr;
    eng::Sprite* frames_[kLevels] = {};
    eng::Sprite* locks_[kLevels] = {};
    eng::Layer* popup_ = nullptr;
    eng::Button *backdrop_ = nullptr, *watchAd_ = nullptr, *close_ = nullptr;
    eng::Sprite* popupPicture_ = nullptr;
    int pressedTag_ = 0;
    bool left_ = false;
};
