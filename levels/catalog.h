// The repair levels by vehicle number, so the garage hub's router opens the picked vehicle's level
// without knowing the level classes (and the simulator opens one by name).
#pragma once

namespace eng {
class Scene;
}

namespace levels {

using LevelFactory = eng::Scene* (*)();

struct Level {
    const char* name;    // its folder under levels/ and tests/levels/ ("bus")
    const char* screen;  // the class name its scene shows ("busView")
    LevelFactory create;
};

// Vehicle 1 to 10's repair level; nullptr for any other number.
const Level* level(int vehicle);
// Its scene factory; nullptr for any other number.
LevelFactory levelFactory(int vehicle);

}  // namespace levels
