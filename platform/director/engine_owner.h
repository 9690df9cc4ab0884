// The engine's one owner: it holds the director, the audio engine, the effect player, the settings
// store, the fake host and the asset registry, and shuts them down in a fixed order.
//
// The order matters because a scene's destructor may still reach the other services (a level
// stops its looping sounds when it goes): at exit, scenes and their nodes go first, then the
// scheduler's timers and the action manager's actions (their closures may hold the last reference
// to a node), then the audio engine, the settings store and the host bridge. The log, the trace, the
// autorelease pool and the timer and input tables are made before the owner, so they outlive it.
#pragma once
#include "platform/assets/assets.h"
#include "platform/audio/audio.h"
#include "platform/director/director.h"
#include "platform/host/java_bridge.h"
#include "platform/store/settings.h"

namespace eng {

class Engine {
public:
    static Engine& instance();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Tears everything down in the order above. The services stay usable afterwards, empty, as
    // after a reset; the owner runs this once more at exit.
    void shutdown();

    Director& director() { return director_; }
    AudioEngine& audio() { return audio_; }
    EffectPlayer& effects() { return effects_; }
    Settings& settings() { return settings_; }
    FakeHost& host() { return host_; }
    Assets& assets() { return assets_; }

private:
    Engine();
    ~Engine();
    // Declared in the order they open; they are destroyed in reverse, after shutdown().
    FakeHost host_;
    Settings settings_;
    Assets assets_;
    AudioEngine audio_;
    EffectPlayer effects_;
    Director director_;
};

}  // namespace eng
