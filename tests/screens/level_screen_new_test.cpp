// Level select with reward locks: the lock rule, open and locked levels, the popup and its
// debounce, the reward through the host's callbacks, and the listener's lifetime.
#include <climits>
#include <map>

#include "screens/level_screen_new.h"
#include "tests/screens/level_screens_test_util.h"

using namespace shelltest;
using altselecttest::loopsBesidesMusic;
using eng::Vec2;

namespace {

// Tap points of the level frames, indexed by level - 1: kFrame[5] is level 6.
const Vec2 kFrame[Level_Screen_New::kLevels] = {{135, 639}, {415, 668}, {662, 672}, {901, 553}, {240, 447},
                                                {728, 374}, {140, 254}, {349, 95},  {665, 93},  {896, 191}};
// kPark is the far-off spot where a closed popup and an unused More button are kept, out of reach
// of taps.
const Vec2 kWatchAd(512, 210), kClose(736, 564), kMore(67, 68), kVideo(938, 371), kPark(2000, 2000);

eng::Settings& store() { return eng::Settings::instance(); }
int unlockCount(int level) { return store().getInt(Level_Screen_New::unlockKey(level)); }

// A listener that is not the screen, to see that the screen drops whatever was set.
struct OtherListener : TellimaxRewardListener {
    void onRewardAdLoaded() override {}
    void onRewardAdFailedToLoad() override {}
    void onUserEarnedReward() override {}
};

class LevelScreenNewTest : public ShellTest {
protected:
    // Registration follows the base set-up, and host() depends on it. Several tests also call
    // SetUp() again in a loop to begin each case from a fresh state.
    void SetUp() override {
        ShellTest::SetUp();
        host::registerRewardCallbacks();
    }
    // Starts a new screen and returns it. Globals and stored counts that matter at creation must
    // be set before this call.
    Level_Screen_New* open() {
        start(Level_Screen_New::createScene());
        return screen<Level_Screen_New>();
    }
    // The host reports one of its reward callbacks (0 loaded, 1 failed, 2 earned); it runs at the
    // next frame.
    void host(int callback) {
        // This method shares its name with a namespace. A name before :: is looked up only among
        // namespaces, types and templates, so host:: still finds the namespace here. The assertion
        // ends only this helper, not the test that called it.
        ASSERT_TRUE(eng::FakeHost::instance().fireNative(host::rewardCallbackNames()[callback]));
        director()->stepFrame();
    }
    static TellimaxRewardListener* listener() { return tellimaxRewardListener; }
};

TEST_F(LevelScreenNewTest, LocksCoverLevelsThreeToTenNotYetRewardedOnceAnAdHasLoaded) {
    // unlocks lists only the levels whose stored count is set; the rest have none. In the last
    // case 5, 9 and 10 have positive counts and are open, 6 stays locked because -3 is not
    // positive, and 2 is open even at 0 because locks begin at level 3. That leaves 3, 4, 6, 7 and
    // 8.
    struct Case {
        const char* what;
        bool adLoaded;
        std::map<int, int> unlocks;
        std::vector<int> locked;
    } cases[] = {
        {"no rewarded ad loaded yet", false, {{5, 0}}, {}},
        {"nothing watched", true, {}, {3, 4, 5, 6, 7, 8, 9, 10}},
        {"some watched", true, {{2, 0}, {5, 1}, {9, 7}, {6, -3}, {10, INT_MAX}}, {3, 4, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case afresh, so one row's unlock counts do not carry into the next.
        SetUp();
        LockManage = c.adLoaded;
        for (auto [level, n] : c.unlocks) store().setInt(Level_Screen_New::unlockKey(level), n);
        Level_Screen_New* s = open();
        std::vector<int> locked;
        for (int i = 1; i <= 10; ++i)
            if (s->locked(i)) locked.push_back(i);
        EXPECT_EQ(locked, c.locked);
    }
}

TEST_F(LevelScreenNewTest, CreationKeepsTheMusicReadsTheCountsAndDropsTheListener) {
    OtherListener other;
    // Sets a listener first, so that finding null afterwards proves the screen cleared it.
    Tellimax::setTellimaxRewardListener(&other);
    store().setInt("lv_4_New", 6);
    // With an icon ad ready, creation ends in showIconAds with a position and size; otherwise it
    // would hide the icon ad.
    eng::FakeHost::instance().setAnswer("isiconAdLoaded", "true");
    open();
    EXPECT_EQ(listener(), nullptr);
    EXPECT_EQ(LevelValue[4], 6);
    EXPECT_TRUE(eng::AudioEngine::instance().isLoop(soundbg));
    EXPECT_EQ(eng::AudioEngine::instance().fileOf(soundbg), "bg_new_one.mp3");
    EXPECT_EQ(hostNamesFrom(0), (std::vector<std::string>{"hideIconAds", "hideBanner", "isiconAdLoaded", "showIconAds"}));
    EXPECT_EQ(eng::FakeHost::instance().callsNamed("showIconAds")[0].args,
              (std::vector<eng::JavaArg>{250, 383, 200, 200}));

    // Music already playing: not started again.
    const int music = soundbg;
    open();
    EXPECT_EQ(soundbg, music);
    EXPECT_EQ(timesPlayed("bg_new_one.mp3"), 1);
}

TEST_F(LevelScreenNewTest, AnOpenLevelRaisesItsCountAndOpensTheGarageHub) {
    // One case for each way a level can be open: 1 and 2 are never locked, 5 and 10 have been
    // rewarded, and 7 has no unlocks but no rewarded ad has loaded.
    struct Case {
        bool adLoaded;
        int level;
        int unlocks;
    } cases[] = {{true, 1, 0}, {true, 2, 0}, {true, 5, 1}, {false, 7, 0}, {true, 10, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SetUp();
        LockManage = c.adLoaded;
        store().setInt(Level_Screen_New::unlockKey(c.level), c.unlocks);
        // Starts at 3 so that the expected 4 shows one pick adding exactly one to a stored count.
        store().setInt("lv_" + std::to_string(c.level) + "_New", 3);
        open();
        const size_t mark = hostMark();
        tap(kFrame[c.level - 1]);
        EXPECT_EQ(runningName(), "autoRepair");
        EXPECT_EQ(LEVELNO, c.level);
        EXPECT_EQ(whichVehicle, c.level);
        EXPECT_EQ(Which_Level_Rev, c.level);
        EXPECT_EQ(store().getInt("lv_" + std::to_string(c.level) + "_New"), 4);
        EXPECT_EQ(LevelValue[c.level], 4);
        const auto names = hostNamesFrom(mark);
        // Guards begin() + 3 below. Only the first three calls are compared, because opening the
        // hub may add its own after them.
        ASSERT_GE(names.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
                  (std::vector<std::string>{"hideIconAds", "interstitialAd", "bannerAdTop"}));
    }
}

TEST_F(LevelScreenNewTest, EveryPictureAndSoundItUsesIsInTheAssetTables) {
    // A walk through the screen's buttons and popup, so that every name is requested before the
    // check. FullAdCheck must be 1, as 0 parks the More button out of reach.
    FullAdCheck = 1;
    LockManage = true;
    open();
    tap(kVideo);
    tap(kMore);
    // Lets the debounce started by the More button run out; otherwise the close press below would
    // be ignored.
    runFor(1);
    tap(kFrame[2]);
    tap(kClose);
    runFor(1);
    tap(kFrame[2]);
    // From the second opening on, the popup grows for 0.3 s, so its button is at kWatchAd only
    // after that.
    runFor(0.3);
    tap(kWatchAd);
    EXPECT_TRUE(eng::Assets::instance().unknownNames().empty())
        << *eng::Assets::instance().unknownNames().begin();
}

TEST_F(LevelScreenNewTest, ALockedLevelOpensThePopupWhichCoversTheFramesUntilClosed) {
    LockManage = true;
    Level_Screen_New* s = open();
    const size_t mark = hostMark();
    // A locked level still becomes the chosen level in all three globals, since the reward needs
    // to know which one was asked for, but its play count stays at 0.
    tap(kFrame[5]);
    EXPECT_EQ(runningName(), "Level_Screen_New");
    EXPECT_EQ(LEVELNO, 6);
    EXPECT_EQ(whichVehicle, 6);
    EXPECT_EQ(Which_Level_Rev, 6);
    EXPECT_EQ(store().getInt("lv_6_New"), 0);
    EXPECT_EQ(hostNamesFrom(mark), std::vector<std::string>{"hideIconAds"});
    // The first opening is at once: the popup starts at full size.
    EXPECT_EQ(s->popup()->getPosition(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(s->popup()->getScale(), 1);

    tap(kFrame[0]);  // under the backdrop
    EXPECT_EQ(LEVELNO, 6);
    EXPECT_EQ(runningName(), "Level_Screen_New");

    // A press on the close button lifted elsewhere does not count.
    touchDown(kClose);
    testing_support::touchMove(Vec2(300, 300));
    touchUp(Vec2(300, 300));
    EXPECT_EQ(timesPlayed("button_sound.mp3"), 0);
    EXPECT_EQ(s->popup()->getPosition(), Vec2(0, 0));

    tap(kClose);
    EXPECT_EQ(s->pressedTag(), 2);
    EXPECT_EQ(timesPlayed("button_sound.mp3"), 1);
    // Closing takes 0.3 s. Only at its end is the popup moved to kPark.
    runFor(0.3);
    EXPECT_EQ(s->popup()->getPosition(), kPark);
    EXPECT_FLOAT_EQ(s->popup()->getScale(), 0);
    EXPECT_EQ(hostNamesFrom(mark).back(), "hideIconAds");  // the icon ad again, none loaded

    // Later openings grow from nothing in 0.3 s.
    tap(kFrame[5]);
    EXPECT_EQ(s->popup()->getPosition(), Vec2(0, 0));
    runFor(0.15);
    // Half of the 0.3 s gives half size. One frame at 60 a second is about 0.056 of the growth, so
    // the tolerance of 0.07 allows for being a frame off.
    EXPECT_NEAR(s->popup()->getScale(), 0.5f, 0.07f);
    runFor(0.15);
    EXPECT_FLOAT_EQ(s->popup()->getScale(), 1);
}

TEST_F(LevelScreenNewTest, APopupReopenedWhileClosingStaysOpen) {
    LockManage = true;
    Level_Screen_New* s = open();
    tap(kFrame[2]);
    tap(kClose);
    runFor(0.1);  // the shrinking backdrop no longer covers frame 3
    tap(kFrame[2]);
    // Well past the 0.3 s at which the interrupted close would have parked the popup. Reopening
    // has to cancel that step, or the popup would vanish while in use.
    runFor(1);
    EXPECT_EQ(s->popup()->getPosition(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(s->popup()->getScale(), 1);
}

TEST_F(LevelScreenNewTest, AnEarnedRewardOpensTheLevelForGood) {
    LockManage = true;
    Level_Screen_New* s = open();
    tap(kFrame[3]);
    tap(kWatchAd);
    EXPECT_EQ(s->pressedTag(), 1);
    EXPECT_EQ(timesPlayed("button_touch123k.mp3"), 1);
    EXPECT_EQ(listener(), static_cast<TellimaxRewardListener*>(s));
    EXPECT_EQ(eng::FakeHost::instance().callsNamed("RewardVideoAD").size(), 1u);
    runFor(0.3);
    // After the watch button the popup shrinks to nothing but keeps its place; only the close
    // button parks it.
    EXPECT_EQ(s->popup()->getPosition(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(s->popup()->getScale(), 0);

    // Loaded and failed change nothing here.
    host(0);
    host(1);
    EXPECT_TRUE(s->locked(4));
    EXPECT_EQ(listener(), static_cast<TellimaxRewardListener*>(s));

    // An earned reward does three things at once: it unlocks the level on the open screen, stores
    // the count and drops the listener.
    host(2);
    EXPECT_FALSE(s->locked(4));
    EXPECT_EQ(unlockCount(4), 1);
    EXPECT_EQ(listener(), nullptr);
    tap(kFrame[3]);
    EXPECT_EQ(runningName(), "autoRepair");
    EXPECT_EQ(LEVELNO, 4);

    // A new screen with only the stored count to go by must also find level 4 open.
    SetUp();
    LockManage = true;
    store().setInt(Level_Screen_New::unlockKey(4), 1);
    EXPECT_FALSE(open()->locked(4));
}

TEST_F(LevelScreenNewTest, ARewardAddsOneToTheUnlockCountOfTheLevelAskedFor) {
    // Pairs of the count before and after. 4 becomes 5, a negative count is treated as 0 and so
    // becomes 1, and INT_MAX stays where it is because adding one would overflow.
    const std::pair<int, int> counts[] = {{0, 1}, {4, 5}, {-2, 1}, {INT_MAX, INT_MAX}};
    for (auto [before, after] : counts) {
        SCOPED_TRACE(before);
        SetUp();
        LockManage = true;
        store().setInt(Level_Screen_New::unlockKey(8), before);
        Level_Screen_New* s = open();
        // Sets the level and calls the callback directly, without the popup or the host, so only
        // the counting is tested.
        Which_Level_Rev = 8;
        s->onUserEarnedReward();
        EXPECT_EQ(unlockCount(8), after);
        EXPECT_FALSE(s->locked(8));
    }
    // A level outside 1..10 opens nothing and stores nothing.
    for (int level : {0, 11, -1}) {
        SetUp();
        LockManage = true;
        Level_Screen_New* s = open();
        Which_Level_Rev = level;
        s->onUserEarnedReward();
        // Checks has() and not the value, since a stored 0 would look the same as no entry.
        EXPECT_FALSE(store().has(Level_Screen_New::unlockKey(level)));
        for (int i = 3; i <= 10; ++i) EXPECT_TRUE(s->locked(i));
    }
}

TEST_F(LevelScreenNewTest, ARewardAfterTheListenerWasDroppedChangesNothing) {
    LockManage = true;
    Level_Screen_New* s = open();
    tap(kFrame[4]);
    tap(kWatchAd);
    // Gives the popup time to shrink away, so its backdrop no longer covers the frame tapped next.
    runFor(0.5);
    tap(kFrame[6]);  // another locked level: the listener is dropped, its popup opens
    EXPECT_EQ(listener(), nullptr);
    // The late reward must reach neither level 5, which was asked for, nor level 7, which is now
    // the chosen one.
    host(2);
    EXPECT_TRUE(s->locked(5));
    EXPECT_TRUE(s->locked(7));
    EXPECT_FALSE(store().has(Level_Screen_New::unlockKey(5)));
    EXPECT_FALSE(store().has(Level_Screen_New::unlockKey(7)));
}

TEST_F(LevelScreenNewTest, OneAcceptedPressBlocksThePopupButtonsAndTheMoreButtonForASecond) {
    FullAdCheck = 1;
    LockManage = true;
    Level_Screen_New* s = open();
    tap(kFrame[2]);
    tap(kWatchAd);
    // The close button, shrinking with the popup, is pressed at once: seen, but not acted on.
    eng::Button* close = s->closeButton();
    // The button moves as the popup shrinks, so its present place is worked out through its
    // parent; a tap at kClose could miss it.
    tap(close->getParent()->convertToWorldSpace(close->getPosition()));
    // The tag changes even for a refused press, so it tells which button was last seen, not which
    // was acted on. The missing sound shows the refusal.
    EXPECT_EQ(s->pressedTag(), 2);
    EXPECT_EQ(timesPlayed("button_sound.mp3"), 0);
    runFor(0.4);
    EXPECT_EQ(s->popup()->getPosition(), Vec2(0, 0));  // not parked by a close

    // About 0.4 s after the accepted press, so still refused. A refused press must not restart the
    // second: 0.6 s later the button works again.
    tap(kMore);
    EXPECT_TRUE(eng::FakeHost::instance().callsNamed("moreApps").empty());
    runFor(0.6);
    tap(kMore);
    EXPECT_EQ(eng::FakeHost::instance().callsNamed("moreApps").size(), 1u);
    EXPECT_EQ(timesPlayed("genral_click.mp3"), 1);
    tap(kMore);  // its own press starts the debounce too
    EXPECT_EQ(eng::FakeHost::instance().callsNamed("moreApps").size(), 1u);

    SetUp();
    FullAdCheck = 0;
    EXPECT_EQ(open()->moreButton()->getPosition(), kPark);
    tap(kMore);
    EXPECT_TRUE(eng::FakeHost::instance().callsNamed("moreApps").empty());
}

TEST_F(LevelScreenNewTest, TheVideoButtonTakesItsTouchAlone) {
    FullAdCheck = 1;
    Level_Screen_New* s = open();
    // Both the video button and frame 4 now lie under the tap. A touch passed on to the frame
    // would set LEVELNO to 4.
    s->frame(4)->setPosition(kVideo);  // a frame under the video button
    tap(kVideo);
    ASSERT_EQ(eng::EffectPlayer::instance().log().size(), 1u);
    EXPECT_EQ(eng::EffectPlayer::instance().log()[0].file, "particle 1.mp3");
    EXPECT_EQ(eng::FakeHost::instance().callsNamed("showVideoSponsorAdsMethod").size(), 1u);
    EXPECT_EQ(LEVELNO, 0);
    EXPECT_EQ(runningName(), "Level_Screen_New");
}

TEST_F(LevelScreenNewTest, AnyKeyDropsTheListenerAndOpensTheTitleOnce) {
    LockManage = true;
    open();
    tap(kFrame[2]);
    tap(kWatchAd);
    // The key is Menu here and Back further down, as the screen treats every key alike.
    keyRelease(int(eng::KeyCode::Menu));
    EXPECT_EQ(listener(), nullptr);
    EXPECT_EQ(runningName(), "Main_Screen");

    // A key and a tap on an open level in one frame: the first exit is taken, nothing else.
    SetUp();
    open();
    auto* view = director()->getGLView();
    // Both events are queued before a single frame runs, the key first. The title must win and
    // level 1 must not be counted.
    view->keyReleased(int(eng::KeyCode::Back));
    view->touchBegan(1, view->glToView(kFrame[0]));
    director()->stepFrame();
    EXPECT_EQ(runningName(), "Main_Screen");
    EXPECT_EQ(store().getInt("lv_1_New"), 0);
    EXPECT_EQ(loopsBesidesMusic(), 0);
}

TEST_F(LevelScreenNewTest, AScreenFreedWhileWaitingForARewardLeavesNoListener) {
    LockManage = true;
    open();
    tap(kFrame[2]);
    tap(kWatchAd);
    ASSERT_NE(listener(), nullptr);
    director()->replaceStack(eng::Scene::create());
    // Gives the engine two frames to free the replaced screen before the pointers are checked.
    runFrames(2);
    EXPECT_EQ(screen<Level_Screen_New>(), nullptr);
    // The listener pointed at the screen itself, so the screen has to clear it when freed, or the
    // host's next callback would call into freed memory.
    EXPECT_EQ(listener(), nullptr);
    host(2);  // reaches nothing
    EXPECT_FALSE(store().has(Level_Screen_New::unlockKey(3)));
}

}  // namespace
