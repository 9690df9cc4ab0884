// A tool held while its touch is lost to the level: the back key's exit popup or a second
// finger's game button pushes a screen over the level and the finger lifts under it, or the
// system cancels the touch. The level gets a let-go all the same: the tool flies home and its
// working sound stops, and it can be picked again.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/sim_play.h"

namespace {

struct HeldTool {
    const char* level;
    int vehicle;
    const char* scene;
    const char* pick;   // the walkthrough's line that picks the tool: "down X Y"
    const char* work;   // where the tool works: "X Y"
    const char* sound;  // its working sound, looping while it is held
    const char* thumb;  // its thumbnail on the plate, shown again once it is home
};

const HeldTool kTools[] = {
    {"ambulance", 1, "AmbulanceView", "down 231.66 73.2", "454 67", "pour_water.mp3", "Water_Hose_Button_brellan.png"},
    {"icecreamvan", 7, "VanView", "down 232 126", "495 166", "pour_water.mp3", "water_hose_thumb_van.png"},
};

struct Loss {
    const char* name;
    std::string lines;  // from the tool held at its work point to the level running again
};

std::string lossLines(const Loss& loss, const HeldTool& t) {
    std::string s = loss.lines;
    for (size_t at; (at = s.find("WORK")) != std::string::npos;) s.replace(at, 4, t.work);
    return s;
}

const Loss kLosses[] = {
    {"exit popup", "key\nexpect scene Exit_PopUp_Ad_View within 0.1\nup WORK\nwait 0.5\ntap 600.59 278.4\n"},
    {"overlay", "finger 2\ntap 139 690\nexpect scene PlayArea_NewScreen within 0.1\nfinger 1\nup WORK\nwait 0.5\n"
                "finger 2\ntap 974 709\nfinger 1\n"},
    {"cancel", "cancel\n"},
};

TEST(LostTouch, TheHeldToolGoesHomeAndItsSoundStops) {
    for (const HeldTool& t : kTools) {
        for (const Loss& loss : kLosses) {
            SCOPED_TRACE(std::string(t.level) + ", " + loss.name);
            const std::string sound(t.sound), scene(t.scene);
            std::string script = testing_support::walkthroughUntil(t.level, t.pick);
            script += std::string(t.pick) + "\nexpect sound " + sound + " playing\nmoveto " + t.work + " 5\n";
            script += "expect picture " + std::string(t.thumb) + " hidden\n";
            script += lossLines(loss, t);
            script += "expect scene " + scene + " within 0.5\n";
            script += "expect sound " + sound + " stopped within 0.1\n";
            script += "expect picture " + std::string(t.thumb) + " visible within 2\n";
            // Home and ready: picked again, it works again.
            script += "wait 0.5\n" + std::string(t.pick) + "\nexpect sound " + sound + "\nexpect sound " + sound +
                      " playing\nup " + t.work + "\nexpect sound " + sound + " stopped within 0.1\n";
            const auto run = testing_support::playScript(script, t.vehicle);
            EXPECT_EQ(run.status, 0) << run.errors;
        }
    }
}

}  // namespace
