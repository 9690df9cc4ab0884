// Set-up and intro: garage lamps, the bus driving in, the boy, the interior and part popups, the
// tool plate with every tool, corner buttons, bars, hint hands, boxes, particles and input.
#include <cstdio>
#include <string>

#include "app/design.h"
#include "app/game_state.h"
#include "levels/bus/level.h"
#include "levels/kit/level_input.h"
#include "levels/kit/sound.h"

using namespace eng;

namespace {

// One picture with two uses: a visible, turning ring that marks a spot, and a hidden sprite such
// as tipProbe or targetBox that only lends its place and size.
const char* const kBox = "Indicator_use_zintu.png";

// Coordinates are design units, in which (512, 384) is the centre used by the full-size
// backgrounds.
Sprite* add(Node* parent, const std::string& file, float x, float y) {
    return design::sprite(parent, file.c_str(), x, y);
}
// For parts that a later step reveals. They are placed now, so showing one needs no position.
Sprite* hidden(Node* parent, const std::string& file, float x, float y) {
    auto* s = add(parent, file, x, y);
    s->setVisible(false);
    return s;
}
// A tool sprite with no place of its own: it starts at the layer's origin.
Sprite* tool(Node* parent, const std::string& file, bool visible, Vec2 anchor = Vec2(0.5f, 0.5f)) {
    // The anchor is the point of the picture that lies on the sprite's position, so it decides
    // which part of the tool follows the position given to it.
    auto* s = Sprite::create(file);
    s->setScale(design::scale());
    s->setAnchorPoint(anchor);
    s->setVisible(visible);
    parent->addChild(s);
    return s;
}
// Unlike a bare tool, a thumb is visible from the start. Callers keep it out of sight by place
// instead, with an x such as -1235, far left of the screen.
Sprite* thumb(Node* parent, const std::string& file, float offX, float offY) {
    auto* s = tool(parent, file, true);
    s->setPosition(design::at(offX, offY));
    return s;
}
// Scale 0 hides the whole layer with its children while it stays visible to the engine, so opening
// a popup means scaling it up, not calling show.
Layer* popup(Node* parent) {
    auto* l = Layer::create();
    l->setScale(0);
    parent->addChild(l);
    return l;
}
// One turn of 360 degrees in 3 seconds, 120 degrees a second. The rotation is relative, so
// repeating it carries on without a jump.
void spinForever(Node* n) { n->runAction(repeatForever(rotateBy(3.0f, 360))); }
// The pattern must hold exactly one %d. "light_%d_zintu.png" with 2 gives "light_2_zintu.png"; a
// result over 63 characters would be cut off and name no file.
std::string numbered(const char* pattern, int d) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, d);
    return buf;
}
// The change rate (0, 1) lets the picture grow along y only, and the midpoint's y of 0 fixes the
// lower edge, so the bar fills upwards from empty.
ProgressBar* bar(Node* parent, const char* picture, float x, float y) {
    auto* b = ProgressBar::create(Sprite::create(picture));
    b->setType(ProgressBar::Type::Bar);
    b->setMidpoint(Vec2(1, 0));
    b->setBarChangeRate(Vec2(0, 1));
    b->setPercentage(0);
    b->setScale(design::scale());
    b->setPosition(design::at(x, y));
    parent->addChild(b);
    return b;
}
// Parked and hidden until a job needs it. Release returns the sparks to the same parking place, so
// both the flag and the position must be set to show one.
ParticleSystem* parkedParticle(Node* parent, const char* file) {
    auto* p = ParticleSystem::create(file);
    p->setPosition(design::kPark);
    p->setScale(design::scale());
    p->setVisible(false);
    parent->addChild(p);
    return p;
}

// Loaded at the end of init, so that the first use of a clip in play does not wait for the file.
const char* const kPreloads[] = {
    "pick_up_tool.mp3", "put_price.mp3", "light_on.mp3", "cable_repair.mp3", "cleaningSpray.mp3",
    "drop_oil 2.mp3", "welding 4.mp3", "airBlowerWorks 2.mp3", "cream_squeez.mp3", "spray.mp3",
    "vacuum.mp3", "hammer1.mp3", "Screw Fitting.mp3", "rubbing_cream.mp3", "hairDryerWorks.mp3",
    "towel.mp3", "dryer 2.mp3", "pop_up_open.mp3", "pop_up_close.mp3", "item_dust 11.mp3",
    "water pouring sound.mp3", "tool_come.mp3", "tool_back.mp3", "tool_back_to_place.mp3",
    "ParticleSound.mp3", "you_have_got_skills.mp3", "excellent.mp3", "beautiful.mp3", "wonderful.mp3",
    "great.mp3", "fantastic.mp3", "welldone.mp3", "amazing.mp3", "you_are_very_telented.mp3",
    "awesome.mp3", "perfect.mp3", "cheer.mp3",
};

}  // namespace

