// Repair level of vehicle 10, the truck. One step counter with pick parity drives the whole chain
// of jobs: a waiting value at which a touch picks the step's tool or part, and the value one higher
// while it is in the hand. The files follow the level's life:
//   setup.cpp        every node of the level, the intro, corner buttons and input
//   steps.cpp        plate in / plate out stages
//   hints.cpp        the two hint hands
//   celebration.cpp  praise voice, celebrations, clock interlude, level end
//   touch_begin.cpp  touch begin: corner buttons, picks and taps of every step
//   drag.cpp         touch moved up to step 32: jack, wheel, broken parts, welds, dents, glue, roof
//   fitting.cpp      touch moved from step 34: panels, paint, bearing, wheel screws, tyres, fuel
//   release.cpp      touch end: a tool let go before its job is done goes back
#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "levels/kit/corner_buttons.h"
#include "levels/kit/moves.h"
#include "platform/engine.h"

class truck : public eng::Layer {
public:
    static eng::Scene* createScene();
    static truck* create();
    bool init() override;
    ~truck() override;

    // Input.
    bool onTouchBegan(eng::Touch* touch);
    void onTouchMoved(eng::Touch* touch);
    void onTouchEnded(eng::Touch* touch);

    // Tool stages: the moves of the plates, thumbnails and parts of one stage number.
    void toolCome(int stage);
    void toolOut(int stage);

    // Hints.
    void handTapCount(int n);
    void handTap(eng::Vec2 from, eng::Vec2 to);
    void handTapHide();
    void handJumpCount(int n);
    void handJumps(eng::Vec2 at);
    void handJumpHide();

    // Effects.
    void randomSound();
    void toolEndPartical();
    void toolEndPartical1();
    void stickerPartical();
    void prgPartical();
    void clockss(float);
    void fullscrnpartical(float);

    // The praise clips in draw order (index = low three bits of the draw).
    static const std::array<const char*, 8>& praiseClips();

    template <class T, size_t N>
    using Row = std::array<T*, N + 1>;  // numbered from 1, index 0 unused

    // --- state --------------------------------------------------------------------------------
    int step = 0;
    eng::Vec2 touchPoint, pickPoint, screwPickPoint, wheelScrewPickPoint;
    // Audio ids of the work sounds; -1 until the sound first starts, so a stop before then
    // cannot reach another sound that happens to hold id 0.
    int weldingId = -1, screwId = -1, sprayId = -1, truckSoundId = -1, clockTickId = -1;
    int wheelScrewCount = 0, weldCount = 0, dentCount = 0, glueCount = 0, secondWeldCount = 0;
    std::array<int, 3> dentFlag{};  // 1 upper, 2 lower
    int bearingScrewCount = 0, pickedTrayScrew = 0, placedScrewCount = 0, tightenedScrewCount = 0;
    int pickedWheelTrayScrew = 0, placedWheelScrewCount = 0, tightenedWheelScrewCount = 0;
    int tyreDesign = 0;

    // --- child layers ---------------------------------------------------------------------------
    eng::Layer *truckBody = nullptr, *wheelPopup = nullptr, *pipePopup = nullptr, *clockPopup = nullptr;
    eng::Layer *bearingPopup = nullptr, *tyreTray = nullptr;

    // --- garage and intro -----------------------------------------------------------------------
    eng::Sprite *background = nullptr, *mainLight = nullptr;
    Row<eng::Sprite, 4> lamp{};
    eng::SkeletonNode *truckAnimation = nullptr, *boy = nullptr;
    eng::Sprite* link = nullptr;

    // --- truck body -----------------------------------------------------------------------------
    eng::Sprite *brokenPipe = nullptr, *repairedPipe = nullptr, *truckRoof = nullptr, *topPanel = nullptr;
    eng::Sprite *truckCab = nullptr, *truckBase = nullptr, *rearTyre = nullptr, *frontTyre = nullptr;
    eng::Sprite *bearingHub = nullptr, *frontWheel = nullptr, *rearWheel = nullptr, *woodenBack = nullptr;
    eng::Sprite *frontPanel = nullptr, *damagePatch = nullptr, *bumper = nullptr, *backPanel = nullptr;
    Row<eng::Sprite, 5> frontWheelScrew{}, wheelScrew{};

    // --- boxes, hands, jack ---------------------------------------------------------------------
    eng::Sprite *probeBox = nullptr, *secondProbeBox = nullptr, *dragHand = nullptr, *tapHand = nullptr;
    eng::Sprite *jackThumb = nullptr, *loweredJack = nullptr, *raisedJack = nullptr;
    eng::Sprite *raisedJackHandle = nullptr, *loweredJackHandle = nullptr, *seamRing = nullptr;
    eng::Sprite *secondLoweredJackHandle = nullptr, *secondRaisedJackHandle = nullptr;

    // --- wheel popup and broken parts -----------------------------------------------------------
    eng::Sprite *popupBackdrop = nullptr, *wheelPopupImage = nullptr, *popupWheel = nullptr;
    Row<eng::Sprite, 5> popupScrew{}, screwRing{}, looseScrew{};
    eng::Sprite *dustbin = nullptr, *dustbinFront = nullptr;
    eng::Sprite *looseFrontPanel = nullptr, *looseBackPanel = nullptr, *looseRoof = nullptr;
    eng::Sprite *looseTopPanel = nullptr, *looseDamagePatch = nullptr, *looseWoodenBack = nullptr;
    eng::Sprite *looseWheel = nullptr, *looseBumper = nullptr, *backLight = nullptr;

