// Ambulance level: creation, intro timeline, corner buttons, back key and freeing the scene.
#include "tests/levels/ambulance/ambulance_fixture.h"

using namespace eng;
using namespace testing_support;

namespace ambulance_test {
namespace {

// The switch has to be set before createScene, because the button places are read straight after
// it with no frame run in between. The scenes built here are never made the running scene.
TEST_F(AmbulanceTest, MoreButtonSwapFollowsTheMoreAppsSwitch) {
    struct Case {
        int fullAdCheck;
        Vec2 game, more;
    };
    // With 0 the more button is parked at (2000, 2000) and the game button takes its spot at (139,
    // 690). The 7 gives the same layout as 1, so the switch counts as on for more than the exact
    // value 1.
    const Case cases[] = {{0, {139, 690}, {2000, 2000}}, {1, {234, 686}, {139, 690}}, {7, {234, 686}, {139, 690}}};
    for (const Case& c : cases) {
        FullAdCheck = c.fullAdCheck;
        auto* s = AmbulanceView::createScene();
        auto* l = static_cast<AmbulanceView*>(s->getChildren().at(0));
        EXPECT_EQ(l->gameButton->getPosition(), c.game) << c.fullAdCheck;
        EXPECT_EQ(l->moreButton->getPosition(), c.more) << c.fullAdCheck;
    }
}

TEST_F(AmbulanceTest, CreationReportsTheScreenAndPreloadsItsSoundsInOrder) {
    EXPECT_EQ(level->getTag(), 100);
    const auto views = FakeHost::instance().callsNamed("Screen_View_Name");
    // An assert, not an expect: views[0] below would read past the end of an empty list.
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(std::get<std::string>(views[0].args.at(0)), "AmbulanceView");
    std::vector<std::string> preloads;
    for (const auto& op : AudioEngine::instance().log())
        if (op.what == "preload") preloads.push_back(op.file);
    // Comparing whole vectors checks order and count too, so a sound preloaded twice or moved in
    // the sequence fails the test.
    const std::vector<std::string> expected = {
        "cheer.mp3", "drop.mp3", "beep.mp3", "Screw Fitting.mp3", "pour_water.mp3", "popup_close.mp3",
        "popup_open.mp3", "button_tap_new.mp3", "tool_back.mp3", "tool_plate_come_go.mp3", "towel_vornell.mp3",
        "amazing.mp3", "awesome.mp3", "beautiful.mp3", "excellent.mp3", "fantastic.mp3", "great.mp3",
        "perfect.mp3", "welldone.mp3", "wonderful.mp3", "you_are_very_telented.mp3", "you_have_got_skills.mp3"};
    EXPECT_EQ(preloads, expected);
}

TEST_F(AmbulanceTest, CornerButtonsOpenTheirScreensOrTheHostsPage) {
    struct Case {
        const char* name;
        Vec2 at;
        std::vector<std::string> sounds;
        const char* pushed;  // screen pushed over the level, or null
        const char* hostCall;
    };
    // The game button opens its screen silently, hence the empty sound list.
    const Case cases[] = {
        {"game", {234, 686}, {}, "PlayArea_NewScreen", nullptr},
        {"level", {45.97f, 690}, {"genral_click.mp3"}, "Exit_PopUp_Ad_View", nullptr},
        {"more", {139, 690}, {"button_tap_new.mp3"}, nullptr, "moreApps"},
    };
    for (const Case& c : cases) {
        AudioEngine::instance().reset();
        // Host calls are compared with the count taken before the touch, so calls left from
        // earlier do not matter.
        const size_t before = c.hostCall ? FakeHost::instance().callsNamed(c.hostCall).size() : 0;
        touchDown(c.at);
        EXPECT_EQ(soundsPlayed(), c.sounds) << c.name;
        auto* director = Director::getInstance();
        if (c.pushed) {
            EXPECT_EQ(director->sceneStackDepth(), 2u) << c.name;
            EXPECT_EQ(director->getRunningScene()->screenName(), c.pushed) << c.name;
            // Each case expects a depth counted from the level alone, so the pushed screen must go
            // before the next one.
            director->popScene();
        } else {
            EXPECT_EQ(director->sceneStackDepth(), 1u) << c.name;
        }
        if (c.hostCall) {
            EXPECT_EQ(FakeHost::instance().callsNamed(c.hostCall).size(), before + 1) << c.name;
        }
        runFrames(1);
        touchUp(c.at);
    }
}

TEST_F(AmbulanceTest, IntroLightsArrivalAndFirstTap) {
    // Both taps below use this point, taken before the intro runs, so the intro may change the
    // marker's scale but not its place.
    const Vec2 marker = level->tapMarker->getPosition();
    runFor(5.9);
    tap(marker);  // still at scale 0: the first tap cannot start the level early
    EXPECT_EQ(level->introTapState, 1);
    EXPECT_TRUE(level->bigLight->isVisible());
    EXPECT_FALSE(level->darkOverlay->isVisible());
    auto& audio = AudioEngine::instance();
    EXPECT_EQ(audio.state(level->arrivalSoundId), AudioState::Playing);
    runFor(0.1);  // 6 s: the ambulance arrives and its sound stops
    EXPECT_TRUE(near(level->ambulance->getPosition(), Vec2(513.80f, 405.6f)));
    EXPECT_EQ(audio.state(level->arrivalSoundId), AudioState::Unknown);
    runFor(1.55);  // past 7.5 s: the marker shows and hint 1 starts
    EXPECT_EQ(level->tapMarker->getScale(), 1.0f);
    EXPECT_TRUE(near(level->hintHand->getPosition(), Vec2(210.93f, 342.0f)));

    // 7.75 s into the intro by now: 5.9 + 0.1 + 1.55 + 0.2.
    runFor(0.2);
    EXPECT_TRUE(near(level->boy->getPosition(), Vec2(-200, 0.000159f)));
    tap(marker);
    EXPECT_EQ(level->introTapState, 2);
    EXPECT_FALSE(level->hintHand->isVisible());
    runFor(0.8);  // the engine parts come up and the hose plate comes in
    EXPECT_EQ(level->oilDirt[0]->getScale(), 1.0f);
    runFor(1.0);
    EXPECT_EQ(level->hoseReady, 1);
    EXPECT_TRUE(near(level->hoseThumb->getPosition(), Vec2(231.66f, 73.2f)));
}

TEST_F(AmbulanceTest, AnyKeyPushesTheExitPopup) {
    // The bare 0 next to two named keys shows that the popup does not depend on the key code.
    for (int code : {int(KeyCode::Back), int(KeyCode::Menu), 0}) {
        keyRelease(code);
        EXPECT_EQ(Director::getInstance()->sceneStackDepth(), 2u) << code;
        EXPECT_EQ(Director::getInstance()->getRunningScene()->screenName(), "Exit_PopUp_Ad_View");
        Director::getInstance()->popScene();
        runFrames(1);
    }
}

TEST_F(AmbulanceTest, NextButtonWaitsOffScreenAndActsOnce) {
    EXPECT_TRUE(near(level->nextButton->getPosition(), Vec2(-200, 690)));
    LEVELNO = 1;
    // Setting the state and placing the tank top by hand skips the whole stage chain; both must be
    // done before the tap that brings the next button in.
    level->finalTapState = 1;
    level->oilTankTop->setPosition(Vec2(108.17f, 441.6f));
    tap(Vec2(108.17f, 441.6f));
    runFor(0.55);
    EXPECT_TRUE(near(level->nextButton->getPosition(), Vec2(963, 703)));
    ASSERT_TRUE(level->levelEndParticle);
    EXPECT_EQ(level->levelEndParticle->getFile(), "view end particle.plist");
    touchDown(Vec2(963, 703));
    // The second touch comes with no frame in between. Were it accepted too, LEVELNO would go from
    // 1 to 3 instead of 2.
    touchDown(Vec2(963, 703));
    EXPECT_EQ(LEVELNO, 2);
    EXPECT_EQ(Director::getInstance()->getRunningScene()->screenName(), "Loading_Screen");
}

TEST_F(AmbulanceTest, ReplacingTheLevelFreesEveryNodeItMade) {
    // The baseline is taken with an empty scene running, as at the end of the test, so the two
    // counts differ only by what the level leaves behind.
    Director::getInstance()->replaceScene(Scene::create());
    runFrames(2);
    const long before = Node::liveCount();
    auto* s = AmbulanceView::createScene();
    Director::getInstance()->replaceScene(s);
    runFrames(1);
    auto* l = static_cast<AmbulanceView*>(s->getChildren().at(0));
    // Play into the level so that hints, celebrations and a tool in the hand exist too.
    runFor(7.6);
    // At 7.6 s the marker has just appeared; before 7.5 s this tap would be ignored and no hose
    // would come to be picked.
    tap(l->tapMarker->getPosition());
    runFor(2);
    touchDown(Vec2(231.66f, 73.2f));
    // Thirty moves stay far below the 250 hits that end the hose job, so the hose is still in the
    // hand when the scene is replaced.
    for (int i = 0; i < 30; ++i) touchMove(Vec2(454, 67 + float(i % 2)));
    l->toolEndParticle(0);
    // The level goes with its scene, so l must not be used from here on.
    Director::getInstance()->replaceScene(Scene::create());
    runFrames(3);
    EXPECT_EQ(Node::liveCount(), before);
}

}  // namespace
}  // namespace ambulance_test
