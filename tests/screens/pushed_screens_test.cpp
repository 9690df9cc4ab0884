// The screens pushed over a repair level: the level-grid overlay and the exit popup.
#include "levels/kit/corner_buttons.h"
#include "screens/exit_popup_ad_view.h"
#include "screens/level_grid.h"
#include "screens/play_area_new_screen.h"
#include "tests/screens/shell_test_util.h"

using namespace shelltest;

namespace {

// Puts the level-grid overlay or the exit popup over a small level scene and checks how each one
// leaves. Closing the overlay or answering No drops back to the level at stack depth 1 with its
// sounds as they were. A grid pick or Yes instead leaves the hub or the level select as the sole
// scene and stops the level's loops. Scene changes are checked after a further stepFrame() in most
// places, and the order of host calls is compared from a mark taken just before the action.
// Several tests call the handlers directly, to fit competing actions into one frame.
const eng::Vec2 kClose(974, 709);
const eng::Vec2 kYes(496.03f, 278.4f), kNo(600.59f, 278.4f), kPopupMore(706.06f, 278.4f);
// Overlay grid at its top: slots 0, 9, 1 along y 557.
const eng::Vec2 kOverlaySlot0(283, 557);
// Column grids at their top: slot k at y 568 - 250 k.
const eng::Vec2 kColumnSlot0(895, 568);

// Gives the level three looping sounds: the music, a work loop that plays, and a loop the level
// has paused itself. The third tells a screen that resumes what it paused from one that resumes
// everything. The ids start at -1 until SetUp() has played the sounds.
class OverLevelTest : public ShellTest {
protected:
    int music = -1, work = -1, ownPaused = -1;
    void SetUp() override {
        ShellTest::SetUp();
        auto& audio = eng::AudioEngine::instance();
        // soundbg has to hold this id, since that is how the game tells its music from a level's
        // own loops.
        soundbg = music = audio.play("bg_new_one.mp3", true, 0.2f);
        LEVELNO = whichVehicle = 3;
        start(cornerButtonsScene());
        work = audio.play("car_drive_loop.mp3", true, 1);
        ownPaused = audio.play("truck.mp3", true, 1);
        audio.pause(ownPaused);
    }
    eng::AudioState state(int id) { return eng::AudioEngine::instance().state(id); }
    void push(eng::Scene* s) {
        director()->pushScene(s);
        director()->stepFrame();
    }
};

TEST_F(OverLevelTest, OverlayPausesWhatPlaysAndClosingResumesOnlyThat) {
    push(PlayArea_NewScreen::createScene());
    EXPECT_EQ(runningName(), "PlayArea_NewScreen");
    EXPECT_EQ(state(music), eng::AudioState::Paused);
    EXPECT_EQ(state(work), eng::AudioState::Paused);
    keyRelease();  // the level's key listener waits underneath
    EXPECT_EQ(director()->sceneStackDepth(), 2u);

    // Taken after the overlay has opened, so the list below holds just the calls made by closing
    // it.
    const size_t mark = hostMark();
    tap(kClose);
    director()->stepFrame();
    EXPECT_EQ(runningName(), "CornerButtonsOnly");
    EXPECT_EQ(director()->sceneStackDepth(), 1u);
    EXPECT_EQ(state(music), eng::AudioState::Playing);
    EXPECT_EQ(state(work), eng::AudioState::Playing);
    // This loop was paused before the overlay came, so closing must leave it paused.
    EXPECT_EQ(state(ownPaused), eng::AudioState::Paused);
    EXPECT_EQ(hostNamesFrom(mark), (std::vector<std::string>{"bannerAdTop", "hideIconAds"}));
}

TEST_F(OverLevelTest, OverlayCloseActsOncePerOverlay) {
    push(PlayArea_NewScreen::createScene());
    auto* overlay = screen<PlayArea_NewScreen>();
    // The close button acts when the touch ends; its start leaves both scenes on the stack.
    overlay->CloseButton_OnButtonClick(overlay->closeButton(), eng::TouchPhase::Began);
    EXPECT_EQ(director()->sceneStackDepth(), 2u);
    overlay->CloseButton_OnButtonClick(overlay->closeButton(), eng::TouchPhase::Ended);
    // No frame has run since the first close, so the overlay still exists and can receive a second
    // close and a pick. Both must be ignored: one bannerAdTop call, one scene popped, and level
    // 5's count still 0.
    overlay->CloseButton_OnButtonClick(overlay->closeButton(), eng::TouchPhase::Ended);
    overlay->OnButtonClick(overlay->grid().thumbnail(5), eng::TouchPhase::Ended);
    director()->stepFrame();
    EXPECT_EQ(runningName(), "CornerButtonsOnly");
    EXPECT_EQ(director()->sceneStackDepth(), 1u);
    EXPECT_EQ(eng::FakeHost::instance().callsNamed("bannerAdTop").size(), 1u);
    EXPECT_EQ(eng::Settings::instance().getInt("lv_5_New"), 0);
}

TEST_F(OverLevelTest, AnOverlayPickLeavesOnlyTheHubAndStopsTheLevelsSounds) {
    // The stored count puts level 3 behind the nine levels with count 0; levels with equal counts
    // stay in number order.
    eng::Settings::instance().setInt("lv_3_New", 1);
    LevelValue[3] = 1;  // as the pick that opened the bus left it
    push(PlayArea_NewScreen::createScene());
    const LevelGrid& g = screen<PlayArea_NewScreen>()->grid();
    // Level 3 played once: the order is 1, 2, 4, ..., 10, 3.
    EXPECT_EQ(g.levelAtSlot(0), 1);
    EXPECT_EQ(g.levelAtSlot(9), 3);
    // A level that has been played no longer shows its marker.
    EXPECT_FALSE(g.marker(3)->isVisible());
    const size_t mark = hostMark();
    tap(kOverlaySlot0);
    director()->stepFrame();
    EXPECT_EQ(runningName(), "autoRepair");
    EXPECT_EQ(director()->sceneStackDepth(), 1u);
    EXPECT_EQ(LEVELNO, 1);
    EXPECT_EQ(whichVehicle, 1);
    EXPECT_EQ(eng::Settings::instance().getInt("lv_1_New"), 1);
    // Unknown means the engine no longer has the sound, so both loops were stopped and not merely
    // paused, including the one that was silent already.
    EXPECT_EQ(state(work), eng::AudioState::Unknown);
    EXPECT_EQ(state(ownPaused), eng::AudioState::Unknown);
    // The hub's watcher has the music back at once.
    EXPECT_TRUE(eng::AudioEngine::instance().isLoop(soundbg));
    const auto calls = hostNamesFrom(mark);
    // Guards the range begin() + 4 below, which would run past the end of a shorter list. Only the
    // first four names are compared, so further calls may follow them.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
              (std::vector<std::string>{"bannerAdTop", "interstitialAd", "hideIconAds", "rectangleBannerHide"}));
}

