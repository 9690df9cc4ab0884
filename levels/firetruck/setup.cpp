// Set-up and intro: the garage, the truck with every part the jobs touch, the jack, the five part
// popups, the tray and tools, the hint hands, the boy, the corner buttons and the level input.
#include <cstdio>
#include <vector>

#include "app/game_state.h"
#include "levels/firetruck/level.h"
#include "levels/firetruck/nodes.h"
#include "levels/kit/celebration.h"
#include "levels/kit/level_input.h"
#include "levels/kit/sound.h"
#include "levels/kit/step_call.h"

using namespace eng;

namespace firetruck {

// The position is used as given, so callers convert design points with D first. Width and height
// are scaled separately by the two fill factors, and the extra factor multiplies both.
Sprite* sprite(Node* parent, const std::string& file, Vec2 at, float factor, int z) {
    auto* s = Sprite::create(file);
    design::Scales fill = design::scales();
    s->setScale(fill.fillX * factor, fill.fillY * factor);
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}
Sprite* hiddenSprite(Node* parent, const std::string& file, Vec2 at, float factor) {
    auto* s = sprite(parent, file, at, factor);
    s->setVisible(false);
    return s;
}
Sprite* box(Node* parent, Vec2 at, float factor) { return hiddenSprite(parent, kBoxPicture, at, factor); }

ParticleSystem* particle(Node* parent, const std::string& file, Vec2 at) {
    design::Scales fill = design::scales();
    return kit::addParticle(parent, file, at, fill.fillX, fill.fillY);
}

// At scale 0 the children exist and keep their places, but nothing shows. They can be built long
// before their job, and opening the popup only has to scale the layer.
Layer* popupLayer(Node* parent) {
    auto* l = Layer::create();
    l->setScale(0);
    parent->addChild(l);
    return l;
}

}  // namespace firetruck

using namespace firetruck;

namespace {

constexpr float kBodyX = 508;     // the truck body's final x; parts drive in with their offset to it
constexpr float kStartX = 1500;   // where the truck waits off screen right

const char* const kPreloads[] = {
    "walking.mp3", "plate_Come.mp3", "genral_click.mp3", "11_tool_end.mp3", "intersect.mp3",
    "pop_up_open.mp3", "Yelm_PopUp_Close.mp3", "truck-idling-03.mp3", "Clock Treeing.mp3",
    "particaleEnd.mp3", "light_on.mp3", "TZ_Full_Screen.mp3", "welding.mp3", "item_dust.mp3",
    "towel.mp3", "NFF-clock-tick.mp3", "p9_caterpillar_zoom.mp3", "opening-door.mp3",
    "Vacuum Cleaner.mp3", "gas fill.mp3", "Slow-Writing.mp3", "electric.mp3", "brindoc shutter.mp3",
    "band_aid_pick_up.mp3", "cable_repair.mp3",
};

// Tap-hint points by arrowCome case (13 has three points of its own).
const Vec2 kTapPoints[23] = {
    {0, 0},     {633, 247}, {389, 593}, {492, 218}, {703, 598}, {687, 382}, {944, 356}, {954, 230},
    {869, 415}, {520, 415}, {862, 402}, {242, 104}, {863, 452}, {0, 0},     {515, 452}, {526, 402},
    {752, 376}, {236, 359}, {334, 576}, {674, 155}, {480, 150}, {217, 116}, {920, 230},
};
// The index is the hand's number, so entry 0 is a filler. The points stay in design space until
// buildHintsAndButtons converts them.
const Vec2 kTriplePoints[4] = {{0, 0}, {733, 392}, {630, 563}, {503, 527}};

}  // namespace

Scene* Fire_Truck::createScene() {
    auto* scene = Scene::create();
    scene->setScreenName("Fire_Truck");
    if (auto* layer = Fire_Truck::create()) scene->addChild(layer);
    return scene;
}

Fire_Truck* Fire_Truck::create() { return createWithInit<Fire_Truck>(); }

