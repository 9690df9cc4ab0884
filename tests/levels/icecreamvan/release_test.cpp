// Releases before a job is done: fly-back, restored flags, stopped sounds, restarted hints.
#include "tests/levels/icecreamvan/van_fixture.h"
#include "tests/support/in_flight.h"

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
    // The glue flies home with hint 8 and leaves the hand.
    openStage(8);
    drag({228.06f, 97.2f}, {400, 600});
    EXPECT_EQ(level->glueInHand, 0);
    EXPECT_TRUE(near(level->hintHand->getPosition(), {366.87f, 88.80f}));
    runFor(0.55);
    EXPECT_TRUE(level->glueThumb->isVisible());
}

// The parts a pick takes with no ready flag: let go, they fly home; taken again during that
// flight, they stay at the finger and the job ends showing them.
struct HeldCase {
    const char* name;
    float stage;
    Vec2 slot;
    eng::Sprite* (*thumb)(VanView&);
    eng::Sprite* (*use)(VanView&);  // the thumbnail itself for a part dragged itself
    int (*flag)(VanView&);
    int inHand;
    Vec2 finish;                  // a move there ends the job; (0, 0) to leave it
    bool (*done)(VanView&);
    bool clearedOnRelease;        // the release leaves nothing in the hand
};
// Test names and messages show the case by its name, not its bytes.
void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

const HeldCase kJack{"jack", 1, {297.46f, 153.6f}, [](VanView& v) { return v.jackThumb; },
                     [](VanView& v) { return v.jackThumb; }, [](VanView& v) { return v.jackInHand; }, 1,
                     {487, 156}, [](VanView& v) { return v.handleState == 1; }, false};
const HeldCase kBrush{"brush", 5, {228.06f, 114.0f}, [](VanView& v) { return v.brushThumb; },
                      [](VanView& v) { return v.brushUse; }, [](VanView& v) { return v.brushInHand; }, 1,
                      {}, nullptr, true};
const HeldCase kGlue{"glue", 8, {228.06f, 97.2f}, [](VanView& v) { return v.glueThumb; },
                     [](VanView& v) { return v.glueUse; }, [](VanView& v) { return v.glueInHand; }, 1,
                     {472.34f + 119, 240.0f + 126}, [](VanView& v) { return v.glueInHand == 2; }, true};
const HeldCase kNewMiddle{"new_middle", 10, {219.94f, 92.4f}, [](VanView& v) { return v.newMiddleThumb; },
                          [](VanView& v) { return v.wheelMiddle; }, [](VanView& v) { return v.newMiddleInHand; },
                          1, {511, 376}, [](VanView& v) { return v.newMiddleInHand == 2 && v.wheelMiddle->isVisible(); },
                          true};
const HeldCase kNewScrew{"new_screw", 11, {301.97f, 63.6f}, [](VanView& v) { return v.newScrewThumbs[0]; },
                         [](VanView& v) { return v.newScrewUses[0]; }, [](VanView& v) { return v.newScrewIndex; }, 1,
                         {509.3f, 477.6f},
                         [](VanView& v) { return v.jobCounter == 1 && v.newScrewUses[0]->isVisible(); }, true};
const HeldCase kAirPump{"air_pump", 13, {216.34f, 129.6f}, [](VanView& v) { return v.airPumpThumb; },
                        [](VanView& v) { return v.airPumpThumb; }, [](VanView& v) { return v.airPumpInHand; }, 1,
                        {848, 152}, [](VanView& v) { return v.airPumpState == 1; }, false};
const HeldCase kTowel{"towel", 15, {222.65f, 87.6f}, [](VanView& v) { return v.towelThumb; },
                      [](VanView& v) { return v.towelUse; }, [](VanView& v) { return v.towelInHand; }, 1, {},
                      nullptr, true};

class HeldTest : public VanTest, public ::testing::WithParamInterface<HeldCase> {
protected:
    void pickAndLetGo(const HeldCase& c) {
        // What lies in the wheel popup is taken only while it is open, as it is in its stages.
        if (c.use(*level)->getParent() == level->wheelPopup) level->wheelPopup->setScale(1);
        openStage(c.stage);
        runFor(1.6);  // past every delayed marker of the plate in
        touchDown(c.slot);
        ASSERT_EQ(c.flag(*level), c.inHand) << c.name;
        touchMove(kAway);
        touchUp(kAway);
    }
    static constexpr Vec2 kAway{400, 600}, kHold{900, 650};  // on no job
};

TEST_P(HeldTest, TakenAgainInFlightItStaysInTheHand) {
    const HeldCase& c = GetParam();
    pickAndLetGo(c);
    eng::Sprite* thumb = c.thumb(*level);
    EXPECT_TRUE(pickedAgainInFlight(thumb, c.use(*level), c.slot, kHold));
    EXPECT_EQ(c.flag(*level), c.inHand);
    if (!c.done) return;
    touchMove(c.finish);
    EXPECT_TRUE(c.done(*level));
    touchUp(c.finish);
    runFor(1);
    EXPECT_TRUE(c.done(*level));
    EXPECT_FALSE(thumb->isVisible() && near(thumb->getPosition(), c.slot));  // not back on the plate
}

INSTANTIATE_TEST_SUITE_P(Parts, HeldTest, ::testing::Values(kJack, kBrush, kGlue, kNewMiddle, kNewScrew, kAirPump, kTowel),
                         [](const auto& info) { return std::string(info.param.name); });

// Once home, a part let go is out of the hand: a drag that picked nothing moves nothing hidden.
class LetGoTest : public HeldTest {};

TEST_P(LetGoTest, AfterItsFlightADragWithAnEmptyHandDoesNotFinishTheJob) {
    const HeldCase& c = GetParam();
    pickAndLetGo(c);
    runFor(0.6);
    EXPECT_NE(c.flag(*level), c.inHand);
    touchDown(kHold);
    touchMove(c.finish);
    touchUp(c.finish);
    EXPECT_FALSE(c.done(*level));
    EXPECT_FALSE(c.use(*level)->isVisible());
    EXPECT_TRUE(c.thumb(*level)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Parts, LetGoTest, ::testing::Values(kGlue, kNewMiddle, kNewScrew),
                         [](const auto& info) { return std::string(info.param.name); });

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
    level->wirePopup->setScale(1);  // open: what lies in a shut popup is not taken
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

TEST_F(VanTest, WireOfACancelledTouchIsLetGoAndCanStillBeConnected) {
    level->wirePopup->setScale(1);  // open: what lies in a shut popup is not taken
    level->pinkWireReady = level->greenWireReady = level->purpleWireReady = 1;
    // The host cancels the touch that picked the pink wire: it ends as a let-go, and the wire goes
    // home; a touch elsewhere meanwhile changes nothing.
    touchDown({639.1f, 549.6f});
    auto* view = eng::Director::getInstance()->getGLView();
    view->touchCancelled(1, view->glToView({639.1f, 549.6f}));
    runFrames(1);
    EXPECT_EQ(level->wireInHand, 5);
    touchDown({512, 740});
    touchUp({512, 740});
    EXPECT_EQ(level->wireInHand, 5);
    runFor(0.25);
    ASSERT_EQ(level->pinkWireReady, 1);
    drag({649.01f, 386.4f}, {309, 379});
    EXPECT_EQ(level->jobCounter, 1);
    drag({639.1f, 549.6f}, {309, 553});
    drag({644.51f, 217.2f}, {309, 210});
    EXPECT_EQ(level->jobCounter, 3);
    EXPECT_EQ(level->plugReady, 1);
}

}  // namespace
}  // namespace van_test
