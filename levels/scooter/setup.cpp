// Set-up: every node the level shows is built here, waiting off screen, hidden or at scale 0 until
// its stage comes; then the corner buttons, the sound preloads, the first plate in and the input.
#include <cstdio>

#include "app/design.h"
#include "app/game_state.h"
#include "levels/kit/level_input.h"
#include "levels/kit/sound.h"
#include "levels/scooter/level.h"
#include "levels/scooter/nodes.h"

using namespace eng;
using namespace scooter;

namespace scooter {

// The position is used as given, so callers convert it with D(), left() or right() first. The
// factor k multiplies the two fill scales separately: k 1.3 with a fillX of 1.2 gives 1.56. A k of
// 0 leaves a node that counts as visible but has no size until something scales it up.
Sprite* sprite(Node* parent, const std::string& file, Vec2 at, float k, int z, bool hidden) {
    auto* s = Sprite::create(file);
    s->setPosition(at);
    const design::Scales f = design::scales();
    s->setScale(k * f.fillX, k * f.fillY);
    if (hidden) s->setVisible(false);
    parent->addChild(s, z);
    return s;
}

// Unlike sprite(), this applies no design or fill factor, so the caller must pass finished scales.
// Hiding only switches off the drawing; the duration of -1 still keeps the system emitting, ready
// to be shown at once.
ParticleSystem* particle(Node* parent, const std::string& file, Vec2 at, float scaleX, float scaleY, bool hidden) {
    auto* p = ParticleSystem::create(file);
    p->setPosition(at);
    p->setScale(scaleX, scaleY);
    if (hidden) p->setVisible(false);
    parent->addChild(p, 1);
    p->setDuration(-1);
    return p;
}

// The fill sprite goes back through the reference so that the level can reach it later. No scale
// is set here, so a frame meant to fit the bar must be created unscaled as well.
ProgressBar* upwardBar(Node* parent, const std::string& file, Vec2 at, int z, Sprite*& fill) {
    fill = Sprite::create(file);
    auto* bar = ProgressBar::create(fill);
    bar->setType(ProgressBar::Type::Bar);
    // The midpoint pins growth to the bottom edge and the change rate lets only the height vary:
    // at 40 percent the lower 40 percent of the picture shows, at full width.
    bar->setMidpoint(Vec2(0.5f, 0));
    bar->setBarChangeRate(Vec2(0, 1));
    bar->setPercentage(0);
    bar->setPosition(at);
    parent->addChild(bar, z);
    return bar;
}

}  // namespace scooter

namespace {

// Each entry must match its file name to the letter, spaces included. The fly-back clip, for one,
// is played under this same name when a tool is released.
const char* const kPreloads[] = {
    "awesome.mp3", "amazing.mp3", "wonderful.mp3", "excellent_app 3.mp3", "beautiful.mp3",
    "perfect.mp3", "great.mp3", "welldone.mp3", "tool_comes in-1.mp3", "light_on copy.mp3",
    "pop_up_open 2 copy.mp3", "button_tap 2.mp3", "touch_.mp3", "tool_fly_back copy.mp3",
    "liquid_pour.mp3", "machine_button.mp3", "button.mp3", "clocktick.mp3", "milk pouring.mp3",
    "popup_close.mp3", "spray copy.mp3", "cleaningSpray 7.mp3", "brush.mp3", "watering.mp3",
    "DT_cotton_rub.mp3", "Laser_Sound copy.mp3", "Screw Fitting.mp3", "P043_screw_putdown.mp3",
    "mini_game_electricity1.mp3", "pliers_close_on_ice copy.mp3", "trash copy.mp3",
    "mini_particles.mp3", "Claping.mp3", "lid2.mp3", "tap_item copy.mp3", "water_fill.mp3",
    "Scissors copy.mp3", "CapRemove_Ovrim.mp3", "CapRemove1_Ovrim.mp3", "PutScrew_Ovrim.mp3",
    "Stone_Ovrim.mp3",
};

}  // namespace

