// Carousel level select: the pictures' arrival, page turns and their busy time, vehicle taps
// that open the garage hub for the vehicle shown, the more button and the back key.
#include "screens/auto_repair.h"
#include "screens/level_screen.h"
#include "tests/screens/level_screens_test_util.h"

using namespace shelltest;
using altselecttest::loopsBesidesMusic;
using eng::Vec2;

namespace {

// Plays the carousel level select through taps, frames and key releases, then reads the result
// from scene names, the game's globals and the logs of sounds and host calls. open() runs one
// frame, so later steps meet a live screen. pageState() goes from 0 (first page at rest) through 1
// (turning forward), 2 (second page) and 3 (turning back) to 0 again. Page buttons are ignored in
// states 1 and 3, while pictures, the more button and keys still act, which several tests depend
// on.
constexpr double kFrame = 1.0 / 60;

// Picture c, counted from 1, rests at entry c - 1; entries 0 to 4 are the first page and 5 to 9
// the second. Pictures 2 and 7 share (534, 655), so what a tap there opens depends on the page
// showing.
const Vec2 kHome[Level_Screen::kPictures] = {{217, 560}, {534, 655}, {828, 560}, {247, 137}, {789, 167},
                                             {207, 535}, {534, 655}, {847, 552}, {247, 176}, {789, 152}};
const Vec2 kOff(1200, 1200), kForward(970, 709), kBack(53, 709), kMore(55, 376);

class LevelScreenTest : public ShellTest {
protected:
    Level_Screen* open() {
        start(Level_Screen::createScene());
        return screen<Level_Screen>();
    }
    // Turns to the second page and waits for the turn to end.
    void toSecondPage() {
        tap(kForward);
        runFor(2);
        // A fatal failure here leaves only this helper, and the calling test goes on.
        ASSERT_EQ(screen<Level_Screen>()->pageState(), 2);
    }
};

TEST_F(LevelScreenTest, FirstPageArrivesOnItsOwnTimesAndTheSecondWaitsHidden) {
    FullAdCheck = 1;
    Level_Screen* s = open();
    // With no answer set for isiconAdLoaded the screen hides the icon ads; the list is compared
    // whole, so an extra call or another order fails too.
    EXPECT_EQ(hostNamesFrom(0), (std::vector<std::string>{"hideBanner", "isiconAdLoaded", "hideIconAds"}));
    const double arrive[] = {0.3, 0.5, 0.4, 0.5, 0.3};
    for (int c = 1; c <= 5; ++c) EXPECT_NE(s->picture(c)->getPosition(), kHome[c - 1]) << c;
    for (int c = 6; c <= 10; ++c) {
        EXPECT_EQ(s->picture(c)->getPosition(), kOff) << c;
        EXPECT_EQ(s->picture(c)->getOpacity(), 0) << c;
    }
    EXPECT_EQ(s->backButton()->getPosition(), Vec2(-500, 709));
    EXPECT_EQ(s->moreButton()->getPosition(), kMore);
    // Zero means not yet seen at home, so a picture that never arrives keeps 0 and fails the
    // comparison below.
    double arrived[5] = {};
    while (now() < 0.6) {
        director()->stepFrame();
        for (int c = 1; c <= 5; ++c)
            if (arrived[c - 1] == 0 && s->picture(c)->getPosition() == kHome[c - 1]) arrived[c - 1] = now();
    }
    // An arrival is noticed only after a frame has run, so it may read up to one frame late: 0.3
    // may show as about 0.317. The 1e-9 absorbs rounding.
    for (int c = 1; c <= 5; ++c) EXPECT_NEAR(arrived[c - 1], arrive[c - 1], kFrame + 1e-9) << c;
}

TEST_F(LevelScreenTest, AnIconAdLoadedShowsAtItsRectangle) {
    // The answer has to be in place before open(), because the screen asks for it while opening.
    eng::FakeHost::instance().setAnswer("isiconAdLoaded", "true");
    open();
    const auto shown = eng::FakeHost::instance().callsNamed("showIconAds");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].args, (std::vector<eng::JavaArg>{426, 292, 200, 200}));
    EXPECT_TRUE(eng::FakeHost::instance().callsNamed("hideIconAds").empty());
}

