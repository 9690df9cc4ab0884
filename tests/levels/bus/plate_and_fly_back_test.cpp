// Bus level: plate in and plate out at every step of their tables, and a tool released before its
// job is done at every plate pick: the step goes back at once, the tool is home in 0.5 s and the
// step's drag hint (or none) runs again.
#include "tests/levels/bus/bus_fixture.h"

using namespace eng;
using namespace testing_support;

namespace bus_test {
namespace {

// The rows hold member pointers, not sprites, because the test calls SetUp() again for each row
// and has to look the sprites up in the level of that row.
struct FlyBackCase {
    int waiting;                   // the pick step; the release returns to it
    Sprite* busView::*thumb;
    Sprite* busView::*use;         // null: the thumbnail itself is dragged
    Vec2 hintEnd;                  // where the restarted drag hint points; (0, 0): no hint
};

// Traced for the first row: readyAt waits at step 5, the touch on the slot makes it 6, and the
// lift at (400, 700) makes it 5 again with isBusy at 1. Half a second later the wrench is at (150,
// 70), isBusy is 0, and the hand goes to (230, 190).
TEST_F(BusTest, EveryPlateToolReleasedEarlyFliesHomeAndRestartsItsHint) {
    // The value none doubles as the mark for a step whose release restarts no hint, so a real hint
    // end must never be (0, 0).
    const Vec2 none(0, 0), wheel(230, 190), steering(503, 425), gps(925, 370), gearWire(380, 375),
        radio(500, 315), knob(730, 350), popup(512, 384);
    // Steps 3, 45 and 95 have no row because a release there behaves differently: the oil can and
    // the welding tool wait without a hint (let_go_test.cpp), and the net stays where it is
    // dropped (jobs_test.cpp).
    const FlyBackCase cases[] = {
        {5, &busView::wrenchThumb, &busView::wrenchUse, wheel},
        {10, &busView::wheelScrewThumb, &busView::wheelScrewUse, wheel},
        {12, &busView::wrenchThumb, &busView::wrenchUse, wheel},
        {16, &busView::pickerToolThumb, &busView::pickerToolUse, steering},
        {19, &busView::screwdriverThumb, &busView::screwdriverUse, steering},
        {22, &busView::steeringThumb, &busView::steeringNew1, steering},
        {26, &busView::screwdriverThumb, &busView::screwdriverUse, steering},
        {28, &busView::steeringHornThumb, &busView::steeringHornUse, steering},
        {30, &busView::glueThumb, &busView::glueUse, steering},
        {32, &busView::steeringCoverThumb, &busView::steeringCoverUse, steering},
        {37, &busView::towelThumb, &busView::towelUse1, steering},
        {47, &busView::glassThumb, &busView::newGlassUse, gps},
        {51, &busView::screwdriverThumb, &busView::screwdriverUse, none},
        {57, &busView::yellowWireThumb, nullptr, gearWire},
        {59, &busView::greenWireThumb, nullptr, gearWire},
        {61, &busView::redWireThumb, nullptr, gearWire},
        {64, &busView::screwdriverThumb, &busView::screwdriverUse, none},
        {70, &busView::shaleThumb, &busView::shaleNewUse, radio},
        {80, &busView::fmRoundThumb, &busView::fmRoundUse, knob},
        {83, &busView::tissueThumb, &busView::tissueUse, popup},
        {85, &busView::screwdriverThumb, &busView::screwdriverUse, none},
        {89, &busView::groverThumb, &busView::groverUse, popup},
        {91, &busView::waterToolThumb1, &busView::waterToolUse1, popup},
        {93, &busView::dryerThumb, &busView::dryerUse, popup},
        {97, &busView::screwdriverThumb, &busView::screwdriverUse, none},
    };
    for (const FlyBackCase& c : cases) {
        SCOPED_TRACE(c.waiting);
        // A row expects exactly one tool_back_to_place.mp3, so it must not inherit the sounds or
        // the step of the row before.
        freshEngine();
        SetUp();
        Sprite* thumb = level->*c.thumb;
        // The three gear wires have no separate picture for use, so the thumbnail stands in for it
        // in the position check below.
        Sprite* use = c.use ? level->*c.use : thumb;
        // No slot height is passed: the pick and the way home use (150, 70) for all rows, even for
        // the tissue of step 83, which the plate brings to y 100 in the next test.
        readyAt(c.waiting, thumb);
        touchDown(Vec2(150, 70));
        ASSERT_EQ(level->stepCount, c.waiting + 1);
        touchMove(Vec2(400, 700));  // nothing of any job lies there
        touchUp(Vec2(400, 700));
        EXPECT_EQ(level->stepCount, c.waiting);
        // The step is back at once, but isBusy stays 1 until the flight ends, so the two are
        // checked on both sides of the wait.
        EXPECT_EQ(level->isBusy, 1);
        EXPECT_EQ(played("tool_back_to_place.mp3"), 1);
        runFor(0.5 + 2 * kFrame);
        EXPECT_EQ(level->isBusy, 0);
        EXPECT_TRUE(near(use->getPosition(), Vec2(150, 70)));
        EXPECT_TRUE(thumb->isVisible());
        // For a wire, use and thumb are the same sprite, which has just been checked as visible,
        // so this check would contradict that one.
        if (c.use) {
            EXPECT_FALSE(use->isVisible());
        }
        runFor(1.5);  // the drag hand holds at its end point from 1 s to 2 s
        // Without a hint only the hand's visibility counts; its position may be left over from
        // anything earlier.
        if (c.hintEnd == none) {
            EXPECT_FALSE(level->dragHintHand->isVisible());
        } else {
            EXPECT_TRUE(level->dragHintHand->isVisible());
            EXPECT_TRUE(near(level->dragHintHand->getPosition(), c.hintEnd));
        }
    }
}

// Plate in brings each step's tool to its slot, then clears the busy flag and starts that step's
// drag hint; plate out sends the used tool to its off-plate point.
TEST_F(BusTest, PlateBringsAndTakesEachStepsToolWithItsHint) {
    struct Come { int step; Sprite* busView::*thumb; float y; Vec2 hintEnd; };
    // The screw steps 51, 64, 85 and 97 have a hint end here although the fly-back table gives
    // them none: the hand shows the way when the plate brings the screwdriver, not after a let-go.
    const Vec2 wheel(230, 190), steering(503, 425), gps(925, 370), gearScrew(185, 590), gearWire(380, 375),
        radio(500, 315), knob(730, 350), popup(512, 384), acScrew(140, 570), weld(150, 450);
    // The oil can and the tissue rest at y 100 in the slot, the other tools at 70.
    const Come comes[] = {
        {3, &busView::oilThumb, 100, wheel},           {5, &busView::wrenchThumb, 70, wheel},
        {10, &busView::wheelScrewThumb, 70, wheel},    {12, &busView::wrenchThumb, 70, wheel},
        {16, &busView::pickerToolThumb, 70, steering}, {19, &busView::screwdriverThumb, 70, steering},
        {22, &busView::steeringThumb, 70, steering},   {26, &busView::screwdriverThumb, 70, steering},
        {28, &busView::steeringHornThumb, 70, steering}, {30, &busView::glueThumb, 70, steering},
        {32, &busView::steeringCoverThumb, 70, steering}, {37, &busView::towelThumb, 70, steering},
        {45, &busView::weldingToolThumb, 70, weld},    {47, &busView::glassThumb, 70, gps},
        {51, &busView::screwdriverThumb, 70, gearScrew}, {57, &busView::yellowWireThumb, 70, gearWire},
        {59, &busView::greenWireThumb, 70, gearWire},  {61, &busView::redWireThumb, 70, gearWire},
        {64, &busView::screwdriverThumb, 70, gearScrew}, {70, &busView::shaleThumb, 70, radio},
        {80, &busView::fmRoundThumb, 70, knob},        {83, &busView::tissueThumb, 100, popup},
        {85, &busView::screwdriverThumb, 70, acScrew}, {89, &busView::groverThumb, 70, popup},
        {91, &busView::waterToolThumb1, 70, popup},    {93, &busView::dryerThumb, 70, popup},
        {95, &busView::acNetThumb, 70, popup},         {97, &busView::screwdriverThumb, 70, acScrew},
    };
    for (const Come& c : comes) {
        SCOPED_TRACE(c.step);
        freshEngine();
        SetUp();
        level->stepCount = c.step;
        // Set to 1 first, so that the 0 expected after the slide proves that the plate's arrival
        // cleared it.
        level->isBusy = 1;
        level->PlateCome(0);
        // The slide takes 1 s; the two extra frames leave room for what follows at its end.
        runFor(1.0 + 2 * kFrame);
        EXPECT_TRUE(near(level->toolPlate->getPosition(), Vec2(115, 65)));
        EXPECT_TRUE(near((level->*c.thumb)->getPosition(), Vec2(150, c.y)));
        EXPECT_EQ(level->isBusy, 0);
        runFor(1.5);
        EXPECT_TRUE(near(level->dragHintHand->getPosition(), c.hintEnd));
    }

    // At 26, after the steering job, the hidden steering thumbnail stays where it is.
    struct Out { int step; Sprite* busView::*thumb; float y; bool leaves = true; };
    // The step has already moved on when a used tool leaves, so a step can appear in both tables:
    // at 12 the wheel screw goes out and the wrench comes in. Rows that omit the last value get
    // leaves = true.
    const Out outs[] = {
        {5, &busView::oilThumb, 100},          {7, &busView::wrenchThumb, 70},
        {14, &busView::wrenchThumb, 70},       {12, &busView::wheelScrewThumb, 70},
        {18, &busView::pickerToolThumb, 70},   {21, &busView::screwdriverThumb, 70},
        {28, &busView::screwdriverThumb, 70},  {53, &busView::screwdriverThumb, 70},
        {66, &busView::screwdriverThumb, 70},  {87, &busView::screwdriverThumb, 70},
        {99, &busView::screwdriverThumb, 70},  {30, &busView::steeringHornThumb, 70},
        {32, &busView::glueThumb, 70},         {34, &busView::steeringCoverThumb, 70},
        {39, &busView::towelThumb, 70},        {47, &busView::weldingToolThumb, 70},
        {49, &busView::glassThumb, 70},        {59, &busView::yellowWireThumb, 70},
        {61, &busView::greenWireThumb, 70},    {63, &busView::redWireThumb, 70},
        {72, &busView::shaleThumb, 70},        {82, &busView::fmRoundThumb, 70},
        {85, &busView::tissueThumb, 100},      {91, &busView::groverThumb, 70},
        {93, &busView::waterToolThumb1, 70},   {95, &busView::dryerThumb, 70},
        {97, &busView::acNetThumb, 70},        {26, &busView::steeringThumb, 70, false},
    };
    for (const Out& o : outs) {
        SCOPED_TRACE(o.step);
        freshEngine();
        SetUp();
        (level->*o.thumb)->setPosition(Vec2(150, o.y));
        level->stepCount = o.step;
        // No PlateCome has run in this row, so the tool was put in its slot by hand; without that
        // the sprite that stays at step 26 would have no known place to be compared with.
        level->PlateOut(0);
        runFor(1.0 + 2 * kFrame);
        EXPECT_TRUE(near(level->toolPlate->getPosition(), Vec2(-1200, 65)));
        // The tool has an end point of its own and does not keep its offset from the plate: it
        // starts 35 right of it (150 against 115) and ends 35 left of it (-1235 against -1200).
        EXPECT_TRUE(near((level->*o.thumb)->getPosition(), Vec2(o.leaves ? -1235 : 150, o.y)));
    }
}

}  // namespace
}  // namespace bus_test
