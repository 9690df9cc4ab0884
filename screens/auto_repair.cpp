/*
 * Runs the garage hub as a chain of timed actions. init builds the stage hidden or off screen and
 * slides it in over 4.5 seconds; a shutter tap then sends the vehicle off and back into the
 * interior, and a tap on the next button drives it away and swaps the scene. state_ gates the
 * first tap and the next button's tag the second, so each fires once. Separate actions and timers
 * meet through matching delays, not signals, so a changed duration must be carried over to its
 * partners. whichVehicle picks the table rows, and vehicleSound_ holds the current vehicle loop.
 */
#include "screens/auto_repair.h"

#include <cstdio>

#include "app/app_delegate.h"
#include "app/bridges.h"
#include "app/design.h"
#include "app/game_state.h"
#include "levels/catalog.h"
#include "screens/exit_popup_ad_view.h"
#include "screens/play_area_new_screen.h"

using eng::Vec2;

namespace {

// This vehicle takes the enterGarageTowed route: the truck drives off for good and the four towed_
// sprites roll in instead of it.
constexpr int kTowedCar = 6;

// The vehicles at the hub, by vehicle number - 1.
struct VehicleInfo {
    const char* skeleton;
    Vec2 position;
    // Set on the skeleton as it stands, without the design::scale() factor that design::sprite
    // applies.
    float scale;
    // Looped while the vehicle moves: on arrival, on the way into the garage and on departure. The
    // settle animation plays once when it halts in front of the shutter.
    const char* arrival;
    const char* settle;
    const char* sound;
};
const VehicleInfo kVehicles[10] = {
    {"ambulance", {510.408417f, 478.800354f}, 1, "animation", "animation", "fire-truck-passing.mp3"},
    {"fire_truck", {794.986023f, 117.600204f}, 0.8f, "animation2", "animation2", "fire-truck-passing.mp3"},
    {"bus", {481.239349f, 508.800385f}, 1, "wheel_animation", "wheel_animation", "car_drive_loop.mp3"},
    {"car", {539.830963f, 523.200378f}, 0.8f, "animation", "animation", "car_drive_loop.mp3"},
    {"sports_car", {475.464722f, 350.400299f}, 0.8f, "wheel_animation", "wheel_animation", "car_drive_loop.mp3"},
    {"truck_towing_car", {787.718323f, 132.000214f}, 0.7f, "move", "move", "truck.mp3"},
    {"icecream_van", {785.01416f, 133.200241f}, 0.8f, "move", "normal", "car_drive_loop.mp3"},
    {"auto", {400.915436f, 555.600403f}, 1, "wheel_animation", "wheel_animation", "car_drive_loop.mp3"},
    {"scooter", {694.986023f, 117.600204f}, 0.8f, "move", "move", "scooter.mp3"},
    {"truck", {485.999908f, 529.200378f}, 1, "wheel_animation", "wheel_animation", "truck.mp3"},
};

// Into the garage and out again, by vehicle number - 1 (vehicle 6 is towed and has its own table).
struct EntryInfo {
    // Design points. driveOff lies left of the screen and reentry right of it (x above 1024), so
    // the vehicle leaves on one side and comes back from the other, now in front of the interior.
    Vec2 driveOff, reentry, stop;
    const char* settleInside;
    // When false, the smoke stays where init put it, at (866.25, 297.60), and the smoke point has
    // no effect; vehicle 8 uses this.
    bool smokeMoves;
    Vec2 smoke;
    Vec2 departure;
    float departSeconds;
};
// In each filled row reentry and stop share one height, so the roll-in is level. Vehicle 8 drives
// off at y 555.6 but rolls in at 592.8 and departs towards 555.6, so its way out slopes slightly.
// The empty row keeps the index equal to vehicle number - 1.
const EntryInfo kEntries[10] = {
    {{-694.986023f, 478.800354f}, {1300, 478.800354f}, {353.408417f, 478.800354f}, "animation", true,
     {877.971985f, 193.200272f}, {-694.986023f, 478.800354f}, 3},
    {{-694.986023f, 117.600204f}, {1300, 117.600204f}, {594.986023f, 117.600204f}, "animation2", true,
     {877.971985f, 193.200272f}, {-694.986023f, 117.600204f}, 3},
    {{-694.986023f, 508.800385f}, {1300, 508.800385f}, {200.239349f, 508.800385f}, "wheel_animation", true,
     {877.971985f, 193.200272f}, {-794.986023f, 508.800385f}, 3},
    {{-694.986023f, 523.200378f}, {1300, 523.200378f}, {239.830963f, 523.200378f}, "animation", true,
     {877.971985f, 196.800217f}, {-694.986023f, 523.200378f}, 3},
    {{-694.986023f, 350.400299f}, {1300, 350.400299f}, {325.464722f, 350.400299f}, "wheel_animation", true,
     {877.971985f, 196.800217f}, {-694.986023f, 350.400299f}, 3},
    {},
    {{-694.986023f, 133.200241f}, {1300, 133.200241f}, {500.01416f, 133.200241f}, "move", true,
     {712.112732f, 193.200272f}, {-694.986023f, 133.200241f}, 3},
    {{-486.760559f, 555.600403f}, {1200, 592.800476f}, {160.22522f, 592.800476f}, "norma_animation", false,
     {}, {-686.760559f, 555.600403f}, 2},
    {{-694.986023f, 117.600204f}, {1300, 117.600204f}, {500.986023f, 117.600204f}, "move", true,
     {712.112732f, 193.200272f}, {-694.986023f, 117.600204f}, 3},
    {{-694.986023f, 529.200378f}, {1300, 529.200378f}, {155.999908f, 529.200378f}, "wheel_animation", true,
     {877.971985f, 193.200272f}, {-794.986023f, 529.200378f}, 3},
};

// The towed car's pieces: cart body, car, back wheel, front wheel.
const char* const kTowedFiles[4] = {"loading-cart-body.png", "bg_1_car.png", "wheel.png", "wheel.png"};
// The pieces are separate sprites without a common parent, so each table must keep their spacing
// or the car comes apart while moving. From built to out each x drops by 2410 (1600 to -810, 1350
// to -1060, 1851 to -559) and the heights stay the same.
const Vec2 kTowedBuilt[4] = {{1600, 230.400208f}, {1600, 393.600342f}, {1350, 171.60022f}, {1851, 171.60022f}};
const Vec2 kTowedIn[4] = {{590.422607f, 230.400208f}, {582.309875f, 393.600342f}, {340.73233f, 171.60022f},
                          {841.915649f, 171.60022f}};
const Vec2 kTowedOut[4] = {{-810, 230.400208f}, {-810, 393.600342f}, {-1060, 171.60022f}, {-559, 171.60022f}};
const Vec2 kTowTruckAway(-1174, 132.000214f);

// Problem popups, in building order; each set shows for one vehicle.
struct PopupPicture {
    Vec2 position;
    Vec2 anchor;
};
struct PopupSet {
    const char* pattern;  // picture name, %d from 1 (none for a single picture)
    int vehicle;
    std::vector<PopupPicture> pictures;
};
const Vec2 kMid(0.5f, 0.5f);
// The index here is also the index into popups_, so this table, that array and the loops over 9
// must change together. The order is free, because problems() searches by vehicle number; vehicle
// 6 has no set.
const PopupSet kPopupSets[9] = {
    {"scooter_popup%d.png", 9,
     {{{322.704132f, 316.800262f}, kMid}, {{343.436523f, 405.600311f}, kMid}, {{550.760559f, 354.000305f}, kMid},
      {{691.380371f, 352.800293f}, kMid}}},
    {"car_popup.png", 4, {{{299.267517f, 440.40033f}, kMid}}},
    {"van_popup%d.png", 7,
     {{{296.563293f, 309.600281f}, kMid}, {{375.887268f, 428.40033f}, kMid}, {{714.816956f, 247.200287f}, kMid}}},
    {"sports_car_popup%d.png", 5,
     {{{411.042236f, 296.400299f}, kMid}, {{530.929565f, 304.800262f}, kMid}, {{639.098633f, 385.200287f}, kMid},
      {{858.140991f, 285.60025f}, kMid}}},
    {"popup-%d.png", 2,
     {{{743.662048f, 174.000229f}, kMid}, {{500.281677f, 544.800415f}, kMid}, {{352.450684f, 531.600403f}, kMid},
      {{343.436523f, 228.000244f}, kMid}, {{865.352234f, 514.800354f}, kMid}}},
    {"%d.png", 10,
     {{{521.915466f, 289.200256f}, kMid}, {{630.985962f, 399.600372f}, kMid}, {{762.591675f, 240.000259f}, kMid},
      {{932.056519f, 330.000305f}, kMid}, {{864.450806f, 488.40033f}, kMid}}},
    {"ambulance_popup%d.png", 1,
     {{{464.225342f, 379.200287f}, kMid}, {{338.929504f, 354.000305f}, kMid}, {{292.056244f, 273.60025f}, kMid}}},
    {"small_popup_%d.png", 8,
     {{{818.479065f, 242.400223f}, {0.1f, 0.1f}}, {{804.056396f, 313.200256f}, {1, 1}},
      {{806.760681f, 345.600311f}, {0.4f, 0.1f}}}},
    {"%d_popup.png", 3,
     {{{784.225464f, 333.600311f}, kMid}, {{201.013977f, 289.200256f}, kMid}, {{316.394318f, 502.800385f}, kMid}}},
};

bool validVehicle(int v) { return v >= 1 && v <= 10; }

// One cycle lasts a second. scaleTo works towards absolute scales, so a running pulse takes over
// from the design scale that design::sprite set.
eng::Action* pulse(float to, float back) {
    return eng::repeatForever(eng::sequence({eng::scaleTo(0.5f, to), eng::scaleTo(0.5f, back)}));
}

// Ends 4.5 seconds after it starts. The shutter's own sequence, the vehicle's arrival stop and the
// hint's delay in init repeat that total by hand, so they have to follow any change here.
eng::Action* slideIn(Vec2 to) { return eng::sequence({eng::delay(0.5f), eng::moveTo(4, to)}); }

eng::SkeletonNode* character(const char* json, const char* atlas, const char* anim) {
    auto* s = eng::SkeletonNode::create(json, atlas, 1);
    s->setTimeScale(0.5f);
    s->setAnimation(1, anim, true);
    return s;
}

}  // namespace

