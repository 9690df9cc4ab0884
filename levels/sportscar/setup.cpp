// Set-up and intro: the garage, the car and its damaged parts, every overlay the rub jobs raise,
// the tools, the hint hands, the boy, the corner buttons and the level input.
#include <cstdio>

#include "levels/kit/celebration.h"
#include "levels/kit/hit_test.h"
#include "levels/kit/level_input.h"
#include "levels/kit/sound.h"
#include "levels/sportscar/level.h"
#include "levels/sportscar/nodes.h"

using namespace eng;

namespace sportscar {

Sprite* sprite(Node* parent, const std::string& file, Vec2 at, float factor) {
    design::Scales fill = design::scales();
    return kit::addSprite(parent, file, at, fill.fillX * factor, fill.fillY * factor);
}

// The trailing false is all that sets this apart from sprite(); place and scale are fixed now, so
// showing the picture later takes only setVisible.
Sprite* hiddenSprite(Node* parent, const std::string& file, Vec2 at, float factor) {
    design::Scales fill = design::scales();
    return kit::addSprite(parent, file, at, fill.fillX * factor, fill.fillY * factor, false);
}

Sprite* clearSprite(Node* parent, const std::string& file, Vec2 at) {
    auto* s = sprite(parent, file, at);
    s->setOpacity(0);
    return s;
}

// A rate of (0, 1) lets the bar grow in height only and (1, 0) in width only, while the midpoint
// names the edge that stays put. At 0 percent nothing of the picture shows, so a bar can be added
// long before its job.
ProgressBar* bar(Node* parent, const std::string& file, Vec2 at, Vec2 midpoint, Vec2 rate) {
    auto* b = ProgressBar::create(Sprite::create(file));
    b->setType(ProgressBar::Type::Bar);
    b->setMidpoint(midpoint);
    b->setBarChangeRate(rate);
    b->setPercentage(0);
    design::Scales fill = design::scales();
    b->setScale(fill.fillX, fill.fillY);
    b->setPosition(at);
    parent->addChild(b);
    return b;
}

ParticleSystem* particle(Node* parent, const std::string& file, Vec2 at) {
    design::Scales fill = design::scales();
    return kit::addParticle(parent, file, at, fill.fillX, fill.fillY);
}

void tint(ParticleSystem* p, Color4 start, Color4 end) {
    // Dividing by 255.0f keeps the fraction that integer division would drop: a channel of 100
    // becomes about 0.39 instead of 0, and 255 becomes 1.
    auto f = [](Color4 c) { return Color4F{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; };
    p->setStartColor(f(start));
    p->setEndColor(f(end));
}

}  // namespace sportscar

using namespace sportscar;

namespace {

// init loads these ahead, so the first play of one does not have to wait for its file in the
// middle of a touch.
const char* const kPreloads[] = {
    "light_on.mp3",    "truck-idling-03.mp3", "pop_up_open.mp3",      "plate_Come.mp3",
    "genral_click.mp3", "11_tool_end.mp3",    "intersect.mp3",        "p9_caterpillar_zoom.mp3",
    "welding.mp3",     "hammer.mp3",          "band_aid_pick_up.mp3", "brush_brushing_hair.mp3",
    "brush_new.mp3",   "polish_remover.mp3",  "polish.mp3",           "towel.mp3",
    "Terko_spray.mp3",
};

// The pattern must hold exactly one %d: "Brush_Effect_0%d_yelm.png" with 3 gives
// "Brush_Effect_03_yelm.png". snprintf cuts a name of 96 characters or more, which would then name
// no file.
std::string numbered(const char* pattern, int i) {
    char buf[96];
    std::snprintf(buf, sizeof buf, pattern, i);
    return buf;
}

}  // namespace

Scene* Sports_Car::createScene() {
    auto* scene = Scene::create();
    scene->setScreenName("Sports_Car");
    // When create returns null the scene is still handed back, only without a layer.
    if (auto* layer = Sports_Car::create()) scene->addChild(layer);
    return scene;
}

Sports_Car* Sports_Car::create() { return createWithInit<Sports_Car>(); }

// A looping clip (the boy's walk, a work sound) or the idling clip paused until the car drives
// in must not outlive the level when its scene is replaced: its id lives only here.
Sports_Car::~Sports_Car() {
    kit::stopSound(idlingId);
    kit::stopLoops({walkingId, tyreSoundId, handFileSoundId, copingSawSoundId, sanderSoundId, brushSoundId,
                    paintGunSoundId, paintLiquidSoundId, polishingSoundId, shineSoundId, finalTouchSoundId});
}

// The order matters: buildRubJobs copies pointers to sprites that buildCar and buildTools create,
// so it must follow both. Input is registered last because the touch handlers dereference the rub
// jobs without a null test.
bool Sports_Car::init() {
    if (!Layer::init()) return false;
    kit::startRepairLevel(this, "SportsCarView");
    setTag(1100);
    buildCar();
    buildTools();
    buildHintsAndBoy();
    buildCornerButtons();
    buildRubJobs();
    for (const char* s : kPreloads) AudioEngine::instance().preload(s);
    ArrowCome(1, 11, 0);
    registerInput();
    return true;
}

void Sports_Car::buildCar() {
    // Hides a background and shows it after the given seconds with a click of light. The pictures
    // share one position, so the garage brightens in two stages, at 3 s and at 4 s.
    auto lampOn = [](Sprite* bg, float at) {
        bg->setVisible(false);
        bg->runAction(sequence({delay(at), show(), kit::playAction("light_on.mp3")}));
    };
    background1 = sprite(this, "1_f_yelm.png", D(512, 384));
    background2 = sprite(this, "2_f_yelm.png", D(512, 384));
    lampOn(background2, 3);
    background3 = sprite(this, "3_f_yelm.png", D(512, 384));
    lampOn(background3, 4);

    arrivingCar = sprite(this, "Car_Demage_yelm_1.png", D(1500, 356));
    // The wait of 5 s and the drive of 3 s end at 8 s, the moment of the swap at the end of this
    // method; change one and the other must follow.
    arrivingCar->runAction(sequence({delay(5), moveTo(3, D(498, 356))}));
    // The clip is started and paused at once so that its id exists from the beginning, then
    // resumed at 5 s together with the drive.
    idlingId = kit::playOnce("truck-idling-03.mp3");
    AudioEngine::instance().pause(idlingId);
    after(5, [this] { AudioEngine::instance().resume(idlingId); });

    fittedSilencer = hiddenSprite(this, "Silencer_Use_yelm.png", D(892, 300));
    carBody = hiddenSprite(this, "Car_Damage_Body_yelm.png", D(498, 356));
    // The pictures are created at the origin and placed by the next loop. Entry 0 of dentAt is
    // filler, so the index equals the number in the file name.
    for (loopIndex = 1; loopIndex <= 3; ++loopIndex)
        dent[loopIndex] = hiddenSprite(this, numbered("Welding_Damage_Part_0%d_yelm.png", loopIndex), Vec2());
    const Vec2 dentAt[4] = {{}, {458, 324}, {368, 400}, {710, 404}};
    for (int i = 1; i <= 3; ++i) dent[i]->setPosition(D(dentAt[i]));

    // From here to coatingLayer the overlays are visible but at opacity 0, so work on the car can
    // fade them in without touching their visibility.
    hammeredOverlay = clearSprite(this, "Hammer_Effects_yelm.png", D(498, 383));
    filedOverlay[1] = clearSprite(this, "Hand_File_Effect_01_yelm.png", D(498, 383));
    filedOverlay[2] = clearSprite(this, "Hand_File_Effect_02_yelm.png", D(498, 383));
    sawnOverlay = clearSprite(this, "Coaping_Saw_Effect_yelm.png", D(498, 383));
    sandedOverlay = clearSprite(this, "Sander_Effects_yelm.png", D(498, 383));
    const Vec2 brushAt[6] = {{}, {498, 383}, {498, 383}, {500, 326}, {500, 439}, {498, 383}};
    for (loopIndex = 1; loopIndex <= 5; ++loopIndex)
        brushLayer[loopIndex] = clearSprite(this, numbered("Brush_Effect_0%d_yelm.png", loopIndex), Vec2());
    for (int i = 1; i <= 5; ++i) brushLayer[i]->setPosition(D(brushAt[i]));
    for (loopIndex = 1; loopIndex <= 5; ++loopIndex)
        paintLayer[loopIndex] = clearSprite(this, numbered("Paint_Gun_Effects_0%d_yelm.png", loopIndex), D(498, 383));
    for (loopIndex = 1; loopIndex <= 3; ++loopIndex)
        paintLiquidLayer[loopIndex] =
            clearSprite(this, numbered("Paint_Liquid_Effect_0%d_yelm.png", loopIndex), D(498, 383));
    polishLayer = clearSprite(this, "Paint_Liquid_Effect_yelm.png", D(498, 383));
    for (loopIndex = 1; loopIndex <= 2; ++loopIndex)
        shineLayer[loopIndex] =
            clearSprite(this, numbered("Final_Touch_Polish_Effecft_0%d_yelm.png", loopIndex), D(498, 383));
    coatingLayer = clearSprite(this, "Coating_Car_yelm.png", D(498, 356));

    frontTyre = sprite(this, "Front_Puncutre_Tyre_yelm.png", D(1270, 230));
    // Body and tyres start as far apart as they end: 1500 to 498, 1270 to 268 and 1729 to 727 are
    // each 1002 units in the same 3 s. The tyres therefore stay under the car while they make one
    // full turn.
    frontTyre->runAction(sequence({delay(5), spawn({moveTo(3, D(268, 230)), rotateBy(3, -360)})}));
    backTyre = sprite(this, "Back_Puncutre_Tyre_yelm.png", D(1729, 230));
    backTyre->runAction(sequence({delay(5), spawn({moveTo(3, D(727, 230)), rotateBy(3, -360)})}));
    dustbin = sprite(this, "dustbin_f_yelm.png", D(-500, 109));

    // The damaged parts stay hidden while the whole car drives in. Their points are repeated in
    // kDamagedHomes, where a part dropped too early returns, so both places have to change
    // together.
    damagedPart[1] = hiddenSprite(this, "Front_Accesories_Damage_yelm.png", D(51, 270));
    damagedPart[4] = hiddenSprite(this, "Front_Mirror_Damage_yelm.png", D(428, 484));
    damagedPart[3] = hiddenSprite(this, "Front_Glass_Damage_yelm.png", D(547, 481));
    damagedPart[2] = hiddenSprite(this, "Side_Mirror_Damage_yelm.png", D(458, 439));
    damagedPart[5] = hiddenSprite(this, "Silencer_Damage_yelm.png", D(911, 283));

    // The car arrives whole at 8 s and is swapped for the car built of parts.
    after(8, [this] {
        kit::stopSound(idlingId);
        for (int i = 1; i <= 3; ++i) dent[i]->setVisible(true);
        arrivingCar->setVisible(false);
        for (Sprite* s : {damagedPart[5], damagedPart[4], damagedPart[1], carBody, frontTyre, backTyre, damagedPart[2],
                          damagedPart[3]})
            s->setVisible(true);
    });
}

// Thumbnails wait at x -500, left of the 1024-wide design area, until plateCome slides them in.
// Use sprites such as hammerUse wait beyond the top right corner at (1200, 1200) and jump to the
// finger in toolPick.
void Sports_Car::buildTools() {
    toolPlate = sprite(this, "tool-panel_yelm.png", D(-500, 98));
    rubBarFrame = sprite(this, "progress_bottom_f_yelm.png", D(1200, 384));
    // Frame and bar wait at x 1200, off the right edge, for rubBarIn. The midpoint (1, 0) with
    // rate (0, 1) fills the bar upwards from its lower edge.
    rubBar = bar(this, "progress_front_f_yelm.png", D(1200, 384), Vec2(1, 0), Vec2(0, 1));
    for (loopIndex = 1; loopIndex <= 10; ++loopIndex) ring[loopIndex] = hiddenSprite(this, kRing, park());

    tyrePanel = sprite(this, "Front_Tyre_Panel_yelm.png", D(279, 332));
    tyrePanel->setScale(0);
    // At scale 0 the panel cannot be tapped, which holds back the first job until the intro is
    // over. It grows from 10 s to 11 s, two seconds after the car is in place.
    tyrePanel->runAction(sequence({delay(10), scaleTo(1, design::scales().design)}));
    airPumpThumb = sprite(this, "Tyre_Air_Button_yelm.png", D(-500, 67));
    airPump = hiddenSprite(this, "air-pump_yelm.png", D(397, 146));
    // The handle lives in the pump's own space and so takes the pump's scale.
    pumpHandle = Sprite::create("air-pump1_yelm.png");
    // The point is in the pump's own space, so it is not converted with D().
    pumpHandle->setPosition(Vec2(124, 146));
    // The anchor is also the pivot: the handle swings about a point a fifth of the way up its
    // middle line.
    pumpHandle->setAnchorPoint(Vec2(0.5f, 0.2f));
    // This is the resting angle; tyreTaps swings the handle from here to 85 and sets it back to
    // -85 when the pumping ends.
    pumpHandle->setRotation(-85);
    // The handle is added directly because sprite() would apply the fill scale once more on top of
    // the pump's.
    airPump->addChild(pumpHandle);
    airPumpProbe = hiddenSprite(this, kBox, D(127.5f, 85.5f));
    for (loopIndex = 1; loopIndex <= 2; ++loopIndex) tyreBox[loopIndex] = hiddenSprite(this, kBox, Vec2(), 2);
    tyreBox[1]->setPosition(D(315, 198));
    tyreBox[2]->setPosition(D(775, 200));

    weldingThumb = sprite(this, "Welding_Machine_Button_yelm.png", D(-500, 98));
    weldingUse = hiddenSprite(this, "Welding_Machine_Use_02_yelm.png", D(200, 500));
    // toolPick puts the sprite's position at the finger, so the anchor decides which point of the
    // picture the finger holds: here 70 percent across and 90 percent up.
    weldingUse->setAnchorPoint(Vec2(0.7f, 0.9f));
    // The two frames alternate every half second from now on, even while the sprite is hidden, so
    // picking the tool has only to show it.
    weldingUse->runAction(repeatForever(animate(
        FrameAnimation::create({"Welding_Machine_Use_01_yelm.png", "Welding_Machine_Use_02_yelm.png"}, 0.5f))));
    flame = particle(this, "Terko_Flame.plist", D(84, 584));
    flame->setRotation(-140);
    flame->setVisible(false);
    weldingProbe = hiddenSprite(this, kBox, D(127.5f, 85.5f), 2);

    hammerThumb = sprite(this, "Hammer_Button_yelm.png", D(-500, 122));
    hammerUse = sprite(this, "Hammer_Use_yelm.png", D(1200, 1200));
    hammerUse->setAnchorPoint(Vec2(0, 0));
    for (loopIndex = 1; loopIndex <= 3; ++loopIndex) hammerBox[loopIndex] = hiddenSprite(this, kBox, Vec2());
    const Vec2 hammerAt[4] = {{}, {351, 402}, {537, 341}, {857, 397}};
    for (int i = 1; i <= 3; ++i) hammerBox[i]->setPosition(D(hammerAt[i]));

    handFileThumb = sprite(this, "Hand_File_Button_yelm.png", D(-500, 97));
    // The hand file, the saw and the sander load the same particle file and are told apart only by
    // their tint. The systems wait off screen at (-500, -500).
    fileChips = particle(this, "Yellow_Chhal.plist", D(-500, -500));
    tint(fileChips, {100, 54, 37, 255}, {134, 91, 49, 255});
    handFileUse = sprite(this, "Hand_File_Use_yelm.png", D(1200, 1200));
    handFileUse->setAnchorPoint(Vec2(0.8f, 0.2f));
    copingSawThumb = sprite(this, "Coaping_Saw_Button_yelm.png", D(-500, 97));
    sawChips = particle(this, "Yellow_Chhal.plist", D(-500, -500));
    tint(sawChips, {172, 147, 128, 255}, {183, 170, 167, 255});
    copingSawUse = sprite(this, "Coaping_Saw_Use_yelm.png", D(1200, 1200));
    copingSawUse->setAnchorPoint(Vec2(0.8f, 0.2f));
    sanderThumb = sprite(this, "Paper_Sander_Button_yelm.png", D(-500, 103));
    sanderDust = particle(this, "Yellow_Chhal.plist", D(-500, -500));
    tint(sanderDust, {126, 103, 69, 255}, {143, 128, 97, 255});
    sanderUse = sprite(this, "Paper_Sander_Use_yelm.png", D(1200, 1200));
    brushThumb = sprite(this, "Brush_Button_s_yelm.png", D(-500, 103));
    brushUse = sprite(this, "brush_use_yelm.png", D(1200, 1200));

    for (loopIndex = 1; loopIndex <= 4; ++loopIndex) wrapBox[loopIndex] = hiddenSprite(this, kBox, Vec2());
    const Vec2 wrapAt[5] = {{}, {180, 288}, {650, 299}, {491, 478}, {409, 479}};
    for (int i = 1; i <= 4; ++i) wrapBox[i]->setPosition(D(wrapAt[i]));
    // The wrap sheets are bars that widen from the left edge and show nothing at 0 percent. Their
    // points are repeated in kSheetHomes, where a sheet dropped too early slides back.
    wrapSheet[1] = bar(this, "Front_Tyre_Plastic_Wrap_Use_yelm.png", D(267, 301), Vec2(0, 1), Vec2(1, 0));
    wrapSheet[2] = bar(this, "Back_Tyre_Plastic_Wrap_Use_yelm.png", D(723, 308), Vec2(0, 1), Vec2(1, 0));
    wrapSheet[3] = bar(this, "Mirror_Plastic_Wrap_Use_yelm.png", D(555, 485), Vec2(0, 1), Vec2(1, 0));
    wrapSheet[4] = bar(this, "Front_Mirror_Plastic_Wrap_Use_yelm.png", D(425, 474), Vec2(0, 1), Vec2(1, 0));
    for (loopIndex = 1; loopIndex <= 10; ++loopIndex) wrapRing[loopIndex] = hiddenSprite(this, kRing, park());
    wrapThumb = sprite(this, "Plastic_Wrap_Button_yelm.png", D(-500, 103));
    wrapUse = sprite(this, "Plastic_Wrap_Use_yelm.png", D(1200, 1200));

    paintGunThumb = sprite(this, "Paint_Gun_Button_yelm.png", D(-500, 101));
    paintSpray = particle(this, "WQ_sprayParticle.plist", D(-500, -500));
    tint(paintSpray, {201, 199, 229, 255}, {62, 178, 229, 255});
    paintGunUse = sprite(this, "Paint_Gun_Use_yelm.png", D(1200, 1200));
    paintGunUse->setAnchorPoint(Vec2(0.8f, 0.9f));
    paintLiquidThumb = sprite(this, "Paint_Liquid_Gun_Button_yelm.png", D(-500, 144));
    liquidSpray = particle(this, "WQ_sprayParticle.plist", D(-500, -500));
    tint(liquidSpray, {58, 206, 173, 255}, {79, 206, 70, 255});
    paintLiquidUse = sprite(this, "Paint_Liquid_Gun_Use_yelm.png", D(1200, 1200));
    paintLiquidUse->setAnchorPoint(Vec2(0.4f, 0.9f));
    polishingThumb = sprite(this, "Polishing_Button_yelm.png", D(-500, 107));
    // The pad is separate from the polishing tool because buildRubJobs hands it over as that job's
    // dust, so it follows where other jobs have particles.
    polishingPad = sprite(this, "Polishing_Round_Use_yelm.png", D(1200, 1200));
    polishingUse = sprite(this, "Polishing_Use_yelm.png", D(1200, 1200));
    polishingUse->setAnchorPoint(Vec2(0.5f, 0.9f));

    // The numbering differs from damagedPart: new part 2 goes to (428, 484), the place of damaged
    // part 4, and new part 4 to (458, 439), that of damaged part 2. The silencer's target is the
    // point of fittedSilencer, not that of the damaged silencer.
    struct NewPart { const char *thumb, *use; float thumbY; Vec2 target; };
    const NewPart parts[6] = {
        {},
        {"Front_Accesories_Button_yelm.png", "Front_Accesories_Use_yelm.png", 101, {63, 294}},
        {"Front_Mirror_Button_yelm.png", "Front_Mirror_Use_yelm.png", 97, {428, 484}},
        {"Front_Glass_Damage_Button_yelm.png", "Front_Glass_Damage_Use_yelm.png", 101, {547, 481}},
        {"Side_Mirror_Use_yelm.png", "Side_Mirror_Use_yelm.png", 115, {458, 439}},
        {"Silencer_Button_yelm.png", "Silencer_Use_yelm.png", 103, {892, 300}},
    };
    for (int n = 1; n <= 5; ++n) {
        newPartThumb[n] = sprite(this, parts[n].thumb, D(-500, parts[n].thumbY));
        newPartUse[n] = sprite(this, parts[n].use, D(-500, 1200));
        // The target is a hidden box at the fitting point, so the place can be tested without
        // anything being drawn there.
        newPartTarget[n] = hiddenSprite(this, kBox, D(parts[n].target));
    }

    shineThumb = sprite(this, "Polisher_Shining_Button_s_yelm.png", D(-500, 114));
    steam = particle(this, "ironSteam.plist", D(-500, -500));
    shineUse = sprite(this, "Polisher_Shining_Use_01_yelm.png", D(1200, 1200));
    shineUse->setAnchorPoint(Vec2(0.8f, 0.8f));
    shineUse->runAction(repeatForever(animate(
        FrameAnimation::create({"Polisher_Shining_Use_02_yelm.png", "Polisher_Shining_Use_01_yelm.png"}, 0.5f))));
    finalTouchThumb = sprite(this, "Final_Touch_Button_yelm.png", D(-500, 104));
    finalTouchParticles = particle(this, "cleanParticles.plist", D(-500, -500));
    finalTouchUse = sprite(this, "Final_Touch_Use_yelm.png", D(1200, 1200));
    // The front is added after the damaged parts and wrap sheets, while dustbin is added before
    // them, so those parts sit between the two in child order. Both halves share one position and
    // have to move together.
    dustbinFront = sprite(this, "dustbin-front_f_yelm.png", D(-500, 109));
}

void Sports_Car::buildHintsAndBoy() {
    hintHand = hiddenSprite(this, "hand_yelm.png", D(1200, 1200));
    for (loopIndex = 1; loopIndex <= 5; ++loopIndex) tapHand[loopIndex] = hiddenSprite(this, "hand_yelm.png", park());

    boy = SkeletonNode::create("boy_2.json", "boy_2.atlas", 1);
    design::Scales fill = design::scales();
    boy->setScale(0.8f * fill.fillX, 0.8f * fill.fillY);
    boy->setPosition(D(-500, 16));
    boy->setTimeScale(0.2f);
    boy->setAnimation(1, "happy", true);
    addChild(boy);
    // The walk lasts from 1 s to 2 s, and the two timers below start and stop its sound at the
    // same moments.
    boy->runAction(sequence({delay(1), moveTo(1, D(125, 16))}));
    after(1, [this] { walkingId = kit::playLoop("walking.mp3"); });
    after(2, [this] { kit::stopSound(walkingId); });
    after(8.5f, [this] {
        // The negative x scale mirrors the boy for the way back. He sets off 0.1 s later, at 8.6
        // s, when the next timer starts the walking sound again.
        boy->setScaleX(-0.8f);
        boy->runAction(sequence({delay(0.1f), moveTo(1, D(-500, 16))}));
    });
    after(8.6f, [this] { walkingId = kit::playLoop("walking.mp3"); });
    after(9.1f, [this] { kit::stopSound(walkingId); });
    after(10.5f, [] { kit::playOnce("pop_up_open.mp3"); });
}

void Sports_Car::buildCornerButtons() {
    levelButton = sprite(this, "level_btn.png", D(58, 709));
    moreButton = sprite(this, "more_btn_plovik.png", D(139, 709));
    // The next button waits above the screen at y 1200, so it cannot be tapped while the level is
    // still being played.
    nextButton = sprite(this, "next_btn.png", D(157, 1200));
    gameButton = sprite(this, "game_button_New.png", D(225, 706));
    // This replaces the separate x and y fill scales set by sprite() with one uniform scale, so
    // the button keeps its proportions.
    gameButton->setScale(0.85f * design::scales().design);
    kit::placeMoreAndGameButtons(moreButton, gameButton);
}

void Sports_Car::registerInput() {
    kit::addLevelInput(this, {[this](Touch* t) { return onTouchBegan(t); }, [this](Touch* t) { onTouchMoved(t); },
                              [this](Touch* t) { onTouchEnded(t); }});
}

// Each call runs its own action on the layer, so many delays can count side by side; tyreTaps
// relies on this to lay out the pumping as a timeline.
void Sports_Car::after(float d, std::function<void()> fn) {
    runAction(sequence({delay(d), call(std::move(fn))}));
}

// The test reads touchPoint, so a handler must store the converted touch before it calls this.
bool Sports_Car::hit(const Node* n) const {
    return kit::tapHits(n, touchPoint);  // a panel still at scale 0 is never hit
}

// Upright bounding rectangles are compared, so a rotated or irregular picture already counts as
// touching when only its empty corners meet.
bool Sports_Car::overlap(const Node* a, const Node* b) {
    return a->getBoundingBox().intersects(b->getBoundingBox());
}