// If the layer cannot be created the caller still gets a scene, only an empty one.
Scene* busView::createScene() {
    auto* scene = Scene::create();
    scene->setScreenName("busView");
    if (auto* layer = busView::create()) scene->addChild(layer);
    return scene;
}

busView* busView::create() { return createWithInit<busView>(); }

// A looping work sound (pouring, the picker, the wire join) must not outlive the level when its
// scene is replaced mid-job: its id lives only here.
busView::~busView() {
    kit::stopLoops({workSoundId});
}

// The order of the builders is also the drawing order: children added later to the same parent lie
// on top. Tools therefore cover the popups, and the hint hands cover the tools. Moving a call
// changes what hides what.
bool busView::init() {
    if (!Layer::init()) return false;
    kit::startRepairLevel(this, "busView");
    setTag(600);
    buildGarageAndBus();
    buildInterior();
    buildCircuitPopup();
    buildGearBoxPopup();
    buildFmPopups();
    buildAcPopups();
    buildTools();
    buildButtonsBarsAndHands();
    // Comes after the builders because the touch handlers use the sprites without null checks.
    registerInput();
    for (const char* s : kPreloads) AudioEngine::instance().preload(s);
    return true;
}

// The intro runs on separate delays that must stay in step. Lamps come on at 2 s and the main
// light at 3 s; the bus drives from 3 to 4 s and gives way to its parts at 4.5 s; the boy leaves
// from 6 to 7 s while the nozzle arrives.
void busView::buildGarageAndBus() {
    background2 = add(this, "background_2_zintu.png", 512, 384);
    dustbinBack = add(this, "dustbin_back_zintu.png", -1200, 100);
    // Orders 1 and 2 lift the bin above sprites of order 0, wherever they sit in the tree, with
    // the front drawn over the back.
    dustbinBack->setGlobalZOrder(1);
    dustbinFront = add(this, "dustbin_front_zintu.png", -1200, 100);
    dustbinFront->setGlobalZOrder(2);

    // Entry 0 is a blank, so the table shares the numbering from 1 of the level's rows.
    const Vec2 lamp[5] = {{}, {34.25f, 333.60f}, {216.34f, 340.80f}, {976.23f, 330.00f}, {793.24f, 337.20f}};
    // loopIndex is a member shared by many loops, not a local. After this loop it is 5, so nothing
    // later may rely on its value.
    for (loopIndex = 1; loopIndex <= 4; ++loopIndex)
        light[loopIndex] = hidden(this, numbered("light_%d_zintu.png", loopIndex), 0, 0);
    for (int i = 1; i <= 4; ++i) light[i]->setPosition(design::at(lamp[i].x, lamp[i].y));
    // The four lamps light at the same moment, so just this one carries the sound; otherwise it
    // would play four times at once.
    light[1]->runAction(sequence({delay(2.0f), spawn({show(), kit::playAction("light_on.mp3")})}));
    for (int i = 2; i <= 4; ++i) light[i]->runAction(sequence({delay(2.0f), show()}));
    mainLight = hidden(this, "main_light_zintu.png", 549.86f, 447.60f);
    mainLight->runAction(sequence({delay(3.0f), spawn({show(), kit::playAction("light_on.mp3")})}));

    busSkeleton = SkeletonNode::create("bus.json", "bus.atlas");
    busSkeleton->setPosition(design::at(1500, 500));
    busSkeleton->setScale(design::fx());
    // The wheel animation loops for as long as the skeleton lives, at half speed through the time
    // scale. The drive across the floor is a separate action.
    busSkeleton->setAnimation(0, "wheel_animation", true);
    busSkeleton->setTimeScale(0.5f);
    addChild(busSkeleton);
    // Arrives at 3 + 1 = 4 s, stands for half a second and hides at 4.5 s, exactly when
    // busBodyLayer appears. Change one delay and the bus either vanishes or shows twice.
    busSkeleton->runAction(sequence({delay(3.0f), moveTo(1.0f, design::at(150, 500)), delay(0.5f), hide()}));

    busBodyLayer = Layer::create();
    busBodyLayer->setVisible(false);
    addChild(busBodyLayer);
    // The wheel parts are added before the body picture, which therefore covers their upper edges
    // where they overlap.
    wheelFrontDowen = add(busBodyLayer, "wheel_front_dowen_zintu.png", 270, 204);
    wheelBackDowen = add(busBodyLayer, "wheel_back_dowen_zintu.png", 720, 210);
    // This wheel waits off screen at x -1200. It is dragged itself, with no thumb, so release
    // passes nullptr for one.
    wheelFront = add(busBodyLayer, "wheel_front_zintu.png", -1200, 60);
    wheelDirt = add(busBodyLayer, "wheel_dirt_zintu.png", 270, 170);
    wheelScrew = add(busBodyLayer, "wheel_screw_zintu.png", 270, 170);
    wheelBack = add(busBodyLayer, "wheel_back_zintu.png", 720, 170);
    busBoddy2 = add(busBodyLayer, "bus_boddy_2_zintu.png", 520, 307);
    busBoddyOpenPart = add(busBodyLayer, "bus_boddy_open_part_zintu.png", 845.52f, 207.60f);
    // Already at its final place, but invisible until something scales it up.
    busBoddyOpenPart->setScale(0);
    for (loopIndex = 1; loopIndex <= 2; ++loopIndex) oilDrop[loopIndex] = hidden(busBodyLayer, "oil-drop_zintu.png", 0, 0);
    for (loopIndex = 1; loopIndex <= 2; ++loopIndex) {
        oilDropRing[loopIndex] = hidden(busBodyLayer, kBox, 0, 0);
        // Half size, as the two oil points are just 30 units apart, at x 280 and x 250.
        oilDropRing[loopIndex]->setScale(design::scale() * 0.5f);
    }
    // Each ring shares the point of its drop, so the two pairs of positions must be changed
    // together.
    oilDrop[1]->setPosition(design::at(280, 200));
    oilDrop[2]->setPosition(design::at(250, 200));
    oilDropRing[1]->setPosition(design::at(280, 200));
    oilDropRing[2]->setPosition(design::at(250, 200));
    for (loopIndex = 1; loopIndex <= 2; ++loopIndex) spinForever(oilDropRing[loopIndex]);
    // Waits 4.5 s, the total of the bus skeleton's 3 + 1 + 0.5.
    busBodyLayer->runAction(sequence({delay(4.5f), show()}));

    boySkeleton = SkeletonNode::create("boy_2.json", "boy_2.atlas");
    boySkeleton->setPosition(design::at(-1200, 5));
    boySkeleton->setAnimation(0, "happy", true);
    boySkeleton->setTimeScale(0.5f);
    addChild(boySkeleton);
    // In from 0.5 to 1.5 s, then a wait of 4.5 s, and out from 6 to 7 s.
    boySkeleton->runAction(sequence({delay(0.5f), moveTo(1.0f, design::at(150, 5)), delay(4.5f),
                                     moveTo(1.0f, design::at(-1200, 5))}));
}

