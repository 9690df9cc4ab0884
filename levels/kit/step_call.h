// Delayed calls of a level's step driver. A call bound to a step keeps the step it was scheduled
// for, so a job that writes the level's step counter before an earlier call fires cannot change
// what that call does. Serves a stage index passed as a number and a step counter member alike.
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

}  // namespace kit
