// Exit popup, pushed over a repair level or the garage hub: Yes leaves for the level select, No
// goes back, a thumbnail opens the garage hub of that vehicle.
#pragma once
#include "platform/engine.h"
#include "screens/level_grid.h"

class Exit_PopUp_Ad_View : public eng::Layer {
public:
    static eng::Scene* scene();
    static Exit_PopUp_Ad_View* create();
    bool init() override;

    void Yes_touchEvent(eng::Button* sender, eng::TouchPhase phase);
    void No_touchEvent(eng::Button* sender, eng::TouchPhase phase);
    void More_touchEvent(eng::Button* sender, eng::TouchPhase phase);
    void touchEvent(eng::Button* sender, eng::TouchPhase phase);
    void OnButtonClick(eng::Button* sender, eng::TouchPhase phase);
    void color_testScroll(eng::ScrollView* sender, eng::ScrollView::Event e);

    eng::Button* yesButton() const { return yes_; }
    eng::Button* noButton() const { return no_; }
    eng::Button* moreButton() const { return more_; }
    const LevelGrid& grid() const { return grid_; }

private:
    eng::Size win_;
    float factorX_ = 1, factorY_ = 1;
    eng::Sprite *background_ = nullptr, *popup_ = nullptr;
    eng::Button *backdrop_ = nullptr, *yes_ = nullptr, *no_ = nullptr, *more_ = nullptr;
    LevelGrid grid_;
    eng::Vec2 touchPoint_;
};
