// Creation and set-up: the garage, the boy and the rickshaw, every tool, part, popup and marker of
// the jobs (hidden, at scale 0 or waiting off screen), the rub bar, the corner buttons, the intro.
#include <cstdio>

#include "app/game_state.h"
#include "levels/autorickshaw/level.h"
#include "levels/autorickshaw/nodes.h"
#include "levels/kit/level_input.h"
#include "levels/kit/sound.h"
#include "levels/kit/step_call.h"

using namespace eng;
using namespace autorickshaw;

namespace {

// The pattern must hold exactly one %d: numbered("light_%d.png", 3) gives "light_3.png". A result
// longer than 95 characters would be cut off by snprintf.
std::string numbered(const char* pattern, int d) {
    char buf[96];
    std::snprintf(buf, sizeof buf, pattern, d);
    return buf;
}

// Children are added at their full scale and stay unseen because the layer itself has scale 0;
// scaling the layer up opens them all together.
Layer* popupLayer(Node* parent) {
    auto* l = Layer::create();
    l->setPosition(Vec2(0, 0));
    l->setScale(0);
    parent->addChild(l);
    return l;
}

// A ring marker that turns 360 degrees every `period` seconds for the layer's whole life.
Sprite* ring(Node* parent, Vec2 at, float scale, int z, float period) {
    auto* s = spr(parent, "whit_ring.png", at, scale, z, false);
    // The turning is set up while the ring is still hidden, so a job only has to switch its
    // visibility.
    s->runAction(repeatForever(rotateBy(period, 360)));
    return s;
}

// A skeleton "<name>.json" with its atlas, at time scale 0.3, its animation looping on track 1.
SkeletonNode* skeleton(Node* parent, const std::string& name, Vec2 at, const char* animation) {
    auto* s = SkeletonNode::create(name + ".json", name + ".atlas", 1);
    s->setPosition(at);
    s->setScale(DS());
    s->setTimeScale(0.3f);
    s->setAnimation(1, animation, true);
    parent->addChild(s);
    return s;
}

}  // namespace

Scene* Auto::createScene() {
    auto* scene = Scene::create();
    scene->setScreenName("Auto");
    // If creation fails the scene is still returned, only without the level in it.
    if (auto* layer = Auto::create()) scene->addChild(layer);
    return scene;
}

Auto* Auto::create() { return createWithInit<Auto>(); }

// The level's own timed steps stop its looping clips (most by stopping all sounds); when the
// scene is replaced mid-job first, only the kept ids can.
Auto::~Auto() {
    kit::stopLoops(loopIds);
}

int Auto::loop(const std::string& file) {
    const int id = kit::playLoop(file);
    // Ids are only added here, not taken out when a clip stops, so the list can also hold clips
    // that have already ended.
    loopIds.push_back(id);
    return id;
}

// The order matters: startIntro and placeMoreAndGameButtons use nodes that buildScene creates, and
// touch input is added last, when the members its handlers use are set.
bool Auto::init() {
    if (!Layer::init()) return false;
    kit::startRepairLevel(this, "autoView");
    setTag(200);
    buildScene();
    startIntro();
    kit::placeMoreAndGameButtons(moreButton, gameButton);
    kit::addLevelInput(this, {[this](Touch* t) { return onTouchBegan(t); },
                              [this](Touch* t) { onTouchMoved(t); },
                              [this](Touch* t) { onTouchEnded(t); }, true});
    return true;
}

void Auto::after(float seconds, std::function<void()> fn) { kit::callAfter(this, seconds, std::move(fn)); }