// A looping clip (the boy's steps, a work sound in the hand, the gas fill, the clock tick) is
// stopped by the level's own timed steps; when the scene is replaced first, only its id knows it.
Fire_Truck::~Fire_Truck() {
    // An id is -1 until its loop first starts, so the list may hold ids that never played. The
    // idling engine is absent because it is played once, not looped.
    kit::stopLoops({walkingId, weldingId, rubId, gasId, sparkId, pumpId, clockTickId});
}

bool Fire_Truck::init() {
    if (!Layer::init()) return false;
    kit::startRepairLevel(this, "FireTruckView");
    setTag(700);
    buildTruck();
    buildPopups();
    buildTools();
    buildHintsAndButtons();
    startIntro();
    // Input comes last because the touch handlers use the nodes built above without null checks; a
    // touch taken earlier would meet null pointers.
    registerInput();
    return true;
}

// Parts that drive in are collected in a list with their final places, and one loop at the end
// starts them all with the same wait and duration, so they arrive as one vehicle. A new part of
// the truck must go into that list or it stays behind. Parts that appear later are placed at their
// final point and hidden.
void Fire_Truck::buildTruck() {
    // The three backgrounds lie on the same spot. The second and third appear at 3 and 4 seconds,
    // each with a switch sound, so the garage lights up in two stages before the truck moves at 5.
    auto lampOn = [](Sprite* bg, float at) {
        bg->setVisible(false);
        bg->runAction(sequence({delay(at), show(), kit::playAction("light_on.mp3")}));
    };
    struct DriveIn { Node* node; Vec2 to; bool wheel; };
    std::vector<DriveIn> parts;
    // A truck part waits at x 1500 plus its offset to the body, in window units, and drives in.
    auto part = [&](const char* file, float x, float y, bool wheel = false) {
        // The offset is added after the conversion and so is not scaled. The front wheel, ending
        // at x 312, waits 312 - 508 = -196 window units from the converted x of 1500.
        Vec2 start = D(kStartX, y) + Vec2(x - kBodyX, 0);
        auto* s = sprite(this, file, start);
        parts.push_back({s, D(x, y), wheel});
        return s;
    };

    background1 = sprite(this, "1_f_yelm.png", D(512, 384));
    background2 = sprite(this, "2_f_yelm.png", D(512, 384));
    lampOn(background2, 3);
    background3 = sprite(this, "3_f_yelm.png", D(512, 384));
    lampOn(background3, 4);
    oldLadder = part("ladder_f_yelm.png", 652, 576);
    newLadder = hiddenSprite(this, "ladder-new_f_yelm.png", D(651, 599));
    jack = hiddenSprite(this, "jack_down_f_yelm.png", D(448, 169));

    auto& audio = AudioEngine::instance();
    idlingId = kit::playOnce("truck-idling-03.mp3");
    // The clip is started and paused at once, then resumed at 5 seconds when the truck sets off
    // and stopped at 8 when it arrives. These times must follow the 5 second wait and 3 second
    // move of the drive-in below.
    audio.pause(idlingId);
    after(5, [this] { AudioEngine::instance().resume(idlingId); });
    after(8, [this] { kit::stopSound(idlingId); });

    truckBody = part("fire-brigade-truck_f_yelm.png", 508, 389);
    wheel[1] = part("1_wheel_p_f_yelm.png", 312, 182, true);
    for (int n = 2; n <= 3; ++n) wheel[n] = sprite(this, "3_wheel_p_f_yelm.png", Vec2());
    // Wheel 2 waits 75 units right of 1500 and ends at 575 (8 units more than the body's offset).
    wheel[2]->setPosition(D(kStartX, 182) + Vec2(75, 0));
    parts.push_back({wheel[2], D(575, 182), true});
    wheel[3]->setPosition(D(kStartX, 182) + Vec2(708 - kBodyX, 0));
    parts.push_back({wheel[3], D(708, 182), true});
    cylinder = part("cylinder_f_yelm.png", 634, 378);
    flashingLight = part("flashing-light-off_f_yelm.png", 335, 569);
    siren = part("siren_f_yelm.png", 285, 557);
    // The first-aid box and the hose do not drive in. They sit hidden at their final places,
    // almost the same points as shutters 2 and 1, and are shown once the shutters have arrived.
    firstAidBox = hiddenSprite(this, "first-aid_f_yelm.png", D(468, 392));
    dirtyHose = hiddenSprite(this, "firehose-dirt_f_yelm.png", D(811, 396));
    for (int n = 1; n <= 2; ++n) shutter[n] = sprite(this, "shutter-ani_1_f_yelm.png", Vec2());
    const Vec2 shutterEnd[3] = {{}, {812, 397}, {466, 397}};
    for (int n = 1; n <= 2; ++n) {
        shutter[n]->setPosition(D(kStartX, shutterEnd[n].y) + Vec2(shutterEnd[n].x - kBodyX, 0));
        parts.push_back({shutter[n], D(shutterEnd[n].x, shutterEnd[n].y), false});
    }
    const Vec2 scratchEnd[3] = {{}, {499, 476}, {810, 349}};
    for (int n = 1; n <= 2; ++n) {
        // The joined file name is a temporary that lives until part returns, so passing its c_str
        // is valid here. Keeping that pointer for later would not be.
        scratch[n] = part(("scratch" + std::to_string(n) + "_f_yelm.png").c_str(), scratchEnd[n].x, scratchEnd[n].y);
    }
    truckDust = part("truck-dust_f_yelm.png", 507, 370);
    dustbin = sprite(this, "dustbin_f_yelm.png", D(-500, 109));
    brokenCone = part("cone-broken_f_yelm.png", 444, 226);
    newCone = hiddenSprite(this, "cone_new_f_yelm.png", D(444, 246));
    brokenWindow = part("window-broken_f_yelm.png", 263, 415);
    newWindow = hiddenSprite(this, "window-new_f_yelm.png", D(263, 434));
    // The jack waits off the left edge until 10 seconds, two seconds after the truck has stopped,
    // and then slides onto the screen.
    jackThumb = sprite(this, "panel-jack_f_yelm.png", D(-500, 86));
    jackProbe = box(this, D(115, 82));
    jackHandleDown = hiddenSprite(this, "jack-handle-down_f_yelm.png", D(547, 212));
    jackHandleUp = hiddenSprite(this, "jack-handle-up_f_yelm.png", D(561, 156));
    jackTargetBox = box(this, D(445, 166), 2);
    jackHandleTapBox = box(this, D(592, 246));
    jackLowerTapBox = box(this, D(627, 158));

    for (auto& p : parts) {
        Action* move = moveTo(3, p.to);
        // A wheel makes one full turn during the same 3 seconds as the move. Running both together
        // keeps it from spinning on after the truck has stopped.
        if (p.wheel) move = spawn({move, rotateBy(3, -360)});
        p.node->runAction(sequence({delay(5), move}));
    }
    for (Sprite* s : {firstAidBox, dirtyHose}) s->runAction(sequence({delay(8), show()}));
    jackThumb->runAction(sequence({delay(10), moveTo(1, D(142, 86))}));
}

