// A player that does only what the hint hand shows: the drag from where a moving hand starts to
// where it ends, a tap where a still hand shows, a tap and a rub on a part a ring marker spins on;
// it waits while no hint shows and taps the next button's place once the hints have been gone a
// while. A drag looks at what the finger picked up (the pictures that move with it) and brings
// that tool's picture, not the finger, to the hand's end, rubbing there while the tool follows.
// Every move it makes is a script line, so its play replays exactly.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace monkey {

struct FollowResult {
    bool finished = false;  // the level left for the loading screen (or the level had been left)
    std::string stuck;      // why the follower gave up: no hint for long, a move that does nothing
    long moves = 0;
};

// `touches` are the points the level's walkthrough touches: where one lies under a hand's picture,
// that is where the hand's fingertip points. `inLevel` says whether the level (or a screen pushed over it) is still up; `play` plays script
// lines on the running game and adds them to the run's script.
FollowResult follow(const std::string& levelScene, const std::vector<std::pair<float, float>>& touches,
                    const std::function<bool()>& inLevel,
                    const std::function<void(const std::string&)>& play);

}  // namespace monkey
