// Bus level: the praise voice draw, the celebrations' particles, and the hint routines' edges.
#include "tests/levels/bus/bus_fixture.h"

using namespace eng;
using namespace testing_support;

namespace bus_test {
namespace {

// Draws 0 and 22 give the same voice, which fits a draw that wraps at 11, the range walked by the
// asset test below; 19 would then count as 8.
TEST_F(BusTest, JobCelebrationPlaysTheVoiceOfTheDraw) {
    const std::pair<int, const char*> draws[] = {
        {0, "you_have_got_skills.mp3"}, {4, "great.mp3"}, {10, "perfect.mp3"}, {22, "you_have_got_skills.mp3"},
        {19, "you_are_very_telented.mp3"},
    };
    ParticleSystem* previous = nullptr;
    for (const auto& [draw, voice] : draws) {
        // The reset empties the list of played sounds, so the exact comparison below sees this
        // celebration alone.
        AudioEngine::instance().reset();
        // The draw is copied because a lambda cannot portably capture a structured binding in
        // C++17.
        const int r = draw;
        setRandSource([r] { return r; });
        level->toolComplete(0);
        EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"ParticleSound.mp3", voice})) << draw;
        ASSERT_TRUE(level->cleanParticle);
        EXPECT_EQ(level->cleanParticle->getFile(), "cleanParticles.plist");
        EXPECT_TRUE(near(level->cleanParticle->getPosition(), Vec2(512, 384)));
        // cleanParticle points at the newest system only, so the one before is remembered to show
        // that each call makes another.
        EXPECT_NE(level->cleanParticle, previous);
        if (previous) {
            EXPECT_EQ(previous->getParent(), level);  // earlier systems stay
        }
        previous = level->cleanParticle;
    }
    // The fixed source would otherwise stay in force after this test.
    setRandSource(nullptr);
}

TEST_F(BusTest, HintRoutinesIgnoreNumbersOutsideTheirTables) {
    pastIntro();
    runFor(0.5);
    const Vec2 dragAt = level->dragHintHand->getPosition();
    level->HandOneWay(14);
    level->HandOneWay(-1);
    runFrames(1);
    EXPECT_NE(level->dragHintHand->getNumberOfRunningActions(), 0);  // hint 0 goes on
    // Hint 0 moves right towards the tank, so a larger x shows that the rejected numbers neither
    // stopped nor restarted it.
    EXPECT_GT(level->dragHintHand->getPositionX(), dragAt.x);
    // Hint 2 is a valid number and gives the hand a known place, which the rejected 25 must leave
    // unchanged.
    level->HandIndication(2);
    EXPECT_TRUE(near(level->tapHintHand->getPosition(), Vec2(515, 300)));
    level->HandIndication(25);
    EXPECT_TRUE(near(level->tapHintHand->getPosition(), Vec2(515, 300)));
    level->HandIndicationHide();
    EXPECT_FALSE(level->tapHintHand->isVisible());
    EXPECT_EQ(level->tapHintHand->getNumberOfRunningActions(), 0);
    EXPECT_TRUE(near(level->tapHintHand->getPosition(), Vec2(2000, 2000)));
    // A drag hint restarted while it runs starts over at its start point.
    level->HandOneWay(4);
    EXPECT_TRUE(near(level->dragHintHand->getPosition(), Vec2(75, 100)));
    // One second carries the hand the whole way, 850 points right and 270 up from (75, 100).
    runFor(1.0 + kFrame);
    EXPECT_TRUE(near(level->dragHintHand->getPosition(), Vec2(925, 370)));
}

TEST_F(BusTest, EveryCelebrationAndHintNamesKnownAssets) {
    // Unknown names gather in a shared instance, so those noted before this point are dropped
    // first.
    Assets::instance().clearUnknown();
    for (int r = 0; r < 11; ++r) {
        setRandSource([r] { return r; });
        level->toolComplete(0);
    }
    setRandSource(nullptr);
    level->viewComplete(0);
    runFrames(1);
    // The message is built only when the check fails, so begin() is read only when the set has an
    // entry.
    EXPECT_TRUE(Assets::instance().unknownNames().empty()) << *Assets::instance().unknownNames().begin();
}

}  // namespace
}  // namespace bus_test
