// Set-up: every node the level ever shows, built in one pass, the intro timeline, the corner
// buttons and the level input.
#include <cstdio>
#include <string>

#include "app/design.h"
#include "levels/kit/corner_buttons.h"
#include "levels/kit/level_input.h"
#include "levels/kit/sound.h"
#include "levels/kit/step_call.h"
#include "levels/truck/level.h"
#include "levels/truck/nodes.h"

using namespace eng;
using namespace trucklevel;

namespace trucklevel {

// Like sprite(), but with separate width and height scales. Both are multiplied by the design
// factor, so callers give plain design values such as 1 and 1.1.
Sprite* sprite2(Node* parent, const std::string& file, float x, float y, float sx, float sy, int z) {
    auto* s = Sprite::create(file);
    const float d = design::scales().design;
    s->setScale(sx * d, sy * d);
    s->setPosition(D(x, y));
    parent->addChild(s, z);
    return s;
}

// Hides through the visible flag alone. Scale, position and opacity are already final, so a later
// show() is enough to bring the node up in place.
Sprite* hidden(Node* parent, const std::string& file, float x, float y, float scale, int z) {
    auto* s = sprite(parent, file, x, y, scale, z);
    s->setVisible(false);
    return s;
}

// The pattern must hold exactly one %d. A result over 63 characters would be cut off to fit the
// buffer; "light_%d_plomsy.png" with 2 gives "light_2_plomsy.png".
std::string numbered(const char* pattern, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}

}  // namespace trucklevel

namespace {

// Loaded during init so that the first play of a clip does not have to wait for its file.
const char* const kPreloads[] = {
    "spray.mp3", "hammer1.mp3", "TZ_Full_Screen.mp3", "numberclick.mp3", "tool_back_to_place.mp3",
    "pop_up_open_copy.mp3", "particles_sparkle_smallcopy.mp3", "item_selection.mp3", "popup_close_copy.mp3",
    "boltdrop.mp3", "clock_trim.mp3", "Trucksound.mp3", "welding.mp3", "Screw_Fitting.mp3",
};

// A child layer of the level; popups wait at scale 0.
Layer* childLayer(Node* parent, float scale) {
    auto* l = Layer::create();
    l->setScale(scale);
    parent->addChild(l);
    return l;
}

// A ring marker on the point of the sprite it marks, hidden.
Sprite* ringOn(Node* parent, Node* marked, int z, float dy = 0) {
    // The position is read once, in the space of the marked sprite's own parent, and used in the
    // space of the ring's parent. The two agree only if both layers share origin and scale, as the
    // popups do with the level once open at scale 1. The ring does not follow a sprite that moves
    // later, and dy is added as it is, without D().
    Vec2 p = marked->getPosition();
    auto* r = Sprite::create("indicator.png");
    r->setScale(design::scales().design);
    r->setPosition(Vec2(p.x, p.y + dy));
    r->setVisible(false);
    parent->addChild(r, z);
    return r;
}

// A gauge that starts empty and fills by height only: the change rate is 0 across and 1 up, and
// the midpoint's y of 0 makes it grow from the bottom. x and y are measured inside the frame, so
// hiding or moving the frame takes the bar with it.
ProgressBar* bar(Node* frame, const char* file, float x, float y) {
    auto* b = ProgressBar::create(Sprite::create(file));
    b->setType(ProgressBar::Type::Bar);
    b->setMidpoint(Vec2(1, 0));
    b->setBarChangeRate(Vec2(0, 1));
    b->setPercentage(0);
    b->setAnchorPoint(Vec2(0.1f, 0));
    b->setRotation(0);
    b->setPosition(D(x, y));
    frame->addChild(b, 2);
    return b;
}

}  // namespace

Scene* truck::createScene() {
    auto* scene = Scene::create();
    scene->setScreenName("truck");
    // If the level cannot be created, the scene is still returned, just without a layer in it.
    if (auto* layer = truck::create()) scene->addChild(layer);
    return scene;
}

truck* truck::create() { return createWithInit<truck>(); }

