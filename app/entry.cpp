#include "app/entry.h"

#include <memory>

#include "app/app_delegate.h"
#include "app/bridges.h"
#include "app/game_state.h"
#include "app/host_methods.h"
#include "screens/auto_repair.h"
#include "screens/level_grid.h"

namespace {
std::unique_ptr<AppDelegate> delegateOwner;
}  // namespace

void appHostEntry() {
    eng::log("main", eng::LogLevel::Debug, "appHostEntry: creating the application delegate");
    delegateOwner.reset();  // the old one unregisters before the new one registers
    delegateOwner = std::make_unique<AppDelegate>();
    host::declareHostMethods();
    host::registerRewardCallbacks();
}

void openGarageForVehicle(int vehicle) {
    if (vehicle < 1 || vehicle > levelgrid::kLevels) return;  // no thumbnail to pick
    // What a level-select pick does for this vehicle.
    eng::AudioEngine::instance().stopAll();
    LEVELNO = vehicle;
    whichVehicle = vehicle;
    Tellimax::showBannerAdsTop();
    Tellimax::showInterstitialAds();
    IconAd::hideIconad();
    Tellimax::hideRectangleBanner();
    levelgrid::raisePlayCount(vehicle);
    auto* director = eng::Director::getInstance();
    director->replaceStack(autoRepair::createScene());
    director->stepFrame();  // the hub is the running scene when this returns
}
