// Host entry point and the simulator's ways into the game.
#pragma once

// The engine's start-up hook, called by the host before the engine starts the application:
// creates the one application delegate.
void appHostEntry();

// Simulator and test shortcut: the launch done, LEVELNO and whichVehicle set as a level-select pick
// sets them, and the garage hub of the vehicle running.
void openGarageForVehicle(int vehicle);
