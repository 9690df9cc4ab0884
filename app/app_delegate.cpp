/*
 * Sets up the graphics view, the looping music and the first scene at launch, stops and restarts
 * the director's animation as the application leaves and returns, and shrinks a layer to make room
 * for a banner. Launch stores the surface height and the music's audio id in globals, which the
 * banner watcher reads later.
 */
#include "app/app_delegate.h"

#include "app/bridges.h"
#include "app/game_state.h"
#include "screens/loading_screen_m.h"

namespace {
constexpr const char* kMusic = "bg_new_one.mp3";
constexpr float kMusicVolume = 0.2f;
}  // namespace

AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs() {
    eng::GLContextAttrs attrs;
    attrs.red = 8;
    attrs.green = 8;
    attrs.blue = 8;
    attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    attrs.multisamplingCount = 0;
    eng::GLView::setContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    auto* director = eng::Director::getInstance();
    // A view that already exists is kept; one is created only when the director has none.
    if (!director->getGLView()) director->setGLView(eng::GLView::create("trellomunk"));
    auto* view = director->getGLView();
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    // Read before the design resolution: the surface in pixels.
    ResolutionSize = view->getWindowSize();
    Device_Resosultion_Height = ResolutionSize.height;
    view->setDesignResolution(eng::Size(1024, 768), eng::FitPolicy::ExactFit);

    eng::Scene* splash = Loading_ScreenM::createScene();
    soundbg = eng::AudioEngine::instance().play(kMusic, true, kMusicVolume);
    director->runWithScene(splash);
    return true;
}

void AppDelegate::applicationDidEnterBackground() { eng::Director::getInstance()->stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { eng::Director::getInstance()->startAnimation(); }

void AppDelegate::GetBannerHeight(eng::Node* layer) {
    auto& audio = eng::AudioEngine::instance();
    // When the stored id no longer reports a looping sound, the track starts again and the new id
    // replaces the old one.
    if (!audio.isLoop(soundbg)) soundbg = audio.play(kMusic, true, kMusicVolume);

    // A vertical scale other than 1 marks a layer already squashed, so later ticks cannot shrink
    // it again.
    if (!layer || layer->getScaleY() != 1.0f) return;
    layer->setAnchorPoint(eng::Vec2(0.5f, 0));
    const int h = Tellimax::getBannerHeight();
    // A banner can only take a strip of the surface: heights outside it count as no banner.
    if (h <= 0 || Device_Resosultion_Height <= 0 || float(h) >= Device_Resosultion_Height) return;
    // A 96-pixel banner on a 768-pixel surface gives 1 - 0.125 = 0.875.
    layer->setScaleY(layer->getScaleY() - float(h) / Device_Resosultion_Height);
}

void AppDelegate::startBannerWatcher(eng::Node* layer) {
    GetBannerHeight(layer);
    layer->runAction(eng::repeatForever(
        eng::sequence({eng::delay(1.0f), eng::call([layer] { GetBannerHeight(layer); })})));
}
