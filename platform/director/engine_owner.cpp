#include "platform/director/engine_owner.h"

#include "platform/action/action_manager.h"
#include "platform/input/dispatcher.h"
#include "platform/time/scheduler.h"
#include "platform/util/runtime.h"

namespace eng {

Engine& Engine::instance() {
    static Engine e;
    return e;
}

Engine::Engine() {
    // What the services use while they shut down is made first, so it is destroyed after them.
    logLines();
    Trace::instance();
    drainAutoreleasePool();
    timerCount();
    touchListenerCount();
}

Engine::~Engine() { shutdown(); }

void Engine::shutdown() {
    director_.releaseScenes();
    drainAutoreleasePool();
    resetTimers();
    resetActions();
    drainAutoreleasePool();
    director_.reset();
    audio_.reset();
    effects_.reset();
    settings_.reset();
    host_.reset();
    setJavaBridge(nullptr);
}

}  // namespace eng