// A looping clip (the engine in the intro, a work sound in the hand) must not outlive the level
// when its scene is replaced mid-job: its id lives only here.
truck::~truck() {
    kit::stopLoops({truckSoundId, weldingId, screwId, sprayId, clockTickId});
}

// The order matters: the base layer comes first, and a failure there ends creation before any node
// is built. Input is registered last because the touch handlers work on the nodes that buildScene
// makes.
bool truck::init() {
    if (!Layer::init()) return false;
    kit::startRepairLevel(this, "truckView");
    setTag(1200);
    buildScene();
    buildCornerButtons();
    for (const char* f : kPreloads) AudioEngine::instance().preload(f);
    registerInput();
    return true;
}

// Builds the nodes once and leaves them hidden, at scale 0, at opacity 0 or parked far outside the
// picture, for example at x = -1858. Later steps only show, move or fade them, so node pointers
// can be used without checking whether their stage has come.
void truck::buildScene() {
    const float ds = design::scales().design;
    background = sprite(this, "background_2_plomsy.png", 512, 384);
    mainLight = hidden(this, "main_light_plomsy.png", 549, 445);
    // Slot 0 is an empty filler here and in the tables below, so that index n matches the number
    // in the file name. Loops over these arrays must start at 1.
    const Vec2 lampAt[5] = {{}, {35, 332}, {219, 340}, {974, 328}, {792, 341}};
    for (int n = 1; n <= 4; ++n) lamp[n] = hidden(this, numbered("light_%d_plomsy.png", n), lampAt[n].x, lampAt[n].y);
    // The lamps switch on one after another, then the ceiling light.
    const float lampTime[5] = {0, 3.0f, 3.5f, 3.7f, 3.9f};
    for (int n = 1; n <= 4; ++n)
        lamp[n]->runAction(sequence({delay(lampTime[n]), show(), kit::playAction("light_on.mp3")}));
    // Comes 0.3 s after the last lamp, which switches on at 3.9 s.
    mainLight->runAction(sequence({delay(4.2f), show(), kit::playAction("light_on.mp3")}));

    truckAnimation = SkeletonNode::create("truck.json", "truck.atlas", 1);
    truckAnimation->setPosition(D(2153, 500));
    truckAnimation->setScale(ds);
    truckAnimation->setTimeScale(0.4f);
    truckAnimation->setAnimation(0, "wheel_animation", true);
    addChild(truckAnimation);
    boy = SkeletonNode::create("boy_2.json", "boy_2.atlas", 1);
    boy->setPosition(D(-1111, 38));
    boy->setScale(0.8f * ds);
    boy->setTimeScale(0.5f);
    boy->setAnimation(0, "happy", true);
    addChild(boy);
    // On screen from 1.5 s, when the first move ends, to 8.5 s, when the second begins. He is gone
    // at 9 s, just as the truck comes to rest.
    boy->runAction(sequence({delay(1), moveTo(0.5f, D(89, 38)), delay(7), moveTo(0.5f, D(-1981, 38))}));
    link = hidden(this, "link.png", 743, 442, 0.8f);
    link->setRotation(90);

    // Holds the parts that belong to the truck, so one visibility change shows the whole truck.
    // The layer has scale 1 and no offset, which lets its children use the same coordinates as
    // nodes placed directly on the level.
    truckBody = childLayer(this, 1);
    truckBody->setVisible(false);
    brokenPipe = sprite(truckBody, "pipe-broken.png", 599, 184, 1.2f);
    repairedPipe = hidden(truckBody, "pipe-repair.png", 599, 184);
    truckRoof = sprite(truckBody, "truck-top.png", 523, 492);
    // The explicit z values fix the overlap regardless of the order of creation: the wooden back
    // at 2, the panels at 3, the cab at 4 and the rear wheel screws at 10.
    topPanel = sprite(truckBody, "top.png", 743, 442, 1, 3);
    truckCab = sprite(truckBody, "truck-front.png", 398, 334, 1, 4);
    truckBase = sprite(truckBody, "car_base.png", 757, 235);
    rearTyre = sprite(truckBody, "Bwheel.png", 768, 239, 0.9f);
    frontTyre = sprite(truckBody, "Fwheel.png", 286, 236, 0.9f);
    bearingHub = sprite(truckBody, "bearingoldplomsy.png", 774, 199);
    frontWheel = sprite(truckBody, "wheel-front.png", 284, 197);
    rearWheel = sprite(truckBody, "wheel-back.png", 770, 202);
    woodenBack = sprite(truckBody, "back-wooden.png", 763, 348, 1, 2);
    frontPanel = sprite(truckBody, "front.png", 775, 395, 1, 3);
    damagePatch = sprite(truckBody, "damage-part.png", 768, 268);
    bumper = sprite(truckBody, "bumper-broken.png", 895, 215);
    backPanel = sprite(truckBody, "back.png", 750, 421, 1, 3);
    const Vec2 frontScrewAt[6] = {{}, {279, 203}, {306, 204}, {311, 175}, {289, 161}, {268, 178}};
    for (int n = 1; n <= 5; ++n) frontWheelScrew[n] = hidden(truckBody, "screw_wheel.png", frontScrewAt[n].x, frontScrewAt[n].y);
    const Vec2 rearScrewAt[6] = {{}, {756, 216}, {782, 216}, {792, 187}, {769, 172}, {746, 193}};
    for (int n = 1; n <= 5; ++n) wheelScrew[n] = sprite(truckBody, "screw_wheel.png", rearScrewAt[n].x, rearScrewAt[n].y, 1, 10);

    probeBox = hidden(this, kBox, 772, 194, 1.5f, 10);
    secondProbeBox = hidden(this, kBox, 0, 0, 1, 10);
    dragHand = hidden(this, "handpointer.png", 130, 58, 1, 10);
    tapHand = hidden(this, "handpointer.png", 0, 0);
    jackThumb = sprite(this, "panel-jack_plomsy.png", -1889, 78);
    // toolCome(1) does its own waiting: 8 s, then 1 s of sliding. The thumbnail settles and the
    // first hint shows at about 9 s, when the truck has stopped.
    jackThumb->runAction(call([this] { toolCome(1); }));
    loweredJack = hidden(this, "jack_down_plomsy.png", 514, 140);
    raisedJack = hidden(this, "jack_up_plomsy.png", 511, 139);
    raisedJackHandle = hidden(this, "jack-handle-up_plomsy.png", 619, 127);
    loweredJackHandle = hidden(this, "jack-handle-down_plomsy.png", 608, 181);
    seamRing = hidden(this, "indicator.png", 777, 194, 0.7f);

    // The engine sound starts paused; the intro lets it be heard from 2 s to 9 s.
    truckSoundId = pausedLoop("Trucksound.mp3");
    after(2, [this] { AudioEngine::instance().resume(truckSoundId); });
    after(9, [this] { kit::stopSound(truckSoundId); });
    // The truck waits 5 s and then covers 2000 units in 4 s, arriving at 9 s as the engine sound
    // is stopped. One second later the skeleton returns to its setup pose and its tracks are
    // cleared, which ends the looping wheel animation.
    truckAnimation->runAction(sequence({delay(5), moveTo(4, D(153, 500)), delay(1), call([this] {
                                            truckAnimation->setToSetupPose();
                                            truckAnimation->clearTracks();
                                        })}));

    popupBackdrop = sprite(this, "black-bgplomsy.png", 513, 366);
    // Zero replaces the design scale that sprite() has just set, so whatever opens the backdrop
    // has to give it a full scale again, design factor included.
    popupBackdrop->setScale(0);
    wheelPopup = childLayer(this, 0);
    wheelPopupImage = sprite(wheelPopup, "wheel-remove-popup_plomsy.png", 512, 361);
    popupWheel = sprite(wheelPopup, "wheel-back_plomsy.png", 531, 374);
    const Vec2 popupScrewAt[6] = {{}, {496, 412}, {558, 413}, {579, 352}, {527, 322}, {480, 358}};
    for (int n = 1; n <= 5; ++n) popupScrew[n] = sprite(wheelPopup, "screwfront_plomsy.png", popupScrewAt[n].x, popupScrewAt[n].y);
    // The rings belong to the level and not to the popup, so they keep their own size while the
    // popup is scaled, and z 100 keeps them in front of it. The popup's scale of 0 does not matter
    // here, as a child's position is stored unscaled.
    for (int n = 1; n <= 5; ++n) screwRing[n] = ringOn(this, popupScrew[n], 100);
    for (int n = 1; n <= 5; ++n) looseScrew[n] = hidden(wheelPopup, "panel-screw_plomsy.png", popupScrewAt[n].x, popupScrewAt[n].y);
    dustbin = sprite(this, "dustbin.png", -1877, 83);
    // Loose copies of truck parts, at the same coordinates and z as the fixed ones in truckBody.
    // One can be swapped for the other without a visible jump, as onTouchEnded does at steps 13
    // and 15. Change a position in both places or the part will hop.
    looseFrontPanel = hidden(this, "front.png", 775, 395, 1, 3);
    looseBackPanel = hidden(this, "back.png", 750, 421, 1, 3);
    looseRoof = hidden(this, "truck-top.png", 523, 492);
    looseTopPanel = hidden(this, "top.png", 743, 442, 1, 3);
    looseDamagePatch = hidden(this, "damage-part.png", 768, 268);
    looseWoodenBack = hidden(this, "back-wooden.png", 763, 348, 1, 2);
    looseWheel = hidden(this, "wheel-back_plomsy.png", 531, 374);

    pipePopup = childLayer(this, 0);
    pipeBackdrop = sprite(pipePopup, "black-bgplomsy.png", 556, 343, 1.3f);
    pipePopupImage = sprite(pipePopup, "pipe-fixing-popup_plomsy.png", 556, 343);
    toolPlate = sprite(this, "tool-panel_plomsy.png", -1858, 78);
    wrenchThumb = sprite(this, "wrench-panel_plomsy.png", -1816, 80);
    wrench = hidden(this, "wrench_plomsy.png", 173, 124);
    // The position now stands for a point in the middle and 80% of the way up the picture, so
    // moving the wrench places that point and not its centre.
    wrench->setAnchorPoint(Vec2(0.5f, 0.8f));
    looseBumper = hidden(this, "bumper-broken-1.png", 874, 186);
    backLight = hidden(this, "back-light-broken.png", 908, 253);
    // Does not slide in with the bin: it already stands at the bin's final place, and toolCome(3)
    // shows it after 0.5 s, when the bin arrives. Its z of 400 draws it over a part being dropped,
    // which then seems to fall inside.
    dustbinFront = hidden(this, "dustbin-front.png", 123, 82, 1, 400);
    welderThumb = sprite(this, "panel-welding.png", -1855, 78, 0.7f);
    welder = hidden(this, "welding_use.png", 115, 78);
    welder->setAnchorPoint(Vec2(0.3f, 0.8f));
    hammerThumb = sprite(this, "hammer-panel_plomsy.png", -1885, 120, 0.8f);
    const Vec2 dentAt[3] = {{}, {628, 330}, {618, 217}};
    for (int n = 1; n <= 2; ++n) dentRing[n] = hidden(this, "indicator.png", dentAt[n].x, dentAt[n].y, 1, 100);
    hammer = hidden(this, "hammer_use.png", 115, 110, 0.8f);
    glueThumb = sprite(this, "glue-panel.png", -1818, 79, 0.8f);
    glueThumb->setRotation(-30);
    const Vec2 crackAt[4] = {{}, {345, 257}, {521, 426}, {719, 241}};
    for (int n = 1; n <= 3; ++n) crack[n] = sprite(pipePopup, numbered("crackplomsy-%d.png", n), crackAt[n].x, crackAt[n].y);
    for (int n = 1; n <= 3; ++n) crackRing[n] = ringOn(this, crack[n], 50);
    // Each glue patch lies hidden on the point of its crack and shares its index, so crack n, ring
    // n and patch n belong together.
    for (int n = 1; n <= 3; ++n) gluePatch[n] = hidden(pipePopup, numbered("glue-%d.png", n), crackAt[n].x, crackAt[n].y);

    clockPopup = childLayer(this, 0);
    clockFace = sprite(clockPopup, "clock.png", 522, 384, 1.5f);
    clockMinuteHand = sprite(clockPopup, "clock3.png", 523, 368, 1.5f);
    // Puts the pivot a little below the middle of the picture, so a rotation turns the hand about
    // that point. The hour hand needs the same anchor.
    clockMinuteHand->setAnchorPoint(Vec2(0.5f, 0.45f));
    clockHourHand = sprite(clockPopup, "clock2.png", 521, 372, 1.5f);
    clockHourHand->setAnchorPoint(Vec2(0.5f, 0.45f));
    // Added after the two hands so that it covers their pivot.
    clockCap = sprite(clockPopup, "clock1.png", 522, 384, 1.5f);

    // The three thumbnails share one parking place because toolCome brings them in separate
    // stages: part 3 in stage 8, part 2 in stage 10 and part 1 in stage 12.
    greyPartThumb[3] = sprite2(this, "gray-color-part-3plomsy.png", -1844, 78, 1, 1.1f);
    greyPartScrew[3] = hidden(this, "screw_v1.png", 115, 78);
    greyPartThumb[2] = sprite(this, "gray-color-part-2plomsy.png", -1844, 78);
    greyPartScrew[2] = sprite2(this, "screw-2.png", 115, 78, 1, 0.9f);
    // hidden() takes a single scale, so a sprite with two different scales has to be hidden by
    // hand.
    greyPartScrew[2]->setVisible(false);
    greyPartThumb[1] = sprite(this, "gray-color-part-1plomsy.png", -1844, 78);
    greyPartScrew[1] = hidden(this, "screw_h3.png", 115, 78);
    screwTray = sprite(this, "screw-panelplomsy.png", 2115, 78, 1, 10);
    sprayThumb = sprite(this, "spray-panel.png", -1817, 112, 0.9f, 300);
    sprayParticle = ParticleSystem::create("spraynew.plist");
    // At the nozzle, just over the can's top edge: 88 above the finger in the hand.
    sprayParticle->setPosition(touchPoint + D(37, 158.5f));
    sprayParticle->setScale(ds);
    sprayParticle->setVisible(false);
    sprayThumb->addChild(sprayParticle);
    weldFlame = ParticleSystem::create("Terko_Flame.plist");
    weldFlame->setPosition(touchPoint + D(127, 770));
    weldFlame->setScale(0.9f * ds, 1.5f * ds);
    // With a duration of -1 the flame does not run out by itself; its visible flag is what turns
    // it on and off.
    weldFlame->setDuration(-1);
    weldFlame->setVisible(false);
    welder->addChild(weldFlame);
    paintLayer[1] = sprite(this, "color-top-1.png", 639, 484);
    // The paint layers are visible nodes at opacity 0, so raising the opacity is enough to bring
    // the colour up gradually. A show() would change nothing.
    paintLayer[1]->setOpacity(0);
    paintLayer[2] = sprite(this, "color-part-2.png", 758, 384);
    paintLayer[2]->setOpacity(0);
    newBumper = hidden(this, "bumpernew1.png", 115, 78);
    cutBumper = hidden(this, "cutbumper2.png", 895, 216);
    cutBumperCopy = hidden(this, "cutbumper2.png", 895, 216);
    bumperThumb = sprite(this, "bumpernew1panelplomsy.png", 2115, 78);
    paintLayer[3] = sprite(this, "color-part-3.png", 765, 270);
    paintLayer[3]->setOpacity(0);
    secondLoweredJackHandle = hidden(this, "jack-handle-down_plomsy.png", 612, 181, 1, 3);
    backLightThumb = sprite(this, "new-back-lightpanel.png", -1885, 78, 1, 3);
    fittedBackLight = hidden(this, "new-back-lightpanel.png", 894, 256, 1, 3);
    // Stays hidden until toolCome(11), whose blinking loop contains the show() that reveals it.
    newBluePanel = hidden(this, "panel_blueplastic_plomsy.png", 737, 400, 1, 2);
    bluePlasticThumb = sprite(this, "panel_blueplastic_plomsy.png", -1844, 78, 1, 2);
    whitePlasticThumb = sprite(this, "pane-whiteplastic_plomsy.png", -1845, 78);
    whitePlastic = hidden(this, "use-whiteplastic_plomsy.png", 0, 0);
    newBackLight = hidden(this, "use-back-lightplomsy.png", 894, 256);
    // A separate plate for the later stages. toolCome stages 18, 19, 21, 199 and 211 bring it in
    // and toolOut(10) takes it away, independently of toolPlate.
    secondToolPlate = sprite(this, "tool-panel_plomsy.png", -1858, 78);
    refitWheel = hidden(this, "wheel-front.png", 772, 188);
    const Vec2 frontNewAt[6] = {{}, {275, 212}, {298, 214}, {308, 185}, {283, 169}, {261, 188}};
    for (int n = 1; n <= 5; ++n) frontScrewNew[n] = hidden(this, "screw_blue_plomsy.png", frontNewAt[n].x, frontNewAt[n].y);
    const Vec2 rearNewAt[6] = {{}, {763, 204}, {791, 203}, {797, 176}, {773, 160}, {750, 180}};
    for (int n = 1; n <= 5; ++n) rearScrewNew[n] = hidden(this, "screw_blue_plomsy.png", rearNewAt[n].x, rearNewAt[n].y);

    bearingPopup = childLayer(this, 0);
    bearingPopupImage = sprite(bearingPopup, "wheel-bearing-fix-popups.png", 518, 394);
    popupOldBearing = sprite(bearingPopup, "oldbearing_plomsy.png", 527, 415);
    // Same point as the bearing inside the popup, and the point a release at step 66 sends it back
    // to. The three values have to stay equal.
    draggedOldBearing = hidden(this, "oldbearing_plomsy.png", 527, 415);
    const Vec2 oldScrewAt[5] = {{}, {526, 496}, {610, 415}, {526, 334}, {447, 414}};
    for (int n = 1; n <= 4; ++n) oldBearingScrew[n] = sprite(bearingPopup, "oldscrewpanel.png", oldScrewAt[n].x, oldScrewAt[n].y);
    for (int n = 1; n <= 4; ++n) oldBearingScrewRing[n] = ringOn(this, oldBearingScrew[n], 105);
    // The fourth black screw waits beside its old screw, like the other three.
    const Vec2 blackAt[5] = {{}, {530, 454}, {588, 390}, {528, 331}, {447, 414}};
    for (int n = 1; n <= 4; ++n) blackScrew[n] = hidden(bearingPopup, "screw-black.png", blackAt[n].x, blackAt[n].y);
    // A child of the popup, so it appears and scales with it. toolCome(18) slides it 2000 units
    // right, from x = -1803 to 197.
    newBearingThumb = sprite(bearingPopup, "new-bearingblue_plomsy.png", -1803, 163);
    const Vec2 trayAt[5] = {{}, {-1796, 88}, {-1764, 97}, {-1799, 52}, {-1757, 43}};
    // Parked off the left edge in the pattern of their tray slots: toolCome(19) moves screw 1 from
    // (-1796, 88) to (200, 96).
    for (int n = 1; n <= 4; ++n) trayScrew[n] = sprite2(this, "screw-2_plomsy.png", trayAt[n].x, trayAt[n].y, 0.7f, 0.5f);
    const Vec2 newBearingAt[5] = {{}, {526, 478}, {609, 390}, {528, 310}, {444, 409}};
    for (int n = 1; n <= 4; ++n) newBearingScrew[n] = hidden(this, "screw-2_plomsy.png", newBearingAt[n].x, newBearingAt[n].y);
    for (int n = 1; n <= 4; ++n) newBearingScrewRing[n] = ringOn(this, newBearingScrew[n], 200, 10);
    rearWheelRing = hidden(this, "indicator.png", 771, 199, 0.8f);
    const Vec2 blueBearingAt[5] = {{}, {526, 496}, {610, 410}, {526, 329}, {443, 412}};
    for (int n = 1; n <= 4; ++n) blueBearingScrew[n] = hidden(this, "screw_blue_plomsy.png", blueBearingAt[n].x, blueBearingAt[n].y, 1.5f);
    // Must keep its full opacity of 255 until it is brought: toolCome(20) reads any other value as
    // a sign that the wheel is already in.
    popupWheelThumb = sprite(bearingPopup, "wheel-front.png", -1885, 78);
    const Vec2 wheelTrayAt[6] = {{}, {-1796, 88}, {-1764, 97}, {-1799, 52}, {-1757, 50}, {-1831, 55}};
    for (int n = 1; n <= 5; ++n)
        wheelTrayScrew[n] = sprite2(this, "screw-2_plomsy.png", wheelTrayAt[n].x, wheelTrayAt[n].y, 0.7f, 0.5f, 111);
    const Vec2 newWheelAt[6] = {{}, {511, 428}, {549, 431}, {561, 391}, {526, 367}, {494, 396}};
    // z 112 puts the fitted screws just in front of the tray screws at 111, and the rings at 200
    // lie over both.
    for (int n = 1; n <= 5; ++n) newWheelScrew[n] = hidden(this, "screw-2_plomsy.png", newWheelAt[n].x, newWheelAt[n].y, 0.7f, 112);
    for (int n = 1; n <= 5; ++n) newWheelScrewRing[n] = ringOn(this, newWheelScrew[n], 200);
    const Vec2 blueWheelAt[6] = {{}, {509, 433}, {549, 432}, {560, 392}, {525, 367}, {495, 397}};
    for (int n = 1; n <= 5; ++n) blueWheelScrew[n] = hidden(bearingPopup, "screw_blue_plomsy.png", blueWheelAt[n].x, blueWheelAt[n].y, 1.1f);

    fuelPanel = sprite(this, "panel.png", 521, -939);
    // The nozzles on display are children of the panel and rise with it from below the picture.
    // The one used for fuelling is a separate node on the level, at z 1000, so it can be dragged
    // freely in front of the rest.
    panelNozzle = sprite(fuelPanel, "Petrol_nozzle.png", 144, 41);
    fuelNozzle = hidden(this, "Petrol_nozzle.png", 462, 46);
    nozzleInHand = hidden(this, "petrol-tool-use.png", 456, 37, 1, 1000);
    nozzleInHand->setAnchorPoint(Vec2(0.8f, 0.8f));
    dieselNozzle = sprite(fuelPanel, "diesel_nozzle-.png", 311, 42);
    dieselNozzle->setOpacity(150);
    closedFuelCap = hidden(this, "petrol-cap-close.png", 680, 297);
    openFuelCap = sprite(this, "petrol-cap-openplomsy.png", 2678, 2296);
    secondSpareWheel = sprite(this, "wheel-front.png", 165, 2120);
    spareWheel = sprite(this, "wheel-front.png", 165, 2120, 0.8f);
    fuelGaugeFrame = hidden(this, "progress_plomsy.png", 966, 415);
    fuelGauge = bar(fuelGaugeFrame, "progress_back.png", 11, 3);
    rubBarFrame = hidden(this, "Progress_Bar_Back_plomsy.png", 966, 417);
    rubBar = bar(rubBarFrame, "Progress_Bar_Front_plomsy.png", 4, 1);
    seamLine = hidden(this, "line-indicator-1_plomsy.png", 637, 268);
    secondSeamLine = hidden(this, "line-indicator-2_plomsy.png", 522, 478);
    // These lie at the same coordinates as designs 1 and 2 of the tyre tray, so they line up once
    // the tray stands at its origin. Only these two designs get a mark here.
    chosenDesignMark[1] = hidden(this, "panel-1_plomsy.png", 341, 35, 2);
    chosenDesignMark[2] = hidden(this, "panel-1_plomsy.png", 462, 38, 2);
    tyreTray = childLayer(this, 1);
    // The tray's children already have their final screen coordinates. Moving the layer from -1999
    // to 0 brings them into place together.
    tyreTray->setPosition(D(0, -1999));
    tyreTrayImage = sprite2(tyreTray, "panel.png", 511, 58, 1.2f, 1.1f);
    const Vec2 designAt[5] = {{}, {341, 35}, {462, 38}, {579, 41}, {690, 35}};
    for (int n = 1; n <= 4; ++n) tyreDesignSprite[n] = sprite(tyreTray, numbered("panel-%d_plomsy.png", n), designAt[n].x, designAt[n].y);
    tyre = hidden(this, "tyre1.png", 773, 78);
    doneButton = hidden(this, "done.png", 773, 78);
    secondRaisedJackHandle = hidden(this, "jack-handle-up_plomsy.png", 619, 127);
}

