// The waits where a tool sits on its plate with no hand and no ring: after a let-go of a tool whose
// job has several spots, after the first oil drop and after each frame screw but the last. The next
// pick shows the rings of what is left.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "tests/levels/smallcar/small_car_fixture.h"

namespace smallcar_test {
namespace {

using namespace eng;
using namespace testing_support;

struct QuietCase {
    const char* name;
    const char* marker;                        // the walkthrough line the level is played to
    std::function<void()> prepare;             // further touches from there
    Vec2 slot;                                 // the tool on its plate
    Vec2 to;                                   // one move from the slot, then the lift
    int waiting;                               // the pick step the level waits at
    std::function<std::vector<Sprite*>(car_1_view*)> rings;  // hidden while it waits, shown by the next pick
};

template <class Row>
std::vector<Sprite*> firstOf(const Row& row, size_t n) {
    std::vector<Sprite*> v;
    for (size_t k = 1; k <= n; ++k) v.push_back(row[k]);
    return v;
}

TEST_F(SmallCarTest, ToolsOfSeveralSpotsWaitOnThePlateWithNoHandOrRing) {
    const Vec2 nowhere(600, 650);
    const auto none = [] {};
    const auto toFrameScrewsIn = [this] {
        for (const Vec2 p : {Vec2(190, 394), Vec2(524, 418), Vec2(803, 394), Vec2(524, 153)}) {
            drag(Vec2(150, 70), p);
            runFor(3.1);
        }
        runFor(1.5);
        tap(Vec2(512, 497));
        runFor(1.6);
        tap(Vec2(524, 376));
        runFor(9.1);
    };
    using L = car_1_view*;
    const auto dust = [](L l) { return firstOf(l->dustRing, 7); };
    const auto weld = [](L l) { return firstOf(l->weldingRing, 5); };
    const auto hub1 = [](L l) { return std::vector<Sprite*>{l->hubScrewRing[1]}; };
    const auto drops = [](L l) { return firstOf(l->oilDropRing, 2); };
    const auto frame1 = [](L l) { return std::vector<Sprite*>{l->frameScrewRing[1]}; };
    const auto frame2 = [](L l) { return std::vector<Sprite*>{l->frameScrewRing[2]}; };
    const QuietCase cases[] = {
        {"vacuum let go", "# vacuum", none, {150, 70}, {400, 700}, 10, dust},
        {"welding tool let go", "# welding", none, {150, 70}, nowhere, 30, weld},
        {"spray let go", "# paint spray", none, {150, 100}, nowhere, 32, weld},
        {"hub screwdriver let go, out", "# hub popup", [this] { tap(Vec2(682, 415)); runFor(2.6); }, {150, 70},
         {500, 200}, 35, hub1},
        {"hub screwdriver let go, in", "# cover screws back in", none, {150, 70}, {500, 200}, 46, hub1},
        {"oil bottle let go", "# two oil drops", none, {150, 120}, {300, 300}, 44, drops},
        {"first oil drop", "# two oil drops", none, {150, 120}, {695, 549}, 44,
         [](L l) { return std::vector<Sprite*>{l->oilDropRing[2]}; }},
        {"frame screwdriver let go, out", "# frame", none, {150, 70}, nowhere, 51, frame1},
        {"frame screw 1 out", "# frame", none, {150, 70}, {190, 394}, 51, frame2},
        {"frame screwdriver let go, in", "# frame", toFrameScrewsIn, {150, 70}, nowhere, 55, frame1},
        {"frame screw 1 in", "# frame", toFrameScrewsIn, {150, 70}, {190, 374}, 55, frame2},
    };
    for (const QuietCase& c : cases) {
        SCOPED_TRACE(c.name);
        playTo(c.marker);
        c.prepare();
        ASSERT_EQ(level->stepCount, c.waiting);
        ASSERT_EQ(level->isBusy, 0);
        drag(c.slot, c.to, 1);
        for (int n = 0; n < 50; ++n) {  // 5 s: home again (3 s after a screw), then the wait
            runFor(0.1);
            ASSERT_FALSE(level->dragHintHand->isVisible()) << n;
            ASSERT_FALSE(level->tapHintHand->isVisible()) << n;
            if (n < 6) continue;  // the rings once the tool is home
            for (Sprite* r : c.rings(level)) ASSERT_FALSE(r->isVisible()) << n;
        }
        EXPECT_EQ(level->stepCount, c.waiting);
        EXPECT_EQ(level->isBusy, 0);
        touchDown(c.slot);
        EXPECT_EQ(level->stepCount, c.waiting + 1);
        for (Sprite* r : c.rings(level)) EXPECT_TRUE(r->isVisible());
        touchUp(c.slot);
    }
}

}  // namespace
}  // namespace smallcar_test
