/*
 * Creates the garage sprites as children of the layer, one after another from fixed design
 * coordinates, and returns pointers to them. The order of the add calls is the drawing order, so
 * moving a line changes what covers what.
 */
#include "levels/kit/garage.h"

#include "app/design.h"
#include "levels/kit/level_input.h"

namespace kit {

GarageNodes buildGarage(eng::Node* layer, const std::string& suffix) {
    const design::Scales s = design::scales();
    auto add = [&](const std::string& name, float x, float y, bool visible = true) {
        return addSprite(layer, name + "_" + suffix + ".png", design::at(x, y), s.fillX, s.fillY, visible);
    };
    GarageNodes g;
    g.background = add("Garage_Bg", 512, 384);
    g.drum = add("Drump", 52.28f, 316.80f);
    g.stand = add("Stand", 941.97f, 321.60f);
    g.wheel = add("Wheel", 128.90f, 258.00f);
    g.pipeLight = add("Pipe_Light", 716.62f, 393.60f);
    g.darkOverlay = add("Transperant_Bg", 512, 384);
    const eng::Vec2 lamps[4] = {{36.96f, 334.80f}, {218.14f, 340.80f}, {978.93f, 328.80f}, {795.04f, 338.40f}};
    for (int i = 0; i < 4; ++i) {
        // File names count from 1 and the array from 0: i = 0 loads Small_Light_01_<suffix>.png.
        g.smallLights[i] = add("Small_Light_0" + std::to_string(i + 1), lamps[i].x, lamps[i].y, false);
        // Replaces the per-axis stretch that add() set, so a lamp keeps its proportions in a
        // window that is not 4:3.
        g.smallLights[i]->setScale(s.design);
    }
    g.bigLight = add("Big_Light", 555.27f, 438.00f, false);
    return g;
}

}  // namespace kit
