// Ambulance level: scene factory, set-up in its fixed order, and the intro timeline.
#include <array>

#include "levels/ambulance/level.h"
#include "levels/ambulance/nodes.h"
#include "levels/kit/level_input.h"

using namespace ambulance;

namespace {

// Builds the level's nodes up front and then plays a timed intro, so later stages mostly move,
// show or rescale what already exists. init stores the scale factors first, because the builders
// and the intro size and place things with them. A node that is not wanted yet waits in one of
// three ways: parked outside the picture, at scale 0, or invisible, and the code that brings it in
// has to undo that same way. startIntro queues independent timelines on the finished nodes and
// ends by raising tapMarker, whose tap in onTouchBegan opens stage 1.
const std::array<const char*, 22> kPreloads = {
    "cheer.mp3", "drop.mp3", "beep.mp3", "Screw Fitting.mp3", "pour_water.mp3", "popup_close.mp3",
    "popup_open.mp3", "button_tap_new.mp3", "tool_back.mp3", "tool_plate_come_go.mp3", "towel_vornell.mp3",
    "amazing.mp3", "awesome.mp3", "beautiful.mp3", "excellent.mp3", "fantastic.mp3", "great.mp3",
    "perfect.mp3", "welldone.mp3", "wonderful.mp3", "you_are_very_telented.mp3", "you_have_got_skills.mp3",
};

// Passing 0, 0 as the scales gives a node that is in place but takes up no room. It needs a
// setScale or scaleTo later, since setVisible alone would not bring it up.
eng::Sprite* sprite(eng::Node* parent, const std::string& file, eng::Vec2 at, float sx, float sy) {
    auto* s = eng::Sprite::create(file);
    s->setPosition(at);
    s->setScale(sx, sy);
    parent->addChild(s);
    return s;
}

// Keeps the real scale and switches off visibility only, so the code that needs the node later
// just shows and places it. The ring markers work this way, while the pulse markers are made at
// scale 0 and need a scale instead.
eng::Sprite* hidden(eng::Node* parent, const std::string& file, eng::Vec2 at, float sx, float sy) {
    auto* s = sprite(parent, file, at, sx, sy);
    s->setVisible(false);
    return s;
}

}  // namespace

eng::Scene* AmbulanceView::createScene() {
    auto* scene = eng::Scene::create();
    scene->setScreenName("AmbulanceView");
    // When the layer cannot be made, the caller still gets a scene, but an empty one.
    if (auto* layer = AmbulanceView::create()) scene->addChild(layer);
    return scene;
}

AmbulanceView* AmbulanceView::create() { return eng::createWithInit<AmbulanceView>(); }

bool AmbulanceView::init() {
    if (!eng::Layer::init()) return false;
    design::Scales s = design::scales();
    // fillX_ and fillY_ can differ, so art sized by them may stretch unevenly. design_ goes on
    // both axes and keeps a sprite's proportions.
    fillX_ = s.fillX;
    fillY_ = s.fillY;
    design_ = s.design;

    kit::startRepairLevel(this, "AmbulanceView");
    setTag(100);
    // Clips such as pour_water.mp3, which loops once the hose is taken, are loaded ahead of the
    // tap that starts them.
    for (const char* f : kPreloads) eng::AudioEngine::instance().preload(f);

    buildGarage();
    buildPopups();
    buildTools();
    buildButtons();
    // Has to follow buildGarage, because it runs actions on the boy, the lamps, the ambulance, the
    // tyres and the marker through pointers set there.
    startIntro();

    // Works on two buttons that buildButtons has just created.
    kit::placeMoreAndGameButtons(moreButton, gameButton);

    // Touch input is connected after the builders, because onTouchBegan tests nodes from all four
    // of them on a single touch.
    kit::addLevelInput(this, {[this](eng::Touch* t) { return onTouchBegan(t); },
                              [this](eng::Touch* t) { onTouchMoved(t); },
                              [this](eng::Touch* t) { onTouchEnded(t); }, true});
    return true;
}

