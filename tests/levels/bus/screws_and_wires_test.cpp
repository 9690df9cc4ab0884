// Bus level: screw order and one screw per pick, the dustbin drops, the wire join, the level end.
#include "tests/levels/bus/bus_fixture.h"

using namespace eng;
using namespace testing_support;

namespace bus_test {
namespace {

// One screw runs through three steps: 51 waits for the pick, 52 has the screwdriver in the hand,
// 53 turns the screw out, and then the level returns to 51 for the next screw.
TEST_F(BusTest, LidScrewsComeOutInOrderOnePerPick) {
    level->gearBoxPopup->setScale(1);
    readyAt(51, level->screwdriverThumb);
    pickAndMove(Vec2(150, 70), Vec2(811, 196));  // screw 3 first: not its turn
    EXPECT_TRUE(level->gearScrewRing[1]->isVisible());
    EXPECT_EQ(level->stepCount, 52);
    touchMove(Vec2(219, 529));
    EXPECT_EQ(level->stepCount, 53);
    EXPECT_EQ(level->screwCount, 1);
    // Opacity doubles as the screw's state: 255 is untouched and 254 is out. The difference cannot
    // be seen on the screen, so a fade on these sprites would upset the screw order.
    EXPECT_EQ(level->screw[1]->getOpacity(), 254);
    EXPECT_FALSE(level->gearScrewRing[1]->isVisible());
    touchUp(Vec2(219, 529));  // the screwdriver goes home by itself; the release does nothing
    EXPECT_EQ(played("tool_back_to_place.mp3"), 0);
    // The two waits bracket the end of the turn: still busy two frames before 2.5 s, free again
    // one frame after it.
    runFor(2.5 - kFrame * 2);
    EXPECT_EQ(level->isBusy, 1);
    runFor(kFrame * 3);
    EXPECT_EQ(level->stepCount, 51);
    EXPECT_EQ(level->isBusy, 0);
    // After a screw has come out, the ring of the next one is in view while the level waits; the
    // release without a screw further down hides it.
    EXPECT_TRUE(level->gearScrewRing[2]->isVisible());
    // Screw 3 is still not its turn; a release hides the ring of the screw in turn.
    pickAndMove(Vec2(150, 70), Vec2(811, 196));
    EXPECT_EQ(level->stepCount, 52);
    touchUp(Vec2(811, 196));
    EXPECT_FALSE(level->gearScrewRing[2]->isVisible());
    EXPECT_EQ(level->stepCount, 51);
    runFor(0.5 + kFrame);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_EQ(level->screwCount, 1);
    EXPECT_EQ(level->screw[3]->getOpacity(), 255);
}

// Both covers are tested because they use separate sets of screws and rings but share screwCount
// and the screwdriver.
TEST_F(BusTest, ScrewdriverOverTwoScrewsTakesOnlyTheOneInTurn) {
    for (bool gearBox : {true, false}) {
        SCOPED_TRACE(gearBox ? "gear box" : "air conditioner");
        freshEngine();
        SetUp();
        Sprite* head2 = gearBox ? level->screw11[2] : level->screw21[2];
        Sprite* head1 = gearBox ? level->screw11[1] : level->screw21[1];
        // With head 2 lying on head 1, a single move touches both. Taking screw 1 raises
        // screwCount to 1, which makes screw 2 next in turn, and it must still not be taken in the
        // same event.
        head2->setPosition(head1->getPosition());
        readyAt(gearBox ? 51 : 85, level->screwdriverThumb);
        pickAndMove(Vec2(150, 70), head1->getPosition());
        // The head that is touched and the loose screw that carries the opacity mark are different
        // sprites.
        Sprite* loose2 = gearBox ? level->screw[2] : level->screw13[2];
        EXPECT_EQ(level->screwCount, 1);
        EXPECT_EQ(loose2->getOpacity(), 255);
        EXPECT_EQ(level->stepCount, gearBox ? 53 : 87);
        EXPECT_EQ(played("Screw Fitting.mp3"), 0);  // the turn's clip comes with its first turn
        touchUp(head1->getPosition());
        runFor(0.2);
        EXPECT_EQ(played("Screw Fitting.mp3"), 1);
    }
}

TEST_F(BusTest, FourthScrewEndsTheScrewJobAndResetsTheCounter) {
    level->acPopup->setScale(1);
    // Counter and opacities are set together, as three finished screws would leave them, so that
    // screw 4 is in turn.
    level->screwCount = 3;
    for (int k = 1; k <= 3; ++k) level->screw13[k]->setOpacity(254);
    readyAt(85, level->screwdriverThumb);
    pickAndMove(Vec2(150, 70), Vec2(862, 531));
    // The step is 87 after any screw taken here, but only the fourth lets it stay: the earlier
    // ones send the level back to 85.
    EXPECT_EQ(level->stepCount, 87);
    EXPECT_EQ(level->screwCount, 4);
    touchUp(Vec2(862, 531));
    runFor(2.5 + kFrame);
    // The counter must be 0 again because the same one counts the screws when they go back in from
    // step 97. The level stays busy for up to half a second longer.
    EXPECT_EQ(level->screwCount, 0);
    EXPECT_EQ(level->isBusy, 1);
    runFor(0.5);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_EQ(level->stepCount, 87);
    EXPECT_TRUE(near(level->tapHintHand->getPosition(), Vec2(380, 530)));
}

TEST_F(BusTest, GlassPiecesGoInOrderAndTheFirstReturnsTheLevelToThePick) {
    level->insidePopup->setScale(1);
    level->dustbinFront->setPosition(Vec2(130, 100));
    readyAt(34, nullptr);
    // Holds the number of the piece in turn, counted from 1.
    level->crackGlassIndex = 1;
    tap(Vec2(860, 339));  // piece 2 first: nothing
    EXPECT_EQ(level->stepCount, 34);
    drag(Vec2(933, 331), Vec2(130, 100));
    EXPECT_EQ(level->stepCount, 36);
    EXPECT_EQ(level->isBusy, 1);
    // The first piece only passes through step 36: once it has dropped, the level returns to 34
    // and the index moves on to 2.
    runFor(0.5 + kFrame);
    EXPECT_EQ(level->stepCount, 34);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_EQ(level->crackGlassIndex, 2);
    EXPECT_EQ(played("item_dust 11.mp3"), 1);
    // Released outside the bin, piece 2 goes back to its place on the GPS box.
    drag(Vec2(860, 339), Vec2(500, 500));
    runFor(0.5 + kFrame);
    EXPECT_TRUE(near(level->crackGlass[2]->getPosition(), Vec2(860, 339)));
    // The piece has to return to its drawing layer as well as to its place.
    EXPECT_EQ(level->crackGlass[2]->getGlobalZOrder(), 1);
    drag(Vec2(860, 339), Vec2(130, 100));
    EXPECT_EQ(level->stepCount, 36);
    // After the second piece the step stays at 36 and the index at 2, as no further piece is
    // waiting; the level is free within 2 s.
    runFor(2.0 + kFrame);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_EQ(level->stepCount, 36);
    EXPECT_EQ(level->crackGlassIndex, 2);
    EXPECT_TRUE(near(level->targetBox->getPosition(), Vec2(830, 360)));
}

// The next wire can be taken as soon as one drops into the bin, but not the one still spinning in.
TEST_F(BusTest, AWireSpinningIntoTheBinIsNotTakenAgain) {
    level->gearBoxPopup->setScale(1);
    level->dustbinFront->setPosition(Vec2(130, 100));
    readyAt(54, nullptr);
    drag(Vec2(350, 318), Vec2(130, 100));
    ASSERT_EQ(level->binnedWireCount, 1);
    runFor(0.5 + 2 * kFrame);  // free again as the wire starts spinning in
    // These must hold first: if the level were still busy, the refused touch below would say
    // nothing about the spinning wire itself.
    ASSERT_EQ(level->stepCount, 54);
    ASSERT_EQ(level->isBusy, 0);
    // The position is read at this moment because the wire is moving.
    touchDown(level->oldWire[6]->getPosition());
    EXPECT_EQ(level->stepCount, 54);
    EXPECT_EQ(level->isBusy, 0);
    touchUp(level->oldWire[6]->getPosition());
    drag(Vec2(435, 466), Vec2(130, 100));  // another wire is taken and binned
    EXPECT_EQ(level->pickedWireIndex, 1);
    EXPECT_EQ(level->binnedWireCount, 2);
}

TEST_F(BusTest, OldWiresAreBinnedInAnyOrderThenTheDustbinLeaves) {
    level->gearBoxPopup->setScale(1);
    level->dustbinFront->setPosition(Vec2(130, 100));
    readyAt(54, nullptr);
    // Entry 0 is empty so that the indices match those of oldWire, which start at 1.
    const Vec2 at[7] = {{}, {435, 466}, {312, 446}, {425, 396}, {325, 376}, {443, 307}, {350, 318}};
    for (int i = 6; i >= 1; --i) {
        drag(at[i], Vec2(130, 100));
        EXPECT_EQ(level->pickedWireIndex, i);
        // The wires go from 6 down to 1, so the count is 7 - i: 1 after wire 6, and 6 after wire
        // 1.
        EXPECT_EQ(level->binnedWireCount, 7 - i);
        runFor(0.5 + kFrame);
    }
    EXPECT_EQ(level->stepCount, 57);
    EXPECT_EQ(played("item_dust 11.mp3"), 6);
    // Time for the dustbin to leave and for the plate to bring the yellow wire, the tool of step
    // 57.
    runFor(2.0 + 1.0);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_TRUE(near(level->yellowWireThumb->getPosition(), Vec2(150, 70)));
    EXPECT_TRUE(near(level->dustbinFront->getPosition(), Vec2(-1200, 100)));
}

class BusWireJoinTest : public BusTest {
protected:
    void SetUp() override {
        // The base goes first, since the lines after it need its level.
        BusTest::SetUp();
        level->fmPopup->setScale(1);
        level->wireJoinPopup->setScale(1);
        readyAt(74, nullptr);
    }
    static constexpr Vec2 kEnd1{222.647781f, 516.000366f}, kTarget1{444, 538};
    static constexpr Vec2 kEnd2{833.802917f, 259.200256f};
};

// In this test wireJoinState is 0 while end 1 is held and 1 once it is joined; the later tests go
// on with 2 while end 2 is held and 3 when that is joined.
TEST_F(BusWireJoinTest, EndsJoinInOrderAndTheBusyStepIgnoresTouches) {
    tap(kEnd2);  // not its turn
    EXPECT_EQ(level->stepCount, 74);
    touchDown(kEnd1);
    EXPECT_EQ(level->stepCount, 75);
    EXPECT_EQ(level->wireJoinState, 0);
    EXPECT_TRUE(level->wireTarget[1]->isVisible());
    EXPECT_TRUE(level->wireSparkParticle->isVisible());
    EXPECT_TRUE(playing("cable_repair.mp3"));
    touchMove(Vec2(300, 525));
    EXPECT_TRUE(near(level->wireEnd[1]->getPosition(), kEnd1));  // the end's picture stays put
    touchMove(kTarget1);
    // The level parks on kBusyStep for half a second after a join, so the tap on end 2 below finds
    // no job. It then returns to 75, not 74, to wait for end 2.
    EXPECT_EQ(level->stepCount, busView::kBusyStep);
    EXPECT_EQ(level->wireJoinState, 1);
    EXPECT_FALSE(playing("cable_repair.mp3"));
    EXPECT_FALSE(level->wireEnd[1]->isVisible());
    EXPECT_TRUE(level->wireEndFix[1]->isVisible());
    EXPECT_TRUE(near(level->wireSparkParticle->getPosition(), Vec2(2000, 2000)));
    touchUp(kTarget1);
    tap(kEnd2);
    EXPECT_EQ(level->stepCount, busView::kBusyStep);
    runFor(0.5 + kFrame);
    EXPECT_EQ(level->stepCount, 75);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_TRUE(near(level->tapHintHand->getPosition(), Vec2(830, 260)));
}

// Step 75 stands both for an end in the hand and for the wait for end 2, so the step alone cannot
// tell whether a move over target 1 is a join.
TEST_F(BusWireJoinTest, JoinedEndDoesNotJoinAgainWhileTheNextEndWaits) {
    drag(kEnd1, kTarget1);
    runFor(0.5 + kFrame);
    ASSERT_EQ(level->stepCount, 75);
    // Joining end 1 has already played the clip, so the check compares with this count and not
    // with 0.
    const long cables = played("cable_repair.mp3");
    // A touch that begins off the wire ends and moves over the first target changes nothing.
    touchDown(Vec2(650, 650));
    touchMove(kTarget1);
    // A second move event over the same target, one unit on, in case only the first is ignored.
    touchMove(kTarget1 + Vec2(1, 0));
    touchUp(kTarget1);
    EXPECT_EQ(level->stepCount, 75);
    EXPECT_EQ(level->wireJoinState, 1);
    EXPECT_EQ(level->isBusy, 0);
    EXPECT_FALSE(level->wireSparkParticle->isVisible());
    // Longer than the half-second pause after a join, so a delayed step change would show.
    runFor(1.0);
    EXPECT_EQ(level->stepCount, 75);
    EXPECT_EQ(played("cable_repair.mp3"), cables);
}

TEST_F(BusWireJoinTest, ReleasedEndReturnsAndTheSameEndIsTappedAgain) {
    drag(kEnd1, kTarget1);
    runFor(0.5 + kFrame);
    touchDown(kEnd2);
    EXPECT_EQ(level->wireJoinState, 2);
    touchMove(Vec2(700, 400));
    touchUp(Vec2(700, 400));
    EXPECT_EQ(level->stepCount, 75);
    EXPECT_EQ(level->isBusy, 1);
    EXPECT_FALSE(playing("cable_repair.mp3"));
    EXPECT_FALSE(level->doneParticle->isVisible());
    EXPECT_EQ(played("tool_back_to_place.mp3"), 1);
    runFor(0.5 + kFrame);
    EXPECT_EQ(level->isBusy, 0);
    // Letting go of end 2 sets the state to 0, not back to 1, yet end 2 remains the one in turn:
    // the next drag takes it straight to 3.
    EXPECT_EQ(level->wireJoinState, 0);
    EXPECT_TRUE(level->wireTarget[2]->isVisible());
    EXPECT_TRUE(near(level->tapHintHand->getPosition(), Vec2(830, 260)));
    // The probe must be home again, or the next touch on the end would miss it.
    EXPECT_TRUE(near(level->wireProbe[2]->getPosition(), kEnd2));
    // The first end stays joined; the second can be tapped and joined now.
    drag(kEnd2, Vec2(560, 538));
    EXPECT_EQ(level->wireJoinState, 3);
}

TEST_F(BusTest, LastScrewEndsTheLevelAndBringsTheNextButton) {
    level->insidePopup->setScale(1);
    level->acPopup->setScale(1);
    level->screwCount = 3;
    // 253 marks a screw that is back in and 254 one that is still out, so only screw 4 is left to
    // do.
    for (int k = 1; k <= 4; ++k) level->screw13[k]->setOpacity(k < 4 ? 253 : 254);
    readyAt(97, level->screwdriverThumb);
    pickAndMove(Vec2(150, 70), Vec2(862, 531));
    touchUp(Vec2(862, 531));
    ASSERT_EQ(level->stepCount, busView::kLastStep);
    // The later waits are measured from this moment: each subtracts the time already run, so the
    // extra frames do not add up. At the 4.0 s mark, about 1.5 s remain to run.
    const double end = now();
    runFor(2.5 + kFrame);
    EXPECT_FALSE(level->smallAcDust->isVisible());
    runFor(4.0 - (now() - end) + kFrame);
    EXPECT_EQ(level->acPopup->getScale(), 0);
    EXPECT_EQ(played("cheer.mp3"), 0);
    runFor(6.0 - (now() - end) + kFrame);
    EXPECT_EQ(level->insidePopup->getScale(), 0);
    EXPECT_EQ(played("cheer.mp3"), 1);
    EXPECT_EQ(level->successParticle->getFile(), "success.plist");
    // Above the top edge of the screen, so the button is still out of sight when the cheer starts.
    EXPECT_GT(level->nextButton->getPositionY(), 768);
    runFor(7.0 - (now() - end) + kFrame);
    EXPECT_TRUE(near(level->nextButton->getPosition(), Vec2(963, 703)));
    EXPECT_EQ(played("ParticleSound.mp3"), 1);
    // Nothing of the jobs reacts any more.
    drag(Vec2(150, 70), Vec2(862, 531));
    EXPECT_EQ(level->stepCount, busView::kLastStep);
    // isBusy is never released after the last screw, which keeps the finished level closed to
    // touches.
    EXPECT_EQ(level->isBusy, 1);
}

}  // namespace
}  // namespace bus_test
