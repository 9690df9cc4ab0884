// Fast play: tools touched as they slide in or leave, and re-arms that come after their job.
#include "tests/levels/ambulance/ambulance_fixture.h"

using namespace eng;
using namespace testing_support;

namespace ambulance_test {
namespace {

const Vec2 kSlot(228.06f, 88.8f);
const Vec2 kOilFinger(89, 71);  // the oil can's small probe sits below and left of the finger

// The oil can's last oil point leaves it with the plate: touched there it is not taken, and
// touched again as it slides in to fill the tank it waits for its arrival, then fills it.
TEST_F(AmbulanceTest, TheOilCanIsTakenAgainOnlyForTheTank) {
    level->enginePopup->setScale(1);
    openStage(20);
    for (int i = 0; i < 3; ++i) {
        drag(kSlot, level->enginePulleys[i]->getPosition() + kOilFinger);
        runFor(1.55);
    }
    ASSERT_EQ(level->oilingInHand, 3);
    runFor(0.3);  // plate out 21: the can leaves with the plate
    touchDown(level->oilCanThumb->getPosition());
    EXPECT_EQ(level->oilingInHand, 3);
    EXPECT_FALSE(level->oilCanUse->isVisible());
    touchUp(level->oilCanThumb->getPosition());
    EXPECT_NE(level->oilCanReady, 1);
    runFor(1.0);
    EXPECT_FALSE(level->hintHand->isVisible() && near(level->hintHand->getPosition(), {328.11f, 82.8f}));

    level->toolCome(29);
    runFor(0.5);
    touchDown(level->oilCanThumb->getPosition());
    EXPECT_EQ(level->tankFillInHand, 0);
    EXPECT_EQ(level->oilingInHand, 3);
    touchUp(level->oilCanThumb->getPosition());
    runFor(0.6);
    touchDown(kSlot);
    EXPECT_EQ(level->tankFillInHand, 1);
    touchMove(Vec2(148.73f, 506.4f) + kOilFinger);
    EXPECT_EQ(level->tankFillInHand, 2);
}

// A tool whose arrival names its job is not taken while it slides in: fitted at once, the
// arrival would free it again and a touch on the leaving plate would pull it out.
TEST_F(AmbulanceTest, AToolIsTakenOnlyOnceItHasArrived) {
    struct Case {
        const char* name;
        float stage;
        Sprite* AmbulanceView::*thumb;
        std::function<int(AmbulanceView&)> inHand;
    };
    const Case cases[] = {
        {"golden circuit", 12, &AmbulanceView::circuitThumb, [](AmbulanceView& l) { return l.circuitInHand[0]; }},
        {"wrench", 25, &AmbulanceView::wrenchThumb, [](AmbulanceView& l) { return l.capOpenInHand; }},
    };
    for (const Case& c : cases) {
        level->batteryPopup->setScale(1);
        level->toolCome(c.stage);
        runFor(0.5);
        Sprite* thumb = level->*c.thumb;
        touchDown(thumb->getPosition());
        EXPECT_EQ(c.inHand(*level), 0) << c.name;
        EXPECT_TRUE(thumb->isVisible()) << c.name;
        touchUp(thumb->getPosition());
        runFor(0.6);
        touchDown(kSlot);
        EXPECT_EQ(c.inHand(*level), 1) << c.name;
        touchUp(kSlot);
        runFor(0.6);
    }
}

}  // namespace
}  // namespace ambulance_test