void AmbulanceView::buildGarage() {
    const float fx = fillX_, fy = fillY_, d = design_;
    garageBg = sprite(this, "Garage_Bg_brellan.png", P(512, 384), fx, fy);
    drum = sprite(this, "Drump_brellan.png", P(52.28f, 316.8f), fx, fy);
    stand = sprite(this, "Stand_brellan.png", P(941.97f, 321.6f), fx, fy);
    spareWheel = sprite(this, "Wheel_brellan.png", P(128.90f, 258.0f), fx, fy);
    pipeLight = sprite(this, "Pipe_Light_brellan.png", P(716.62f, 393.6f), fx, fy);
    darkOverlay = sprite(this, "Transperant_Bg_brellan.png", P(512, 384), fx, fy);
    const eng::Vec2 lamps[4] = {P(36.96f, 334.8f), P(218.14f, 340.8f), P(978.93f, 328.8f), P(795.04f, 338.4f)};
    // File names count from 1 and the array from 0, so i = 0 loads Small_Light_01. The lamps stay
    // invisible until startIntro shows them.
    for (int i = 0; i < 4; ++i)
        smallLights[i] = hidden(this, "Small_Light_0" + std::to_string(i + 1) + "_brellan.png", lamps[i], d, d);
    bigLight = hidden(this, "Big_Light_brellan.png", P(555.27f, 438.0f), fx, fy);
    // The body and both tyres are separate sprites that start far to the right. Their offsets from
    // each other must stay close to those of the end points in startIntro, or the tyres drift from
    // the body on the way in.
    ambulance = sprite(this, "Ambulance_brellan.png", P(2000, 405.6f), fx, fy);
    frontTyre = sprite(this, "Front_Tyre_brellan.png", P(1796, 204.0f), d, d);
    backTyre = sprite(this, "Back_Tyre_brellan.png", P(2205, 213.6f), d, d);

    boy = eng::SkeletonNode::create("boy_2.json", "boy_2.atlas", 1);
    boy->setPosition(P(-200, 0.000159f));
    boy->setAnimation(1, "happy", true);
    boy->setTimeScale(0.5f);
    addChild(boy);

    // The engine parts already stand at their working positions with scale 0. The intro tap in
    // onTouchBegan grows the engine and then sets the scale of the others, so no move is needed.
    engine = sprite(this, "Ambulance_Engine_brellan.png", P(512, 384), 0, 0);
    oilTank = sprite(this, "Oil_Tank_brellan.png", P(115.38f, 430.8f), 0, 0);
    oilTankScrew = sprite(this, "Oil_Tank_Screw_brellan.png", P(169.46f, 308.4f), 0, 0);
    // toolCome(18) puts its ring markers on these same three points. Moving a screw here means
    // changing the points there too.
    const eng::Vec2 screws[3] = {P(462.42f, 373.2f), P(399.32f, 204.0f), P(530.93f, 207.6f)};
    for (int i = 0; i < 3; ++i) engineScrews[i] = sprite(this, "Screw_brellan.png", screws[i], 0, 0);
    const eng::Vec2 stains[3] = {P(173.97f, 404.4f), P(177.58f, 460.8f), P(103.66f, 405.6f)};
    for (int i = 0; i < 3; ++i)
        oilDirt[i] = sprite(this, "Oil_Dirt_0" + std::to_string(i + 1) + "_brellan.png", stains[i], 0, 0);
    engineSmoke = eng::ParticleSystem::create("engineSmoke.plist");
    engineSmoke->setPosition(P(467.83f, 282.0f));
    engineSmoke->setScale(0);
    addChild(engineSmoke);
    smoke = sprite(this, "Smoke_Animation_01_brellan.png", P(467.83f, 282.0f), 0, 0);
    // Stays at scale 0 and still until the last step of startIntro scales it and starts its spin.
    tapMarker = sprite(this, kMarker, P(169.46f, 343.2f), 0, 0);
    // This marker is already at full scale and spinning, so only its negative x keeps it out of
    // view. toolGo(19) changes x from -464.23 to 464.23 at the same height.
    engineMarker = sprite(this, kMarker, P(-464.23f, 296.4f), 1, 1);
    spin(engineMarker);
}

