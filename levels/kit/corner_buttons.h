// What the corner buttons of every repair level do.
#pragma once
#include <string>

#include "platform/engine.h"

namespace kit {

// The common start of a repair level: reports its analytics screen name, drops the reward
// listener and starts the banner watcher on the layer.
void startRepairLevel(eng::Layer* layer, const std::string& analyticsName);

void pushLevelGrid();   // game button: the level-grid overlay over the level
void pushExitPopup();   // level button and any key release: the exit popup over the level
void showMoreApps();    // more button: the host's page of more apps

// Next button of one screen: the first press adds 1 to LEVELNO and cross-fades (1 s) to the
// between-level loading screen; later presses do nothing, so a double tap cannot skip a vehicle.
class NextButton {
public:
    bool press();  // true when this press acted
    bool used() const { return used_; }

private:
    bool used_ = false;
};

// The corner-button taps at the head of a level's touch begin, tested on every touch:
//     kit::cornerButtonTaps({gameButton, levelButton, moreButton, nextButton, "touch_.mp3"}, nextOnce,
//                           touchPoint);
// A button is pressed only when shown and its box holds the point (in the level layer's space). The
// game button pushes the level grid (no sound of its own); the level button clicks and pushes the
// exit popup; the more button plays the level's `moreSound` (none when null) and shows more apps;
// the next button clicks and presses `next` only while that press still acts. True when a button
// took the touch; the levels go on testing their rows either way.
struct CornerButtons {
    eng::Node* game = nullptr;
    eng::Node* level = nullptr;
    eng::Node* more = nullptr;
    eng::Node* next = nullptr;
    const char* moreSound = nullptr;
};
bool cornerButtonTaps(const CornerButtons& buttons, NextButton& next, eng::Vec2 p);

// When the more-apps switch is off, the game button takes the more button's place and the more
// button is parked at (2000, 2000).
void placeMoreAndGameButtons(eng::Node* moreButton, eng::Node* gameButton);

}  // namespace kit
