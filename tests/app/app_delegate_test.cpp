// Launch settings, background and foreground, and the banner watcher's music keep-alive and squash.
#include "app/app_delegate.h"
#include "app/bridges.h"
#include "app/entry.h"
#include "tests/screens/shell_test_util.h"

using namespace shelltest;

namespace {

class LaunchTest : public ShellTest {};

// Launches from a 1920 x 1080 surface and checks that the two sizes stay apart: the globals keep
// the real pixels, while the director works in design units.
TEST_F(LaunchTest, LaunchOnAWideSurfaceKeepsPixelsAndDesignsIn1024x768) {
    // The host's view: surface pixels, no design resolution yet.
    director()->setGLView(eng::GLView::create("host", eng::Size(1920, 1080)));
    // The entry hook has to run first, since it creates the application that launch is called on.
    appHostEntry();
    ASSERT_NE(eng::Application::getInstance(), nullptr);
    EXPECT_TRUE(eng::Application::getInstance()->launch());

    EXPECT_EQ(ResolutionSize, eng::Size(1920, 1080));
    EXPECT_FLOAT_EQ(Device_Resosultion_Height, 1080);
    EXPECT_EQ(director()->getWinSize(), eng::Size(1024, 768));
    EXPECT_FALSE(director()->isDisplayStats());
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60);
    const auto attrs = eng::GLView::contextAttrs();
    EXPECT_EQ(attrs.depth, 24);
    EXPECT_EQ(attrs.stencil, 8);
    EXPECT_EQ(attrs.alpha, 8);
    EXPECT_EQ(attrs.multisamplingCount, 0);

    // The music is the first sound, id 0, looping at 0.2; the splash runs.
    const auto& log = eng::AudioEngine::instance().log();
    // An assert, because front() on an empty log would be undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().what, "play");
    EXPECT_EQ(log.front().file, "bg_new_one.mp3");
    EXPECT_TRUE(log.front().loop);
    EXPECT_FLOAT_EQ(log.front().volume, 0.2f);
    EXPECT_EQ(soundbg, 0);
    EXPECT_EQ(runningName(), "Loading_ScreenM");
}

// Runs the start-up hook twice, as when the host starts the game again in the same process. The
// first pointer is not compared with the second, since a new object may lie at the address of a
// deleted one.
TEST_F(LaunchTest, ANewEntryReplacesTheDelegateAndRegistersTheRewardCallbacks) {
    appHostEntry();
    auto* first = eng::Application::getInstance();
    appHostEntry();
    ASSERT_NE(eng::Application::getInstance(), nullptr);
    EXPECT_NE(dynamic_cast<AppDelegate*>(eng::Application::getInstance()), nullptr);
    (void)first;
    const auto natives = eng::FakeHost::instance().nativeNames();
    for (const auto& n : host::rewardCallbackNames())
        EXPECT_NE(std::find(natives.begin(), natives.end(), n), natives.end()) << n;
}

// Takes the audio log's length and the game's globals before going to the background and compares
// them afterwards. An unchanged length means that neither step played, paused or stopped a sound.
TEST_F(LaunchTest, BackgroundAndForegroundOnlyStopAndStartTheLoop) {
    appHostEntry();
    auto* app = eng::Application::getInstance();
    app->launch();
    const size_t ops = eng::AudioEngine::instance().log().size();
    const int level = LEVELNO, vehicle = whichVehicle, music = soundbg;
    app->applicationDidEnterBackground();
    EXPECT_FALSE(director()->isAnimating());
    app->applicationWillEnterForeground();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_EQ(eng::AudioEngine::instance().log().size(), ops);
    EXPECT_EQ(LEVELNO, level);
    EXPECT_EQ(whichVehicle, vehicle);
    EXPECT_EQ(soundbg, music);
}

// Gives each test a running scene with one unscaled layer for the watcher to act on.
class BannerWatcherTest : public ShellTest {
protected:
    eng::Layer* layer = nullptr;
    void SetUp() override {
        ShellTest::SetUp();
        // The squash divides the banner height by this value, so the scales expected below are
        // fractions of 1080.
        Device_Resosultion_Height = 1080;
        auto* scene = eng::Scene::create();
        layer = eng::Layer::create();
        scene->addChild(layer);
        start(scene);
    }
};

