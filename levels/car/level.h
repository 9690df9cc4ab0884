// Repair level of vehicle 6: a wrecked car arrives towed, is lifted off its cart, cut up, binned,
// melted, recast and rebuilt in 57 steps of an odd-even step cycle (odd: plate in opens the step;
// even: the job is done, plate out closes it). The files follow the level's life:
//   setup.cpp        every node, the intro, corner buttons, listeners
//   steps.cpp        plate in / plate out
//   hints.cpp        hint hands
//   celebration.cpp  celebrations, praise voice, clock, level end
//   touch_begin.cpp  touch begin: corner buttons, picks and taps
//   drag.cpp         touch moved: drags, rubs and fits
//   release.cpp      touch ended: fly-backs
#pragma once
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "levels/kit/corner_buttons.h"
#include "levels/kit/moves.h"
#include "platform/engine.h"

class Car_View : public eng::Layer {
public:
    static eng::Scene* createScene();
    static Car_View* create();
    bool init() override;
    ~Car_View() override;

    bool onTouchBegan(eng::Touch* touch);
    void onTouchMoved(eng::Touch* touch);
    void onTouchEnded(eng::Touch* touch);

    // Plate in / plate out of the step the counter holds now.
    void ToolCome(float);
    void ToolOut(float);
    // The same for a given step; the scheduled calls carry the step they were made for.
    void toolCome(int step);
    void toolOut(int step);
    void randomSound();    // praise voice; returns nothing, plays one clip
    void updates(float);   // clock interlude of the furnace heating

    // The praise clips, in draw order.
    static const std::vector<std::string>& praiseVoices();

    // Level state: plain integers, all 0 at creation.
    int stepCounter = 0;
    kit::StepLabel stepLabel{this, "Car_View", [this] { return stepCounter; }};  // names the step in move notes
    eng::Vec2 touchPoint, pickPoint;
    int craneFlag = 0, wrenchFlag = 0, weldFlag = 0, cutLines = 0;
    int dustbinState = 0, heldPart = 0, furnaceLoading = 0, pieceCount = 0;
    std::array<int, 4> pieceFlag{};   // furnace pieces in test order: car parts 13, 14, 15, 8
    int furnacePower = 0, heatSwitch = 0, mouldState = 0;
    int cranePartState = 0;
    int bearingState = 0, tyreState = 0, frontBumperState = 0, rearBumperState = 0;
    int handleState = 0, sprayState = 0;
    std::array<int, 7> fitFlag{};     // mirror, rear glass frame, front glass frame, front light,
                                      // back light, front glass, back glass
    int stickerFlag = 0, pickedSticker = 0;

    // Audio ids (-1: none yet; 0 is a real id, the music's at launch).
    int cartSoundId = -1, craneDriveId = -1, wrenchSoundId = -1, weldSoundId = -1, tickSoundId = -1;
    int machineSoundId = -1, pourSoundId = -1, spraySoundId = -1;

    template <class T, size_t N>
    using Row = std::array<T*, N + 1>;  // numbered from 1, index 0 unused

    // Garage, cart and the wrecked car.
    eng::Sprite *backdrop = nullptr, *mainLamp = nullptr;
    Row<eng::Sprite, 4> lamp{};
    Row<eng::Sprite, 4> cartWheel{};    // 1, 2 back row (y 211); 3, 4 front row (y 141)
    eng::Sprite *cartBody = nullptr, *wreck = nullptr, *crane = nullptr, *screw = nullptr;
    Row<eng::Sprite, 17> carPart{};
    Row<eng::Sprite, 3> cutLine{}, cutStart{};
    eng::Sprite *dustbinBack = nullptr, *dustbinFront = nullptr, *dustbinDropBox = nullptr;

    // Furnace and moulds.
    eng::Sprite *furnaceFlue = nullptr, *furnaceGear = nullptr, *furnaceBase = nullptr;
    eng::Sprite *furnaceBack = nullptr, *furnaceBody = nullptr, *furnaceButton = nullptr;
    eng::Sprite *lampOff = nullptr, *lampOn = nullptr, *pourStream = nullptr;
    eng::Sprite *mouldStand = nullptr, *mouldTapBox = nullptr;
    Row<eng::Sprite, 4> mould{};
    Row<eng::ProgressBar, 4> mouldBar{};
    // The mould's slide in: each node that slides and its resting place, so a pour tapped while
    // they still slide can set them there.
    std::array<std::pair<eng::Node*, eng::Vec2>, 4> mouldSlide{};

