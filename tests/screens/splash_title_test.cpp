// Splash and title screens: progress timings, the first-launch flag, the more-apps switch, the
// intro and the buttons.
#include "screens/loading_screen_m.h"
#include "screens/main_screen.h"
#include "tests/screens/shell_test_util.h"

using namespace shelltest;

namespace {

// One frame at 60 a second. The clock moves in whole frames, so an event may be seen up to one
// frame off its nominal time; the 1e-9 added beside it absorbs rounding.
constexpr double kFrame = 1.0 / 60;

class SplashTest : public ShellTest {
protected:
    Loading_ScreenM* splash() { return screen<Loading_ScreenM>(); }
    // Returns the clock reading, not the time spent waiting. The limit counts from the call, as
    // the waits begun after 26 s show. A timeout is not reported: the reading is then simply the
    // time reached, which the caller's EXPECT_NEAR rejects.
    double timeOfTitle(double limit) {
        runUntil([] { return runningName() == "Main_Screen"; }, limit);
        return now();
    }
};

TEST_F(SplashTest, WithoutAnInterstitialItTakes62AndAHalfSeconds) {
    start(Loading_ScreenM::createScene());
    // The title comes with tick 100. Tick 40 falls at 26.5 s in the 40 percent test, so the slow
    // pace is (62.5 - 26.5) / 60 = 0.6 s a tick.
    EXPECT_NEAR(timeOfTitle(70), 62.5, kFrame + 1e-9);
}

TEST_F(SplashTest, AnInterstitialReadyAtTheFirstPollEndsItAt8AndAHalf) {
    eng::FakeHost::instance().setAnswer("isLoadinterstitialAd", "YES");
    start(Loading_ScreenM::createScene());
    EXPECT_NEAR(timeOfTitle(20), 8.45, kFrame + 1e-9);
}

TEST_F(SplashTest, AnInterstitialReadyAt40PercentRunsTheRestIn3Seconds) {
    start(Loading_ScreenM::createScene());
    // Stopping one tick short matters: an answer set at the start would be found by the first
    // poll, and one set after tick 40 would miss the poll meant here.
    ASSERT_TRUE(runUntil([this] { return splash()->ticks() == 39; }, 40));
    // The poll due with tick 40 (26.5 s) finds it ready.
    eng::FakeHost::instance().setAnswer("isLoadinterstitialAd", "YES");
    // Tick 41 follows tick 40 by 0.05 s. At the slow pace it would come only at 27.1 s, so this
    // catches a change of pace that starts late.
    ASSERT_TRUE(runUntil([this] { return splash()->ticks() == 41; }, 2));
    EXPECT_NEAR(now(), 26.55, kFrame + 1e-9);
    EXPECT_NEAR(timeOfTitle(10), 26.5 + 60 * 0.05, kFrame + 1e-9);
}

TEST_F(SplashTest, LabelCountsInPercentAndHidesAt100) {
    start(Loading_ScreenM::createScene());
    Loading_ScreenM* s = splash();
    EXPECT_FLOAT_EQ(s->percentLabel()->getScale(), 0);
    ASSERT_TRUE(runUntil([s] { return s->ticks() == 37; }, 30));
    EXPECT_EQ(s->percentLabel()->getString(), "37 %");
    EXPECT_FLOAT_EQ(s->percentLabel()->getScale(), 1);
    EXPECT_FLOAT_EQ(s->bar()->getPercentage(), 37);
    // Tick 99 is the last count read through s, because the pointer must not be used once the
    // title has replaced the splash. The wait that follows is therefore by time, one slow tick of
    // 0.6 s.
    ASSERT_TRUE(runUntil([s] { return s->ticks() == 99; }, 40));
    director()->runFor(0.6);  // the frame of tick 100 replaces the splash
    EXPECT_EQ(runningName(), "Main_Screen");
}

TEST_F(SplashTest, FirstLaunchStoresTheFlagAndTheSecondEnablesTheReview) {
    eng::FakeHost::instance().setAnswer("isLoadinterstitialAd", "YES");
    start(Loading_ScreenM::createScene());
    timeOfTitle(20);
    EXPECT_TRUE(eng::Settings::instance().getBool("FirstTimeRateUs"));
    EXPECT_FALSE(RateUsManage);
    EXPECT_EQ(eng::FakeHost::instance().callsNamed("AppOpenMethod").size(), 1u);

    // Second launch, same settings.
    director()->replaceStack(Loading_ScreenM::createScene());
    // The new stack needs a frame to take over. Without it the old title could still be running,
    // and timeOfTitle would return at once without playing the second splash.
    director()->stepFrame();
    timeOfTitle(20);
    EXPECT_TRUE(RateUsManage);
}

TEST_F(SplashTest, AnyKeyEndsTheAppAndStrayTouchesDoNothing) {
    start(Loading_ScreenM::createScene());
    Loading_ScreenM* s = splash();
    // Play and more buttons lie wholly off screen; the more button is parked at launch.
    EXPECT_EQ(s->moreButton()->getPosition(), eng::Vec2(2000, 2000));
    EXPECT_LT(s->playButton()->getBoundingBox().maxY(), 0);
    const size_t mark = hostMark();
    for (eng::Vec2 p : {eng::Vec2(512, 384), eng::Vec2(1, 1), eng::Vec2(1023, 767)}) tap(p);
    // The taps let frames pass, so the splash's own poll may fall among them. One such call is
    // allowed; a second one or any other name fails.
    EXPECT_TRUE(hostNamesFrom(mark).empty() || hostNamesFrom(mark) == std::vector<std::string>{"isLoadinterstitialAd"});
    EXPECT_EQ(timesPlayed("button_sound.mp3"), 0);
    keyRelease(int(eng::KeyCode::Menu));
    EXPECT_TRUE(director()->hasEnded());
}

class TitleTest : public ShellTest {};

TEST_F(TitleTest, TheMoreAppsSwitchFollowsTheHostsAnswer) {
    // Leading blanks and trailing text are tolerated, so " 2" gives 2 and "7x" gives 7. Text with
    // no number, or one too large for an int, gives 1.
    const std::pair<const char*, int> cases[] = {{"0", 0}, {"1", 1}, {"", 1}, {" 2", 2}, {"7x", 7},
                                                 {"abc", 1}, {"99999999999", 1}, {"-3", -3}};
    auto& host = eng::FakeHost::instance();
    for (auto [answer, expected] : cases) {
        // No case expects 42, so a create() that left the switch alone would fail.
        FullAdCheck = 42;
        host.setAnswer("Show_Level_call", answer);
        ASSERT_NE(Main_Screen::create(), nullptr);
        EXPECT_EQ(FullAdCheck, expected) << '"' << answer << '"';
    }
    // The last case left -3 behind, so the 1 expected below must have been written for the missing
    // method.
    host.setMissing("Show_Level_call");
    Main_Screen::create();
    EXPECT_EQ(FullAdCheck, 1);
    const auto asked = host.callsNamed("Show_Level_call");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front().args, std::vector<eng::JavaArg>{0});
}