void AmbulanceView::buildPopups() {
    batteryPopup = eng::Layer::create();
    // The popup is closed by scaling the whole layer to 0. Its pieces use scale 1 because the
    // opening tap scales the layer to design_, and they inherit that; giving them design_ as well
    // would apply it twice.
    batteryPopup->setScale(0, 0);
    batteryPopupBackdrop = sprite(batteryPopup, "Transparent_Bg1_brellan.png", P(512, 384), 1, 1);
    batteryPopupFrame = sprite(batteryPopup, "Pop_Up_brellan.png", P(512, 384), 1, 1);
    batteryOpen = sprite(batteryPopup, "Battery_Open_brellan.png", P(512, 384), 1, 1);
    cables = sprite(batteryPopup, "Cables_brellan.png", P(510.20f, 380.4f), 1, 1);
    damagedCable = sprite(batteryPopup, "Green_Cable_Damage_brellan.png", P(512, 362.4f), 1, 1);
    // Waits at x = -512 until toolCome(7) moves it to x = 512.
    cableMarker = sprite(batteryPopup, kMarker, P(-512, 366.0f), 1, 1);
    spin(cableMarker);
    // Sockets, circuits and mirrors share one index: 0 is the unit near y = 436 and 1 the unit
    // near y = 320. onTouchBegan moves the three pieces of an index together, so the arrays must
    // keep the same order.
    const eng::Vec2 sockets[2] = {P(508.39f, 435.6f), P(508.39f, 319.2f)};
    for (int i = 0; i < 2; ++i) lightSockets[i] = sprite(batteryPopup, "Light_Open_brellan.png", sockets[i], 1, 1);
    const eng::Vec2 circuits[2] = {P(504.79f, 438.0f), P(503.89f, 322.8f)};
    for (int i = 0; i < 2; ++i)
        damagedCircuits[i] = sprite(batteryPopup, "Golden_Circuit_Dmage_brellan.png", circuits[i], 1, 1);
    const eng::Vec2 mirrors[2] = {P(509.30f, 438.0f), P(509.30f, 321.6f)};
    for (int i = 0; i < 2; ++i) oldMirrors[i] = sprite(batteryPopup, "Light_Mirror_brellan.png", mirrors[i], 1, 1);
    dust[0] = sprite(batteryPopup, "Dust_01_brellan.png", P(488.56f, 404.4f), 1, 1);
    dust[1] = sprite(batteryPopup, "Dust_02_brellan.png", P(509.30f, 321.6f), 1, 1);
    paper = sprite(batteryPopup, "Paper_brellan.png", P(507.49f, 381.6f), 1, 1);
    paperMarker = sprite(batteryPopup, kMarker, P(518.31f, 393.6f), 1, 1);
    spin(paperMarker);
    batteryCover = sprite(batteryPopup, "Battery_Close_brellan.png", P(512, 384), 1, 1);
    // The same four points carry the ring markers in toolCome(3), and toolGo(17) brings the screws
    // back from these heights.
    const eng::Vec2 coverScrews[4] = {P(219.04f, 548.4f), P(219.04f, 226.8f), P(803.16f, 547.2f),
                                      P(801.35f, 225.6f)};
    for (int i = 0; i < 4; ++i) batteryScrews[i] = sprite(batteryPopup, "Battery_Screw_brellan.png", coverScrews[i], 1, 1);

    enginePopup = eng::Layer::create();
    enginePopup->setScale(0, 0);
    enginePopupBackdrop = sprite(enginePopup, "Transparent_Bg2_brellan.png", P(512, 384), 1, 1);
    openEngine = sprite(enginePopup, "Open_Engine_brellan.png", P(512, 384), 1, 1);
    const eng::Vec2 pulleys[3] = {P(384.90f, 211.2f), P(557.07f, 230.4f), P(721.13f, 199.2f)};
    for (int i = 0; i < 3; ++i)
        enginePulleys[i] = sprite(enginePopup, "Pully" + std::to_string(i + 1) + "_brellan.png", pulleys[i], 1, 1);
    // Each shadow sits exactly on its pulley's point and stays at scale 0 until toolGo(21) raises
    // all three.
    for (int i = 0; i < 3; ++i)
        pulleyShadows[i] =
            sprite(enginePopup, "Pully_Shadow" + std::to_string(i + 1) + "_brellan.png", pulleys[i], 0, 0);
    engineDirt = sprite(enginePopup, "Dirt_On_Engine_brellan.png", P(547.15f, 332.4f), 1, 1);

    addChild(batteryPopup);
    addChild(enginePopup);
}