Scene* Scooter_View::createScene() {
    auto* scene = Scene::create();
    scene->setScreenName("Scooter_View");
    // If the layer cannot be created, the caller still gets a scene, but an empty one.
    if (auto* layer = Scooter_View::create()) scene->addChild(layer);
    return scene;
}

Scooter_View* Scooter_View::create() { return createWithInit<Scooter_View>(); }

// A looping clip (the engine in the intro, a paused work sound) must not outlive the level when
// its scene is replaced mid-job: its id lives only here.
Scooter_View::~Scooter_View() {
    // Apart from scooterSoundId, these are the ids that releaseTouch stops one at a time when a
    // tool is let go. A new looping work sound needs its id in both places.
    kit::stopLoops({scooterSoundId, spraySoundId, acidSoundId, brushSoundId, waterSpraySoundId, towelSoundId,
                    penSoundId, screwSoundId, electricSoundId});
}

// Builds the stages in play order. Nodes of equal z are drawn in the order they were added, so
// moving a build call, or a line inside one, changes what covers what. If the base layer fails,
// nothing is built and false is returned.
bool Scooter_View::init() {
    if (!Layer::init()) return false;
    kit::startRepairLevel(this, "ScooterView");
    setTag(1000);
    buildGarage();
    buildTankStage();
    buildPlateStage();
    buildMeterStage();
    buildLockStage();
    buildLast();
    // Must follow buildLast(), which creates both of these buttons.
    kit::placeMoreAndGameButtons(moreButton, gameButton);
    for (const char* file : kPreloads) AudioEngine::instance().preload(file);
    toolComeAfter(2.0f);
    stepNo = 1;
    // Comes last so that no touch handler can run before the nodes it uses exist.
    registerInput();
    return true;
}

// Body, wheels, seat and closed tank all wait the same 1000 points to the right, so one common
// shift brings them in still fitted together. The lamps and the open tank already stand in their
// final places and only need showing.
void Scooter_View::buildGarage() {
    background = sprite(this, "background_2_Ovrim.png", D(512, 384));
    lamp1 = sprite(this, "light_1_Ovrim.png", D(35, 334), 1, 0, true);
    lamp2 = sprite(this, "light_2_Ovrim.png", D(218, 342), 1, 0, true);
    lamp3 = sprite(this, "light_3_zintu.png", D(792, 301), 1, 0, true);
    lamp4 = sprite(this, "light_4_zintu.png", D(978, 366), 1, 0, true);
    mainLamp = sprite(this, "main_light_zintu.png", D(552, 446), 1, 0, true);
    backWheel = sprite(this, "back_wheel_Ovrim.png", right(685, 218));
    // The wheels turn from the start, while still off screen, so they are already rolling when the
    // scooter comes into view.
    backWheel->runAction(repeatForever(rotateTo(3, -720)));
    frontWheel = sprite(this, "front_wheel_Ovrim.png", right(336, 214));
    frontWheel->runAction(repeatForever(rotateTo(3, -720)));
    scooterBody = sprite(this, "scooter_2Ovrim.png", right(548, 386));
    // The bin is split in two so that something can lie inside it: damagedSeatTop is added between
    // the halves at the same z, which draws it over the back and behind the front.
    dustbinBack = sprite(this, "dustbin_back_Ovrim.png", left(446, 112), 1.3f, 1);
    // Two seat pictures share one place. This one is dragged; on release it flies back and
    // damagedSeat, at z 0, is shown again as its thumbnail.
    damagedSeatTop = sprite(this, "demage_seat1_Ovrim.png", right(621, 434), 1, 1);
    damagedSeat = sprite(this, "demage_seat_Ovrim.png", right(621, 434));
    tankClosed = sprite(this, "petrol_tank_close_Ovrim.png", right(694, 380));
    tankOpen = sprite(this, "petrol_tank_open_Ovrim.png", D(711, 380), 1, 0, true);
    dustbinFront = sprite(this, "dustbin_front_Ovrim.png", left(454, 108), 1.3f, 1);

    boy = SkeletonNode::create("boy_2.json", "boy_2.atlas", 1);
    boy->setPosition(D(-1200, 5));
    boy->setAnimation(1, "happy", true);
    boy->setTimeScale(0.5f);
    addChild(boy, 1);
    // The boy waits 0.5 s, slides in for 1 s, stays 7 s and slides out for 1 s, so he is gone
    // after 9.5 s. His animation loops at half speed throughout.
    boy->runAction(sequence({delay(0.5f), moveTo(1, D(150, 5)), delay(7), moveTo(1, D(-1200, 5))}));
}