// Old and new versions of a part are stacked on one point, the new one hidden, so a repair can
// swap them by visibility alone. The broken and the new gear lever both stand at (708, 82), for
// example.
void busView::buildInterior() {
    insidePopup = popup(this);
    add(insidePopup, "bas_bg_insied_zintu.png", 512, 384);
    steering = add(insidePopup, "steering_zintu.png", 575, 334);
    steeringGlue = add(insidePopup, "steering_glue_zintu.png", 575, 340);
    // Transparent rather than hidden, so the glue can be faded in; calling show alone would reveal
    // nothing.
    steeringGlue->setOpacity(0);
    steeringCover = hidden(insidePopup, "steering_cover_zintu.png", 575, 334);
    steeringFront = add(insidePopup, "steering_front_zintu.png", 575, 340);
    screw22 = add(insidePopup, "screw_2_2_zintu.png", 533, 345);
    screw12 = hidden(insidePopup, "screw_1_2_zintu.png", 533, 345);
    steeringHorn = add(insidePopup, "steering_horn_thumb_zintu.png", 542, 362);
    // The same tilt is given to steeringHornUse in buildTools, so the dragged horn matches the
    // fitted one.
    steeringHorn->setRotation(-15);
    steeringDirt = add(insidePopup, "steering_dirt_zintu.png", 572, 298);
    breckGare = add(insidePopup, "breck_gare_zintu.png", 708, 82);
    gare = hidden(insidePopup, "gare_zintu.png", 708, 82);
    gpsCarBoxMap = add(insidePopup, "gps_car_box_map_zintu.png", 900, 330);
    gpsCarBox1 = add(insidePopup, "gps_car_box_1_zintu.png", 900, 330);
    // The new glass lies beneath the two cracked panes added next, and stays hidden while they are
    // in place.
    newGlass = hidden(insidePopup, "new_glass_zintu.png", 900, 330);
    for (loopIndex = 1; loopIndex <= 2; ++loopIndex)
        crackGlass[loopIndex] = add(insidePopup, numbered("crack_glass_%d_zintu.png", loopIndex), 0, 0);
    crackGlass[1]->setPosition(design::at(933, 331));
    crackGlass[2]->setPosition(design::at(860, 339));
    blackWireHol = add(insidePopup, "black_wire_hol_zintu.png", 1003, 288);
    blackWire2 = add(insidePopup, "black_wire_2_zintu.png", 990, 345);
    // The second wire picture starts at scale 0 on the point of the first, so it must be scaled,
    // not just shown.
    blackWire2->setScale(0);
    blackWire1 = add(insidePopup, "black_wire_1_zintu.png", 990, 345);
    smallAc = add(insidePopup, "small_ac_zintu.png", 900, 235);
    smallAcDust = add(insidePopup, "small_ac_dust_zintu.png", 900, 235);
    musicRepairSmall = add(insidePopup, "music_repair_small_zintu.png", 900, 150);
}

