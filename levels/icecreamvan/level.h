// Repair level of vehicle 7, the ice-cream van: a fixed chain of jobs on its wheel, inside,
// air conditioner, wiring, battery and headlight, driven by a stage index handed to plate in
// (toolCome) and plate out (toolGo).
//
// The files follow the level's life:
//   setup.cpp        scene factory, set-up in its fixed order, the intro
//   steps.cpp        the stage chain: plate in (toolCome) and plate out (toolGo)
//   hints.cpp        the hint table and moves
//   celebration.cpp  the job celebration and praise voice, the level-end particle
//   touch_begin.cpp  touch begin: corner buttons, picks and taps, shared steps
//   drag.cpp         touch moved: the jobs on the wheel, jack to air pump
//   inside_jobs.cpp  touch moved: the jobs inside the van, wiring, battery, headlight
//   release.cpp      touch end: fly-back
#pragma once
#include <string>

#include "levels/kit/corner_buttons.h"
#include "levels/kit/moves.h"
#include "levels/kit/step_call.h"
#include "platform/engine.h"

class VanView : public eng::Layer {
public:
    static eng::Scene* createScene();
    static VanView* create();
    bool init() override;
    // Stops the looping sounds the level still holds, so that none outlives it.
    ~VanView() override;

    // Stage chain: plate in (stages 1..20) and plate out (stages 1..22), two separate series.
    void toolCome(float stage);
    void toolGo(float stage);

    // Hints and celebrations.
    void handoneway(int k);
    void handoneway1(eng::Vec2 from, eng::Vec2 to);
    void handJump(eng::Vec2 at);
    void handHide();
    // Hint 12 (plate to the air conditioner's right-hand spot), or, once that spot is clean, the
    // same hand to the left-hand one.
    void handToAcSpot(const eng::Sprite* right, const eng::Sprite* left);
    void toolEndParticle(float dt);
    void ViewEndParticle(float dt);

    // Input.
    bool onTouchBegan(eng::Touch* touch);
    void onTouchMoved(eng::Touch* touch);
    void onTouchEnded(eng::Touch* touch);

    // ---- level state (plain members, read by tests) ----------------------------------------
    eng::Vec2 touchPoint, celebrationPoint;

    eng::ParticleSystem *starParticle = nullptr, *toolCompleteParticle = nullptr, *fireworksParticle = nullptr,
                        *blueParticle = nullptr, *viewEndParticle = nullptr;
    eng::Sprite* rubBarFrame = nullptr;
    eng::ProgressBar* rubBar = nullptr;

    // Garage, van and boy.
    eng::Sprite *garageBackground = nullptr, *darkOverlay = nullptr, *hintHand = nullptr, *tipProbe = nullptr,
                *toolPlate = nullptr, *bigLight = nullptr;
    eng::Sprite* smallLights[4] = {};
    eng::Sprite *pipeLight = nullptr, *drum = nullptr, *stand = nullptr, *garageWheel = nullptr;
    eng::Sprite *van = nullptr, *brokenWheel = nullptr;
    eng::Sprite *wheelPopupIndicator = nullptr, *insidePopupIndicator = nullptr, *headlightPopupIndicator = nullptr;
    eng::SkeletonNode* boy = nullptr;

    // Jack.
    eng::Sprite *jackThumb = nullptr, *jackUse = nullptr, *jackHandle = nullptr;
    int jackInHand = 0, handleState = 0, brokenWheelState = 0;

    // Wheel popup and its jobs.
    eng::Layer* wheelPopup = nullptr;
    eng::Sprite *wheelPopupBackdrop = nullptr, *wheelPopupFrame = nullptr, *wheelHole = nullptr,
                *wheelMiddle = nullptr, *wheelJunk = nullptr;
    eng::Sprite* rustyScrews[4] = {};
    eng::Sprite* junkScrews[4] = {};
    eng::Sprite *acidThumb = nullptr, *acidUse = nullptr, *screwSplash = nullptr;
    eng::Sprite* screwRings[4] = {};
    int acidReady = 0, acidInHand = 0, acidRound = 0;
    int jobCounter = 0;
    eng::ParticleSystem* sprayParticle = nullptr;
    eng::Sprite *wrenchThumb = nullptr, *wrenchUse = nullptr;
    int wrenchReady = 0, wrenchInHand = 0, wrenchRound = 0;
    int acidSecondInHand = 0;
    eng::Sprite* acidSplash = nullptr;
    eng::Sprite *brushThumb = nullptr, *brushUse = nullptr;
    int brushInHand = 0;
    eng::Sprite *hoseThumb = nullptr, *hoseUse = nullptr;
    int hoseReady = 0, hoseInHand = 0;
    eng::ParticleSystem* waterDropsParticle = nullptr;
    eng::Sprite *dustbin = nullptr, *dustbinFront = nullptr;
    int wheelJunkState = 0;
    int tubeReady = 0;

    // Tube popup.
    eng::Layer* tubePopup = nullptr;
    eng::Sprite *tubePopupBackdrop = nullptr, *tubePopupFrame = nullptr, *bigTube = nullptr;
    eng::Sprite *glueThumb = nullptr, *glueUse = nullptr, *glueBlob = nullptr, *glueRing = nullptr;
    int glueInHand = 0;
    eng::Sprite *tapeThumb = nullptr, *tapeUse = nullptr, *tapeStrip = nullptr;
    int tapeReady = 0, tapeInHand = 0, tubeTapReady = 0;

    // New wheel middle and screws.
    eng::Sprite* newMiddleThumb = nullptr;
    int newMiddleInHand = 0;
    eng::Sprite* screwShadows[4] = {};
    eng::Sprite* newScrewThumbs[4] = {};
    eng::Sprite* newScrewUses[4] = {};
    eng::Sprite* newScrewRings[4] = {};
    int newScrewIndex = 0;
    int wrenchTightenInHand = 0;

