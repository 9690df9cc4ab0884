// Ice-cream-van level: scene factory, set-up in its fixed order, and the intro timeline.
#include <array>
#include <string>

#include "levels/icecreamvan/level.h"
#include "levels/icecreamvan/nodes.h"
#include "levels/kit/garage.h"
#include "levels/kit/level_input.h"
#include "levels/kit/sound.h"

using namespace van;

namespace {

// init hands these to the audio engine before any node is built. The size is part of the type:
// when a name is removed, lower the 26 too, or the last entry becomes a null pointer that is
// passed to preload.
const std::array<const char*, 26> kPreloads = {
    "cheer.mp3", "mini_game_electricity1.mp3", "dryer 2.mp3", "Screw Fitting.mp3", "pour_water.mp3",
    "popup_close.mp3", "popup_open.mp3", "button_tap_new.mp3", "tool_back.mp3", "tool_plate_come_go.mp3",
    "towel_vornell.mp3", "cream_squeez.mp3", "item_dust.mp3", "spray.mp3", "magical_stars.mp3", "amazing.mp3",
    "awesome.mp3", "beautiful.mp3", "excellent.mp3", "fantastic.mp3", "great.mp3", "perfect.mp3",
    "welldone.mp3", "wonderful.mp3", "you_are_very_telented.mp3", "you_have_got_skills.mp3",
};

// The position is already in window units, so callers convert with P() first; child() below takes
// design units and converts them itself.
eng::Sprite* sprite(eng::Node* parent, const std::string& file, eng::Vec2 at, float sx, float sy) {
    return kit::addSprite(parent, file, at, sx, sy);
}

// Used mainly for the sprites carried in the hand. Many are given an empty position, because where
// they stand means nothing until a job shows and places them.
eng::Sprite* hidden(eng::Node* parent, const std::string& file, eng::Vec2 at, float sx, float sy) {
    return kit::addSprite(parent, file, at, sx, sy, false);
}

// A popup child: no scale of its own, the popup layer carries it.
eng::Sprite* child(eng::Node* popup, const std::string& file, float x, float y) {
    return sprite(popup, file, P(x, y), 1, 1);
}

// The spin starts here even when the ring is hidden, so showing it or moving it into view is
// enough to present it already turning.
eng::Sprite* ring(eng::Node* parent, eng::Vec2 at, float scale, bool visible) {
    auto* s = sprite(parent, kRing, at, scale, scale);
    s->setVisible(visible);
    spin(s);
    return s;
}

// The layer starts closed at scale 0, which hides whatever is added to it. It sits at the origin,
// so at scale 1 its children's coordinates match those of sprites added directly to the level, and
// a splash or ring outside the popup can be lined up with a part inside it.
eng::Layer* popupLayer(eng::Node* parent) {
    auto* l = eng::Layer::create();
    l->setPosition(0, 0);
    l->setScale(0, 0);
    parent->addChild(l);
    return l;
}

// No position is set, so a job has to place the effect as well as show it.
eng::ParticleSystem* particle(eng::Node* parent, const std::string& file, float scale) {
    auto* p = eng::ParticleSystem::create(file);
    p->setScale(scale);
    p->setVisible(false);
    parent->addChild(p);
    return p;
}

}  // namespace

// If the layer cannot be created, the caller still gets a scene, only an empty one.
eng::Scene* VanView::createScene() {
    auto* scene = eng::Scene::create();
    scene->setScreenName("VanView");
    if (auto* layer = VanView::create()) scene->addChild(layer);
    return scene;
}

VanView* VanView::create() { return eng::createWithInit<VanView>(); }

