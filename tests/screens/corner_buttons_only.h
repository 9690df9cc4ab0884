// A repair level reduced to its common start, its four corner buttons (the next button already in
// place) and the back key, so that screen tests do not depend on any vehicle's level.
#pragma once
#include "levels/kit/corner_buttons.h"
#include "platform/engine.h"

namespace shelltest {

class CornerButtonsOnly : public eng::Layer {
public:
    bool init() override;
    eng::Sprite* gameButton() const { return game_; }
    eng::Sprite* levelButton() const { return level_; }
    eng::Sprite* moreButton() const { return more_; }
    eng::Sprite* nextButton() const { return next_; }

private:
    bool onTouchBegan(eng::Touch* t);
    eng::Sprite *game_ = nullptr, *level_ = nullptr, *more_ = nullptr, *next_ = nullptr;
    kit::NextButton nextPress_;
};

eng::Scene* cornerButtonsScene();

}  // namespace shelltest
