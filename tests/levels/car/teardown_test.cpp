// Steps 1 to 20: crane lift, wrench, welding, dustbin, furnace loading, furnace taps and moulds.
#include "levels/kit/pick.h"
#include "tests/levels/car/car_fixture.h"

using namespace eng;
using namespace car_test;

namespace {

TEST_F(CarTest, CraneStaysAboveItsLineAndFliesBackWithItsSoundsPaused) {
    open();
    runUntil(10.1);
    touchDown({740, 600});
    touchMove({300, 200});
    EXPECT_EQ(level->crane->getPosition(), Vec2(300, 480));
    touchUp({300, 200});
    EXPECT_EQ(level->craneFlag, 0);
    runFor(0.6);
    EXPECT_EQ(level->crane->getPosition(), Vec2(694, 764));
    const int drive = level->craneDriveId, cart = level->cartSoundId;
    EXPECT_EQ(AudioEngine::instance().state(drive), AudioState::Paused);
    EXPECT_EQ(AudioEngine::instance().state(cart), AudioState::Paused);
    // A second pick starts new paused loops; the old ones are stopped, not left behind.
    touchDown({740, 600});
    EXPECT_NE(level->craneDriveId, drive);
    EXPECT_EQ(AudioEngine::instance().state(drive), AudioState::Unknown);
    EXPECT_EQ(AudioEngine::instance().state(cart), AudioState::Unknown);
    EXPECT_EQ(activeCount("car_drive_loop_Ovrim.mp3"), 1);
    EXPECT_EQ(activeCount("Loading_Cart_Ovrim.mp3"), 1);
}

TEST_F(CarTest, CraneTakenWhileStillArrivingFollowsTheFingerAndGetsNoHint) {
    open();
    runUntil(9.5);
    const Vec2 at = level->crane->getPosition();
    ASSERT_GT(at.x, 694);
    touchDown({at.x - 50, 600});
    EXPECT_EQ(level->craneFlag, 1);
    EXPECT_EQ(level->pickPoint, at);
    touchMove({900, 560});
    runFor(1);
    EXPECT_EQ(level->crane->getPosition(), Vec2(900, 560));
    EXPECT_FALSE(level->hand[1]->isVisible());
    EXPECT_EQ(level->hand[1]->getNumberOfRunningActions(), 0);
    touchUp({900, 560});
    runFor(0.6);
    EXPECT_EQ(level->crane->getPosition(), at);  // back where it was taken
}

TEST_F(CarTest, CraneLiftSetsTheCarDownInPiecesAndTheCartLeaves) {
    open();
    runUntil(10.1);
    touchDown({740, 600});
    touchMove({700, 650});
    const double lift = now();
    EXPECT_EQ(level->craneFlag, 2);
    EXPECT_EQ(level->crane->getPosition(), Vec2(648, 673));
    EXPECT_EQ(level->stepCounter, 2);
    touchUp({700, 650});
    runFor(5.4);
    EXPECT_FALSE(level->carPart[1]->isVisible());
    runFor(0.2);
    EXPECT_FALSE(level->wreck->isVisible());
    for (int d = 1; d <= 17; ++d) EXPECT_TRUE(level->carPart[d]->isVisible()) << d;
    EXPECT_TRUE(level->screw->isVisible());
    // Plate out 2 at 2.3 s resumes the cart sound; it stops when the wheels arrive, 3 s later.
    const auto cart = opsOf(level->cartSoundId, lift);
    ASSERT_GE(cart.size(), 4u);
    EXPECT_NEAR(cart[2].second, 2.3, kFrame);
    EXPECT_EQ(cart[3].first, "stop");
    EXPECT_NEAR(cart[3].second, 5.3, kFrame);
    EXPECT_EQ(level->stepCounter, 3);
    EXPECT_EQ(level->cartBody->getPosition(), Vec2(-472, 178));
    // The wrench's plate in comes 2.3 + 6 s after the lift.
    runUntil(lift - t0 + 8.2);
    const auto drive = opsOf(level->craneDriveId, lift);
    EXPECT_EQ(drive.back().first, "stop");
    EXPECT_NEAR(drive.back().second, 7.5, kFrame);
    EXPECT_LT(level->wrenchThumb->getPositionX(), -700);
    runUntil(lift - t0 + 9.3 + kFrame);
    EXPECT_EQ(level->wrenchThumb->getPosition(), Vec2(219, 80));
    EXPECT_EQ(level->toolPlate->getPosition(), Vec2(177, 85));
}

TEST_F(CarTest, WrenchTipReachesTheScrewAndCarPartSeventeenRollsAway) {
    playTo(Stage::Wrench);
    // A release before the screw: fly-back, work sound stopped.
    drag({219, 80}, {500, 300});
    EXPECT_EQ(level->wrenchFlag, 0);
    EXPECT_EQ(activeCount("Screw Fitting copy.mp3"), 0);
    runFor(0.6);
    EXPECT_TRUE(level->wrenchThumb->isVisible());
    touchDown({219, 80});
    touchMove({640, 145});  // the tip probe, 30 to the right, still short of the screw
    EXPECT_EQ(level->wrenchFlag, 1);
    touchMove({700, 145});
    const double done = now();
    EXPECT_EQ(level->wrenchFlag, 2);
    EXPECT_EQ(level->screw->getOpacity(), 254);
    touchUp({700, 145});
    runFor(6.5 + kFrame);
    const auto stars = playTimes("star_animation.mp3", done);
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_NEAR(stars[0], 6.5, kFrame);
    EXPECT_TRUE(level->okParticle->isVisible());
    runFor(1);
    EXPECT_FALSE(level->okParticle->isVisible());
    const auto screwDown = playTimes("screw_putdown.mp3", done);
    ASSERT_EQ(screwDown.size(), 1u);
    EXPECT_NEAR(screwDown[0], 5, kFrame);
    EXPECT_EQ(activeCount("Screw Fitting copy.mp3"), 0);
    EXPECT_EQ(level->carPart[17]->getPosition(), Vec2(1100, 160));
    runFor(1.6);  // plate out 4 at 8 s
    EXPECT_EQ(level->stepCounter, 5);
    EXPECT_FALSE(level->carPart[17]->isVisible());
    runFor(1);
    EXPECT_EQ(level->carPart[17]->getPosition(), Vec2(100, 160));
}

TEST_F(CarTest, AToolFlyingBackIsTakenAgainFromItsSlotAndStaysInTheHand) {
    open();
    liftCar();
    drag({219, 80}, {500, 300});
    runFor(0.3);
    touchDown({219, 80});  // the thumbnail is still hidden: the wrench is on its way home
    EXPECT_EQ(level->wrenchFlag, 1);
    runFor(1);
    EXPECT_TRUE(level->wrenchUse->isVisible());
    EXPECT_EQ(level->wrenchUse->getPosition(), Vec2(219, 80));
    EXPECT_FALSE(level->wrenchThumb->isVisible());
}

// The wrench and the welding tool are taken only once their plate has brought them to rest: a
// touch as they slide in does nothing, and they stay on their way to their slot.
TEST_F(CarTest, AToolIsTakenOnlyOnceItHasSlidIn) {
    struct Case {
        const char* tool;
        std::function<void()> upToSlide;  // to 0.9 s into the tool's slide in
        Sprite* Car_View::*thumb;
        int Car_View::*flag;
    };
    const Case cases[] = {
        {"wrench",
         [&] {
             runUntil(10.1);
             touchDown({740, 600});
             for (Vec2 p : {Vec2(720, 620), Vec2(700, 650)}) touchMove(p);
             touchUp({700, 650});
             runFor(8.3 + 0.9);
         },
         &Car_View::wrenchThumb, &Car_View::wrenchFlag},
        {"welding tool",
         [&] {
             liftCar();
             drag({219, 80}, {700, 145});
             runFor(10.1 + 0.9);
         },
         &Car_View::weldThumb, &Car_View::weldFlag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        testing_support::freshEngine();
        open();
        c.upToSlide();
        Sprite* thumb = level->*c.thumb;
        const Vec2 on = thumb->getPosition();
        ASSERT_GT(on.x, 50);
        ASSERT_LT(on.x, 219);
        touchDown(on);
        touchMove(on + Vec2(5, 0));
        EXPECT_EQ(level->*c.flag, 0);
        touchUp(on + Vec2(5, 0));
        runFor(0.6);
        EXPECT_EQ(thumb->getPosition(), Vec2(219, 80));
        touchDown(thumb->getPosition());
        EXPECT_EQ(level->*c.flag, 1);
        touchUp({300, 600});
    }
}

// A tool whose job tests a tip off the finger is drawn reaching that tip, so that a child who
// sees the tool brings the right place of it to the part.
TEST_F(CarTest, ToolsThatWorkByTheirTipAreDrawnReachingIt) {
    struct Case {
        const char* name;
        Stage stage;
        Vec2 thumb;
        Sprite* Car_View::*use;
    };
    const Case cases[] = {
        {"wrench", Stage::Wrench, {219, 80}, &Car_View::wrenchUse},
    };
    const Vec2 finger(300, 600);  // the tips reach no part from here
    for (const Case& c : cases) {
        playTo(c.stage);
        touchDown(c.thumb);
        touchMove((c.thumb + finger) * 0.5f);
        touchMove(finger);
        const Vec2 tip = level->targetBox->getPosition();
        EXPECT_GT(tip.distance(finger), 25) << c.name;  // the tip lies off the finger
        EXPECT_TRUE(testing_support::drawnReaching(level->*c.use, tip)) << c.name;
        touchUp(finger);
    }
}

// The welding tool's picture reaches its tip, where the tip probe works: the child brings that
// tip to the cut line the hint ends on (437, 364), and the line starts.
TEST_F(CarTest, TheWeldingToolsDrawnTipIsItsProbe) {
    playTo(Stage::Welding);
    touchDown({219, 80});
    const Vec2 finger(437 + 240, 364 - 105);
    touchMove(finger);
    const eng::Rect tool = level->weldUse->getBoundingBox();
    EXPECT_EQ(Vec2(tool.minX(), tool.maxY()), Vec2(437, 364));
    EXPECT_EQ(level->targetBox->getPosition(), Vec2(437, 364));
    EXPECT_EQ(level->cutLines, 1);
    touchUp(finger);
}

TEST_F(CarTest, CutLinesAreAcceptedOnlyInOrder) {
    playTo(Stage::Welding);
    EXPECT_EQ(level->stepCounter, 5);
    EXPECT_TRUE(level->cutLine[1]->isVisible());
    // Over line 2 first: nothing.
    touchDown({219, 80});
    touchMove({795, 278});
    EXPECT_EQ(level->weldFlag, 1);
    EXPECT_EQ(level->weldUse->getOpacity(), 255);
    touchMove({645, 290});
    EXPECT_EQ(level->weldFlag, 2);
    EXPECT_EQ(level->weldUse->getOpacity(), 254);
    EXPECT_EQ(level->cutLines, 1);
    EXPECT_EQ(level->weldUse->getPositionY(), 290);
    // A release while the line is traced changes nothing; the tool returns on its own.
    touchUp({645, 290});
    EXPECT_EQ(level->weldFlag, 2);
    EXPECT_TRUE(playTimes("tool_fly_back copy.mp3", t0).empty());
    runFor(6.2);
    EXPECT_EQ(level->weldFlag, 0);
    EXPECT_EQ(activeCount("mini_game_electricity1.mp3"), 0);
    EXPECT_FALSE(level->cutLine[1]->isVisible());
    runFor(0.5);
    EXPECT_TRUE(level->cutLine[2]->isVisible());
    // A fly-back now restarts the hint of line 2.
    drag({219, 80}, {300, 300});
    EXPECT_EQ(level->weldFlag, 0);
    EXPECT_EQ(activeCount("mini_game_electricity1.mp3"), 0);
    runFor(2.6);  // 1 s to the tool, 0.5 s wait, 1 s to the line
    EXPECT_EQ(level->hand[1]->getPosition(), Vec2(592, 367));
}

TEST_F(CarTest, AfterTheThirdLineTheWeldingToolCannotBePickedAgain) {
    playTo(Stage::Welding);
    drag({219, 80}, {645, 290});
    runFor(7);
    drag({219, 80}, {795, 278});
    runFor(6);
    drag({219, 80}, {916, 274});
    const double done = now();
    EXPECT_EQ(level->stepCounter, 6);
    runFor(7.1);
    EXPECT_TRUE(level->weldThumb->isVisible());
    tap({219, 80});
    EXPECT_EQ(level->weldFlag, 2);
    EXPECT_EQ(playTimes("touch_.mp3", done).size(), 0u);
    runUntil(done - t0 + 12.1);
    EXPECT_EQ(level->stepCounter, 7);
    // Every part but the hidden seventeenth has fallen to its place on the floor.
    const auto floor = CarTest::floorParts();
    for (size_t i = 0; i < floor.size(); ++i) EXPECT_EQ(level->carPart[i + 1]->getPosition(), floor[i]) << i + 1;
}

TEST_F(CarTest, DustbinTakesTheSixteenFloorPartsOnly) {
    playTo(Stage::Dustbin);
    ASSERT_EQ(level->dustbinState, 1);
    // The hidden part 17 lies at (100, 160) at opacity 255 but is not taken.
    tap({100, 160});
    EXPECT_EQ(level->heldPart, 0);
    EXPECT_EQ(level->dustbinState, 1);
    // Overlapping parts: the lower number is taken (parts 7 and 11 overlap at (512, 262)).
    touchDown({512, 262});
    EXPECT_EQ(level->heldPart, 7);
    touchMove({600, 300});
    touchUp({600, 300});
    EXPECT_EQ(level->carPart[7]->getPosition(), Vec2(503, 272));  // back at once, no flight
    EXPECT_EQ(level->dustbinState, 1);
    // A drop, then a touch within 0.5 s picks nothing.
    drag({576, 122}, {843, 254});
    EXPECT_EQ(level->furnaceLoading, 1);
    EXPECT_EQ(level->carPart[1]->getOpacity(), 254);
    tap({365, 135});
    EXPECT_EQ(level->dustbinState, 3);
    runFor(0.5);
    EXPECT_EQ(level->dustbinState, 1);
    const auto floor = CarTest::floorParts();
    for (size_t i = 1; i < floor.size(); ++i) {
        drag(floor[i], {843, 254});
        runFor(0.6);
    }
    EXPECT_EQ(level->furnaceLoading, 16);
    EXPECT_EQ(level->stepCounter, 8);
    EXPECT_EQ(level->carPart[17]->getOpacity(), 255);
}

// The bin and furnace hints show the way at the job's start and again after a let-go, never after
// a drop: the parts left wait where they lie.
TEST_F(CarTest, TheBinAndFurnaceHintsComeAtTheStartAndAfterALetGoOnly) {
    struct Job {
        Stage stage;
        std::vector<Vec2> picks;
        Vec2 drop;
        int hand;
        Vec2 hintStart;
        double afterDrop;  // until the part has played out its drop
    };
    const Job jobs[] = {{Stage::Dustbin, CarTest::floorParts(), {843, 254}, 2, {269, 168}, 0.5},
                        {Stage::FurnacePieces, CarTest::furnacePieces(), {400, 394}, 1, {893, 261}, 0}};
    for (const Job& job : jobs) {
        SCOPED_TRACE(job.hand);
        testing_support::freshEngine();
        playTo(job.stage);
        EXPECT_GT(level->hand[job.hand]->getNumberOfRunningActions(), 0);  // the job's own hint
        drag(job.picks[0], job.drop);
        runFor(job.afterDrop);
        for (int f = 0; f < 240; ++f) {
            testing_support::runFrames(1);
            ASSERT_FALSE(level->hand[job.hand]->isVisible()) << "frame " << f;
        }
        drag(job.picks[1], {600, 600});  // let go short of its place
        runFor(1 + kFrame);
        EXPECT_TRUE(level->hand[job.hand]->isVisible());
        EXPECT_EQ(level->hand[job.hand]->getPosition(), job.hintStart);
    }
}

// The last two furnace pieces taken with two fingers and loaded by one move: the start button's
// hand pulses on the button, with no furnace hint moving it away.
TEST_F(CarTest, TwoPiecesLoadedTogetherLeaveTheStartButtonsHandOnIt) {
    playTo(Stage::FurnacePieces);
    const auto pieces = CarTest::furnacePieces();
    drag(pieces[0], {400, 394});
    drag(pieces[1], {400, 394});
    // The second finger takes the last piece as the first brings its piece over the furnace: that
    // one is let go there and loaded.
    touchDown(pieces[2], 1);
    touchMove({400, 394}, 1);
    touchDown(pieces[3], 2);
    touchMove({400, 394}, 2);
    touchUp({400, 394}, 2);
    touchUp({400, 394}, 1);
    ASSERT_EQ(level->pieceCount, 4);
    runFor(5 + 1 + 2 * kFrame);  // plate out of step 10, then the hand's first pulse
    for (int f = 0; f < 120; ++f) {
        testing_support::runFrames(1);
        ASSERT_EQ(level->hand[1]->getPosition(), Vec2(153, 210)) << "frame " << f;
    }
}

TEST_F(CarTest, TheSixteenthDropPraisesTwiceAndOpensTheFurnace) {
    playTo(Stage::Dustbin);
    const auto floor = CarTest::floorParts();
    for (size_t i = 0; i + 1 < floor.size(); ++i) {
        drag(floor[i], {843, 254});
        runFor(0.6);
    }
    setArc4randomSource([] { return 4u; });  // "perfect.mp3"
    touchDown(floor.back());
    touchMove({843, 254});
    const double last = now();
    touchUp({843, 254});
    runFor(0.6);
    // The binned pieces lie hidden in the dustbin until step 9 brings them out: none is taken.
    tap({845, 219});
    EXPECT_EQ(level->pieceFlag, (std::array<int, 4>{}));
    runFor(2.5);
    const auto praise = playTimes("perfect.mp3", last);
    ASSERT_EQ(praise.size(), 2u);
    EXPECT_NEAR(praise[0], 0.5, kFrame);
    EXPECT_NEAR(praise[1], 2, kFrame);
    runUntil(last - t0 + 3.5 + 2 + 3 + kFrame);
    EXPECT_EQ(level->stepCounter, 9);
    EXPECT_EQ(level->furnaceBody->getPosition(), Vec2(400, 282));
    EXPECT_EQ(level->dustbinBack->getPosition(), Vec2(832, 133));
}

// Plate out 8 sends every part off to the right and the four furnace pieces to their own places
// there, from which the next plate in flies them to the furnace.
TEST_F(CarTest, PlateOutEightPutsTheFurnacePiecesOnTheirPlacesOffTheScreen) {
    open();
    runFor(kFrame);
    level->toolOut(8);
    runFor(1.9);
    const std::pair<int, Vec2> places[] = {{13, {1863, 219}}, {14, {1780, 180}}, {15, {1849, 136}}, {8, {1846, 189}}};
    for (const auto& [d, at] : places) EXPECT_TRUE(testing_support::near(level->carPart[d]->getPosition(), at)) << d;
}

TEST_F(CarTest, FurnacePiecesLoadInAnyOrderAndPartFifteenLandsHigher) {
    playTo(Stage::FurnacePieces);
    const auto pieces = CarTest::furnacePieces();  // parts 13, 14, 15, 8
    // A piece dropped beside the furnace jumps back.
    drag(pieces[2], {700, 600});
    EXPECT_EQ(level->carPart[15]->getPosition(), pieces[2]);
    EXPECT_EQ(level->pieceFlag[2], 0);
    for (int i : {3, 2, 0, 1}) drag(pieces[size_t(i)], {400, 394});
    EXPECT_EQ(level->pieceCount, 4);
    EXPECT_EQ(level->furnaceLoading, 17);
    EXPECT_EQ(level->stepCounter, 10);
    runFor(2.3 + kFrame);
    EXPECT_EQ(level->carPart[15]->getPosition(), Vec2(384, 467));
    EXPECT_EQ(level->carPart[13]->getPosition(), Vec2(384, 465));
    for (int d : {8, 13, 14, 15}) EXPECT_EQ(level->carPart[d]->getOpacity(), 253) << d;
    runFor(2.8);
    EXPECT_EQ(level->stepCounter, 10);
    EXPECT_EQ(level->targetBox->getPosition(), Vec2(82, 206));
    EXPECT_EQ(level->hand[1]->getPosition(), Vec2(153, 210));
}

// Until step 10's plate out puts the start box on the furnace button, a tap where the box stood
// before (invisible) starts nothing: the furnace is started and stopped where the hints show.
TEST_F(CarTest, FurnaceStartsOnlyOnItsButtonOnceTheDustbinHasGone) {
    playTo(Stage::FurnacePieces);
    const Vec2 stray = level->targetBox->getPosition();
    for (Vec2 p : furnacePieces()) drag(p, {400, 394});
    tap(stray);
    EXPECT_EQ(level->furnacePower, 0);
    runFor(5.2);
    // Each tap on the button the hand points at (the hand stands to its right).
    ASSERT_EQ(level->hand[1]->getPosition(), Vec2(153, 210));
    tap({82, 206});
    EXPECT_EQ(level->furnacePower, 1);
    runFor(2.7);
    ASSERT_EQ(level->hand[1]->getPosition(), Vec2(206, 396));
    tap({146, 391});
    EXPECT_EQ(level->heatSwitch, 2);
    runFor(4.7);
    ASSERT_EQ(level->hand[1]->getPosition(), Vec2(206, 396));
    tap({146, 391});
    EXPECT_EQ(level->heatSwitch, 4);
}

TEST_F(CarTest, FurnaceTapsOnlyInTheirTurn) {
    playTo(Stage::FurnaceTaps);
    tap({82, 206});
    EXPECT_EQ(level->furnacePower, 1);
    EXPECT_EQ(level->furnaceLoading, 18);
    runFor(2.3);
    tap({146, 391});  // still rising: the heat tap is refused
    EXPECT_EQ(level->heatSwitch, 0);
    runFor(0.3);
    EXPECT_EQ(level->heatSwitch, 1);
    tap({146, 391});
    const double heat = now();
    EXPECT_EQ(level->heatSwitch, 2);
    EXPECT_TRUE(level->lampOn->isVisible());
    EXPECT_EQ(AudioEngine::instance().state(level->machineSoundId), AudioState::Playing);
    runFor(4.3);
    tap({146, 391});  // the clock still runs: the stop tap is refused
    EXPECT_EQ(level->heatSwitch, 2);
    runFor(0.3);
    EXPECT_EQ(level->heatSwitch, 3);
    const auto tick = opsOf(level->tickSoundId, heat);
    EXPECT_EQ(tick.back().first, "stop");
    EXPECT_NEAR(tick.back().second, 4.5, kFrame);
    tap({146, 391});
    EXPECT_EQ(level->heatSwitch, 4);
    EXPECT_EQ(level->stepCounter, 11);
    EXPECT_EQ(activeCount("Machine_Ovrim.mp3"), 0);
    // Nothing more of the furnace until mould 4 leaves.
    tap({82, 206});
    EXPECT_EQ(level->furnacePower, 1);
}

TEST_F(CarTest, MouldPoursFillInThirdsAndHalvesWithOneSecondBetweenPours) {
    playTo(Stage::Moulds);
    ASSERT_EQ(level->stepCounter, 11);
    ASSERT_EQ(level->mouldState, 1);
    struct Expect { float first, second, third; int after; };
    const Expect moulds[5] = {{}, {33.33f, 66.66f, 99.99f, 4}, {33.33f, 66.66f, 99.99f, 8},
                              {33.33f, 66.66f, 99.99f, 12}, {50, 100, 0, 15}};
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const int pours = k < 4 ? 3 : 2;
        const float want[3] = {moulds[k].first, moulds[k].second, moulds[k].third};
        for (int i = 0; i < pours; ++i) {
            tap({758, 445});
            EXPECT_NEAR(level->rubBar->getPercentage(), want[i], 1e-3);
            tap({758, 445});  // within the second: ignored
            EXPECT_NEAR(level->rubBar->getPercentage(), want[i], 1e-3);
            runFor(1.1);
        }
        EXPECT_EQ(level->mouldState, moulds[k].after);
        EXPECT_EQ(level->mouldBar[k]->getPercentage(), 100);
        EXPECT_EQ(level->stepCounter, 10 + 2 * k);
        if (k < 4) runFor(3.6);
    }
    EXPECT_EQ(level->mouldTapBox->getOpacity(), 244);
    EXPECT_EQ(activeCount("maker_pouring_sugar 2.mp3"), 0);
    runFor(0.5);
    EXPECT_EQ(level->mouldState, 20);
    EXPECT_EQ(level->stepCounter, 18);
    EXPECT_EQ(level->rubBar->getPercentage(), 0);
    tap({82, 206});
    EXPECT_EQ(level->stepCounter, 20);
    EXPECT_EQ(level->mouldState, 21);
    runFor(6.1);
    EXPECT_EQ(level->stepCounter, 21);
    EXPECT_EQ(level->furnaceBody->getPosition(), Vec2(-600, 282));
}

// A fast child taps the box as each mould slides in: off the screen nothing pours; on the screen
// the mould, its stand, bar and box are set at once where they rest, and the pour runs as at rest.
TEST_F(CarTest, MouldTapBoxTappedAsTheMouldSlidesInSetsItAtRestAndPours) {
    playTo(Stage::FurnaceTaps);
    tapFurnaceThrough();
    ASSERT_EQ(level->stepCounter, 11);
    const Vec2 box(758, 445), stand(753, 280);
    const Vec2 rest[5] = {{}, {760, 256}, {742, 232}, {769, 234}, {759, 321}};
    double toSlideStart = 2;  // plate in 2 s after the stop tap, a 1 s slide
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const int pours = k < 4 ? 3 : 2;
        runFor(toSlideStart + kFrame);
        const int state = level->mouldState;
        const uint8_t mark = level->mouldTapBox->getOpacity();
        ASSERT_FALSE(kit::shown(level->mould[k]));
        tap(level->mouldTapBox->getPosition());  // still off the screen
        EXPECT_EQ(level->mouldTapBox->getOpacity(), mark);
        EXPECT_FALSE(level->pourStream->isVisible());

        runFor(0.9 - kFrame);
        ASSERT_NE(level->mouldTapBox->getPosition(), box);
        ASSERT_NE(level->mould[k]->getPosition(), rest[k]);
        tap(level->mouldTapBox->getPosition());
        for (int wait = 0; wait < 2; ++wait) {  // set there at once, and nothing slides on
            EXPECT_EQ(level->mouldTapBox->getPosition(), box);
            EXPECT_EQ(level->mould[k]->getPosition(), rest[k]);
            EXPECT_EQ(level->mouldBar[k]->getPosition(), rest[k]);
            EXPECT_EQ(level->mouldStand->getPosition(), stand);
            runFor(0.2);
        }
        EXPECT_EQ(level->mouldTapBox->getOpacity(), mark - 1);
        EXPECT_TRUE(level->pourStream->isVisible());
        EXPECT_NEAR(level->rubBar->getPercentage(), k < 4 ? 33.33 : 50, 1e-3);
        runFor(0.7);
        EXPECT_EQ(level->mouldState, state + 1);
        for (int i = 1; i < pours; ++i) {
            tap(box);
            EXPECT_EQ(level->mouldTapBox->getOpacity(), mark - 1 - i);
            runFor(1.1);
        }
        EXPECT_EQ(level->mouldBar[k]->getPercentage(), 100);
        EXPECT_EQ(level->stepCounter, 10 + 2 * k);
        toSlideStart = 3.5 - 1.1;  // the next mould comes in 3.5 s after the last pour
    }
}

}  // namespace
