// The game as garage-sim starts it: the host's start-up hook, the --vehicle shortcut, the screens
// --screen opens and the project's asset tables. For the simulator, the tests and the benchmarks,
// whose builds set GARAGE_SOURCE_DIR.
#pragma once
#include <string>

#include "app/entry.h"
#include "app/host_methods.h"
#include "levels/catalog.h"
#include "screens/screen_index.h"
#include "sim/runner.h"

namespace sim {

inline Game theGame() {
    Game game;
    game.hostEntry = appHostEntry;
    game.openVehicle = openGarageForVehicle;
    game.openScreen = screens::openScreen;
    game.screens = screens::screenNames();
    for (const auto& m : host::gameMethods()) game.hostMethods.push_back(m.name);
    // A callback by its Java method name, the last part of its exported name.
    for (const auto& n : host::rewardCallbackNames()) game.hostCallbacks.push_back(n.substr(n.rfind('_') + 1));
    game.tableDir = std::string(GARAGE_SOURCE_DIR) + "/assets/table";
    return game;
}

// Vehicle N's walkthrough, which garage-sim plays for --vehicle N without --script (tests and
// benchmarks give their own scripts).
inline std::string walkthroughFile(int vehicle) {
    const levels::Level* l = levels::level(vehicle);
    return l ? std::string(GARAGE_SOURCE_DIR) + "/tests/levels/" + l->name + "/walkthrough.sim" : std::string();
}

}  // namespace sim
