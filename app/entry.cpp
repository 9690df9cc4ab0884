#include "app/entry.h"

// Placeholder until the application delegate lands.
void appHostEntry() {}
void openGarageForVehicle(int) {}
