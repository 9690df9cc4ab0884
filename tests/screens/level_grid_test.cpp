// The level grids: play counts and their order, new markers, the pick and its latch, and the
// level select's list and scroll thumb.
#include "app/entry.h"
#include "screens/exit_popup_ad_view.h"
#include "screens/level_grid.h"
#include "screens/level_screen_scroll_new.h"
#include "tests/screens/shell_test_util.h"

using namespace shelltest;

namespace {

// Writes each count to both the stored setting and LevelValue, so the two agree whichever one a
// grid reads. Levels count from 1, so counts[0] belongs to level 1.
void setCounts(const std::vector<int>& counts) {
    for (size_t i = 0; i < counts.size(); ++i) {
        eng::Settings::instance().setInt(levelgrid::countKey(int(i + 1)), counts[i]);
        LevelValue[i + 1] = counts[i];
    }
}

using Order = std::vector<int>;

TEST(PlayCountOrder, AscendingCountsTiesToTheLowerLevel) {
    // Each pair is the counts of levels 1 to 10, then the expected order. In the second case
    // levels 2, 3, 6, 7, 8 and 10 have 0 and come first in number order, followed by 5 (count 1),
    // 9 (2), 1 (3) and 4 (5). The lowest int is spelled -2147483647 - 1 because 2147483648 does
    // not fit an int before the minus is applied.
    const std::pair<Order, Order> cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {{3, 0, 0, 5, 1, 0, 0, 0, 2, 0}, {2, 3, 6, 7, 8, 10, 5, 9, 1, 4}},
        {{4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {{0, 2, 1, 0, 0, 0, 0, 0, 0, 0}, {1, 4, 5, 6, 7, 8, 9, 10, 3, 2}},
        {{2147483647, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 1}},
        // A settings file edited by hand: the lowest counts still list every level once.
        {{-2147483647 - 1, 0, -2147483647 - 1, 0, -1, 0, 0, 0, 0, 0}, {1, 3, 5, 2, 4, 6, 7, 8, 9, 10}},
    };
    for (const auto& [counts, order] : cases) {
        // Only the in-memory counts are set here; the order is worked out from them, not from the
        // settings.
        for (size_t i = 0; i < counts.size(); ++i) LevelValue[i + 1] = counts[i];
        EXPECT_EQ(levelgrid::playCountOrder(), order);
    }
    // This is a plain TEST with no fixture to clean up, so the global counts are reset by hand for
    // the tests that follow.
    resetGameState();
}

class LevelGridTest : public ShellTest {
protected:
    eng::GLView* view() { return director()->getGLView(); }
    // Level select at its top row (levels 1, 10, 2 at y 540).
    void openLevelSelect() {
        start(LevelScreenScrollNew::createScene());
        // Outlasts the 0.3 s wait and the 1.0 s glide to the top, so later taps meet a list at
        // rest.
        runFor(1.4);
    }
};

TEST_F(LevelGridTest, LevelSelectShowsTheBottomThenGlidesToTheTop) {
    start(LevelScreenScrollNew::createScene());
    const LevelGrid& g = screen<LevelScreenScrollNew>()->grid();
    auto* thumb = screen<LevelScreenScrollNew>()->scrollThumb();
    // Row by row from the top: 1, 10, 2 / 9, 3, 8 / 4, 7, 5 / 6.
    const int rows[] = {1, 10, 2, 9, 3, 8, 4, 7, 5, 6};
    const float x[] = {287, 557, 827};
    // Three columns to a row: i % 3 picks the x, so level 6, alone in the last row at i = 9, sits
    // in the left column.
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(g.thumbnailInWorld(rows[i]).x, x[i % 3], 1e-3) << rows[i];
    // Before the glide the bottom row is in view. Level 6 at 241 and level 4 at 512 put the rows
    // 271 apart.
    EXPECT_NEAR(g.thumbnailInWorld(6).y, 241, 1e-3);
    EXPECT_NEAR(g.thumbnailInWorld(4).y, 512, 1e-3);
    // The wait, the glide and one frame more, so that the last step of the glide has been applied.
    runFor(0.3 + 1.0 + 1.0 / 60);
    EXPECT_NEAR(g.thumbnailInWorld(1).y, 540, 1e-3);
    EXPECT_NEAR(g.scroll()->getScrolledPercentVertical(), 0, 1e-3);
    EXPECT_FLOAT_EQ(thumb->getPositionY(), 590);
    // Scrolled to the bottom, the thumb rests on its low stop.
    g.scroll()->jumpToBottom();
    // The thumb is read only after a frame has run, which lets it catch up with the jump.
    director()->stepFrame();
    EXPECT_FLOAT_EQ(thumb->getPositionY(), 153);
}

TEST_F(LevelGridTest, APickRaisesOnlyThatCountAndOpensTheHub) {
    setCounts({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    openLevelSelect();
    EXPECT_TRUE(screen<LevelScreenScrollNew>()->grid().marker(2)->isVisible());
    // Marks the end of the trace so that only entries made by the pick are examined.
    const size_t trace = eng::Trace::instance().entries().size();
    tap(eng::Vec2(827, 540));  // level 2
    director()->stepFrame();
    EXPECT_EQ(runningName(), "autoRepair");
    EXPECT_EQ(LEVELNO, 2);
    EXPECT_EQ(whichVehicle, 2);
    for (int d = 1; d <= 10; ++d)
        EXPECT_EQ(eng::Settings::instance().getInt(levelgrid::countKey(d)), d == 2 ? 1 : 0) << d;
    EXPECT_EQ(LevelValue[2], 1);
    // Host calls come before the count is written.
    std::vector<std::string> seen;
    const auto& entries = eng::Trace::instance().entries();
    // Collects the first five host or setting entries after the tap. Four host calls must fill
    // places 0 to 3, which leaves the first settings write at seen[4].
    for (size_t i = trace; i < entries.size() && seen.size() < 5; ++i)
        if (entries[i].kind == "host" || entries[i].kind == "setting") seen.push_back(entries[i].kind + " " + entries[i].text.substr(0, 12));
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[4].rfind("setting", 0), 0u) << seen[4];
    // This list starts at the beginning of the test and also holds the calls of level select, so
    // the four pick calls are searched for as an unbroken run instead of compared with the whole
    // list.
    const auto names = hostNamesFrom(0);
    const std::vector<std::string> pickCalls = {"bannerAdTop", "interstitialAd", "hideIconAds", "rectangleBannerHide"};
    EXPECT_NE(std::search(names.begin(), names.end(), pickCalls.begin(), pickCalls.end()), names.end());

    // A later grid shows level 2 as played and lists it last among the unplayed.
    director()->replaceStack(Exit_PopUp_Ad_View::scene());
    director()->stepFrame();
    const LevelGrid& g = screen<Exit_PopUp_Ad_View>()->grid();
    EXPECT_FALSE(g.marker(2)->isVisible());
    EXPECT_TRUE(g.marker(3)->isVisible());
    // Level 2 now has count 1 and the other nine have 0, so level 1 leads and level 2 moves to the
    // last slot.
    EXPECT_EQ(g.levelAtSlot(0), 1);
    EXPECT_EQ(g.levelAtSlot(9), 2);
}

TEST_F(LevelGridTest, OnlyTheFirstOfTwoLiftsInOneFramePicks) {
    openLevelSelect();
    // Two fingers rest on levels 1 and 2, and both lifts are delivered before the next frame. The
    // first lift must latch the pick, or level 2 would be counted as well and LEVELNO overwritten.
    view()->touchBegan(1, view()->glToView(eng::Vec2(287, 540)));
    view()->touchBegan(2, view()->glToView(eng::Vec2(827, 540)));
    director()->stepFrame();
    view()->touchEnded(1, view()->glToView(eng::Vec2(287, 540)));
    view()->touchEnded(2, view()->glToView(eng::Vec2(827, 540)));
    director()->stepFrame();
    EXPECT_EQ(LEVELNO, 1);
    EXPECT_EQ(eng::Settings::instance().getInt("lv_1_New"), 1);
    EXPECT_EQ(eng::Settings::instance().getInt("lv_2_New"), 0);
    EXPECT_EQ(runningName(), "autoRepair");
}

TEST_F(LevelGridTest, LiftingOffTheThumbnailOrScrollingPicksNothing) {
    openLevelSelect();
    touchDown(eng::Vec2(287, 540));
    touchUp(eng::Vec2(287, 400));  // between rows
    // A drag that starts on a thumbnail and travels 240 down scrolls the list, so its lift must
    // not count as a pick.
    testing_support::drag(eng::Vec2(557, 540), eng::Vec2(557, 300), 10);
    runFor(0.5);
    tap(eng::Vec2(60, 60));       // outside the list
    tap(eng::Vec2(978, 593));     // on the scroll thumb
    runFor(0.2);
    EXPECT_EQ(runningName(), "LevelScreenScrollNew");
    EXPECT_EQ(LEVELNO, 0);
    for (int d = 1; d <= 10; ++d) EXPECT_EQ(eng::Settings::instance().getInt(levelgrid::countKey(d)), 0);
    // On level select a released key neither changes the screen nor ends the app.
    keyRelease();
    director()->stepFrame();
    EXPECT_EQ(runningName(), "LevelScreenScrollNew");
    EXPECT_FALSE(director()->hasEnded());
}

TEST_F(LevelGridTest, LevelSelectTellsTheHostItsNameAndHidesAds) {
    start(LevelScreenScrollNew::createScene());
    const auto names = hostNamesFrom(0);
    // hideIconAds comes twice: once on its own and once after isiconAdLoaded, when no icon ad is
    // ready to show.
    const std::vector<std::string> expected = {"Screen_View_Name", "hideIconAds", "hideBanner", "rectangleBannerHide",
                                               "isiconAdLoaded", "hideIconAds"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(hostCalls()[0].args, std::vector<eng::JavaArg>{std::string("LevelScreen")});
}

TEST_F(LevelGridTest, ACountAtTheTopStaysThere) {
    eng::Settings::instance().setInt("lv_5_New", 2147483647);
    // One more than 2147483647 would overflow an int, so the count must stay put in the settings
    // and in LevelValue alike.
    levelgrid::raisePlayCount(5);
    EXPECT_EQ(eng::Settings::instance().getInt("lv_5_New"), 2147483647);
    EXPECT_EQ(LevelValue[5], 2147483647);
}

class PlayCountFileTest : public ShellTest {
protected:
    std::string path = testing_support::scratchPathForTest("garage_counts");
    // The settings are moved off the scratch file before it is deleted, and the base class cleans
    // up last.
    void TearDown() override {
        eng::Settings::instance().useFile("");
        std::remove(path.c_str());
        ShellTest::TearDown();
    }
};

TEST_F(PlayCountFileTest, CountsSurviveARelaunchAndACorruptFileStartsAtZero) {
    // Clears a file left by an earlier run, whose counts would add to the ones expected below.
    std::remove(path.c_str());
    eng::Settings::instance().useFile(path);
    appHostEntry();
    eng::Application::getInstance()->launch();
    // Opening the garage counts as a pick: two for level 4 and one for level 7.
    openGarageForVehicle(4);
    openGarageForVehicle(4);
    openGarageForVehicle(7);

    // Relaunch with the same file.
    testing_support::freshEngine();
    // With the engine and the globals both reset, the counts read below can only come from the
    // file.
    resetGameState();
    eng::Settings::instance().useFile(path);
    levelgrid::readPlayCounts();
    EXPECT_EQ(LevelValue[4], 2);
    EXPECT_EQ(LevelValue[7], 1);
    EXPECT_EQ(LevelValue[1], 0);

    // A file that is not a store: counts start at 0, and the next pick writes a good one.
    eng::Settings::instance().useFile("");
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // The junk holds an equals sign and the name of a real key, so a reader that merely
        // searches for either could be misled; level 4 must still read 0.
        std::fputs("\x01\x02 not = a store\n\xff\xfe lv_4_New", f);
        std::fclose(f);
    }
    testing_support::freshEngine();
    resetGameState();
    eng::Settings::instance().useFile(path);
    levelgrid::readPlayCounts();
    for (int d = 1; d <= 10; ++d) EXPECT_EQ(LevelValue[d], 0) << d;
    levelgrid::raisePlayCount(4);
    // A new engine again, so the 1 is read back from the rewritten file and not from memory.
    testing_support::freshEngine();
    eng::Settings::instance().useFile(path);
    EXPECT_EQ(eng::Settings::instance().getInt("lv_4_New"), 1);
}

}  // namespace