void busView::buildCircuitPopup() {
    circuitPopup = popup(this);
    add(circuitPopup, "popup_back_zintu.png", 512, 384);
    add(circuitPopup, "popup_zintu.png", 512, 384);
    add(circuitPopup, "popup_green_chip_zintu.png", 512, 384);
    // Each wire: its socket, then three pictures on one point, the first one shown.
    auto wire = [this](Row<Sprite, 3>& row, const char* socket, const char* pattern, float x, float y) {
        // The socket goes in first, so it lies under the three wire pictures.
        add(circuitPopup, socket, x, y);
        for (loopIndex = 1; loopIndex <= 3; ++loopIndex) row[loopIndex] = hidden(circuitPopup, numbered(pattern, loopIndex), 0, 0);
        for (int i = 1; i <= 3; ++i) row[i]->setPosition(design::at(x, y));
        // hidden() left the three pictures off; the first is the state the wire starts in.
        row[1]->setVisible(true);
    };
    wire(pinkWire, "pink_wire_hol_zintu.png", "pink_wire_%d_zintu.png", 470, 155);
    wire(yellowWire, "yellow_wire_holl_zintu.png", "yellow_wire_%d_zintu.png", 255, 330);
    wire(redWire, "red_wire_hol_zintu.png", "red_wire_%d_zintu.png", 740, 405);
    // Three weld points numbered from 1. The rings spin even while hidden, so showing one needs no
    // new action.
    const Vec2 spot[4] = {{}, {172, 419}, {582, 174}, {656, 278}};
    for (loopIndex = 1; loopIndex <= 3; ++loopIndex) weldSpot[loopIndex] = hidden(circuitPopup, kBox, 0, 0);
    for (int i = 1; i <= 3; ++i) weldSpot[i]->setPosition(design::at(spot[i].x, spot[i].y));
    for (loopIndex = 1; loopIndex <= 3; ++loopIndex) spinForever(weldSpot[loopIndex]);
    const float lampY[4] = {0, 480, 380, 280};
    // Lit and unlit lamps share a point, and both are visible. The unlit ones are added after and
    // cover the lit ones, so hiding an unlit lamp is enough to light it.
    for (loopIndex = 1; loopIndex <= 3; ++loopIndex) lightOn[loopIndex] = add(circuitPopup, "light_on_zintu.png", 512, lampY[loopIndex]);
    for (loopIndex = 1; loopIndex <= 3; ++loopIndex) lightOff[loopIndex] = add(circuitPopup, "light_off_zintu.png", 512, lampY[loopIndex]);
    // Added last in this popup, so the dust lies over the chip, the wires and the lamps.
    chipDust = add(circuitPopup, "chip_dust_zintu.png", 512, 384);
}

