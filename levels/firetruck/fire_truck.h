// Repair level of this vehicle (placeholder until the level is built).
#pragma once
#include "platform/engine.h"

class Fire_Truck : public eng::Layer {
public:
    static eng::Scene* createScene();
    static Fire_Truck* create();
    bool init() override;
};