TEST_F(TitleTest, MoreButtonArrivesAt9AndAHalfWhenMoreAppsAreAllowed) {
    eng::FakeHost::instance().setAnswer("Show_Level_call", "1");
    start(Main_Screen::createScene());
    runFor(9.5);
    EXPECT_EQ(screen<Main_Screen>()->moreButton()->getPosition(), eng::Vec2(58, 709));
    // One more than with more apps off, where the same intro plays the sound twice.
    EXPECT_EQ(timesPlayed("plate_Come.mp3"), 3);
    tap(eng::Vec2(58, 709));
    EXPECT_EQ(eng::FakeHost::instance().callsNamed("moreApps").size(), 1u);
    EXPECT_EQ(runningName(), "Main_Screen");
}

TEST_F(TitleTest, WithMoreAppsOffTheMoreButtonNeverShows) {
    eng::FakeHost::instance().setAnswer("Show_Level_call", "0");
    start(Main_Screen::createScene());
    // Half a second past the time the button would have arrived, so its absence is not just
    // lateness.
    runFor(10);
    Main_Screen* t = screen<Main_Screen>();
    EXPECT_FALSE(t->moreButton()->isVisible());
    EXPECT_EQ(t->moreButton()->getPosition(), eng::Vec2(2000, 2000));
    EXPECT_EQ(timesPlayed("plate_Come.mp3"), 2);
    tap(eng::Vec2(58, 709));
    EXPECT_TRUE(eng::FakeHost::instance().callsNamed("moreApps").empty());
}

