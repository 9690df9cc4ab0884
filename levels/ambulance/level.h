// Repair level of vehicle 1, the ambulance: a fixed chain of thirty jobs driven by a stage index
// handed to plate in (toolCome) and plate out (toolGo).
//
// The files follow the level's life:
//   setup.cpp        scene factory, set-up in its fixed order, the intro
//   steps.cpp        the stage chain: plate in (toolCome) and plate out (toolGo)
//   hints.cpp        the hint hand, the screwdriver's turning
//   celebration.cpp  the job celebration and praise voice, the level-end particle
//   touch_begin.cpp  touch begin: corner buttons, picks and taps
//   drag.cpp         touch moved: the rub and screw jobs
//   popup_jobs.cpp   the drop jobs of the battery and engine popups and the oil tank
//   release.cpp      touch end: fly-back
#pragma once
#include <string>

#include "levels/kit/corner_buttons.h"
#include "levels/kit/moves.h"
#include "platform/engine.h"

class AmbulanceView : public eng::Layer {
public:
    static eng::Scene* createScene();
    static AmbulanceView* create();
    bool init() override;

    // Stage chain.
    void toolCome(float stage);
    void toolGo(float stage);

    // Hints and celebrations.
    void handoneway(int n);
    void handJump(eng::Vec2 p);
    void handoneway1(eng::Vec2 from, eng::Vec2 to);
    void handHide();
    void screwAnimation();
    void toolEndParticle(float dt);
    void ViewEndParticle(float dt);

    // Touch handlers.
    bool onTouchBegan(eng::Touch* touch);
    void onTouchMoved(eng::Touch* touch);
    void onTouchEnded(eng::Touch* touch);

    // ---- level state (plain members, read by tests) ----------------------------------------
    eng::Vec2 touchPoint, celebrationPoint;

    // Garage, vehicle and boy.
    eng::Sprite *garageBg = nullptr, *drum = nullptr, *stand = nullptr, *spareWheel = nullptr, *pipeLight = nullptr,
                *darkOverlay = nullptr;
    eng::Sprite* smallLights[4] = {};
    eng::Sprite *bigLight = nullptr, *ambulance = nullptr, *frontTyre = nullptr, *backTyre = nullptr;
    eng::SkeletonNode* boy = nullptr;
    eng::Sprite *engine = nullptr, *oilTank = nullptr, *oilTankScrew = nullptr;
    eng::Sprite* engineScrews[3] = {};
    eng::Sprite* oilDirt[3] = {};
    eng::ParticleSystem* engineSmoke = nullptr;
    eng::Sprite *smoke = nullptr, *tapMarker = nullptr, *engineMarker = nullptr;

    // Battery popup.
    eng::Layer* batteryPopup = nullptr;
    eng::Sprite *batteryPopupBackdrop = nullptr, *batteryPopupFrame = nullptr, *batteryOpen = nullptr,
                *cables = nullptr, *damagedCable = nullptr, *cableMarker = nullptr;
    eng::Sprite* lightSockets[2] = {};
    eng::Sprite* damagedCircuits[2] = {};
    eng::Sprite* oldMirrors[2] = {};
    eng::Sprite* dust[2] = {};
    eng::Sprite *paper = nullptr, *paperMarker = nullptr, *batteryCover = nullptr;
    eng::Sprite* batteryScrews[4] = {};

    // Engine popup.
    eng::Layer* enginePopup = nullptr;
    eng::Sprite *enginePopupBackdrop = nullptr, *openEngine = nullptr;
    eng::Sprite* enginePulleys[3] = {};
    eng::Sprite* pulleyShadows[3] = {};
    eng::Sprite* engineDirt = nullptr;

    // Tools: thumbnails, use sprites and their extras.
    eng::Sprite *hoseThumb = nullptr, *hoseUse = nullptr;
    eng::ParticleSystem* waterDrops = nullptr;
    eng::Sprite *tissueThumb = nullptr, *tissueUse = nullptr;
    eng::Sprite *screwdriverThumb = nullptr, *screwdriverUse = nullptr;
    eng::Sprite *pliersThumb = nullptr, *pliersUse = nullptr;
    eng::Sprite *blowerThumb = nullptr, *blowerUse = nullptr;
    eng::ParticleSystem* airParticle = nullptr;
    eng::Sprite *testerThumb = nullptr, *testerUse = nullptr, *greenLight = nullptr, *redLight = nullptr;
    eng::Sprite *cableThumb = nullptr, *cableUse = nullptr;
    eng::Sprite* lightShadows[2] = {};
    eng::Sprite* panelLightThumb = nullptr;
    eng::Sprite* circuitThumb = nullptr;
    eng::Sprite* circuitUses[2] = {};
    eng::Sprite *mirrorThumb = nullptr, *paperThumb = nullptr;
    eng::Sprite *brushThumb = nullptr, *brushUse = nullptr;
    eng::Sprite *oilCanThumb = nullptr, *oilCanUse = nullptr;
    eng::Sprite* oilDrops[3] = {};
    eng::Sprite* pulleyThumbs[3] = {};
    eng::Sprite* pulleyUses[3] = {};
    eng::Sprite *wrenchThumb = nullptr, *wrenchUse = nullptr;
    eng::Sprite *newTankThumb = nullptr, *newTankUse = nullptr, *oilTankTop = nullptr;

