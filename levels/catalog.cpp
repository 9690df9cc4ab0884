/*
 * A fixed table maps a vehicle number to its level by position, so inserting or reordering a row
 * renumbers the vehicles after it. The factory lookup goes through the row lookup, which keeps the
 * range check in one place.
 */
#include "levels/catalog.h"

#include <iterator>

#include "levels/ambulance/level.h"
#include "levels/autorickshaw/level.h"
#include "levels/bus/level.h"
#include "levels/car/level.h"
#include "levels/firetruck/level.h"
#include "levels/icecreamvan/level.h"
#include "levels/scooter/level.h"
#include "levels/smallcar/level.h"
#include "levels/sportscar/level.h"
#include "levels/truck/level.h"

namespace levels {

namespace {

// By vehicle number - 1.
constexpr Level kLevels[] = {
    {"ambulance", "AmbulanceView", &AmbulanceView::createScene},
    {"firetruck", "Fire_Truck", &Fire_Truck::createScene},
    {"bus", "busView", &busView::createScene},
    {"smallcar", "car_1_view", &car_1_view::createScene},
    {"sportscar", "Sports_Car", &Sports_Car::createScene},
    {"car", "Car_View", &Car_View::createScene},  // towed in
    {"icecreamvan", "VanView", &VanView::createScene},
    {"autorickshaw", "Auto", &Auto::createScene},
    {"scooter", "Scooter_View", &Scooter_View::createScene},
    {"truck", "truck", &truck::createScene},
};

}  // namespace

const Level* level(int vehicle) {
    if (vehicle < 1 || vehicle > int(std::size(kLevels))) return nullptr;
    // Vehicle 6 reads kLevels[5], the "car" row. The row is static, so callers must not free it.
    return &kLevels[vehicle - 1];
}

LevelFactory levelFactory(int vehicle) {
    const Level* l = level(vehicle);
    return l ? l->create : nullptr;
}

}  // namespace levels
