// The input of a repair level: one single-touch listener (began, moved, ended; swallowing unless
// the level says otherwise) and one key listener whose every key release pushes the exit popup.
//
// The level's handlers see one finger at a time, so a second finger never leaves a part held
// hanging: a touch that begins while another finger holds one first ends the held touch for the
// level (`ended` at its last point, a let-go: what it carried goes home), then begins. The first
// finger's later moves and its end reach the level no more.
#pragma once
#include <functional>

#include "platform/engine.h"

namespace kit {

struct TouchHandlers {
    std::function<bool(eng::Touch*)> began;
    std::function<void(eng::Touch*)> moved;
    std::function<void(eng::Touch*)> ended;
    bool swallow = true;
};
void addLevelInput(eng::Node* layer, TouchHandlers handlers);

// A sprite from a picture at a point with the given scales, added to the parent (hidden when
// `visible` is false).
eng::Sprite* addSprite(eng::Node* parent, const std::string& file, eng::Vec2 at, float sx, float sy,
                       bool visible = true);

}  // namespace kit
