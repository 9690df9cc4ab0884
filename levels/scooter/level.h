// Repair level of vehicle 9, the scooter. An odd-even step cycle on stepNo drives it: ToolCome
// opens the odd steps (a tool plate with its thumbnail and a hint), the touch handlers finish the
// jobs and write the next even step, ToolOut clears the stage and opens the next odd step. Four
// stages: fuel tank, number plate, meter, shutter lock with the seat. The files follow its life:
//   setup.cpp        members, scene elements, corner buttons, input
//   steps.cpp        ToolCome, ToolOut, popup moves
//   hints.cpp        hint moves
//   celebration.cpp  praise voice, job celebration, clock interlude
//   touch_begin.cpp  touch began: corner buttons, picks and taps
//   drag.cpp         touch moved: drag and rub jobs
//   release.cpp      touch ended: fly-back of a tool still in the hand
#pragma once
#include <array>
#include <string>
#include <vector>

#include "levels/kit/corner_buttons.h"
#include "levels/kit/moves.h"
#include "platform/engine.h"

class Scooter_View : public eng::Layer {
public:
    static eng::Scene* createScene();
    static Scooter_View* create();
    ~Scooter_View() override;
    bool init() override;

    bool onTouchBegan(eng::Touch* touch);
    void onTouchMoved(eng::Touch* touch);
    void releaseTouch(eng::Touch* touch);

    // Step driver: each reads stepNo when it fires.
    void ToolCome(float);
    void ToolOut(float);
    void toolComeAfter(float delay);
    void toolOutAfter(float delay);
    void closeStep(int even, float delay);  // stepNo = even, ToolOut after delay

    // Praise voice: clip arc4random() & 7 of praiseVoices(). Returns the file played.
    std::string randomSound();
    static const std::vector<std::string>& praiseVoices();
    void updates(float);  // the clock interlude

    eng::Vec2 touchPoint, pickPoint;
    int stepNo = 0;
    kit::StepLabel stepLabel{this, "Scooter_View", [this] { return stepNo; }};  // names the step in move notes

    // Audio ids: -1 until the sound first starts, so a stop or resume before then touches
    // nothing (0 is a valid id of the audio engine).
    int scooterSoundId = -1, clockTickSoundId = -1;
    int spraySoundId = -1, acidSoundId = -1, brushSoundId = -1, waterSpraySoundId = -1;
    int towelSoundId = -1, penSoundId = -1, screwSoundId = -1, electricSoundId = -1;

    // Tool state flags and counters, 0 at creation.
    int tankTapFlag = 0, capFlag = 0, pumpFlag = 0, bleachFlag = 0, hoseFlag = 0, nozzleFlag = 0;
    int platePopupFlag = 0, sprayFlag = 0, acidFlag = 0, brushFlag = 0, waterSprayFlag = 0;
    int towelFlag = 0, wipeCount = 0, penFlag = 0;
    int meterFrontFlag = 0, screwdriverFlag = 0, unscrewBusy = 0, meterRefitFlag = 0, electricFlag = 0;
    int newScrewFlag = 0, newScrewIndex = 0, newScrewCount = 0, tightenBusy = 0, tightenCount = 0;
    int lockPopupFlag = 0, plierFlag = 0, keyFlag = 0, oldSeatFlag = 0, newSeatFlag = 0;

    using S = eng::Sprite*;
    using P = eng::ParticleSystem*;

    S gameButton = nullptr, levelButton = nullptr, moreButton = nullptr, nextButton = nullptr;
    eng::ProgressBar *waterGauge = nullptr, *fuelGauge = nullptr, *rubBar = nullptr;
    P sprayParticle = nullptr, waterSprayParticle = nullptr, electricParticle = nullptr;
    P germsParticle = nullptr, jobParticle = nullptr, flowerParticle = nullptr, dustParticle = nullptr;
    P fullScreenParticle = nullptr, penShine = nullptr;
    eng::SkeletonNode* boy = nullptr;

    // Garage and scooter.
    S background = nullptr, lamp1 = nullptr, lamp2 = nullptr, lamp3 = nullptr, lamp4 = nullptr;
    S mainLamp = nullptr, scooterBody = nullptr, damagedSeat = nullptr, tankOpen = nullptr;
    S tankClosed = nullptr, backWheel = nullptr, frontWheel = nullptr;
    S dustbinBack = nullptr, dustbinFront = nullptr, newSeat = nullptr, damagedSeatTop = nullptr;
    S seatThumb = nullptr;

    // Hint hands and target boxes.
    S tankHand = nullptr, plateHand = nullptr, meterHand = nullptr, lockHand = nullptr;
    S tankTarget = nullptr, hoseTarget = nullptr, meterTarget = nullptr, lockTarget = nullptr;