void truck::buildCornerButtons() {
    levelButton = sprite(this, "level_btn_plomsy.png", 41, 721);
    moreButton = sprite(this, "more_btn_plomsy.png", 139, 721);
    nextButton = hidden(this, "next_btn_plomsy.png", 124, 2724);
    gameButton = sprite(this, "game_button_New.png", 241, 715, 0.85f);
    kit::placeMoreAndGameButtons(moreButton, gameButton);
}

void truck::registerInput() {
    // Only the began handler passes a result back, so its return value must reach the kit. The
    // lambdas hold a plain this pointer and rely on the level outliving its input.
    kit::addLevelInput(this, {[this](Touch* t) { return onTouchBegan(t); }, [this](Touch* t) { onTouchMoved(t); },
                              [this](Touch* t) { onTouchEnded(t); }, true});
}

// --- small shared effects --------------------------------------------------------------------------

bool truck::hit(Node* n) const { return n->getBoundingBox().containsPoint(touchPoint); }

// Runs fn whatever the step is by then. Use afterAt when the work makes sense in one step only.
void truck::after(float delaySeconds, std::function<void()> fn) { kit::callAfter(this, delaySeconds, std::move(fn)); }

// Tests step when the delay ends, not when the call is made. Scheduled for step 10, fn is dropped
// if the player has reached 11 by then.
void truck::afterAt(float delaySeconds, int at, std::function<void()> fn) {
    kit::closeIfStill(this, delaySeconds, [this, at] { return step == at; }, std::move(fn));
}

