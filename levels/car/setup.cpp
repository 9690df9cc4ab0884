// Set-up and intro: every node of the level in its drawing order, the corner buttons, the sounds,
// the towed car's arrival and the listeners.
#include "app/game_state.h"
#include "levels/car/level.h"
#include "levels/car/nodes.h"
#include "levels/kit/level_input.h"
#include "levels/kit/sound.h"
#include "levels/kit/step_call.h"

using namespace eng;
using namespace car;

namespace car {

// Builds the whole level once and sets it going. init creates the nodes, starts the wheels
// turning, preloads the sounds and schedules step 1, whose plate call runs startIntro to bring in
// the cart and the crane. Nodes that enter later are parked about 1000 design units off the
// screen, hidden, or scaled to zero, and the step code slides, shows or grows them. Many share z
// 1, so the order of the add calls decides what covers what. The members filled here are the state
// shared with the touch and step handlers.
Sprite* add(Node* parent, const std::string& file, Vec2 at, Vec2 scale, int z, bool visible) {
    auto* s = Sprite::create(file);
    // The position is in the parent's own space: children of the layer get points from D, while
    // children of a panel, the furnace body or the clock get plain coordinates inside that node.
    s->setPosition(at);
    s->setScale(scale.x, scale.y);
    s->setVisible(visible);
    parent->addChild(s, z);
    return s;
}

// The two axes can differ, so art scaled this way stretches with the window; fill(0.8f) gives 80
// percent of the fill scale on both.
Vec2 fill(float k) {
    design::Scales f = design::scales();
    return Vec2(k * f.fillX, k * f.fillY);
}

// One factor for both axes, used where a picture must keep its proportions, such as the corner
// buttons and the particles.
float designScale() { return design::scales().design; }

}  // namespace car

namespace {

const char* const kPreloads[] = {
    "awesome.mp3", "amezing.mp3", "wonderful.mp3", "excellent_app 3.mp3", "beautiful.mp3", "perfect.mp3",
    "great.mp3", "welldone.mp3", "tool_comes in-1.mp3", "light_on copy.mp3", "pop_up_open 2 copy.mp3",
    "button_tap 2.mp3", "touch_.mp3", "trash.mp3", "Screw Fitting copy.mp3", "screw_putdown.mp3",
    "tools_picked.mp3", "you_are_very telented copy.mp3", "clocktick.mp3", "popup_close.mp3", "item_dust.mp3",
    "machine_button copy.mp3", "button.mp3", "select.mp3", "spray copy.mp3", "item_placed copy.mp3",
    "maker_pouring_sugar 2.mp3", "measuring-tape-sound.mp3", "Crane_Ovrim.mp3", "Loading_Cart_Ovrim.mp3",
    "Machine_Ovrim.mp3", "intersect_Ovrim.mp3", "cranelifSound.mp3", "Claping.mp3", "car_drive_loop_Ovrim.mp3",
};

// Entry 0 is a blank, so index d matches the number in the file name car_part_d. The same
// one-based habit runs through the other tables with an empty first entry.
const Vec2 kCarParts[18] = {{},         {726, 168}, {346, 272}, {356, 240}, {363, 237}, {497, 300},
                            {798, 164}, {654, 315}, {667, 250}, {787, 247}, {457, 283}, {505, 276},
                            {451, 274}, {475, 242}, {617, 237}, {344, 314}, {320, 153}, {726, 146}};

}  // namespace

Scene* Car_View::createScene() {
    auto* scene = Scene::create();
    scene->setScreenName("Car_View");
    // A layer that fails to initialise is left out, and the caller still gets a scene, only an
    // empty one.
    if (auto* layer = Car_View::create()) scene->addChild(layer);
    return scene;
}

Car_View* Car_View::create() { return createWithInit<Car_View>(); }

// A looping work sound whose id lives only here must not outlive the level when its scene is
// replaced mid-job (the exit popup's Yes).
Car_View::~Car_View() {
    // A new looping sound that keeps its id in a member belongs in this list too.
    kit::stopLoops(
        {cartSoundId, craneDriveId, wrenchSoundId, weldSoundId, machineSoundId, pourSoundId, spraySoundId});
}

