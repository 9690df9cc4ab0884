// Played fast: the next touch comes while the last job's moves and delayed calls still run. The
// level is played by its walkthrough up to a line, then touched early.
#include <functional>
#include <string>

#include "tests/levels/truck/truck_fixture.h"

using namespace eng;
using namespace truck_test;
using testing_support::near;
using testing_support::runFor;
using testing_support::touchDown;
using testing_support::touchMove;
using testing_support::touchUp;

namespace {

bool onScreen(const Node* n) {
    const Vec2 p = n->getPosition();
    return n->isVisible() && p.x >= 0 && p.x <= 1024 && p.y >= 0 && p.y <= 768;
}

void drag(Vec2 from, Vec2 to) { testing_support::drag(from, to); }

// A tool touched on its way home after a job is not lost: once everything has settled it rests on
// the screen, and a pick where it rests takes it.
TEST_F(TruckTest, AToolTouchedOnItsWayHomeIsNotLost) {
    struct Row {
        const char* what;
        const char* upLine;  // the walkthrough's let-go right after the job
        Vec2 up;
        double touchAt;  // seconds after the let-go
        Sprite* truck::*tool;
        int waiting;
    };
    const Row rows[] = {
        {"glue after a crack", "up 395 312", {395, 312}, 1.1, &truck::glueThumb, 27},
        {"spray after grey part 1", "up 639 398", {639, 398}, 0.3, &truck::sprayThumb, 51},
        {"spray after grey part 2", "up 758 300", {758, 300}, 0.5, &truck::sprayThumb, 53},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        playTo(r.upLine);
        touchUp(r.up);
        runFor(r.touchAt);
        Sprite* tool = level->*r.tool;
        ASSERT_TRUE(tool->isVisible());
        touchDown(tool->getPosition());
        touchMove({600, 650});
        touchUp({600, 650});
        runFor(2);
        ASSERT_EQ(level->step, r.waiting);
        EXPECT_TRUE(onScreen(tool)) << tool->getPosition().x << ", " << tool->getPosition().y;
        touchDown(tool->getPosition());
        EXPECT_EQ(level->step, r.waiting + 1);
        touchUp(tool->getPosition());
    }
}

// The hammer taken as it comes home from the first dent strikes the second one in sight.
TEST_F(TruckTest, TheHammerTakenAsItComesHomeStaysInSight) {
    playTo("up 557 257");
    touchUp({557, 257});
    runFor(1.1);  // the thumbnail is back, the hammer not yet home
    const Vec2 slot(156, 120), dent(557, 162);
    for (int attempt = 0; attempt < 2 && level->dentCount < 2; ++attempt) {
        touchDown(slot);
        touchMove(dent);
        runFor(0.3);
        if (level->dentCount == 2) {
            EXPECT_TRUE(level->hammer->isVisible()) << "attempt " << attempt;
        }
        touchUp(dent);
        runFor(0.5);
    }
    EXPECT_EQ(level->dentCount, 2);
}

// The old bearing lifted while the empty plate leaves or comes back: the plate ends in its place.
TEST_F(TruckTest, TheOldBearingLiftedEarlyLeavesThePlateInPlace) {
    for (double liftAt : {4.5, 5.2, 5.6}) {
        SCOPED_TRACE(liftAt);
        playTo("wait 6.1");  // the fourth old screw is out
        runFor(liftAt);
        touchDown({527, 415});
        ASSERT_EQ(level->step, 66);
        touchUp({527, 415});
        runFor(3);
        EXPECT_TRUE(near(level->toolPlate->getPosition(), {142, 78}));
    }
}

// The damage patch binned before the dustbin came: the dustbin's front never stays without it,
// and the roof waits for the dustbin of its own job.
TEST_F(TruckTest, ThePatchBinnedAtOnceLeavesNoDustbinFrontBehind) {
    playTo("up 557 162");
    touchUp({557, 162});
    runFor(0.4);
    drag({768, 268}, {133, 245});
    auto dustbinAndFrontAgree = [&] {
        return level->dustbinFront->isVisible() == near(level->dustbin->getPosition(), {123, 83});
    };
    runFor(8);
    EXPECT_TRUE(dustbinAndFrontAgree());
    if (level->step == 24) drag({768, 268}, {133, 245});  // not taken before: now it is
    EXPECT_EQ(level->step, 26);
    runFor(4);
    EXPECT_TRUE(dustbinAndFrontAgree());
    EXPECT_FALSE(level->dustbinFront->isVisible());
}

// A hint due some time after a job does not start once the child has done the job it shows.
TEST_F(TruckTest, NoHintStartsForAJobAlreadyDone) {
    struct Row {
        int hint;
        const char* line;  // the walkthrough up to this line: the hint is still to come
        int nth;
        std::function<void()> act;  // the job the hint shows, done at once
        Vec2 from;                  // where that hint's hand starts
        double watch;               // past the hint's time
    };
    const Row rows[] = {
        {2, "tap 608 181", 1, [] { testing_support::tap({608, 181}); }, {679, 215}, 1},
        {3, "tap 772 194", 1, [] { testing_support::tap({772, 194}); }, {803, 197}, 1},
        {46, "drag 531 374", 1, [] { drag({531, 374}, {125, 180}); }, {577, 374}, 2},
        {47, "# six broken parts", 1, [] { drag({895, 215}, {125, 181}); }, {946, 196}, 6},
        {48, "wait 3.5", 1, [] { runFor(3.2 + kFrame); drag({768, 268}, {133, 245}); }, {749, 313}, 3},
        {49, "drag 523 492", 1, [] { drag({523, 492}, {300, 250}); }, {560, 484}, 2},
        {26, "drag 156 78 737 400", 1, [] { drag({156, 78}, {737, 400}); }, {226, 109}, 2},
        {32, "drag 156 78 901 256", 1, [] { drag({156, 78}, {901, 256}); }, {261, 125}, 2},
        {50, "# white plastic off", 1, [] {
             touchDown({398, 330});
             runFor(1.6);  // held until the dustbin stands
             touchMove({133, 245});
             touchUp({133, 245});
         }, {647, 414}, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.hint);
        playTo(r.line, r.nth);
        const int before = level->step;
        r.act();
        ASSERT_GT(level->step, before);
        bool shown = false;
        for (double t = 0; t < r.watch && !shown; t += kFrame) {
            runFor(kFrame);
            shown = level->dragHand->isVisible() && near(level->dragHand->getPosition(), r.from);
        }
        EXPECT_FALSE(shown);
    }
}

// A ring marker turns once in 4 s however often its tool is let go and taken again.
TEST_F(TruckTest, RingsTurnAtOnePaceWhateverThePicks) {
    struct Row {
        const char* what;
        const char* line;  // the walkthrough up to the tool's pick
        int nth;
        Vec2 pick;
        std::function<Sprite*(truck&)> ring;
    };
    const Row rows[] = {
        {"wrench on the wheel", "down 184 80", 1, {184, 80}, [](truck& l) { return l.screwRing[1]; }},
        {"hammer", "down 156 120", 1, {156, 120}, [](truck& l) { return l.dentRing[1]; }},
        {"glue", "down 182 79", 1, {182, 79}, [](truck& l) { return l.crackRing[1]; }},
        {"welder on the first seam", "down 145 78", 1, {145, 78}, [](truck& l) { return l.seamRing; }},
        {"welder on the second seam", "down 145 78", 2, {145, 78}, [](truck& l) { return l.seamRing; }},
        {"wrench on the old bearing", "down 184 80", 6, {184, 80}, [](truck& l) { return l.oldBearingScrewRing[1]; }},
        {"bearing screw", "drag 200 96 526 478", 1, {200, 96}, [](truck& l) { return l.newBearingScrewRing[1]; }},
        {"wrench on the bearing", "down 184 80", 10, {184, 80}, [](truck& l) { return l.newBearingScrewRing[1]; }},
        {"wheel screw", "drag 200 96 511 428", 1, {200, 96}, [](truck& l) { return l.newWheelScrewRing[1]; }},
        {"wrench on the wheel screws", "down 184 80", 14, {184, 80}, [](truck& l) { return l.newWheelScrewRing[1]; }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        playTo(r.line, r.nth);
        for (int pick = 0; pick < 3; ++pick) {
            touchDown(r.pick);
            touchUp(r.pick);
            runFor(0.7);
        }
        touchDown(r.pick);
        Sprite* ring = r.ring(*level);
        ASSERT_TRUE(ring->isVisible());
        const float from = ring->getRotation();
        runFor(1);
        EXPECT_NEAR(ring->getRotation() - from, 90, 2);
        touchUp(r.pick);
    }
}

// A part dropped on the dustbin's place while the dustbin is away between jobs (leaving, gone or
// coming back) is not binned where no dustbin shows: let go, it goes home, and it bins once the
// dustbin stands there.
TEST_F(TruckTest, APartDroppedWhileTheDustbinIsAwayIsNotBinned) {
    auto binX = [this] { return level->dustbin->getPositionX(); };
    auto gone = [this] { return near(level->dustbin->getPosition(), {-1877, 78}); };
    auto waitFor = [](const std::function<bool()>& what) {
        for (double t = 0; t < 8 && !what(); t += kFrame) runFor(kFrame);
        return what();
    };
    struct Row {
        const char* what;
        const char* line;  // the walkthrough up to here; the dustbin is still to move
        std::function<bool()> ready;
        Vec2 part, bin;
        int waiting;
    };
    const Row rows[] = {
        {"the wheel as the dustbin comes in", "wait 4.6", [&] { return waitFor([&] { return binX() > -1800; }) && binX() < 100; },
         {531, 374}, {125, 180}, 6},
        {"the bumper as the dustbin leaves", "# six broken parts", [&] { return waitFor([&] { return binX() < 100; }) && binX() > -1800; },
         {895, 215}, {125, 181}, 8},
        {"the bumper while the dustbin is gone", "# six broken parts", [&] { return waitFor(gone); },
         {895, 215}, {125, 181}, 8},
        {"the bumper as the dustbin comes back", "# six broken parts",
         [&] { return waitFor(gone) && waitFor([&] { return binX() > -1800; }) && binX() < 100; }, {895, 215}, {125, 181}, 8},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        playTo(r.line);
        ASSERT_TRUE(r.ready());
        drag(r.part, r.bin);
        EXPECT_EQ(level->step, r.waiting);
        ASSERT_TRUE(waitFor([&] { return near(level->dustbin->getPosition(), {123, 83}); }));
        runFor(1);  // the part home, the dustbin's front shown
        drag(r.part, r.bin);
        EXPECT_EQ(level->step, r.waiting + 2);
    }
}

}  // namespace

namespace {

// A second finger on another screw: the screw the first finger held goes home as if let go, and
// the first finger moves nothing more.
TEST_F(TruckTest, ASecondFingerSendsTheFirstFingersScrewHome) {
    playTo("drag 200 96 526 478");
    touchDown({200, 96}, 1);
    touchMove({300, 300}, 1);
    ASSERT_EQ(level->step, 70);
    ASSERT_EQ(level->pickedTrayScrew, 1);
    touchDown({236, 91}, 2);
    EXPECT_EQ(level->step, 70);
    EXPECT_EQ(level->pickedTrayScrew, 2);
    touchMove({400, 400}, 1);
    runFor(0.6);
    EXPECT_TRUE(near(level->trayScrew[1]->getPosition(), {200, 96}));
    EXPECT_EQ(level->trayScrew[1]->getOpacity(), 255);
    touchMove({609, 390}, 2);
    EXPECT_EQ(level->placedScrewCount, 1);
    touchUp({609, 390}, 2);
    touchUp({400, 400}, 1);
    EXPECT_EQ(level->step, 69);
    EXPECT_TRUE(near(level->trayScrew[1]->getPosition(), {200, 96}));
}

}  // namespace
