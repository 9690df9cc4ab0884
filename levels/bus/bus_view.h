// Repair level of this vehicle (placeholder until the level is built).
#pragma once
#include "platform/engine.h"

class busView : public eng::Layer {
public:
    static eng::Scene* createScene();
    static busView* create();
    bool init() override;
};
