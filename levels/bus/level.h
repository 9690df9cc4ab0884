// Repair level of vehicle 3, the bus. One step counter (0..99, busy step 100) walks the jobs;
// plate in and plate out bring and take away each step's tool. The files follow the level's life:
//   setup.cpp        garage, bus, interior and part popups, tools, corner buttons, intro
//   steps.cpp        plate in / plate out, the fuel gauge, shared effects
//   hints.cpp        drag and tap hints
//   celebration.cpp  job and level-end celebrations
//   touch_begin.cpp  touch begin: corner buttons, picks and taps
//   drag.cpp         touch moved: the drag and rub jobs
//   release.cpp      touch end: fly-back
#pragma once
#include <array>
#include <functional>

#include "levels/kit/corner_buttons.h"
#include "levels/kit/moves.h"
#include "platform/engine.h"

class busView : public eng::Layer {
public:
    static eng::Scene* createScene();
    static busView* create();
    ~busView() override;
    bool init() override;

    bool onTouchBegan(eng::Touch* touch);
    void onTouchMoved(eng::Touch* touch);
    void onTouchEnded(eng::Touch* touch);

    // Step driver.
    void PlateCome(float);
    void PlateOut(float);
    // Hints.
    void HandOneWay(int n);
    void HandOneWayRun(eng::Vec2 start, eng::Vec2 end);
    void HandIndication(int n);
    void HandIndicationHide();
    void HandHide();
    void nextScrewAfter(int k, bool gearBox, int pickStep);  // 2.5 s on: screw k + 1's ring, the pick step
    // Celebrations.
    void toolComplete(float);
    void viewComplete(float);
    // Fuel job and gear-box wires.
    void petrolFillMove(float);
    void petrolFill(float);
    void wireMove();

    static constexpr int kBusyStep = 100;
    static constexpr int kLastStep = 99;

    // Level state: plain integers, all 0 at creation.
    eng::Vec2 touchPoint, pickPoint;
    int loopIndex = 0, workSoundId = -1, screwCount = 0, isBusy = 0, stepCount = 0;
    kit::StepLabel stepLabel{this, "busView", [this] { return stepCount; }};  // names the step in move notes
    int oilDropCount = 0, crackGlassIndex = 0, weldCount = 0, pickedWireIndex = 0, binnedWireCount = 0;
    int wireJoinState = 0;

    template <class T, size_t N>
    using Row = std::array<T*, N + 1>;  // numbered from 1, index 0 unused

    // Garage, bus and boy.
    eng::Sprite *background2 = nullptr, *dustbinBack = nullptr, *dustbinFront = nullptr, *mainLight = nullptr;
    Row<eng::Sprite, 4> light{};
    eng::SkeletonNode *busSkeleton = nullptr, *boySkeleton = nullptr;
    eng::Layer* busBodyLayer = nullptr;
    eng::Sprite *busBoddy2 = nullptr, *busBoddyOpenPart = nullptr;
    eng::Sprite *wheelFrontDowen = nullptr, *wheelBackDowen = nullptr, *wheelFront = nullptr, *wheelDirt = nullptr;
    eng::Sprite *wheelScrew = nullptr, *wheelBack = nullptr;
    Row<eng::Sprite, 2> oilDrop{}, oilDropRing{};

    // Popups.
    eng::Layer *insidePopup = nullptr, *circuitPopup = nullptr, *gearBoxPopup = nullptr, *fmPopup = nullptr;
    eng::Layer *wireJoinPopup = nullptr, *acPopup = nullptr, *acNetPopup = nullptr;

    // Interior.
    eng::Sprite *steering = nullptr, *steeringGlue = nullptr, *steeringCover = nullptr, *steeringFront = nullptr;
    eng::Sprite *screw22 = nullptr, *screw12 = nullptr, *steeringHorn = nullptr, *steeringDirt = nullptr;
    eng::Sprite *breckGare = nullptr, *gare = nullptr, *gpsCarBoxMap = nullptr, *gpsCarBox1 = nullptr;
    eng::Sprite *newGlass = nullptr, *blackWireHol = nullptr, *blackWire2 = nullptr, *blackWire1 = nullptr;
    Row<eng::Sprite, 2> crackGlass{};
    eng::Sprite *smallAc = nullptr, *smallAcDust = nullptr, *musicRepairSmall = nullptr;

    // Circuit popup.
    eng::Sprite *chipDust = nullptr;
    Row<eng::Sprite, 3> pinkWire{}, yellowWire{}, redWire{}, weldSpot{}, lightOn{}, lightOff{};

    // Gear-box popup.
    eng::Sprite *gare1 = nullptr, *wireFixGreen = nullptr, *wireFixRed = nullptr, *wireFixYellow = nullptr;
    eng::Sprite *garBoxClose = nullptr, *garBoxOpen = nullptr;
    Row<eng::Sprite, 6> oldWire{};
    Row<eng::Sprite, 4> screw11{}, screw{}, gearScrewRing{};

    // FM popup and wire join.
    eng::Sprite *musicAni = nullptr, *wireFix = nullptr, *breckWire = nullptr, *fmRound = nullptr;
    eng::Sprite *shaleNew = nullptr, *shaleDirt = nullptr, *closePart = nullptr;
    Row<eng::Sprite, 6> wireEnd{}, wireProbe{}, wireTarget{}, wireEndFix{};

