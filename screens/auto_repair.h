// Garage hub: the picked vehicle arrives, the shutter opens, its problems show, and on the next
// button it drives out and the router opens its repair level.
#pragma once
#include <vector>

#include "platform/engine.h"

class autoRepair : public eng::Layer {
public:
    static eng::Scene* createScene();
    static autoRepair* create();
    bool init() override;

    void openFinal_Class(float dt);
    void vehicle_move();
    void change_Scene();

    // Hub state: 0 while the vehicle arrives, 1 shutter ready, 2 after the shutter tap.
    int state() const { return state_; }
    eng::SkeletonNode* vehicle() const { return vehicle_; }
    eng::Sprite* nextButton() const { return nextButton_; }
    eng::Sprite* gameButton() const { return gameButton_; }
    eng::ProgressBar* shutter() const { return shutter_; }
    eng::Sprite* shutterHint() const { return shutterHint_; }
    eng::ParticleSystem* smoke() const { return smoke_; }
    // Problem pictures of a vehicle (empty for vehicle 6 and numbers outside 1..10).
    const std::vector<eng::Sprite*>& problems(int vehicle) const;
    int problemPictureCount() const;
    int vehicleSound() const { return vehicleSound_; }
    eng::Sprite* towedPiece(int i) const { return towed_[i]; }

private:
    bool onTouchBegan(eng::Touch* t);
    void shutterTap();
    void enterGarage(int v);
    void enterGarageTowed();

    eng::Vec2 touchPoint_;
    int state_ = 0;
    int vehicleNo_ = 0;
    eng::Sprite *nextButton_ = nullptr, *outside_ = nullptr, *front_ = nullptr, *frontTop_ = nullptr;
    eng::Sprite *shutterCover_ = nullptr, *interior_ = nullptr, *airPump_ = nullptr, *can_ = nullptr;
    eng::SkeletonNode *girl_ = nullptr, *boy_ = nullptr, *vehicle_ = nullptr;
    eng::ParticleSystem* smoke_ = nullptr;
    std::vector<eng::Sprite*> popups_[9];
    eng::ProgressBar* shutter_ = nullptr;
    eng::Sprite *shutterHint_ = nullptr, *gameButton_ = nullptr;
    int shutterSound_ = -1, vehicleSound_ = -1;
    eng::Sprite* towed_[4] = {};  // cart body, car, back wheel, front wheel
    bool routed_ = false;
};