void truck::hintAt(float delaySeconds, int at, int hint) {
    afterAt(delaySeconds, at, [this, hint] { handTapCount(hint); });
}

// One turn in 4 s, forever. A ring spun again (its tool taken again) keeps that pace: the new
// spin replaces the last.
void truck::spin(Node* ring) {
    // Clears whatever else runs on the ring, fades and moves included, so start those after
    // spin().
    ring->stopAllActions();
    ring->runAction(repeatForever(sequence({show(), rotateBy(4, 360)})));
}

void truck::spin(Node* ring, float scale) {
    // Scale is a design value; without the factor the ring would have the wrong size on other
    // screens.
    ring->setScale(scale * design::scales().design);
    spin(ring);
}

// The wait is inside the loop and returns in each round: a wait of 1 gives rounds of 2 s. Nothing
// is stopped first, so calling this twice on one node leaves two loops fighting over its opacity.
void truck::blink(Node* n, float wait, uint8_t low, uint8_t high) {
    std::vector<Action*> steps;
    if (wait > 0) steps.push_back(delay(wait));
    steps.push_back(fadeTo(0.5f, low));
    steps.push_back(fadeTo(0.5f, high));
    n->runAction(repeatForever(sequence(steps)));
}

// Stops the old loop before its id is overwritten, since the id is the only handle on it. The new
// loop starts paused, and the caller has to resume it when work begins.
void truck::restartLoop(int& id, const char* file) {
    kit::stopSound(id);
    id = pausedLoop(file);
}

// Starts the loop and pauses it at once, so that it can later be resumed without delay. The caller
// must keep the id: the destructor stops only the five ids stored in the level.
int truck::pausedLoop(const char* file) {
    int id = kit::playLoop(file);
    AudioEngine::instance().pause(id);
    return id;
}
