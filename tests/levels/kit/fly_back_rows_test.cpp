// Every fly-back of every level, picked again while it still flies home: each level's walkthrough
// brings the level to where the tool is offered, the tool is picked, let go where it has no job,
// and picked again 0.2 s into its flight. A level whose rules take that pick keeps the tool in the
// hand (it follows the finger, its thumbnail stays hidden); a level that stays busy until the
// flight ends refuses it (the tool lands and its thumbnail is back).
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "platform/engine.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/sim_play.h"

namespace {

using eng::Vec2;

enum class Pick { Taken, Refused };

struct Row {
    const char* level;   // folder under tests/levels/
    const char* marker;  // the walkthrough is played up to the line that starts with this
    const char* ready;   // script lines from there until the tool can be picked ("" for none)
    Vec2 pick, release;  // the pick (and the pick again) and where the finger lets go, off any job
    const char* tool;    // the picture of the tool in the hand (a prefix: some tools animate)
    const char* thumb;   // the picture at the pick point when it is home (nullptr: the tool's)
    Pick expect;
};

const Row kRows[] = {
    {"sportscar", "# Welding", "wait 3.4", {195, 98}, {600, 650}, "Welding_Machine_Use",
     "Welding_Machine_Button_yelm.png", Pick::Taken},
    {"sportscar", "# Hammer", "wait 3.1", {191, 122}, {150, 600}, "Hammer_Use_yelm.png", "Hammer_Button_yelm.png",
     Pick::Taken},
    {"autorickshaw", "# The rear view", "tap 903 270\nwait 1.1", {201, 80}, {600, 650}, "kay_ani_1.png",
     "key_thumb.png", Pick::Taken},
    {"autorickshaw", "# Wrench: the four screws of", "", {181, 70}, {600, 650}, "wrench_use.png", "wrench_thumb.png",
     Pick::Taken},
    {"scooter", "# Pump the petrol", "expect sound tool_comes in-1.mp3 within 5.2", {214, 114}, {900, 650},
     "petrol_remover_01_Ovrim1.png", "petrol_remover_thumb_1_Ovrim.png", Pick::Taken},
    {"car", "# Wrench onto", "", {219, 80}, {600, 650}, "wrench_use_Ovrim.png", "panel_wrench_Ovrim.png",
     Pick::Taken},
    {"car", "# Welding", "", {219, 80}, {300, 300}, "welding_tool_Ovrim.png", "panel_welding_tool_Ovrim.png",
     Pick::Taken},
    {"car", "# Spray", "wait 3.2", {220, 111}, {900, 650}, "spray_use_Ovrim.png", "panel_spray_Ovrim.png",
     Pick::Taken},
    // Busy until the flight has ended: the touch is refused.
    {"bus", "# Fuel", "", {85, 40}, {600, 650}, "Petrol_nozzle_use_zintu.png", "Petrol_nozzle_zintu.png",
     Pick::Refused},
    {"smallcar", "# jack under", "", {120, 70}, {300, 400}, "jack_thmb_car_1.png", nullptr, Pick::Refused},
};

int vehicleOf(const std::string& level) {
    static const std::map<std::string, int> kVehicles = {
        {"ambulance", 1}, {"firetruck", 2},     {"bus", 3},      {"smallcar", 4}, {"sportscar", 5},
        {"car", 6},       {"icecreamvan", 7},   {"autorickshaw", 8}, {"scooter", 9}, {"truck", 10},
    };
    return kVehicles.at(level);
}

bool shownUpTheChain(const eng::Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// A node on screen, showing a picture whose name starts with `picture`, whose box holds the point.
bool shownAt(const std::string& picture, Vec2 p) {
    bool found = false;
    eng::Node::visitInDrawOrder(eng::Director::getInstance()->getRunningScene(), [&](eng::Node* n) {
        if (found || n->pictureName().rfind(picture, 0) != 0 || !shownUpTheChain(n)) return;
        const eng::Size cs = n->getContentSize();
        found = n->nodeToWorldTransform().applyToRect(eng::Rect(0, 0, cs.width, cs.height)).containsPoint(p);
    });
    return found;
}

void PrintTo(const Row& r, std::ostream* os) { *os << r.level << " " << r.tool; }

std::string touches(const Row& r) {
    std::ostringstream s;
    const Vec2 p = r.pick, q = r.release;
    s << r.ready << "\n"
      << "down " << p.x << " " << p.y << "\nmoveto " << q.x << " " << q.y << " 5\nup " << q.x << " " << q.y << "\n"
      << "wait 0.2\ndown " << p.x << " " << p.y << "\nwait 0.6\nmoveto " << q.x << " " << q.y << " 5\n";
    return s.str();
}

class FlyBackRows : public ::testing::TestWithParam<Row> {
protected:
    void TearDown() override { eng::resetEngine(); }
};

TEST_P(FlyBackRows, PickedAgainInFlight) {
    const Row& r = GetParam();
    const auto run =
        testing_support::playScript(testing_support::walkthroughUntil(r.level, r.marker) + touches(r), vehicleOf(r.level));
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string thumb = r.thumb ? r.thumb : r.tool;
    const bool taken = r.expect == Pick::Taken;
    EXPECT_EQ(shownAt(r.tool, r.release), taken) << "the tool is at the finger";
    EXPECT_EQ(shownAt(thumb, r.pick), !taken) << "the thumbnail is home";
    testing_support::runFor(1);  // nothing left flying takes it away or brings the thumbnail back
    EXPECT_EQ(shownAt(r.tool, r.release), taken) << "the tool is at the finger";
    EXPECT_EQ(shownAt(thumb, r.pick), !taken) << "the thumbnail is home";
}

std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    std::string name = std::string(info.param.level) + "_" + std::to_string(info.index);
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, FlyBackRows, ::testing::ValuesIn(kRows), rowName);

}  // namespace