// The order matters. The scales are read first because the builders size their sprites with them;
// the intro and the button placement need nodes that the builders have made; and input is
// connected last, since the touch handlers use sprites such as tipProbe without a null test. No
// z-order is passed in the build calls, so the order of adding is the only layering they state.
bool VanView::init() {
    if (!eng::Layer::init()) return false;
    // fillX and fillY stretch a sprite separately along each axis, while design is applied equally
    // to both and keeps its proportions.
    const design::Scales s = design::scales();
    fillX_ = s.fillX;
    fillY_ = s.fillY;
    design_ = s.design;
    touchPoint = celebrationPoint = eng::Vec2(0, 0);
    jobCounter = 0;

    kit::startRepairLevel(this, "VanView");
    setTag(1300);
    for (const char* f : kPreloads) eng::AudioEngine::instance().preload(f);

    buildGarage();
    buildPopups();
    buildTools();
    buildButtons();
    startIntro();
    kit::placeMoreAndGameButtons(moreButton, gameButton);

    kit::addLevelInput(this, {[this](eng::Touch* t) { return onTouchBegan(t); },
                              [this](eng::Touch* t) { onTouchMoved(t); }, [this](eng::Touch* t) { onTouchEnded(t); }});
    return true;
}

// A loop is normally stopped by the step that started it, but leaving the level can cut that step
// short. If the player leaves five seconds into the intro, the van is still driving and the action
// that would stop its sound at six seconds never runs.
VanView::~VanView() {
    kit::stopLoops({driveSoundId, waterSoundId, workSoundId2, workSoundId3});
}


void VanView::buildGarage() {
    const float fx = fillX_, fy = fillY_, d = design_;
    // The kit builds the common garage, and the nodes are copied into members so that the intro
    // and the jobs can reach them.
    const kit::GarageNodes garage = kit::buildGarage(this, "van");
    garageBackground = garage.background;
    drum = garage.drum;
    stand = garage.stand;
    garageWheel = garage.wheel;
    pipeLight = garage.pipeLight;
    darkOverlay = garage.darkOverlay;
    for (int i = 0; i < 4; ++i) smallLights[i] = garage.smallLights[i];
    bigLight = garage.bigLight;
    jackUse = hidden(this, "jack_use_1_van.png", eng::Vec2(), fx, fy);
    // x = 2000 is well beyond the right edge of the design space, whose centre is 512. The van and
    // its broken wheel wait there until startIntro drives them in.
    van = sprite(this, "van_van.png", P(2000, 376.80f), fx, fy);
    brokenWheel = sprite(this, "broken_wheel_van.png", P(2000, 172.80f), d, d);

    boy = eng::SkeletonNode::create("boy_2.json", "boy_2.atlas", 1);
    boy->setPosition(P(-200, 0.000159f));
    // Half speed applies to the whole skeleton, so the looping animation below takes twice its
    // normal time.
    boy->setTimeScale(0.5f);
    boy->setAnimation(1, "happy", true);
    addChild(boy);

    // This indicator already stands in its final place at scale 0 and the intro only has to scale
    // it up. The two after it are full size but wait off the left edge, so they have to be moved
    // in.
    wheelPopupIndicator = sprite(this, "wheel_popup_indicator_van.png", P(738.25f, 230.40f), 0, 0);
    insidePopupIndicator = sprite(this, "inside_popup_van.png", P(-200, 483.60f), d, d);
    headlightPopupIndicator = sprite(this, "head_light_popup_indicator_van.png", P(-200, 332.40f), d, d);
    jackHandle = hidden(this, "handle_van.png", eng::Vec2(), fx, fy);
}

