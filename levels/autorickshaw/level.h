// Repair level of vehicle 8, the auto rickshaw. A step counter (`stepNo`) names the current job:
// each job has a waiting value (a tap or a pick is expected) and an in-use value (the tool is in
// the hand); 1000 means busy while a job's animation runs. The files follow the level's life:
//   setup.cpp        creation, the scene, the intro, corner buttons and input
//   steps.cpp        plate in (toolIN) and plate out (toolOUT)
//   hints.cpp        hint hand and arrows
//   celebration.cpp  job and lamp particles, clock interlude
//   touch_begin.cpp  touch began: corner buttons, picks and tap jobs
//   drag.cpp         touch moved: drag and rub jobs
//   release.cpp      touch ended: fly-back
#pragma once
#include <array>
#include <string>
#include <vector>

#include "levels/kit/corner_buttons.h"
#include "levels/kit/moves.h"
#include "levels/kit/step_call.h"
#include "platform/engine.h"

class Auto : public eng::Layer {
public:
    static constexpr int kBusy = 1000;

    static eng::Scene* createScene();
    static Auto* create();
    ~Auto() override;
    bool init() override;

    bool onTouchBegan(eng::Touch* touch);
    void onTouchMoved(eng::Touch* touch);
    void onTouchEnded(eng::Touch* touch);
    // Any key release (the back key) pushes the exit popup; the level input registers that.

    // Step chain: pure animation, never touches the step counter.
    void toolIN(int n);
    void toolOUT(int m);

    // Hints, particles and the clock interlude.
    void handHide();
    void arrowHide();
    void handoneway(int k);
    void handoneway1(eng::Vec2 start, eng::Vec2 end);
    void arrowjump(int k);
    void particleTouch();
    void particleTouch1();
    void Clock();

    template <class T, size_t N>
    using Row = std::array<T*, N + 1>;  // entries numbered from 1, index 0 unused

    int subCount = 0;
    int stepNo = 0;
    eng::Label* goodLabel = nullptr;
    eng::SkeletonNode *boy = nullptr, *autoRickshaw = nullptr;
    eng::Bezier capPath{};
    eng::ParticleSystem *jobParticle = nullptr, *lampParticle = nullptr, *weldSpark = nullptr;
    eng::ParticleSystem *dustFall = nullptr, *levelEndParticle = nullptr, *sprayParticle = nullptr;
    eng::ProgressBar* rubBar = nullptr;
    eng::Layer *cylinderPopup = nullptr, *clockPopup = nullptr, *lightPopup = nullptr;
    int workSoundId = -1;
    eng::Sprite* gameButton = nullptr;
    eng::Vec2 touchPoint;
    eng::Sprite *background = nullptr, *hand = nullptr, *darkBackground = nullptr;
    Row<eng::Sprite, 4> lamps{};
    eng::Sprite* mainLight = nullptr;
    Row<eng::Sprite, 11> targetBoxes{};
    eng::Sprite *autoBack = nullptr, *toolPlate = nullptr;
    eng::Sprite *keyThumb = nullptr, *keyUse = nullptr, *lockKeyBox = nullptr, *doorOpen = nullptr;
    eng::Sprite *insideShadow = nullptr, *insideView = nullptr;
    Row<eng::Sprite, 5> insideObjects{};
    eng::Sprite* wireGrid = nullptr;
    Row<eng::Sprite, 4> gridScrews{}, gridScrewHeads{}, trayScrews{};
    eng::Sprite *wrenchThumb = nullptr, *wrenchUse = nullptr, *tipProbe = nullptr;
    Row<eng::Sprite, 4> gridHoles{};
    eng::Sprite *popupBack = nullptr, *popupFrame = nullptr, *clutchPlateBg = nullptr, *clutchPlateUp = nullptr;
    eng::Sprite* clutchPlateBack = nullptr;
    Row<eng::Sprite, 3> oilDirts{};
    eng::Sprite *pickDriver = nullptr, *tissueBox = nullptr, *tissueUse = nullptr, *rubBarFill = nullptr;
    eng::Sprite* rubBarFrame = nullptr;
    Row<eng::Sprite, 2> brakePlates{};
    eng::Sprite *screwdriver = nullptr, *brokenSpring = nullptr, *fixingPlate = nullptr;
    Row<eng::Sprite, 2> bolts{};
    eng::Sprite *dustbin = nullptr, *dustbinFront = nullptr, *newSpring = nullptr, *hammer = nullptr;
    eng::Sprite *pumpClosed = nullptr, *pumpOpen = nullptr;
    Row<eng::Sprite, 4> pumpBoltHoles{};
    eng::Sprite *pumpDoor = nullptr, *crack = nullptr, *dirtySwashPlate = nullptr, *yellowPatch = nullptr;
    eng::Sprite *greenPatch = nullptr, *caulkingGun = nullptr, *weldingTool = nullptr, *glue = nullptr;
    Row<eng::Sprite, 4> clockParts{};
    eng::Sprite *newSwashPlate = nullptr, *gasBottle = nullptr, *brushDust = nullptr, *brushUse = nullptr;
    eng::Sprite *gasRemoveCap = nullptr, *meter = nullptr;
    Row<eng::Sprite, 2> meterParts{};
    eng::Sprite *brokenPart = nullptr, *pressurePipe = nullptr, *pressureWheel = nullptr;
    eng::Sprite *waterRemovePipe = nullptr, *boroscope = nullptr, *smoke = nullptr, *waterBottle = nullptr;
    eng::Sprite *waterPour = nullptr, *spray = nullptr, *sprayLiquid = nullptr, *paintGun = nullptr;
    eng::Sprite *flawDetector = nullptr, *detectorPlugOut = nullptr, *detectorPlugIn = nullptr;
    eng::Sprite *gasFillBottle = nullptr, *gasFillPipe = nullptr;
    Row<eng::Sprite, 2> rearLights{};
    eng::Sprite *lightPanelBg = nullptr, *lightPanel = nullptr, *brokenBulb = nullptr, *bulbPiece = nullptr;
    eng::Sprite *bulbScrew = nullptr, *newBulb = nullptr, *litBulb = nullptr, *lightGlow = nullptr;
    eng::Sprite *moreButton = nullptr, *nextButton = nullptr, *levelButton = nullptr;
    eng::Sprite* springRing = nullptr;
    Row<eng::Sprite, 4> screwRings{};
    eng::Sprite* centerRing = nullptr;
    Row<eng::Sprite, 2> boltRings{};
    eng::Sprite* clockBack = nullptr;

    kit::NextButton nextPress;
    kit::HeldClosings closings;  // closings the next job waits for
    kit::StepLabel stepLabel{this, "Auto", [this] { return stepNo; }};
    std::vector<int> loopIds;  // every looping clip the level started
    // The last tool sent flying home by a release; a pick calls off the rest of its flight.
    eng::Sprite* flying = nullptr;

    // Starts a looping clip at volume 1 and keeps its id.
    int loop(const std::string& file);

private:
    void buildScene();
    void startIntro();
    // Tap jobs and picks of touch began, by step value; false when the touch missed.
    bool pick(int step);
    bool tapJob(int step);
    // Drag jobs of touch moved.
    void wrenchJob(int step);
    void dustbinDrop(int step, eng::Sprite* part);
    void otherDragJob(int step);
    void after(float seconds, std::function<void()> fn);  // a wait-then-call run on the layer
    void celebrateAt(eng::Node* at);
};
