// Between-level loading screen: a gauge turns for about five seconds, then the garage hub of the
// next vehicle opens; its column level grid jumps to any vehicle at once.
#pragma once
#include "platform/engine.h"
#include "screens/level_grid.h"

class Loading_Screen : public eng::Scene {
public:
    static Loading_Screen* createScene();
    static Loading_Screen* create();
    bool init() override;

    void progressbar_fill_start(float dt);
    void progress_done(float dt);
    void ratesUsmethod(float dt);
    void Open_Level(float dt);
    void OnButtonClick(eng::Button* sender, eng::TouchPhase phase);
    void color_testScroll(eng::ScrollView* sender, eng::ScrollView::Event e);

    eng::Sprite* needle() const { return needle_; }
    eng::Sprite* moreButton() const { return moreButton_; }
    eng::Sprite* videoButton() const { return videoButton_; }
    const LevelGrid& grid() const { return grid_; }

private:
    bool onTouchBegan(eng::Touch* t);
    eng::Sprite *background_ = nullptr, *dial_ = nullptr, *needle_ = nullptr, *cover_ = nullptr;
    eng::Sprite *caption_ = nullptr, *moreButton_ = nullptr, *videoButton_ = nullptr;
    LevelGrid grid_;
    eng::Vec2 touchPoint_;
    bool rateAsked_ = false;
};