eng::Scene* autoRepair::createScene() {
    auto* scene = eng::Scene::create();
    scene->setScreenName("autoRepair");
    // When create() yields null the scene is still returned, just without a layer.
    if (auto* layer = autoRepair::create()) scene->addChild(layer);
    return scene;
}

autoRepair* autoRepair::create() { return eng::createWithInit<autoRepair>(); }

bool autoRepair::init() {
    if (!eng::Layer::init()) return false;
    using namespace eng;
    auto& audio = AudioEngine::instance();
    whichVehicle = LEVELNO;
    // init builds the vehicle from this copy, but shutterTap and vehicle_move read whichVehicle
    // again. The two must stay equal while the hub lives, or the loaded skeleton would be driven
    // with another vehicle's table row.
    vehicleNo_ = whichVehicle;

    Tellimax::removeTellimaxRewardListener();
    IconAd::hideIconad();
    Tellimax::hideRectangleBanner();
    AppDelegate::startBannerWatcher(this);
    setTag(300);

    outside_ = Sprite::create("main_bg_1.png");
    outside_->setAnchorPoint(Vec2(0, 0.5f));
    outside_->setPosition(design::at(0, 384));
    outside_->setScale(design::scale());
    addChild(outside_);
    outside_->runAction(slideIn(design::at(1024, 384)));

    front_ = design::sprite(this, "main_bg_2.png", -512, 384);
    front_->runAction(slideIn(design::at(512, 384)));

    const Vec2 shutterAt(486.760559f, 346.800293f);
    shutter_ = ProgressBar::create(Sprite::create("sutter.png"));
    shutter_->setAnchorPoint(Vec2(1, 0.5f));
    shutter_->setPosition(design::at(-shutterAt.x, shutterAt.y));
    shutter_->setScale(design::scale());
    shutter_->setType(ProgressBar::Type::Bar);
    shutter_->setMidpoint(Vec2(0, 1));
    // With no horizontal part in the change rate, the picture shrinks in height only as shutterTap
    // runs the percentage from 100 to 0.
    shutter_->setBarChangeRate(Vec2(0, 1));
    shutter_->setPercentage(100);
    addChild(shutter_);
    // state_ turns 1 when the slide ends, so taps on the shutter while it is still moving do
    // nothing.
    shutter_->runAction(sequence({delay(0.5f), moveTo(4, design::at(shutterAt.x, shutterAt.y)),
                                  call([this] { state_ = 1; })}));

    // Same picture and same path as the progress bar, lying over it until the tap hides it and
    // uncovers the shrinking bar.
    shutterCover_ = design::sprite(this, "sutter.png", -shutterAt.x, shutterAt.y);
    shutterCover_->setAnchorPoint(Vec2(1, 0.5f));
    shutterCover_->runAction(slideIn(design::at(shutterAt.x, shutterAt.y)));

    interior_ = design::sprite(this, "inside_bg.png", -1024, 384);

    smoke_ = ParticleSystem::create("light_engineSmoke.plist");
    smoke_->setPosition(design::at(866.253723f, 297.600281f));
    smoke_->setScale(0.6f);
    smoke_->setVisible(false);
    addChild(smoke_);

    for (int i = 0; i < 4; ++i) towed_[i] = design::sprite(this, kTowedFiles[i], kTowedBuilt[i].x, kTowedBuilt[i].y);

    // For a number outside 1..10 vehicle_ stays null, which is why shutterTap and vehicle_move
    // test it before use.
    if (validVehicle(vehicleNo_)) {
        const VehicleInfo& v = kVehicles[vehicleNo_ - 1];
        vehicleSound_ = audio.play(v.sound, true, 1);
        const std::string name = v.skeleton;
        vehicle_ = SkeletonNode::create(name + ".json", name + ".atlas", 1);
        vehicle_->setTimeScale(0.5f);
        vehicle_->setAnimation(1, v.arrival, true);
        vehicle_->setPosition(design::at(v.position.x, v.position.y));
        vehicle_->setScale(v.scale);
        vehicle_->setVisible(false);
        addChild(vehicle_);
        const char* settle = v.settle;
        // Shown at 0.5 seconds and stopped at 4.5, when the shutter becomes tappable. The arrival
        // loop has to be stopped by then, because shutterTap overwrites vehicleSound_ and its id
        // would be lost.
        vehicle_->runAction(sequence({delay(0.5f), eng::show(), delay(4), call([this, settle] {
                                          AudioEngine::instance().stop(vehicleSound_);
                                          vehicle_->setAnimation(1, settle, false);
                                      })}));
    }

    for (int s = 0; s < 9; ++s) {
        const PopupSet& set = kPopupSets[s];
        for (size_t i = 0; i < set.pictures.size(); ++i) {
            char file[64];
            std::snprintf(file, sizeof file, set.pattern, int(i + 1));
            // Pictures are numbered from 1: index 2 of "van_popup%d.png" gives van_popup3.png. A
            // pattern without %d ignores the extra argument, so "car_popup.png" comes out
            // unchanged.
            const PopupPicture& p = set.pictures[i];
            auto* pic = design::sprite(this, file, p.position.x, p.position.y);
            pic->setAnchorPoint(p.anchor);
            pic->setVisible(false);
            pic->runAction(pulse(0.8f, 1));
            popups_[s].push_back(pic);
        }
    }

    // Waits off screen to the left with the interior; the "interior" timer puts these pieces in
    // place at once, without a slide.
    airPump_ = design::sprite(this, "inside_bg_air_pump.png", -1024, 384);
    can_ = design::sprite(this, "inside_bg_can.png", -1024, 384);

    // Added after the vehicle so that it covers it while the vehicle stands at the hub; it is
    // hidden once the vehicle has driven off.
    frontTop_ = design::sprite(this, "main_bg_2-up-part.png", -512, 380);
    frontTop_->runAction(slideIn(design::at(512, 380)));

    girl_ = character("girl.json", "girl.atlas", "breathing");
    girl_->setPosition(design::at(-292.929413f, 0.000159f));
    addChild(girl_);
    girl_->runAction(slideIn(design::at(146.929413f, 0.000159f)));

    boy_ = character("boy_1.json", "boy_1.atlas", "happy");
    boy_->setPosition(design::at(146.929413f, 0.000159f));
    // The negative x scale mirrors the figure. It stands where the girl's slide ends and replaces
    // her when the interior appears.
    boy_->setScale(-1, 1);
    boy_->setVisible(false);
    addChild(boy_);

    shutterHint_ = design::sprite(this, "hand_pointer_brellan.png", 378.591522f, 352.800293f);
    shutterHint_->setVisible(false);
    shutterHint_->runAction(sequence({delay(4.5f), eng::show(), pulse(0.9f, 1.2f)}));

    // Parked far above the 768-high design area, where taps cannot reach it, until openFinal_Class
    // brings it down.
    nextButton_ = design::sprite(this, "next_btn_plovik.png", 175, 2700);
    nextButton_->runAction(pulse(0.9f, 1));

    gameButton_ = design::sprite(this, "game_button_New.png", 55, 6000);
    gameButton_->setScale(0.85f * design::scale());

    auto* touch = design::touchListener(this, true);
    touch->onBegan = [this](Touch* t) { return onTouchBegan(t); };
    touch->onMoved = [this](Touch* t) { touchPoint_ = convertToNodeSpace(t->getLocation()); };
    touch->onEnded = [this](Touch* t) { touchPoint_ = convertToNodeSpace(t->getLocation()); };
    auto* keys = KeyListener::create();
    // The key code is ignored, so any released key opens the exit popup. pushScene keeps this
    // scene underneath.
    keys->onReleased = [](int) { Director::getInstance()->pushScene(Exit_PopUp_Ad_View::scene()); };
    addKeyListener(keys);
    return true;
}