void VanView::buildPopups() {
    wheelPopup = popupLayer(this);
    wheelPopupBackdrop = child(wheelPopup, "black_bg_van.png", 512, 384);
    wheelPopupFrame = child(wheelPopup, "wheel_popup_van.png", 512, 384);
    wheelHole = child(wheelPopup, "hole_wheel_van.png", 512, 384);
    wheelMiddle = child(wheelPopup, "hole_wheel_midle_van.png", 509.30f, 386.40f);
    wheelJunk = child(wheelPopup, "wheel_junk_van.png", 509.30f, 386.40f);
    // The rusty screws and their junk share the same four points. Two separate loops add all the
    // junk after all the screws.
    for (int i = 0; i < 4; ++i) {
        rustyScrews[i] = sprite(wheelPopup, "screw_1_van.png", screwPoint(i), 1, 1);
    }
    for (int i = 0; i < 4; ++i) junkScrews[i] = sprite(wheelPopup, "screw_junk_van.png", screwPoint(i), 1, 1);

    tubePopup = popupLayer(this);
    tubePopupBackdrop = child(tubePopup, "black_bg_van.png", 512, 384);
    tubePopupFrame = child(tubePopup, "popup_van.png", 512, 384);
    bigTube = child(tubePopup, "big_tube_van.png", 512, 384);

    insidePopup = popupLayer(this);
    vanInside = child(insidePopup, "van_inside_van.png", 512, 384);
    floorDust = child(insidePopup, "dust__van.png", 514.70f, 96.00f);
    mirrorDust1 = child(insidePopup, "mirror_dust-1_van.png", 301.07f, 663.60f);
    mirrorDust2 = child(insidePopup, "mirror_dust-2_van.png", 758.08f, 667.20f);

    acPopup = popupLayer(this);
    acPopupBackdrop = child(acPopup, "black_bg_van.png", 512, 384);
    bigAc = child(acPopup, "big_ac_van.png", 512, 384);
    // The dust comes in two pairs, each with a right-hand and a left-hand spot: acDust1 and
    // acDust2 go with the dryer, acDust3 and acDust4 with the towel. onTouchEnded passes them to
    // handToAcSpot in those pairs, right-hand spot first.
    acDust1 = child(acPopup, "dust_1_van.png", 656.23f, 356.40f);
    acDust2 = child(acPopup, "dust_2_van.png", 318.20f, 356.40f);
    acDust3 = child(acPopup, "dust_1_van.png", 670.65f, 411.60f);
    acDust4 = child(acPopup, "dust_2_van.png", 323.61f, 415.20f);

    wirePopup = popupLayer(this);
    wirePopupBackdrop = child(wirePopup, "black_bg_van.png", 512, 384);
    wirePopupFrame = child(wirePopup, "wire_popup_van.png", 512, 384);
    const float socketY[3] = {553.20f, 379.20f, 210.00f};
    for (int i = 0; i < 3; ++i) {
        socketBoxes[i] = child(wirePopup, "CloseSelected_van.png", 347.94f, socketY[i]);
        socketBoxes[i]->setVisible(false);
    }
    // These three places repeat the numbers in wireHome(). Change both together, or a released
    // wire will return to a different spot from the one it started at.
    pinkWire = child(wirePopup, "pink_wire_1_van.png", 639.10f, 549.60f);
    greenWire = child(wirePopup, "green_wire_1_van.png", 649.01f, 386.40f);
    purpleWire = child(wirePopup, "purple_wire_1_van.png", 644.51f, 217.20f);

    batteryPopup = popupLayer(this);
    batteryPopupBackdrop = child(batteryPopup, "black_bg_van.png", 512, 384);
    batteryPopupFrame = child(batteryPopup, "popup_van.png", 512, 384);
    battery = child(batteryPopup, "battery_van.png", 512, 384);
    // The heights rise with the index, so bar 0 is the lowest and bar 4 the highest. All five
    // start hidden.
    const float barY[5] = {288.00f, 336.00f, 385.20f, 435.60f, 484.80f};
    for (int i = 0; i < 5; ++i) {
        batteryBars[i] = child(batteryPopup, "battery_2_van.png", 318.20f, barY[i]);
        batteryBars[i]->setVisible(false);
    }
    plug = child(batteryPopup, "plug_1_van.png", 594.03f, 9.60f);

    headlightPopup = popupLayer(this);
    headlightPopupBackdrop = child(headlightPopup, "black_bg_van.png", 512, 384);
    headlightPopupFrame = child(headlightPopup, "head_light_popup_van.png", 512, 384);
    headlightDust = child(headlightPopup, "mirror_dust_headlight_van.png", 439.89f, 373.20f);
    headlightSplash = child(headlightPopup, "water_splash_van.png", 439.89f, 373.20f);
    // The splash is made invisible through its opacity and the shine below through its visible
    // flag, so a fade can bring up the first, while the second has to be shown.
    headlightSplash->setOpacity(0);
    headlightShine = child(headlightPopup, "mirror_shining_van.png", 470.54f, 351.60f);
    headlightShine->setVisible(false);

    // The frame and the bar are separate children of the level, both at scale 0, so both must be
    // scaled up for the gauge to appear.
    rubBarFrame = sprite(this, "progress_bottom_van.png", P(982.54f, 381.60f), 0, 0);
    rubBar = eng::ProgressBar::create(eng::Sprite::create("progress_front_van.png"));
    rubBar->setType(eng::ProgressBar::Type::Bar);
    rubBar->setPosition(P(980.73f, 381.60f));
    rubBar->setScale(0);
    // With the midpoint at the bottom and change allowed only along y, the bar fills upwards at
    // full width: at 40 percent the lower two fifths show.
    rubBar->setMidpoint(eng::Vec2(0, 0));
    rubBar->setBarChangeRate(eng::Vec2(0, 1));
    rubBar->setPercentage(0);
    addChild(rubBar);
}

