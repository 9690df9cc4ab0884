// Repair level of this vehicle (placeholder until the level is built).
#pragma once
#include "platform/engine.h"

class Car_View : public eng::Layer {
public:
    static eng::Scene* createScene();
    static Car_View* create();
    bool init() override;
};