void AmbulanceView::buildTools() {
    const float fx = fillX_, fy = fillY_, d = design_;
    // A thumbnail waits at x = -200 on its slot height, which makes its arrival a level slide.
    // toolGo sends it back to the same x.
    auto thumb = [&](const std::string& file, float slotY) { return sprite(this, file, P(-200, slotY), fx, fy); };
    // The empty position is only a placeholder: the sprite is put at the touch point when the tool
    // is taken.
    auto use = [&](const std::string& file) { return hidden(this, file, eng::Vec2(), fx, fy); };
    auto particle = [&](const std::string& file) {
        auto* p = eng::ParticleSystem::create(file);
        p->setScale(d);
        p->setVisible(false);
        addChild(p);
        return p;
    };

    rubBarFrame = sprite(this, "Progress_Bar_Back_Part_brellan.png", P(982.54f, 381.6f), 0, 0);
    rubBar = eng::ProgressBar::create(eng::Sprite::create("Progress_Bar_Front_Part_brellan.png"));
    rubBar->setType(eng::ProgressBar::Type::Bar);
    // With the midpoint at the bottom and a change rate of (0, 1), only the height follows the
    // percentage, so the bar fills upwards from empty.
    rubBar->setMidpoint(eng::Vec2(0, 0));
    rubBar->setBarChangeRate(eng::Vec2(0, 1));
    rubBar->setPercentage(0);
    rubBar->setPosition(P(982.54f, 381.6f));
    rubBar->setScale(0);
    addChild(rubBar);
    // The loop variable is a reference to the array's pointer. A plain pointer copy would leave
    // the member array unset, and toolCome would then place markers that were never stored.
    for (auto*& m : ringMarkers) {
        m = hidden(this, kMarker, eng::Vec2(), d, d);
        spin(m);
    }
    toolPlate = sprite(this, "Tool_Plate_brellan.png", P(kPlateParkX, kPlateY), fx, fy);

    // The hose and the tissues have slot heights of their own. The thumbnails after them share
    // kSlotY, since the stages bring them one at a time.
    hoseThumb = thumb("Water_Hose_Button_brellan.png", kHoseSlotY);
    waterDrops = particle("waterDrops.plist");
    // The same resting point that toolCome gives tipProbe, whose position the drops copy when the
    // hose is taken.
    waterDrops->setPosition(P(-200, 100));
    hoseUse = use("Water_Hose_Use_brellan.png");
    tissueThumb = thumb("Tissues_Box_Button_brellan.png", kTissueSlotY);
    tissueUse = use("Tissues_Use_brellan.png");
    screwdriverThumb = thumb("Screwdriver_Button_brellan.png", kSlotY);
    screwdriverUse = use("Screwdriver_Use_brellan.png");
    pliersThumb = thumb("Pilers_Button_brellan.png", kSlotY);
    pliersUse = use("Pilers_Use_01_brellan.png");
    blowerThumb = thumb("Air_Compressor_Blower_Button_brellan.png", kSlotY);
    airParticle = particle("air_particle.plist");
    blowerUse = use("Air_Compressor_Blower_Use_01_brellan.png");
    // The two-frame loop runs from creation, even while the sprite is hidden, so taking the blower
    // does not have to start it.
    blowerUse->runAction(eng::repeatForever(eng::animate(eng::FrameAnimation::create(
        {"Air_Compressor_Blower_Use_02_brellan.png", "Air_Compressor_Blower_Use_01_brellan.png"}, 0.5f))));
    testerThumb = thumb("Tester_Button_brellan.png", kSlotY);
    testerUse = use("Tester_Use_brellan.png");
    greenLight = sprite(this, "Green_Light_brellan.png", P(527.32f, 97.2f), 0, 0);
    redLight = sprite(this, "Red_Light_brellan.png", P(528.23f, 151.2f), 0, 0);
    for (auto*& m : pulseMarkers) {
        m = sprite(this, kMarker, eng::Vec2(), 0, 0);
        spin(m);
    }
    cableThumb = thumb("Green_Cable_Button_brellan.png", kSlotY);
    cableUse = use("Green_Cable_Use_brellan.png");
    // These points match lightSockets in buildPopups, but the shadows belong to the level layer.
    // They do not follow the popup's scale, so toolGo(8) scales them itself.
    lightShadows[0] = sprite(this, "Light_Shadow_brellan.png", P(508.39f, 435.6f), 0, 0);
    lightShadows[1] = sprite(this, "Light_Shadow_brellan.png", P(508.39f, 319.2f), 0, 0);
    // Panel light, mirror and paper have no use sprite. When one is taken, onTouchBegan puts the
    // popup's own pieces in the hand: lightSockets with its circuit and mirror, oldMirrors or
    // paper.
    panelLightThumb = thumb("Panel_Light_brellan.png", kSlotY);
    circuitThumb = thumb("Golod_Circuit_Button_brellan.png", kSlotY);
    for (auto*& c : circuitUses) c = use("Golden_Circuit_Use_brellan.png");
    mirrorThumb = thumb("panel_light_mirror_brellan.png", kSlotY);
    paperThumb = thumb("panel_paper_brellan.png", kSlotY);
    brushThumb = thumb("Brush_Button_brellan.png", kSlotY);
    brushUse = use("Brush_Use_brellan.png");
    oilCanThumb = thumb("Oil_Cane_Button1_brellan.png", kSlotY);
    for (auto*& drop : oilDrops) drop = sprite(this, "oil-drop_brellan.png", eng::Vec2(), 0, 0);
    const eng::Vec2 oilPoints[3] = {P(382.20f, 217.2f), P(553.46f, 238.8f), P(718.42f, 205.2f)};
    for (int i = 0; i < 3; ++i) {
        oilPointMarkers[i] = hidden(this, kMarker, oilPoints[i], d, d);
        spin(oilPointMarkers[i]);
    }
    oilCanUse = use("Oil_Cane_Use1_brellan.png");
    // The order is tied to the stages: pulleyJob 1, 2 and 3 stand for indexes 0, 1 and 2, so Pink
    // is index 1 and job 2.
    const char* pulleyNames[3] = {"Yellow", "Pink", "Green"};
    for (int i = 0; i < 3; ++i)
        pulleyThumbs[i] =
            sprite(this, std::string(pulleyNames[i]) + "_Wheel_Pully_Button_brellan.png", P(-200, kSlotY), d, d);
    for (int i = 0; i < 3; ++i)
        pulleyUses[i] = hidden(this, std::string(pulleyNames[i]) + "_Wheel_Pully_Use_brellan.png", eng::Vec2(), d, d);
    wrenchThumb = thumb("Wrench_Button_brellan.png", kSlotY);
    newTankThumb = thumb("Oil_Tank_Button_brellan.png", kSlotY);
    newTankUse = use("Oil_Tank_Use_brellan.png");
    // Carried together with newTankUse: taking the new tank shows both at the touch point. It is
    // also the node that the final tap tests.
    oilTankTop = use("Oil_Tank_Top_brellan.png");
    wrenchUse = use("Wrench_Use_brellan.png");
    tipProbe = hidden(this, "CloseNormal_brellan.png", eng::Vec2(), d, d);
    hintHand = hidden(this, "hand_pointer_brellan.png", eng::Vec2(), d, d);
}

