// Repair level of this vehicle (placeholder until the level is built).
#pragma once
#include "platform/engine.h"

class Sports_Car : public eng::Layer {
public:
    static eng::Scene* createScene();
    static Sports_Car* create();
    bool init() override;
};
