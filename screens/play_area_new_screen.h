// Level-grid overlay, pushed over a repair level: pick another vehicle or close back to the level.
#pragma once
#include <vector>

#include "platform/engine.h"
#include "screens/level_grid.h"

class PlayArea_NewScreen : public eng::Layer {
public:
    static eng::Scene* createScene();
    static PlayArea_NewScreen* create();
    bool init() override;

    void OnButtonClick(eng::Button* sender, eng::TouchPhase phase);
    void color_testScroll(eng::ScrollView* sender, eng::ScrollView::Event e);
    void CloseButton_OnButtonClick(eng::Button* sender, eng::TouchPhase phase);

    eng::Button* closeButton() const { return close_; }
    eng::Sprite* moreButton() const { return more_; }
    eng::Sprite* scrollThumb() const { return thumb_; }
    const LevelGrid& grid() const { return grid_; }
    const std::vector<int>& pausedSounds() const { return paused_; }

private:
    bool onTouchBegan(eng::Touch* t);
    eng::Sprite *background_ = nullptr, *frame_ = nullptr, *track_ = nullptr, *thumb_ = nullptr, *more_ = nullptr;
    eng::Button* close_ = nullptr;
    LevelGrid grid_;
    eng::Vec2 touchPoint_;
    std::vector<int> paused_;  // the sounds this overlay paused, resumed on close
};
