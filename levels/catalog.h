// The repair levels by vehicle number, so the garage hub's router opens the picked vehicle's level
// without knowing the level classes.
#pragma once

namespace eng {
class Scene;
}

namespace levels {

using LevelFactory = eng::Scene* (*)();

// The scene factory of vehicle 1 to 10's repair level; nullptr for any other number.
LevelFactory levelFactory(int vehicle);

}  // namespace levels