// A height of 0 means no banner yet, so the watcher has to keep asking until the host gives
// another answer.
TEST_F(BannerWatcherTest, SquashesOnceAtTheFirstNonZeroHeight) {
    auto& host = eng::FakeHost::instance();
    host.setAnswer("bannerHeight", "0");
    AppDelegate::startBannerWatcher(layer);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 1);
    // The anchor is already at the bottom edge before any squash, so shrinking moves the top down
    // and leaves the bottom in place.
    EXPECT_EQ(layer->getAnchorPoint(), eng::Vec2(0.5f, 0));
    host.setAnswer("bannerHeight", "90");
    // One second and one frame, enough for the watcher to ask again. The scale is then 1 -
    // 90/1080, about 0.917.
    runFor(1.0 + 1.0 / 60);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 1 - 90.0f / 1080);
    EXPECT_FLOAT_EQ(layer->getScaleX(), 1);
    // The host still answers 90 here, so a watcher that squashed on each check would shrink the
    // layer further.
    runFor(3);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 1 - 90.0f / 1080);
}

// A scale other than 1 marks a layer as already handled, so the valid height of 90 must not change
// it.
TEST_F(BannerWatcherTest, LeavesAScaledLayerAndNonsenseHeightsAlone) {
    auto& host = eng::FakeHost::instance();
    layer->setScaleY(0.5f);
    host.setAnswer("bannerHeight", "90");
    AppDelegate::GetBannerHeight(layer);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 0.5f);

    // Used as they are, -90 would stretch the layer to about 1.083 and 1080 would flatten it to 0.
    // The others are a number too big for an int, a word and an empty answer.
    for (const char* answer : {"-90", "1080", "99999999999", "tall", ""}) {
        // Reset on each pass: a layer left scaled by one answer would be skipped for the next,
        // hiding its result.
        layer->setScaleY(1);
        host.setAnswer("bannerHeight", answer);
        AppDelegate::GetBannerHeight(layer);
        EXPECT_FLOAT_EQ(layer->getScaleY(), 1) << answer;
    }
    host.setMissing("bannerHeight");
    AppDelegate::GetBannerHeight(layer);
    EXPECT_FLOAT_EQ(layer->getScaleY(), 1);
}

// Counts how often the music file was played: once by the test itself, and once more by the
// watcher after everything is stopped.
TEST_F(BannerWatcherTest, RestartsStoppedMusicOnceWithinASecond) {
    auto& audio = eng::AudioEngine::instance();
    soundbg = audio.play("bg_new_one.mp3", true, 0.2f);
    AppDelegate::startBannerWatcher(layer);
    // Starting the watcher while the music plays must not start it a second time.
    EXPECT_EQ(timesPlayed("bg_new_one.mp3"), 1);

    runFor(0.3);
    audio.stopAll();
    EXPECT_TRUE(runUntil([] { return !activeOf("bg_new_one.mp3").empty(); }, 1.0 + 1.0 / 60));
    // Several more checks pass here. The count must stay at two with one active sound, or copies
    // of the music would pile up.
    runFor(3);
    EXPECT_EQ(timesPlayed("bg_new_one.mp3"), 2);
    EXPECT_EQ(activeOf("bg_new_one.mp3").size(), 1u);

    // Paused music still counts as playing.
    audio.pause(soundbg);
    runFor(2);
    EXPECT_EQ(timesPlayed("bg_new_one.mp3"), 2);
}

// The scale becomes 1 - 270/1080 = 0.75, so the child placed at y 600 shows at 600 x 0.75 = 450.
TEST_F(BannerWatcherTest, ATouchOnASquashedLayerLandsWhereTheChildIs) {
    eng::FakeHost::instance().setAnswer("bannerHeight", "270");  // a quarter of 1080
    auto* child = eng::Sprite::create("next_btn_plovik.png");    // 80 x 80
    child->setPosition(eng::Vec2(512, 600));
    layer->addChild(child);
    AppDelegate::GetBannerHeight(layer);
    ASSERT_FLOAT_EQ(layer->getScaleY(), 0.75f);
    // Squeezed toward the bottom: the child now shows at y 450.
    const eng::Vec2 seen = layer->convertToWorldSpace(child->getPosition());
    EXPECT_NEAR(seen.y, 450, 1e-3);
    // Touches are turned back into layer space before the test: 450 / 0.75 is 600, the child's
    // centre, while 600 / 0.75 is 800, above its box, which ends at 640.
    EXPECT_TRUE(child->getBoundingBox().containsPoint(layer->convertToNodeSpace(eng::Vec2(512, 450))));
    EXPECT_FALSE(child->getBoundingBox().containsPoint(layer->convertToNodeSpace(eng::Vec2(512, 600))));
}

}  // namespace
