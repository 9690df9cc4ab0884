// Hint-hand moves: the hand sprite that shows a child the next move.
#pragma once
#include "platform/math/geometry.h"

namespace eng {
class Node;
}

namespace kit {

// Drag hint: the hand's actions are stopped and it is put at `from` (keeping its visibility);
// after startDelay it runs forever: show, move to `to` in move s, wait hold s, hide, move back in
// back s.
struct DragHintTiming {
    float startDelay = 1.0f;
    float move = 1.0f;
    float hold = 0.5f;
    float back = 0.1f;
};
void dragHint(eng::Node* hand, eng::Vec2 from, eng::Vec2 to, const DragHintTiming& t = {});

// Pulsing tap hint: actions stopped, hand put at `at`; after startDelay, forever: show, scale to
// `low` in half s, scale to `high` in half s (absolute scales).
struct PulseHintTiming {
    float startDelay = 0.1f;
    float low = 0.5f;
    float high = 1.0f;
    float half = 0.5f;
};
void pulseHint(eng::Node* hand, eng::Vec2 at, const PulseHintTiming& t = {});

// Bouncing tap hint: hand put at `at` and, forever, shown and jumped in place (height in raw
// units, one jump per `seconds`). Running actions are not stopped first.
void bounceHint(eng::Node* hand, eng::Vec2 at, float height = 10, float seconds = 0.5f);

// Hides the hand: actions stopped, hidden, put at the park point (raw, not converted).
void parkHand(eng::Node* hand, eng::Vec2 park = eng::Vec2(2000, 2000));

}  // namespace kit
