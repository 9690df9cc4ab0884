// Level select: the ten vehicles in level order; a pick opens the garage hub.
#pragma once
#include "platform/engine.h"
#include "screens/level_grid.h"

class LevelScreenScrollNew : public eng::Layer {
public:
    static eng::Scene* createScene();
    static LevelScreenScrollNew* create();
    bool init() override;

    void OnButtonClick(eng::Button* sender, eng::TouchPhase phase);
    void color_testScroll(eng::ScrollView* sender, eng::ScrollView::Event e);

    const LevelGrid& grid() const { return grid_; }
    eng::Sprite* scrollThumb() const { return thumb_; }

private:
    eng::Sprite *background_ = nullptr, *frame_ = nullptr, *track_ = nullptr, *thumb_ = nullptr;
    LevelGrid grid_;
};