// Children of the popup take on its scale and visibility, so they appear with it. Tools,
// thumbnails and targets hang on the layer instead and must each be hidden, off screen or at scale
// 0 on their own. A tool's thumbnail and its in-hand sprite are separate nodes.
void Scooter_View::buildTankStage() {
    tankPopup = sprite(this, "black_bg_Ovrim.png", D(512, 384), 0, 1, true);
    tankInside = sprite(tankPopup, "petrol_tank_Ovrim.png", D(512, 384), 1, 1);
    tankTray = sprite(this, "trayHand1_Ovrim.png", left(177, 85), 1, 1);
    seatThumb = sprite(this, "seat_thumb_Ovrim.png", left(221, 82), 1, 1);
    newSeat = sprite(this, "new_seat_Ovrim.png", right(621, 434), 1, 1);
    capThumb = sprite(this, "cap_thmb_Ovrim.png", D(222, 88), 1, 1, true);
    tankCap = sprite(tankPopup, "cap_Ovrim.png", D(512, 384), 1, 1);
    // A second cap on the layer, at the same design point as the popup's tankCap. This is the one
    // that gets dragged: releaseTouch slides it back to (512, 384) or flies it to its thumbnail,
    // depending on capFlag.
    capOnTank = sprite(this, "cap_Ovrim.png", D(512, 384), 1, 1, true);
    capArrow1 = sprite(tankPopup, "aerrow_1_Ovrim.png", D(501, 595), 1, 1);
    capArrow2 = sprite(tankPopup, "aerrow_2_Ovrim.png", D(501, 169), 1, 1);
    // Never drawn; only its place and size matter. At scale 2 it is twice as wide and high as
    // hoseTarget, which sits on the same point.
    tankTarget = sprite(this, kBox, D(521, 409), 2, 1, true);
    pumpThumb = sprite(this, "petrol_remover_thumb_1_Ovrim.png", left(214, 114), 0.8f, 1);
    // The order from here to bucketFront layers the bucket: back wall, petrol, petrol flow, water,
    // dirty water flow, front wall. The liquids stand in place at scale 0 while the walls wait off
    // screen.
    bucketBack = sprite(this, "bucket_back_Ovrim.png", right(852, 124), 1, 1);
    bucketPetrol = sprite(this, "bucket_petrol_Ovrim.png", D(850, 168), 0, 1);
    petrolFlow = sprite(this, "petrol_ani_1_Ovrim.png", D(850, 148), 1, 1, true);
    bucketWater = sprite(this, "bucket_water_Ovrim.png", D(850, 168), 0, 1);
    dirtyWaterFlow = sprite(this, "dirty_water_ani_1_Ovrim.png", D(850, 148), 1, 1, true);
    bucketFront = sprite(this, "bucket_front_Ovrim.png", right(852, 123), 1, 1);
    pumpUse = sprite(this, "petrol_remover_01_Ovrim1.png", left(222, 88), 0.9f, 1);
    // Moves the reference point close to the top left corner, so positions given to the pump place
    // that corner and the picture hangs to the right and below it.
    pumpUse->setAnchorPoint(Vec2(0.09f, 1));
    pumpWheel = sprite(this, "wheel_Ovrim.png", D(222, 88), 0.9f, 1, true);
    bleachThumb = sprite(this, "blich_thumb_Ovrim.png", left(222, 146), 1, 1);
    bleachUse = sprite(this, "blich_ani_1_Ovrim.png", left(222, 146), 1, 1);
    hoseThumb = sprite(this, "water_hose_thumb_Ovrim.png", left(230, 124), 1, 1);
    hoseUse = sprite(this, "water_hose_use_Ovrim.png", left(230, 124), 1, 1);
    hoseTarget = sprite(this, kBox, D(521, 409), 1, 1, true);
    // Created directly rather than through sprite(), which would stretch it to the fill scale
    // while the bar inside stays unscaled.
    waterGaugeFrame = Sprite::create("progress_bottom_zintu.png");
    waterGaugeFrame->setPosition(D(154, 370));
    waterGaugeFrame->setVisible(false);
    addChild(waterGaugeFrame, 1);
    // The bar needs no hiding, since nothing of it is drawn at 0 percent. Its z of 2 keeps it
    // above the frame.
    waterGauge = upwardBar(this, "progress_front_zintu.png", D(152, 369), 2, waterGaugeFill);
    tankHand = sprite(this, kHand, D(753, 379), 1, 1, true);

    // This popup waits hidden at full scale, not at scale 0 like tankPopup, so showing it is
    // enough to open it.
    clockPopup = sprite(this, "black_bg_Ovrim.png", D(512, 384), 1, 1, true);
    clockFace = sprite(clockPopup, "clock_Ovrim.png", D(512, 405), 1, 1);
    clockBigHand = sprite(clockPopup, "big_hand_Ovrim.png", D(497, 372), 0.9f, 1);
    // With the anchor at the bottom centre the hand swings about its foot instead of its middle.
    // The centre piece is added last so that it covers the joint.
    clockBigHand->setAnchorPoint(Vec2(0.5f, 0));
    clockHourHand = sprite(clockPopup, "hour_hand_Ovrim.png", D(548, 340), 0.9f, 1);
    clockHourHand->setAnchorPoint(Vec2(0.5f, 0));
    clockCentre = sprite(clockPopup, "midle_Ovrim.png", D(498, 366), 1.5f, 1);

    petrolThumb = sprite(this, "petrol_thumb_Ovrim.png", left(222, 88), 1, 1);
    nozzleUse = sprite(this, "Petrol-nozzle_use_Ovrim.png", left(512, 384), 1, 1);
    nozzleUse->setAnchorPoint(Vec2(0, 1));
    fuelGaugeFrame = Sprite::create("progress_front_Ovrim1.png");
    fuelGaugeFrame->setPosition(D(976, 368));
    fuelGaugeFrame->setVisible(false);
    addChild(fuelGaugeFrame, 1);
    fuelGauge = upwardBar(this, "progress_back_Ovrim1.png", D(980, 369), 2, fuelGaugeFill);
}

