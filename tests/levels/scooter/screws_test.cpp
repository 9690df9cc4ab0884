// The meter's screw jobs: one screw per pick, a busy lock while one turns, the fourth closes the step.
#include "tests/levels/scooter/scooter_fixture.h"

using namespace eng;
using namespace scooter_test;
using testing_support::runFor;
using testing_support::touchDown;
using testing_support::touchMove;
using testing_support::touchUp;

namespace {

const Vec2 kDriver{228, 96};
// Finger points that put the probe (130 left of the finger) on each old screw.
const Vec2 kOnOldScrew[4] = {{432, 589}, {853, 592}, {429, 175}, {853, 176}};

TEST_F(ScooterTest, OldScrewsComeOutOnePerPickAndTheFourthClosesTheStep) {
    open();
    offer(29);
    touchDown(kDriver);
    touchMove(kOnOldScrew[0]);
    EXPECT_EQ(level->screwdriverFlag, 2);
    EXPECT_EQ(level->unscrewBusy, 1);
    EXPECT_EQ(level->meterRefitFlag, 1);
    touchMove(kOnOldScrew[1]);  // busy: a second screw is not taken
    touchUp(kOnOldScrew[1]);
    EXPECT_EQ(level->meterRefitFlag, 1);
    EXPECT_TRUE(level->meterScrews[1]->isVisible());
    // The work sound is heard from 0.2 s to 2.7 s of the turn.
    std::vector<std::pair<std::string, double>> ops;
    runFor(3.2);
    for (const auto& op : AudioEngine::instance().log())
        if (op.id == level->screwSoundId) ops.push_back({op.what, op.time});
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[2].first, "resume");
    EXPECT_EQ(ops[3].first, "stop");
    EXPECT_NEAR(ops[3].second - ops[2].second, 2.5, kFrame);
    EXPECT_EQ(level->screwdriverFlag, 0);  // the screwdriver is back on the plate
    EXPECT_EQ(level->unscrewBusy, 0);
    EXPECT_FALSE(level->meterScrews[0]->isVisible());
    // A release now takes the screwdriver back but brings no hint: a screw is already out.
    touchDown(kDriver);
    touchUp(kDriver);
    EXPECT_EQ(level->screwdriverFlag, 0);
    EXPECT_EQ(level->meterHand->getNumberOfRunningActions(), 0);
    runFor(0.6);
    for (int k = 1; k < 4; ++k) {
        touchDown(kDriver);
        touchMove(kOnOldScrew[k]);
        touchUp(kOnOldScrew[k]);
        EXPECT_EQ(level->meterRefitFlag, k == 3 ? 5 : k + 1) << k;
        runFor(3.2);
    }
    EXPECT_EQ(level->stepNo, 30);
    EXPECT_EQ(level->screwdriverFlag, 2);  // stays closed until step 39 reopens it
}

TEST_F(ScooterTest, NewScrewsReopenThePickTwoSecondsAfterEachUntilTheFourth) {
    open();
    offer(37);
    const Vec2 thumbs[4] = {{145, 81}, {199, 81}, {252, 81}, {303, 81}};
    const Vec2 holes[4] = {{302, 589}, {723, 592}, {299, 175}, {723, 176}};
    for (int i = 0; i < 4; ++i) {
        touchDown(thumbs[i]);
        EXPECT_EQ(level->newScrewIndex, i + 1);
        touchMove(holes[i]);
        touchUp(holes[i]);
        EXPECT_EQ(level->newScrewFlag, 2) << i;
        runFor(2 - 2 * kFrame);
        EXPECT_EQ(level->newScrewFlag, 2) << i;
        runFor(2 * kFrame);
        EXPECT_EQ(level->newScrewFlag, i == 3 ? 2 : 0) << i;
    }
    EXPECT_EQ(level->newScrewCount, 5);
    EXPECT_EQ(level->stepNo, 38);
}

TEST_F(ScooterTest, TighteningSkipsATightenedScrewAndTheFourthClosesTheStep) {
    open();
    offer(39);
    ASSERT_EQ(level->screwdriverFlag, 3);
    const Vec2 onNew[4] = {{432, 578}, {852, 582}, {429, 163}, {853, 165}};
    auto tighten = [&](Vec2 at) {
        touchDown(kDriver);
        touchMove(at);
        touchUp(at);
        runFor(3.2);
    };
    tighten(onNew[0]);
    EXPECT_EQ(level->tightenCount, 1);
    EXPECT_EQ(level->screwdriverFlag, 3);
    tighten(onNew[0]);  // already tight: the release takes the screwdriver back
    EXPECT_EQ(level->tightenCount, 1);
    // Each screw's particle comes 2.8 s after its turn starts; only the first three bring a voice.
    const char* const voices[] = {"awesome.mp3", "welldone.mp3", "amazing.mp3", "great.mp3",
                                  "perfect.mp3", "wonderful.mp3", "beautiful.mp3", "excellent_app 3.mp3"};
    for (int k = 1; k < 4; ++k) {
        const double at = now();
        tighten(onNew[k]);
        EXPECT_EQ(playTimes("mini_particles.mp3", at).size(), 1u) << k;
        size_t praised = 0;
        for (const char* v : voices) praised += playTimes(v, at).size();
        EXPECT_EQ(praised, k < 3 ? 1u : 0u) << k;
    }
    EXPECT_EQ(level->tightenCount, 5);
    EXPECT_EQ(level->screwdriverFlag, 5);
    EXPECT_EQ(level->stepNo, 40);
}

}  // namespace
