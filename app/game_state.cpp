/*
 * Defines the shared globals with their load values and puts the same values back on reset, so a
 * variable added here needs a matching line in resetGameState().
 */
#include "app/game_state.h"

#include "app/bridges.h"

int LEVELNO = 0;
int whichVehicle = 0;
int whichVhicaleCall = 0;
int MaxLevel = 10;
int LevelValue[40] = {};
int FullAdCheck = 0;
bool RateUsManage = false;
int soundbg = 0;
eng::Size ResolutionSize;
float Device_Resosultion_Height = 0;
bool LockManage = false;
int Which_Level_Rev = 0;

void resetGameState() {
    LEVELNO = 0;
    whichVehicle = 0;
    whichVhicaleCall = 0;
    MaxLevel = 10;
    for (int& v : LevelValue) v = 0;
    FullAdCheck = 0;
    RateUsManage = false;
    soundbg = 0;
    ResolutionSize = eng::Size();
    Device_Resosultion_Height = 0;
    LockManage = false;
    Which_Level_Rev = 0;
    // Defined with the bridges but cleared here too, so a later reward callback cannot reach a
    // listener of the previous run.
    tellimaxRewardListener = nullptr;
}
