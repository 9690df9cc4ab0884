// Bus level: the waits after a let-go or a first point where the tool sits on its plate with no hand
// and no ring, until the next pick shows the rings again.
#include <functional>
#include <vector>

#include "tests/levels/bus/bus_fixture.h"

using namespace eng;
using namespace testing_support;

namespace bus_test {
namespace {

struct QuietCase {
    const char* name;
    int waiting;                                   // the pick step the level goes back to
    Sprite* busView::*thumb;
    float slotY;
    std::function<void(busView*)> prepare;         // what the job has done before the pick
    Vec2 letGoAt;                                  // the finger's last point before the lift
    std::function<std::vector<Sprite*>(busView*)> rings;  // hidden while the level waits, shown by the next pick
};

TEST_F(BusTest, AfterALetGoOrTheFirstOilPointTheToolWaitsWithNoHandOrRing) {
    const auto gearRing2 = [](busView* l) { return std::vector<Sprite*>{l->gearScrewRing[2]}; };
    const auto acRing2 = [](busView* l) { return std::vector<Sprite*>{l->acScrewMarker[2]}; };
    const auto screw1Done = [](busView* l) { l->screwCount = 1; };
    const auto nothing = [](busView*) {};
    const QuietCase cases[] = {
        {"oil can let go", 3, &busView::oilThumb, 100, nothing, Vec2(500, 100),
         [](busView* l) { return std::vector<Sprite*>{l->oilDropRing[1], l->oilDropRing[2]}; }},
        // The spout over point 2 oils it; the can goes home by itself for point 1. The rings stay as
        // the job left them: point 1's in view, point 2's at scale 0.
        {"first oil point", 3, &busView::oilThumb, 100, nothing, Vec2(292, 245),
         [](busView*) { return std::vector<Sprite*>{}; }},
        {"welding tool let go", 45, &busView::weldingToolThumb, 70,
         [](busView* l) { l->circuitPopup->setScale(1); }, Vec2(400, 700),
         [](busView* l) { return std::vector<Sprite*>{l->weldSpot[1], l->weldSpot[2], l->weldSpot[3]}; }},
        {"gear-box screw out", 51, &busView::screwdriverThumb, 70, screw1Done, Vec2(400, 700), gearRing2},
        {"gear-box screw in", 64, &busView::screwdriverThumb, 70, screw1Done, Vec2(400, 700), gearRing2},
        {"cover screw out", 85, &busView::screwdriverThumb, 70, screw1Done, Vec2(400, 700), acRing2},
        {"cover screw in", 97, &busView::screwdriverThumb, 70, screw1Done, Vec2(400, 700), acRing2},
    };
    pastIntro();
    for (const QuietCase& c : cases) {
        SCOPED_TRACE(c.name);
        level->HandHide();
        c.prepare(level);
        readyAt(c.waiting, level->*c.thumb, c.slotY);
        const Vec2 slot(150, c.slotY);
        pickAndMove(slot, c.letGoAt, 1);  // straight there: nothing of another screw or spot on the way
        touchUp(c.letGoAt);
        for (int n = 0; n < 40; ++n) {  // 4 s: home again, then the wait
            runFor(0.1);
            ASSERT_FALSE(level->dragHintHand->isVisible()) << n;
            ASSERT_FALSE(level->tapHintHand->isVisible()) << n;
            for (Sprite* r : c.rings(level)) ASSERT_FALSE(r->isVisible()) << n;
        }
        EXPECT_EQ(level->stepCount, c.waiting);
        EXPECT_EQ(level->isBusy, 0);
        EXPECT_TRUE((level->*c.thumb)->isVisible());
        // The next pick brings the rings of what is left.
        touchDown(slot);
        EXPECT_EQ(level->stepCount, c.waiting + 1);
        for (Sprite* r : c.rings(level)) EXPECT_TRUE(r->isVisible());
        touchUp(slot);
        runFor(0.5 + kFrame);
    }
}

// The first oil point leaves point 1's ring as the pick showed it; the second pick shows it again
// with the oiled point's ring still at scale 0.
TEST_F(BusTest, TheSecondOilPickShowsOnlyTheUnoiledPointsRing) {
    pastIntro();
    level->HandHide();
    readyAt(3, level->oilThumb, 100);
    pickAndMove(Vec2(150, 100), Vec2(292, 245));
    touchUp(Vec2(292, 245));
    runFor(0.5 + kFrame);
    ASSERT_EQ(level->stepCount, 3);
    touchDown(Vec2(150, 100));
    EXPECT_TRUE(level->oilDropRing[1]->isVisible());
    EXPECT_NE(level->oilDropRing[1]->getScale(), 0);
    EXPECT_EQ(level->oilDropRing[2]->getScale(), 0);
    EXPECT_FALSE(level->dragHintHand->isVisible());
}

}  // namespace
}  // namespace bus_test
