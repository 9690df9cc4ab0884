// The game as garage-sim starts it: the host's start-up hook, the --vehicle shortcut and the
// project's asset tables. For the simulator, the tests and the benchmarks, whose builds set
// GARAGE_SOURCE_DIR.
#pragma once
#include <string>

#include "app/entry.h"
#include "sim/runner.h"

namespace sim {

inline Game theGame() {
    Game game;
    game.hostEntry = appHostEntry;
    game.openVehicle = openGarageForVehicle;
    game.tableDir = std::string(GARAGE_SOURCE_DIR) + "/assets/table";
    return game;
}

}  // namespace sim
