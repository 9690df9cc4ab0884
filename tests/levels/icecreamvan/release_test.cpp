// Releases before a job is done: fly-back, restored flags, stopped sounds, restarted hints.
#include "tests/levels/icecreamvan/van_fixture.h"

namespace van_test {
namespace {

using namespace testing_support;
using eng::Vec2;

TEST_F(VanTest, ReleasedToolsFlyBackAndAreReadyWhenHome) {
    struct Case {
        const char* name;
        float stage;
        Vec2 thumb;
        int VanView::*inHand;
        int VanView::*ready;  // null: a tool with no ready flag
        int VanView::*soundId;
        bool hint;
        Vec2 hintFrom;
        eng::Sprite* VanView::*use;
        eng::Sprite* VanView::*thumbSprite;
    };
    const Case cases[] = {
        {"acid", 2, {201.01f, 146.40f}, &VanView::acidInHand, &VanView::acidReady, nullptr, false, {}, &VanView::acidUse, &VanView::acidThumb},
        {"hose", 6, {232.56f, 126.0f}, &VanView::hoseInHand, &VanView::hoseReady, &VanView::waterSoundId, true,
         {366.87f, 88.80f}, &VanView::hoseUse, &VanView::hoseThumb},
        {"dryer", 16, {220.84f, 108.0f}, &VanView::dryerInHand, &VanView::dryerReady, &VanView::workSoundId2, true,
         {366.87f, 88.80f}, &VanView::dryerUse, &VanView::dryerThumb},
        {"inside spray", 14, {216.34f, 129.6f}, &VanView::sprayInHand, &VanView::sprayReady, &VanView::waterSoundId,
         false, {}, &VanView::sprayUse, &VanView::sprayThumb},
        {"brush", 5, {228.06f, 114.0f}, &VanView::brushInHand, nullptr, nullptr, true, {366.87f, 88.80f},
         &VanView::brushUse, &VanView::brushThumb},
        {"uv", 20, {209.13f, 93.6f}, &VanView::uvInHand, &VanView::uvReady, nullptr, true, {366.87f, 88.80f},
         &VanView::uvUse, &VanView::uvThumb},
    };
    for (const Case& c : cases) {
        openStage(c.stage);
        runFor(1.6);  // past every delayed marker of the plate in
        touchDown(c.thumb);
        touchMove({400, 600});
        ASSERT_EQ(level->*c.inHand, 1) << c.name;
        const int sound = c.soundId ? level->*c.soundId : -1;
        if (c.soundId) {
            EXPECT_TRUE(isPlaying(sound)) << c.name;
        }
        level->handHide();
        touchUp({400, 600});
        EXPECT_EQ(level->*c.inHand, 2) << c.name;
        EXPECT_EQ(level->tipProbe->getPosition(), Vec2(-200, 100)) << c.name;
        if (c.soundId) {
            EXPECT_FALSE(isPlaying(sound)) << c.name;
        }
        if (c.hint) {
            EXPECT_TRUE(near(level->hintHand->getPosition(), c.hintFrom)) << c.name;
        } else {
            EXPECT_EQ(level->hintHand->getPosition(), Vec2(2000, 2000)) << c.name;
        }
        // A second release during the flight changes nothing.
        touchDown({400, 600});
        touchUp({400, 600});
        runFor(0.4);
        if (c.ready) {
            EXPECT_EQ(level->*c.ready, 2) << c.name;
        }
        runFor(0.15);
        if (c.ready) {
            EXPECT_EQ(level->*c.ready, 1) << c.name;
        }
        EXPECT_FALSE((level->*c.use)->isVisible()) << c.name;
        EXPECT_LT((level->*c.use)->getPosition().distance(c.thumb), 0.1f) << c.name;
        EXPECT_TRUE((level->*c.thumbSprite)->isVisible()) << c.name;
        // Picked again, the same job starts over.
        touchDown(c.thumb);
        EXPECT_EQ(level->*c.inHand, 1) << c.name;
        touchUp(c.thumb);
        runFor(0.6);
        (level->*c.thumbSprite)->setPositionX(-200);  // out of the next case's way
    }
}

TEST_F(VanTest, HeldPartsThatStayInHandReturnOnEveryRelease) {
    // The jack is dragged itself and keeps its in-hand value: every touch end brings it home.
    openStage(1);
    drag({297.46f, 153.6f}, {400, 300});
    EXPECT_EQ(level->jackInHand, 1);
    runFor(0.55);
    EXPECT_TRUE(near(level->jackThumb->getPosition(), {297.464722f, 153.600204f}));
    tap({900, 600});
    EXPECT_TRUE(near(level->hintHand->getPosition(), {366.87f, 88.80f}));
    EXPECT_EQ(level->jackInHand, 1);
    // The glue likewise, with hint 8.
    openStage(8);
    drag({228.06f, 97.2f}, {400, 600});
    EXPECT_EQ(level->glueInHand, 1);
    EXPECT_TRUE(near(level->hintHand->getPosition(), {366.87f, 88.80f}));
    runFor(0.55);
    EXPECT_TRUE(level->glueThumb->isVisible());
}

TEST_F(VanTest, TowelReleaseKeepsItsRound) {
    openStage(15);
    drag({222.65f, 87.6f}, {400, 400});
    EXPECT_EQ(level->towelInHand, 2);
    EXPECT_EQ(level->towelRound, 0);
    runFor(0.6);
    touchDown({222.65f, 87.6f});
    EXPECT_EQ(level->towelInHand, 1);  // the inside job again
    touchUp({222.65f, 87.6f});
    level->toolGo(15);
    runFor(1.2);
    openStage(17);
    drag({222.65f, 87.6f}, {400, 400});
    EXPECT_EQ(level->acTowelInHand, 2);
    EXPECT_EQ(level->towelRound, 1);
    EXPECT_TRUE(near(level->hintHand->getPosition(), {366.87f, 88.80f}));
}

TEST_F(VanTest, WireLetGoReturnsOnlyThatWire) {
    level->pinkWireReady = level->greenWireReady = 1;
    level->greenWire->setPosition({600, 300});
    drag({639.1f, 549.6f}, {500, 540});
    EXPECT_EQ(level->wireInHand, 5);
    EXPECT_EQ(level->greenWire->getPosition(), Vec2(600, 300));
    runFor(0.1);
    EXPECT_EQ(level->pinkWireReady, 2);
    runFor(0.15);
    EXPECT_EQ(level->pinkWireReady, 1);
    EXPECT_EQ(level->electricParticle->getPosition(), Vec2(-200, 100));
}

TEST_F(VanTest, WireLeftInHandByACancelledTouchCanStillBeConnected) {
    level->pinkWireReady = level->greenWireReady = level->purpleWireReady = 1;
    // The host cancels the touch that picked the pink wire: no release runs.
    touchDown({639.1f, 549.6f});
    auto* view = eng::Director::getInstance()->getGLView();
    view->touchCancelled(1, view->glToView({639.1f, 549.6f}));
    runFrames(1);
    ASSERT_EQ(level->wireInHand, 1);
    drag({649.01f, 386.4f}, {309, 379});
    EXPECT_EQ(level->jobCounter, 1);
    EXPECT_EQ(level->pinkWireReady, 1);
    drag({639.1f, 549.6f}, {309, 553});
    drag({644.51f, 217.2f}, {309, 210});
    EXPECT_EQ(level->jobCounter, 3);
    EXPECT_EQ(level->plugReady, 1);
}

}  // namespace
}  // namespace van_test
