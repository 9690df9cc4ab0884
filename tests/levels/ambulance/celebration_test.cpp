// Ambulance level: hints, the job celebration with its praise voice, the level end.
#include <algorithm>
#include <functional>

#include "tests/levels/ambulance/ambulance_fixture.h"

using namespace eng;
using namespace testing_support;

namespace ambulance_test {
namespace {

// Counts exact matches of one file name in the log of played sounds. The tests reset the audio
// engine just before the moment of interest, so the count starts from there.
long played(const std::string& file) {
    const auto sounds = soundsPlayed();
    return std::count(sounds.begin(), sounds.end(), file);
}

// One random draw decides both the particle and the voice, so a fixed source makes each pairing
// repeatable.
TEST_F(AmbulanceTest, DrawPicksParticleAndVoiceTogether) {
    struct Case {
        int draw;
        const char* particle;
        // A pointer to member lets each row name the level's field that has to hold its particle.
        ParticleSystem* AmbulanceView::*member;
        const char* voice;
    };
    // The draw is taken modulo 11. Draws 0 and 21 share the blue particle but not the voice, since
    // 21 leaves 10, so the voice does not follow from the particle alone.
    const Case cases[] = {
        {0, "Blue_.plist", &AmbulanceView::jobParticleBlue, "you_have_got_skills.mp3"},
        {5, "Blue_Star_Explosion_Particle.plist", &AmbulanceView::jobParticleStars, "fantastic.mp3"},
        {8, "explosion.plist", &AmbulanceView::jobParticleExplosion, "you_are_very_telented.mp3"},
        {7, "fireworksParticles.plist", &AmbulanceView::jobParticleFireworks, "amazing.mp3"},
        {21, "Blue_.plist", &AmbulanceView::jobParticleBlue, "perfect.mp3"},  // 21 % 11 = 10
    };
    for (const Case& c : cases) {
        // Without the reset, the sounds of earlier rows would still be in the list compared below.
        AudioEngine::instance().reset();
        setRandSource([&] { return c.draw; });
        level->celebrationPoint = Vec2(300, 200);
        level->toolEndParticle(0);
        ParticleSystem* p = level->*c.member;
        ASSERT_TRUE(p) << c.draw;
        EXPECT_EQ(p->getFile(), c.particle);
        EXPECT_EQ(p->getPosition(), Vec2(300, 200));
        EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"magical_stars.mp3", c.voice})) << c.draw;
    }
    // Two of one kind: both stay on the layer, the member holds the newer.
    setRandSource([] { return 2; });
    // Draw 2 is an explosion, as draw 8 is. The second call overwrites the member, so the first
    // particle is kept in a local to check that it still has its parent.
    level->toolEndParticle(0);
    ParticleSystem* first = level->jobParticleExplosion;
    level->toolEndParticle(0);
    EXPECT_NE(level->jobParticleExplosion, first);
    EXPECT_EQ(first->getParent(), level);

    // Every draw names a particle file and a voice the asset tables know.
    Assets::instance().clearUnknown();
    // 0 to 10 are all the remainders of 11, so these passes reach each choice once.
    for (int r = 0; r < 11; ++r) {
        setRandSource([r] { return r; });
        level->toolEndParticle(0);
    }
    runFrames(1);
    // The message is only evaluated on failure, when the set has at least one name, so begin() is
    // not dereferenced on an empty set.
    EXPECT_TRUE(Assets::instance().unknownNames().empty()) << *Assets::instance().unknownNames().begin();
}

TEST_F(AmbulanceTest, CelebrationsAreScheduledWithTheirJobsDelay) {
    // The tester's celebration comes 1.8 s after its hit.
    level->batteryPopup->setScale(1);
    openStage(6);
    // Picks the tester up at its plate slot; the move below carries it to the hit.
    touchDown(Vec2(228.06f, 88.8f));
    AudioEngine::instance().reset();
    touchMove(Vec2(527.32f, 171.2f));
    EXPECT_EQ(level->testerInHand, 2);
    // The two waits bracket the delay: nothing yet at 1.75 s, exactly one celebration by 1.85 s.
    runFor(1.75);
    EXPECT_EQ(played("magical_stars.mp3"), 0);
    runFor(0.1);
    EXPECT_EQ(played("magical_stars.mp3"), 1);
}