    // Air conditioner and its net.
    eng::Sprite *acNetFitted = nullptr, *ac1 = nullptr, *acPopupFront = nullptr, *acDirt = nullptr;
    Row<eng::Sprite, 4> screw21{}, screw13{}, acScrewMarker{};
    // The rings of the gear-box lid's screws, or of the air conditioner cover's.
    Row<eng::Sprite, 4>& screwRings(bool gearBox) { return gearBox ? gearScrewRing : acScrewMarker; }
    eng::Sprite *acNetBigSize = nullptr, *waterDrop = nullptr, *acNetWaterDirt = nullptr, *acNetGroverDirt = nullptr;

    // Tool plate, thumbnails and use sprites.
    eng::Sprite *toolPlate = nullptr, *petrolNozzle = nullptr, *petrolNozzleUse = nullptr;
    eng::Sprite *oilThumb = nullptr, *oilUse = nullptr, *wrenchThumb = nullptr, *wrenchUse = nullptr;
    eng::Sprite *wheelScrewThumb = nullptr, *wheelScrewUse = nullptr, *pickerToolThumb = nullptr;
    eng::Sprite *pickerToolUse = nullptr, *screwdriverThumb = nullptr, *screwdriverUse = nullptr;
    eng::Sprite *steeringThumb = nullptr, *steeringNew1 = nullptr, *steeringHornThumb = nullptr;
    eng::Sprite *steeringHornUse = nullptr, *glueThumb = nullptr, *glueUse = nullptr;
    eng::Sprite *steeringCoverThumb = nullptr, *steeringCoverUse = nullptr, *towelThumb = nullptr;
    eng::Sprite *towelUse1 = nullptr, *weldingToolThumb = nullptr, *weldingToolUse = nullptr;
    eng::Sprite *glassThumb = nullptr, *newGlassUse = nullptr, *greenWireThumb = nullptr, *redWireThumb = nullptr;
    eng::Sprite *yellowWireThumb = nullptr, *shaleThumb = nullptr, *shaleNewUse = nullptr, *fmRoundThumb = nullptr;
    eng::Sprite *fmRoundUse = nullptr, *tissueThumb = nullptr, *tissueUse = nullptr, *groverThumb = nullptr;
    eng::Sprite *groverUse = nullptr, *waterToolThumb1 = nullptr, *waterToolUse1 = nullptr, *dryerThumb = nullptr;
    eng::Sprite *dryerUse = nullptr, *dryerUseAir = nullptr, *acNetThumb = nullptr;

    // Corner buttons, bars, hands, boxes, particles.
    eng::Sprite *gameButton = nullptr, *levelButton = nullptr, *moreButton = nullptr, *nextButton = nullptr;
    kit::NextButton nextOnce;
    eng::Sprite *progressBottom = nullptr, *progress = nullptr;
    eng::ProgressBar *rubBar = nullptr, *fuelGauge = nullptr;
    eng::Sprite *dragHintHand = nullptr, *tapHintHand = nullptr;
    eng::Sprite *tipProbe = nullptr, *targetBox = nullptr, *timerSprite = nullptr;
    eng::ParticleSystem *doneParticle = nullptr, *dustBlowerParticle = nullptr, *wireSparkParticle = nullptr;
    eng::ParticleSystem *cleanParticle = nullptr, *successParticle = nullptr;

private:
    // Set-up, in the order of creation.
    void buildGarageAndBus();
    void buildInterior();
    void buildCircuitPopup();
    void buildGearBoxPopup();
    void buildFmPopups();
    void buildAcPopups();
    void buildTools();
    void buildButtonsBarsAndHands();
    void registerInput();

    // Touch-begin groups, all run on every touch in step order.
    void cornerButtonTaps();
    void wheelTaps();
    void steeringTaps();
    void circuitTaps();
    void gearBoxTaps();
    void fmTaps();
    void acTaps();
    // Touch-moved groups.
    void wheelDrags();
    void steeringDrags();
    void circuitDrags();
    void gearBoxDrags();
    void fmDrags();
    void acDrags();

    // Shared small pieces.
    bool hit(eng::Node* n) const;
    // A pick takes a part only where the child sees it and at rest; a tap acts only on a part shown.
    bool takes(eng::Node* n) const;
    bool tapsOn(eng::Node* n) const;
    static bool meets(eng::Node* a, eng::Node* b);
    void busyStep(int next);                    // isBusy 1 and stepCount together
    void pick(eng::Sprite* thumb, eng::Sprite* use);
    void placeProbe(eng::Node* at, float scaleFactor, float dx, float dy);
    void soundGuard(eng::Node* use, const char* clip, float seconds);
    bool rubCount(double step);                 // raises the bar when at most 95; true when raised
    bool rubDone() const;                       // the bar above 95
    void rubBarIn(bool resetWhenFull);
    void rubBarOut();
    void flyHome(eng::Sprite* use, eng::Sprite* thumb);   // a finished job's tool goes home
    void flyBack(eng::Node* use, eng::Sprite* thumb, std::function<void()> then);  // a release
    void after(eng::Node* n, float delay, std::function<void()> fn);
    void plateInAfter(float d);
    void plateOutAfter(float d);
    void celebrateAfter(float d);
    void popupScale(eng::Node* popup, float to, float delay = 0, const char* sound = "pop_up_open.mp3");
    void dustbinIn(float delay);
    void dustbinOut(float delay);
    void binDrop(eng::Node* part, std::function<void()> atSpin);
    void bounceInPlace(eng::Node* part, eng::Vec2 at, float jumpSeconds, float height);
    void screwSearch(bool out, bool gearBox);
    void turnScrewdriver(eng::Vec2 stop);
    void screwOut(int k, bool gearBox);
    void screwIn(int k, bool gearBox);
    void acRub(int job);
};
