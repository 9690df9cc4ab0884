// Repair level of this vehicle (placeholder until the level is built).
#pragma once
#include "platform/engine.h"

class AmbulanceView : public eng::Layer {
public:
    static eng::Scene* createScene();
    static AmbulanceView* create();
    bool init() override;
};
