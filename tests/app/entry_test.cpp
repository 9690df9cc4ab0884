// The simulator's way in: launch, then the garage hub of a vehicle as a level-select pick opens it.
#include "app/entry.h"
#include "screens/auto_repair.h"
#include "tests/screens/shell_test_util.h"

using namespace shelltest;

namespace {

class EntryTest : public ShellTest {};

// Engine and game state start over for each vehicle, so a stack depth of 1 and the "New" flag must
// come from this pass and not from an earlier one.
TEST_F(EntryTest, OpensTheHubOfEachVehicleAfterTheLaunch) {
    const char* skeletons[] = {"ambulance.json", "fire_truck.json", "bus.json",  "car.json",     "sports_car.json",
                               "truck_towing_car.json", "icecream_van.json", "auto.json", "scooter.json", "truck.json"};
    // Vehicles count from 1 and the skeleton table from 0: vehicle 7 is checked against
    // skeletons[6], icecream_van.json.
    for (int v = 1; v <= 10; ++v) {
        SCOPED_TRACE(v);
        testing_support::freshEngine();
        resetGameState();
        appHostEntry();
        eng::Application::getInstance()->launch();
        openGarageForVehicle(v);
        EXPECT_EQ(runningName(), "autoRepair");
        EXPECT_EQ(director()->sceneStackDepth(), 1u);
        EXPECT_EQ(LEVELNO, v);
        EXPECT_EQ(whichVehicle, v);
        EXPECT_EQ(eng::Settings::instance().getInt("lv_" + std::to_string(v) + "_New"), 1);
        auto* hub = screen<autoRepair>();
        // Fatal checks, because the lines after them dereference the hub and its vehicle.
        ASSERT_NE(hub, nullptr);
        ASSERT_NE(hub->vehicle(), nullptr);
        EXPECT_EQ(hub->vehicle()->getSkeletonFile(), skeletons[v - 1]);
        EXPECT_TRUE(eng::AudioEngine::instance().isLoop(soundbg));  // the music is back
    }
}

TEST_F(EntryTest, ANumberOutsideTheGarageOpensNothing) {
    appHostEntry();
    eng::Application::getInstance()->launch();
    // 0 and 11 lie just outside the valid range of 1 to 10; -3 covers negatives.
    for (int v : {0, 11, -3}) {
        openGarageForVehicle(v);
        // A wrongly requested scene change gets a frame to take effect before the name is read.
        director()->stepFrame();
        EXPECT_EQ(runningName(), "Loading_ScreenM") << v;
    }
}

}  // namespace
