// Praise voice, celebrations, clock interlude, hint hands and tool stages.
#include <functional>

#include "tests/levels/truck/truck_fixture.h"

using namespace eng;
using namespace truck_test;
using testing_support::runFor;
using testing_support::soundsPlayed;

namespace {

TEST_F(TruckTest, PraiseVoiceUsesTheLowThreeBitsOfArc4random) {
    open();
    setRandSource([] { return 3; });  // the ordinary rand() is not the source
    const uint32_t draws[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 0xFFFFFFFFu, 0x1000000Cu};
    const char* const clips[] = {"awesome.mp3",   "welldone.mp3", "amazing.mp3", "great.mp3",
                                 "perfect.mp3",   "wonderful.mp3", "beautiful.mp3", "perfect.mp3",
                                 "awesome.mp3",   "perfect.mp3",  "perfect.mp3"};
    size_t next = 0;
    setArc4randomSource([&] { return draws[next]; });
    for (next = 0; next < std::size(draws); ++next) {
        level->randomSound();
        EXPECT_EQ(soundsPlayed().back(), clips[next]) << draws[next];
    }
    setArc4randomSource(nullptr);
    setRandSource(nullptr);
}

TEST_F(TruckTest, JobCelebrationsAddANewParticleEachTimeAndTheMemberHoldsTheLast) {
    open();
    runFor(0.1);
    const size_t children = level->getChildrenCount();
    level->toolEndPartical();
    ParticleSystem* first = level->jobParticle;
    level->toolEndPartical();
    ASSERT_NE(level->jobParticle, first);
    EXPECT_EQ(first->getParent(), level);  // the earlier one stays, finished
    EXPECT_EQ(level->getChildrenCount(), children + 2);
    EXPECT_EQ(level->jobParticle->getFile(), "cleanParticles3.plist");
    EXPECT_FLOAT_EQ(level->jobParticle->getScale(), 0.3f);
    EXPECT_EQ(level->jobParticle->getPosition(), Vec2(336, 254));
    EXPECT_FLOAT_EQ(level->jobParticle->getDuration(), 1);
    EXPECT_EQ(level->jobParticle->getLocalZOrder(), 1500);
    level->toolEndPartical1();
    EXPECT_FLOAT_EQ(level->bigJobParticle->getScale(), 1.5f);
    auto played = soundsPlayed();
    const std::vector<std::string> tail(played.end() - 6, played.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"particles_sparkle_smallcopy.mp3", "TZ_Full_Screen.mp3",
                                              "particles_sparkle_smallcopy.mp3", "TZ_Full_Screen.mp3",
                                              "particles_sparkle_smallcopy.mp3", "TZ_Full_Screen.mp3"}));
    level->stickerPartical();
    EXPECT_EQ(level->stickerParticle->getPosition(), Vec2(523, 374));
    level->prgPartical();
    EXPECT_EQ(level->liftSparkle->getFile(), "hair_pa.plist");
    level->fullscrnpartical(0);
    EXPECT_FLOAT_EQ(level->levelEndParticle->getGlobalZOrder(), 1);
    EXPECT_FLOAT_EQ(level->levelEndParticle->getDuration(), 1.5f);
    EXPECT_EQ(soundsPlayed().back(), "cheer.mp3");
}

TEST_F(TruckTest, ClockTicksOneLoopAndTurnsAnHourInFiveSeconds) {
    open();
    runFor(0.1);
    level->clockss(0);
    level->clockss(0);  // a second call replaces the loop instead of stacking another
    EXPECT_EQ(activeCount("clock_trim.mp3"), 1);
    EXPECT_TRUE(AudioEngine::instance().isLoop(level->clockTickId));
    runFor(5.1);
    // Both calls turned the hands: two full circles and two twelfths.
    EXPECT_FLOAT_EQ(level->clockMinuteHand->getRotation(), 720);
    EXPECT_FLOAT_EQ(level->clockHourHand->getRotation(), 60);
}

TEST_F(TruckTest, DragHintCyclesInOnePointSixSecondsAndUnknownNumbersChangeNothing) {
    open();
    runUntil(9.5);  // hint 1 runs from the jack
    level->handTapCount(4);
    Sprite* hand = level->dragHand;
    EXPECT_EQ(hand->getPosition(), Vec2(232, 85));
    EXPECT_EQ(hand->getLocalZOrder(), 2000);
    runFor(0.4);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), Vec2(232, 85));  // 0.5 s still at the tool
    runFor(1.0 + kFrame);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), Vec2(581, 377));
    runFor(0.2);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), Vec2(232, 85));
    // Numbers outside the table leave the running hint alone.
    const int running = hand->getNumberOfRunningActions();
    for (int n : {0, 5, 36, 200, 300}) level->handTapCount(n);
    EXPECT_EQ(hand->getNumberOfRunningActions(), running);
    EXPECT_EQ(hand->getRotation(), 0);
    // Hint 8 tilts the hand for good.
    level->handTapCount(8);
    level->handTapCount(4);
    EXPECT_FLOAT_EQ(hand->getRotation(), -30);
}

