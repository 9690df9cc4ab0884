// Seeded deep random play: a level's walkthrough up to a random line, then random touches aimed at
// the points that walkthrough touches, sometimes the rest of the walkthrough, then a player that
// only follows the hint hand. Every run is one script (random part and the follower's moves) that
// replays exactly in garage-sim; the invariants are checked after every run.
#pragma once
#include <cstdint>
#include <string>

namespace monkey {

struct Run {
    int vehicle = 1;
    uint64_t seed = 0;
    int events = 200;        // random events after the walkthrough's prefix
    bool follow = true;      // then the hint follower
    bool fromArrival = false;  // no walkthrough lines past the level's arrival and no random events
    std::string upTo;        // else, when set: the walkthrough up to this line of it, no random events
    // Fast play: the walkthrough (from the start, up to a random line or whole) with the waits of
    // one stretch of the level (all of it, or 15 to 40 lines) cut by a random factor, some to
    // nothing, and that stretch's expects left out; no random events. Then the hint follower, or where it gets stuck the walkthrough's rest at its own
    // pace, must finish the level, and no move may start over another unless meant together.
    bool fast = false;
    bool wholeWalkthrough = false;  // fast play of the whole walkthrough, never up to a random line
    std::string scratch;     // path prefix for the run's settings file and script
};

struct Result {
    int status = 0;             // the random part's simulator status: 0, or 1 when an expect failed
    long events = 0;            // random events played
    bool leftEarly = false;     // the random part left the level itself (Yes, a pick, next)
    std::string leftFor;        // the screen the level was left for
    bool finished = false;      // the follower took the level to its next button's loading screen
    std::string fault;          // "" when every invariant held
    std::string stuck;          // "" when the follower finished the level or had none to finish
    bool rescued = false;       // fast play: the follower got stuck and the walkthrough's rest finished
    std::string script;         // the whole run as a garage-sim script (flags in its first line)
};

// Plays one run in this process: the game is started afresh on the engine stand-in. The script is
// written to `scratch`.sim before it is played, so a run that brings the process down leaves it.
Result play(const Run& run);

// The first line of a run's script: the simulator flags that replay it.
std::string simArgs(const Run& run);

}  // namespace monkey
