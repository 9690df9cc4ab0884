/*
 * Opens any screen by its name, for a caller that wants to go straight to it. Names come from two
 * places, the fixed table kShell and the level catalog, and openScreen looks through the catalog
 * first. The picked vehicle is handed over in globals, which must be set before a scene is created
 * because the scene may read them while it is being built.
 */
#include "screens/screen_index.h"

#include <algorithm>
#include <iterator>

#include "app/bridges.h"
#include "app/entry.h"
#include "app/game_state.h"
#include "app/tlx_native_jni.h"
#include "levels/catalog.h"
#include "screens/auto_repair.h"
#include "screens/exit_popup_ad_view.h"
#include "screens/level_screen.h"
#include "screens/level_screen_new.h"
#include "screens/level_screen_scroll_new.h"
#include "screens/loading_screen.h"
#include "screens/loading_screen_m.h"
#include "screens/main_screen.h"
#include "screens/play_area_new_screen.h"

namespace screens {

namespace {

// Replace makes the screen the only one on the stack, Push lays it over another scene, and Hub
// goes through openGarageForVehicle.
enum class How { Replace, Push, Hub };

struct Entry {
    const char* name;
    How how;
    // Null for the Hub entry, so it may be called only for Replace and Push.
    eng::Scene* (*create)();
};

// Loading_Screen::createScene returns a Loading_Screen*, and a pointer to such a function does not
// convert to the type of Entry::create. This wrapper returns the base type.
eng::Scene* loadingScreen() { return Loading_Screen::createScene(); }

// The shell's screens and the ones beside them; the levels come from the catalog.
constexpr Entry kShell[] = {
    {"Loading_ScreenM", How::Replace, &Loading_ScreenM::createScene},
    {"Main_Screen", How::Replace, &Main_Screen::createScene},
    {"LevelScreenScrollNew", How::Replace, &LevelScreenScrollNew::createScene},
    {"autoRepair", How::Hub, nullptr},
    {"PlayArea_NewScreen", How::Push, &PlayArea_NewScreen::createScene},
    {"Exit_PopUp_Ad_View", How::Push, &Exit_PopUp_Ad_View::scene},
    {"Loading_Screen", How::Replace, &loadingScreen},
    {"Level_Screen", How::Replace, &Level_Screen::createScene},
    {"Level_Screen_New", How::Replace, &Level_Screen_New::createScene},
    {"AdSponsor", How::Replace, &AdSponsor::createScene},
    {"TLXNativeJNI", How::Replace, &TLXNativeJNI::createScene},
};

// The vehicle picked last, as the hub's router leaves it when it opens the vehicle's level.
void pickVehicle(int vehicle) {
    LEVELNO = vehicle;
    whichVehicle = vehicle;
    whichVhicaleCall = vehicle;
}

void runAlone(eng::Scene* s) {
    auto* director = eng::Director::getInstance();
    director->replaceStack(s);
    director->stepFrame();  // the screen is the running scene when this returns
}

}  // namespace

// Built on the first call and kept: shell names in table order, then the levels. Counting starts
// at 1 and ends at the first number without a level, so vehicle numbers must have no gaps.
const std::vector<std::string>& screenNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Entry& e : kShell) out.push_back(e.name);
        for (int v = 1; levels::level(v); ++v) out.push_back(levels::level(v)->screen);
        return out;
    }();
    return names;
}

// Returns an empty string on success and otherwise the reason for the failure. A vehicle of 0
// means that none was given; a level name then supplies its own.
std::string openScreen(const std::string& name, int vehicle) {
    if (vehicle != 0 && !levels::level(vehicle)) return "there is no vehicle " + std::to_string(vehicle);
    for (int v = 1; const levels::Level* l = levels::level(v); ++v) {
        if (name != l->screen) continue;
        if (vehicle != 0 && vehicle != v)
            return name + " is vehicle " + std::to_string(v) + "'s level, not vehicle " + std::to_string(vehicle) + "'s";
        eng::AudioEngine::instance().stopAll();  // the hub's sounds end with it
        pickVehicle(v);
        runAlone(l->create());
        return "";
    }
    const auto e = std::find_if(std::begin(kShell), std::end(kShell), [&](const Entry& x) { return name == x.name; });
    if (e == std::end(kShell)) return "no screen is called " + name;
    switch (e->how) {
        case How::Hub:
            if (vehicle == 0) return name + " needs a vehicle: add --vehicle N";
            openGarageForVehicle(vehicle);
            return "";
        case How::Push: {
            if (vehicle != 0) {
                // With a vehicle, its level is opened first and becomes the scene underneath:
                // PlayArea_NewScreen with vehicle 3 runs level 3 and then pushes the grid over it.
                // Without one, the screen goes over whatever is running.
                if (std::string why = openScreen(levels::level(vehicle)->screen, vehicle); !why.empty()) return why;
            }
            auto* director = eng::Director::getInstance();
            director->pushScene(e->create());
            director->stepFrame();
            return "";
        }
        case How::Replace:
            // With no vehicle given, the globals keep the values they had.
            if (vehicle != 0) pickVehicle(vehicle);
            runAlone(e->create());
            return "";
    }
    // Each How value returns inside the switch; this line gives the path after it a return value.
    return "";
}

}  // namespace screens