// Thumbnails wait at x = -200 but already at the height of their slot, so bringing one in is a
// purely sideways move: the brush waits at (-200, 114) and its slot is (228.06, 114). The matching
// use sprites are created hidden.
void VanView::buildTools() {
    const float fx = fillX_, fy = fillY_, d = design_;
    toolPlate = sprite(this, "Tool_Plate_van.png", P(kOffX, 84.00f), fx, fy);
    jackThumb = sprite(this, "jack_thmb_van.png", P(kOffX, 153.60f), fx, fy);
    acidThumb = sprite(this, "Acid_thmb_van.png", P(kOffX, 146.40f), fx, fy);
    screwSplash = sprite(this, "screw_splash_van.png", eng::Vec2(), 0, 0);
    // Centred on the same point as the wheel's hub, but added to the level rather than to the
    // wheel popup, so it carries its own scale.
    acidSplash = sprite(this, "acid_splash_van.png", P(509.30f, 386.40f), 1.3f * d, 1.3f * d);
    acidSplash->setOpacity(0);
    // The rings sit on the popup's screw points but belong to the level. Closing the popup does
    // not hide them, which is why they have a visible flag of their own.
    for (int i = 0; i < 4; ++i) screwRings[i] = ring(this, screwPoint(i), 1.5f * d, false);
    sprayParticle = particle(this, "spray.plist", d);
    acidUse = hidden(this, "Acid_use_van.png", eng::Vec2(), fx, fy);
    wrenchThumb = sprite(this, "wrench_thumb_van.png", P(kOffX, 84.00f), fx, fy);
    for (int i = 0; i < 4; ++i) {
        // File names count from 1 while the arrays count from 0, so index 0 loads
        // Screw_shadow1_van.png. The two loops below follow the same rule.
        const std::string n = std::to_string(i + 1);
        screwShadows[i] = sprite(this, "Screw_shadow" + n + "_van.png", probePark(), d, d);
    }
    for (int i = 0; i < 4; ++i)
        newScrewThumbs[i] = sprite(this, "Screw_thumb" + std::to_string(i + 1) + "_van.png", probePark(), d, d);
    for (int i = 0; i < 4; ++i)
        newScrewUses[i] = hidden(this, "Screw_use" + std::to_string(i + 1) + "_van.png", eng::Vec2(), d, d);
    for (int i = 0; i < 4; ++i) newScrewRings[i] = ring(this, eng::Vec2(), 1.5f * d, false);
    wrenchUse = hidden(this, "wrench_use_van.png", eng::Vec2(), fx, fy);
    brushThumb = sprite(this, "brush_thumb1_van.png", P(kOffX, 114.00f), fx, fy);
    brushUse = hidden(this, "brush_use1_van.png", eng::Vec2(), fx, fy);
    hoseThumb = sprite(this, "water_hose_thumb_van.png", P(kOffX, 126.00f), fx, fy);
    waterDropsParticle = particle(this, "waterDrops.plist", 1.4f * d);
    hoseUse = hidden(this, "water_hose_use_van.png", eng::Vec2(), fx, fy);
    // The bin is two sprites at the same place, so whatever moves one must move the other by the
    // same amount.
    dustbin = sprite(this, "Dustbin_van.png", P(kOffX, 84.00f), fx, fy);
    dustbinFront = sprite(this, "Dustbin_Front_van.png", P(kOffX, 84.00f), fx, fy);
    glueThumb = sprite(this, "glue_thumb_van.png", P(kOffX, 97.20f), fx, fy);
    glueBlob = sprite(this, "glue_van.png", P(468.73f, 243.60f), 0, 0);
    glueUse = hidden(this, "glue_use_van.png", eng::Vec2(), fx, fy);
    // Unlike the screw rings, this one is visible from the start and kept out of sight by its
    // position. Moving it presents it, and towelRing and dryerRing work the same way.
    glueRing = ring(this, probePark(), d, true);
    tapeThumb = sprite(this, "tap_thumb_van.png", P(kOffX, 92.40f), fx, fy);
    tapeStrip = hidden(this, "tap_1_van.png", P(466.03f, 243.60f), fx, fy);
    tapeUse = hidden(this, "tap_use_van.png", eng::Vec2(), fx, fy);
    newMiddleThumb = sprite(this, "wheel_midel_thmb_van.png", P(kOffX, 92.40f), fx, fy);
    airPumpThumb = sprite(this, "air_pump_thumb_van.png", P(kOffX, 129.60f), fx, fy);

    // This popup is built here with the tools, after the pump's thumbnail, and not in buildPopups
    // with the others.
    airPumpPopup = popupLayer(this);
    airPumpPopup->setScale(0);
    airPumpPipe = child(airPumpPopup, "pipe_use_1_van.png", 658.93f, 138.00f);
    airPump = child(airPumpPopup, "air_pump_use_van.png", 862.65f, 177.60f);
    gaugeNeedle = child(airPumpPopup, "meter_second_hand_van.png", 833.80f, 316.80f);
    // The anchor is also the pivot, so the needle turns about a point near its lower left corner,
    // and that point, not the middle of the picture, lies at the position given above.
    gaugeNeedle->setAnchorPoint(eng::Vec2(0.1f, 0.2f));
    gaugeNeedle->setScale(1.7f * d);

    sprayThumb = sprite(this, "water_spray_thumb_van.png", P(kOffX, 129.60f), fx, fy);
    // Splashes and rings share one index order: 0 is the left mirror, 1 the right mirror and 2 the
    // floor. The points differ slightly between the two lists, but the order must stay the same.
    const eng::Vec2 splashes[3] = {P(312.79f, 636.00f), P(729.24f, 642.00f), P(512, 102.00f)};
    for (int i = 0; i < 3; ++i) {
        insideSplashes[i] = sprite(this, "water_splash_van.png", splashes[i], d, d);
        insideSplashes[i]->setOpacity(0);
    }
    const eng::Vec2 rings[3] = {P(286.65f, 644.40f), P(731.04f, 643.20f), P(516.51f, 110.40f)};
    for (int i = 0; i < 3; ++i) insideRings[i] = ring(this, rings[i], d, false);
    cleaningSprayParticle = particle(this, "cleaningSpray.plist", 1.2f * d);
    sprayUse = hidden(this, "water_spray_ani_1_van.png", eng::Vec2(), fx, fy);
    // Positions given to the pump now refer to a point left of centre and above the middle of the
    // picture, so any offset used while dragging it depends on this anchor.
    sprayUse->setAnchorPoint(eng::Vec2(0.4f, 0.7f));
    // The two frames alternate from set-up onwards, even while the sprite is hidden, so a job only
    // has to show the pump.
    sprayUse->runAction(eng::repeatForever(eng::animate(
        eng::FrameAnimation::create({"water_spray_ani_2_van.png", "water_spray_ani_1_van.png"}, 0.5f, 1))));
    towelThumb = sprite(this, "Towel_thumb_van.png", P(kOffX, 87.60f), fx, fy);
    towelUse = hidden(this, "Towel_use_van.png", eng::Vec2(), fx, fy);
    towelRing = ring(this, P(kOffX, 486.00f), d, true);
    dryerThumb = sprite(this, "dryer_thmb_van.png", P(kOffX, 108.00f), fx, fy);
    dustBlowerParticle = particle(this, "dustBlower.plist", d);
    dryerUse = hidden(this, "dryer_use_van.png", eng::Vec2(), fx, fy);
    dryerRing = ring(this, P(kOffX, 391.20f), d, true);
    electricParticle = particle(this, "ElectricEffect.plist", d);
    for (int i = 0; i < 3; ++i) wireProbes[i] = hidden(this, "CloseSelected_van.png", probePark(), 1, 1);
    brush2Thumb = sprite(this, "brush_thumb2_van.png", P(kOffX, 102.00f), fx, fy);
    brush2Use = hidden(this, "brush_use2_van.png", eng::Vec2(), fx, fy);
    uvThumb = sprite(this, "uv_protection_thumb_van.png", P(kOffX, 93.60f), fx, fy);
    // Both hidden and at scale 0, so the gel needs to be shown and scaled up before it can be
    // seen. The ring and the blink effect below are placed on the same point.
    gelBlob = hidden(this, "zel_van.png", P(418.25f, 366.00f), 0, 0);
    uvRing = ring(this, P(418.25f, 366.00f), d, false);
    blinkParticle = particle(this, "startBlink1.plist", d);
    // The blink effect is given its place here, unlike the other effects made in this function,
    // which get theirs when used.
    blinkParticle->setPosition(P(418.25f, 366.00f));
    uvUse = hidden(this, "uv_protection_use_van.png", eng::Vec2(), fx, fy);
    tipProbe = hidden(this, "CloseNormal_van.png", eng::Vec2(), d, d);
    hintHand = hidden(this, "hand_pointer_van.png", eng::Vec2(), d, d);
}

