/*
 * Keeps the pointer to the current application, runs its launch steps in order, and puts the
 * engine's services and global state back to their start values.
 */
#include "platform/assets/assets.h"
#include "platform/audio/audio.h"
#include "platform/director/director.h"
#include "platform/director/engine_owner.h"
#include "platform/host/java_bridge.h"
#include "platform/store/settings.h"
#include "platform/util/runtime.h"

namespace eng {
namespace {
Application* g_app = nullptr;
}

// The newest application is the registered one; a replaced one unregisters only itself.
Application::Application() { g_app = this; }

Application::~Application() {
    if (g_app == this) g_app = nullptr;
}

Application* Application::getInstance() { return g_app; }

bool Application::launch() {
    initGLContextAttrs();
    return applicationDidFinishLaunching();
}

void resetEngine() {
    Engine::instance().shutdown();
    Assets::instance().reset();
    setRandSource(nullptr);
    seedRand(1);
    setArc4randomSource(nullptr);
    // Cleared after the shutdown, because scenes torn down there can still add entries, for
    // example by stopping their sounds.
    Trace::instance().clear();
    clearLog();
    drainAutoreleasePool();
}

}  // namespace eng