    // --- pipe popup and clock -------------------------------------------------------------------
    eng::Sprite *pipeBackdrop = nullptr, *pipePopupImage = nullptr;
    Row<eng::Sprite, 3> crack{}, crackRing{}, gluePatch{};
    eng::Sprite *clockFace = nullptr, *clockMinuteHand = nullptr, *clockHourHand = nullptr, *clockCap = nullptr;

    // --- tools ----------------------------------------------------------------------------------
    eng::Sprite *toolPlate = nullptr, *secondToolPlate = nullptr, *screwTray = nullptr;
    eng::Sprite *wrenchThumb = nullptr, *wrench = nullptr, *welderThumb = nullptr, *welder = nullptr;
    eng::Sprite *hammerThumb = nullptr, *hammer = nullptr, *glueThumb = nullptr;
    Row<eng::Sprite, 2> dentRing{};
    Row<eng::Sprite, 3> greyPartThumb{}, greyPartScrew{};
    eng::Sprite *sprayThumb = nullptr;
    eng::ParticleSystem *sprayParticle = nullptr, *weldFlame = nullptr;
    Row<eng::Sprite, 3> paintLayer{};
    eng::Sprite *newBumper = nullptr, *cutBumper = nullptr, *cutBumperCopy = nullptr, *bumperThumb = nullptr;
    eng::Sprite *backLightThumb = nullptr, *fittedBackLight = nullptr, *newBluePanel = nullptr;
    eng::Sprite *bluePlasticThumb = nullptr, *whitePlasticThumb = nullptr, *whitePlastic = nullptr;
    eng::Sprite *newBackLight = nullptr, *refitWheel = nullptr;
    Row<eng::Sprite, 5> frontScrewNew{}, rearScrewNew{};

    // --- bearing popup --------------------------------------------------------------------------
    eng::Sprite *bearingPopupImage = nullptr, *popupOldBearing = nullptr, *draggedOldBearing = nullptr;
    Row<eng::Sprite, 4> oldBearingScrew{}, oldBearingScrewRing{}, blackScrew{};
    eng::Sprite* newBearingThumb = nullptr;
    Row<eng::Sprite, 4> trayScrew{}, newBearingScrew{}, newBearingScrewRing{}, blueBearingScrew{};
    eng::Sprite *rearWheelRing = nullptr, *popupWheelThumb = nullptr;
    Row<eng::Sprite, 5> wheelTrayScrew{}, newWheelScrew{}, newWheelScrewRing{}, blueWheelScrew{};

    // --- fuel, tyres, bars ----------------------------------------------------------------------
    eng::Sprite *fuelPanel = nullptr, *panelNozzle = nullptr, *fuelNozzle = nullptr, *nozzleInHand = nullptr;
    eng::Sprite *dieselNozzle = nullptr, *closedFuelCap = nullptr, *openFuelCap = nullptr;
    eng::Sprite *secondSpareWheel = nullptr, *spareWheel = nullptr;
    eng::Sprite *fuelGaugeFrame = nullptr, *rubBarFrame = nullptr;
    eng::ProgressBar *fuelGauge = nullptr, *rubBar = nullptr;
    eng::Sprite *seamLine = nullptr, *secondSeamLine = nullptr;
    Row<eng::Sprite, 2> chosenDesignMark{};  // 1 rear wheel, 2 front wheel
    eng::Sprite* tyreTrayImage = nullptr;
    Row<eng::Sprite, 4> tyreDesignSprite{};
    eng::Sprite *tyre = nullptr, *doneButton = nullptr;

    // --- corner buttons and particles -----------------------------------------------------------
    eng::Sprite *levelButton = nullptr, *moreButton = nullptr, *nextButton = nullptr, *gameButton = nullptr;
    kit::NextButton nextOnce;
    eng::ParticleSystem *jobParticle = nullptr, *bigJobParticle = nullptr, *stickerParticle = nullptr;
    eng::ParticleSystem *liftSparkle = nullptr, *levelEndParticle = nullptr;

    kit::StepLabel stepLabel{this, "truck", [this] { return step; }};  // names the step in move notes

private:
    void buildScene();
    void buildCornerButtons();
    void registerInput();

    // Touch-begin blocks, tested in ascending step order on every touch.
    void jackAndWheelTaps();
    void brokenPartTaps();
    void bodyTaps();
    void paintAndBearingTaps();
    void wheelAndFuelTaps();
    void pickWrench();
    void turnPopupScrew(int i);
    void undoBearingScrew(int n);
    void tightenBearingScrew(int j);
    void tightenWheelScrew(int h);
    void dropBrokenPart();
    void hitDent(int d);
    void glueCrack(int c);
    void paintPart(int k);

    // Touch-moved blocks.
    void dragJobs();
    void dragJobsLate();

    // Small shared effects.
    bool hit(eng::Node* n) const;
    // A part lands in the dustbin only while the dustbin shows on its plate and stands still.
    bool binStands() const;
    void after(float delay, std::function<void()> fn);
    // fn after `delay` s, only while the step counter still holds `at`: what a job schedules for
    // the step it leads to (a hint, a stage) is not run once the child has gone past it.
    void afterAt(float delay, int at, std::function<void()> fn);
    void hintAt(float delay, int at, int hint);  // drag hint `hint`, so
    void spin(eng::Node* ring);
    void spin(eng::Node* ring, float scale);
    void blink(eng::Node* n, float wait, uint8_t low, uint8_t high);
    int pausedLoop(const char* file);
    void restartLoop(int& id, const char* file);  // stops the old loop first
    void takeTool(eng::Sprite* thumb, eng::Sprite* use);
};