TEST_F(LevelScreenTest, PageTurnsFadeThePagesAndKeepTheButtonsBusyForTwoSeconds) {
    Level_Screen* s = open();
    runFor(1);
    tap(kForward);
    EXPECT_EQ(s->pageState(), 1);
    EXPECT_EQ(timesPlayed("genral_click.mp3"), 1);
    EXPECT_EQ(timesPlayed("Yelm_PopUp_Close.mp3"), 1);
    EXPECT_EQ(s->forwardButton()->getPosition(), kOff);
    // The back button is already in place when the turn starts, so the ignored tap below is due to
    // the busy time and not to a missing button.
    EXPECT_EQ(s->backButton()->getPosition(), kBack);

    // The back button does nothing while the turn runs.
    runFor(0.5);
    tap(kBack);
    EXPECT_EQ(s->pageState(), 1);
    EXPECT_EQ(timesPlayed("genral_click.mp3"), 1);

    runFor(0.5);  // 1 s after the turn: pages swapped, the new one still fading in
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(s->picture(c)->getPosition(), kOff) << c;
    for (int c = 6; c <= 10; ++c) EXPECT_EQ(s->picture(c)->getPosition(), kHome[c - 1]) << c;
    EXPECT_LT(s->picture(6)->getOpacity(), 60);
    ASSERT_TRUE(runUntil([s] { return s->pageState() == 2; }, 1.5));
    // The state can reach 2 slightly before the fade is complete, hence the margin of 5.
    EXPECT_NEAR(s->picture(6)->getOpacity(), 255, 5);

    tap(kBack);
    EXPECT_EQ(s->pageState(), 3);
    EXPECT_EQ(s->backButton()->getPosition(), kOff);
    EXPECT_EQ(s->forwardButton()->getPosition(), kForward);
    tap(kForward);  // busy again
    EXPECT_EQ(s->pageState(), 3);
    runFor(2);
    EXPECT_EQ(s->pageState(), 0);
    for (int c = 1; c <= 5; ++c) EXPECT_EQ(s->picture(c)->getPosition(), kHome[c - 1]) << c;
    for (int c = 6; c <= 10; ++c) EXPECT_EQ(s->picture(c)->getPosition(), kOff) << c;
    EXPECT_EQ(s->picture(1)->getOpacity(), 255);
    tap(kForward);
    EXPECT_EQ(s->pageState(), 1);
}

TEST_F(LevelScreenTest, EveryPictureAndSoundItUsesIsInTheAssetTables) {
    FullAdCheck = 1;
    open();
    tap(kMore);
    tap(kForward);
    runFor(2);
    tap(kBack);
    runFor(2);
    // The streamed name is evaluated only when the check fails, so begin() is not dereferenced on
    // an empty set.
    EXPECT_TRUE(eng::Assets::instance().unknownNames().empty())
        << *eng::Assets::instance().unknownNames().begin();
}

TEST_F(LevelScreenTest, EachPictureOpensTheGarageHubForTheVehicleItShows) {
    // Carousel order: scooter, small car, ice-cream van, sports car, fire truck / truck, ambulance,
    // auto rickshaw, bus, car.
    const int vehicle[] = {9, 4, 7, 5, 2, 10, 1, 8, 3, 6};
    for (int c = 1; c <= 10; ++c) {
        SCOPED_TRACE(c);
        // Starts each picture from a fresh engine and state; otherwise the sound count of 1 and
        // the globals checked below would carry over from the previous pass.
        SetUp();
        open();
        // Covers the slowest arrivals, 0.5 s for pictures 2 and 4, so the tap finds its picture at
        // home.
        runFor(0.5);
        if (c > 5) toSecondPage();
        tap(kHome[c - 1]);
        EXPECT_EQ(runningName(), "autoRepair");
        EXPECT_EQ(LEVELNO, vehicle[c - 1]);
        EXPECT_EQ(whichVehicle, vehicle[c - 1]);
        EXPECT_EQ(timesPlayed("Change_Sound_new.mp3"), 1);
        EXPECT_EQ(Level_Screen::vehicleOfCarousel(c), vehicle[c - 1]);
    }
}

