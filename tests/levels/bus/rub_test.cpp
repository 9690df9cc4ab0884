// Bus level: the rub jobs (glue, towel, tissue, blower, spray, dryer): the number of move events
// each takes, the sound guard, the end values, and progress kept over a release.
#include "tests/levels/bus/bus_fixture.h"

using namespace eng;
using namespace testing_support;

namespace bus_test {
namespace {

struct RubCase {
    const char* name;
    int step;                         // waiting step
    Sprite* busView::*thumb;
    float slotY;
    Vec2 contact;                     // finger point where the tested box meets the target
    int events;                       // contact events until the job ends
    const char* clip;
    long clipStarts;                  // starts of the clip over those events, one event a frame
    Sprite* busView::*cleaned;
    uint8_t cleanedEnd;
};

class BusRubTest : public BusTest {
protected:
    void reopen() {
        freshEngine();
        SetUp();
    }
};

TEST_F(BusRubTest, EachRubEndsOnItsCountedEventWithItsEndValues) {
    const RubCase cases[] = {
        {"glue", 30, &busView::glueThumb, 70, {465, 441}, 96, "rubbing_cream.mp3", 1, &busView::steeringGlue, 255},
        {"towel", 37, &busView::towelThumb, 70, {512, 384}, 191, "towel.mp3", 5, &busView::chipDust, 0},
        {"tissue", 83, &busView::tissueThumb, 100, {475, 375}, 191, "towel.mp3", 5, &busView::acDirt, 0},
        {"blower", 89, &busView::groverThumb, 70, {621, 211}, 191, "airBlowerWorks 2.mp3", 1, &busView::acNetGroverDirt, 0},
        {"spray", 91, &busView::waterToolThumb1, 70, {686, 258}, 191, "cleaningSpray.mp3", 4, &busView::acNetWaterDirt, 0},
        {"dryer", 93, &busView::dryerThumb, 70, {748, 305}, 191, "dryer 2.mp3", 1, &busView::waterDrop, 0},
    };
    for (const RubCase& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        if (c.step == 91) level->acNetWaterDirt->setOpacity(255);  // as the blower leaves it
        if (c.step == 93) level->waterDrop->setOpacity(255);       // as the spray leaves it
        Sprite* thumb = level->*c.thumb;
        readyAt(c.step, thumb, c.slotY);
        touchDown(Vec2(150, c.slotY));
        ASSERT_EQ(level->stepCount, c.step + 1);
        const int n = rubUntilDone(c.contact, c.step + 1);
        EXPECT_EQ(n, c.events);
        EXPECT_EQ(level->stepCount, c.step + 2);
        EXPECT_EQ(level->rubBar->getPercentage(), 100);
        EXPECT_EQ((level->*c.cleaned)->getOpacity(), c.cleanedEnd);
        EXPECT_EQ(played(c.clip), c.clipStarts);
        EXPECT_FALSE(playing(c.clip));  // stopped at the job's end
        touchUp(c.contact);
        runFor(1.0 + kFrame);
        EXPECT_TRUE(near(level->rubBar->getPosition(), Vec2(-500, 390)));
        EXPECT_TRUE(thumb->isVisible());
    }
}

TEST_F(BusRubTest, OpacityStepsStopAtTheLastCountedEvent) {
    // One event short of the end: the glue shows 190, the dust 65 (the towel turned dirty at the
    // 106th event, when the dust fell below 150); the blower's revealed layer stands at 190.
    readyAt(30, level->glueThumb);
    touchDown(Vec2(150, 70));
    for (int i = 0; i < 95; ++i) touchMove(Vec2(465 + (i % 2 ? -2.f : 2.f), 441));
    EXPECT_EQ(level->steeringGlue->getOpacity(), 190);
    EXPECT_EQ(level->stepCount, 31);
    touchUp(Vec2(465, 441));

    reopen();
    readyAt(37, level->towelThumb);
    touchDown(Vec2(150, 70));
    for (int i = 0; i < 105; ++i) touchMove(Vec2(512 + (i % 2 ? -2.f : 2.f), 384));
    EXPECT_EQ(level->towelUse1->getFile(), "towel_use_1_zintu.png");
    touchMove(Vec2(512, 384));
    EXPECT_EQ(level->chipDust->getOpacity(), 149);
    EXPECT_EQ(level->towelUse1->getFile(), "towel_use_2_zintu.png");
    touchUp(Vec2(512, 384));

    reopen();
    readyAt(89, level->groverThumb);
    touchDown(Vec2(150, 70));
    for (int i = 0; i < 190; ++i) touchMove(Vec2(621 + (i % 2 ? -2.f : 2.f), 211));
    EXPECT_EQ(level->acNetWaterDirt->getOpacity(), 190);
    EXPECT_TRUE(level->dustBlowerParticle->isVisible());
    touchMove(Vec2(621, 211));
    EXPECT_EQ(level->acNetWaterDirt->getOpacity(), 255);
    EXPECT_FALSE(level->dustBlowerParticle->isVisible());
}

TEST_F(BusRubTest, ReleaseKeepsProgressAndTheNextPickGoesOn) {
    readyAt(37, level->towelThumb);
    touchDown(Vec2(150, 70));
    rubUntilDone(Vec2(512, 384), 38, 60);
    touchUp(Vec2(512, 384));
    EXPECT_EQ(level->stepCount, 37);
    EXPECT_FALSE(playing("towel.mp3"));
    runFor(0.5 + kFrame);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_FLOAT_EQ(level->rubBar->getPercentage(), 30);
    EXPECT_EQ(level->chipDust->getOpacity(), 195);
    EXPECT_TRUE(near(level->rubBar->getPosition(), Vec2(40, 390)));
    // A part-full bar is not reset by the next pick; a full one is.
    touchDown(Vec2(150, 70));
    EXPECT_FLOAT_EQ(level->rubBar->getPercentage(), 30);
    EXPECT_EQ(rubUntilDone(Vec2(512, 384), 38), 131);
    touchUp(Vec2(512, 384));
    runFor(3);
    readyAt(83, level->tissueThumb, 100);
    touchDown(Vec2(150, 100));
    EXPECT_EQ(level->rubBar->getPercentage(), 0);
}

TEST_F(BusRubTest, RubbingOffTheTargetChangesNothing) {
    readyAt(91, level->waterToolThumb1);
    level->acNetWaterDirt->setOpacity(255);
    touchDown(Vec2(150, 70));
    for (int i = 0; i < 30; ++i) touchMove(Vec2(150 + float(i), 650));  // probe far from the net
    EXPECT_EQ(level->rubBar->getPercentage(), 0);
    EXPECT_EQ(level->acNetWaterDirt->getOpacity(), 255);
    EXPECT_EQ(played("cleaningSpray.mp3"), 0);
    EXPECT_EQ(level->waterToolUse1->getFile(), "water_tool_use_1_zintu.png");
    touchMove(Vec2(686, 258));
    EXPECT_EQ(level->waterToolUse1->getFile(), "water_tool_use_2_zintu.png");
    touchMove(Vec2(150, 650));
    EXPECT_EQ(level->waterToolUse1->getFile(), "water_tool_use_1_zintu.png");
}

}  // namespace
}  // namespace bus_test