void VanView::buildButtons() {
    const float d = design_;
    moreButton = sprite(this, "more_btn_van.png", P(139, 690), d, d);
    levelButton = sprite(this, "level_btn_van.png", P(45.97f, 690), d, d);
    // The next button starts off the left edge at its final height, while the other three are
    // already in view.
    nextButton = sprite(this, "next_btn_van.png", P(kOffX, 690), d, d);
    gameButton = sprite(this, "game_button_New.png", P(232.62f, 685.53f), 0.85f * d, 0.85f * d);
}

// The sequences run side by side and are matched only by their delays. Lamps light at 1 and 2
// seconds, the big light at 3, the van drives from 3.5 to 6, and at 7.5 the boy leaves while the
// wheel indicator and the first hint appear. Changing one delay means checking the others.
void VanView::startIntro() {
    const eng::Vec2 boyOut = P(-200, 0.000159f);
    // The boy walks in for 2.5 seconds and stays for 5, so he starts to leave at 7.5, just as the
    // player is shown the first step.
    boy->runAction(eng::sequence({eng::moveTo(2.5f, P(146.93f, 0.000159f)), eng::delay(5), eng::moveTo(0.2f, boyOut)}));

    for (int i = 0; i < 4; ++i) {
        eng::Sprite* lamp = smallLights[i];
        // Lamps 0 and 2 light at the first click, 1 and 3 at the second. The zero delays stand in
        // for the missing step, so both groups share one sequence.
        const bool first = (i == 0 || i == 2);
        lamp->runAction(eng::sequence({eng::delay(1), kit::playAction("light_on.mp3"), first ? eng::show() : eng::delay(0),
                                       eng::delay(1), kit::playAction("light_on.mp3"),
                                       first ? eng::delay(0) : eng::show()}));
    }
    // The dark overlay goes in the same sequence, right after the big light is shown, so the
    // garage brightens together with the lamp.
    bigLight->runAction(eng::sequence({eng::delay(3), kit::playAction("light_on.mp3"), eng::show(),
                                       eng::call([this] { darkOverlay->setVisible(false); })}));

    // The sound id is known only once playback starts, so it is stored from inside the sequence.
    // The last step then stops that same loop when the van has arrived.
    van->runAction(eng::sequence({eng::delay(3.5f), eng::call([this] {
                                      driveSoundId = eng::AudioEngine::instance().play("car_drive_loop.mp3", true, 1);
                                  }),
                                  eng::moveTo(2.5f, P(502.99f, 376.80f)),
                                  eng::call([this] { kit::stopSound(driveSoundId); })}));
    // The wheel is not a child of the van, so it repeats the van's delay and duration to set off
    // and arrive with it.
    brokenWheel->runAction(eng::sequence({eng::delay(3.5f), eng::moveTo(2.5f, P(622.87f, 172.80f))}));
    // A duration of 0 makes the indicator appear at full size at once instead of growing.
    wheelPopupIndicator->runAction(eng::sequence({eng::delay(7.5f), eng::scaleTo(0, design_)}));
    hintHand->runAction(eng::sequence({eng::delay(7.5f), eng::call([this] { handoneway(1); })}));
}