    // Tools, boxes and the rub bar.
    eng::Sprite *toolPlate = nullptr, *wrenchThumb = nullptr, *wrenchUse = nullptr;
    eng::Sprite *weldThumb = nullptr, *weldUse = nullptr, *targetBox = nullptr, *craneProbe = nullptr;
    eng::Sprite *sprayThumb = nullptr, *sprayUse = nullptr, *rubFrame = nullptr;
    eng::ProgressBar* rubBar = nullptr;

    // New body on the crane: body, front door, back door, frame.
    eng::Sprite* partCrane = nullptr;
    Row<eng::Sprite, 4> cranePart{}, craneShadow{};

    // Part panels and what they carry.
    Row<eng::Sprite, 4> panel{};
    Row<eng::Sprite, 2> bearingThumb{}, bearingCopy{}, bearingUse{};
    Row<eng::Sprite, 2> tyreThumb{}, tyreCopy{}, tyreUse{};
    eng::Sprite *frontBumperShadow = nullptr, *frontBumperThumb = nullptr, *frontBumperCopy = nullptr;
    eng::Sprite *frontBumperUse = nullptr;
    eng::Sprite *rearBumperShadow = nullptr, *rearBumperThumb = nullptr, *rearBumperCopy = nullptr;
    eng::Sprite *rearBumperUse = nullptr;
    Row<eng::Sprite, 2> handleShadow{}, handleThumb{}, handleCopy{}, handleUse{}, paintedHandle{};
    eng::Sprite *paintedBody = nullptr, *paintedFront = nullptr, *paintedRear = nullptr;
    // Mirror, frames, lights and glass, in step order (index 0..6).
    struct FitPart {
        eng::Sprite *shadow = nullptr, *thumb = nullptr, *copy = nullptr, *use = nullptr;
    };
    std::array<FitPart, 7> fit{};
    Row<eng::Sprite, 4> stickerMark{}, carSticker{};

    // Hints, clock, particles, characters and corner buttons.
    Row<eng::Sprite, 3> hand{};
    eng::Sprite *clockPopup = nullptr, *clockFace = nullptr, *bigHand = nullptr, *smallHand = nullptr;
    eng::Sprite* clockHub = nullptr;
    eng::ParticleSystem *weldSpark = nullptr, *flowerParticle = nullptr, *okParticle = nullptr;
    eng::ParticleSystem *sprayParticle = nullptr, *fullParticle = nullptr;
    Row<eng::ParticleSystem, 3> jobEnd{};
    eng::SkeletonNode* boy = nullptr;
    eng::Sprite *levelButton = nullptr, *moreButton = nullptr, *nextButton = nullptr, *gameButton = nullptr;
    kit::NextButton nextOnce;

private:
    // Set-up.
    void buildScene();
    void startIntro();
    void registerInput();

    // Step chain: each writes the counter, then schedules the call bound to that step.
    void plateInAfter(float delay, int step);
    void plateOutAfter(float delay, int step);

    // Hints and celebrations.
    void dragHint(int n, eng::Vec2 a, eng::Vec2 b, float t1, float t2, float lead, bool trail);
    void tapHint(int n, eng::Vec2 at);
    void hideHint(int n);
    void binHint();
    void celebrate(eng::ParticleSystem* p, eng::Vec2 at, float wait);
    void panelArrive(eng::Sprite* p);
    void panelDepart(eng::Sprite* p);
    void popIn(eng::Sprite* s, float wait, std::function<void()> then = {});
    void levelEnd();

    // Touch groups, in handler order.
    void cornerButtonTaps();
    void toolPicks();
    bool dustbinPick();
    void furnaceAndMouldTaps();
    void partPicks();
    void toolDrags();
    void partDrags();
    void toolReleases();
    void partReleases();

    // Small shared effects.
    bool hit(eng::Node* n) const;
    void after(float delay, std::function<void()> fn);
    int pausedLoop(const std::string& file);
    void moveX(eng::Node* n, float dx, float seconds = 1);
    void endMouldSlide();
};