TEST_F(TruckTest, TapHintsBounceOnTheirPointAndTwoHundredBlinksTheDragHand) {
    open();
    runUntil(9.5);
    level->handJumpCount(5);
    EXPECT_FLOAT_EQ(level->tapHand->getRotation(), -90);
    runFor(0.5);  // one cycle: two hops from where it stood
    EXPECT_EQ(level->tapHand->getPosition(), Vec2(628, 228));
    runFor(1);
    EXPECT_EQ(level->tapHand->getPosition(), Vec2(628, 228));
    level->handJumpCount(7);  // not in the table
    EXPECT_GT(level->tapHand->getNumberOfRunningActions(), 0);
    level->handJumpCount(200);
    EXPECT_EQ(level->dragHand->getPosition(), Vec2(679, 164));
    EXPECT_GT(level->tapHand->getNumberOfRunningActions(), 0);  // left alone
    level->handJumpHide();
    EXPECT_FALSE(level->tapHand->isVisible());
    EXPECT_EQ(level->tapHand->getPosition(), Vec2(628, 228));  // hidden where it was, not parked
}

TEST_F(TruckTest, StagesOutsideTheListsDoNothingAndStageTwentyBringsTheWheelOnce) {
    open();
    runUntil(9.5);
    const size_t sounds = soundsPlayed().size();
    for (int s : {0, 9, 24, 200}) level->toolCome(s);
    for (int s : {0, 11}) level->toolOut(s);
    runFor(1.5);
    EXPECT_EQ(soundsPlayed().size(), sounds);
    EXPECT_EQ(level->toolPlate->getPosition(), Vec2(-1858, 78));

    level->toolCome(20);
    EXPECT_EQ(level->popupWheelThumb->getOpacity(), 254);
    runFor(1 + kFrame);
    EXPECT_EQ(level->popupWheelThumb->getPosition(), Vec2(156, 78));
    level->popupWheelThumb->setPosition(Vec2(197, 163));
    level->toolCome(20);
    runFor(1.1);
    EXPECT_EQ(level->popupWheelThumb->getPosition(), Vec2(197, 163));
    EXPECT_EQ(playTimes("tool_comesin-1.mp3", t0 + 9.5).size(), 1u);
}

TEST_F(TruckTest, StageSoundsFollowTheirRows) {
    open();
    runUntil(9.5);
    const double start = now();
    level->toolOut(7);  // plate and spray can: two sounds at the same moment
    runFor(0.8);        // out, before the next stages move the plate and the can again
    level->toolCome(15);
    level->toolCome(17);
    level->toolCome(19);
    runFor(1.6);
    const auto gone = playTimes("item_gone.mp3", start);
    ASSERT_EQ(gone.size(), 2u);
    EXPECT_DOUBLE_EQ(gone[0], gone[1]);
    EXPECT_EQ(playTimes("tool_back_to_place.mp3", start).size(), 1u);
    EXPECT_TRUE(playTimes("tool_comesin-1.mp3", start).empty());
    EXPECT_EQ(level->wrenchThumb->getLocalZOrder(), 101);
    EXPECT_EQ(level->trayScrew[4]->getPosition(), Vec2(240, 58));
}

}  // namespace

namespace {

// A stage asked while its nodes still run another takes them over when its own move starts: the
// later one's end is where they rest, and a move that ended before keeps its sound.
TEST_F(TruckTest, AStageTakesOverItsNodesWhenItsMoveStarts) {
    struct Row {
        const char* what;
        std::function<void(truck&)> first, then;
        double apart;
        Sprite* truck::*plate;
        Vec2 end;
        size_t outSounds;
    };
    const Row rows[] = {
        {"plate in with a wait, asked as the plate leaves", [](truck& l) { l.toolOut(10); },
         [](truck& l) { l.toolCome(19); }, 0.5, &truck::secondToolPlate, {142, 78}, 1},
        {"plate in at once, asked as the plate leaves", [](truck& l) { l.toolOut(2); },
         [](truck& l) { l.toolCome(17); }, 0.5, &truck::toolPlate, {142, 78}, 0},
        {"plate out, asked while a plate in waits", [](truck& l) { l.toolCome(2); }, [](truck& l) { l.toolOut(2); },
         0.5, &truck::toolPlate, {-1858, 78}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        testing_support::freshEngine();
        open();
        runFor(0.1);
        const double start = now();
        r.first(*level);
        runFor(r.apart);
        r.then(*level);
        runFor(2.5);
        EXPECT_TRUE(testing_support::near((level->*r.plate)->getPosition(), r.end));
        EXPECT_EQ(playTimes("item_gone.mp3", start).size(), r.outSounds);
    }
}

}  // namespace
