// Moves that replace another, hops meant together, and the step the move recorder names.
//
// A level starts every move that may find the node still running one of the same purpose (a
// plate in while a plate out runs, a slide asked again, a tool's way home while its fly-back
// runs) through moveReplacing, with one tag per purpose:
//     kit::moveReplacing(plate, kit::kPlateTag, eng::moveTo(0.5f, D(120, 70)));
// The old move stops first (its closures with it), so the node ends at the new move's end. A hop
// the level builds on purpose over a move is declared where it is built:
//     wheel->runAction(kit::together(eng::jumpBy(0.5f, {}, 20, 1)));
// Every other start of a position action on a node that still runs one is a fault that test
// builds note (eng::MoveRecorder); StepLabel names the level's step in each note.
#pragma once
#include <functional>
#include <string>

namespace eng {
class Action;
class Node;
}  // namespace eng

namespace kit {

// Purposes a level's moves may share; a level may use its own numbers above 0x7000.
constexpr int kMoveTag = 0x30E;    // the node's way to a place: slide in, plate in or out, way home
constexpr int kPlateTag = 0x30F;   // a tool plate's in and out
constexpr int kStageTag = 0x310;   // a stage or popup's move in and out

// Stops every action of the node tagged `tag`, then runs `move` tagged so. Returns the move.
eng::Action* moveReplacing(eng::Node* node, int tag, eng::Action* move);

// Marks the action (and every move inside it) as meant to run together with another move on its
// node: the recorder leaves out its pairs. Returns the action.
eng::Action* together(eng::Action* action);

// While it lives, the move recorder names moves under `layer` "<level> step <step()>". A level
// holds one as a member: kit::StepLabel stepLabel{this, "Auto", [this] { return stepNo; }};
// (step() may return an int or a string, e.g. "jack 2 wheel 1" for a level of several flags).
class StepLabel {
public:
    StepLabel(const eng::Node* layer, std::string level, std::function<std::string()> step);
    StepLabel(const eng::Node* layer, std::string level, std::function<int()> step);
    ~StepLabel();
    StepLabel(const StepLabel&) = delete;
    StepLabel& operator=(const StepLabel&) = delete;

private:
    const eng::Node* layer_;
};

// "<level> step <s>" for the node's level, "" when no StepLabel holds it.
std::string stepOf(const eng::Node* node);

}  // namespace kit