const std::vector<eng::Sprite*>& autoRepair::problems(int vehicle) const {
    // Static, so the returned reference stays valid for vehicles that have no set.
    static const std::vector<eng::Sprite*> none;
    for (int s = 0; s < 9; ++s)
        if (kPopupSets[s].vehicle == vehicle) return popups_[s];
    return none;
}

int autoRepair::problemPictureCount() const {
    int n = 0;
    for (const auto& set : popups_) n += int(set.size());
    return n;
}

bool autoRepair::onTouchBegan(eng::Touch* t) {
    // Bounding boxes of direct children are in this layer's space, so the touch is converted
    // before the tests. Actions fire on touch down; moves and lifts just update touchPoint_.
    touchPoint_ = convertToNodeSpace(t->getLocation());
    if (gameButton_->getBoundingBox().containsPoint(touchPoint_))
        eng::Director::getInstance()->pushScene(PlayArea_NewScreen::createScene());
    if (shutter_->getBoundingBox().containsPoint(touchPoint_) && state_ == 1) shutterTap();
    // -1 is the tag of a node nobody has tagged. Setting 10 spends the button, so a second tap
    // cannot start another departure.
    if (nextButton_->getBoundingBox().containsPoint(touchPoint_) && nextButton_->getTag() == -1) {
        nextButton_->setTag(10);
        nextButton_->setPosition(Vec2(2000, 22000));
        vehicle_move();
    }
    return true;
}

