// Touch end: every tool or part let go before its job is done goes back to its fixed point (or
// its pick point), the step returns to its waiting value and the step's hint starts again.
#include <functional>

#include "app/game_state.h"
#include "tests/levels/truck/truck_fixture.h"
#include "tests/support/in_flight.h"

using namespace eng;
using namespace truck_test;
using testing_support::runFor;

namespace {

struct Release {
    int step;
    std::function<Node*(truck&)> node;  // the released sprite
    Vec2 back;                   // where it ends; (-1, -1): the pick point
    int hint;                    // the drag hint that starts again, 0 for none
    Vec2 hintFrom;
    double hintWait = 0.6;
};

#define M(member) [](truck& l) -> Node* { return l.member; }

TEST_F(TruckTest, ReleaseSendsTheToolBackAndRestartsItsHint) {
    const Vec2 pick(-1, -1);
    const std::vector<Release> cases = {
        {1, M(jackThumb), {115, 78}, 1, {270, 104}},
        {5, M(wrench), pick, 4, {232, 85}},
        {7, M(looseWheel), {531, 374}, 46, {577, 374}},
        {9, M(looseBumper), pick, 47, {946, 196}},
        {11, M(backLight), {908, 253}, 8, {979, 271}},
        {13, M(topPanel), {753, 455}, 9, {882, 480}},
        {15, M(frontPanel), {768, 395}, 10, {846, 407}},
        {17, M(looseBackPanel), {752, 422}, 11, {864, 444}},
        {19, M(looseWoodenBack), {764, 350}, 12, {896, 376}},
        {21, M(welder), pick, 13, {261, 104}},
        {23, M(hammer), pick, 13, {261, 104}},
        {25, M(looseDamagePatch), {768, 268}, 48, {749, 313}},
        {28, M(glueThumb), {156, 78}, 15, {265, 90}},
        {30, M(welder), pick, 16, {265, 138}},
        {32, M(looseRoof), {523, 492}, 49, {560, 484}},
        {34, M(greyPartThumb[3]), {156, 78}, 17, {258, 73}},
        {38, M(greyPartThumb[2]), {156, 78}, 20, {292, 90}},
        {42, M(greyPartThumb[1]), {156, 78}, 22, {262, 92}},
        {46, M(bluePlasticThumb), {156, 78}, 26, {226, 109}},
        {48, M(whitePlastic), pick, 27, {247, 119}},
        {50, M(sprayThumb), {175, 113}, 28, {227, 132}},
        {52, M(sprayThumb), {175, 113}, 29, {179, 96}},
        {54, M(sprayThumb), {175, 113}, 30, {179, 100}},
        {56, M(whitePlastic), {398, 330}, 50, {647, 414}, 1.0},
        {58, M(newBumper), {209, 80}, 31, {232, 96}},
        {60, M(backLightThumb), {156, 78}, 32, {261, 125}},
        {63, M(wrench), {197, 89}, 0, {}},
        {66, M(draggedOldBearing), {527, 415}, 51, {564, 401}},
        {68, M(newBearingThumb), {197, 163}, 24, {287, 222}},
        {72, M(wrench), pick, 4, {232, 85}},
        {74, M(popupWheelThumb), {197, 163}, 35, {251, 148}},
        {78, M(wrench), pick, 0, {}},
        {81, M(tyre), pick, 0, {}},
        {83, M(tyre), pick, 0, {}},
        {86, M(nozzleInHand), {456, 37}, 45, {484, 91}},
    };
    for (const Release& c : cases) {
        SCOPED_TRACE(c.step);
        testing_support::freshEngine();
        open();
        runFor(0.1);
        level->pickPoint = Vec2(300, 300);
        level->step = c.step;
        testing_support::touchDown({900, 600});
        testing_support::touchUp({900, 600});
        EXPECT_EQ(level->step, c.step - 1);
        Node* n = c.node(*level);
        runFor(0.5);
        EXPECT_EQ(n->getPosition(), c.back.x < 0 ? level->pickPoint : c.back);
        runFor(0.1 + kFrame);
        if (c.hintWait > 0.6) {
            EXPECT_FALSE(level->dragHand->isVisible());
            runFor(c.hintWait - 0.6);
        }
        if (c.hint) {
            EXPECT_TRUE(level->dragHand->isVisible());
            EXPECT_EQ(level->dragHand->getPosition(), c.hintFrom);
        } else {
            EXPECT_FALSE(level->dragHand->isVisible());
        }
    }
}

TEST_F(TruckTest, ReleasedScrewsGoBackToTheirOwnPickPointsWithTheUntouchedMark) {
    open();
    runFor(0.1);
    level->pickedTrayScrew = 2;
    level->screwPickPoint = Vec2(236, 91);
    level->trayScrew[2]->setOpacity(254);
    level->step = 70;
    testing_support::tap({900, 600});
    runFor(0.6);
    EXPECT_EQ(level->step, 69);
    EXPECT_EQ(level->trayScrew[2]->getPosition(), Vec2(236, 91));
    EXPECT_EQ(level->trayScrew[2]->getOpacity(), 255);
    EXPECT_FLOAT_EQ(level->trayScrew[2]->getScaleY(), 0.7f);  // not its set-up 0.5

    level->pickedWheelTrayScrew = 5;
    level->wheelScrewPickPoint = Vec2(169, 55);
    level->wheelTrayScrew[5]->setOpacity(254);
    level->step = 76;
    testing_support::tap({900, 600});
    runFor(0.6);
    EXPECT_EQ(level->step, 75);
    EXPECT_EQ(level->wheelTrayScrew[5]->getPosition(), Vec2(169, 55));
    EXPECT_EQ(level->wheelTrayScrew[5]->getOpacity(), 255);
}

TEST_F(TruckTest, ReleaseAtAWaitingOrBusyValueOnlyMovesTheTouchPoint) {
    open();
    runFor(0.1);
    for (int s : {0, 4, 6, 27, 64, 79, 87, 88, 89}) {
        level->step = s;
        const size_t sounds = testing_support::soundsPlayed().size();
        testing_support::touchDown({900, 600});
        testing_support::touchUp({901, 602});
        EXPECT_EQ(level->step, s);
        EXPECT_EQ(level->touchPoint, Vec2(901, 602));
        EXPECT_EQ(testing_support::soundsPlayed().size(), sounds) << s;
    }
}

TEST_F(TruckTest, AStopOfAWorkSoundThatNeverStartedLeavesTheMusicPlaying) {
    open();
    runUntil(9.2);
    ASSERT_TRUE(AudioEngine::instance().isLoop(soundbg));
    // Jack picked and let go short of the truck: the release stops the welding sound's id,
    // which no welding has set yet.
    testing_support::drag({156, 78}, {300, 100});
    EXPECT_EQ(level->step, 0);
    EXPECT_TRUE(AudioEngine::instance().isLoop(soundbg));
}

// A tool or part let go is taken again during its flight home: it stays in the hand, visible at
// the finger, and the job it then finishes shows it.
struct InFlight {
    const char* name;
    int step;  // the waiting value of the pick
    std::function<Sprite*(truck&)> thumb, use;  // the same sprite for a part dragged itself
    Vec2 slot;
    Vec2 finish;                           // a move there ends the job; (0, 0) to leave it
    std::function<Sprite*(truck&)> placed;  // what shows the finished job
};
// Test names and messages show the case by its name, not its bytes.
void PrintTo(const InFlight& c, std::ostream* os) { *os << c.name; }

#define S(member) [](truck& l) -> Sprite* { return l.member; }

class InFlightTest : public TruckTest, public ::testing::WithParamInterface<InFlight> {};

TEST_P(InFlightTest, TakenAgainInFlightItStaysInTheHand) {
    const InFlight& c = GetParam();
    open();
    runFor(0.1);
    Sprite* thumb = c.thumb(*level);
    Sprite* use = c.use(*level);
    const Vec2 away(900, 600), hold(600, 650);  // on no job
    pickAt(c.step, thumb, c.slot);
    ASSERT_EQ(level->step, c.step + 1);
    testing_support::touchMove(away);
    testing_support::touchUp(away);
    ASSERT_EQ(level->step, c.step);
    EXPECT_TRUE(testing_support::pickedAgainInFlight(thumb, use, c.slot, hold));
    EXPECT_EQ(level->step, c.step + 1);
    if (!c.placed) return;
    testing_support::touchMove(c.finish);
    EXPECT_GT(level->step, c.step + 1);
    testing_support::touchUp(c.finish);
    runFor(1);
    EXPECT_TRUE(c.placed(*level)->isVisible());
    EXPECT_FALSE(thumb->isVisible() && thumb->getPosition() == c.slot);  // not back on the plate
}

INSTANTIATE_TEST_SUITE_P(
    Tools, InFlightTest,
    ::testing::Values(InFlight{"hammer", 22, S(hammerThumb), S(hammer), {156, 120}, {}, nullptr},
                      InFlight{"welder", 29, S(welderThumb), S(welder), {145, 78}, {}, nullptr},
                      InFlight{"white_plastic", 47, S(whitePlasticThumb), S(whitePlastic), {155, 78}, {498, 385},
                               S(whitePlastic)},
                      InFlight{"new_bumper", 57, S(bumperThumb), S(newBumper), {156, 78}, {901, 196}, S(cutBumper)},
                      InFlight{"wrench", 62, S(wrenchThumb), S(wrench), {184, 80}, {}, nullptr},
                      InFlight{"jack", 0, S(jackThumb), S(jackThumb), {156, 78}, {}, nullptr},
                      InFlight{"glue", 27, S(glueThumb), S(glueThumb), {182, 79}, {}, nullptr},
                      InFlight{"spray", 49, S(sprayThumb), S(sprayThumb), {183, 112}, {}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TruckTest, PartsLeftInPlaceAfterARelease) {
    open();
    runFor(0.1);
    // The roof copy stands in for the hidden roof; the back panel copy blinks in place.
    level->truckRoof->setVisible(false);
    level->looseRoof->setVisible(true);
    level->step = 32;
    testing_support::tap({900, 600});
    EXPECT_EQ(level->looseRoof->getPosition(), Vec2(523, 492));
    EXPECT_TRUE(level->looseRoof->isVisible());
    EXPECT_FALSE(level->truckRoof->isVisible());
    // At 13 the copy hides and the top panel itself is shown again.
    level->topPanel->setVisible(false);
    level->looseTopPanel->setVisible(true);
    level->step = 13;
    testing_support::tap({900, 600});
    EXPECT_TRUE(level->topPanel->isVisible());
    EXPECT_FALSE(level->looseTopPanel->isVisible());
}

}  // namespace