TEST_F(LevelScreenTest, APictureFadingOutStillOpensTheHub) {
    open();
    runFor(0.5);
    tap(kForward);
    runFor(0.5);
    // Half a second into the turn the first page has not been swapped out, so picture 1 still
    // takes the touch and opens vehicle 9.
    tap(kHome[0]);
    EXPECT_EQ(runningName(), "autoRepair");
    EXPECT_EQ(LEVELNO, 9);
}

TEST_F(LevelScreenTest, ATouchOnTwoPicturesSoundsTwiceAndBuildsOneHubForTheLater) {
    Level_Screen* s = open();
    runFor(0.5);
    s->picture(3)->setPosition(kHome[1] + Vec2(20, 0));  // the ice-cream van over the small car
    tap(kHome[1]);
    EXPECT_EQ(timesPlayed("Change_Sound_new.mp3"), 2);
    EXPECT_EQ(runningName(), "autoRepair");
    // Picture 2 alone would give vehicle 4; 7 belongs to picture 3, whose handler therefore had
    // the last word.
    EXPECT_EQ(LEVELNO, 7);
    EXPECT_EQ(loopsBesidesMusic(), 1);
}

TEST_F(LevelScreenTest, MoreButtonAsksForMoreAppsOnEveryPageUnlessParked) {
    FullAdCheck = 1;
    open();
    tap(kMore);
    tap(kForward);
    tap(kMore);  // during the turn
    runFor(2);
    tap(kMore);
    EXPECT_EQ(eng::FakeHost::instance().callsNamed("moreApps").size(), 3u);
    EXPECT_EQ(runningName(), "Level_Screen");

    // Clears the host and sound logs, so the zero counts below are not spoiled by the three
    // requests above.
    SetUp();
    FullAdCheck = 0;
    Level_Screen* s = open();
    EXPECT_EQ(s->moreButton()->getPosition(), Vec2(2000, 2000));
    tap(kMore);
    EXPECT_TRUE(eng::FakeHost::instance().callsNamed("moreApps").empty());
    EXPECT_EQ(timesPlayed("genral_click.mp3"), 0);
}

TEST_F(LevelScreenTest, AnyKeyInAnyPageStateOpensTheTitleScreen) {
    // Code 0 is neither Back nor Menu and stands for an arbitrary key.
    for (int code : {int(eng::KeyCode::Back), int(eng::KeyCode::Menu), 0}) {
        for (bool turning : {false, true}) {
            SCOPED_TRACE(testing::Message() << code << (turning ? " turning" : ""));
            SetUp();
            open();
            if (turning) tap(kForward);
            keyRelease(code);
            EXPECT_EQ(runningName(), "Main_Screen");
        }
    }
}

TEST_F(LevelScreenTest, OnlyTheFirstExitOfAFrameIsTaken) {
    open();
    runFor(0.5);
    auto* view = director()->getGLView();
    // Both events reach the view before a single stepFrame(), so they fall in the same frame, key
    // first. The touch goes through glToView() because the view takes its own coordinates, not
    // design ones.
    view->keyReleased(int(eng::KeyCode::Back));
    view->touchBegan(1, view->glToView(kHome[0]));
    director()->stepFrame();
    EXPECT_EQ(runningName(), "Main_Screen");
    EXPECT_EQ(timesPlayed("Change_Sound_new.mp3"), 0);
    EXPECT_EQ(loopsBesidesMusic(), 0);  // no hub was built on the way
}

}  // namespace