TEST_F(OverLevelTest, OverlayWithAllCountsZeroAndItsMoreButton) {
    FullAdCheck = 1;
    push(PlayArea_NewScreen::createScene());
    auto* overlay = screen<PlayArea_NewScreen>();
    EXPECT_EQ(overlay->grid().levelAtSlot(0), 1);
    // Slot 9 lies between slots 0 and 1 on the top row, so with equal counts level 10 sits next to
    // level 1.
    EXPECT_EQ(overlay->grid().levelAtSlot(9), 10);
    EXPECT_EQ(overlay->grid().levelAtSlot(1), 2);
    EXPECT_FLOAT_EQ(overlay->scrollThumb()->getPositionY(), 586);
    tap(eng::Vec2(52, 715));
    EXPECT_EQ(eng::FakeHost::instance().callsNamed("moreApps").size(), 1u);
    EXPECT_EQ(timesPlayed("button_tap_new.mp3"), 1);

    // The flag changes while the first overlay is still open, so a new one is pushed to see its
    // effect: the more button is parked at (2000, 2000) and the request count stays at 1.
    FullAdCheck = 0;
    tap(kClose);
    director()->stepFrame();
    push(PlayArea_NewScreen::createScene());
    EXPECT_EQ(screen<PlayArea_NewScreen>()->moreButton()->getPosition(), eng::Vec2(2000, 2000));
    tap(eng::Vec2(52, 715));
    EXPECT_EQ(eng::FakeHost::instance().callsNamed("moreApps").size(), 1u);
}

TEST_F(OverLevelTest, ExitPopupYesLeavesForTheLevelSelectAndStopsTheLevelsLoops) {
    kit::pushExitPopup();
    director()->stepFrame();
    EXPECT_EQ(runningName(), "Exit_PopUp_Ad_View");
    EXPECT_EQ(state(work), eng::AudioState::Playing);  // the popup leaves sounds alone
    const size_t mark = hostMark();
    tap(kYes);
    director()->stepFrame();
    EXPECT_EQ(runningName(), "LevelScreenScrollNew");
    EXPECT_EQ(director()->sceneStackDepth(), 1u);
    EXPECT_EQ(state(work), eng::AudioState::Unknown);
    EXPECT_EQ(state(ownPaused), eng::AudioState::Unknown);
    // The same music id goes on playing; only the level's own loops end with the level.
    EXPECT_EQ(state(music), eng::AudioState::Playing);
    const auto calls = hostNamesFrom(mark);
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
              (std::vector<std::string>{"rectangleBannerHide", "interstitialAd", "hideBanner", "hideIconAds"}));
}

