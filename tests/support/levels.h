// The ten repair levels as the tests reach them: vehicle number, folder, running scene's name.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "sim/script.h"

namespace testing_support {

struct LevelInfo {
    int vehicle;
    const char* folder;  // levels/<folder>, tests/levels/<folder>/walkthrough.sim
    const char* scene;
};

inline constexpr std::array<LevelInfo, 10> kLevels = {{
    {1, "ambulance", "AmbulanceView"},
    {2, "firetruck", "Fire_Truck"},
    {3, "bus", "busView"},
    {4, "smallcar", "car_1_view"},
    {5, "sportscar", "Sports_Car"},
    {6, "car", "Car_View"},
    {7, "icecreamvan", "VanView"},
    {8, "autorickshaw", "Auto"},
    {9, "scooter", "Scooter_View"},
    {10, "truck", "truck"},
}};

const LevelInfo& levelOf(int vehicle);

// tests/levels/<folder>/walkthrough.sim read and parsed (a test failure when it cannot be).
std::vector<sim::Command> walkthrough(const LevelInfo& level);

// From the garage hub just opened into its repair level: the shutter, then the hub's next button.
std::vector<sim::Command> hubToLevel(const LevelInfo& level);

// Parses script text written by a test (a test failure when it is bad).
std::vector<sim::Command> script(const std::string& text);

}  // namespace testing_support
