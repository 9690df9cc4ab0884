// Repair level of this vehicle (a stand-in until the level is built: corner buttons and next).
#pragma once
#include "levels/kit/corner_buttons.h"
#include "platform/engine.h"

class Car_View : public kit::PlaceholderLevel {
public:
    static eng::Scene* createScene();
    static Car_View* create();
    bool init() override;
};
