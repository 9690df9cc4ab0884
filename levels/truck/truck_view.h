// Repair level of this vehicle (a stand-in until the level is built: corner buttons and next).
#pragma once
#include "levels/kit/corner_buttons.h"
#include "platform/engine.h"

class truck : public kit::PlaceholderLevel {
public:
    static eng::Scene* createScene();
    static truck* create();
    bool init() override;
};
