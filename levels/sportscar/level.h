// Repair level of vehicle 5, the sports car: twenty jobs walked by a step counter (1..20, 21 at
// the end). Plate in and plate out run as one-shot timers and bring and take away each step's
// tool; every touch runs through all job cases, each guarded by its own flag. The files follow
// the level's life:
//   setup.cpp        garage, car, tools, hint hands, boy, corner buttons, intro, input
//   steps.cpp        plate in / plate out of every step
//   hints.cpp        hints, ring markers
//   celebration.cpp  sparkles, praise voice, level end
//   touch_begin.cpp  touch begin: corner buttons, the opening tap, picks
//   drag.cpp         touch moved: the drag and rub jobs
//   release.cpp      touch end: fly-backs
#pragma once
#include <array>
#include <functional>
#include <vector>

#include "levels/kit/corner_buttons.h"
#include "levels/kit/moves.h"
#include "platform/engine.h"

class Sports_Car : public eng::Layer {
public:
    static eng::Scene* createScene();
    static Sports_Car* create();
    ~Sports_Car() override;
    bool init() override;

    // Input.
    bool onTouchBegan(eng::Touch* touch);
    void onTouchMoved(eng::Touch* touch);
    void onTouchEnded(eng::Touch* touch);  // any key release pushes the exit popup (kit input)

    // Step driver.
    void plateCome(float);
    void plateBack(float);
    void plateComeAfter(float delay);
    void plateBackAfter(float delay);

    // Hints.
    void HandOneWay(int n, float delay);
    void HandOneWayRun(eng::Vec2 from, eng::Vec2 to);
    void HandHide();
    void ArrowCome(int point, float delay, int rotation);
    void ArrowHide(int hand);
    void RingIndicatorCome(int type);
    void RingIndicatorHide(int n);
    void roundHintCome(int type);
    void roundHintHide(int n);

    // Celebrations.
    void GenralParticleLarge(eng::Vec2 at);
    void GenralParticleSmall(eng::Vec2 at);
    void ViewCompleteParticle(float);
    void appreciationSound(float);
    void praiseAfter(float delay);

    // A rub job: a tool rubbed over the car until its overlays are fully opaque and the rub bar
    // reads 100 %.
    struct RubJob {
        int step = 0;                   // the job's step; the counter becomes step + 1 at its end
        int* flag = nullptr;            // 0 free, 1 in the hand, 2 done (3 later for some)
        int* soundId = nullptr;         // the paused looping work sound
        eng::Sprite* thumb = nullptr;
        eng::Sprite* use = nullptr;
        eng::Node* dust = nullptr;      // particle (or polishing pad) at the touch point + offset
        eng::Vec2 dustOffset;           // design units
        std::vector<eng::Sprite*> overlays;
        double rubStep = 0;
        const char* sound = "";
        int hint = 0;
        eng::Vec2 slot, away;           // on the plate, and where it waits (design points)
        bool twoInOneEvent = false;     // the hand file may finish overlay 1 and rub overlay 2 at once
        bool laterDone = false;         // flag becomes 3 three seconds after the end
        bool pad = false;               // the polishing pad: placed always, spun from the first rub
    };

    // Level state: plain integers, all 0 at creation.
    int step = 0;
    kit::StepLabel stepLabel{this, "Sports_Car", [this] { return step; }};  // names the step in move notes
    int loopIndex = 0;
    int barLeaving = 0;                 // the rub bar is on its way off screen
    eng::Vec2 touchPoint, pickPoint;
    int idlingId = -1, walkingId = -1;
    // Tyres, welding, hammer.
    int tyreState = 0, tyreSoundId = -1;
    int welding = 0, weldCount = 0, weldingSoundId = -1;
    int hammer = 0, hammerCount = 0, hammerTarget = 0;
    // Rub jobs.
    int handFile = 0, copingSaw = 0, sander = 0, brush = 0;
    int handFileSoundId = -1, copingSawSoundId = -1, sanderSoundId = -1, brushSoundId = -1;
    // Dustbin, wrap, paint gun.
    std::array<int, 6> damaged{};       // damaged part n (1..5): 0 in place, 1 in the hand, 2 binned
    int dustbinCount = 0;
    int wrapTool = 0, wrapCount = 0, wrapTarget = 0;
    int paintGun = 0, paintGunSoundId = -1;
    // Paint liquid, polishing, wrap sheets.
    int paintLiquid = 0, polishing = 0, paintLiquidSoundId = -1, polishingSoundId = -1;
    int padTurning = 0;
    std::array<int, 5> sheet{};         // wrap sheet n (1..4): 0 on the car, 1 in the hand, 2 binned
    int sheetCount = 0;
    // New parts, shine, coating.
    std::array<int, 6> newPart{};       // new part n (1..5, steps 14..18): 0, 1 in the hand, 2 fitted
    int shinePolisher = 0, finalTouch = 0, shineSoundId = -1, finalTouchSoundId = -1;

    template <class T, size_t N>
    using Row = std::array<T*, N + 1>;  // numbered from 1, index 0 unused

