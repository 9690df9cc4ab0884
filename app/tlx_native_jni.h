// Bridge to the host's native advertisements ("org/vexlo/cpp/TellimaxNative"). Declared as a layer
// with a scene factory like the other bridges; the layer shows nothing.
#pragma once
#include "platform/engine.h"

class TLXNativeJNI : public eng::Layer {
public:
    static eng::Scene* createScene();
    static void showNativeAds();
    static void hideNativeAds();
};
