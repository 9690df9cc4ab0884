// Node timers: the director's side of Node::scheduleOnce / schedule / unschedule.
//
// Timers live in one list in the order they were scheduled; each frame walks it once, so timers due
// in the same frame fire in scheduling order (a repeating timer keeps its place). Time is kept in
// whole ticks and counts only while the owning node is active (running and not paused). A timer
// scheduled during frame k first counts in frame k+1, so a delay of d seconds fires round(d * 60)
// frames later, and a repeating timer's k-th call falls exactly on first delay + k * interval.
#pragma once
#include <cstddef>

#include "platform/action/actions.h"

namespace eng {

// Advances every timer of an active node by dt and fires those that fall due (Director step 5).
void advanceTimers(Ticks dt);
// Forgets every timer (engine reset).
void resetTimers();
// Live timers, for tests.
size_t timerCount();

}  // namespace eng
