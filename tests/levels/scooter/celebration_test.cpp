// Praise voice, clock interlude and the plate-out celebrations.
#include "platform/util/runtime.h"
#include "tests/levels/scooter/scooter_fixture.h"

using namespace eng;
using namespace scooter_test;
using testing_support::runFor;

namespace {

TEST_F(ScooterTest, PraiseVoiceIsTheClipOfTheDrawsLowThreeBits) {
    open();
    struct Case { uint32_t draw; const char* clip; };
    const Case cases[] = {
        {0, "awesome.mp3"},       {1, "welldone.mp3"},  {2, "amazing.mp3"},   {3, "great.mp3"},
        {4, "perfect.mp3"},       {5, "wonderful.mp3"}, {6, "beautiful.mp3"}, {7, "excellent_app 3.mp3"},
        {8, "awesome.mp3"},       {0xFFFFFFFEu, "beautiful.mp3"},
    };
    for (const Case& c : cases) {
        setArc4randomSource([&c] { return c.draw; });
        EXPECT_EQ(level->randomSound(), c.clip) << c.draw;
        const auto& last = AudioEngine::instance().log().back();
        EXPECT_EQ(last.file, c.clip) << c.draw;
        EXPECT_FALSE(last.loop) << c.draw;
    }
    // Two voices in a row overlap: neither stops the other.
    runFor(2);
    setArc4randomSource([] { return 3u; });
    level->randomSound();
    level->randomSound();
    EXPECT_EQ(activeCount("great.mp3"), 2);
}

TEST_F(ScooterTest, ClockInterludeTicksFourAndAHalfSecondsThenShrinksAway) {
    open();
    runFor(1);
    level->unschedule("ToolCome");  // the intro's plate in would open step 9 early
    level->stepNo = 8;
    level->ToolOut(0);
    const double at = now();
    EXPECT_EQ(level->stepNo, 9);
    ASSERT_EQ(playTimes("clocktick.mp3", at - kFrame).size(), 1u);
    runFor(4.5 - kFrame);
    EXPECT_NE(AudioEngine::instance().state(level->clockTickSoundId), AudioState::Unknown);
    EXPECT_TRUE(playTimes("popup_close.mp3", at).empty());
    runFor(2 * kFrame);
    // The ticking stops and the close sound starts in the same frame.
    EXPECT_EQ(AudioEngine::instance().state(level->clockTickSoundId), AudioState::Unknown);
    ASSERT_EQ(playTimes("popup_close.mp3", at).size(), 1u);
    EXPECT_NEAR(playTimes("popup_close.mp3", at)[0], 4.5, kFrame);
    runFor(1.1);
    EXPECT_EQ(level->clockPopup->getScaleX(), 0);
    EXPECT_TRUE(level->clockPopup->isVisible());  // gone only by its scale
    EXPECT_FLOAT_EQ(level->clockBigHand->getRotation(), 360);
    EXPECT_FLOAT_EQ(level->clockHourHand->getRotation(), 30);
    // Plate in of step 9 comes 6.03 s after the call; its plate arrives a second later.
    runFor(6.03 + 1 - (now() - at) - 2 * kFrame);
    EXPECT_TRUE(playTimes("tool_comes in-1.mp3", at).empty());
    runFor(3 * kFrame);
    EXPECT_EQ(playTimes("tool_comes in-1.mp3", at).size(), 1u);
    EXPECT_EQ(level->pumpFlag, 4);  // set on the plate's arrival: the pump's second use
}

TEST_F(ScooterTest, PlateInAndOutActOnlyOnTheirOwnSteps) {
    open();
    runFor(9);
    const Vec2 tray = level->tankTray->getPosition();
    for (int step : {2, 28, 47, 51}) {
        level->stepNo = step;
        level->ToolCome(0);
    }
    for (int step : {1, 3, 28, 42, 51}) {
        level->stepNo = step;
        level->ToolOut(0);
        EXPECT_EQ(level->stepNo, step);
    }
    runFor(1.5);
    EXPECT_EQ(level->tankTray->getPosition(), tray);
    // 14, 32 and 46 keep their step and wait for a tap under a pulsing hint.
    for (int step : {14, 32, 46}) {
        level->stepNo = step;
        level->ToolOut(0);
        EXPECT_EQ(level->stepNo, step);
    }
    runFor(2.5);
    EXPECT_EQ(level->tankHand->getPosition(), Vec2(737, 434));
    EXPECT_EQ(level->meterHand->getPosition(), Vec2(736, 322));
    EXPECT_TRUE(level->meterHand->isVisible());
}

TEST_F(ScooterTest, LevelEndClapsAndClearsTheHints) {
    open();
    runFor(9);
    level->stepNo = 50;
    const double at = now();
    level->ToolOut(0);
    runFor(1.2);
    EXPECT_EQ(playTimes("Claping.mp3", at - kFrame).size(), 1u);
    EXPECT_EQ(playTimes("mini_particles.mp3", at - kFrame).size(), 1u);
    for (Node* hand : {level->tankHand, level->plateHand, level->meterHand, level->lockHand}) {
        EXPECT_FALSE(hand->isVisible());
        EXPECT_EQ(hand->getNumberOfRunningActions(), 0);
    }
    EXPECT_FALSE(level->fullScreenParticle->isVisible());
    EXPECT_EQ(level->stepNo, 50);
}

}  // namespace