// Built from the inside out: box, lever, fixed wires, old pieces, then the closed lid over them,
// and the screws on top of the lid. Adding the lid earlier would leave the wires in view from the
// start.
void busView::buildGearBoxPopup() {
    gearBoxPopup = popup(this);
    add(gearBoxPopup, "popup_back_zintu.png", 512, 384);
    add(gearBoxPopup, "popup_zintu.png", 512, 384);
    add(gearBoxPopup, "gar_box_zintu.png", 512, 384);
    add(gearBoxPopup, "gar_box_up_zintu.png", 512, 384);
    gare1 = add(gearBoxPopup, "gare_1_zintu.png", 578, 470);
    wireFixGreen = hidden(gearBoxPopup, "wire_fix_green_zintu.png", 384, 457);
    wireFixRed = hidden(gearBoxPopup, "wire_fix_red_zintu.png", 380, 385);
    wireFixYellow = hidden(gearBoxPopup, "wire_fix_yellow_zintu.png", 382, 313);
    // Two pieces for each wire: 1 and 2 green, 3 and 4 red, 5 and 6 yellow. Names and places are
    // matched by index, so oldWire[3] is red_1 at (425, 396).
    const char* const pieces[7] = {"", "green_1_zintu.png", "green_2_zintu.png", "red_1_zintu.png",
                                   "red_2_zintu.png", "yellow_1_zintu.png", "yellow_2_zintu.png"};
    const Vec2 piecePlace[7] = {{}, {435, 466}, {312, 446}, {425, 396}, {325, 376}, {443, 307}, {350, 318}};
    for (int i = 1; i <= 6; ++i) oldWire[i] = add(gearBoxPopup, pieces[i], piecePlace[i].x, piecePlace[i].y);
    garBoxClose = add(gearBoxPopup, "gar_box_close_zintu.png", 512, 384);
    garBoxOpen = hidden(gearBoxPopup, "gar_box_open_zintu.png", 100, 390);
    const Vec2 s[5] = {{}, {219.04213f, 529.200378f}, {216.337906f, 196.800217f}, {811.2677f, 195.60022f},
                       {812.169128f, 530.400391f}};
    // The rings sit about 20 units above the screws: ring 1 is at y 550 and its screw at about
    // 529.
    const Vec2 ring[5] = {{}, {219, 550}, {216, 215}, {811, 215}, {812, 550}};
    for (loopIndex = 1; loopIndex <= 4; ++loopIndex) screw11[loopIndex] = add(gearBoxPopup, "screw_1_1_zintu.png", 0, 0);
    for (loopIndex = 1; loopIndex <= 4; ++loopIndex) screw[loopIndex] = hidden(gearBoxPopup, "screw_zintu.png", 0, 0);
    for (loopIndex = 1; loopIndex <= 4; ++loopIndex) gearScrewRing[loopIndex] = hidden(gearBoxPopup, kBox, 0, 0);
    // The old screw and its replacement share one point, so a swap does not move the screw.
    for (int k = 1; k <= 4; ++k) {
        screw11[k]->setPosition(design::at(s[k].x, s[k].y));
        screw[k]->setPosition(design::at(s[k].x, s[k].y));
        gearScrewRing[k]->setPosition(design::at(ring[k].x, ring[k].y));
    }
    for (loopIndex = 1; loopIndex <= 4; ++loopIndex) spinForever(gearScrewRing[loopIndex]);
}