void autoRepair::shutterTap() {
    using namespace eng;
    auto& audio = AudioEngine::instance();
    shutterHint_->setVisible(false);
    // Leaving state 1 first makes further shutter taps fall through, so the sounds, actions and
    // timers below start once.
    state_ = 2;
    audio.play("button_tap_new.mp3", false, 1);
    shutterCover_->setVisible(false);
    shutterSound_ = audio.play("shutteropen.mp3", true, 1);
    shutter_->runAction(progressTo(2, 0));
    // The opening sound loops, so it needs this stop; 2 seconds matches the progressTo above.
    scheduleOnce([this](float) { AudioEngine::instance().stop(shutterSound_); }, 2, "shutterSound");

    const int v = whichVehicle;
    if (!validVehicle(v) || !vehicle_) return;
    vehicleSound_ = audio.play(kVehicles[v - 1].sound, true, 1);
    if (v == kTowedCar)
        enterGarageTowed();
    else
        enterGarage(v);
    // Records the vehicle for change_Scene, which picks the level by this value and not by
    // whichVehicle.
    whichVhicaleCall = v;
    // Timed to come after the entry. An ordinary vehicle halts at 7 seconds, its problems show at
    // 9 and the button comes at 11; the towed pieces halt at 8 and the button comes at 9. An
    // earlier button would let vehicle_move hide problems that the entry sequence then shows
    // again.
    scheduleOnce([this](float dt) { openFinal_Class(dt); }, v == kTowedCar ? 9.0f : 11.0f, "openFinal_Class");
}

