// The one check of every pick: a part is taken only where the child sees it and only at rest.
//
//     if (holds(jackThumb, t) && kit::takeable(jackThumb)) { kit::cancelFlyBack(jackThumb); ... }
//     // a tool whose thumbnail hides while its use sprite flies home from a let-go:
//     if (hit(wrenchThumb) && kit::takeable(wrenchThumb, wrenchUse)) { ...pick... }
//
// A refused pick does nothing: no sound, no step, no hand hidden. Test it before anything the
// pick changes.
#pragma once

namespace eng {
class Node;
}

namespace kit {

// Shown: the node and every ancestor visible, above opacity 0 and not scaled to 0, and its box
// overlapping the screen. A part in a shut or hidden popup, on a tray still off the screen or
// faded out is not shown.
bool shown(const eng::Node* n);

// At rest but for its fly-back: the node has no move of its own, running or still to come in one
// of its actions (a slide in, a plate in or out, its job's way home, a fall or spin into the
// dustbin), other than its fly-back after a let-go, which a pick calls off (cancelFlyBack).
// A move of its own is any position action (move, jump, bezier path) and any rotation that ends
// (a spin on the way somewhere). A looping look is not one: a pulse, a blink or a fade, a scale
// (a part growing in or pulsing is still taken), and anything under a repeatForever (a bob or a
// wobble in place); a pick that needs such a part still stops those itself.
bool atRestButForFlyBack(const eng::Node* n);

// shown and at rest but for its fly-back.
bool takeable(const eng::Node* n);

// Where a part is meant to be taken while it moves (the small car's jack caught as it slides in):
// the pick stops every action of the node that holds a move of its own (its closures with them),
// so the part follows the finger alone; its looks and fly-back stay for the level to handle.
void stopOwnMoves(eng::Node* n);
// For a tool shown by two sprites: the thumbnail takeable, or the use sprite shown while it flies
// home from a let-go (the pick calls the flight off and keeps the tool in the hand).
bool takeable(const eng::Node* thumb, const eng::Node* flyingUse);

}  // namespace kit