    // Garage and car.
    eng::Sprite *background1 = nullptr, *background2 = nullptr, *background3 = nullptr;
    eng::Sprite *arrivingCar = nullptr, *fittedSilencer = nullptr, *carBody = nullptr;
    Row<eng::Sprite, 3> dent{};
    eng::Sprite *hammeredOverlay = nullptr, *sawnOverlay = nullptr, *sandedOverlay = nullptr;
    Row<eng::Sprite, 2> filedOverlay{};
    Row<eng::Sprite, 5> brushLayer{}, paintLayer{};
    Row<eng::Sprite, 3> paintLiquidLayer{};
    eng::Sprite* polishLayer = nullptr;
    Row<eng::Sprite, 2> shineLayer{};
    eng::Sprite* coatingLayer = nullptr;
    eng::Sprite *frontTyre = nullptr, *backTyre = nullptr, *dustbin = nullptr;
    Row<eng::Sprite, 5> damagedPart{};  // front accessories, side mirror, front glass, front mirror, silencer

    // Plate, bar, markers.
    eng::Sprite *toolPlate = nullptr, *rubBarFrame = nullptr;
    eng::ProgressBar* rubBar = nullptr;
    Row<eng::Sprite, 10> ring{}, wrapRing{};

    // Tools.
    eng::Sprite *tyrePanel = nullptr, *airPumpThumb = nullptr, *airPump = nullptr, *pumpHandle = nullptr;
    eng::Sprite* airPumpProbe = nullptr;
    Row<eng::Sprite, 2> tyreBox{};
    eng::Sprite *weldingThumb = nullptr, *weldingUse = nullptr, *weldingProbe = nullptr;
    eng::ParticleSystem* flame = nullptr;
    eng::Sprite *hammerThumb = nullptr, *hammerUse = nullptr;
    Row<eng::Sprite, 3> hammerBox{};
    eng::Sprite *handFileThumb = nullptr, *handFileUse = nullptr;
    eng::ParticleSystem* fileChips = nullptr;
    eng::Sprite *copingSawThumb = nullptr, *copingSawUse = nullptr;
    eng::ParticleSystem* sawChips = nullptr;
    eng::Sprite *sanderThumb = nullptr, *sanderUse = nullptr;
    eng::ParticleSystem* sanderDust = nullptr;
    eng::Sprite *brushThumb = nullptr, *brushUse = nullptr;
    Row<eng::Sprite, 4> wrapBox{};
    Row<eng::ProgressBar, 4> wrapSheet{};
    eng::Sprite *wrapThumb = nullptr, *wrapUse = nullptr;
    eng::Sprite *paintGunThumb = nullptr, *paintGunUse = nullptr;
    eng::ParticleSystem* paintSpray = nullptr;
    eng::Sprite *paintLiquidThumb = nullptr, *paintLiquidUse = nullptr;
    eng::ParticleSystem* liquidSpray = nullptr;
    eng::Sprite *polishingThumb = nullptr, *polishingPad = nullptr, *polishingUse = nullptr;
    Row<eng::Sprite, 5> newPartThumb{}, newPartUse{}, newPartTarget{};
    eng::Sprite *shineThumb = nullptr, *shineUse = nullptr;
    eng::ParticleSystem* steam = nullptr;
    eng::Sprite *finalTouchThumb = nullptr, *finalTouchUse = nullptr;
    eng::ParticleSystem* finalTouchParticles = nullptr;
    eng::Sprite* dustbinFront = nullptr;

    // Hints, boy, corner buttons.
    eng::Sprite* hintHand = nullptr;
    Row<eng::Sprite, 5> tapHand{};
    eng::SkeletonNode* boy = nullptr;
    eng::Sprite *levelButton = nullptr, *moreButton = nullptr, *nextButton = nullptr, *gameButton = nullptr;
    kit::NextButton nextOnce;

    // The last particle system of each celebration (earlier ones stay in the layer).
    eng::ParticleSystem *largeParticle = nullptr, *smallParticle = nullptr, *levelEndParticle = nullptr;

    // The rub jobs by step (steps 4..7, 10..12, 19, 20; others have none).
    RubJob* rubJob(int s);

private:
    // Set-up.
    void buildCar();
    void buildTools();
    void buildHintsAndBoy();
    void buildCornerButtons();
    void buildRubJobs();
    void registerInput();

    // Touch-begin groups, in order.
    void cornerButtonTaps();
    void tyreTaps();
    void toolPick(eng::Sprite* thumb, eng::Sprite* use, int& flag, int value = 1);
    void rubBarIn();
    void rubBarOut();
    int pausedLoop(int& id, const char* file);
    bool rubPick(RubJob& job);
    bool damagedPartPicks();            // false when the handler ends
    bool sheetPicks();
    void newPartPick(int n);

    // Drag jobs.
    void tyreDrag();
    void weldingDrag();
    void hammerDrag();
    void rubDrag(RubJob& job);
    bool rubOnce(RubJob& job);
    void rubEnd(RubJob& job);
    void damagedPartDrag();
    void wrapDrag();
    void sheetDrag();
    void newPartDrag(int n);
    void dustbinDrop(eng::Node* n);

    // Releases.
    void releasePattern(eng::Sprite* use, eng::Sprite* thumb, int& flag);
    void rubRelease(RubJob& job);

    void after(float delay, std::function<void()> fn);
    bool hit(const eng::Node* n) const;
    static bool overlap(const eng::Node* a, const eng::Node* b);

    std::array<RubJob, 21> rubJobs_{};
};