bool Car_View::init() {
    if (!Layer::init()) return false;
    kit::startRepairLevel(this, "CarView");
    setTag(500);
    // The nodes must exist before the next lines, which place two of the buttons and run actions
    // on the cart wheels.
    buildScene();
    kit::placeMoreAndGameButtons(moreButton, gameButton);
    for (int i = 1; i <= 4; ++i) {
        // One full turn per second without end. Each wheel gets an action of its own, and the tag
        // lets the turn be stopped later while the wheel's slide goes on.
        Action* turn = repeatForever(rotateBy(1, -360));
        turn->setTag(kTurnTag);
        cartWheel[i]->runAction(turn);
    }
    auto& audio = AudioEngine::instance();
    for (const char* file : kPreloads) audio.preload(file);
    // The loop is started and paused right away, so startIntro only has to resume this id when the
    // cart is due.
    cartSoundId = pausedLoop("Loading_Cart_Ovrim.mp3");
    scheduleOnce([this](float dt) { ToolCome(dt); }, 2, "ToolCome");
    // ToolCome reads the counter when it fires, two seconds from now, so setting it after the
    // scheduling is early enough.
    stepCounter = 1;
    registerInput();
    return true;
}

void Car_View::buildScene() {
    // zero is for nodes that grow into view, f for art stretched to the window, and none for art
    // kept at its file size.
    const Vec2 f = fill(1), zero(0, 0), none(1, 1);
    const float ds = designScale();
    auto at = [](float x, float y) { return D(x, y); };
    auto bar = [this](const std::string& file, Vec2 pos, Vec2 mid) {
        auto* b = ProgressBar::create(Sprite::create(file));
        b->setType(ProgressBar::Type::Bar);
        b->setMidpoint(mid);
        // Only the height follows the percentage, and the midpoint's y chooses the end it fills
        // from: the moulds pass 1 and rubBar passes 0, so they fill from opposite ends. z 2 keeps
        // a bar above the z 1 picture it covers.
        b->setBarChangeRate(Vec2(0, 1));
        b->setPercentage(0);
        b->setPosition(pos);
        addChild(b, 2);
        return b;
    };
    auto particle = [this](const std::string& file, float k) {
        auto* p = ParticleSystem::create(file);
        // An endless duration means the effect does not finish by itself: code that shows it must
        // also hide it. The position is just a default, to be set before the effect is shown.
        p->setDuration(-1);
        p->setPosition(D(356, 426));
        p->setScale(k * designScale());
        p->setVisible(false);
        addChild(p, 1);
        return p;
    };

    backdrop = add(this, "background_2_Ovrim.png", at(512, 384), f, 0);
    lamp[1] = add(this, "light_1_Ovrim.png", at(35, 334), f, 0, false);
    lamp[2] = add(this, "light_2_Ovrim.png", at(218, 342), f, 0, false);
    lamp[3] = add(this, "light_3_zintu.png", at(792, 301), f, 0, false);
    lamp[4] = add(this, "light_4_zintu.png", at(978, 366), f, 0, false);
    mainLamp = add(this, "main_light_zintu.png", at(552, 446), f, 0, false);
    // The cart waits 1000 units to the right of its stop: this wheel goes from x 1310 to 310.
    // Wheels 1 and 2 lie at z 0, behind the cart body.
    cartWheel[1] = add(this, "wheel_Ovrim.png", at(1310, 211), f, 0);
    cartWheel[2] = add(this, "wheel_Ovrim.png", at(1749, 211), f, 0);
    cartBody = add(this, "loading-cart-body_Ovrim.png", at(1528, 178), f, 1);
    cartWheel[3] = add(this, "wheel_Ovrim.png", at(1303, 141), f, 1);
    cartWheel[4] = add(this, "wheel_Ovrim.png", at(1760, 141), f, 1);
    // At z 2 this wheel stays above z 1 nodes that are added later, such as the wreck.
    cartWheel[4]->setLocalZOrder(2);

    mouldStand = add(this, "day_body_Ovrim.png", at(1753, 280), f, 1);
    const char* moulds[5] = {"", "day_shape_1_Ovrim.png", "day_shape_2_Ovrim.png", "day_shape_3_Ovrim.png",
                             "day_shape_4_Ovrim.png"};
    const char* liquids[5] = {"", "liquid_iron_ani_3_Ovrim.png", "day_2_liquid_iron_ani_3_Ovrim.png",
                              "day_3_liquid_iron_ani_3_Ovrim.png", "day_4_liquid_ani_2_Ovrim.png"};
    // A mould and its bar share one point, so the liquid picture lies exactly over the mould as it
    // fills. Mould 1 stops at (760, 256) after its slide of -1000.
    const Vec2 mouldAt[5] = {{}, {1760, 256}, {1742, 232}, {1769, 234}, {1759, 321}};
    for (int k = 1; k <= 4; ++k) {
        mould[k] = add(this, moulds[k], at(mouldAt[k].x, mouldAt[k].y), f, 1);
        mouldBar[k] = bar(liquids[k], at(mouldAt[k].x, mouldAt[k].y), Vec2(0, 1));
    }
    // Stays hidden while in use: hit tests the bounding box, not the visibility. It has to travel
    // with the mould, and the step code slides both together.
    mouldTapBox = add(this, kBox, at(1758, 445), fill(2), 1, false);

    furnaceFlue = add(this, "boiler_pipe_2_Ovrim.png", at(141, 250), f, 1, false);
    furnaceGear = add(this, "boiler_gear_Ovrim.png", at(-913, 183), f, 1);
    furnaceBase = add(this, "boiler_back_part_Ovrim.png", at(-839, 106), f, 1);
    furnaceBack = add(this, "boiler_body_back_part_Ovrim.png", at(-600, 394), f, 1);
    furnaceBody = add(this, "boiler_body_Ovrim.png", at(-600, 282), f, 1);
    // The button and both lamps are children of the furnace body, so they move with it and need no
    // slide of their own. lampOn lies on the same point as lampOff and covers it when shown.
    furnaceButton = add(furnaceBody, "boiler_body_button_Ovrim.png", Vec2(144, 92), f, 1);
    lampOff = add(furnaceBody, "boiler_body_light_off_Ovrim.png", Vec2(144, 54), f, 1);
    lampOn = add(furnaceBody, "boiler_body_light_on_Ovrim.png", Vec2(144, 54), f, 1, false);
    pourStream = add(this, "boiler_pipe_1_Ovrim.png", at(758, 373), f, 1, false);
    // The bin is split in two: the car parts are added between its back and its front, so a part
    // dropped in looks as if it is inside.
    dustbinBack = add(this, "dustbin_back_Ovrim_Ovrim.png", at(1832, 133), f, 1);

    // The parts wait hidden at their places on the wreck after it has rolled in, so showing one
    // needs no move.
    for (int d = 1; d <= 17; ++d)
        carPart[d] = add(this, "car_part_" + std::to_string(d) + "_Ovrim.png", at(kCarParts[d].x, kCarParts[d].y),
                         f, 1, false);
    const Vec2 lineAt[4] = {{}, {412, 230}, {535, 238}, {656, 248}};
    const Vec2 startAt[4] = {{}, {382, 362}, {530, 354}, {645, 355}};
    for (int k = 1; k <= 3; ++k)
        cutLine[k] = add(this, "line-indicator-" + std::to_string(k) + "_Ovrim.png", at(lineAt[k].x, lineAt[k].y),
                         f, 1, false);
    for (int k = 1; k <= 3; ++k)
        cutStart[k] = add(this, "H_Indicator_use.png", at(startAt[k].x, startAt[k].y), fill(0.8f), 1, false);
    screw = add(this, "screw_Ovrim.png", at(725, 145), f, 1, false);
    // Unlike the bin itself, this box already sits at the bin's final place, x 843 against 833 for
    // the front.
    dustbinDropBox = add(this, "B_bandage_Panel.png", at(843, 254), fill(1.5f), 1, false);
    dustbinFront = add(this, "dustbin_front_Ovrim_Ovrim.png", at(1833, 133), f, 1);
    wreck = add(this, "bg_1_car_Ovrim.png", at(1566, 303), fill(0.8f), 1);
    crane = add(this, "crane_Ovrim.png", at(1694, 764), f, 1);

    boy = SkeletonNode::create("boy_2.json", "boy_2.atlas", 1);
    boy->setPosition(at(-1200, 5));
    boy->setTimeScale(0.5f);
    boy->setAnimation(1, "happy", true);
    addChild(boy, 1);
    // The boy runs on his own clock, apart from the step counter: in after half a second, seven
    // seconds on stage, then out, 9.5 seconds in all.
    boy->runAction(sequence({delay(0.5f), moveTo(1, at(150, 5)), delay(7), moveTo(1, at(-1200, 5))}));

    toolPlate = add(this, "trayHand1_Ovrim.png", at(-823, 85), f, 1);
    // Both tool thumbnails park on the same spot, since a step slides in just one of them with the
    // plate.
    wrenchThumb = add(this, "panel_wrench_Ovrim.png", at(-781, 80), f, 1);
    wrenchUse = add(this, "wrench_use_Ovrim.png", at(-823, 85), f, 1, false);
    // The anchor is the point setPosition places and rotation turns about, here near the right end
    // of the wrench; the welding tool's lies near its top.
    wrenchUse->setAnchorPoint(Vec2(0.8f, 0.5f));
    weldThumb = add(this, "panel_welding_tool_Ovrim.png", at(-781, 80), f, 1);
    weldUse = add(this, "welding_tool_Ovrim.png", at(-823, 85), f, 1, false);
    weldUse->setAnchorPoint(Vec2(0.5f, 0.8f));
    // One box serves several steps. The step code moves it to the furnace or to a crane drop
    // point, enlarges it for the crane parts and resets its scale afterwards.
    targetBox = add(this, kBox, at(521, 409), f, 1, false);
    craneProbe = add(this, kBox, at(820, 236), Vec2(3 * f.x, f.y), 1, false);

    craneShadow[1] = add(this, "car_body_shadow_Ovrim.png", at(500, 300), zero, 1, false);
    craneShadow[2] = add(this, "door_front_shadow_Ovrim.png", at(420, 294), zero, 1, false);
    craneShadow[3] = add(this, "door_back_shadow_Ovrim.png", at(576, 296), zero, 1, false);
    craneShadow[4] = add(this, "car_frame_shadow_Ovrim.png", at(477, 193), zero, 1, false);
    // These are the hanging points plus 1000 in x: part 1 slides from 1723 to 723. The release
    // code holds the same points after the slide, so change both together.
    const Vec2 cranePartAt[5] = {{}, {1723, 426}, {1759, 416}, {1777, 412}, {1770, 495}};
    for (int k = 1; k <= 4; ++k)
        cranePart[k] = add(this, "crane_part_" + std::to_string(k) + "_Ovrim.png",
                           at(cranePartAt[k].x, cranePartAt[k].y), f, 1);
    partCrane = add(this, "crane_Ovrim.png", at(1771, 768), f, 1);

    // Part panel 1: bearings, tyres, bumpers and door handles.
    panel[1] = add(this, kPanel, at(504, -918), zero, 1);
    auto faint = [](Sprite* s) {
        // Faint marks a part whose turn has not come; its step raises the opacity to 255.
        s->setOpacity(80);
        return s;
    };
    // Both thumbnails share a place inside the panel, and only the first shows. They rise
    // separately within the panel, from -931 to 69.
    for (int i = 1; i <= 2; ++i)
        bearingThumb[i] = faint(add(panel[1], "car_beyring_Ovrim.png", Vec2(88, -931), zero, 1, i == 1));
    // The copies hang on the layer, not on the panel, so they need their own moves or hiding when
    // the panel's parts leave.
    for (int i = 1; i <= 2; ++i) bearingCopy[i] = add(this, "car_beyring_Ovrim.png", at(314, 81), f, 1, false);
    for (int i = 1; i <= 2; ++i) bearingUse[i] = add(this, "car_beyring_Ovrim.png", at(88, -931), f, 1);
    for (int i = 1; i <= 2; ++i)
        tyreThumb[i] = faint(add(panel[1], "car_tyre_Ovrim.png", Vec2(216, -931), zero, 1, i == 1));
    for (int i = 1; i <= 2; ++i) tyreCopy[i] = add(this, "car_tyre_Ovrim.png", at(433, 82), f, 1, false);
    for (int i = 1; i <= 2; ++i) tyreUse[i] = add(this, "car_tyre_Ovrim.png", at(88, -931), f, 1);
    // Scale zero already makes the shadow unseen at its final place, so no hidden flag is needed
    // before it pops in.
    frontBumperShadow = add(this, "front_bumpher_shadow_Ovrim.png", at(191, 226), zero, 1);
    frontBumperThumb = faint(add(panel[1], "car_front_bumpher_Ovrim.png", Vec2(311, -933), zero, 1));
    frontBumperCopy = add(this, "car_front_bumpher_Ovrim.png", at(533, 84), f, 1, false);
    rearBumperShadow = add(this, "rear_bumpher_shadow_Ovrim.png", at(794, 226), zero, 1);
    rearBumperThumb = faint(add(panel[1], "car_rear_bumpher_Ovrim.png", Vec2(394, -933), zero, 1));
    rearBumperCopy = add(this, "car_rear_bumpher_Ovrim.png", at(620, 84), f, 1, false);
    handleShadow[1] = add(this, "door_handle_shadow_Ovrim.png", at(465, 296), zero, 1);
    handleShadow[2] = add(this, "door_handle_shadow_Ovrim.png", at(621, 296), zero, 1);
    for (int i = 1; i <= 2; ++i)
        handleThumb[i] = faint(add(panel[1], "car_handle_panel_Ovrim.png", Vec2(477, -932), f, 1, i == 1));
    for (int i = 1; i <= 2; ++i) handleCopy[i] = add(this, "car_handle_panel_Ovrim.png", at(706, 81), f, 1, false);
    for (int i = 1; i <= 2; ++i) handleUse[i] = add(this, "car_handle_use_Ovrim.png", at(88, -931), f, 1);

    // Spray and the painted parts, which fade in over the new body.
    sprayThumb = add(this, "panel_spray_Ovrim.png", at(-780, 111), f, 1);
    auto painted = [&](const char* file, float x, float y) {
        auto* s = add(this, file, at(x, y), f, 1);
        // Barely above zero, so the painted part is practically unseen until spraying raises it.
        // Each one lies on the same point as the outline shadow of its part.
        s->setOpacity(1);
        return s;
    };
    paintedBody = painted("Spray_car_body_Ovrim.png", 500, 300);
    paintedFront = painted("front_door_Ovrim.png", 420, 294);
    paintedRear = painted("rear_door_Ovrim.png", 576, 296);
    paintedHandle[1] = painted("car_handle_Ovrim.png", 465, 296);
    paintedHandle[2] = painted("car_handle_Ovrim.png", 621, 296);
    rearBumperUse = add(this, "car_rear_bumpher_Ovrim.png", at(311, -933), f, 1);
    frontBumperUse = add(this, "car_front_bumpher_Ovrim.png", at(311, -933), f, 1);
    sprayUse = add(this, "spray_use_Ovrim.png", at(-823, 85), f, 1);

    // Part panels 2 and 3: mirror, frames, lights, glass.
    struct FitRow { const char *shadow, *thumb, *use; Vec2 shadowAt, thumbAt, copyAt, useAt; int panel; };
    // Row i describes the same part as row i of kFit and kFitHints, and shadowAt repeats the
    // landing point in kFit. The last number is the panel that carries the thumbnail. A changed
    // order or landing point must be carried through all three tables.
    const FitRow rows[7] = {
        {"car_mirror_shadow_Ovrim.png", "panel_object_7_Ovrim.png", "mirror_mirror_Ovrim.png", {330, 322}, {62, 73},
         {290, 87}, {62, -927}, 2},
        {"rear_glass_frame_shadow_Ovrim.png", "panel_object_6_Ovrim.png", "car_rear_glass_frame_Ovrim.png",
         {576, 345}, {166, 73}, {393, 85}, {166, -927}, 2},
        {"front_glass_frame_shadow_Ovrim.png", "panel_object_5_Ovrim.png", "car_front_glass_frame_Ovrim.png",
         {421, 345}, {297, 73}, {525, 86}, {297, -927}, 2},
        {"front_light_shadow_Ovrim.png", "panel_object_4_Ovrim.png", "car_front_light_Ovrim.png", {201, 285},
         {407, 73}, {635, 85}, {407, -927}, 2},
        {"back_light_shadow_Ovrim.png", "panel_object_3_Ovrim.png", "car_back_light_Ovrim.png", {804, 279},
         {476, 73}, {704, 86}, {476, -927}, 2},
        {"front_glass_shadow_Ovrim.png", "panel_object_2_Ovrim.png", "front_glass_Ovrim.png", {422, 344},
         {127, 73}, {356, 85}, {330, -678}, 3},
        {"back_glass_shadow_Ovrim.png", "panel_object_1_Ovrim.png", "back_glass_Ovrim.png", {576, 343}, {265, 72},
         {495, 85}, {330, -678}, 3},
    };
    panel[2] = add(this, kPanel, at(504, -918), Vec2(0, f.y), 1);
    for (int i = 0; i < 5; ++i) fit[size_t(i)].shadow = add(this, rows[i].shadow, at(rows[i].shadowAt.x, rows[i].shadowAt.y), zero, 1);
    // Three passes over an inclusive range, so all copies lie above the panel and all use sprites
    // above the copies. The thumbnail is placed inside the panel and the copy on the layer: the
    // mirror has x 62 in one and 290 in the other for about the same spot.
    auto thumbsAndCopies = [&](int from, int to) {
        for (int i = from; i <= to; ++i)
            fit[size_t(i)].thumb = faint(add(panel[rows[i].panel], rows[i].thumb, rows[i].thumbAt, f, 1));
        for (int i = from; i <= to; ++i)
            fit[size_t(i)].copy = add(this, rows[i].thumb, at(rows[i].copyAt.x, rows[i].copyAt.y), f, 1, false);
        for (int i = from; i <= to; ++i)
            fit[size_t(i)].use = add(this, rows[i].use, at(rows[i].useAt.x, rows[i].useAt.y), f, 1);
    };
    thumbsAndCopies(0, 4);
    panel[3] = add(this, kPanel, at(504, -918), zero, 1);
    for (int i = 5; i < 7; ++i) fit[size_t(i)].shadow = add(this, rows[i].shadow, at(rows[i].shadowAt.x, rows[i].shadowAt.y), zero, 1);
    // popIn changes visibility and scale only, so this shadow stays faint after it has popped in.
    fit[6].shadow->setOpacity(80);
    thumbsAndCopies(5, 6);

    // Part panel 4: the stickers.
    panel[4] = add(this, kPanel, at(504, -918), zero, 1);
    const Vec2 markAt[5] = {{}, {94, 74}, {209, 66}, {347, 64}, {470, 68}};
    // Stickers are picked straight from the layer, so these are design points, while markAt counts
    // inside the panel: 94 there is near 317 here.
    const Vec2 stickerAt[5] = {{}, {317, 86}, {432, 80}, {574, 75}, {701, 80}};
    for (int i = 1; i <= 4; ++i)
        stickerMark[i] = faint(add(panel[4], "panel_sticker_" + std::to_string(i) + "_Ovrim.png", markAt[i], f, 1, false));
    for (int i = 1; i <= 4; ++i)
        carSticker[i] = add(this, "car_sticker_" + std::to_string(i) + "_Ovrim.png", at(stickerAt[i].x, stickerAt[i].y),
                            zero, 1);

    rubFrame = add(this, "progress_bottom_zintu 2.png", at(36, 334), none, 1, false);
    rubBar = bar("progress_front_zintu.png", at(34, 333), Vec2(0.5f, 0));

    for (int n = 1; n <= 2; ++n) {
        hand[n] = add(this, kHand, at(753, 379), f, 1, false);
        // z 2 keeps the pointing hands above the plates and parts, which lie at z 1.
        hand[n]->setLocalZOrder(2);
    }
    hand[2]->setFlippedX(true);
    hand[3] = add(this, kHand, at(808, 474), f, 1, false);
    hand[3]->setRotation(-40);

    // Face, hands and hub are children of this one node, so scaling it opens or closes the whole
    // clock.
    clockPopup = add(this, "back_bg_Ovrim.png", at(512, 384), zero, 1);
    clockFace = add(clockPopup, "clock_Ovrim.png", Vec2(512, 405), f, 1);
    bigHand = add(clockPopup, "clock_fan_big_Ovrim.png", Vec2(497, 372), fill(0.9f), 1);
    // Anchored at the bottom middle, so the hand swings about its foot instead of its centre.
    bigHand->setAnchorPoint(Vec2(0.5f, 0));
    smallHand = add(clockPopup, "clock_fan_small_Ovrim.png", Vec2(548, 340), fill(0.9f), 1);
    smallHand->setAnchorPoint(Vec2(0.5f, 0));
    clockHub = add(clockPopup, "clock_fan_round_Ovrim.png", Vec2(498, 366), fill(1.5f), 1);

    weldSpark = particle("ElectricEffect.plist", 1);
    weldSpark->setPosition(D(700, 267));
    flowerParticle = particle("flower_right 3 copy 2.plist", 1);
    okParticle = particle("okicon.plist", 1);
    for (int k = 1; k <= 3; ++k) jobEnd[k] = particle("All_tool_final_Ovrim.plist", 1);
    sprayParticle = particle("spray ovrim.plist", 1.5f);
    fullParticle = particle("Plunko_Fullscreen.plist", 1.5f);

    // Equal scale on both axes keeps the round-trip shape of the button whatever the window's
    // proportions.
    levelButton = add(this, "level_btn_Ovrim.png", at(45, 715), Vec2(ds, ds), 1);
    moreButton = add(this, "more_btn_plovik.png", at(139, 715), Vec2(ds, ds), 1);
    nextButton = add(this, "next_btn_plovik.png", at(239, 715), Vec2(ds, ds), 1, false);
    gameButton = add(this, "game_button_New.png", at(236, 715), Vec2(0.85f * ds, 0.85f * ds), 0);
}

