// Repair level of this vehicle (placeholder until the level is built).
#pragma once
#include "platform/engine.h"

class Scooter_View : public eng::Layer {
public:
    static eng::Scene* createScene();
    static Scooter_View* create();
    bool init() override;
};
