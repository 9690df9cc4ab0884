// The tyre, welding, hammer and rub jobs: counts, timelines, fly-backs and work sounds.
#include <functional>

#include "tests/levels/sportscar/sports_car_fixture.h"

using namespace eng;
using namespace sportscar_test;
using testing_support::drag;
using testing_support::runFor;
using testing_support::tap;
using testing_support::touchDown;
using testing_support::touchMove;
using testing_support::touchUp;

namespace {

// --- tyres ---------------------------------------------------------------------------------------

class TyreTest : public SportsCarTest {
protected:
    void SetUp() override {
        SportsCarTest::SetUp();
        open();
        runUntil(11.2);
        tap({279, 332});
        runFor(1.6);  // the air pump is on its slot and the tyre state 2
    }
};

TEST_F(TyreTest, ReleaseBeforeTheValveFliesBackAndKeepsOneWorkSound) {
    touchDown({126, 67});
    EXPECT_EQ(level->tyreState, 3);
    touchMove({200, 120});
    touchUp({200, 120});
    EXPECT_EQ(level->tyreState, 2);
    EXPECT_TRUE(level->airPump->isVisible());
    runFor(0.5 + kFrame);
    EXPECT_FALSE(level->airPump->isVisible());
    EXPECT_EQ(level->airPump->getPosition(), Vec2(126, 67));
    EXPECT_TRUE(level->airPumpThumb->isVisible());
    EXPECT_TRUE(level->hintHand->isVisible());  // hint 1 again, from the pump's slot
    EXPECT_EQ(level->rubBar->getPosition(), Vec2(971, 381));  // the bar stays
    // A second pick does not leave the first paused pump clip behind.
    touchDown({126, 67});
    EXPECT_EQ(level->tyreState, 3);
    EXPECT_EQ(activeCount("p9_caterpillar_zoom.mp3"), 1);
    EXPECT_EQ(AudioEngine::instance().state(level->tyreSoundId), AudioState::Paused);
}

TEST_F(TyreTest, PumpSnapsToTheValveAndPumpsOnATap) {
    drag({126, 67}, {315, 198});
    EXPECT_EQ(level->tyreState, 4);
    EXPECT_EQ(level->airPump->getPosition(), Vec2(395, 188));  // lifting the finger left it there
    runFor(0.2);
    EXPECT_TRUE(level->tapHand[1]->isVisible());
    const double tapAt = now();
    tap({395, 188});
    EXPECT_EQ(level->tyreState, 5);
    EXPECT_FALSE(level->tapHand[1]->isVisible());
    EXPECT_EQ(AudioEngine::instance().state(level->tyreSoundId), AudioState::Playing);
    tap({395, 188});  // taps while pumping do nothing
    EXPECT_EQ(playTimes("genral_click.mp3", tapAt).size(), 1u);
    runFor(2 + kFrame);
    EXPECT_EQ(level->frontTyre->getFile(), "Front_Tyre_yelm.png");
    runFor(3);
    EXPECT_FLOAT_EQ(level->rubBar->getPercentage(), 100);
    EXPECT_FLOAT_EQ(level->pumpHandle->getRotation(), -85);
    EXPECT_EQ(AudioEngine::instance().state(level->tyreSoundId), AudioState::Unknown);
    runFor(2);  // 7 s: the bar has gone and is empty, the back tyre's hint runs
    EXPECT_EQ(level->rubBar->getPosition(), Vec2(1200, 383));
    EXPECT_EQ(level->rubBar->getPercentage(), 0);
    EXPECT_EQ(level->tyreState, 6);
    EXPECT_EQ(level->step, 1);
}

TEST_F(TyreTest, BackTyreEndsTheJobAndTheWelderArrives) {
    drag({126, 67}, {315, 198});
    tap({395, 188});
    runFor(6.4);
    drag({126, 67}, {775, 200});
    EXPECT_EQ(level->tyreState, 8);
    EXPECT_EQ(level->airPump->getPosition(), Vec2(813, 180));
    const double tapAt = now();
    tap({813, 180});
    EXPECT_EQ(level->step, 2);
    runFor(6.2 + kFrame - (now() - tapAt));
    EXPECT_EQ(level->tyreState, 10);
    // The pump was taken while the front tyre's bar was still leaving: the bar stayed for the back.
    EXPECT_EQ(level->rubBar->getPosition(), Vec2(971, 381));
    EXPECT_FLOAT_EQ(level->rubBar->getPercentage(), 100);
    EXPECT_EQ(level->backTyre->getFile(), "Back_Tyre_yelm.png");
    // Plate out at 6.5 s (the plate stays), plate in at 7.5 s brings the welder by 8.5 s.
    runFor(8.5 + kFrame - (now() - tapAt));
    EXPECT_EQ(level->weldingThumb->getPosition(), Vec2(195, 98));
    EXPECT_EQ(level->airPumpThumb->getPosition(), Vec2(-500, 67));
    EXPECT_EQ(level->toolPlate->getPosition(), Vec2(146, 98));  // the plate first comes at step 2
    EXPECT_EQ(level->rubBar->getPercentage(), 0);
}

// --- welding -------------------------------------------------------------------------------------

// Where the finger goes so that the welding probe stands on dent i.
Vec2 weldAt(int i) {
    const Vec2 dents[4] = {{}, {458, 324}, {368, 400}, {710, 404}};
    return dents[i] + Vec2(138, -105);
}

TEST_F(SportsCarTest, EachDentTakes245MovesAndTheJobEndsOnTheThirdDent) {
    openAtStep(2);
    touchDown({195, 98});
    EXPECT_EQ(level->welding, 1);
    runFor(kFrame);
    EXPECT_TRUE(level->ring[2]->isVisible());
    const double start = now();
    int moves = 0;
    auto rubDent = [&](int i) {
        while (level->dent[i]->getOpacity() != 0) {
            touchMove(weldAt(i) + Vec2(moves % 2 ? 2.f : -2.f, 0));
            ++moves;
        }
    };
    rubDent(2);
    EXPECT_EQ(moves, 245);
    EXPECT_TRUE(level->flame->isVisible());
    rubDent(2);  // a finished dent takes no more
    EXPECT_EQ(moves, 245);
    rubDent(1);
    rubDent(3);
    EXPECT_EQ(moves, 735);
    EXPECT_EQ(level->welding, 2);
    EXPECT_EQ(level->step, 3);
    EXPECT_NEAR(level->rubBar->getPercentage(), 99.98, 0.01);
    EXPECT_FALSE(level->flame->isVisible());
    // One small sparkle per dent; the clip started at most once per 6.62 s of rubbing.
    EXPECT_EQ(playTimes("particaleEnd.mp3", start).size(), 3u);
    auto welds = playTimes("welding.mp3", start);
    ASSERT_EQ(welds.size(), 2u);
    EXPECT_GE(welds[1] - welds[0], 6.62 - 1e-6);
    EXPECT_LE(welds[1] - welds[0], 6.62 + 2 * kFrame);
    EXPECT_EQ(AudioEngine::instance().state(level->weldingSoundId), AudioState::Unknown);
    runFor(3.05);  // plate out at 1 s, plate in at 2 s, the hammer on its slot at 3 s
    EXPECT_EQ(level->hammerThumb->getPosition(), Vec2(191, 122));
}

// A tool whose job tests a tip off the finger is drawn reaching that tip, in every frame of it,
// so that a child who sees the tool brings the right place of it to the part.
TEST_F(SportsCarTest, ToolsThatWorkByTheirTipAreDrawnReachingIt) {
    struct Case {
        const char* name;
        int step;
        Vec2 thumb;
        Sprite* Sports_Car::*use;
        Sprite* Sports_Car::*probe;
    };
    const Case cases[] = {
        {"welder", 2, {195, 98}, &Sports_Car::weldingUse, &Sports_Car::weldingProbe},
    };
    const Vec2 finger(900, 650);  // the tips reach no part from here
    for (const Case& c : cases) {
        openAtStep(c.step);
        touchDown(c.thumb);
        touchMove((c.thumb + finger) * 0.5f);
        touchMove(finger);
        Sprite* use = level->*c.use;
        const Vec2 tip = (level->*c.probe)->getPosition();
        EXPECT_GT(tip.distance(finger), 70) << c.name;  // the tip lies well off the finger
        for (int frame = 0; frame < 2; ++frame) {
            EXPECT_TRUE(testing_support::drawnReaching(use, tip)) << c.name << " frame " << frame;
            runFor(0.5);
        }
        touchUp(finger);
    }
}

// The welder and the wrap hide the rings at every let-go; their hint comes back only while no
// dent or spot is done. After that the tool waits on the plate, and its next pick shows the rings.
TEST_F(SportsCarTest, WelderAndWrapLetGoRestartTheirHintOnlyBeforeTheFirstSpot) {
    struct Case {
        const char* moment;
        int step;
        Vec2 thumb;
        int spotsDone;  // welded or wrapped before the let-go
        bool hint;
    };
    const Case cases[] = {
        {"welder, no dent welded", 2, {195, 98}, 0, true},
        {"welder, dent 2 welded", 2, {195, 98}, 1, false},
        {"wrap, no spot wrapped", 9, {182, 103}, 0, true},
        {"wrap, spot 2 wrapped", 9, {182, 103}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        testing_support::freshEngine();
        openAtStep(c.step);
        if (c.spotsDone) {
            touchDown(c.thumb);
            if (c.step == 2) {
                for (int i = 0; i < 245; ++i) touchMove(weldAt(2) + Vec2(i % 2 ? 1.f : -1.f, 0));
                ASSERT_EQ(level->dent[2]->getOpacity(), 0);
            } else {
                touchMove({650, 299});
                ASSERT_EQ(level->wrapCount, 1);
            }
            touchUp({600, 600});
            runFor(2.6);  // the wrap is free again
        }
        touchDown(c.thumb);
        touchMove({600, 600});
        touchUp({600, 600});
        EXPECT_EQ(c.step == 2 ? level->welding : level->wrapTool, 0);
        bool handShown = false, ringShown = false;
        for (int f = 0; f < 180; ++f) {
            testing_support::runFrames(1);
            handShown |= level->hintHand->isVisible();
            for (int i = 1; i <= 4; ++i) ringShown |= level->ring[i]->isVisible();
        }
        EXPECT_EQ(handShown, c.hint);
        EXPECT_FALSE(ringShown);
    }
}

// --- hammer --------------------------------------------------------------------------------------

TEST_F(SportsCarTest, HammerStrikesOnePickAtATime) {
    openAtStep(3);
    const Vec2 finger[4] = {{}, {300, 350}, {490, 300}, {800, 350}};
    for (int i = 1; i <= 3; ++i) {
        touchDown({191, 122});
        EXPECT_EQ(level->hammer, 1) << i;
        touchMove(finger[i]);
        const double hitAt = now();
        EXPECT_EQ(level->hammer, 2) << i;
        EXPECT_EQ(level->hammerBox[i]->getOpacity(), 0);
        touchUp(finger[i]);
        touchDown({191, 122});  // no pick while it strikes
        EXPECT_EQ(level->hammer, 2);
        touchUp({191, 122});
        runFor(2.5);
        auto hits = playTimes("hammer.mp3", hitAt);
        ASSERT_EQ(hits.size(), 3u);
        EXPECT_NEAR(hits[0], 0.1, kFrame);
        EXPECT_NEAR(hits[2], 2.3, kFrame);
        EXPECT_EQ(level->hammeredOverlay->getOpacity(), 85 * i);
        runFor(1.05);
        EXPECT_EQ(level->hammer, i < 3 ? 0 : 2);
    }
    EXPECT_EQ(level->hammeredOverlay->getOpacity(), 255);
    EXPECT_EQ(level->step, 4);
    touchDown({191, 122});
    EXPECT_EQ(level->hammer, 2);  // never again
}

// --- rub jobs ------------------------------------------------------------------------------------

struct RubCase {
    int step;
    Vec2 slot;
    int moves;           // moves over the car until the job ends
    float barBefore;     // the bar just before the last move
    const char* sound;
};

TEST_F(SportsCarTest, RubJobsEndOnTheirExactMoveCount) {
    const RubCase cases[] = {
        // The event that fills the first file overlay also rubs the second: 489 events, 490 rubs.
        {4, {186, 97}, 489, 99.75f, "brush_brushing_hair.mp3"},
        {5, {184, 97}, 245, 99.57f, "brush_brushing_hair.mp3"},
        {6, {183, 103}, 245, 99.57f, "brush_new.mp3"},
        {7, {181, 108}, 1225, 98.53f, "towel.mp3"},
        {10, {197, 101}, 1225, 98.53f, "Terko_spray.mp3"},
        {11, {176, 144}, 735, 99.82f, "Terko_spray.mp3"},
        {12, {184, 107}, 245, 99.57f, "polish.mp3"},
        {19, {184, 114}, 490, 99.75f, "polish.mp3"},
        {20, {186, 104}, 245, 99.57f, "polish_remover.mp3"},
    };
    for (const RubCase& c : cases) {
        testing_support::freshEngine();
        openAtStep(c.step);
        Sports_Car::RubJob* job = level->rubJob(c.step);
        ASSERT_NE(job, nullptr);
        EXPECT_EQ(job->thumb->getPosition(), c.slot) << c.step;
        const int made = rubUntilDone(c.slot, c.moves - 1);
        EXPECT_EQ(made, c.moves - 1) << c.step;
        EXPECT_EQ(level->step, c.step) << c.step;
        EXPECT_NEAR(level->rubBar->getPercentage(), c.barBefore, 0.02) << c.step;
        EXPECT_EQ(AudioEngine::instance().state(*job->soundId), AudioState::Playing) << c.step;
        const double end = now();
        touchMove(kCar);
        EXPECT_EQ(level->step, c.step + 1) << c.step;
        EXPECT_EQ(*job->flag, 2) << c.step;
        EXPECT_EQ(level->rubBar->getPercentage(), 100) << c.step;
        for (Sprite* o : job->overlays) EXPECT_EQ(o->getOpacity(), 255) << c.step;
        EXPECT_EQ(activeCount(c.sound), 0) << c.step;
        EXPECT_EQ(playTimes("TZ_Full_Screen.mp3", end).size(), 3u) << c.step;
        touchUp(kCar);
        EXPECT_EQ(playTimes("11_tool_end.mp3", end).size(), 0u) << c.step;  // a finished tool is not released
        runFor(2.05);
        auto praise = praiseTimes(end);
        ASSERT_EQ(praise.size(), 1u) << c.step;
        EXPECT_NEAR(praise[0], 0.1, 2 * kFrame) << c.step;  // plate out at 1 s, the bar gone and empty at 2 s
        EXPECT_EQ(job->thumb->getPosition(), job->away) << c.step;
        EXPECT_EQ(level->rubBar->getPercentage(), 0) << c.step;
    }
}

TEST_F(SportsCarTest, RubOverlaysFillStrictlyInOrderAndProgressSurvivesARelease) {
    openAtStep(7);
    rubUntilDone({181, 108}, 300);
    EXPECT_EQ(level->brushLayer[1]->getOpacity(), 255);
    EXPECT_EQ(level->brushLayer[2]->getOpacity(), 55);
    EXPECT_EQ(level->brushLayer[3]->getOpacity(), 0);
    touchMove({1000, 700});  // off the car: the work pauses, nothing is lost
    EXPECT_EQ(AudioEngine::instance().state(level->brushSoundId), AudioState::Paused);
    touchUp({1000, 700});
    EXPECT_EQ(level->brush, 0);
    EXPECT_EQ(AudioEngine::instance().state(level->brushSoundId), AudioState::Unknown);
    const float bar = level->rubBar->getPercentage();
    // Taken again while it still flies back: it stays in the hand.
    runFor(0.25);
    touchDown({181, 108});
    EXPECT_EQ(level->brush, 1);
    runFor(0.5);
    EXPECT_TRUE(level->brushUse->isVisible());
    EXPECT_FALSE(level->brushThumb->isVisible());
    EXPECT_EQ(level->brushUse->getPosition(), Vec2(181, 108));
    const int rest = rubUntilDone({181, 108}, 2000);
    EXPECT_EQ(rest, 1225 - 300);
    EXPECT_GT(bar, 0);
    // The brush frees the damaged parts three seconds after its end.
    EXPECT_EQ(level->brush, 2);
    runFor(3 - kFrame);
    EXPECT_EQ(level->brush, 2);
    runFor(2 * kFrame);
    EXPECT_EQ(level->brush, 3);
}

TEST_F(SportsCarTest, PolishingPadFollowsTheFingerAndTurnsOnceStarted) {
    openAtStep(12);
    touchDown({184, 107});
    EXPECT_TRUE(level->polishingPad->isVisible());
    touchMove({900, 700});  // off the car: the pad follows, nothing turns
    EXPECT_EQ(level->polishingPad->getPosition(), Vec2(899, 750));
    EXPECT_TRUE(level->polishingPad->isVisible());
    EXPECT_EQ(level->polishingPad->getNumberOfRunningActions(), 0);
    for (int i = 0; i < 100; ++i) touchMove(kCar + Vec2(i % 2 ? 1.f : -1.f, 0));
    EXPECT_EQ(level->polishingPad->getNumberOfRunningActions(), 1);  // one turn, not one per rub
    const float turned = level->polishingPad->getRotation();
    runFor(0.5);
    EXPECT_NEAR(level->polishingPad->getRotation() - turned, 180, 7);
    touchUp(kCar);
    runFor(0.5 + kFrame);
    EXPECT_FALSE(level->polishingPad->isVisible());
}

}  // namespace

namespace {

// A tool the plate brings is taken only once it has come to rest on its slot: touched as it
// slides in, it slides on and the touch does nothing.
TEST_F(SportsCarTest, AToolIsTakenOnlyOnceItHasSlidIn) {
    struct Case {
        const char* tool;
        int step;
        std::function<Sprite*(Sports_Car*)> thumb;
        std::function<int&(Sports_Car*)> flag;
    };
    const Case cases[] = {
        {"welder", 2, [](Sports_Car* l) { return l->weldingThumb; }, [](Sports_Car* l) -> int& { return l->welding; }},
        {"hammer", 3, [](Sports_Car* l) { return l->hammerThumb; }, [](Sports_Car* l) -> int& { return l->hammer; }},
        {"hand file", 4, [](Sports_Car* l) { return l->rubJob(4)->thumb; },
         [](Sports_Car* l) -> int& { return *l->rubJob(4)->flag; }},
        {"wrap", 9, [](Sports_Car* l) { return l->wrapThumb; }, [](Sports_Car* l) -> int& { return l->wrapTool; }},
        {"new part 1", 14, [](Sports_Car* l) { return l->newPartThumb[1]; },
         [](Sports_Car* l) -> int& { return l->newPart[1]; }},
        {"shine polisher", 19, [](Sports_Car* l) { return l->rubJob(19)->thumb; },
         [](Sports_Car* l) -> int& { return *l->rubJob(19)->flag; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        testing_support::freshEngine();
        open();
        runUntil(11.2);
        level->tyreState = 10;
        level->step = c.step;
        level->plateCome(0);
        runFor(0.5);
        Sprite* thumb = c.thumb(level);
        const Vec2 on = thumb->getPosition();
        touchDown(on);
        touchMove(on + Vec2(5, 0));
        EXPECT_EQ(c.flag(level), 0);
        touchUp(on + Vec2(5, 0));
        runFor(0.6);
        touchDown(thumb->getPosition());
        EXPECT_EQ(c.flag(level), 1);
        touchUp({600, 700});
    }
}

// The rub bar comes in once however quickly its tool is taken, let go and taken again: it rests
// at its place, not beyond it.
TEST_F(SportsCarTest, TheRubBarRestsAtItsPlaceAfterQuickPicks) {
    openAtStep(2);
    for (int i = 0; i < 3; ++i) {
        touchDown({195, 98});
        touchUp({195, 98});
        runFor(0.2);
    }
    touchDown({195, 98});
    runFor(1);
    EXPECT_EQ(level->rubBarFrame->getPosition(), Vec2(973, 383));
    EXPECT_EQ(level->rubBar->getPosition(), Vec2(971, 381));
    touchUp({195, 98});
}

}  // namespace
