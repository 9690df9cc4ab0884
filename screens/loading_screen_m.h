// Splash screen: a progress bar that fills slowly, fast once an interstitial is ready, then the
// title screen.
#pragma once
#include "platform/engine.h"

class Loading_ScreenM : public eng::Layer {
public:
    static eng::Scene* createScene();
    static Loading_ScreenM* create();
    bool init() override;

    void progress_done(float dt);
    void AdLoad(float dt);

    int ticks() const { return tick_; }
    eng::Label* percentLabel() const { return label_; }
    eng::ProgressBar* bar() const { return bar_; }
    eng::Sprite* playButton() const { return play_; }
    eng::Sprite* moreButton() const { return more_; }

private:
    bool onTouchBegan(eng::Touch* t);
    eng::Sprite *background_ = nullptr, *title_ = nullptr, *frame_ = nullptr, *play_ = nullptr, *more_ = nullptr;
    eng::ProgressBar* bar_ = nullptr;
    eng::Label* label_ = nullptr;
    int tick_ = 0;
};
