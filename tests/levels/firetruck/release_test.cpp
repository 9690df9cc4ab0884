// Release: a tool or part let go flies home, and taken again during that flight it stays in the
// hand, visible at the finger, and ends its job with the job's own picture.
#include "tests/levels/firetruck/fire_truck_fixture.h"
#include "tests/support/in_flight.h"

using namespace eng;
using namespace firetruck_test;
using testing_support::runFor;
using testing_support::touchDown;
using testing_support::touchMove;
using testing_support::touchUp;

namespace {

using Pick = Sprite* (*)(Fire_Truck&);
using Flag = int& (*)(Fire_Truck&);
using Where = Vec2 (*)(Fire_Truck&);

struct InFlightCase {
    const char* name;
    void (*prepare)(Fire_Truck&);  // the states that let the pick happen
    int plateStep;                 // plate in that brings the thumbnail; 0 for the intro's jack
    Vec2 slot;
    Pick thumb, use;  // the same sprite for a part dragged itself
    Flag flag;
    int inHand;
    Where finish;  // a move there ends the job; nullptr to leave it
    int done;
    Pick placed;   // what shows the finished job
};
// Test names and messages show the case by its name, not its bytes.
void PrintTo(const InFlightCase& c, std::ostream* os) { *os << c.name; }

const InFlightCase kInFlight[] = {
    {"new_window", [](Fire_Truck& l) { l.st.window = 2; l.st.glue = 2; }, 4, {178, 102},
     [](Fire_Truck& l) { return l.newWindowThumb; }, [](Fire_Truck& l) { return l.newWindowUse; },
     [](Fire_Truck& l) -> int& { return l.st.window; }, 3,
     [](Fire_Truck& l) { return l.windowBox->getPosition() - Vec2(11, 2); }, 4,
     [](Fire_Truck& l) { return l.newWindow; }},
    {"new_cone", [](Fire_Truck& l) { l.st.cone = 2; }, 14, {187, 137},
     [](Fire_Truck& l) { return l.newConeThumb; }, [](Fire_Truck& l) { return l.newConeUse; },
     [](Fire_Truck& l) -> int& { return l.st.cone; }, 3,
     [](Fire_Truck& l) { return l.coneTargetBox->getPosition(); }, 4, [](Fire_Truck& l) { return l.newCone; }},
    {"first_aid_item_1", [](Fire_Truck&) {}, 21, {186, 132},
     [](Fire_Truck& l) { return l.firstAidThumb[1]; }, [](Fire_Truck& l) { return l.firstAidUse[1]; },
     [](Fire_Truck& l) -> int& { return l.st.item[1]; }, 1,
     [](Fire_Truck& l) { return l.firstAidTargetBox[1]->getPosition(); }, 2,
     [](Fire_Truck& l) { return l.firstAidUse[1]; }},
    {"welder", [](Fire_Truck&) {}, 1, {161, 98}, [](Fire_Truck& l) { return l.welderThumb; },
     [](Fire_Truck& l) { return l.welderUse; }, [](Fire_Truck& l) -> int& { return l.st.welder; }, 1, nullptr, 0,
     nullptr},
    {"jack", [](Fire_Truck&) {}, 0, {142, 86}, [](Fire_Truck& l) { return l.jackThumb; },
     [](Fire_Truck& l) { return l.jackThumb; }, [](Fire_Truck& l) -> int& { return l.st.jack; }, 1, nullptr, 0,
     nullptr},
    {"tape", [](Fire_Truck& l) { l.st.jack = 4; }, 17, {185, 101}, [](Fire_Truck& l) { return l.tapeThumb; },
     [](Fire_Truck& l) { return l.tapeThumb; }, [](Fire_Truck& l) -> int& { return l.st.tape; }, 1, nullptr, 0,
     nullptr},
    {"air_pump", [](Fire_Truck& l) { l.st.jack = 4; }, 32, {126, 67}, [](Fire_Truck& l) { return l.airPumpThumb; },
     [](Fire_Truck& l) { return l.airPumpThumb; }, [](Fire_Truck& l) -> int& { return l.st.airPump; }, 1, nullptr, 0,
     nullptr},
};

class InFlightTest : public FireTruckTest, public ::testing::WithParamInterface<InFlightCase> {};

TEST_P(InFlightTest, TakenAgainInFlightItStaysInTheHand) {
    const InFlightCase& c = GetParam();
    open();
    runUntil(11.1);
    c.prepare(*level);
    if (c.plateStep > 0) {
        level->plateCome(c.plateStep);
        runFor(1.1);
    }
    Sprite* thumb = c.thumb(*level);
    Sprite* use = c.use(*level);
    const Vec2 away(700, 650), hold(900, 650);  // on no job

    touchDown(c.slot);
    ASSERT_EQ(c.flag(*level), c.inHand);
    touchMove(away);
    touchUp(away);
    ASSERT_NE(c.flag(*level), c.inHand);
    EXPECT_TRUE(testing_support::pickedAgainInFlight(thumb, use, c.slot, hold));
    EXPECT_EQ(c.flag(*level), c.inHand);
    if (!c.finish) return;
    touchMove(c.finish(*level));
    EXPECT_EQ(c.flag(*level), c.done);
    touchUp(c.finish(*level));
    runFor(1);
    EXPECT_TRUE(c.placed(*level)->isVisible());
    EXPECT_FALSE(thumb->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Tools, InFlightTest, ::testing::ValuesIn(kInFlight),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
