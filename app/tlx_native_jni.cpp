/*
 * Shows and hides the host's native advertisements by calling static Java methods that take no
 * arguments and return nothing.
 */
#include "app/tlx_native_jni.h"

#include "app/host_methods.h"

namespace {

// A missing class or method is skipped silently.
void callNative(const char* name) {
    auto& bridge = eng::javaBridge();
    eng::JavaMethod m;
    if (!bridge.findStatic(host::kNative, name, "()V", m)) return;
    bridge.callStatic(m, {});
    // The method is looked up for each call and its handle given back here, so none is kept
    // between calls.
    bridge.release(m);
}

}  // namespace

eng::Scene* TLXNativeJNI::createScene() {
    auto* scene = eng::Scene::create();
    scene->setScreenName("TLXNativeJNI");
    if (auto* layer = eng::createWithInit<TLXNativeJNI>()) scene->addChild(layer);
    return scene;
}

void TLXNativeJNI::showNativeAds() { callNative("showNativeAds"); }
void TLXNativeJNI::hideNativeAds() { callNative("hideNativeAds"); }