// Pictures that open and close with a popup are its children. The pieces carried in the hand, the
// ladder shadows and the siren boxes are children of the level layer instead, so they do not scale
// with the popup and must be shown, moved or parked on their own.
void Fire_Truck::buildPopups() {
    auto frame = [](Layer* popup) {
        sprite(popup, "black-bg_f_yelm.png", D(512, 384));
        sprite(popup, "popup_f_yelm.png", D(512, 384));
    };
    auto name = [](const char* pattern, int n) {
        char buf[64];
        // The buffer holds 63 characters and a terminator, and a longer name would be cut short.
        // The text is returned as a string, so it outlives the buffer.
        std::snprintf(buf, sizeof buf, pattern, n);
        return std::string(buf);
    };

    lightPopup = popupLayer(this);
    frame(lightPopup);
    lightCloseUp = sprite(lightPopup, "flashing-light_yelm.png", D(510, 416));
    // These are where the fitted wires appear. The drop targets in buildTools are separate points
    // a little higher: wire 1 is shown at (382, 280) but dropped at (374, 310). Moving one table
    // calls for a look at the other.
    const Vec2 fitted[5] = {{}, {382, 280}, {644, 280}, {331, 280}, {698, 280}};
    for (int n = 1; n <= 4; ++n) fittedWire[n] = hiddenSprite(lightPopup, name("wire_use_%d_yelm.png", n), D(fitted[n].x, fitted[n].y));

    ladderPopup = popupLayer(this);
    frame(ladderPopup);
    ladderOutline = sprite(ladderPopup, "ladder-shadow_yelm.png", D(514, 376));
    finishedLadder = hiddenSprite(ladderPopup, "fire-brigade_yelm.png", D(514, 376));
    const Vec2 railThumbAt[3] = {{}, {524, 539}, {523, 528}};
    const Vec2 railShadowAt[3] = {{}, {512, 427}, {512, 323}};
    for (int n = 1; n <= 2; ++n) railThumb[n] = sprite(ladderPopup, name("long_%d_panel_yelm.png", n), D(railThumbAt[n].x, railThumbAt[n].y));
    // The rails wait at x 2000 and the rungs at 1200, both beyond the 1024 units of the design
    // width. The rails have z 3, above the other pieces of the layer left at 0.
    for (int n = 1; n <= 2; ++n) railUse[n] = sprite(this, name("long_%d_use_yelm.png", n), D(2000, railThumbAt[n].y), 1, 3);
    for (int n = 1; n <= 2; ++n) {
        railShadow[n] = hiddenSprite(this, name("long_%d_use_yelm.png", n), D(railShadowAt[n].x, railShadowAt[n].y));
        railShadow[n]->setOpacity(100);
    }
    for (int n = 1; n <= 9; ++n) rungThumb[n] = sprite(ladderPopup, name("%d_panel_yelm.png", n), D(rungThumbAt(n).x, rungThumbAt(n).y));
    for (int n = 1; n <= 9; ++n) rungUse[n] = sprite(this, name("%d_use_yelm.png", n), D(1200, rungThumbAt(n).y));
    for (int n = 1; n <= 9; ++n) {
        // The shadow is the rung's own in-hand picture, made faint and put at its final place.
        // Rung 1 is thus taken from (249, 222) and outlined at (216, 376); the places of all nine
        // share y 376.
        rungShadow[n] = hiddenSprite(this, name("%d_use_yelm.png", n), D(rungPlaceAt(n).x, rungPlaceAt(n).y));
        rungShadow[n]->setOpacity(50);
    }

    hosePopup = popupLayer(this);
    frame(hosePopup);
    // The clean hose is visible from the start along with the damage and the dust, so taking those
    // two away is enough to leave it clean.
    cleanHose = sprite(hosePopup, "fire-hose-clean_yelm.png", D(512, 380));
    hoseDamage = sprite(hosePopup, "fire-hose-broken_yelm.png", D(562, 481));
    hoseDust = sprite(hosePopup, "fire-hose-dust_yelm.png", D(512, 380));

    firstAidPopup = popupLayer(this);
    frame(firstAidPopup);
    closedBox = sprite(firstAidPopup, "closebox_yelm.png", D(512, 384));
    openBox = hiddenSprite(firstAidPopup, "open-box_yelm.png", D(512, 384));
    // These points repeat firstAidTargetAt, which places the drop boxes in buildTools. Change both
    // together, or an item's outline and the spot that accepts it drift apart.
    const Vec2 shadowAt[9] = {{}, {625, 269}, {487, 352}, {489, 254}, {603, 438}, {657, 438}, {374, 288}, {376, 462}, {489, 464}};
    for (int n = 1; n <= 8; ++n) firstAidShadow[n] = hiddenSprite(firstAidPopup, name("%d_firstAid_shadow_yelm.png", n), D(shadowAt[n].x, shadowAt[n].y));
    boxCap = sprite(firstAidPopup, "closebox-cap_yelm.png", D(514, 370));

    sirenPopup = popupLayer(this);
    frame(sirenPopup);
    sirenCloseUp = sprite(sirenPopup, "music_notes_yelm.png", D(512, 384));
    const Vec2 brokenAt[5] = {{}, {517, 402}, {717, 388}, {472, 397}, {343, 385}};
    const Vec2 joinedAt[5] = {{}, {340, 398}, {599, 374}, {683, 396}, {425, 377}};
    for (int n = 1; n <= 4; ++n) brokenSirenWire[n] = sprite(sirenPopup, name("wire-broken_%d_yelm.png", n), D(brokenAt[n].x, brokenAt[n].y));
    // The target and tap boxes belong to the level layer because touches are compared in its
    // space. A wire's two boxes lie far apart: wire 1 runs from x 608 leftwards to 255, wire 3
    // from 351 rightwards to 773.
    for (int n = 1; n <= 4; ++n) sirenTargetBox[n] = box(this, D(sirenTargetAt(n).x, sirenTargetAt(n).y));
    for (int n = 1; n <= 4; ++n) sirenTapBox[n] = box(this, D(sirenTapAt(n).x, sirenTapAt(n).y));
    for (int n = 1; n <= 4; ++n) joinedSirenWire[n] = hiddenSprite(sirenPopup, name("wire_join_%d_yelm.png", n), D(joinedAt[n].x, joinedAt[n].y));
}

