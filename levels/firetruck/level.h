// Repair level of vehicle 2, the fire truck. A step counter names the current job; plate in and
// plate out bring and take away each step's tools. The files follow the level's life:
//   setup.cpp        garage, truck, popups, tools, corner buttons, intro
//   steps.cpp        plate in / plate out of every step
//   hints.cpp        drag hints, tap hints, ring markers
//   celebration.cpp  praise voice, job sparkle, clock interlude, level end
//   touch_begin.cpp  touch begin: corner buttons, picks and taps
//   drag.cpp         touch moved: the drag jobs
//   release.cpp      touch end: fly-back
#pragma once
#include <array>
#include <functional>

#include "levels/kit/corner_buttons.h"
#include "levels/kit/moves.h"
#include "platform/engine.h"

class Fire_Truck : public eng::Layer {
public:
    static eng::Scene* createScene();
    static Fire_Truck* create();
    ~Fire_Truck() override;
    bool init() override;

    // Input.
    bool onTouchBegan(eng::Touch* touch);
    void onTouchMoved(eng::Touch* touch);
    void onTouchEnded(eng::Touch* touch);

    // Step chain. Each call acts on the step it was scheduled for, whatever the counter holds
    // by the time it fires.
    void plateCome(int step);
    void plateBack(int step);
    void plateInAfter(float delay, int step);   // writes the step counter, then schedules
    void plateOutAfter(float delay, int step);

    // Hints.
    void HandOneWay(int n, float delay);
    void HandOneWayRun(eng::Vec2 from, eng::Vec2 to);
    void wireHint(float delay);                 // the drag hint of a flashing-light wire still to fit
    void arrowCome(int n);
    void arrowHide(int n);
    void RingIndicatorCome(int n);
    void RingIndicatorHide(int n);
    void tapHintOn(int n);                      // hand 1 bounces on tap-hint point n
    void tapHintAfter(float delay, int n);
    void handOff();                             // stops and parks the drag-hint hand

    // Celebrations.
    static void appreciationSound(float);       // touches no member: other levels schedule it too
    void praiseIn(float delay);
    void genralParticle(eng::Vec2 p);
    void sparkleAfter(float delay, eng::Vec2 p);
    void Clock(float);
    void truckComplete(float);
    void viewCompleteParticle(float);

    // Level state: plain integers, all 0 at creation.
    struct State {
        int jack = 0, welder = 0, glue = 0, window = 0, vacuum = 0, scratchRemover = 0;
        int scratchesDone = 0;
        int flashingLight = 0, wire = 0, pickedWire = 0, wiresFitted = 0;
        int ladder = 0, pickedRung = 0, rungsFitted = 0;
        int extinguisher = 0, cone = 0, shutter = 0, fireHose = 0, brush = 0;
        int tape = 0, currentTape = 0, tapeRingsShown = 0, tapesPulled = 0, tapesFitted = 0;
        std::array<int, 4> tapeOff{};           // tape n already pulled off (index 1..3)
        int firstAid = 0, capBack = 0;
        std::array<int, 9> item{};              // first-aid item n (index 1..8)
        int siren = 0, spark = 0, sparkWire = 0, sirenWiresJoined = 0;
        int airPump = 0;
        int coneSoundFlag = 0;
    };
    State st;
    int step = 0;
    kit::StepLabel stepLabel{this, "Fire_Truck", [this] { return step; }};  // names the step in move notes
    eng::Vec2 touchPoint, pickPoint;

    // Audio ids.
    int idlingId = -1, walkingId = -1, weldingId = -1, glueId = -1, rubId = -1, scratchId = -1;
    int gasId = -1, sparkId = -1, pumpId = -1, clockTickId = -1;

    template <class T, size_t N>
    using Row = std::array<T*, N + 1>;          // members numbered from 1, index 0 unused

    // Garage and truck.
    eng::Sprite *background1 = nullptr, *background2 = nullptr, *background3 = nullptr;
    eng::Sprite *oldLadder = nullptr, *newLadder = nullptr, *jack = nullptr, *truckBody = nullptr;
    Row<eng::Sprite, 3> wheel{};
    eng::Sprite *cylinder = nullptr, *flashingLight = nullptr, *siren = nullptr;
    eng::Sprite *firstAidBox = nullptr, *dirtyHose = nullptr;
    Row<eng::Sprite, 2> shutter{}, scratch{};
    eng::Sprite *truckDust = nullptr, *dustbin = nullptr, *brokenCone = nullptr, *newCone = nullptr;
    eng::Sprite *brokenWindow = nullptr, *newWindow = nullptr;
    eng::Sprite *jackThumb = nullptr, *jackProbe = nullptr, *jackHandleDown = nullptr, *jackHandleUp = nullptr;
    eng::Sprite *jackTargetBox = nullptr, *jackHandleTapBox = nullptr, *jackLowerTapBox = nullptr;

