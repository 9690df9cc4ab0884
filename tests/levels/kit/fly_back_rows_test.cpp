// Every fly-back of every level, picked again while it still flies home. A row names the
// walkthrough line where the child picks the tool (a `drag` or `down` from the tool's place): the
// walkthrough is played up to that line, the tool is picked there, carried to the row's release
// point, where it has no job, let go, and picked again 0.2 s into its flight. A level whose rules
// take that pick keeps the tool in the hand: what the finger carried follows it again and what the
// pick took off the plate stays off. A level that stays busy until the flight ends refuses it: the
// tool lands and its thumbnail is back. A row is one line: the level, the pick line, a release
// point off the job's targets, and whether the pick again is taken or refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "platform/engine.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/sim_play.h"

namespace {

using eng::Vec2;
using testing_support::runFor;

enum class Pick { Taken, Refused };

struct Row {
    const char* level;     // folder under tests/levels/
    const char* pickLine;  // the walkthrough's line that picks the tool, from its start
    Vec2 release;          // where the finger lets go, on no job's target
    Pick expect;
    int nth = 1;           // which of the walkthrough's lines that start so, when it repeats
};

const Row kRows[] = {
    // The sports car takes every tool and part again in flight.
    {"sportscar", "drag 126 67 315 198", {512, 740}, Pick::Taken},  // air pump
    {"sportscar", "down 195 98", {512, 740}, Pick::Taken},  // welding machine
    {"sportscar", "drag 191 122 300 350", {100, 600}, Pick::Taken},  // hammer
    {"sportscar", "down 186 97", {512, 740}, Pick::Taken},  // hand file
    {"sportscar", "down 184 97", {512, 740}, Pick::Taken},  // coping saw
    {"sportscar", "down 183 103", {512, 740}, Pick::Taken},  // paper sander
    {"sportscar", "down 181 108", {512, 740}, Pick::Taken},  // brush
    {"sportscar", "drag 51 270 144 120", {512, 740}, Pick::Taken},  // front accessories damage
    {"sportscar", "drag 458 439 144 120", {512, 740}, Pick::Taken},  // side mirror damage
    {"sportscar", "drag 547 481 144 120", {512, 740}, Pick::Taken},  // front glass damage
    {"sportscar", "drag 428 484 144 120", {512, 740}, Pick::Taken},  // front mirror damage
    {"sportscar", "drag 911 283 144 120", {512, 740}, Pick::Taken},  // silencer damage
    {"sportscar", "drag 182 103 180 288", {900, 650}, Pick::Taken},  // plastic wrap
    {"sportscar", "down 197 101", {512, 740}, Pick::Taken},  // paint gun
    {"sportscar", "down 176 144", {512, 740}, Pick::Taken},  // paint liquid gun
    {"sportscar", "down 184 107", {512, 740}, Pick::Taken},  // polishing
    {"sportscar", "drag 267 301 144 120", {512, 740}, Pick::Taken},  // front tyre plastic wrap
    {"sportscar", "drag 723 308 144 120", {512, 740}, Pick::Taken},  // back tyre plastic wrap
    {"sportscar", "drag 555 485 144 120", {512, 740}, Pick::Taken},  // mirror plastic wrap
    {"sportscar", "drag 425 474 144 120", {512, 740}, Pick::Taken},  // front mirror plastic wrap
    {"sportscar", "drag 187 101 63 294", {512, 740}, Pick::Taken},  // front accessories
    {"sportscar", "drag 183 97 428 484", {100, 600}, Pick::Taken},  // front mirror
    {"sportscar", "drag 182 101 547 481", {512, 740}, Pick::Taken},  // front glass damage
    {"sportscar", "drag 186 115 458 439", {512, 740}, Pick::Taken},  // side mirror
    {"sportscar", "drag 187 103 892 300", {512, 740}, Pick::Taken},  // silencer
    {"sportscar", "down 184 114", {512, 740}, Pick::Taken},  // polisher
    {"sportscar", "down 186 104", {512, 740}, Pick::Taken},  // coating
    // The car: its crane is left out, as the first move from where it waits reaches its drop box.
    {"car", "drag 219 80 700 145", {512, 740}, Pick::Taken},  // wrench
    {"car", "drag 219 80 645 290", {850, 300}, Pick::Taken},  // welding tool
    {"car", "drag 314 81 278 213", {512, 740}, Pick::Taken},  // car bearing
    {"car", "drag 433 82 279 209", {512, 740}, Pick::Taken},  // car tyre
    {"car", "drag 533 84 191 226", {512, 740}, Pick::Taken},  // car front bumper
    {"car", "drag 620 84 794 226", {512, 740}, Pick::Taken},  // car rear bumper
    {"car", "drag 706 81 470 301", {512, 740}, Pick::Taken},  // car handle
    {"car", "down 220 111", {512, 740}, Pick::Taken},  // spray
    {"car", "drag 290 87 330 322", {512, 740}, Pick::Taken},  // mirror
    {"car", "drag 393 85 576 345", {512, 740}, Pick::Taken},  // car rear glass frame
    {"car", "drag 525 86 421 345", {900, 650}, Pick::Taken},  // car front glass frame
    {"car", "drag 635 85 201 285", {512, 740}, Pick::Taken},  // car front light
    {"car", "drag 704 86 804 279", {512, 740}, Pick::Taken},  // car back light
    {"car", "drag 356 85 422 344", {100, 600}, Pick::Taken},  // front glass
    {"car", "drag 495 85 576 343", {100, 600}, Pick::Taken},  // back glass
    // The auto rickshaw; the water bottle keeps the level busy while it flies.
    {"autorickshaw", "drag 201 80 850 284", {512, 740}, Pick::Taken},  // key
    {"autorickshaw", "drag 181 70 205 141", {512, 740}, Pick::Taken},  // wrench
    {"autorickshaw", "drag 133 52 420 570", {100, 600}, Pick::Taken},  // pick driver
    {"autorickshaw", "down 182 104", {512, 740}, Pick::Taken},  // tissue
    {"autorickshaw", "drag 124 56 359 246", {512, 740}, Pick::Taken},  // screwdriver
    {"autorickshaw", "drag 176 66 340 284", {100, 600}, Pick::Taken},  // fixing plate
    {"autorickshaw", "drag 124 56 354 268", {512, 740}, Pick::Taken},  // screwdriver
    {"autorickshaw", "drag 483 313 124 158", {512, 740}, Pick::Taken},  // broken spring
    {"autorickshaw", "drag 176 66 483 313", {512, 740}, Pick::Taken},  // new spring
    {"autorickshaw", "drag 187 67 696 472", {512, 740}, Pick::Taken},  // hammer
    {"autorickshaw", "drag 181 70 227 247", {100, 600}, Pick::Taken},  // wrench
    {"autorickshaw", "down 218 78", {512, 740}, Pick::Taken},  // welding tool
    {"autorickshaw", "drag 176 64 573 386", {512, 740}, Pick::Taken},  // caulking gun
    {"autorickshaw", "drag 461 358 124 158", {512, 740}, Pick::Taken},  // dirty swash plate
    {"autorickshaw", "drag 182 58 461 358", {100, 600}, Pick::Taken},  // new swash plate
    {"autorickshaw", "drag 181 70 227 247", {100, 600}, Pick::Taken, 2},  // wrench, screws back in
    {"autorickshaw", "down 173 66", {512, 740}, Pick::Taken},  // brush
    {"autorickshaw", "drag 174 120 357 590", {512, 740}, Pick::Refused},  // water bottle
    {"autorickshaw", "drag 178 108 364 364", {100, 600}, Pick::Taken},  // spray
    {"autorickshaw", "drag 712 492 464 420", {512, 740}, Pick::Taken},  // paint gun
    {"autorickshaw", "drag 573 148 352 620", {512, 740}, Pick::Taken},  // gas cap
    {"autorickshaw", "drag 540 446 124 158", {512, 740}, Pick::Taken},  // bulb piece
    {"autorickshaw", "drag 495 409 124 158", {512, 740}, Pick::Taken},  // broken bulb
    {"autorickshaw", "drag 183 67 495 422", {512, 740}, Pick::Taken},  // new bulb
    // The scooter.
    {"scooter", "drag 512 384 177 85", {512, 740}, Pick::Taken},  // cap
    {"scooter", "drag 214 114 521 420", {512, 740}, Pick::Taken},  // petrol pump
    {"scooter", "drag 222 146 661 419", {512, 740}, Pick::Taken},  // bleach
    {"scooter", "drag 230 124 501 79", {850, 300}, Pick::Taken},  // water hose
    {"scooter", "drag 214 114 521 420", {512, 740}, Pick::Taken, 2},  // petrol pump, again
    {"scooter", "drag 222 88 521 409", {512, 740}, Pick::Taken},  // cap
    {"scooter", "drag 222 88 546 400", {100, 600}, Pick::Taken},  // petrol nozzle
    {"scooter", "down 222 146", {512, 740}, Pick::Taken},  // spray
    {"scooter", "drag 222 146 600 450", {512, 740}, Pick::Taken},  // acid
    {"scooter", "down 228 114", {512, 740}, Pick::Taken},  // brush
    {"scooter", "down 222 146", {850, 300}, Pick::Taken, 2},  // water spray
    {"scooter", "down 219 91", {512, 740}, Pick::Taken},  // towel
    {"scooter", "drag 246 109 520 432", {512, 740}, Pick::Taken},  // pen
    {"scooter", "drag 228 96 432 589", {100, 600}, Pick::Taken},  // screwdriver
    {"scooter", "drag 512 384 177 85", {512, 740}, Pick::Taken, 2},  // meter cover
    {"scooter", "drag 203 91 909 181", {512, 740}, Pick::Taken},  // electric tool
    {"scooter", "drag 226 81 512 384", {100, 600}, Pick::Taken},  // meter cover
    {"scooter", "drag 145 81 302 589", {512, 740}, Pick::Taken},  // new screw
    {"scooter", "drag 228 96 432 578", {100, 600}, Pick::Taken},  // screwdriver
    {"scooter", "drag 223 85 672 326", {512, 740}, Pick::Taken},  // plier
    {"scooter", "drag 223 85 512 384", {512, 740}, Pick::Taken},  // key
    {"scooter", "down 621 434", {512, 740}, Pick::Taken},  // old seat
    {"scooter", "drag 221 82 521 409", {100, 600}, Pick::Taken},  // new seat
    // The bus and the small car stay busy until the flight has ended: the touch is refused.
    {"bus", "drag 85 40 737 170", {512, 740}, Pick::Refused},  // petrol nozzle
    {"bus", "drag 150 100 292 245", {512, 740}, Pick::Refused},  // oil
    {"bus", "drag 150 70 270 170", {512, 740}, Pick::Refused},  // wrench
    {"bus", "drag 80 60 270 170", {512, 740}, Pick::Refused},  // front wheel
    {"bus", "drag 150 70 270 170", {512, 740}, Pick::Refused, 2},  // new wheel screw
    {"bus", "drag 150 70 270 140", {512, 740}, Pick::Refused},  // wrench
    {"bus", "drag 150 70 542 362", {512, 740}, Pick::Refused},  // picker tool
    {"bus", "drag 150 70 533 345", {512, 740}, Pick::Refused},  // screwdriver
    {"bus", "drag 150 70 575 340", {512, 740}, Pick::Refused},  // new steering
    {"bus", "drag 150 70 533 345", {512, 740}, Pick::Refused, 2},  // screwdriver
    {"bus", "drag 150 70 542 362", {512, 740}, Pick::Refused, 2},  // steering horn
    {"bus", "down 150 70", {512, 740}, Pick::Refused},  // glue
    {"bus", "drag 150 70 575 334", {512, 740}, Pick::Refused},  // steering cover
    {"bus", "drag 933 331 130 100", {512, 740}, Pick::Refused},  // crack glass 1
    {"bus", "drag 860 339 130 100", {512, 740}, Pick::Refused},  // crack glass 2
    {"bus", "down 150 70", {512, 740}, Pick::Refused, 2},  // towel
    {"bus", "down 150 70", {512, 740}, Pick::Refused, 3},  // welding tool
    {"bus", "drag 150 70 900 330", {512, 740}, Pick::Refused},  // new glass
    {"bus", "drag 150 70 219 529", {512, 740}, Pick::Refused},  // screwdriver
    {"bus", "drag 435 466 130 100", {512, 740}, Pick::Refused},  // green 1
    {"bus", "drag 312 446 130 100", {512, 740}, Pick::Refused},  // green 2
    {"bus", "drag 425 396 130 100", {512, 740}, Pick::Refused},  // red 1
    {"bus", "drag 325 376 130 100", {512, 740}, Pick::Refused},  // red 2
    {"bus", "drag 443 307 130 100", {512, 740}, Pick::Refused},  // yellow 1
    {"bus", "drag 350 318 130 100", {512, 740}, Pick::Refused},  // yellow 2
    {"bus", "drag 150 70 382 313", {512, 740}, Pick::Refused},  // yellow wire thumb
    {"bus", "drag 150 70 384 457", {100, 600}, Pick::Refused},  // green wire thumb
    {"bus", "drag 150 70 380 385", {512, 740}, Pick::Refused},  // red wire thumb
    {"bus", "drag 150 70 219 530", {512, 740}, Pick::Refused},  // screwdriver
    {"bus", "drag 520 265 130 100", {512, 740}, Pick::Refused},  // old shell
    {"bus", "drag 150 70 520 265", {100, 600}, Pick::Refused},  // new shell
    {"bus", "drag 150 70 740 320", {512, 740}, Pick::Refused},  // radio knob
    {"bus", "down 150 100", {512, 740}, Pick::Refused},  // tissue
    {"bus", "drag 150 70 161 534", {512, 740}, Pick::Refused},  // screwdriver
    {"bus", "down 150 70", {512, 740}, Pick::Refused, 4},  // air blower
    {"bus", "down 150 70", {512, 740}, Pick::Refused, 5},  // water spray
    {"bus", "down 150 70", {512, 740}, Pick::Refused, 6},  // dryer
    {"bus", "drag 150 70 161 534", {512, 740}, Pick::Refused, 2},  // screwdriver
    {"smallcar", "drag 120 70 480 130", {512, 740}, Pick::Refused},  // jack
    {"smallcar", "drag 150 70 330 188", {512, 740}, Pick::Refused},  // wrench
    {"smallcar", "drag 150 70 690 188", {512, 740}, Pick::Refused},  // wrench
    {"smallcar", "down 150 70", {512, 740}, Pick::Refused},  // vacuum
    {"smallcar", "drag 150 70 333 363", {512, 740}, Pick::Refused},  // screwdriver
    {"smallcar", "drag 150 70 333 455", {100, 600}, Pick::Refused},  // front axle 1
    {"smallcar", "drag 150 70 333 455", {100, 600}, Pick::Refused, 2},  // axle screw
    {"smallcar", "drag 150 70 333 343", {512, 740}, Pick::Refused},  // screwdriver
    {"smallcar", "drag 150 70 710 203", {512, 740}, Pick::Refused},  // screwdriver
    {"smallcar", "drag 150 70 710 295", {512, 740}, Pick::Refused},  // rear axle 2
    {"smallcar", "drag 150 70 710 295", {512, 740}, Pick::Refused, 2},  // axle screw
    {"smallcar", "drag 150 70 710 183", {512, 740}, Pick::Refused},  // screwdriver
    {"smallcar", "down 150 70", {512, 740}, Pick::Refused, 2},  // welding tool
    {"smallcar", "down 150 100", {512, 740}, Pick::Refused},  // spray
    {"smallcar", "drag 150 70 352 288", {512, 740}, Pick::Refused},  // screwdriver
    {"smallcar", "drag 523 392 115 65", {512, 740}, Pick::Refused},  // damaged sprocket
    {"smallcar", "drag 486 276 115 65", {512, 740}, Pick::Refused},  // sprocket piece
    {"smallcar", "drag 150 70 523 400", {512, 740}, Pick::Refused},  // new sprocket
    {"smallcar", "drag 150 120 695 549", {512, 740}, Pick::Refused},  // oil bottle
    {"smallcar", "drag 150 70 352 268", {512, 740}, Pick::Refused},  // screwdriver
    {"smallcar", "drag 150 70 904 492", {512, 740}, Pick::Refused},  // glue
    {"smallcar", "drag 150 70 190 394", {512, 740}, Pick::Refused},  // screwdriver
    {"smallcar", "drag 604 266 115 65", {512, 740}, Pick::Refused},  // damaged spring
    {"smallcar", "drag 150 70 604 266", {512, 740}, Pick::Refused},  // new spring
    {"smallcar", "drag 95 70 330 188", {512, 740}, Pick::Refused},  // tyre
    {"smallcar", "drag 150 70 330 188", {512, 740}, Pick::Refused, 2},  // wheel screw
    {"smallcar", "drag 150 70 330 188", {512, 740}, Pick::Refused, 3},  // wrench
    {"smallcar", "drag 95 70 690 188", {512, 740}, Pick::Refused},  // tyre
    {"smallcar", "drag 150 70 690 188", {512, 740}, Pick::Refused, 2},  // wheel screw
    {"smallcar", "drag 150 70 690 188", {512, 740}, Pick::Refused, 3},  // wrench
};

int vehicleOf(const std::string& level) {
    static const std::map<std::string, int> kVehicles = {
        {"ambulance", 1}, {"firetruck", 2},   {"bus", 3},          {"smallcar", 4}, {"sportscar", 5},
        {"car", 6},       {"icecreamvan", 7}, {"autorickshaw", 8}, {"scooter", 9},  {"truck", 10},
    };
    return kVehicles.at(level);
}

bool shownUpTheChain(const eng::Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible() || n->getOpacity() == 0) return false;
    return true;
}

