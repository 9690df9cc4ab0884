// Set-up and intro: garage lamps, the arriving car, the side view on the jack, the underbody,
// hub and spring popups, the tool plate and tools, corner buttons, rub bar, hands, particles and
// the level input, in the order the level builds them.
#include "levels/smallcar/level.h"

#include <cstdio>

#include "app/game_state.h"
#include "levels/kit/celebration.h"
#include "levels/kit/level_input.h"
#include "levels/kit/praise.h"
#include "levels/kit/sound.h"
#include "levels/smallcar/nodes.h"

using namespace eng;
using namespace smallcar;

std::string smallcar::numbered(const char* pattern, int n) {
    char buf[96];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

namespace {

const char* const kPreloads[] = {
    "pick_up_tool.mp3", "put_price.mp3", "light_on.mp3", "cable_repair.mp3", "cleaningSpray.mp3",
    "drop_oil 2.mp3", "welding 4.mp3", "airBlowerWorks 2.mp3", "cream_squeez.mp3", "spray.mp3",
    "vacuum.mp3", "hammer1.mp3", "Screw Fitting.mp3", "rubbing_cream.mp3", "hairDryerWorks.mp3",
    "towel.mp3", "dryer 2.mp3", "pop_up_open.mp3", "pop_up_close.mp3", "item_dust 11.mp3",
    "water pouring sound.mp3", "tool_come.mp3", "tool_back.mp3", "tool_back_to_place.mp3",
    "ParticleSound.mp3",
};

Layer* popupLayer(Node* parent, bool closed) {
    auto* l = Layer::create();
    if (closed) l->setScale(0);
    parent->addChild(l);
    return l;
}

// Ring markers turn forever from creation on.
void spinForever(Node* n) { n->runAction(repeatForever(rotateBy(3, 360))); }

}  // namespace

Scene* car_1_view::createScene() {
    auto* scene = Scene::create();
    scene->setScreenName("car_1_view");
    if (auto* layer = car_1_view::create()) scene->addChild(layer);
    return scene;
}

car_1_view* car_1_view::create() { return createWithInit<car_1_view>(); }

bool car_1_view::init() {
    if (!Layer::init()) return false;
    kit::startRepairLevel(this, "SkyCarView");
    setTag(400);
    buildGarageAndSideView();
    buildUnderbody();
    buildHubAndSpringPopups();
    buildTools();
    buildButtonsBarHands();
    registerInput();
    // The work and tool sounds, then the praise voices in their order, then the cheer.
    for (const char* f : kPreloads) AudioEngine::instance().preload(f);
    for (const std::string& f : kit::elevenPraiseVoices()) AudioEngine::instance().preload(f);
    AudioEngine::instance().preload("cheer.mp3");
    return true;
}

void car_1_view::buildGarageAndSideView() {
    background2 = sprite(this, "background_2_zintu.png", 512, 384);
    const Vec2 lamps[5] = {{}, {34.253338f, 333.600311f}, {216.337906f, 340.800262f},
                           {976.225525f, 330.000305f}, {793.239624f, 337.200287f}};
    for (int i = 1; i <= 4; ++i) {
        light[size_t(i)] = sprite(this, numbered("light_%d_zintu.png", i), lamps[i].x, lamps[i].y, 1, true);
        if (i == 1)
            light[1]->runAction(sequence({delay(2), spawn({show(), kit::playAction("light_on.mp3")})}));
        else
            light[size_t(i)]->runAction(sequence({delay(2), show()}));
    }
    mainLight = sprite(this, "main_light_zintu.png", 549.859131f, 447.600372f, 1, true);
    mainLight->runAction(sequence({delay(3), spawn({show(), kit::playAction("light_on.mp3")})}));

    carSkeleton = SkeletonNode::create("car.json", "car.atlas", 1);
    carSkeleton->setPosition(D(1500, 474));
    carSkeleton->setScale(design::scale() * 0.72f);
    carSkeleton->setTimeScale(0.5f);
    carSkeleton->setAnimation(1, "animation", true);
    carSkeleton->setGlobalZOrder(1);
    addChild(carSkeleton);
    carSkeleton->runAction(sequence({delay(3), moveTo(1, D(202, 474)), delay(0.5f), hide()}));

    jackUse1 = sprite(this, "jack_use_1_car_1.png", 480, 110, 1, true);
    jackUse1->setAnchorPoint(Vec2(0.5f, 0));
    jackUse2 = sprite(this, "jack_use_2_car_1.png", 480, 110, 1, true);
    jackUse2->setAnchorPoint(Vec2(0.5f, 0));

    sideViewPopup = popupLayer(this, false);
    sideViewPopup->setVisible(false);
    carBody = sprite(sideViewPopup, "car_body_car_1.png", 510, 310);
    handle = sprite(this, "handle_car_1.png", 510, 150, 1, true);
    handle->setAnchorPoint(Vec2(0.1f, 0.1f));
    tyreLeft = sprite(sideViewPopup, "tyre_car_1.png", 330, 188);
    tyreRight = sprite(sideViewPopup, "tyre_car_1.png", 690, 188);
    screwHoleLeft = sprite(sideViewPopup, "screw_hole_car_1.png", 330, 188);
    screwHoleRight = sprite(sideViewPopup, "screw_hole_car_1.png", 690, 188);
    screwLeft = sprite(sideViewPopup, "screw_car_1.png", 330, 188);
    screwRight = sprite(sideViewPopup, "screw_car_1.png", 690, 188);
    sideViewPopup->runAction(sequence({delay(4.5f), show()}));

    boySkeleton = SkeletonNode::create("boy_2.json", "boy_2.atlas", 1);
    boySkeleton->setPosition(D(-1200, 5));
    boySkeleton->setTimeScale(0.5f);
    boySkeleton->setAnimation(1, "happy", true);
    addChild(boySkeleton);
    boySkeleton->runAction(
        sequence({delay(0.5f), moveTo(1, D(150, 5)), delay(4.5f), moveTo(1, D(-1200, 5))}));
}

void car_1_view::buildUnderbody() {
    Layer* u = underbodyPopup = popupLayer(this, true);
    bgBackPart = sprite(u, "bg_back_part_car_1.png", 512, 384);
    bgStand1 = sprite(u, "bg_stand_1_car_1.png", 512, 384);
    bgStand2 = sprite(u, "bg_stand_2_car_1.png", 512, 384);
    bgStand3 = sprite(u, "bg_stand_3_car_1.png", 512, 384);
    carLowerPart = sprite(u, "car_lower_part_car_1.png", 512, 384);
    chassisStand1 = sprite(u, "chassis_stand_1_car_1.png", 512, 128);
    chassisStand2 = sprite(u, "chassis_stand_2_car_1.png", 512, 628);
    scilencer = sprite(u, "scilencer_car_1.png", 640, 320);
    scilencerCrack2 = sprite(u, "scilencer_crack_2_car_1.png", 570, 300);
    scilencerCrack1 = sprite(u, "scilencer_crack_1_car_1.png", 770, 313);

    const Vec2 weld[6] = {{}, {630, 415}, {469, 272}, {465, 469}, {570, 300}, {770, 313}};
    for (loopIndex = 1; loopIndex <= 3; ++loopIndex)
        carBodyDent[size_t(loopIndex)] =
            sprite(u, numbered("car_body_dent_%d_car_1.png", loopIndex), weld[loopIndex].x, weld[loopIndex].y);
    for (loopIndex = 1; loopIndex <= 5; ++loopIndex) {
        auto* d = sprite(u, numbered("welding_dirt_%d_car_1.png", loopIndex), weld[loopIndex].x, weld[loopIndex].y);
        d->setOpacity(0);
        weldingDirt[size_t(loopIndex)] = d;
    }
    for (loopIndex = 1; loopIndex <= 5; ++loopIndex) {
        weldingRing[size_t(loopIndex)] = sprite(u, kIndicator, weld[loopIndex].x, weld[loopIndex].y, 0.5f, true);
        spinForever(weldingRing[size_t(loopIndex)]);
    }

    petrolTank1 = sprite(u, "petrol_tank_1_car_1.png", 833, 425);
    const Vec2 crack[3] = {{}, {838, 415}, {868, 430}};
    for (loopIndex = 1; loopIndex <= 2; ++loopIndex)
        tankCrack[size_t(loopIndex)] =
            sprite(u, numbered("tank_crack_%d_car_1.png", loopIndex), crack[loopIndex].x, crack[loopIndex].y);
    for (loopIndex = 1; loopIndex <= 2; ++loopIndex) {
        auto* g = sprite(u, numbered("apply_glue_%d_car_1.png", loopIndex), crack[loopIndex].x, crack[loopIndex].y);
        g->setScale(0);
        applyGlue[size_t(loopIndex)] = g;
    }
    engine = sprite(u, "engine_car_1.png", 475, 375);

    frameDown = sprite(u, "frame_down_car_1.png", 512, 255);
    frameUpShadow = sprite(u, "frame_up_shadow_car_1.png", 512, 497, 1, true);
    frameUp = sprite(u, "frame_up_car_1.png", -1500, 497, 1, true);
    frameUpDamage = sprite(u, "frame_up_damage_car_1.png", 512, 497);
    frameFrontLeft = sprite(u, "frame_front_car_1.png", 190, 378);
    frameFrontRight = sprite(u, "frame_front_car_1.png", 803, 378);
    frameMiddleShadow = sprite(u, "frame_middle_shadow_car_1.png", 524, 376, 1, true);
    frameMiddle = sprite(u, "frame_middle_car_1.png", -1500, 376, 1, true);
    frameMiddleDamage = sprite(u, "frame_middle_damage_car_1.png", 524, 376);
    const Vec2 frameScrew[7] = {{}, {190, 486}, {524, 510}, {803, 486}, {803, 270}, {524, 245}, {190, 270}};
    const Vec2 looseFrame[7] = {{}, {190, 466}, {524, 490}, {803, 466}, {803, 250}, {524, 225}, {190, 250}};
    for (loopIndex = 1; loopIndex <= 6; ++loopIndex)
        screwFrame[size_t(loopIndex)] =
            sprite(u, "screw_frame_car_1.png", frameScrew[loopIndex].x, frameScrew[loopIndex].y);
    for (loopIndex = 1; loopIndex <= 6; ++loopIndex)
        screwAnimation1Frame[size_t(loopIndex)] =
            sprite(u, "screw_animation_1_frame_car_1.png", looseFrame[loopIndex].x, looseFrame[loopIndex].y, 1, true);
    for (loopIndex = 1; loopIndex <= 6; ++loopIndex) {
        frameScrewRing[size_t(loopIndex)] = sprite(u, kIndicator, frameScrew[loopIndex].x, frameScrew[loopIndex].y, 1, true);
        spinForever(frameScrewRing[size_t(loopIndex)]);
    }

    const Vec2 jumper[5] = {{}, {360, 515}, {355, 240}, {680, 505}, {680, 243}};
    for (loopIndex = 1; loopIndex <= 4; ++loopIndex)
        bgJumper[size_t(loopIndex)] =
            sprite(u, numbered("bg_jumper_%d_car_1.png", loopIndex), jumper[loopIndex].x, jumper[loopIndex].y);
    bgDamageJumper = sprite(u, "bg_damage_jumper_car_1.png", 360, 515);

    const Vec2 stand[5] = {{}, {333, 455}, {710, 455}, {710, 295}, {333, 285}};
    const Vec2 looseAxle[5] = {{}, {333, 435}, {710, 435}, {710, 275}, {333, 265}};
    for (loopIndex = 1; loopIndex <= 4; ++loopIndex)
        axleStandFront[size_t(loopIndex)] = sprite(u, "axle_stand_front_car_1.png", stand[loopIndex].x, stand[loopIndex].y);
    frontAxle1 = sprite(u, "front_axle_1_car_1.png", 332, 492, 1, true);
    damageFrontAxle = sprite(u, "damage_front_axle_car_1.png", 325, 495);
    frontAxle2 = sprite(u, "front_axle_2_car_1.png", 332, 250);
    rearAxle1 = sprite(u, "rear_axle_1_car_1.png", 712, 492);
    rearAxle2 = sprite(u, "rear_axle_2_car_1.png", 712, 260, 1, true);
    damageRearAxle = sprite(u, "damage_rear_axle_car_1.png", 716, 258);
    for (loopIndex = 1; loopIndex <= 4; ++loopIndex)
        screwAxle[size_t(loopIndex)] = sprite(u, "screw_axle_car_1.png", stand[loopIndex].x, stand[loopIndex].y);
    for (loopIndex = 1; loopIndex <= 4; ++loopIndex)
        screwAnimation1Axle[size_t(loopIndex)] =
            sprite(u, "screw_animation_1_axle_car_1.png", looseAxle[loopIndex].x, looseAxle[loopIndex].y, 1, true);

    const Vec2 dustAt[8] = {{}, {514, 574}, {452, 182}, {137, 362}, {837, 234}, {593, 200}, {165, 546}, {840, 550}};
    for (loopIndex = 1; loopIndex <= 7; ++loopIndex)
        dust[size_t(loopIndex)] = sprite(u, numbered("dust_%d_car_1.png", loopIndex), dustAt[loopIndex].x, dustAt[loopIndex].y);
    for (loopIndex = 1; loopIndex <= 7; ++loopIndex) {
        dustRing[size_t(loopIndex)] = sprite(u, kIndicator, dustAt[loopIndex].x, dustAt[loopIndex].y, 0.5f, true);
        spinForever(dustRing[size_t(loopIndex)]);
    }
}

void car_1_view::buildHubAndSpringPopups() {
    Layer* h = hubPopup = popupLayer(this, true);
    popupBackHub = sprite(h, "popup_back_zintu.png", 512, 384);
    popupHub = sprite(h, "popup_zintu.png", 512, 384);
    popupHub->setScale(design::fx() * 0.92f, design::fy());
    hubAxle = sprite(h, "hub_axle_car_1.png", 512, 384);
    sprocketFrame = sprite(h, "sprocket_frame_car_1.png", 521, 400);
    const Vec2 drop[3] = {{}, {592, 491}, {501, 514}};
    for (loopIndex = 1; loopIndex <= 2; ++loopIndex)
        oilBottleDrope[size_t(loopIndex)] = sprite(h, "oil_bottle_drope_car_1.png", drop[loopIndex].x, drop[loopIndex].y, 1, true);
    for (loopIndex = 1; loopIndex <= 2; ++loopIndex) {
        oilDropRing[size_t(loopIndex)] = sprite(h, kIndicator, drop[loopIndex].x, drop[loopIndex].y, 0.5f, true);
        spinForever(oilDropRing[size_t(loopIndex)]);
    }
    newSprocket = sprite(h, "new_sprocket_car_1.png", 523, 400, 1, true);
    sideSprocket = sprite(h, "side_sprocket_car_1.png", 599, 299);
    damageSprocket = sprite(h, "damage_sprocket_car_1.png", 523, 392);
    sprocketPiece = sprite(h, "sprocket_piece_car_1.png", 486, 276);
    sprocketPiece->setRotation(180);
    hubAxleCover = sprite(h, "hub_axle_cover_car_1.png", 521, 384);
    const Vec2 hole[3] = {{}, {352, 380}, {688, 380}};
    for (loopIndex = 1; loopIndex <= 2; ++loopIndex)
        hubAxleCoverHole[size_t(loopIndex)] = sprite(h, "hub_axle_cover_hole_car_1.png", hole[loopIndex].x, hole[loopIndex].y);
    for (loopIndex = 1; loopIndex <= 2; ++loopIndex)
        screwAnimation3Spt[size_t(loopIndex)] = sprite(h, "screw_animation_3_spt_car_1.png", hole[loopIndex].x, hole[loopIndex].y);
    for (loopIndex = 1; loopIndex <= 2; ++loopIndex)
        screwAnimation1Spt[size_t(loopIndex)] =
            sprite(h, "screw_animation_1_spt_car_1.png", hole[loopIndex].x, hole[loopIndex].y - 20, 1, true);
    for (loopIndex = 1; loopIndex <= 2; ++loopIndex) {
        hubScrewRing[size_t(loopIndex)] = sprite(h, kIndicator, hole[loopIndex].x, hole[loopIndex].y, 1, true);
        spinForever(hubScrewRing[size_t(loopIndex)]);
    }

    Layer* s = springPopup = popupLayer(this, true);
    popupBackSpring = sprite(s, "popup_back_zintu.png", 512, 384);
    popupSpring = sprite(s, "popup_zintu.png", 512, 384);
    popupJumper = sprite(s, "popup_jumper_car_1.png", 512, 384);
    newSpring = sprite(s, "new_spring_car_1.png", 604, 266, 1, true);
    damageSpring = sprite(s, "damage_spring_car_1.png", 604, 266);
}

void car_1_view::buildTools() {
    toolPlate = sprite(this, "tool_plate_zintu.png", -1200, 65, 0.75f);
    jackThmb = sprite(this, "jack_thmb_car_1.png", -1200, 70, 0.5f);
    jackThmb->runAction(sequence({delay(6), spawn({moveTo(1, D(120, 70)), kit::playAction("tool_come.mp3")}),
                                  call([this] { HandOneWay(0); })}));
    auto thumb = [this](const char* file, float y = 70, float factor = 1) {
        return sprite(this, file, -1235, y, factor);
    };
    auto use = [this](const char* file) {
        auto* s = sprite(this, file, 0, 0, 1, true);
        s->setPosition(Vec2());
        return s;
    };
    wrenchThumb = thumb("wrench_thumb_zintu.png");
    wrenchUse = use("wrench_use_zintu.png");
    wrenchUse->setAnchorPoint(Vec2(0.25f, 0.75f));
    panelVacuumMachin = thumb("panel_vacuum_machin_car_1.png");
    vacuumMachin = use("vacuum_machin_car_1.png");
    panelDriwer = thumb("panel_driwer_car_1.png");
    screwDriwer = use("screw_driwer_car_1.png");
    frontAxle1Thumb = thumb("front_axle_1_car_1.png", 70, 0.5f);
    rearAxle2Thumb = thumb("rear_axle_2_car_1.png", 70, 0.5f);
    screwAnimation1AxleThumb = thumb("screw_animation_1_axle_car_1.png");
    panelWeldingTool = thumb("panel_welding_tool_car_1.png");
    panelWeldingTool->setScale(design::fx() * 0.7f, design::fy());
    weldingToolUse = use("welding_tool_use_car_1.png");
    weldingToolUse->setAnchorPoint(Vec2(0.35f, 0.85f));
    panelSpray = thumb("panel_spray_car_1.png", 100);
    spray = use("spray_car_1.png");
    panelSprocket = thumb("panel_sprocket_car_1.png");
    panelOilBottle = thumb("panel_oil_bottle_car_1.png", 120);
    oilBottleUse = use("oil_bottle_use_car_1.png");
    panelGlue = thumb("panel_glue_car_1.png");
    useGlue = use("use_glue_car_1.png");
    useGlue->setRotation(180);
    useGlueCream = use("use_glue_cream_car_1.png");
    panalNewSpring = thumb("panal_new_spring_car_1.png");
    panelScrew = thumb("panel_screw_car_1.png");
}

void car_1_view::buildButtonsBarHands() {
    moreButton = sprite(this, "more_btn_plovik.png", 139, 700);
    levelButton = sprite(this, "level_btn_plovik.png", 55, 700);
    nextButton = sprite(this, "next_btn_plovik.png", 225, 1500);
    gameButton = sprite(this, "game_button_New.png", 228.056229f, 698.400452f, 0.85f);
    kit::placeMoreAndGameButtons(moreButton, gameButton);

    progressBottom = sprite(this, "progress_bottom_zintu.png", -500, 390);
    rubBar = ProgressBar::create(Sprite::create("progress_front_zintu.png"));
    rubBar->setType(ProgressBar::Type::Bar);
    rubBar->setMidpoint(Vec2(1, 0));
    rubBar->setBarChangeRate(Vec2(0, 1));
    rubBar->setPercentage(0);
    rubBar->setPosition(D(-500, 390));
    rubBar->setScale(design::scale());
    addChild(rubBar);

    for (Sprite** hand : {&dragHintHand, &tapHintHand}) {
        *hand = sprite(this, "hand_pointer_zintu.png", 0, 0, 1, true);
        (*hand)->setGlobalZOrder(1);
    }
    tipProbe = sprite(this, kIndicator, 0, 0, 1, true);
    underbodyTarget = sprite(this, kIndicator, 575, 250, 3, true);
    timerSprite = sprite(this, kIndicator, 0, 0, 1, true);

    auto particle = [this](const char* file) {
        auto* p = kit::addParticle(this, file, D(2000, 2000), design::scale(), design::scale());
        p->setVisible(false);
        return p;
    };
    doneParticle = particle("doneParticles.plist");
    daddySprayParticle = particle("daddy_spray.plist");
    dustBlowerParticle = particle("dustBlower.plist");
}

void car_1_view::registerInput() {
    kit::addLevelInput(this, {[this](Touch* t) { return onTouchBegan(t); }, [this](Touch* t) { onTouchMoved(t); },
                              [this](Touch* t) { onTouchEnded(t); }, false});
}