// Parents have to be created before their children: the three popup layers come before their
// parts, and brushUse before dustFall. Nodes at scale 0 need scaling up to appear; making them
// visible is not enough.
void Auto::buildScene() {
    const float ds = DS();
    background = spr(this, "background_2.png", D(512, 387), ds);
    darkBackground = spr(this, "background_light_off_bg.png", D(512, 387), ds);
    // Entry 0 is an empty filler, here and in the other position tables, so the loops can count
    // from 1 like the Row members they fill.
    const Vec2 lampAt[5] = {{}, {34, 339}, {218, 342}, {975, 332}, {794, 342}};
    for (int d = 1; d <= 4; ++d)
        lamps[d] = spr(this, numbered("light_%d.png", d), D(lampAt[d].x, lampAt[d].y), ds, 0, false);
    mainLight = spr(this, "main_light.png", D(553, 450), ds, 0, false);

    // Boy and rickshaw start 1000 window points outside their places, he to the left and it to the
    // right; startIntro moves both to the same design points without the offset.
    boy = skeleton(this, "boy_2", L(146, 6), "breathing");
    autoRickshaw = skeleton(this, "auto", R(228, 549), "wheel_animation");

    // Its z of 99 is the highest given in this method, so the hand is drawn over tools, rings and
    // the dustbin front.
    hand = spr(this, "hand_pointer.png", D(200, 270) + Vec2(1000, 1000), ds, 99, false);

    const Vec2 boxAt[12] = {{},         {903, 270}, {434, 590}, {340, 284}, {124, 158}, {483, 313},
                            {696, 472}, {613, 390}, {364, 364}, {859, 291}, {352, 620}, {495, 422}};
    for (int k = 1; k <= 11; ++k) {
        // Scale sets the size of these invisible boxes and is not multiplied by DS(): 4 for box 8,
        // 1.5 for box 9 and 2 for the rest. Box 5 shares (483, 313) with the broken spring and its
        // ring.
        const float scale = k == 8 ? 4.0f : k == 9 ? 1.5f : 2.0f;
        targetBoxes[k] = spr(this, "CloseNormal.png", D(boxAt[k].x, boxAt[k].y), scale, 0, false);
    }

    autoBack = spr(this, "back_auto.png", D(512, 387), 0);
    rearLights[1] = spr(this, "back_auto_light.png", D(942, 333), ds, 0, false);
    rearLights[2] = spr(this, "back_auto_light.png", D(104, 333), ds, 0, false);
    // The plate sits at z 5 and the tools at 6, so tools lying on it are drawn in front.
    toolPlate = spr(this, "tool-panel.png", L(143, 63), ds, 5);
    keyThumb = spr(this, "key_thumb.png", L(201, 80), 0.8f, 6);
    // The in-hand key is a separate sprite from keyThumb and has no useful position yet;
    // onTouchEnded hides it and shows the thumb again after its flight home.
    keyUse = spr(this, "kay_ani_1.png", Vec2(), ds, 6, false);
    lockKeyBox = spr(this, "lock_key_box.png", D(850, 284), ds, 0, false);
    doorOpen = spr(this, "door_open.png", D(93, 234), ds, 0, false);
    insideView = spr(this, "inasied_view.png", D(521, 288), ds, 0, false);
    const Vec2 objAt[6] = {{}, {519, 243}, {745, 328}, {538, 382}, {530, 226}, {250, 259}};
    for (int d = 1; d <= 5; ++d)
        insideObjects[d] = spr(this, numbered("insideObjects_%d.png", d), D(objAt[d].x, objAt[d].y), ds, 0, false);
    insideShadow = spr(this, "inasied_view_up_shadow.png", D(521, 288), ds, 0, false);
    wireGrid = spr(this, "Fencing_wire_grid..png", D(521, 288), ds, 0, false);
    // One table places the screws, their heads and the holes, and the screw rings later copy the
    // screws' positions, so a change here moves all four sets together.
    const Vec2 screwAt[5] = {{}, {209, 451}, {831, 448}, {208, 144}, {832, 145}};
    for (int k = 1; k <= 4; ++k) gridScrews[k] = spr(this, "screw_2.png", D(screwAt[k].x, screwAt[k].y), ds, 0, false);
    for (int k = 1; k <= 4; ++k)
        gridScrewHeads[k] = spr(this, "screw_1.png", D(screwAt[k].x, screwAt[k].y), ds, 6, false);
    const Vec2 trayAt[5] = {{}, {130, 64}, {166, 64}, {200, 60}, {233, 62}};
    for (int k = 1; k <= 4; ++k) trayScrews[k] = spr(this, "screw_1.png", D(trayAt[k].x, trayAt[k].y), ds, 6, false);
    for (int k = 1; k <= 4; ++k)
        gridHoles[k] = spr(this, "Fencing_wire_grid_holl.png", D(screwAt[k].x, screwAt[k].y), ds, 0, false);
    wrenchThumb = spr(this, "wrench_thumb.png", L(181, 70), 0.5f, 6);
    wrenchUse = spr(this, "wrench_use.png", Vec2(), ds, 6, false);
    tipProbe = spr(this, "CloseNormal.png", Vec2(), 1, 0, false);

    popupBack = spr(this, "popup_back.png", D(512, 387), 0);
    popupFrame = spr(this, "popup.png", D(512, 387), 0);
    clutchPlateBg = spr(this, "clutch_plate_bg.png", D(512, 387), 0);
    clutchPlateBack = spr(this, "clutch_plate_back.png", D(512, 387), 0);
    brakePlates[1] = spr(this, "brek_plate_1.png", D(329, 340), 0);
    brakePlates[2] = spr(this, "brek_plate_2.png", D(345, 262), 0);
    const Vec2 oilAt[4] = {{}, {703, 396}, {341, 490}, {512, 387}};
    for (int d = 1; d <= 3; ++d) oilDirts[d] = spr(this, numbered("oil_dirt_%d.png", d), D(oilAt[d].x, oilAt[d].y), 0);
    brokenSpring = spr(this, "spring_break.png", D(483, 313), 0);
    // Scale 0.6, rotation 120 and the point (176, 66) form the resting look that onTouchEnded
    // restores. Other tools repeat their values there too, such as the screwdriver, water bottle
    // and new bulb, so both places must change together.
    fixingPlate = spr(this, "plate_fix.png", L(176, 66), 0.6f, 6);
    fixingPlate->setRotation(120);
    bolts[1] = spr(this, "bolt.png", Down(328, 312), ds, 6);
    bolts[2] = spr(this, "bolt.png", Down(352, 262), ds, 6);
    // At z 1 this covers the clutch parts at z 0, such as the spring and the oil dirt, yet stays
    // behind the tools at z 6.
    clutchPlateUp = spr(this, "clutch_plate_up.png", D(512, 387), 0, 1);
    pickDriver = spr(this, "pick_driver.png", L(114, 43), 0.5f, 6);
    // Position and rotation now refer to the lower left corner, so the landing point in
    // onTouchEnded is that corner as well.
    pickDriver->setAnchorPoint(Vec2(0, 0));
    pickDriver->setRotation(20);
    tissueBox = spr(this, "tissue_box.png", L(182, 104), 0.7f, 6);
    tissueUse = spr(this, "tissue_use.png", Vec2(), ds, 6, false);
    rubBarFrame = spr(this, "progress_bottom.png", L(34, 385), 1);
    // Created without spr(), which would add it to a parent as a plain sprite; here the progress
    // bar draws it.
    rubBarFill = Sprite::create("progress_front.png");
    rubBar = ProgressBar::create(rubBarFill);
    rubBar->setType(ProgressBar::Type::Bar);
    // With a change rate of (0, 1) only the height follows the percentage, growing from the bottom
    // edge: at 50 the lower half of the fill shows.
    rubBar->setMidpoint(Vec2(1, 0));
    rubBar->setBarChangeRate(Vec2(0, 1));
    rubBar->setPercentage(0);
    rubBar->setAnchorPoint(Vec2(0, 0));
    // Measured inside the frame, so the bar travels with it when the frame is moved in from the
    // left.
    rubBar->setPosition(Vec2(15, 15));
    rubBarFrame->addChild(rubBar);
    screwdriver = spr(this, "screwdriver.png", L(104, 51), 0.5f, 6);
    screwdriver->setAnchorPoint(Vec2(1, 0));
    screwdriver->setRotation(120);
    dustbin = spr(this, "dustbin.png", L(117, 80), ds, 6);
    // The bin is split in two: this half at z 80 and the back at z 6. A part with a z between them
    // looks as if it were inside the bin.
    dustbinFront = spr(this, "dustbin_front.png", L(118, 85), ds, 80);
    newSpring = spr(this, "spring_new.png", L(176, 66), ds, 6);
    hammer = spr(this, "hammer.png", L(187, 67), 0.3f, 6);
    hammer->setRotation(120);
    pumpOpen = spr(this, "Piston_pump_box_open.png", D(512, 387), 0);
    pumpDoor = spr(this, "Piston_pump_box_open_door.png", D(96, 396), ds, 0, false);
    const Vec2 pumpAt[5] = {{}, {214, 566}, {815, 570}, {215, 229}, {813, 231}};
    for (int k = 1; k <= 4; ++k)
        pumpBoltHoles[k] = spr(this, "Piston_pump_box_bolt_hall.png", D(pumpAt[k].x, pumpAt[k].y), 0.8f, 0, false);
    crack = spr(this, "Creck.png", D(573, 386), ds, 0, false);
    dirtySwashPlate = spr(this, "swash_plate_dirt.png", D(461, 358), ds, 0, false);
    yellowPatch = spr(this, "yellow_pati.png", D(613, 489), ds, 0, false);
    greenPatch = spr(this, "green_pati.png", D(484, 476), ds, 0, false);
    greenPatch->setRotation(25);
    weldingTool = spr(this, "welding_tool_use.png", L(238, 98), 0.5f, 6);
    weldingTool->setFlippedX(true);
    weldingTool->setAnchorPoint(Vec2(1, 1));
    caulkingGun = spr(this, "caulking_gun.png", L(176, 64), 0.4f, 6);
    glue = spr(this, "glue.png", D(573, 386), 0);
    newSwashPlate = spr(this, "swash_plate_new.png", L(182, 58), 0.5f, 6);
    newSwashPlate->setRotation(110);
    pumpClosed = spr(this, "Piston_pump_cloe.png", D(512, 387), 0);

    cylinderPopup = popupLayer(this);
    gasBottle = spr(cylinderPopup, "cng_gas_bottle.png", D(365, 368), ds);
    brushDust = spr(cylinderPopup, "brush_dust.png", D(329, 301), ds);
    gasRemoveCap = spr(cylinderPopup, "cylinder_gas_remove_butch_1.png", D(356, 586), ds);
    meter = spr(cylinderPopup, "mittor.png", D(444, 532), ds);
    meterParts[1] = spr(cylinderPopup, "mittor_part1.png", D(447, 528), ds);
    // Anchored at the middle of its lower edge, so rotating it swings it about its base;
    // clockParts[3] is set up the same way.
    meterParts[1]->setAnchorPoint(Vec2(0.5f, 0));
    meterParts[2] = spr(cylinderPopup, "mittor_part2.png", D(444, 530), ds);
    brokenPart = spr(cylinderPopup, "broken_part.png", D(464, 360), ds);

    brushUse = spr(this, "brush_use.png", L(173, 66), 0.5f, 6);
    pressurePipe = spr(this, "watter_presser_pipe.png", L(236, 544), ds);
    pressureWheel = spr(this, "watter_presser_pipe_wheel.png", L(247, 654), ds);
    waterRemovePipe = spr(this, "water_remove_pipe_1.png", L(516, 531), ds);
    boroscope = spr(this, "boroscope_test_mittor.png", R(525, 456), ds);
    {
        const auto s = design::win();
        dustFall = ParticleSystem::create("dustFall.plist");
        // Position and scale are in the brush's own space, so the dust follows the brush and
        // shrinks or grows with it. In a 2048 by 1536 window the local scale is 0.8 by 1.0.
        dustFall->setPosition(Vec2(58, 23));
        dustFall->setScale(0.4f * s.width / 1024.0f, 0.5f * s.height / 768.0f);
        // A duration of -1 keeps the emitter running without end, so the dust is turned on and off
        // through visibility.
        dustFall->setDuration(-1);
        dustFall->setVisible(false);
        brushUse->addChild(dustFall, 4);
    }
    smoke = spr(this, "smoke.png", D(362, 616), ds);
    // The smoke is visible but fully transparent, so it has to be brought in through its opacity.
    smoke->setOpacity(0);
    waterBottle = spr(this, "water_bottle.png", L(174, 120), 0.5f, 6);
    waterBottle->setRotation(80);
    // At z 7 the stream is drawn in front of the water bottle at z 6.
    waterPour = spr(this, "water-ani-1.png", D(380, 627), ds, 7, false);
    goodLabel = Label::createWithTTF("GOOD", "arial.ttf", 34);
    goodLabel->setTextColor(Color4{255, 255, 255, 255});
    goodLabel->enableShadow(Color4{0, 0, 0, 255}, Size{2, -2});
    goodLabel->setPosition(D(622, 405));
    goodLabel->setVisible(false);
    addChild(goodLabel, 6);
    spray = spr(this, "spray.png", L(178, 108), 0.5f, 6);
    spray->setFlippedX(true);
    spray->setRotation(17);
    sprayLiquid = spr(this, "spary_liquied.png", D(367, 315), 0);
    paintGun = spr(this, "Paint_liquid_gun_1.png", Down(712, 542), ds, 6);
    // Anchored at the middle of its top edge, so (712, 542), also its landing point after a
    // release, is where the top of the gun sits.
    paintGun->setAnchorPoint(Vec2(0.5f, 1));
    sprayParticle = ParticleSystem::create("sprayParticle.plist");
    sprayParticle->setPosition(D(437, 362));
    sprayParticle->setDuration(-1);
    sprayParticle->setVisible(false);
    addChild(sprayParticle, 5);
    detectorPlugOut = spr(this, "ultrasonic_flaw-_detector_plug_2.png", Up(720, 358), ds);
    detectorPlugIn = spr(this, "ultrasonic_flaw-_detector_plug_1.png", D(588, 405), ds, 0, false);
    flawDetector = spr(this, "ultrasonic_flaw-_detector.png", Up(703, 504), ds);
    gasFillPipe = spr(this, "fill_gas_pipe.png", Down(506, 520), ds);
    gasFillBottle = spr(this, "fill_gas_bottle.png", Down(693, 259), ds);

    clockPopup = popupLayer(this);
    clockBack = spr(clockPopup, "popup_back.png", D(512, 387), ds);
    const Vec2 clockAt[5] = {{}, {515, 394}, {596, 391}, {514, 394}, {514, 388}};
    for (int d = 1; d <= 4; ++d)
        clockParts[d] = spr(clockPopup, numbered("clock_%d.png", d), D(clockAt[d].x, clockAt[d].y), ds, 10);
    clockParts[3]->setAnchorPoint(Vec2(0.5f, 0));

    lightPopup = popupLayer(this);
    // Only this background belongs to lightPopup. The bulbs, screw, panel and glow below are
    // children of the level, so scaling the popup does not show or hide them.
    lightPanelBg = spr(lightPopup, "light_part_bg.png", D(517, 386), ds);
    bulbScrew = spr(this, "lightBulbScrew.png", D(490, 321), ds, 0, false);
    // This bulb and the piece below start at the same design points to which onTouchEnded sends
    // them back at steps 66 and 64.
    brokenBulb = spr(this, "lightBulbBroken.png", D(495, 409), ds, 0, false);
    bulbPiece = spr(this, "lightBulbPiece.png", D(540, 446), ds, 0, false);
    newBulb = spr(this, "lightBulbFixed.png", L(183, 67), 0.5f, 6);
    newBulb->setRotation(90);
    litBulb = spr(this, "lightBulbLighten.png", D(507, 459), ds, 0, false);
    lightPanel = spr(this, "light_up_part.png", D(512, 387), 0);
    lightGlow = spr(this, "light_glow.png", D(494, 386), ds, 0, false);

    nextButton = spr(this, "next_btn.png", D(963, 703), ds, 50, false);
    moreButton = spr(this, "more_btn.png", D(139, 711), ds, 50);
    levelButton = spr(this, "level_btn.png", D(53, 711), ds, 50);
    springRing = ring(this, D(483, 313), 2.5f, 50, 2.0f);
    centerRing = ring(this, D(516, 488), 2.5f, 50, 0.5f);
    for (int k = 1; k <= 4; ++k) screwRings[k] = ring(this, gridScrews[k]->getPosition(), 1.7f, 0, 0.5f);
    // Created at the origin, since the bolts are still waiting below the screen; the rings need a
    // position before they are shown.
    for (int k = 1; k <= 2; ++k) boltRings[k] = ring(this, Vec2(), 1.7f, 6, 0.5f);
    gameButton = spr(this, "game_button_New.png", D(53, 611), 0.85f * ds);
}