TEST_F(OverLevelTest, ExitPopupNoReturnsToTheLevelAsItWas) {
    kit::pushExitPopup();
    director()->stepFrame();
    const size_t mark = hostMark();
    touchDown(kNo);  // acts on the touch, not the lift
    // Checked before the finger lifts, which proves that the touch alone made these calls.
    EXPECT_EQ(hostNamesFrom(mark), (std::vector<std::string>{"rectangleBannerHide", "bannerAdTop", "hideIconAds"}));
    touchUp(kNo);
    EXPECT_EQ(runningName(), "CornerButtonsOnly");
    EXPECT_EQ(director()->sceneStackDepth(), 1u);
    EXPECT_EQ(state(work), eng::AudioState::Playing);
}

TEST_F(OverLevelTest, TheFirstOfYesAndNoWins) {
    kit::pushExitPopup();
    director()->stepFrame();
    auto* popup = screen<Exit_PopUp_Ad_View>();
    // Kept alive: No empties the popup.
    eng::RefPtr<eng::Button> yes(popup->yesButton()), no(popup->noButton()), thumb(popup->grid().thumbnail(2));
    // Yes and No act on the start of a touch, so this end of one must not use up the popup's
    // single answer.
    popup->Yes_touchEvent(yes.get(), eng::TouchPhase::Ended);  // not the touch phase
    popup->No_touchEvent(no.get(), eng::TouchPhase::Began);
    // No empties the popup at once, before the next frame takes it off the stack.
    EXPECT_EQ(popup->getChildrenCount(), 0u);
    // The later answers and the pick arrive at a popup that is already spent. If Yes got through,
    // the level select would run; if the pick did, level 2's count would rise to 1.
    popup->Yes_touchEvent(yes.get(), eng::TouchPhase::Began);
    popup->No_touchEvent(no.get(), eng::TouchPhase::Began);
    popup->OnButtonClick(thumb.get(), eng::TouchPhase::Ended);
    director()->stepFrame();
    EXPECT_EQ(runningName(), "CornerButtonsOnly");
    EXPECT_EQ(director()->sceneStackDepth(), 1u);
    EXPECT_EQ(eng::FakeHost::instance().callsNamed("bannerAdTop").size(), 1u);
    EXPECT_EQ(eng::Settings::instance().getInt("lv_2_New"), 0);
}

TEST_F(OverLevelTest, ExitPopupColumnOrderAndPick) {
    eng::Settings::instance().setInt("lv_2_New", 2);
    eng::Settings::instance().setInt("lv_3_New", 1);
    kit::pushExitPopup();
    director()->stepFrame();
    auto* popup = screen<Exit_PopUp_Ad_View>();
    // Least played comes first: the eight levels with count 0 in number order, then level 3 with
    // one play, then level 2 with two.
    const int fromTop[] = {1, 4, 5, 6, 7, 8, 9, 10, 3, 2};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(popup->grid().levelAtSlot(k), fromTop[k]) << k;
    // SetUp() resets the game state and this test leaves FullAdCheck alone, so the more button is
    // parked out of reach.
    EXPECT_EQ(popup->moreButton()->getPosition(), eng::Vec2(2000, 2000));
    // Neither the popup nor the level underneath may react to a key.
    keyRelease();
    EXPECT_EQ(runningName(), "Exit_PopUp_Ad_View");

    const size_t mark = hostMark();
    tap(kColumnSlot0);
    director()->stepFrame();
    EXPECT_EQ(runningName(), "autoRepair");
    EXPECT_EQ(director()->sceneStackDepth(), 1u);
    EXPECT_EQ(LEVELNO, 1);
    EXPECT_EQ(eng::Settings::instance().getInt("lv_1_New"), 1);
    const auto calls = hostNamesFrom(mark);
    // The popup's pick makes the same four calls as the overlay's but with bannerAdTop last
    // instead of first, so each order is checked on its own.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 4),
              (std::vector<std::string>{"interstitialAd", "hideIconAds", "rectangleBannerHide", "bannerAdTop"}));
}

TEST_F(OverLevelTest, ExitPopupMoreButtonWhenAllowed) {
    FullAdCheck = 1;
    kit::pushExitPopup();
    director()->stepFrame();
    const size_t mark = hostMark();
    // Counts the sounds so far, because SetUp() has already started three; the final check needs
    // the difference to be zero.
    const size_t sounds = testing_support::soundsPlayed().size();
    touchDown(kPopupMore);
    // The request goes out on the touch itself, before the lift below.
    EXPECT_EQ(hostNamesFrom(mark), std::vector<std::string>{"moreApps"});
    touchUp(kPopupMore);
    EXPECT_EQ(runningName(), "Exit_PopUp_Ad_View");
    EXPECT_EQ(testing_support::soundsPlayed().size(), sounds);  // no sound of its own
}

}  // namespace