    // Fuel tank.
    S tankPopup = nullptr, capArrow1 = nullptr, capArrow2 = nullptr, capThumb = nullptr;
    S tankCap = nullptr, tankInside = nullptr, tankTray = nullptr, capOnTank = nullptr;
    S pumpUse = nullptr, pumpThumb = nullptr, bucketBack = nullptr, bucketFront = nullptr;
    S bucketPetrol = nullptr, pumpWheel = nullptr, petrolFlow = nullptr;
    S bleachThumb = nullptr, bleachUse = nullptr, hoseUse = nullptr, hoseThumb = nullptr;
    S waterGaugeFrame = nullptr, waterGaugeFill = nullptr;
    S clockPopup = nullptr, clockBigHand = nullptr, clockHourHand = nullptr, clockFace = nullptr;
    S clockCentre = nullptr, bucketWater = nullptr, dirtyWaterFlow = nullptr;
    S petrolThumb = nullptr, nozzleUse = nullptr, fuelGaugeFill = nullptr, fuelGaugeFrame = nullptr;

    // Popup thumbnails.
    S lockPopupThumb = nullptr, platePopupThumb = nullptr, meterPopupThumb = nullptr;

    // Number plate.
    S platePopup = nullptr, plateBoard = nullptr, sprayThumb = nullptr, sprayUse = nullptr;
    S plateDirt = nullptr, plateTray = nullptr, rubBarFill = nullptr, rubBarFrame = nullptr;
    S acidThumb = nullptr, acidUse = nullptr, acidSplash = nullptr, brushSplash = nullptr;
    S brushUse = nullptr, brushThumb = nullptr, waterSprayThumb = nullptr, waterSprayUse = nullptr;
    std::array<S, 15> drops{};
    S towelThumb = nullptr, towelUse = nullptr, penThumb = nullptr, penUse = nullptr;
    S plateNumber = nullptr;
    std::array<S, 2> penTargets{};
    S plateNumberFaded = nullptr, lettersGuide = nullptr, digitsGuide = nullptr;

    // Meter.
    S meterPopup = nullptr, meterPopupFrame = nullptr, meterTray = nullptr, meterFront = nullptr;
    S screwdriverThumb = nullptr, screwdriverUse = nullptr;
    std::array<S, 4> meterScrews{}, looseScrews{};
    S meterFrontThumb = nullptr, electricThumb = nullptr, electricUse = nullptr;
    S meterInside = nullptr, electricSpark = nullptr;
    std::array<S, 3> wireFrames{};
    std::array<S, 4> screwThumbs{}, screwTargets{}, screwRings{}, newScrews{};
    S meterFrontFree = nullptr, wireRing = nullptr;

    // Shutter lock.
    S lockPopup = nullptr, lockTray = nullptr, lockPopupFrame = nullptr, lockStone = nullptr;
    S plierThumb = nullptr, plierUse1 = nullptr, plierUse2 = nullptr;
    S keyThumb = nullptr, keyUse = nullptr, keyTurned = nullptr, droppedStone = nullptr;

    kit::NextButton nextOnce;

private:
    void buildGarage();
    void buildTankStage();
    void buildPlateStage();
    void buildMeterStage();
    void buildLockStage();
    void buildLast();
    void registerInput();

    // Touch-began groups, in their order.
    void cornerButtons();
    void tankTaps();
    void plateTaps();
    void meterTaps();
    void lockTaps();
    void pumpOut(int nextFlag, eng::Sprite* flow, const char* frame, eng::Sprite* bucket, int step);

    // Touch-moved groups.
    void tankJobs();
    void plateJobs();
    void meterJobs();
    void lockJobs();

public:
    // Shapes shared by the handlers.
    bool hit(eng::Node* n) const;  // n's box holds touchPoint
    // A pick takes a tool only where the child sees it and at rest, or as its use sprite flies home.
    bool takes(eng::Node* thumb, eng::Node* use) const;
    bool tapsOn(eng::Node* n) const;  // a tap acts only on a part shown
    static bool meets(eng::Node* a, eng::Node* b);
    void pick(int& flag, int inHand, eng::Sprite* hand, eng::Sprite* thumb, eng::Sprite* use,
              const char* workSound = nullptr, int* soundId = nullptr);
    void popupOpen(eng::Node* popup);
    void popupClose(eng::Node* popup, float wait);
    // jobParticle at `at` (its scale kept): wait, show, "mini_particles.mp3" (with a praise voice,
    // and `extra`, at the same moment), wait 1 s, hide.
    void jobCelebration(float wait, bool voice, eng::Vec2 at, std::function<void()> extra = {});
    bool scaledIn(eng::Node* n, float target) const;  // a scale-in to target has ended
    void cancelFlyBack(eng::Node* use, eng::Node* thumb);
    void flyBack(eng::Node* use, eng::Vec2 to, eng::Node* thumb);
    void pulse(eng::Sprite* hand, eng::Vec2 at, float d, bool stopFirst = false);
    void dragLoop(eng::Sprite* hand, int kind, eng::Vec2 from, eng::Vec2 to, float firstMove = 1);
    void after(float delay, std::function<void()> fn);  // on the layer
};