// Hint hands come and go with their hints, whatever the tool does.
bool isHintHand(const eng::Node* n) {
    static const std::set<std::string> kHands = {"hand_pointer.png",       "hand_pointer_Ovrim.png",
                                                 "hand_pointer_brellan.png", "hand_pointer_van.png",
                                                 "hand_pointer_zintu.png", "hand_yelm.png", "handpointer.png"};
    return kHands.count(n->pictureName()) > 0;
}

eng::Rect screenBox(eng::Node* n) {
    const eng::Size cs = n->getContentSize();
    return n->nodeToWorldTransform().applyToRect(eng::Rect(0, 0, cs.width, cs.height));
}

// The nodes on screen that show a picture (hint hands aside) and whose box holds the point.
std::set<eng::Node*> shownAt(Vec2 p) {
    std::set<eng::Node*> out;
    eng::Node::visitInDrawOrder(eng::Director::getInstance()->getRunningScene(), [&](eng::Node* n) {
        if (n->pictureName().empty() || isHintHand(n) || !shownUpTheChain(n)) return;
        if (screenBox(n).containsPoint(p)) out.insert(n);
    });
    return out;
}

std::set<eng::Node*> minus(const std::set<eng::Node*>& a, const std::set<eng::Node*>& b) {
    std::set<eng::Node*> out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
    return out;
}