// Step 1's plate in: lamps, the cart with the wrecked car, then the crane and its hint.
void Car_View::startIntro() {
    kit::playOnce("light_on copy.mp3");
    AudioEngine::instance().resume(cartSoundId);
    // The side lamps light at 0.6 seconds and the main lamp at 2.5, both before the cart starts to
    // move at 3.
    for (int i = 1; i <= 4; ++i) lamp[i]->runAction(sequence({delay(0.6f), show()}));
    mainLamp->runAction(sequence({delay(2.5f), kit::playAction("light_on copy.mp3"), show()}));
    // The body and the wreck get the same wait and the same slide, arriving together at six
    // seconds; a change here must also be made for the wheels below.
    auto cartIn = [](Node* n) { n->runAction(sequence({delay(3), moveBy(3, D(-1000, 0))})); };
    cartIn(cartBody);
    cartIn(wreck);
    for (int i = 1; i <= 4; ++i) {
        Sprite* w = cartWheel[i];
        const bool backRow = i <= 2;
        w->runAction(sequence({delay(3), moveBy(3, D(-1000, 0)), call([this, w, backRow] {
                                   // Only the tagged turn ends, exactly when the slide is over.
                                   // Without this the wheels would go on spinning under a standing
                                   // cart.
                                   w->stopActionByTag(kTurnTag);
                                   if (backRow) kit::stopSound(cartSoundId);
                               })}));
    }
    // The crane arrives at eight seconds, two after the cart, and the drag hint starts only then.
    crane->runAction(sequence({delay(5), moveBy(3, D(-1000, 0)), call([this] {
                                   kit::playOnce("tool_comes in-1.mp3");
                                   dragHint(1, D(811, 534), D(710, 422), 1, 1, 0, true);
                               })}));
}

// Any key release pushes the exit popup; touches are not swallowed.
void Car_View::registerInput() {
    kit::TouchHandlers h;
    h.began = [this](Touch* t) { return onTouchBegan(t); };
    h.moved = [this](Touch* t) { onTouchMoved(t); };
    h.ended = [this](Touch* t) { onTouchEnded(t); };
    h.swallow = false;
    kit::addLevelInput(this, std::move(h));
}

// --- small effects shared by the handlers ------------------------------------------------------

bool Car_View::hit(Node* n) const { return n->getBoundingBox().containsPoint(touchPoint); }

void Car_View::after(float d, std::function<void()> fn) { kit::callAfter(this, d, std::move(fn)); }

// The caller must keep the id: it is the means to resume the loop and later to stop it.
int Car_View::pausedLoop(const std::string& file) {
    int id = kit::playLoop(file);
    AudioEngine::instance().pause(id);
    return id;
}

// A relative move in design units. Slides on one node add up, so a node that also gets its own
// move must be left out of a shared shift.
void Car_View::moveX(Node* n, float dx, float seconds) { n->runAction(moveBy(seconds, D(dx, 0))); }