void autoRepair::enterGarage(int v) {
    using namespace eng;
    const VehicleInfo& info = kVehicles[v - 1];
    const EntryInfo& e = kEntries[v - 1];
    const char* arrival = info.arrival;
    const Vec2 reentry = design::at(e.reentry.x, e.reentry.y);
    // First of two sequences running side by side on the vehicle. It waits 2 seconds for the
    // shutter, drives off for 3, and at 5 seconds jumps to the re-entry point.
    vehicle_->runAction(sequence({delay(2), call([this, arrival] { vehicle_->setAnimation(1, arrival, true); }),
                                  moveTo(3, design::at(e.driveOff.x, e.driveOff.y)), call([this, reentry] {
                                      frontTop_->setVisible(false);
                                      girl_->setVisible(false);
                                      vehicle_->setPosition(reentry);
                                  })}));
    // Five seconds is when the vehicle has left the screen, so the change from hub to interior
    // happens while it is out of sight.
    scheduleOnce([this](float) {
        interior_->setPosition(design::at(512, 384));
        boy_->setVisible(true);
        airPump_->setPosition(design::at(305.577393f, 87.600197f));
        can_->setPosition(design::at(935.66217f, 49.200207f));
    }, 5, "interior");

    const char* settle = e.settleInside;
    const bool smokeMoves = e.smokeMoves;
    const Vec2 smokeAt = design::at(e.smoke.x, e.smoke.y);
    // Second sequence: its 5 second delay covers the whole first one, so the two moves never pull
    // on the vehicle together. The roll-in must start from the re-entry point, so the jump has to
    // come first.
    vehicle_->runAction(sequence({delay(5), call([this] {
                                      // Paused rather than stopped, so the id in vehicleSound_
                                      // stays in use until vehicle_move stops it.
                                      AudioEngine::instance().pause(vehicleSound_);
                                      AudioEngine::instance().play("car-break-sound.mp3", false, 1);
                                  }),
                                  moveTo(2, design::at(e.stop.x, e.stop.y)), call([this, settle, smokeMoves, smokeAt] {
                                      vehicle_->setAnimation(1, settle, false);
                                      if (smokeMoves) smoke_->setPosition(smokeAt);
                                      smoke_->setVisible(true);
                                  }),
                                  delay(2), call([this, v] {
                                      for (auto* p : problems(v)) p->setVisible(true);
                                  }),
                                  delay(4)}));
}