// For each job the thumbnail comes first, then the splash or particles, then the tool in use, so
// the tool is drawn over its own effect.
void Scooter_View::buildPlateStage() {
    const float ds = design::scales().design;
    platePopup = sprite(this, "black_bg_Ovrim.png", D(512, 384), 0, 1, true);
    plateTray = sprite(this, "trayHand1_Ovrim.png", left(177, 85), 1, 1);
    plateBoard = sprite(platePopup, "number_plat_Ovrim1.png", D(512, 384), 1, 1);
    plateNumberFaded = sprite(platePopup, "number_Ovrim1.png", D(516, 394), 1, 1);
    // About a fifth of full opacity (50 of 255). The full-strength plateNumber waits hidden on the
    // layer at the same design point.
    plateNumberFaded->setOpacity(50);
    sprayThumb = sprite(this, "spray_thumb_Ovrim1.png", left(222, 146), 1, 1);
    plateDirt = sprite(platePopup, "dirt_Ovrim1.png", D(517, 384), 1, 1);
    sprayParticle = particle(this, "spray (1).plist", D(356, 426), 1.5f * ds, 1.5f * ds, true);
    sprayUse = sprite(this, "spray_use_Ovrim1.png", left(222, 146), 1, 1);
    rubBarFrame = Sprite::create("progress_bottom_zintu.png");
    rubBarFrame->setPosition(D(75, 380));
    rubBarFrame->setVisible(false);
    addChild(rubBarFrame, 1);
    rubBar = upwardBar(this, "progress_front_zintu.png", D(73, 379), 1, rubBarFill);
    acidThumb = sprite(this, "Acid_thumb_Ovrim1.png", left(222, 146), 1, 1);
    acidSplash = sprite(this, "splash_Ovrim1.png", D(512, 408), 1, 1);
    // An opacity of 1 out of 255 is practically unseen, yet the node counts as visible, so raising
    // the opacity alone brings the splash out. brushSplash and the drops start the same way.
    acidSplash->setOpacity(1);
    acidUse = sprite(this, "Acid_use_1_Ovrim1.png", left(222, 146), 1, 1);
    brushThumb = sprite(this, "brush_thumb_Ovrim1.png", left(228, 114), 1, 1);
    brushSplash = sprite(this, "splash_Ovrim2.png", D(526, 382), 1, 1);
    brushSplash->setOpacity(1);
    dustParticle = particle(this, "Update_dirtDust.plist", Vec2(0, 0), 0.7f * ds, 0.7f * ds, true);
    brushUse = sprite(this, "brush_use_Ovrim1.png", left(222, 146), 1, 1);
    waterSprayThumb = sprite(this, "water_spray_thumb_Ovrim1.png", left(222, 146), 1, 1);
    const design::Scales f = design::scales();
    waterSprayParticle = particle(this, "spray_Ovrim.plist", D(356, 426), 2 * f.fillX, 2 * f.fillY, true);
    // Turns the emission half a circle round from the direction set in the particle file.
    waterSprayParticle->setRotation(-180);
    for (auto*& d : drops) {
        d = sprite(this, "drop_Ovrim1.png", Vec2(), 1, 1);
        d->setOpacity(1);
    }
    // kDropPlaces has 15 entries and the loop runs to the size of drops, so drops must not grow
    // beyond 15 without more places.
    for (size_t k = 0; k < drops.size(); ++k) drops[k]->setPosition(D(kDropPlaces[k].x, kDropPlaces[k].y));
    waterSprayUse = sprite(this, "water_spray_ani_1_Ovrim1.png", left(222, 146), 1, 1);
    towelThumb = sprite(this, "Towel_thumb_Ovrim1.png", left(219, 91), 1, 1);
    towelUse = sprite(this, "Towel_use_Ovrim1.png", left(219, 91), 1, 1);
    penThumb = sprite(this, "pen_thmb_Ovrim1.png", left(246, 109), 1, 1);
    plateNumber = sprite(this, "number_Ovrim1.png", D(516, 394), 1, 1, true);
    lettersGuide = sprite(this, "abc_Ovrim.png", D(404, 394), 1, 1, true);
    digitsGuide = sprite(this, "123_Ovrim.png", D(650, 393), 1, 1, true);
    penTargets[0] = sprite(this, kBox, D(246, 484), 1.2f, 1, true);
    penTargets[1] = sprite(this, kBox, D(310, 372), 1.2f, 1, true);
    penUse = sprite(this, "pen_use_Ovrim1.png", left(246, 109), 1, 1);
    // Lifts the pen above the number, the guides and the z 1 nodes added later, such as the
    // pointing hand.
    penUse->setLocalZOrder(2);
    penShine = ParticleSystem::create("buttonShine .plist");
    penShine->setPosition(D(6, 60));
    penShine->setScale(0.7f * f.fillX, 0.7f * f.fillY);
    // As a child of the pen the shine follows every move, with its position counted in the pen's
    // own space and its scale multiplied by the pen's. The negative z puts it behind the pen
    // picture.
    penUse->addChild(penShine, 0);
    penShine->setLocalZOrder(-1);
    penShine->setDuration(-1);
    plateHand = sprite(this, kHand, D(749, 349), 1, 1, true);
}