void busView::buildFmPopups() {
    fmPopup = popup(this);
    add(fmPopup, "popup_back_zintu.png", 512, 384);
    add(fmPopup, "popup_zintu.png", 512, 384);
    add(fmPopup, "fm_popup_zintu.png", 512, 384);
    musicAni = hidden(fmPopup, "music-ani.png", 517, 475);
    wireFix = add(fmPopup, "wire_fix_zintu.png", 741, 301);
    // The broken wire covers the repaired one on the same point, and the round knob, added next,
    // covers part of that area.
    breckWire = add(fmPopup, "breck_wire_zintu.png", 741, 301);
    fmRound = add(fmPopup, "fm_round_zintu.png", 740, 320);
    shaleNew = hidden(fmPopup, "shale_new_zintu.png", 520, 265);
    // The dirty piece lies over its hidden replacement at (520, 265). Release can fly it back
    // without a thumb, as it is dragged itself.
    shaleDirt = add(fmPopup, "shale_dirt_zintu.png", 520, 265);
    closePart = add(fmPopup, "close_part_zintu.png", 515, 272);

    wireJoinPopup = popup(this);
    add(wireJoinPopup, "popup_back_zintu.png", 512, 384);
    add(wireJoinPopup, "popup_zintu.png", 512, 384);
    add(wireJoinPopup, "red_box_zintu.png", 500, 540);
    add(wireJoinPopup, "green_box_zintu.png", 500, 384);
    add(wireJoinPopup, "blue_box_zintu.png", 500, 210);
    const char* const ends[7] = {"", "left_red_wire_zintu.png", "right_red_wire_zintu.png",
                                 "right_green_wire_zintu.png", "left_green_wire_zintu.png",
                                 "left_blue_wire_zintu.png", "right_blue_wire_zintu.png"};
    // Odd wires start on the left side and even ones on the right, whatever the file names say; go
    // by these places when matching a wire to its target.
    const Vec2 endAt[7] = {{}, {222.647781f, 516.000366f}, {833.802917f, 259.200256f}, {229.859055f, 238.800232f},
                           {813.971863f, 430.800354f}, {201.915375f, 394.800323f}, {780.619812f, 561.600403f}};
    // Targets come in pairs, one on each side of a coloured box: 1 and 2 on the red box near y
    // 540, 3 and 4 on the green, 5 and 6 on the blue.
    const Vec2 targetAt[7] = {{}, {444, 538}, {560, 538}, {444, 382}, {560, 382}, {444, 208}, {560, 208}};
    const char* const fixed[7] = {"", "left_red_wire_fix_zintu.png", "right_red_wire_fix_zintu.png",
                                  "left_green_wire_fix_zintu.png", "right_green_wire_fix_zintu.png",
                                  "left_blue_wire_fix_zintu.png", "right_blue_wire_fix_zintu.png"};
    const Vec2 fixedAt[7] = {{}, {296.563293f, 547.200378f}, {716.619812f, 352.800293f}, {295.661896f, 277.200256f},
                             {730.14093f, 400.800323f}, {289.35202f, 321.600281f}, {713.01416f, 400.800323f}};
    for (int k = 1; k <= 6; ++k) wireEnd[k] = add(wireJoinPopup, ends[k], endAt[k].x, endAt[k].y);
    // The hidden probe begins on its wire's loose end. It is the node that release flies back, so
    // the two must start together.
    for (int k = 1; k <= 6; ++k) wireProbe[k] = hidden(wireJoinPopup, kBox, endAt[k].x, endAt[k].y);
    for (int k = 1; k <= 6; ++k) {
        wireTarget[k] = hidden(wireJoinPopup, kBox, targetAt[k].x, targetAt[k].y);
        spinForever(wireTarget[k]);
    }
    // The joined wire pictures use the same numbering as the ends, with places of their own
    // because the joined shape is longer.
    for (int k = 1; k <= 6; ++k) wireEndFix[k] = hidden(wireJoinPopup, fixed[k], fixedAt[k].x, fixedAt[k].y);
}