void AmbulanceView::buildButtons() {
    const float d = design_;
    moreButton = sprite(this, "more_btn_plovik.png", P(139, 690), d, d);
    levelButton = sprite(this, "level_btn.png", P(45.97f, 690), d, d);
    // Waits at x = -200 until the closure of the final tap moves it into view.
    nextButton = sprite(this, "next_btn_van.png", P(-200, 690), d, d);
    gameButton = sprite(this, "game_button_New.png", P(234, 686), d * 0.85f, d * 0.85f);
}

void AmbulanceView::startIntro() {
    // Times in this method count from the same start, because each sequence carries its own
    // leading delay; changing one does not shift the others. The boy walks in for 2.5 s, waits 5 s
    // and leaves at 7.5 s, just as the tap marker comes up.
    boy->runAction(eng::sequence({eng::moveTo(2.5f, P(146.93f, 0.000159f)), eng::delay(5.0f),
                                  eng::moveTo(0.2f, P(-200, 0.000159f))}));
    for (int i = 0; i < 4; ++i) {
        smallLights[i]->runAction(eng::sequence({eng::delay(1), kit::playAction("light_on.mp3"), eng::delay(1),
                                                 kit::playAction("light_on.mp3")}));
        // Lamps 0 and 2 light at 1 s, lamps 1 and 3 at 2 s, in step with the two sounds queued
        // above.
        smallLights[i]->runAction(eng::sequence({eng::delay(i % 2 == 0 ? 1.0f : 2.0f), eng::show()}));
    }
    eng::Sprite* overlay = darkOverlay;
    // At 3 s the big light appears and the dark overlay goes in the same sequence, so the room
    // brightens in one step.
    bigLight->runAction(eng::sequence({eng::delay(3), kit::playAction("light_on.mp3"), eng::show(),
                                       eng::call([overlay] { overlay->setVisible(false); })}));
    // The sound's id goes into a member because a later closure needs it: the sound starts at 3.5
    // s and is stopped at 6 s, when the ambulance arrives.
    ambulance->runAction(eng::sequence({eng::delay(3.5f), eng::call([this] {
                                            arrivalSoundId = kit::playOnce("fire-truck-passing.mp3");
                                        }),
                                        eng::moveTo(2.5f, P(513.80f, 405.6f)),
                                        eng::call([this] { kit::stopSound(arrivalSoundId); })}));
    // Same delay and duration as the body, over nearly the same distance: 1796 to 309.18 is
    // 1486.82, against 1486.2 for the body and 1486.58 for the back tyre. That keeps the three
    // together.
    frontTyre->runAction(eng::sequence({eng::delay(3.5f), eng::moveTo(2.5f, P(309.18f, 204.0f))}));
    backTyre->runAction(eng::sequence({eng::delay(3.5f), eng::moveTo(2.5f, P(718.42f, 213.6f))}));
    // The marker comes 1.5 s after the ambulance stops, with its hint started in the same closure.
    tapMarker->runAction(eng::sequence({eng::delay(7.5f), eng::call([this] {
                                            tapMarker->setScale(design_);
                                            spin(tapMarker);
                                            handoneway(1);
                                        })}));
}
