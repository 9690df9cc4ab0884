// Input dispatch: the director's side of Node::addTouchListener / addKeyListener.
//
// Events are queued (from the GL view, in design space) and dispatched by the director at the start
// of a frame, in the order they arrived. A touch's began goes to the touch listeners of the running
// scene front-most first (the reverse of Node::visitInDrawOrder); a listener that claims it gets
// that finger's later events, and a claiming listener that swallows hides the touch from every
// listener behind it. Each finger (touch id) is tracked on its own. Listeners of inactive nodes
// (paused, or not on the stage) are skipped, and a listener removed during dispatch is not called
// again; a finger that ends while a listener that claimed it is inactive (or during a cross-fade)
// is cancelled for it at the first dispatch that finds it active again. A key release goes to every active key listener of the running scene, front-most first.
#pragma once
#include <cstddef>

#include "platform/math/geometry.h"

namespace eng {

class Scene;

enum class InputKind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyReleased };

// Thread-safe.
void queueTouchEvent(InputKind kind, int id, Vec2 designPoint);
void queueKeyRelease(int keyCode);
size_t queuedInputCount();

// Takes every queued event; with drop set (a cross-fade) they are discarded, else dispatched into
// the running scene (nullptr: discarded).
void dispatchQueuedInput(Scene* running, bool drop);

// Forgets queued events, fingers in progress and every listener registration (engine reset).
void resetInput();

// Listeners registered, for tests.
size_t touchListenerCount();
size_t keyListenerCount();

}  // namespace eng
