// Repair level of this vehicle (placeholder until the level is built).
#pragma once
#include "platform/engine.h"

class VanView : public eng::Layer {
public:
    static eng::Scene* createScene();
    static VanView* create();
    bool init() override;
};