    // Shared nodes.
    eng::Sprite *toolPlate = nullptr, *tipProbe = nullptr, *hintHand = nullptr, *rubBarFrame = nullptr;
    eng::ProgressBar* rubBar = nullptr;
    eng::Sprite* ringMarkers[4] = {};
    eng::Sprite* pulseMarkers[4] = {};
    eng::Sprite* oilPointMarkers[3] = {};
    eng::Sprite *moreButton = nullptr, *levelButton = nullptr, *nextButton = nullptr, *gameButton = nullptr;
    eng::ParticleSystem *jobParticleBlue = nullptr, *jobParticleStars = nullptr, *jobParticleExplosion = nullptr,
                        *jobParticleFireworks = nullptr, *levelEndParticle = nullptr;

    // State flags and counters.
    int introTapState = 1;
    int hoseReady = 0, hoseInHand = 0;
    int tissueInHand = 0;
    int batteryTapState = 0;
    int screwdriverReady = 0, screwdriverJob = 0;
    int screwsOutInHand = 0, screwsInInHand = 0, engineScrewsOutInHand = 0, engineScrewsInInHand = 0;
    int batteryScrewNext = 1;
    int batteryScrewsIn = 0, engineScrewsOut = 0, engineScrewsIn = 0;
    int coverTapState = 0;
    // The pliers have a ready flag like every other tool, so a finished pliers job cannot be
    // picked up and run again.
    int pliersReady = 0, pliersJob = 0;
    int paperPullInHand = 0, cableCutInHand = 0, cableCutStep = 0;
    int blowerReady = 0, blowerInHand = 0;
    int lightTapState = 0, lightTapCount = 0;
    int testerInHand = 0, cableInHand = 0, newPaperInHand = 0, brushInHand = 0;
    int panelLightReady = 0, panelLightJob = 0, panelLightInHand[2] = {};
    int mirrorTapState = 0, circuitTapState = 0;
    int damagedCircuitInHand[2] = {};
    int circuitJob = 0, circuitInHand[2] = {}, circuitLock = 0;
    int mirrorJob = 0, mirrorInHand[2] = {}, mirrorLock = 0;
    int engineTapState = 0;
    int oilCanReady = 0, oilCanJob = 0, oilingInHand = 0, tankFillInHand = 0, oilPointsDone = 0;
    int pulleyJob = 0, pulleyInHand[3] = {}, pulleyLock = 0;
    int wrenchJob = 0, capOpenInHand = 0, capTightenInHand = 0, wrenchLock = 0;
    int oldTankReady = 0, oldTankInHand = 0, newTankInHand = 0;
    int finalTapState = 0;

    // Audio ids of the sounds that are stopped later.
    int arrivalSoundId = -1, hoseSoundId = -1, tissueSoundId = -1, brushSoundId = -1, blowerSoundId = -1;

    kit::NextButton next;

    // The last stage routine run, naming the step in the move recorder's notes.
    std::string stage_ = "intro";
    kit::StepLabel stepLabel{this, "AmbulanceView", [this] { return stage_; }};

private:
    // Set-up pieces.
    void buildGarage();
    void buildPopups();
    void buildTools();
    void buildButtons();
    void startIntro();

    // Move-handler jobs.
    void hoseJob();
    void tissueJob();
    void blowerJob();
    void brushJob();
    void batteryScrewsOutJob();
    void batteryScrewsInJob();
    void engineScrewsOutJob();
    void engineScrewsInJob();
    struct ScrewsIn {
        int count;
        const eng::Vec2 *driverAt, *home, *driverTo;  // design points per screw
        const char* texture;                          // set by the fit wiggle's first step
        bool markTurned;                              // rotation 0.1 at once
        float plateOut;
        int nextScrewdriverJob;
    };
    void screwsInJob(const ScrewsIn& job, eng::Sprite* const* screws, int& inHand, int& fitted);
    void batteryPopupJobs(int block);
    void oilingJob();
    void pulleyJob_(int i);
    void wrenchJobs(bool tighten);
    void oldTankJob();
    void newTankJob();
    void tankFillJob();

    // Shared steps.
    void scheduleCelebration(eng::Vec2 at, float delay);
    void resetRubBar();
    void pick(eng::Sprite* thumb, eng::Sprite* use);
    void screwdriverReturn(int job);
    eng::Vec2 probeAt(eng::Vec2 offset);

    float fillX_ = 1, fillY_ = 1, design_ = 1;
};
