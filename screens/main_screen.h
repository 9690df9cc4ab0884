// Title screen: reads the host's more-apps switch and plays the intro; the play button opens the
// level select.
#pragma once
#include "platform/engine.h"

class Main_Screen : public eng::Layer {
public:
    static eng::Scene* createScene();
    static Main_Screen* create();
    bool init() override;
    void onExit() override;

    eng::Sprite* playButton() const { return play_; }
    eng::Sprite* moreButton() const { return more_; }
    eng::Sprite* videoButton() const { return video_; }

private:
    bool onTouchBegan(eng::Touch* t);
    eng::Vec2 touchPoint_;
    eng::Sprite *background_ = nullptr, *title_ = nullptr, *play_ = nullptr, *more_ = nullptr, *video_ = nullptr;
    eng::SkeletonNode *boy_ = nullptr, *girl_ = nullptr, *truck_ = nullptr;
    int truckSound_ = -1, walkingSound_ = -1;
};
