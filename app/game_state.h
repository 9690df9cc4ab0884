// Process-wide game state: carries a vehicle number from a level grid through the garage hub into
// a repair level, plus the play-count mirror and the host switches. Game thread only.
#pragma once
#include "platform/math/geometry.h"

extern int LEVELNO;            // vehicle chosen last: 1..10; 0 none yet; 11 past the last
extern int whichVehicle;       // vehicle the garage hub builds
extern int whichVhicaleCall;   // vehicle whose repair level the hub opens
extern int MaxLevel;           // number of levels, 10
extern int LevelValue[40];     // play count of level i at index i
extern int FullAdCheck;        // more-apps switch: 0 hides every more-apps button
extern bool RateUsManage;      // review prompt enabled (second launch on)
extern int soundbg;            // audio id of the background music
extern eng::Size ResolutionSize;          // surface size in pixels at launch
extern float Device_Resosultion_Height;   // its height
extern bool LockManage;        // a rewarded advertisement has loaded
extern int Which_Level_Rev;    // level a rewarded advertisement unlocks

// Back to the values at load (tests and the simulator's relaunch).
void resetGameState();