// The popup is at scale 0 but not hidden, so scaling it up is enough to open it; the tank and
// plate popups must be made visible too. Inside it the front is added after the works and wires
// and so covers them.
void Scooter_View::buildMeterStage() {
    meterPopup = sprite(this, "black_bg_Ovrim.png", D(512, 384), 0, 1);
    meterTray = sprite(this, "trayHand1_Ovrim.png", left(177, 85), 1, 1);
    meterPopupFrame = sprite(meterPopup, "meter_popup_Ovrim1_1.png", D(512, 384), 1, 1);
    meterInside = sprite(meterPopup, "meter_inside_Ovrim1.png", D(512, 384), 1, 1);
    for (int k = 0; k < 3; ++k) {
        char file[40];
        // The files count from 1 and the array from 0. A finished name has 21 characters, so 40
        // bytes leave ample room.
        std::snprintf(file, sizeof file, "wire_ani_%d_Ovrim1.png", k + 1);
        wireFrames[size_t(k)] = sprite(meterPopup, file, D(621, 266), 1, 1, true);
    }
    wireRing = sprite(this, kRing, D(694, 270), 1, 1, true);
    meterFront = sprite(meterPopup, "meter_front_Ovrim1.png", D(512, 384), 1, 1);
    // The copy that can be dragged. When it is let go during refitting, it flies back to the
    // centre and the popup's meterFront is shown again.
    meterFrontFree = sprite(this, "meter_front_Ovrim1.png", D(512, 384), 1, 1, true);
    meterFrontThumb = sprite(this, "meter_top_thumb_Ovrim1.png", D(226, 81), 1, 1, true);
    screwdriverThumb = sprite(this, "screw_driwer_thmb_Ovrim1.png", left(228, 96), 1, 1);
    // One loop per kind, not per screw, so that all four of a kind share a layer: rings lowest,
    // then loose screws, new screws and thumbnails. The references let each loop store its
    // pointers in the member arrays.
    for (auto*& r : screwRings) r = sprite(this, kRing, Vec2(), 0.8f, 1, true);
    for (auto*& s : looseScrews) s = sprite(this, "screw_2_Ovrim1.png", Vec2(), 1, 1, true);
    for (auto*& s : newScrews) s = sprite(this, "screw_2_Ovrim1.png", Vec2(), 1, 1, true);
    for (auto*& s : screwThumbs) s = sprite(this, "screw_thumb_Ovrim1.png", Vec2(), 1, 1);
    for (auto*& s : meterScrews) s = sprite(meterPopup, "screw_1_Ovrim1.png", Vec2(), 1, 1);
    for (auto*& s : screwTargets) s = sprite(this, kBox, Vec2(), 1, 1, true);
    const float thumbX[4] = {145, 199, 252, 303};
    // Index k means the same corner in every array, and releaseTouch relies on it when it pairs
    // looseScrews with screwThumbs. For k = 0 the ring, old screw and target go to (302, 589), the
    // loose and new screws 11 units lower at (302, 578), and the thumbnail to (145, 81), less 1000
    // points.
    for (size_t k = 0; k < 4; ++k) {
        const Vec2 a = D(kScrewPlacesA[k].x, kScrewPlacesA[k].y);
        const Vec2 b = D(kScrewPlacesB[k].x, kScrewPlacesB[k].y);
        screwRings[k]->setPosition(a);
        looseScrews[k]->setPosition(b);
        newScrews[k]->setPosition(b);
        screwThumbs[k]->setPosition(left(thumbX[k], 81));
        meterScrews[k]->setPosition(a);
        screwTargets[k]->setPosition(a);
    }
    screwdriverUse = sprite(this, "screwdriwer_use_1_Ovrim1.png", left(222, 146), 1, 1);
    electricThumb = sprite(this, "electric_tool_thumb_Ovrim1.png", left(203, 91), 1, 1);
    electricUse = sprite(this, "electric_use_Ovrim1.png", left(222, 146), 1, 1);
    electricSpark = sprite(this, "effect_Ovrim1.png", D(703, 268), 1, 1, true);
    meterTarget = sprite(this, kBox, D(521, 409), 1, 1, true);
    meterHand = sprite(this, kHand, D(749, 349), 1, 1, true);
}