void busView::buildAcPopups() {
    acPopup = popup(this);
    add(acPopup, "popup_back_zintu.png", 512, 384);
    add(acPopup, "popup_zintu.png", 512, 384);
    add(acPopup, "ac_popup_zintu.png", 512, 384);
    acNetFitted = hidden(acPopup, "2_zintu.png", 512, 384);
    ac1 = add(acPopup, "ac_1_zintu.png", 512, 384);
    acPopupFront = add(acPopup, "ac_popup_front_zintu.png", 512, 384);
    // One table serves the old screws, the new screws and the rings, so here, unlike on the gear
    // box, the ring is centred on the screw.
    const Vec2 s[5] = {{}, {161, 534}, {253, 200}, {773, 204}, {862, 531}};
    for (int k = 1; k <= 4; ++k) screw21[k] = add(acPopup, "screw_2_1_zintu.png", s[k].x, s[k].y);
    for (int k = 1; k <= 4; ++k) screw13[k] = hidden(acPopup, "screw_1_3_zintu.png", s[k].x, s[k].y);
    for (int k = 1; k <= 4; ++k) {
        acScrewMarker[k] = hidden(acPopup, kBox, s[k].x, s[k].y);
        spinForever(acScrewMarker[k]);
    }
    acDirt = add(acPopup, "ac_dirt_zintu.png", 475, 375);

    // Not made with popup(): this layer keeps its full scale and is hidden by its flag, so it has
    // to be shown rather than scaled up from 0.
    acNetPopup = Layer::create();
    acNetPopup->setVisible(false);
    addChild(acNetPopup);
    add(acNetPopup, "popup_back_zintu.png", 512, 384);
    add(acNetPopup, "popup_zintu.png", 512, 384);
    acNetBigSize = add(acNetPopup, "ac_net_big_size_zintu.png", 512, 384);
    waterDrop = add(acNetPopup, "water_drop_zintu.png", 512, 384);
    // The water and the wet dirt start transparent, while the dry dirt below is opaque from the
    // start. Jobs on the net can thus fade one layer against another.
    waterDrop->setOpacity(0);
    acNetWaterDirt = add(acNetPopup, "ac_net_water_dirt_zintu.png", 512, 384);
    acNetWaterDirt->setOpacity(0);
    acNetGroverDirt = add(acNetPopup, "ac_net_grover_dirt_zintu.png", 512, 384);
}

// Most tools are a pair: a visible thumb waiting off screen and a hidden use sprite that is
// dragged in its place. A use sprite gets its position when it is picked.
void busView::buildTools() {
    toolPlate = thumb(this, "tool_plate_zintu.png", -1200, 65);
    // Replaces the scale set by thumb(), so the 0.75 must include design::scale() again.
    toolPlate->setScale(design::scale() * 0.75f);
    petrolNozzle = thumb(this, "Petrol_nozzle_zintu.png", -1200, 40);
    // The first tool brings itself in, with no step needed: it sets off at 6 s, arrives at 7 s,
    // and the call then starts hint 0. As the call is last in the sequence, the hand cannot point
    // at an empty place.
    petrolNozzle->runAction(sequence({delay(6.0f), spawn({moveTo(1.0f, design::at(85, 40)), kit::playAction("tool_come.mp3")}),
                                      call([this] { HandOneWay(0); })}));
    // The anchor lies a quarter of the way in from the left and near the top, so that point of the
    // nozzle sits on the sprite's position.
    petrolNozzleUse = tool(this, "Petrol_nozzle_use_zintu.png", false, Vec2(0.25f, 0.9f));
    oilThumb = thumb(this, "oil_thumb_zintu.png", -1235, 100);
    oilUse = tool(this, "oil_use_zintu.png", false);
    wrenchThumb = thumb(this, "wrench_thumb_zintu.png", -1235, 70);
    wrenchUse = tool(this, "wrench_use_zintu.png", false, Vec2(0.25f, 0.75f));
    wheelScrewThumb = thumb(this, "screw_thumb_2_zintu.png", -1235, 70);
    wheelScrewUse = tool(this, "screw_thumb_2_zintu.png", false);
    pickerToolThumb = thumb(this, "picker_tool_thumb_zintu.png", -1235, 70);
    pickerToolUse = tool(this, "picker_tool_use_zintu.png", false);
    screwdriverThumb = thumb(this, "screwdriver_thumb_zintu.png", -1235, 70);
    screwdriverUse = tool(this, "screwdriver_use_zintu.png", false);
    steeringThumb = thumb(this, "steering_thumb_zintu.png", -1235, 70);
    steeringNew1 = tool(this, "steering_new_1_zintu.png", false);
    steeringHornThumb = thumb(this, "steering_horn_thumb_zintu.png", -1235, 70);
    steeringHornUse = tool(this, "steering_horn_thumb_zintu.png", false);
    steeringHornUse->setRotation(-15);
    glueThumb = thumb(this, "glue_thumb_zintu.png", -1235, 70);
    glueUse = tool(this, "glue_use_zintu.png", false);
    steeringCoverThumb = thumb(this, "steering_cover_thumb_zintu.png", -1235, 70);
    steeringCoverUse = tool(this, "steering_cover_zintu.png", false);
    towelThumb = thumb(this, "towel_thumb_zintu.png", -1235, 70);
    towelUse1 = tool(this, "towel_use_1_zintu.png", false);
    weldingToolThumb = thumb(this, "welding_tool_thumb_zintu.png", -1235, 70);
    weldingToolUse = tool(this, "welding_tool_use_zintu.png", false, Vec2(0.35f, 0.85f));
    glassThumb = thumb(this, "glass_thumb_zintu.png", -1235, 70);
    newGlassUse = tool(this, "new_glass_zintu.png", false);
    // The three wire thumbs have no use sprite. The thumb itself is dragged and later flown back,
    // so it must not be hidden on a pick as other thumbs can be.
    greenWireThumb = thumb(this, "green_wire_thumb_zintu.png", -1235, 70);
    redWireThumb = thumb(this, "red_wire_thumb_zintu.png", -1235, 70);
    yellowWireThumb = thumb(this, "yellow_wire_thumb_zintu.png", -1235, 70);
    shaleThumb = thumb(this, "shale_thumb_zintu.png", -1235, 70);
    shaleNewUse = tool(this, "shale_new_zintu.png", false);
    fmRoundThumb = thumb(this, "fm_round_thumb_zintu.png", -1235, 70);
    fmRoundUse = tool(this, "fm_round_zintu.png", false);
    tissueThumb = thumb(this, "tissue_thumb_zintu.png", -1235, 100);
    tissueUse = tool(this, "tissue_use_zintu.png", false);
    groverThumb = thumb(this, "grover_thumb_zintu.png", -1235, 70);
    groverUse = tool(this, "grover_use_zintu.png", false);
    waterToolThumb1 = thumb(this, "water_tool_thumb1_zintu.png", -1235, 70);
    waterToolUse1 = tool(this, "water_tool_use_1_zintu.png", false, Vec2(0.75f, 0.5f));
    dryerThumb = thumb(this, "dryer_thumb_zintu.png", -1235, 70);
    dryerUse = tool(this, "dryer_use_zintu.png", false, Vec2(0.75f, 0.5f));
    // The air stream is a sprite of its own, not a child of the dryer, so it has to be moved and
    // hidden separately.
    dryerUseAir = tool(this, "dryer_use_air_zintu.png", false, Vec2(0.75f, 0.75f));
    acNetThumb = thumb(this, "ac_net_thumb_zintu.png", -1235, 70);
}

