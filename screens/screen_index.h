// Every screen of the game by the class name its scene shows, so the simulator and tests can open
// any of them directly, the ones no other screen opens included.
#pragma once
#include <string>
#include <vector>

namespace screens {

// In the order of the game: the shell's screens, the alternative level selects, the bridges'
// empty screens, then the ten repair levels.
const std::vector<std::string>& screenNames();

// After the launch, opens NAME as the game reaches it, with vehicle (1 to 10, 0 for none) as the
// vehicle picked last. The garage hub needs a vehicle; a repair level is its own vehicle's. The
// level-grid overlay and the exit popup are pushed over the vehicle's repair level (over the
// launch screen without one). Returns "" when the screen runs, else why it cannot open.
std::string openScreen(const std::string& name, int vehicle);

}  // namespace screens
