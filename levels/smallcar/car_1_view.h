// Repair level of this vehicle (placeholder until the level is built).
#pragma once
#include "platform/engine.h"

class car_1_view : public eng::Layer {
public:
    static eng::Scene* createScene();
    static car_1_view* create();
    bool init() override;
};