    // Air pump.
    eng::Layer* airPumpPopup = nullptr;
    eng::Sprite *airPumpThumb = nullptr, *airPump = nullptr, *airPumpPipe = nullptr, *gaugeNeedle = nullptr;
    int airPumpInHand = 0, airPumpState = 0;

    // Inside popup.
    eng::Layer* insidePopup = nullptr;
    eng::Sprite *vanInside = nullptr, *floorDust = nullptr, *mirrorDust1 = nullptr, *mirrorDust2 = nullptr;
    eng::Sprite *sprayThumb = nullptr, *sprayUse = nullptr;
    eng::Sprite* insideSplashes[3] = {};
    eng::Sprite* insideRings[3] = {};
    int sprayReady = 0, sprayInHand = 0, sprayRound = 0;
    eng::ParticleSystem* cleaningSprayParticle = nullptr;
    eng::Sprite *towelThumb = nullptr, *towelUse = nullptr;
    int towelInHand = 0, towelRound = 0, acTowelReady = 0;
    eng::Sprite* towelRing = nullptr;

    // Air-conditioner popup.
    eng::Layer* acPopup = nullptr;
    eng::Sprite *acPopupBackdrop = nullptr, *bigAc = nullptr, *acDust1 = nullptr, *acDust2 = nullptr,
                *acDust3 = nullptr, *acDust4 = nullptr;
    eng::Sprite *dryerThumb = nullptr, *dryerUse = nullptr;
    int dryerReady = 0, dryerInHand = 0;
    eng::ParticleSystem* dustBlowerParticle = nullptr;
    int acTowelInHand = 0, acDryerReady = 0;
    eng::Sprite* dryerRing = nullptr;

    // Wiring popup.
    eng::Layer* wirePopup = nullptr;
    eng::Sprite *wirePopupBackdrop = nullptr, *wirePopupFrame = nullptr;
    eng::Sprite* socketBoxes[3] = {};
    eng::Sprite *pinkWire = nullptr, *greenWire = nullptr, *purpleWire = nullptr;
    eng::Sprite* wireProbes[3] = {};
    int pinkWireReady = 0, greenWireReady = 0, purpleWireReady = 0;
    int wireInHand = 0;
    eng::ParticleSystem* electricParticle = nullptr;

    // Battery popup.
    eng::Layer* batteryPopup = nullptr;
    eng::Sprite *batteryPopupBackdrop = nullptr, *batteryPopupFrame = nullptr, *battery = nullptr, *plug = nullptr;
    eng::Sprite* batteryBars[5] = {};
    int plugInHand = 0, plugReady = 0;

    // Headlight popup.
    eng::Layer* headlightPopup = nullptr;
    eng::Sprite *headlightPopupBackdrop = nullptr, *headlightPopupFrame = nullptr, *headlightDust = nullptr,
                *headlightShine = nullptr, *headlightSplash = nullptr;
    int headlightSprayInHand = 0;
    eng::Sprite *brush2Thumb = nullptr, *brush2Use = nullptr;
    int brush2InHand = 0;
    eng::Sprite *uvThumb = nullptr, *uvUse = nullptr, *gelBlob = nullptr, *uvRing = nullptr;
    int uvReady = 0, uvInHand = 0;
    eng::ParticleSystem* blinkParticle = nullptr;

    // Audio ids of the sounds that are stopped later.
    int spraySoundId = -1, saltSoundId = -1, waterSoundId = -1, rubSoundId = -1, workSoundId2 = -1,
        workSoundId3 = -1, driveSoundId = -1;

    eng::Sprite *levelButton = nullptr, *moreButton = nullptr, *nextButton = nullptr, *gameButton = nullptr;
    kit::NextButton next;

    // Closings the next job waits for: the inside popup's, before the headlight indicator it covers.
    kit::HeldClosings closings;
    // The last stage routine run, naming the step in the move recorder's notes.
    std::string stage_ = "intro";
    kit::StepLabel stepLabel{this, "VanView", [this] { return stage_; }};

    // A job done with a tool that has no ready flag leaves its in-hand flag at this value, which
    // a pick does not accept: a thumbnail touched while it slides away starts nothing again.
    static constexpr int kDone = 3;

private:
    // Set-up pieces.
    void buildGarage();
    void buildPopups();
    void buildTools();
    void buildButtons();
    void startIntro();

    // Move-handler jobs, wheel.
    void jackJob();
    void acidScrewsJob();
    void unscrewJob();
    void acidHubJob();
    void brushJob();
    void hoseJob();
    void oldMiddleJob();
    void glueJob();
    void tapeJob();
    void newMiddleJob();
    void newScrewJob();
    void tightenJob();
    void airPumpJob();
    // Inside and headlight.
    void sprayInsideJob();
    void towelInsideJob();
    void dryerJob();
    void acTowelJob();
    void wireJob();
    void plugJob();
    void headlightSprayJob();
    void brush2Job();
    void uvJob();

    // Shared steps.
    void storeTouch(eng::Touch* touch);
    void celebrateAt(eng::Vec2 at, float delay);
    void probeAt(float dx, float dy);
    void showRubBar(bool bar);
    void hideRubBar();
    void returnTool(eng::Sprite* use, eng::Vec2 slot, std::function<void()> then);
    void pick(eng::Sprite* thumb, eng::Sprite* use);
    void soundGuard(eng::Node* on, const char* file, float seconds, int& id);
    void wrenchOnScrew(int i, eng::Sprite* screw, bool unscrew);

    float fillX_ = 1, fillY_ = 1, design_ = 1;
};