// Nearly everything is created outside the screen, tray pieces at x -500 and most in-hand pieces
// at 1200, so that the steps only have to move them. The offsets added to -500 are each tool's
// place relative to the tray and must be kept when the tray comes in.
void Fire_Truck::buildTools() {
    auto name = [](const char* pattern, int n) {
        char buf[64];
        std::snprintf(buf, sizeof buf, pattern, n);
        return std::string(buf);
    };
    // The change rate picks the axis along which a bar fills: the rub bar changes in height only,
    // the gas bar in width only. Bar and frame are separate children of the layer, so whoever
    // moves one must move the other.
    auto bar = [this](const char* file, Vec2 at, Vec2 midpoint, Vec2 rate) {
        auto* pic = Sprite::create(file);
        auto* b = ProgressBar::create(pic);
        b->setType(ProgressBar::Type::Bar);
        b->setMidpoint(midpoint);
        b->setBarChangeRate(rate);
        b->setPercentage(0);
        b->setScale(design::scales().fillX, design::scales().fillY);
        b->setPosition(at);
        addChild(b);
        return b;
    };

    toolPlate = sprite(this, "tool-panel_yelm.png", D(-500, 98));
    rubBarFrame = sprite(this, "progress_bottom_f_yelm.png", D(1200, 384));
    rubBar = bar("progress_front_f_yelm.png", D(1200, 383), {1, 0}, {0, 1});

    newConeThumb = sprite(this, "panel-cone new_f_yelm.png", D(-500, 137) + Vec2(41, 0));
    newConeUse = sprite(this, "cone_new_f_yelm.png", D(1200, 280));
    coneTargetBox = box(this, D(444, 246), 0.1f);
    welderThumb = sprite(this, "panel-welding_f_yelm.png", D(-500, 98) + Vec2(15, 0));
    welderUse = sprite(this, "welding-tool_f_yelm.png", D(1200, 198));
    // The position now refers to a point 60% across and 90% up the picture, so moving the welder
    // places that point and not its centre.
    welderUse->setAnchorPoint({0.6f, 0.9f});
    // The flame is a child of the layer, not of the welder. It has to be moved along with the tool
    // and hidden separately when the tool is put down.
    weldingFlame = particle(this, "Terko_Flame.plist", D(55, 402));
    weldingFlame->setRotation(-140);
    weldingFlame->setVisible(false);
    glueThumb = sprite(this, "panel-glue_f_yelm.png", D(-500, 98) + Vec2(37, 0));
    frameGlue = hiddenSprite(this, "window-glue_f_yelm.png", D(264, 434));
    // The ring marks where the glue starts: it lies one unit from glueStartBox, the invisible box
    // made for that spot.
    glueRing = hiddenSprite(this, "round-indicator_yelm (1).png", D(233, 476));
    glueUse = sprite(this, "glue-use_f_yelm.png", D(1200, 198));
    windowBox = box(this, D(265, 433));
    glueStartBox = box(this, D(232, 475));
    newWindowThumb = sprite(this, "window-new_panrl_f_yelm.png", D(-500, 102) + Vec2(32, 0));
    newWindowUse = sprite(this, "window-new_f_yelm.png", D(-500, 98));
    newWindowProbe = box(this, D(75, 48));
    vacuumThumb = sprite(this, "black-dust-remove-tool-panel_f_yelm.png", D(-500, 118));
    vacuumUse = sprite(this, "black-dust-remove-tool_f_yelm.png", D(-500, 198));
    vacuumParticle = particle(this, "dryer_particle.plist", D(55, 402));
    vacuumParticle->setVisible(false);
    scratchThumb = sprite(this, "scratch-remover-panel_f_yelm.png", D(-500, 118));
    scratchSteam = particle(this, "ironSteam.plist", D(55, 402));
    scratchSteam->setVisible(false);
    scratchUse = sprite(this, "scratch-remover_f_yelm.png", D(-500, 198));

    const float wireThumbDx[5] = {0, -16, 23, 61, 98};
    const Vec2 wireTargetAt[5] = {{}, {374, 310}, {671, 302}, {306, 299}, {719, 307}};
    for (int n = 1; n <= 4; ++n) wireThumb[n] = sprite(this, name("wire_%d_yelm.png", n), Vec2());
    for (int n = 1; n <= 4; ++n) wireUse[n] = sprite(this, name("wire_use_%d_yelm.png", n), Vec2());
    for (int n = 1; n <= 4; ++n) wireTargetBox[n] = box(this, Vec2());
    for (int n = 1; n <= 4; ++n) {
        // Wire 1 waits at -500 - 16 and wire 4 at -500 + 98, so the four lie side by side.
        // wireHint takes a thumb at kPark as fitted; starting anywhere else makes all four count
        // as still to fit.
        wireThumb[n]->setPosition(D(-500, 107) + Vec2(wireThumbDx[n], 0));
        wireUse[n]->setPosition(D(1200, 107));
        wireTargetBox[n]->setPosition(D(wireTargetAt[n].x, wireTargetAt[n].y));
    }

    extinguisherPipe = sprite(this, "Fire-extinguisher-pipe_yelm.png", D(1200, 505));
    extinguisher = sprite(this, "Fire-extinguisher_yelm.png", D(1200, 280));
    // The start and stop boxes share a height and are 36 units apart, the stop box to the left.
    // The tap box above them is a separate, larger area.
    gasStartBox = box(this, D(903, 232));
    gasStopBox = box(this, D(867, 232));
    extinguisherTapBox = box(this, D(900, 359), 3);
    gasBarFrame = sprite(this, "progress_bottom copy_yelm.png", D(512, -700));
    gasBar = bar("progress_front copy_yelm.png", D(513, -700), {0, 1}, {1, 0});
    brushThumb = sprite(this, "brush_yelm.png", D(-500, 112) + Vec2(41, 0));
    brushUse = sprite(this, "brush_use_yelm.png", D(1200, 280));
    tapeThumb = sprite(this, "tape-panel_yelm.png", D(-500, 101) + Vec2(39, 0));
    tapeProbe = box(this, D(62.5f, 30.5f), 0.1f);
    const Vec2 tapeAt[4] = {{}, {681, 395}, {580, 562}, {451, 524}};
    for (int n = 1; n <= 3; ++n) tape[n] = hiddenSprite(this, name("tape-%d_yelm.png", n), D(tapeAt[n].x, tapeAt[n].y));

    clockPopup = popupLayer(this);
    clockBackdrop = sprite(clockPopup, "black-bg_f_yelm.png", D(512, 384));
    clockFace = sprite(clockPopup, "clock_yelm.png", D(512, 384), 1.5f);
    slowHand = sprite(clockPopup, "clock_red_yelm.png", D(512, 384), 1.5f);
    fastHand = sprite(clockPopup, "clockYellow_yelm.png", D(511, 372), 1.5f);
    // The fast hand turns about its lower edge, 60% across, and so sits at y 372, slightly below
    // the clock's centre at 384. The slow hand keeps its default anchor.
    fastHand->setAnchorPoint({0.6f, 0});
    clockCap = sprite(clockPopup, "clock_green_yelm.png", D(512, 384), 1.5f);

    // The x values are offsets from the tray, while firstAidTrayAt holds the arrived places. The
    // two differ by 146 throughout: item 1 waits at -500 + 40 and ends at 146 + 40 = 186.
    const Vec2 itemThumbAt[9] = {{}, {40, 132}, {38, 98}, {39, 102}, {36, 104}, {36, 104}, {32, 100}, {39, 131}, {39, 115}};
    for (int n = 1; n <= 8; ++n) firstAidThumb[n] = sprite(this, name("%d_firstAid_panel_yelm.png", n), Vec2());
    for (int n = 1; n <= 8; ++n) firstAidTargetBox[n] = box(this, Vec2(), 0.1f);
    for (int n = 1; n <= 8; ++n) firstAidUse[n] = sprite(this, name("%d_firstAid_Use_yelm.png", n), Vec2());
    for (int n = 1; n <= 8; ++n) {
        firstAidThumb[n]->setPosition(D(-500, itemThumbAt[n].y) + Vec2(itemThumbAt[n].x, 0));
        firstAidTargetBox[n]->setPosition(D(firstAidTargetAt(n).x, firstAidTargetAt(n).y));
        firstAidUse[n]->setPosition(D(1200, firstAidTargetAt(n).y));
    }

    airPumpThumb = sprite(this, "air-pump-panel_yelm.png", D(-500, 67));
    airPump = hiddenSprite(this, "air-pump_yelm.png", D(397, 146));
    pumpHandle = hiddenSprite(this, "air-pump1_yelm.png", D(418, 210));
    // The handle pivots a fifth of the way up its picture. Set the anchor before changing position
    // or angle by eye, as both refer to it.
    pumpHandle->setAnchorPoint({0.5f, 0.2f});
    pumpHandle->setRotation(-85);
    airPumpProbe = box(this, D(110.5f, 88));
    valveBox = box(this, D(337, 158));
    // The front of the dustbin waits at the same point as the dustbin made in buildTruck. The two
    // must travel together to line up.
    dustbinFront = sprite(this, "dustbin-front_f_yelm.png", D(-500, 109));
}

