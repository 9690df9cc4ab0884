// Repair level of this vehicle (placeholder until the level is built).
#pragma once
#include "platform/engine.h"

class Auto : public eng::Layer {
public:
    static eng::Scene* createScene();
    static Auto* create();
    bool init() override;
};
