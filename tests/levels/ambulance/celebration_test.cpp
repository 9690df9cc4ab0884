// Ambulance level: hints, the job celebration with its praise voice, the level end.
#include <algorithm>

#include "tests/levels/ambulance/ambulance_fixture.h"

using namespace eng;
using namespace testing_support;

namespace ambulance_test {
namespace {

long played(const std::string& file) {
    const auto sounds = soundsPlayed();
    return std::count(sounds.begin(), sounds.end(), file);
}

TEST_F(AmbulanceTest, DrawPicksParticleAndVoiceTogether) {
    struct Case {
        int draw;
        const char* particle;
        ParticleSystem* AmbulanceView::*member;
        const char* voice;
    };
    const Case cases[] = {
        {0, "Blue_.plist", &AmbulanceView::jobParticleBlue, "you_have_got_skills.mp3"},
        {5, "Blue_Star_Explosion_Particle.plist", &AmbulanceView::jobParticleStars, "fantastic.mp3"},
        {8, "explosion.plist", &AmbulanceView::jobParticleExplosion, "you_are_very_telented.mp3"},
        {7, "fireworksParticles.plist", &AmbulanceView::jobParticleFireworks, "amazing.mp3"},
        {21, "Blue_.plist", &AmbulanceView::jobParticleBlue, "perfect.mp3"},  // 21 % 11 = 10
    };
    for (const Case& c : cases) {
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
    level->toolEndParticle(0);
    ParticleSystem* first = level->jobParticleExplosion;
    level->toolEndParticle(0);
    EXPECT_NE(level->jobParticleExplosion, first);
    EXPECT_EQ(first->getParent(), level);

    // Every draw names a particle file and a voice the asset tables know.
    Assets::instance().clearUnknown();
    for (int r = 0; r < 11; ++r) {
        setRandSource([r] { return r; });
        level->toolEndParticle(0);
    }
    runFrames(1);
    EXPECT_TRUE(Assets::instance().unknownNames().empty()) << *Assets::instance().unknownNames().begin();
}

TEST_F(AmbulanceTest, CelebrationsAreScheduledWithTheirJobsDelay) {
    // The tester's celebration comes 1.8 s after its hit.
    level->batteryPopup->setScale(1);
    openStage(6);
    touchDown(Vec2(228.06f, 88.8f));
    AudioEngine::instance().reset();
    touchMove(Vec2(527.32f, 171.2f));
    EXPECT_EQ(level->testerInHand, 2);
    runFor(1.75);
    EXPECT_EQ(played("magical_stars.mp3"), 0);
    runFor(0.1);
    EXPECT_EQ(played("magical_stars.mp3"), 1);
}

TEST_F(AmbulanceTest, HintNumbersOutsideTheTableLeaveTheRunningHint) {
    level->handoneway(2);
    runFor(1.5);
    const Vec2 at = level->hintHand->getPosition();
    level->handoneway(0);
    level->handoneway(28);
    runFrames(1);
    EXPECT_NE(level->hintHand->getPosition(), at);  // still moving along hint 2
    EXPECT_TRUE(level->hintHand->isVisible());
    level->handoneway(27);  // a tap hint on the tank's top
    runFor(0.2);
    EXPECT_TRUE(near(level->hintHand->getPosition(), Vec2(154.14f, 444.0f)));
    level->handHide();
    EXPECT_FALSE(level->hintHand->isVisible());
    EXPECT_EQ(level->hintHand->getPosition(), Vec2(2000, 2000));
    EXPECT_EQ(level->hintHand->getScale(), 1.0f);
}

}  // namespace
}  // namespace ambulance_test