void Fire_Truck::buildHintsAndButtons() {
    dragHand = hiddenSprite(this, "hand_yelm.png", D(1200, 123));
    // The drag hand needs a z above the rails' 3, or it would pass behind a piece it is pointing
    // at.
    dragHand->setLocalZOrder(100);
    for (int n = 1; n <= 3; ++n) tapHand[n] = hiddenSprite(this, "hand_yelm.png", D(kPark.x, kPark.y));
    // The whole table is converted, including entries 0 and 13, which arrowCome never uses as
    // single points.
    for (int n = 0; n < 23; ++n) tapPoint[n] = D(kTapPoints[n].x, kTapPoints[n].y);
    for (int n = 1; n <= 3; ++n) triplePoint[n] = D(kTriplePoints[n].x, kTriplePoints[n].y);
    scratchRingPoint[1] = D(471, 485);
    scratchRingPoint[2] = D(823, 318);

    // The same three points as the tapes in buildTools, so each ring circles its tape. A tape
    // moved there needs its ring moved here.
    const Vec2 tapeRingAt[4] = {{}, {681, 395}, {580, 562}, {451, 524}};
    for (int n = 1; n <= 3; ++n)
        tapeRing[n] = hiddenSprite(this, "round-indicator_yelm.png", D(tapeRingAt[n].x, tapeRingAt[n].y), n == 1 ? 1.2f : 1.5f);
    // Unlike the tape rings, these are parked far away and get their place from scratchRingPoint
    // when RingIndicatorCome runs.
    for (int n = 1; n <= 2; ++n) scratchRing[n] = hiddenSprite(this, "round-indicator_yelm (1).png", D(kPark.x, kPark.y));

    boy = SkeletonNode::create("boy_2.json", "boy_2.atlas", 1);
    boy->setTimeScale(0.2f);
    boy->setAnimation(1, "happy", true);
    boy->setPosition(D(-500, 16));
    boy->setScale(0.8f * design::scales().fillX, 0.8f * design::scales().fillY);
    // He walks in between seconds 1 and 2, the span for which startIntro plays the footsteps.
    boy->runAction(sequence({delay(1), moveTo(1, D(125, 16))}));
    addChild(boy);
}