// Tools with two poses use two sprites: plierUse2 and keyTurned wait hidden at their working
// places, while plierUse1 and keyUse wait off screen with their thumbnails. The stone is doubled
// as well, once in the popup and once on the layer at (191, 135).
void Scooter_View::buildLockStage() {
    lockPopup = sprite(this, "black_bg_Ovrim.png", D(512, 384), 0, 1);
    lockTray = sprite(this, "trayHand1_Ovrim.png", left(177, 85), 1, 1);
    lockPopupFrame = sprite(lockPopup, "shutter_lock_popup_Ovrim1.png", D(512, 384), 1, 1);
    lockStone = sprite(lockPopup, "stone_Ovrim1.png", D(522, 386), 1, 1);
    droppedStone = sprite(this, "stone_Ovrim1.png", D(191, 135), 1, 1, true);
    plierThumb = sprite(this, "plier_thmb_Ovrim1.png", left(223, 85), 1, 1);
    plierUse1 = sprite(this, "plier_use_1_Ovrim1.png", left(223, 85), 1, 1);
    plierUse2 = sprite(this, "plier_use_2_Ovrim1.png", D(654, 326), 1, 1, true);
    keyThumb = sprite(this, "key_thumb_Ovrim1.png", left(223, 85), 1, 1);
    keyUse = sprite(this, "key-1_Ovrim.png", left(223, 85), 1, 1);
    keyTurned = sprite(this, "key-2_Ovrim.png", D(515, 392), 1, 1, true);
    lockTarget = sprite(this, kBox, D(521, 409), 1, 1, true);
    lockHand = sprite(this, kHand, D(753, 379), 1, 1, true);
}

