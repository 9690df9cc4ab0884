// Repair level of this vehicle (placeholder until the level is built).
#pragma once
#include "platform/engine.h"

class truck : public eng::Layer {
public:
    static eng::Scene* createScene();
    static truck* create();
    bool init() override;
};
