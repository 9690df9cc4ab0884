// The hint table and its two moves, the hint hide, the job and level-end celebrations.
#include "tests/levels/icecreamvan/van_fixture.h"

namespace van_test {
namespace {

using namespace testing_support;
using eng::Vec2;

TEST_F(VanTest, HintTableGivesTapsAndDrags) {
    struct Case {
        int k;
        bool drag;
        Vec2 a, b;
    };
    const Case cases[] = {
        {1, false, {850.93f, 278.40f}, {}},
        {2, true, {366.87f, 88.80f}, {569.69f, 136.80f}},
        {6, true, {570.59f, 372.00f}, {210.03f, 175.20f}},
        {10, false, {653.52f, 151.20f}, {}},
        {15, false, {708.51f, 123.60f}, {}},
        {16, true, {633.69f, 164.40f}, {790.54f, 361.20f}},
    };
    for (const Case& c : cases) {
        level->handHide();
        level->handoneway(c.k);
        EXPECT_TRUE(near(level->hintHand->getPosition(), c.a)) << c.k;
        runFor(0.15);
        if (c.drag) {
            // Hidden for the first second, then it slides to the end point in 1 s.
            EXPECT_FALSE(level->hintHand->isVisible()) << c.k;
            runFor(1.95);
            EXPECT_TRUE(level->hintHand->isVisible()) << c.k;
            EXPECT_TRUE(near(level->hintHand->getPosition(), c.b)) << c.k;
        } else {
            // Pulses on its point between the absolute scales 1 and 0.5.
            EXPECT_TRUE(level->hintHand->isVisible()) << c.k;
            runFor(0.45);
            EXPECT_NEAR(level->hintHand->getScale(), 0.5f, 0.02f) << c.k;
            EXPECT_TRUE(near(level->hintHand->getPosition(), c.a)) << c.k;
        }
    }
}

// Where the level shows no hint: after each of these moments the hand and the rings stay hidden
// for a whole hint round, and the next job's own hint or rings still come where they belong.
TEST_F(VanTest, NoHandOrRingWhereTheLevelShowsNone) {
    const Vec2 screwThumb{301.97f, 63.6f}, screwPoint{509.295776f, 477.600372f};
    const Vec2 pinkEnd{639.10f, 549.60f}, pinkSocket{309, 553};
    auto openWiring = [this] {
        level->acDryerReady = 1;
        level->dryerRing->setPosition({513.8f, 391.2f});
        tap({513.8f, 391.2f});
        runFor(0.3);
    };
    struct Case {
        const char* name;
        std::function<void()> reach;
        // The next step and whether its own hint or rings then show.
        std::function<bool()> next;
    };
    const Case cases[] = {
        {"new screws arrive", [this] { openStage(11); },
         [&] {
             // The fourth screw placed: the wrench's plate in shows the rings on the new screws.
             const Vec2 thumbs[4] = {{301.97f, 63.6f}, {246.99f, 90.0f}, {195.6f, 62.4f}, {144.23f, 88.8f}};
             for (int i = 0; i < 4; ++i) drag(thumbs[i], level->screwShadows[i]->getPosition());
             runFor(1.1);
             return std::all_of(level->newScrewRings, level->newScrewRings + 4, [](auto* r) { return r->isVisible(); });
         }},
        {"a new screw placed", [&] { openStage(11); drag(screwThumb, screwPoint); }, nullptr},
        {"a new screw let go", [&] { openStage(11); drag(screwThumb, {400, 600}); }, nullptr},
        {"the inside indicator comes",
         [this] {
             level->handleState = 3;
             tap(level->jackHandle->getPosition());  // the van is lowered; the indicator comes 4 s later
             runFor(4.2);
         },
         [this] {
             // Its tap opens the inside; the spray's rings come 1.5 s later.
             tap({296.563293f, 483.600403f});
             runFor(1.6);
             return std::all_of(level->insideRings, level->insideRings + 3, [](auto* r) { return r->isVisible(); });
         }},
        {"the headlight indicator comes", [this] { level->toolGo(19); runFor(0.2); },
         [this] {
             tap({215.436508f, 332.400299f});  // the headlight spray's plate in: hint 14
             return near(level->hintHand->getPosition(), {366.87f, 88.80f});
         }},
        {"the wiring opens", openWiring, nullptr},
        {"a wire let go", [&] { openWiring(); drag(pinkEnd, {500, 553}); }, nullptr},
        {"a wire connected", [&] { openWiring(); drag(pinkEnd, pinkSocket); },
         [this] {
             // The third wire: the battery opens 2 s later with the plug's hint 16.
             drag({649.01f, 386.40f}, {309, 379});
             drag({644.51f, 217.20f}, {309, 210});
             runFor(2.1);
             return near(level->hintHand->getPosition(), {633.69f, 164.40f});
         }},
    };
    for (const Case& c : cases) {
        open();  // a fresh level for each case, running from the next frame
        runFrames(1);
        c.reach();
        bool handSeen = false, ringSeen = false;
        for (int f = 0; f < 4 * 60; ++f) {
            runFrames(1);
            handSeen |= level->hintHand->isVisible();
            for (auto* r : level->newScrewRings) ringSeen |= r->isVisible();
            for (auto* r : level->insideRings) ringSeen |= r->isVisible();
        }
        EXPECT_FALSE(handSeen) << c.name;
        EXPECT_FALSE(ringSeen) << c.name;
        if (c.next) {
            EXPECT_TRUE(c.next()) << c.name;
        }
    }
}

TEST_F(VanTest, HintNumbersOutsideTheTableLeaveTheHandAlone) {
    level->handoneway(7);
    runFor(0.3);
    const Vec2 at = level->hintHand->getPosition();
    const int running = level->hintHand->getNumberOfRunningActions();
    level->handoneway(0);
    level->handoneway(17);
    EXPECT_EQ(level->hintHand->getPosition(), at);
    EXPECT_EQ(level->hintHand->getNumberOfRunningActions(), running);
    EXPECT_TRUE(level->hintHand->isVisible());
}

TEST_F(VanTest, HintHideParksTheHandAboveEverything) {
    level->handoneway(5);
    runFor(1.5);
    level->handHide();
    EXPECT_FALSE(level->hintHand->isVisible());
    EXPECT_EQ(level->hintHand->getPosition(), Vec2(2000, 2000));
    EXPECT_EQ(level->hintHand->getGlobalZOrder(), 2);
    EXPECT_EQ(level->hintHand->getNumberOfRunningActions(), 0);
}

TEST_F(VanTest, OneDrawPicksTheParticleAndTheVoice) {
    struct Case {
        int draw;
        const char* particle;
        eng::ParticleSystem* VanView::*member;
        const char* voice;
    };
    const Case cases[] = {
        {0, "Blue_.plist", &VanView::blueParticle, "you_have_got_skills.mp3"},
        {1, "multiColorStar particle.plist", &VanView::starParticle, "excellent.mp3"},
        {3, "fireworksParticles.plist", &VanView::fireworksParticle, "wonderful.mp3"},
        {8, "ToolComplete.plist", &VanView::toolCompleteParticle, "you_are_very_telented.mp3"},
        {21, "Blue_.plist", &VanView::blueParticle, "perfect.mp3"},  // 21 % 11 = 10
    };
    for (const Case& c : cases) {
        eng::AudioEngine::instance().reset();
        eng::setRandSource([&] { return c.draw; });
        level->celebrationPoint = Vec2(300, 200);
        level->toolEndParticle(0);
        eng::ParticleSystem* p = level->*c.member;
        ASSERT_TRUE(p) << c.draw;
        EXPECT_EQ(p->getFile(), c.particle);
        EXPECT_EQ(p->getPosition(), Vec2(300, 200));
        EXPECT_EQ(p->getParent(), level);
        EXPECT_EQ(soundsPlayed(), (std::vector<std::string>{"magical_stars.mp3", c.voice})) << c.draw;
    }
    // Every draw names files the asset tables know.
    eng::Assets::instance().clearUnknown();
    for (int r = 0; r < 11; ++r) {
        eng::setRandSource([r] { return r; });
        level->toolEndParticle(0);
    }
    EXPECT_TRUE(eng::Assets::instance().unknownNames().empty());
    eng::setRandSource(nullptr);
}

TEST_F(VanTest, CelebrationsPendingTogetherEachLandWhereTheyWereWon) {
    eng::setRandSource([] { return 2; });
    level->toolCome(2.5f);  // no stage: only the probe park and the plate sound
    testing_support::runFrames(1);
    // Never set: the layer's origin.
    level->toolEndParticle(0);
    EXPECT_EQ(level->toolCompleteParticle->getPosition(), Vec2(0, 0));
    // The lowering of the van (2.1 s) and a wire (at once) pending together.
    level->handleState = 3;
    level->jackHandle->setAnchorPoint({0, 0});
    level->jackHandle->setPosition({526.42f, 111.6f});
    tap({545, 130});
    level->celebrationPoint = Vec2(40, 50);
    level->toolEndParticle(0);
    runFor(2.2);
    EXPECT_TRUE(near(level->toolCompleteParticle->getPosition(), {512, 384}));
    eng::setRandSource(nullptr);
}

TEST_F(VanTest, LevelEndCelebrationAtTheCentreWithCheer) {
    level->ViewEndParticle(0);
    ASSERT_TRUE(level->viewEndParticle);
    EXPECT_EQ(level->viewEndParticle->getFile(), "view end particle.plist");
    EXPECT_TRUE(near(level->viewEndParticle->getPosition(), {512, 384}));
    EXPECT_EQ(soundsPlayed().back(), "cheer.mp3");
}

}  // namespace
}  // namespace van_test