void busView::buildButtonsBarsAndHands() {
    moreButton = add(this, "more_btn_plovik.png", 139, 700);
    levelButton = add(this, "level_btn_plovik.png", 55, 700);
    // At y 1500 the button waits above the screen.
    nextButton = add(this, "next_btn_plovik.png", 225, 1500);
    gameButton = add(this, "game_button_New.png", 228.06f, 698.40f);
    gameButton->setScale(design::scale() * 0.85f);
    kit::placeMoreAndGameButtons(moreButton, gameButton);

    progressBottom = add(this, "progress_bottom_zintu.png", -500, 390);
    // The empty bar is laid over its background, and both start at (-500, 390). They have separate
    // positions and must be moved in together.
    rubBar = bar(this, "progress_front_zintu.png", -500, 390);
    fuelGauge = bar(this, "progress_back_zintu.png", 1500, 380);
    // Here the order is the reverse of the rub bar's: the picture is added after the gauge, so it
    // lies over the fill.
    progress = add(this, "progress_zintu.png", 1500, 380);

    // The hands are created after the tools so that they draw above them. Their place at (0, 0) is
    // a stand-by, set anew by each hint.
    dragHintHand = hidden(this, "hand_pointer_zintu.png", 0, 0);
    tapHintHand = hidden(this, "hand_pointer_zintu.png", 0, 0);
    tipProbe = hidden(this, kBox, 0, 0);
    // Centred on the front wheel, at the same (270, 170) as the wheel's dirt and screw pictures.
    targetBox = hidden(this, kBox, 270, 170);
    timerSprite = hidden(this, kBox, 0, 0);

    doneParticle = parkedParticle(this, "doneParticles.plist");
    dustBlowerParticle = parkedParticle(this, "dustBlower.plist");
    wireSparkParticle = parkedParticle(this, "Wire_Spark.plist");
}

// The lambdas hold a plain pointer to the level, so the input must not outlive it. The result of
// onTouchBegan is passed on, while the other two handlers return nothing.
void busView::registerInput() {
    kit::addLevelInput(this, {[this](Touch* t) { return onTouchBegan(t); }, [this](Touch* t) { onTouchMoved(t); },
                              [this](Touch* t) { onTouchEnded(t); }, false});
}