// Delayed celebrations wait for their job's animation: the time from the hit to the praise.
TEST_F(AmbulanceTest, DelayedCelebrationsComeWhenTheJobsAnimationHasPlayed) {
    struct Case {
        const char* name;
        std::function<Vec2(AmbulanceView*)> setUp;  // opens the stage, returns the finger's hit point
        float stage;
        double delay;
    };
    const Case cases[] = {
        {"paper", [](AmbulanceView* l) { l->batteryPopup->setScale(1); return l->paperMarker->getPosition(); }, 4,
         1.0},
        {"cable",
         [](AmbulanceView* l) {
             // The tool's probe is held above the finger, so the finger has to stop 136 below the
             // cable and 6 to its right, at (518, 230).
             l->batteryPopup->setScale(1);
             return Vec2(512, 366) + Vec2(6, -136);
         },
         7, 1.0},
        {"last battery screw",
         [](AmbulanceView* l) {
             l->batteryPopup->setScale(1);
             // With the counter at 4, the screw at index 3 is the last one, so a single hit
             // finishes the job without playing the first three.
             l->batteryScrewNext = 4;
             return l->batteryScrews[3]->getPosition() + Vec2(0, -156);
         },
         3, 2.0},
        {"oiling",
         [](AmbulanceView* l) {
             l->enginePopup->setScale(1);
             return l->enginePulleys[0]->getPosition() + Vec2(89, 71);
         },
         20, 0.9},
        {"cap tightened",
         [](AmbulanceView* l) {
             l->oilTankScrew->setScale(1);
             return l->oilTankScrew->getPosition() + Vec2(2, -20);
         },
         28, 2.6},
    };
    // Each row gets a new scene, so popups and counters set by one job can't reach the next. The
    // fixture's level pointer has to be taken anew from it, as the old one belongs to the replaced
    // scene.
    for (const Case& c : cases) {
        scene = AmbulanceView::createScene();
        Director::getInstance()->replaceScene(scene);
        runFrames(1);
        level = static_cast<AmbulanceView*>(scene->getChildren().at(0));
        const Vec2 hit = c.setUp(level);
        openStage(c.stage);
        touchDown(slot());
        // Reset after the pick and before the hit, so that the wait is measured from the hit
        // alone.
        AudioEngine::instance().reset();
        touchMove(hit);
        long frames = 0;
        // Steps single frames until the first celebration sound. The limit of 300 frames is 5 s,
        // well past the longest delay of 2.6 s, so a celebration that never comes fails the check
        // below instead of hanging the test.
        while (played("magical_stars.mp3") == 0 && frames < 300) {
            runFrames(1);
            ++frames;
        }
        // One frame either way is allowed: for 1.0 s, 59 to 61 frames pass. The 1e-9 keeps
        // rounding from failing a value right on that edge.
        EXPECT_NEAR(double(frames) / 60, c.delay, 1.0 / 60 + 1e-9) << c.name;
        // Lifts the finger so the next row doesn't start with a touch still down.
        touchUp(hit);
    }
}

TEST_F(AmbulanceTest, HintNumbersOutsideTheTableLeaveTheRunningHint) {
    level->handoneway(2);
    runFor(1.5);
    const Vec2 at = level->hintHand->getPosition();
    // 0 and 28 are the numbers just outside the table. The hand must keep moving after them, so
    // its position is compared across one frame.
    level->handoneway(0);
    level->handoneway(28);
    runFrames(1);
    EXPECT_NE(level->hintHand->getPosition(), at);  // still moving along hint 2
    EXPECT_TRUE(level->hintHand->isVisible());
    level->handoneway(27);  // a tap hint on the tank's top
    runFor(0.2);
    EXPECT_TRUE(near(level->hintHand->getPosition(), Vec2(154.14f, 444.0f)));
    // Called right after a tap hint, so the hide also has to leave the hand at scale 1, ready for
    // the next hint.
    level->handHide();
    EXPECT_FALSE(level->hintHand->isVisible());
    EXPECT_EQ(level->hintHand->getPosition(), Vec2(2000, 2000));
    EXPECT_EQ(level->hintHand->getScale(), 1.0f);
}

}  // namespace
}  // namespace ambulance_test