// The delays count from the creation of the level and mesh with actions started in the builders:
// the boy enters at 1, the lights come at 3 and 4, the truck drives from 5 to 8, the boy leaves
// after 8.5 and the jack arrives at 11. Shifting one event means shifting the sounds and hints
// tied to it.
void Fire_Truck::startIntro() {
    after(8.5f, [this] {
        // The negative scale mirrors him for the way out. The walk starts at 8.6 and lasts a
        // second; the steps stop at 9.1, halfway, when he is near x -187 and already out of view.
        boy->setScaleX(-0.8f);
        boy->runAction(sequence({delay(0.1f), moveTo(1, D(-500, 16))}));
    });
    // Both walks keep their loop in walkingId. The first must be stopped before the second starts
    // at 8.6, because the new id overwrites the old one and that loop could no longer be stopped.
    after(1, [this] { walkingId = kit::playLoop("walking.mp3"); });
    after(2, [this] { kit::stopSound(walkingId); });
    after(8.6f, [this] { walkingId = kit::playLoop("walking.mp3"); });
    after(9.1f, [this] { kit::stopSound(walkingId); });

    levelButton = sprite(this, "level_btn.png", D(58, 709));
    moreButton = sprite(this, "more_btn_plovik.png", D(139, 709));
    // The next button waits at y 1200, above the 768 units of the design height, until it is
    // brought down.
    nextButton = sprite(this, "next_btn.png", D(251, 1200));
    gameButton = sprite(this, "game_button_New.png", D(227, 704));
    gameButton->setScale(0.85f * design::scales().design);
    kit::placeMoreAndGameButtons(moreButton, gameButton);

    // Loading the clips during the intro spares the first play of each a wait in the middle of a
    // job.
    for (const char* file : kPreloads) AudioEngine::instance().preload(file);

    // The hint starts at 11.1, just after the jack has come to rest at (142, 86), so the hand sets
    // off from a tool that is already there.
    after(11, [this] { HandOneWay(1, 0.1f); });
    after(10.6f, [this] { sound("plate_Come.mp3"); });
}

void Fire_Truck::registerInput() {
    kit::addLevelInput(this, {[this](Touch* t) { return onTouchBegan(t); }, [this](Touch* t) { onTouchMoved(t); },
                              [this](Touch* t) { onTouchEnded(t); }, true});
}

// --- small effects shared by the handlers ------------------------------------------------------

void Fire_Truck::after(float d, std::function<void()> fn) { kit::callAfter(this, d, std::move(fn)); }

void Fire_Truck::sound(const char* file) { kit::playOnce(file); }

void Fire_Truck::click() { sound("genral_click.mp3"); }

// Bounding boxes are in the parent's space and touchPoint is in the layer's, so the test fits
// direct children of the layer; a popup's child matches only while the popup is unscaled and
// unmoved. Visibility is not checked: invisible boxes work because of this, but a hidden part also
// counts as hit, so the caller must test the state of the job too.
bool Fire_Truck::hit(Node* n) const { return n->getBoundingBox().containsPoint(touchPoint); }