    // Part popups.
    eng::Layer *lightPopup = nullptr, *ladderPopup = nullptr, *hosePopup = nullptr;
    eng::Layer *firstAidPopup = nullptr, *sirenPopup = nullptr;
    eng::Sprite* lightCloseUp = nullptr;
    Row<eng::Sprite, 4> fittedWire{};
    eng::Sprite *ladderOutline = nullptr, *finishedLadder = nullptr;
    Row<eng::Sprite, 2> railThumb{}, railUse{}, railShadow{};
    Row<eng::Sprite, 9> rungThumb{}, rungUse{}, rungShadow{};
    eng::Sprite *cleanHose = nullptr, *hoseDamage = nullptr, *hoseDust = nullptr;
    eng::Sprite *closedBox = nullptr, *openBox = nullptr, *boxCap = nullptr;
    Row<eng::Sprite, 8> firstAidShadow{};
    eng::Sprite* sirenCloseUp = nullptr;
    Row<eng::Sprite, 4> brokenSirenWire{}, sirenTargetBox{}, sirenTapBox{}, joinedSirenWire{};

    // Tray, tools and bars.
    eng::Sprite *toolPlate = nullptr, *rubBarFrame = nullptr;
    eng::ProgressBar* rubBar = nullptr;
    eng::Sprite *newConeThumb = nullptr, *newConeUse = nullptr, *coneTargetBox = nullptr;
    eng::Sprite *welderThumb = nullptr, *welderUse = nullptr;
    eng::ParticleSystem* weldingFlame = nullptr;
    eng::Sprite *glueThumb = nullptr, *frameGlue = nullptr, *glueRing = nullptr, *glueUse = nullptr;
    eng::Sprite *windowBox = nullptr, *glueStartBox = nullptr;
    eng::Sprite *newWindowThumb = nullptr, *newWindowUse = nullptr, *newWindowProbe = nullptr;
    eng::Sprite *vacuumThumb = nullptr, *vacuumUse = nullptr;
    eng::ParticleSystem* vacuumParticle = nullptr;
    eng::Sprite *scratchThumb = nullptr, *scratchUse = nullptr;
    eng::ParticleSystem* scratchSteam = nullptr;
    Row<eng::Sprite, 4> wireThumb{}, wireUse{}, wireTargetBox{};
    eng::Sprite *extinguisherPipe = nullptr, *extinguisher = nullptr;
    eng::Sprite *gasStartBox = nullptr, *gasStopBox = nullptr, *extinguisherTapBox = nullptr;
    eng::Sprite* gasBarFrame = nullptr;
    eng::ProgressBar* gasBar = nullptr;
    eng::Sprite *brushThumb = nullptr, *brushUse = nullptr;
    eng::Sprite *tapeThumb = nullptr, *tapeProbe = nullptr;
    Row<eng::Sprite, 3> tape{};
    eng::Layer* clockPopup = nullptr;
    eng::Sprite *clockBackdrop = nullptr, *clockFace = nullptr, *slowHand = nullptr, *fastHand = nullptr;
    eng::Sprite* clockCap = nullptr;
    Row<eng::Sprite, 8> firstAidThumb{}, firstAidTargetBox{}, firstAidUse{};
    eng::Sprite *airPumpThumb = nullptr, *airPump = nullptr, *pumpHandle = nullptr;
    eng::Sprite *airPumpProbe = nullptr, *valveBox = nullptr, *dustbinFront = nullptr;

    // Hints.
    eng::Sprite* dragHand = nullptr;
    Row<eng::Sprite, 3> tapHand{};
    std::array<eng::Vec2, 23> tapPoint{};       // by arrowCome case; 13 unused
    std::array<eng::Vec2, 4> triplePoint{};     // arrowCome 13, hands 1..3
    Row<eng::Sprite, 3> tapeRing{};
    Row<eng::Sprite, 2> scratchRing{};
    std::array<eng::Vec2, 3> scratchRingPoint{};

    // Characters and corner buttons.
    eng::SkeletonNode* boy = nullptr;
    eng::Sprite *levelButton = nullptr, *moreButton = nullptr, *nextButton = nullptr, *gameButton = nullptr;
    kit::NextButton nextOnce;

    // Particles made during play (they stay in the scene).
    eng::ParticleSystem *sparkParticle = nullptr, *sparkGlow = nullptr, *jobParticle = nullptr;
    eng::ParticleSystem *sparkle = nullptr, *levelEndParticle = nullptr;

private:
    // Set-up, in the order of the level's creation.
    void buildTruck();
    void buildPopups();
    void buildTools();
    void buildHintsAndButtons();
    void startIntro();
    void registerInput();

    // Touch-begin groups, run in this order on every touch.
    void cornerButtonTaps();
    void jackAndWindowTaps();
    void popupTaps();
    void extinguisherAndConeTaps();
    void shutterAndHoseTaps();
    void firstAidTaps();
    void sirenJackPumpTaps();
    void liftTruck();
    void lowerTruck();

    // Drag jobs.
    bool rub(eng::Node* use, eng::Node* target, eng::Node* counter, int soundId, eng::Node* effect, double step);
    void scratchJob();
    void dustbinDrop(eng::Sprite* part, int& state, int nextStep);

    // Shared small effects.
    void click();
    void sound(const char* file);
    void pick(eng::Sprite* thumb, eng::Sprite* use);
    void selfPick(eng::Sprite* thumb);
    void rubBarIn();
    void rubBarOut();
    int armedLoop(const char* file);
    void popupOpen(eng::Node* popup);
    void popupClose(eng::Node* popup);
    void after(float delay, std::function<void()> fn);
    void flyHome(eng::Sprite* use, eng::Sprite* thumb);
    bool hit(eng::Node* n) const;
};