// All times count from the same start: the boy walks in from 1 to 3 s, the lamps come on at 4 and
// the main light at 5, the rickshaw drives in from 6 to 8, the boy leaves from 9.5 to 11.5, and
// the hint comes at 10.5. The timers do not wait for one another, so changing one means checking
// its neighbours.
void Auto::startIntro() {
    darkBackground->runAction(sequence({delay(4), hide()}));
    boy->runAction(sequence({delay(1), moveTo(2, D(146, 6))}));
    for (int d = 1; d <= 4; ++d) {
        Sprite* lamp = lamps[d];
        lamp->runAction(sequence({delay(4), show(), call([this, lamp] {
                                      // lampParticle is used right after this call, so
                                      // particleTouch1 has to come first and leave it set. The
                                      // offset then places the effect 130 window points above the
                                      // lamp.
                                      particleTouch1();
                                      lampParticle->setPosition(lamp->getPosition() + Vec2(0, 130));
                                  })}));
    }
    mainLight->runAction(sequence({delay(5), show(), call([this] {
                                       particleTouch1();
                                       lampParticle->setPosition(mainLight->getPosition() + Vec2(-30, 210));
                                   })}));
    after(6, [this] {
        kit::playOnce("carHorn.mp3");
        // The 2 s drive ends at 8 s, just when the next timer swaps the wheel animation for the
        // standing one.
        autoRickshaw->runAction(moveTo(2, D(228, 549)));
    });
    after(8, [this] {
        autoRickshaw->setToSetupPose();
        // skeleton() left a looping animation on track 1. Without clearing it, that loop would go
        // on playing beside the new one on track 0; the boy needs the same treatment.
        autoRickshaw->clearTracks();
        autoRickshaw->setAnimation(0, "norma_animation", true);
        boy->setToSetupPose();
        boy->clearTracks();
        boy->setAnimation(0, "happy", true);
        kit::playOnce("wow-01.mp3");
    });
    // Runs beside the boy's first sequence, which is over at 3 s, so the two moves do not pull on
    // him at once.
    boy->runAction(sequence({delay(9.5f), moveTo(2, L(146, 6))}));
    after(10.5f, [this] {
        // The rear may already be open: a tap at step 0 is taken during the intro too.
        if (stepNo == 0) arrowjump(1);
    });
}
