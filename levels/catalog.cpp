#include "levels/catalog.h"

#include <iterator>

#include "levels/ambulance/ambulance_view.h"
#include "levels/autorickshaw/auto_view.h"
#include "levels/bus/bus_view.h"
#include "levels/car/car_view.h"
#include "levels/firetruck/fire_truck.h"
#include "levels/icecreamvan/van_view.h"
#include "levels/scooter/scooter_view.h"
#include "levels/smallcar/car_1_view.h"
#include "levels/sportscar/sports_car.h"
#include "levels/truck/truck_view.h"

namespace levels {

namespace {

// By vehicle number - 1.
constexpr LevelFactory kLevels[] = {
    &AmbulanceView::createScene,  // 1 ambulance
    &Fire_Truck::createScene,     // 2 fire truck
    &busView::createScene,        // 3 bus
    &car_1_view::createScene,     // 4 small car
    &Sports_Car::createScene,     // 5 sports car
    &Car_View::createScene,       // 6 car (towed in)
    &VanView::createScene,        // 7 ice-cream van
    &Auto::createScene,           // 8 auto rickshaw
    &Scooter_View::createScene,   // 9 scooter
    &truck::createScene,          // 10 truck
};

}  // namespace

LevelFactory levelFactory(int vehicle) {
    if (vehicle < 1 || vehicle > int(std::size(kLevels))) return nullptr;
    return kLevels[vehicle - 1];
}

}  // namespace levels
