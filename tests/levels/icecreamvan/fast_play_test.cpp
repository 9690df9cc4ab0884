// Fast play: taps during the plate's moves, parts touched as they slide in, two fingers at once.
#include "tests/levels/icecreamvan/van_fixture.h"

namespace van_test {
namespace {

using namespace testing_support;
using eng::Vec2;

const Vec2 kScrewSlots[4] = {{301.971771f, 63.600178f}, {246.985809f, 90.000191f}, {195.605545f, 62.400146f},
                             {144.22522f, 88.800163f}};
const Vec2 kScrewPoints[4] = {{509.295776f, 477.600372f}, {594.929626f, 381.600311f}, {510.197174f, 295.200256f},
                              {426.36618f, 385.200287f}};

// The handle and the wheel tapped right after the jack's drop, as the walkthrough does: the plate
// that comes with the acid stops the one leaving with the jack and rests in its slot.
TEST_F(VanTest, ThePlateCalledBackWhileItLeavesRestsInItsSlot) {
    openStage(1);
    drag({297, 153}, {489, 158});
    ASSERT_EQ(level->handleState, 1);
    tap({545, 130});
    tap({622, 188});
    ASSERT_EQ(level->brokenWheelState, 2);
    runFor(1.2);
    EXPECT_TRUE(near(level->toolPlate->getPosition(), {176.675919f, 84.000191f}));
    EXPECT_TRUE(near(level->acidThumb->getPosition(), {201.013977f, 146.400177f}));
}

// A new screw touched while the screws still slide in is not taken; once they are in, each is
// fitted and stays fitted, and the wrench tightens all four.
TEST_F(VanTest, ANewScrewIsTakenOnlyOnceTheScrewsAreIn) {
    level->toolCome(11);
    runFor(0.6);
    const Vec2 onTheWay = level->newScrewThumbs[0]->getPosition();
    touchDown(onTheWay);
    EXPECT_EQ(level->newScrewIndex, 0);
    touchMove(kScrewPoints[0]);
    touchUp(kScrewPoints[0]);
    EXPECT_EQ(level->jobCounter, 0);
    runFor(0.5);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(level->newScrewThumbs[i]->isVisible()) << i;
        EXPECT_TRUE(near(level->newScrewThumbs[i]->getPosition(), kScrewSlots[i])) << i;
    }
    for (int i = 0; i < 3; ++i) drag(kScrewSlots[i], kScrewPoints[i]);
    // The fitted screws' places on the plate take nothing off the wheel.
    drag(kScrewSlots[0], {400, 600});
    EXPECT_TRUE(near(level->newScrewUses[0]->getPosition(), kScrewPoints[0]));
    drag(kScrewSlots[3], kScrewPoints[3]);
    runFor(2.1);  // plate out 11, then the wrench's plate in
    ASSERT_EQ(level->wrenchReady, 1);
    for (int i = 0; i < 4; ++i) {
        // From below, so the wrench's tip meets no other screw on its way.
        const Vec2 onScrew = kScrewPoints[i] + Vec2(76, -48);
        touchDown({219.94f, 84.0f});
        touchMove({onScrew.x, 150});
        touchMove(onScrew);
        touchUp(onScrew);
        EXPECT_FALSE(level->newScrewRings[i]->isVisible()) << i;
        runFor(3.6);
    }
    EXPECT_EQ(level->wrenchTightenInHand, 3);
    runFor(2.0);  // the wrench home, plate out 12, the air pump's plate in
    EXPECT_TRUE(level->airPumpThumb->isVisible());
    EXPECT_TRUE(near(level->airPumpThumb->getPosition(), {216.337906f, 129.600204f}));
}

// A second finger on another new screw lets the first one go home to the plate.
TEST_F(VanTest, ASecondFingerSendsTheFirstFingersScrewHome) {
    openStage(11);
    touchDown(kScrewSlots[0], 1);
    touchMove({400, 250}, 1);
    touchDown(kScrewSlots[1], 2);
    touchMove(kScrewPoints[1], 2);
    touchUp(kScrewPoints[1], 2);
    touchUp({400, 250}, 1);
    EXPECT_TRUE(near(level->newScrewUses[1]->getPosition(), kScrewPoints[1]));
    runFor(0.6);
    EXPECT_FALSE(level->newScrewUses[0]->isVisible());
    EXPECT_TRUE(level->newScrewThumbs[0]->isVisible());
    drag(kScrewSlots[0], kScrewPoints[0]);
    EXPECT_EQ(level->jobCounter, 2);
}


// The air pump let go off the van slides home; a tap elsewhere while it slides sends it home again
// in place of the first, so it rests in its slot.
TEST_F(VanTest, TheAirPumpLetGoRestsInItsSlotAfterATapElsewhere) {
    const Vec2 slot{216.337906f, 129.600204f};
    openStage(13);
    eng::MoveRecorder::enable(true);
    drag(slot, {400, 250});
    runFor(0.2);
    tap({700, 600});
    runFor(1);
    EXPECT_TRUE(eng::MoveRecorder::pairs().empty());
    eng::MoveRecorder::enable(false);
    EXPECT_TRUE(near(level->airPumpThumb->getPosition(), slot));
    // Still the pump's to take and drop on the van.
    drag(slot, {848, 152});
    EXPECT_EQ(level->airPumpInHand, 2);
}

}  // namespace
}  // namespace van_test
