// Set-up, intro timeline, corner buttons, back key and the freeing of the level's nodes.
#include "tests/levels/icecreamvan/van_fixture.h"

namespace van_test {
namespace {

using namespace testing_support;
using eng::Director;
using eng::Vec2;

// Creation happens in the fixture; the screen-name report is looked up anywhere in the recorded
// host calls, so its place among them is free.
TEST_F(VanTest, CreationReportsItsScreenAndTagsTheLayer) {
    EXPECT_EQ(scene->screenName(), "VanView");
    EXPECT_EQ(level->getTag(), 1300);
    const auto calls = hostCallNames();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Screen_View_Name"), calls.end());
    // Every popup starts closed and every tool waits off screen.
    for (eng::Node* popup : {level->wheelPopup, level->tubePopup, level->insidePopup, level->acPopup,
                             level->wirePopup, level->batteryPopup, level->headlightPopup, level->airPumpPopup})
        EXPECT_EQ(popup->getScaleX(), 0);
    // Only x is compared, since each tool keeps its own row; a plate out sends the brush back to
    // this same x of -200.
    for (eng::Node* thumb : {level->jackThumb, level->acidThumb, level->wrenchThumb, level->brushThumb,
                             level->hoseThumb, level->glueThumb, level->tapeThumb, level->sprayThumb,
                             level->towelThumb, level->dryerThumb, level->brush2Thumb, level->uvThumb})
        EXPECT_EQ(thumb->getPositionX(), -200);
}

TEST_F(VanTest, IntroLampsVanAndFirstHint) {
    // One run covers the whole timeline, and the checks below read recorded play times measured
    // from t0. The tolerance of 1.5 / 60 is 0.025 s, a frame and a half at 60 frames a second.
    runUntil(7.6);
    // Four small lamps play at 1 s and again at 2 s, the big lamp once at 3 s.
    const auto lamps = playTimes("light_on.mp3", t0);
    // Four lamps twice plus the big one make 9. A fatal check, because the lines below index up to
    // lamps[8].
    ASSERT_EQ(lamps.size(), 9u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(lamps[size_t(i)], 1.0, 1.5 / 60);
    for (int i = 4; i < 8; ++i) EXPECT_NEAR(lamps[size_t(i)], 2.0, 1.5 / 60);
    EXPECT_NEAR(lamps[8], 3.0, 1.5 / 60);
    EXPECT_TRUE(level->bigLight->isVisible());
    EXPECT_FALSE(level->darkOverlay->isVisible());
    // The drive loop plays while the van drives in, from 3.5 s to 6 s.
    const auto drive = playTimes("car_drive_loop.mp3", t0);
    ASSERT_EQ(drive.size(), 1u);
    EXPECT_NEAR(drive[0], 3.5, 1.5 / 60);
    // The play time proves only the start; this proves that the loop has ended by 7.6 s.
    EXPECT_FALSE(isPlaying(level->driveSoundId));
    EXPECT_TRUE(near(level->van->getPosition(), {502.99f, 376.80f}));
    EXPECT_TRUE(near(level->brokenWheel->getPosition(), {622.87f, 172.80f}));
    EXPECT_TRUE(level->hintHand->isVisible());
    EXPECT_TRUE(near(level->hintHand->getPosition(), {850.93f, 278.40f}));
}

TEST_F(VanTest, WheelIndicatorAnswersOnlyOnceItHasScaledIn) {
    runUntil(7.0);
    tap({738.25f, 230.40f});
    // No running action on the plate means the early tap started no slide. The same tap 0.6 s
    // later is taken.
    EXPECT_EQ(level->toolPlate->getNumberOfRunningActions(), 0);
    runUntil(7.6);
    tap({738.25f, 230.40f});
    EXPECT_EQ(level->wheelPopupIndicator->getPositionX(), 2000);
    // Long enough for the plate to slide in, so the jack rests on its slot.
    runFor(1.1);
    EXPECT_TRUE(near(level->jackThumb->getPosition(), {297.464722f, 153.600204f}));
}

TEST_F(VanTest, MoreButtonSwapFollowsTheMoreAppsSwitch) {
    EXPECT_TRUE(near(level->moreButton->getPosition(), {139, 690}));
    EXPECT_TRUE(near(level->gameButton->getPosition(), {232.62f, 685.53f}));
    FullAdCheck = 0;
    // The switch is read while a level is built, so a second one is created after the change. It
    // is never run: the positions must already be right when createScene returns.
    auto* s = VanView::createScene();
    auto* other = static_cast<VanView*>(s->getChildren().at(0));
    EXPECT_TRUE(near(other->gameButton->getPosition(), {139, 690}));
    EXPECT_TRUE(near(other->moreButton->getPosition(), {2000, 2000}));
}

TEST_F(VanTest, EveryKeyReleasePushesAnExitPopup) {
    keyRelease(4);
    EXPECT_EQ(Director::getInstance()->getRunningScene()->screenName(), "Exit_PopUp_Ad_View");
    keyRelease(66);
    runFrames(1);
    EXPECT_EQ(Director::getInstance()->getRunningScene()->screenName(), "Exit_PopUp_Ad_View");
    // Both popups carry the same name, so this also makes sure the level itself is not on top.
    EXPECT_NE(Director::getInstance()->getRunningScene(), scene);
}

TEST_F(VanTest, NextButtonActsOnce) {
    LEVELNO = 7;
    // The button waits off screen until the last plate out, so the test puts it in place by hand.
    // Two taps must take LEVELNO from 7 to 8, not 9.
    level->nextButton->setPosition({963, 703});
    tap({963, 703});
    tap({963, 703});
    EXPECT_EQ(LEVELNO, 8);
}

TEST_F(VanTest, ReplacingTheLevelFreesEveryNodeAndStopsItsLoops) {
    Director::getInstance()->replaceScene(eng::Scene::create());
    // The fixture's level has to be gone before the baseline is taken; the count then covers an
    // empty scene, just as it does at the end.
    runFrames(2);
    const long before = eng::Node::liveCount();
    auto* s = VanView::createScene();
    Director::getInstance()->replaceScene(s);
    auto* l = static_cast<VanView*>(s->getChildren().at(0));
    // Into the drive-in, with a celebration, a hint and the hose pouring in the hand.
    runFor(4);
    l->toolEndParticle(0);
    l->toolCome(6);
    // The slide makes the hose ready to pick. 4 s + 1.1 s = 5.1 s, still before the drive loop
    // ends at 6 s, so both loops are playing when the scene is replaced.
    runFor(1.1);
    touchDown({232.56f, 126.0f});
    touchMove({495, 166});
    // The ids are copied because l must not be read once its scene is freed.
    const int drive = l->driveSoundId, water = l->waterSoundId;
    EXPECT_TRUE(isPlaying(drive));
    EXPECT_TRUE(isPlaying(water));
    Director::getInstance()->replaceScene(eng::Scene::create());
    runFrames(3);
    EXPECT_EQ(eng::Node::liveCount(), before);
    EXPECT_FALSE(isPlaying(drive));
    EXPECT_FALSE(isPlaying(water));
}

}  // namespace
}  // namespace van_test
