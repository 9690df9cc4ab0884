// Carousel level select: the ten vehicles as pictures on two pages of five, turned with fades; a
// picture opens the garage hub for its vehicle.
#pragma once
#include "platform/engine.h"

class Level_Screen : public eng::Layer {
public:
    static eng::Scene* createScene();
    static Level_Screen* create();
    bool init() override;

    static constexpr int kPictures = 10;
    // Vehicle number (1..10) that the picture at carousel number c (1..10) shows.
    static int vehicleOfCarousel(int c);

    // 0 first page, 1 turning to the second, 2 second page, 3 turning back.
    int pageState() const { return pageState_; }
    eng::Sprite* picture(int carousel) const { return pictures_[carousel - 1]; }
    eng::Sprite* forwardButton() const { return forward_; }
    eng::Sprite* backButton() const { return back_; }
    eng::Sprite* moreButton() const { return more_; }
    // The screen has asked for the next scene; it takes no more touches or keys.
    bool hasLeft() const { return left_; }

private:
    bool onTouchBegan(eng::Touch* t);
    // Forward: first page out, second in; back: the other way. Busy for 2 s.
    void turnPage(bool forward);
    void leaveFor(eng::Scene* next);

    eng::Vec2 touchPoint_;
    eng::Sprite *background_ = nullptr, *forward_ = nullptr, *back_ = nullptr, *more_ = nullptr;
    eng::Sprite* pictures_[kPictures] = {};
    int pageState_ = 0;
    bool left_ = false;
};