TEST_F(TitleTest, IntroSoundsKeepTheirTimes) {
    start(Main_Screen::createScene());
    auto& audio = eng::AudioEngine::instance();
    runFor(1.5);
    ASSERT_EQ(activeOf("walking.mp3").size(), 1u);
    runFor(1.0);  // 2.5 s: first footsteps over, second started
    EXPECT_EQ(timesPlayed("walking.mp3"), 2);
    // timesPlayed counts starts and activeOf lists what is still going: two starts with one active
    // means the first footsteps have ended.
    EXPECT_EQ(activeOf("walking.mp3").size(), 1u);
    runFor(1.1);  // 3.6 s: footsteps over, engine idling
    EXPECT_TRUE(activeOf("walking.mp3").empty());
    ASSERT_EQ(activeOf("truck-idling-03.mp3").size(), 1u);
    EXPECT_EQ(audio.state(activeOf("truck-idling-03.mp3")[0]), eng::AudioState::Playing);
    runFor(3.0);  // 6.6 s
    EXPECT_TRUE(activeOf("truck-idling-03.mp3").empty());
}

TEST_F(TitleTest, PlayOpensTheLevelSelectEvenWhileRising) {
    start(Main_Screen::createScene());
    runFor(8.0);  // half way up
    // The button is moving, so its place is read just before the tap; a fixed point would tie the
    // test to the speed of the rise.
    const eng::Vec2 at = screen<Main_Screen>()->playButton()->getPosition();
    EXPECT_LT(at.y, 384);
    tap(at);
    director()->stepFrame();
    EXPECT_EQ(runningName(), "LevelScreenScrollNew");
    EXPECT_EQ(timesPlayed("genral_click.mp3"), 1);
}

TEST_F(TitleTest, LeavingDuringTheWalkStopsTheFootstepsAndKeepsTheMusic) {
    // Looping music is started before the title and its id kept, so the last check can ask about
    // that same play. It tells stopping the footsteps apart from stopping every sound.
    soundbg = eng::AudioEngine::instance().play("bg_new_one.mp3", true, 0.2f);
    start(Main_Screen::createScene());
    runFor(1.5);  // the boy walks in
    ASSERT_EQ(activeOf("walking.mp3").size(), 1u);
    tap(screen<Main_Screen>()->playButton()->getPosition());
    director()->stepFrame();
    EXPECT_EQ(runningName(), "LevelScreenScrollNew");
    EXPECT_TRUE(activeOf("walking.mp3").empty());
    EXPECT_TRUE(eng::AudioEngine::instance().isLoop(soundbg));
}

TEST_F(TitleTest, TheVideoButtonTakesItsTouchAlone) {
    start(Main_Screen::createScene());
    tap(eng::Vec2(205, 695));
    // This sound goes through EffectPlayer, which has its own log, so timesPlayed is used only to
    // show that the play button's click did not sound as well.
    const auto& effects = eng::EffectPlayer::instance().log();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].file, "particle 1.mp3");
    EXPECT_EQ(eng::FakeHost::instance().callsNamed("showVideoSponsorAdsMethod").size(), 1u);
    EXPECT_EQ(timesPlayed("genral_click.mp3"), 0);
    keyRelease();
    EXPECT_TRUE(director()->hasEnded());
}

TEST_F(TitleTest, IconAdShownOnlyWhenLoaded) {
    auto& host = eng::FakeHost::instance();
    Main_Screen::create();
    EXPECT_EQ(host.callsNamed("hideIconAds").size(), 1u);
    EXPECT_TRUE(host.callsNamed("showIconAds").empty());
    host.setAnswer("isiconAdLoaded", "true");
    Main_Screen::create();
    // The host's log runs on across both create() calls, so a single entry here belongs to the
    // second one; the first was checked to have none.
    const auto shown = host.callsNamed("showIconAds");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].args, (std::vector<eng::JavaArg>{875, 8, 200, 200}));
}

}  // namespace