void Scooter_View::buildLast() {
    platePopupThumb = sprite(this, "number_plat_popup_Ovrim1.png", D(777, 480), 0, 1);
    lockPopupThumb = sprite(this, "key_popup_Ovrim1.png", D(298, 464), 0, 1);
    meterPopupThumb = sprite(this, "meter_popup_Ovrim1.png", D(292, 568), 0, 1);

    const float ds = design::scales().design;
    // Buttons use the single design scale for both axes, so they keep their proportions where
    // sprite() may stretch.
    auto button = [&](const char* file, Vec2 at, float k, int z) {
        auto* b = Sprite::create(file);
        b->setPosition(at);
        b->setScale(k * ds);
        addChild(b, z);
        return b;
    };
    levelButton = button("level_btn_Ovrim.png", D(45, 715), 1, 1);
    moreButton = button("more_btn_plovik.png", D(139, 715), 1, 1);
    nextButton = button("next_btn_plovik.png", right(126, 715), 1, 1);
    // Both hidden and 1000 points to the right, so it has to be shown as well as moved in.
    nextButton->setVisible(false);

    // Added after all the stages, so these effects are drawn over the other z 1 nodes.
    electricParticle = particle(this, "ElectricEffect.plist", D(700, 267), 1, 1, true);
    jobParticle = particle(this, "All_tool_final_Ovrim.plist", D(356, 426), 1.5f * ds, 1.5f * ds, true);
    germsParticle = particle(this, "pink_germs 2.plist", D(356, 426), 1.5f * ds, 1.5f * ds, true);
    fullScreenParticle = particle(this, "Plunko_Fullscreen.plist", D(356, 426), 1.5f * ds, 1.5f * ds, true);

    // At z 0 the button lies beneath everything at z 1, popups included, but above the garage
    // pictures at z 0 because it is added after them.
    gameButton = button("game_button_New.png", D(233, 715), 0.85f, 0);
}

// The handlers hold a plain pointer to this layer, so they may run only while it lives. The end of
// a touch goes straight to releaseTouch, which sends back whatever is still in the hand.
void Scooter_View::registerInput() {
    kit::addLevelInput(this, {[this](Touch* t) { return onTouchBegan(t); }, [this](Touch* t) { onTouchMoved(t); },
                              [this](Touch* t) { releaseTouch(t); }, false});
}
