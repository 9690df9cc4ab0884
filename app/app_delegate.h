// The application delegate: launch settings, background and foreground, the banner watcher.
#pragma once
#include "platform/engine.h"

class AppDelegate : public eng::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override;
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Banner watcher tick: music keep-alive and the one-time banner squash of the layer.
    static void GetBannerHeight(eng::Node* layer);
    // Tick once now, then every second on the layer, forever.
    static void startBannerWatcher(eng::Node* layer);
};