void autoRepair::enterGarageTowed() {
    using namespace eng;
    const Vec2 away = design::at(kTowTruckAway.x, kTowTruckAway.y);
    // The truck is gone at 6 seconds (2 waiting, 4 driving) and does not return. Its loop is
    // stopped here, and the interior timer and the towed pieces below wait for the same 6 seconds.
    vehicle_->runAction(sequence({delay(2), call([this] { vehicle_->setAnimation(1, "move", true); }),
                                  moveTo(4, away), call([this] {
                                      frontTop_->setVisible(false);
                                      girl_->setVisible(false);
                                      AudioEngine::instance().stop(vehicleSound_);
                                  })}));
    scheduleOnce([this](float) {
        interior_->setPosition(design::at(512, 384));
        boy_->setVisible(true);
        airPump_->setPosition(design::at(305.577393f, 87.600197f));
        can_->setPosition(design::at(935.66217f, 49.200207f));
    }, 6, "interior");
    for (int i = 0; i < 4; ++i)
        towed_[i]->runAction(sequence({delay(6), moveTo(2, design::at(kTowedIn[i].x, kTowedIn[i].y))}));
}

void autoRepair::openFinal_Class(float) { nextButton_->setPosition(design::at(963, 703)); }

void autoRepair::vehicle_move() {
    using namespace eng;
    const int v = whichVehicle;
    if (!validVehicle(v) || !vehicle_) return;
    auto& audio = AudioEngine::instance();
    // The instance paused on the way in would otherwise stay paused for good.
    audio.stop(vehicleSound_);
    vehicleSound_ = audio.play(kVehicles[v - 1].sound, true, 1);

    // Runs at the end of the drive, so the scene is not replaced while the vehicle is still in
    // view.
    auto leave = [this] {
        AudioEngine::instance().stop(vehicleSound_);
        change_Scene();
    };
    // Just the pieces move here, since the truck is already off screen. This route shows neither
    // smoke nor problems, so there is nothing to hide.
    if (v == kTowedCar) {
        for (int i = 0; i < 4; ++i) {
            Action* move = moveTo(4, design::at(kTowedOut[i].x, kTowedOut[i].y));
            // The router runs once, when the last wheel arrives.
            towed_[i]->runAction(i == 3 ? sequence({move, call(leave)}) : move);
        }
        return;
    }
    const EntryInfo& e = kEntries[v - 1];
    vehicle_->setAnimation(1, kVehicles[v - 1].arrival, true);
    for (auto* p : problems(v)) p->setVisible(false);
    smoke_->setVisible(false);
    vehicle_->runAction(sequence({moveTo(e.departSeconds, design::at(e.departure.x, e.departure.y)), call(leave)}));
}

void autoRepair::change_Scene() {
    // Replacing the scene twice is prevented here. routed_ is set only once a level has been made,
    // so a call that finds no factory leaves the hub running and a later call can still route.
    if (routed_) return;
    auto& audio = eng::AudioEngine::instance();
    audio.stop(vehicleSound_);
    audio.play("genral_click.mp3", false, 1);
    const levels::LevelFactory make = levels::levelFactory(whichVhicaleCall);
    if (!make) return;
    eng::Scene* next = make();
    routed_ = true;
    eng::Director::getInstance()->replaceScene(next);
}
