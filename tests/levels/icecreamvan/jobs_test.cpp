// Drag and rub jobs: how many strokes each takes, screw and wire counting, timed endings.
#include "tests/levels/icecreamvan/van_fixture.h"

namespace van_test {
namespace {

using namespace testing_support;
using eng::Vec2;

// Moves in place at p (alternating by one unit) until done() holds; returns the moves made.
template <class Done>
int strokesUntil(Vec2 p, Done done, int cap = 2000) {
    int n = 0;
    while (!done() && n < cap) {
        touchMove(p + Vec2(n % 2 ? 1.f : -1.f, 0));
        ++n;
    }
    return n;
}

// A stroke from the thumbnail that comes up to the finger point from below, so that the tool's
// tip meets no other screw on its way.
void strokeFromBelow(Vec2 thumb, Vec2 finger) {
    touchDown(thumb);
    touchMove({finger.x, 150});
    for (int i = 1; i <= 5; ++i) touchMove({finger.x, 150 + (finger.y - 150) * float(i) / 5});
    touchUp(finger);
}

long celebrationsIn(double seconds) {
    const double t = eng::Director::getInstance()->now();
    runFor(seconds);
    return long(playTimes("magical_stars.mp3", t).size());
}

TEST_F(VanTest, SingleTargetRubJobsTakeTheirStrokes) {
    struct Case {
        const char* name;
        float stage;
        Vec2 thumb, at;
        int VanView::*flag;
        int strokes;
        float nextStage;
    };
    const Case cases[] = {
        {"acid on the hub", 4, {201.01f, 146.40f}, {619, 326}, &VanView::acidSecondInHand, 125, 4},
        {"brush on the rust", 5, {228.06f, 114.0f}, {509, 386}, &VanView::brushInHand, 254, 5},
        {"hose on the acid", 6, {232.56f, 126.0f}, {495, 166}, &VanView::hoseInHand, 254, 6},
        {"spray on the headlight", 18, {216.34f, 129.6f}, {600, 318}, &VanView::headlightSprayInHand, 250, 20},
        {"brush on the headlight", 19, {226.25f, 102.0f}, {440, 373}, &VanView::brush2InHand, 254, 21},
    };
    for (const Case& c : cases) {
        openStage(c.stage);
        touchDown(c.thumb);
        ASSERT_EQ(level->*c.flag, 1) << c.name;
        const int n = strokesUntil(c.at, [&] { return level->*c.flag != 1; });
        EXPECT_EQ(n, c.strokes) << c.name;
        touchUp(c.at);
        // The tool flies home and the plate out of the stage follows.
        const double t = now();
        runFor(0.6);
        EXPECT_EQ(playTimes("tool_plate_come_go.mp3", t).size(), 1u) << c.name;
        runFor(2.5);
    }
}

TEST_F(VanTest, BrushDoneCannotBePickedAgainWhileItSlidesAway) {
    openStage(5);
    touchDown({228.06f, 114.0f});
    strokesUntil({509, 386}, [&] { return level->brushInHand != 1; });
    touchUp({509, 386});
    EXPECT_EQ(level->brushInHand, VanView::kDone);
    runFor(0.6);
    // toolGo(5) has made the thumbnail visible again on its way out.
    touchDown(level->brushThumb->getPosition());
    EXPECT_NE(level->brushInHand, 1);
    EXPECT_FALSE(level->brushUse->isVisible());
    touchUp(level->brushThumb->getPosition());
}

TEST_F(VanTest, InsideSprayPraisesEachSpotOnceAndEndsWhenAllAreWet) {
    openStage(14);
    const Vec2 spots[3] = {{461, 608}, {918, 612}, {675, 41}};
    touchDown({216.34f, 129.6f});
    int total = 0;
    long praised = 0;
    for (int k = 0; k < 3; ++k) {
        total += strokesUntil(spots[k], [&] { return level->insideSplashes[k]->getOpacity() >= 250; });
        // One more stroke on a full spot neither ends the job early nor praises it again.
        if (k < 2) {
            touchMove(spots[k]);
            EXPECT_EQ(level->sprayInHand, 1);
        }
        praised += celebrationsIn(0.05);
        EXPECT_FALSE(level->insideRings[k]->isVisible());
    }
    EXPECT_EQ(total, 375);
    EXPECT_EQ(praised, 3);
    EXPECT_EQ(level->sprayInHand, 2);
    EXPECT_FALSE(isPlaying(level->waterSoundId));
}

TEST_F(VanTest, InsideTowelRubsEverySpotClean) {
    openStage(15);
    eng::Sprite* dust[3] = {level->mirrorDust1, level->mirrorDust2, level->floorDust};
    const Vec2 spots[3] = {{301, 663}, {758, 667}, {514, 96}};
    touchDown({222.65f, 87.6f});
    int total = 0;
    long praised = 0;
    for (int k = 0; k < 3 && level->towelInHand == 1; ++k) {
        total += strokesUntil(spots[k], [&] { return dust[k]->getOpacity() < 5 || level->towelInHand != 1; });
        praised += celebrationsIn(0.05);
    }
    // 251 strokes take a spot down to opacity 4; the bar passes 98.3 on the third spot's 250th,
    // as it reaches opacity 5.
    EXPECT_EQ(total, 752);
    EXPECT_EQ(praised, 3);
    EXPECT_EQ(level->towelInHand, VanView::kDone);
    EXPECT_EQ(level->sprayThumb->getOpacity(), 0);
    for (auto* s : level->insideSplashes) EXPECT_EQ(s->getOpacity(), 0);
}

TEST_F(VanTest, AirConditionerJobsNeedBothSpots) {
    struct Case {
        float stage;
        Vec2 thumb, at[2];
        int VanView::*flag;
    };
    const Case cases[] = {
        {16, {220.84f, 108.0f}, {{786, 138}, {448, 138}}, &VanView::dryerInHand},
        {17, {222.65f, 87.6f}, {{670, 411}, {323, 415}}, &VanView::acTowelInHand},
    };
    for (const Case& c : cases) {
        openStage(c.stage);
        touchDown(c.thumb);
        const int first = strokesUntil(c.at[0], [&] { return false; }, 140);
        EXPECT_EQ(first, 140);
        EXPECT_EQ(level->*c.flag, 1) << c.stage;  // one spot alone never fills the bar
        const int second = strokesUntil(c.at[1], [&] { return level->*c.flag != 1; });
        EXPECT_EQ(second, 126) << c.stage;
        touchUp(c.at[1]);
        runFor(3);
    }
}

// Let go with the right-hand spot clean, the hand shows the way to the left-hand one (hint 12 moved
// by the distance between the spots); with neither clean, hint 12 itself. Taken again, the tool
// finishes the job on the left-hand spot alone.
TEST_F(VanTest, AirConditionerLetGoShowsTheSpotStillToClean) {
    struct Case {
        float stage;
        Vec2 thumb, right, left;  // finger points that reach the right and left spots
        int VanView::*flag;
        eng::Sprite* VanView::*rightSpot;
        eng::Sprite* VanView::*leftSpot;
    };
    const Case cases[] = {
        {16, {220.84f, 108.0f}, {786, 138}, {448, 138}, &VanView::dryerInHand, &VanView::acDust1, &VanView::acDust2},
        {17, {222.65f, 87.6f}, {670, 411}, {323, 415}, &VanView::acTowelInHand, &VanView::acDust3, &VanView::acDust4},
    };
    const Vec2 from(366.87f, 88.80f), to(636.39f, 392.40f);
    // The hand's end in its next round: where it stops farthest from its start.
    auto handEnd = [&] {
        Vec2 far = from;
        for (int f = 0; f < 200; ++f) {
            runFor(kFrame);
            const Vec2 at = level->hintHand->getPosition();
            if (level->hintHand->isVisible() && at.distance(from) > far.distance(from)) far = at;
        }
        return far;
    };
    for (const Case& c : cases) {
        openStage(c.stage);
        touchDown(c.thumb);
        strokesUntil(c.left, [] { return false; }, 20);  // the left spot a little, not clean
        touchUp(c.left);
        EXPECT_TRUE(near(handEnd(), to)) << c.stage;
        runFor(0.5);
        touchDown(c.thumb);
        strokesUntil(c.right, [&] { return (level->*c.rightSpot)->getOpacity() < 5; });
        touchUp(c.right);
        ASSERT_EQ(level->*c.flag, 2) << c.stage;
        const Vec2 shift = (level->*c.leftSpot)->getPosition() - (level->*c.rightSpot)->getPosition();
        EXPECT_TRUE(near(handEnd(), to + shift)) << c.stage;
        runFor(0.5);
        touchDown(c.thumb);
        strokesUntil(c.left, [&] { return level->*c.flag != 1; });
        EXPECT_NE(level->*c.flag, 1) << c.stage;
        touchUp(c.left);
        runFor(3);
    }
}

TEST_F(VanTest, AcidTreatsOneScrewPerPickAndHandsOverToTheWrench) {
    openStage(2);
    const Vec2 fingers[4] = {{636, 239}, {552, 329}, {721, 326}, {635, 422}};  // screws 3, 4, 2, 1
    for (int i = 0; i < 4; ++i) {
        strokeFromBelow({201.01f, 146.40f}, fingers[i]);
        EXPECT_EQ(level->jobCounter, i < 3 ? i + 1 : 0);
        if (i < 3) {
            runFor(1.9);
            EXPECT_EQ(level->acidReady, 2) << i;  // not before the bottle is home
            runFor(0.2);
            EXPECT_EQ(level->acidReady, 1) << i;
        }
    }
    EXPECT_EQ(level->acidInHand, 3);
    runFor(1.2);
    for (auto* j : level->junkScrews) EXPECT_FALSE(j->isVisible());
    runFor(2.9);
    EXPECT_EQ(level->wrenchReady, 1);
    EXPECT_EQ(level->wrenchRound, 0);
}

TEST_F(VanTest, WrenchTakesEachScrewOutOnce) {
    openStage(3);
    strokeFromBelow({219.94f, 84.0f}, {586, 247});  // screw 3
    EXPECT_EQ(level->jobCounter, 1);
    EXPECT_NE(level->rustyScrews[2]->getRotation(), 0);
    runFor(3.6);
    // Over the screw that is out: nothing; the wrench stays in the hand.
    touchDown({219.94f, 84.0f});
    touchMove({586, 200});
    touchMove({586, 247});
    EXPECT_EQ(level->jobCounter, 1);
    EXPECT_EQ(level->wrenchInHand, 1);
    touchMove({502, 200});
    touchMove({502, 337});  // screw 4
    EXPECT_EQ(level->jobCounter, 2);
    touchUp({502, 337});
    EXPECT_EQ(celebrationsIn(2.7), 1);  // 2.6 s after the second screw
}

// A tool whose job tests a tip off the finger is drawn reaching that tip, so that a child who sees
// the tool brings the right place of it to the part.
TEST_F(VanTest, ToolsThatWorkByTheirTipAreDrawnReachingIt) {
    struct Case {
        const char* name;
        float stage;
        Vec2 slot;
        eng::Sprite* VanView::*use;
        bool plateLeaves = false;  // the job comes as the plate leaves, in a popup open by 2.3 s
    };
    const Case cases[] = {
        {"acid", 2, {201.01f, 146.4f}, &VanView::acidUse},    {"wrench", 3, {219.94f, 84.0f}, &VanView::wrenchUse},
        {"acid at the hub", 4, {201.01f, 146.4f}, &VanView::acidUse},
        {"hose", 6, {232.56f, 126.0f}, &VanView::hoseUse},    {"glue", 8, {228.06f, 97.2f}, &VanView::glueUse},
        {"tape", 9, {219.94f, 92.4f}, &VanView::tapeUse},     {"water spray", 14, {216.34f, 129.6f}, &VanView::sprayUse},
        {"dryer", 16, {220.84f, 108.0f}, &VanView::dryerUse}, {"plug", 18, {594.03f, 20}, &VanView::plug, true},
        {"UV spray", 20, {209.13f, 93.6f}, &VanView::uvUse},
    };
    const Vec2 finger(700, 400);
    for (const Case& c : cases) {
        if (c.plateLeaves) {
            level->toolGo(c.stage);
            runFor(2.3);
        } else {
            openStage(c.stage);
        }
        touchDown(c.slot);
        touchMove(finger);
        const Vec2 tip = level->tipProbe->getPosition();
        EXPECT_GT(tip.distance(finger), 50) << c.name;  // the tip lies well off the finger
        EXPECT_TRUE(drawnReaching(level->*c.use, tip)) << c.name;
        touchUp({900, 700});
        runFor(0.6);
    }
}

TEST_F(VanTest, NewScrewFitsOnlyItsOwnShadow) {
    openStage(11);
    drag({246.99f, 90.0f}, {509.3f, 477.6f});  // screw 2 over shadow 1
    EXPECT_EQ(level->jobCounter, 0);
    runFor(0.6);
    const Vec2 thumbs[4] = {{301.97f, 63.6f}, {246.99f, 90.0f}, {195.6f, 62.4f}, {144.23f, 88.8f}};
    const Vec2 points[4] = {{509.295776f, 477.600372f}, {594.929626f, 381.600311f}, {510.197174f, 295.200256f},
                            {426.36618f, 385.200287f}};
    for (int i = 0; i < 4; ++i) {
        drag(thumbs[i], points[i]);
        EXPECT_EQ(level->newScrewIndex, 5) << i;
    }
    EXPECT_EQ(level->jobCounter, 0);  // reset by the fourth
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(near(level->newScrewUses[i]->getPosition(), points[i]));
    runFor(2.1);
    EXPECT_EQ(level->wrenchRound, 1);
    EXPECT_EQ(level->wrenchReady, 1);
}

TEST_F(VanTest, ThreeWiresOpenTheBattery) {
    level->acDryerReady = 1;
    level->dryerRing->setPosition({513.8f, 391.2f});
    tap({513.8f, 391.2f});
    EXPECT_EQ(level->pinkWireReady, 1);
    runFor(0.3);
    // A wire let go short of its socket goes back, and its sound stops.
    drag({649, 386}, {500, 379});
    EXPECT_EQ(level->wireInHand, 5);
    EXPECT_FALSE(isPlaying(level->workSoundId3));
    runFor(0.25);
    EXPECT_EQ(level->greenWireReady, 1);
    drag({639, 549}, {309, 553});
    drag({649, 386}, {309, 379});
    EXPECT_EQ(level->jobCounter, 2);
    EXPECT_EQ(level->plugReady, 0);
    drag({644, 217}, {309, 210});
    EXPECT_EQ(level->jobCounter, 3);
    EXPECT_EQ(level->plugReady, 1);
    EXPECT_EQ(level->purpleWire->getFile(), "purple_wire_2_van.png");
    EXPECT_FALSE(isPlaying(level->workSoundId3));
}

TEST_F(VanTest, PlugLightsFiveBarsThenClosesBothPopups) {
    level->batteryPopup->setScale(1);  // open: what lies in a shut popup is not taken
    level->plugReady = 1;
    const double t = now();
    drag({594, 20}, {774, 128});
    EXPECT_EQ(level->plugInHand, 2);
    EXPECT_EQ(level->plug->getFile(), "plug_2_van.png");
    runFor(4.0);
    EXPECT_FALSE(level->batteryBars[4]->isVisible());
    EXPECT_EQ(level->headlightPopupIndicator->getPositionX(), -200);
    runFor(0.15);
    for (auto* b : level->batteryBars) EXPECT_TRUE(b->isVisible());
    const auto stars = playTimes("magical_stars.mp3", t);
    ASSERT_EQ(stars.size(), 5u);  // one per bar and no job celebration
    EXPECT_NEAR(stars[4] - stars[0], 4.07, 1.5 / 60);
    EXPECT_TRUE(near(level->headlightPopupIndicator->getPosition(), {215.436508f, 332.400299f}));
}

TEST_F(VanTest, UvProtectionEndsTheLevel) {
    openStage(20);
    level->headlightPopup->setScale(1);
    const double t = now();
    drag({209.13f, 93.6f}, {563, 451});
    EXPECT_EQ(level->uvInHand, 2);
    EXPECT_FALSE(level->uvRing->isVisible());
    runFor(2.6);
    EXPECT_TRUE(level->headlightShine->isVisible());
    EXPECT_TRUE(level->blinkParticle->isVisible());
    runFor(1.2);
    EXPECT_FALSE(level->blinkParticle->isVisible());
    EXPECT_EQ(playTimes("tool_plate_come_go.mp3", t).size(), 1u);  // toolGo(22) at 3.7 s
    runFor(1.0);
    EXPECT_TRUE(near(level->nextButton->getPosition(), {963, 703}));
}

TEST_F(VanTest, OldMiddleIntoTheBinIsPraisedAtTheDropRect) {
    level->wheelPopup->setScale(1);  // open: what lies in a shut popup is not taken
    level->toolCome(7);
    runFor(1.1);
    eng::setRandSource([] { return 0; });
    drag({509.3f, 386.4f}, {135, 201});
    EXPECT_EQ(level->wheelJunkState, 3);
    runFor(0.55);
    EXPECT_EQ(level->blueParticle->getPosition(), Vec2(133, 199));
    eng::setRandSource(nullptr);
    runFor(2.1);
    EXPECT_EQ(level->tubeReady, 1);
}

}  // namespace
}  // namespace van_test