std::string names(const std::set<eng::Node*>& s) {
    std::string out;
    for (eng::Node* n : s) out += n->pictureName() + " ";
    return out;
}

void moveTo(Vec2 from, Vec2 to) {
    for (int i = 1; i <= 5; ++i) testing_support::touchMove(from + (to - from) * (float(i) / 5));
}

void PrintTo(const Row& r, std::ostream* os) { *os << r.level << ": " << r.pickLine << " (" << r.nth << ")"; }

class FlyBackRows : public ::testing::TestWithParam<Row> {
protected:
    void TearDown() override { eng::resetEngine(); }
};

TEST_P(FlyBackRows, PickedAgainInFlight) {
    const Row& r = GetParam();
    const auto run =
        testing_support::playScript(testing_support::walkthroughUntil(r.level, r.pickLine, r.nth), vehicleOf(r.level));
    ASSERT_EQ(run.status, 0) << run.errors;
    std::istringstream line(r.pickLine);
    std::string command;
    Vec2 pick;
    line >> command >> pick.x >> pick.y;
    ASSERT_TRUE(line) << "a pick line starts with a command and the pick point";

    const auto atReleaseBefore = shownAt(r.release), atPickBefore = shownAt(pick);
    testing_support::touchDown(pick);
    moveTo(pick, r.release);
    // What the finger carries, and what the pick took off the pick point: a thumbnail, or the
    // part itself when it is dragged.
    const auto carried = minus(shownAt(r.release), atReleaseBefore);
    const auto takenOff = minus(atPickBefore, shownAt(pick));
    ASSERT_FALSE(carried.empty()) << "the pick line picks nothing";
    const bool selfDragged = minus(takenOff, carried).size() < takenOff.size();

    testing_support::touchUp(r.release);
    runFor(0.2);
    bool flies = false;
    for (eng::Node* n : carried) flies = flies || n->getNumberOfRunningActions() > 0;
    ASSERT_TRUE(flies) << "let go, it does not fly home";
    // A hidden thumbnail keeps its box on the plate; a part that is dragged itself is caught where
    // it flies.
    const eng::Rect flying = screenBox(*carried.begin());
    const Vec2 again = selfDragged ? Vec2(flying.midX(), flying.midY()) : pick;
    testing_support::touchDown(again);
    runFor(0.6);
    moveTo(again, r.release);
    for (int check = 0; check < 2; ++check) {
        const auto atRelease = shownAt(r.release), atPick = shownAt(pick);
        if (r.expect == Pick::Taken) {
            EXPECT_TRUE(minus(carried, atRelease).empty()) << "not at the finger: " << names(minus(carried, atRelease));
            EXPECT_EQ(minus(takenOff, atPick), takenOff) << "back on the plate: " << names(takenOff);
        } else {
            EXPECT_EQ(minus(carried, atRelease), carried) << "at the finger: " << names(carried);
            EXPECT_TRUE(minus(takenOff, atPick).empty()) << "not back: " << names(minus(takenOff, atPick));
        }
        runFor(1);  // nothing left flying takes it away or brings the thumbnail back
    }
    testing_support::touchUp(r.release);
}

std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    return std::string(info.param.level) + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, FlyBackRows, ::testing::ValuesIn(kRows), rowName);

}  // namespace
