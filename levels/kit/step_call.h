// Delayed calls of a level's step driver, and the closings a step schedules.
//
// A call bound to a step keeps the step it was scheduled for, so a job that writes the level's
// step counter before an earlier call fires cannot change what that call does. Serves a stage
// index passed as a number and a step counter member alike.
//
// A delayed closing (a hint start, a ring, a plate out, a popup closing, the dustbin leaving, a
// re-arm) belongs to the step that scheduled it, in one of two ways:
//  - it runs only while the level still waits where it was scheduled, else it is dropped:
//        kit::closeInStep(this, 1.0f, stepNo, [this] { hintStart(12); });
//        kit::closeIfStill(this, 2.0f, [this] { return !wrenchInHand && wheelScrews == 4; }, ...);
//  - or the next job waits for it: until it ran, closings.busy() is true, and the level refuses
//    the input that would start the next job (its busy test reads closings.busy() too):
//        kit::HeldClosings closings;   // a member of the level
//        closings.after(this, 1.5f, [this] { plateOut(); });
//        if (isBusy || closings.busy()) return;   // in the pick or tap that starts the next job
// Both run as timers of the level node, so stopping a node's actions never loses them; they stop
// with the level and wait while it is paused under a pushed screen.
#pragma once
#include <functional>
#include <string>

namespace eng {
class Node;
}

namespace kit {

// fn(step) once, `delay` seconds from now, as a timer of the node under `key`.
void scheduleStepCall(eng::Node* node, float delay, int step, std::function<void(int)> fn, const std::string& key);

// fn once, `delay` seconds from now, as a wait-then-call action on the node (stopping the node's
// actions cancels it).
void callAfter(eng::Node* node, float delay, std::function<void()> fn);

// fn in `delay` s, only if still() holds then.
void closeIfStill(eng::Node* level, float delay, std::function<bool()> still, std::function<void()> fn);
// fn in `delay` s, only if `step` (a member of the level) still holds the value it has now.
void closeInStep(eng::Node* level, float delay, const int& step, std::function<void()> fn);

// Closings the next job waits for.
class HeldClosings {
public:
    // fn in `delay` s; busy() until it ran.
    void after(eng::Node* level, float delay, std::function<void()> fn);
    bool busy() const { return pending_ > 0; }

private:
    int pending_ = 0;
};

}  // namespace kit
