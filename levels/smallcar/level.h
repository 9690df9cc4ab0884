// Repair level of vehicle 4, the small sky-blue car. A step counter (0..76) with a busy flag
// names the current job; plate in and plate out bring and take away each step's tool.
// Files follow the level's life:
//   setup.cpp        scene factory, set-up and intro, corner buttons, key release
//   steps.cpp        plate in, plate out, shared small effects
//   hints.cpp        drag and tap hints
//   celebration.cpp  job and level-end celebrations
//   touch_begin.cpp  touch begin: corner buttons, picks and taps
//   drag.cpp         touch moved: the drag jobs
//   release.cpp      touch end: fly-back
#pragma once
#include <array>
#include <functional>
#include <string>

#include "levels/kit/corner_buttons.h"
#include "levels/kit/moves.h"
#include "platform/engine.h"

class car_1_view : public eng::Layer {
public:
    static eng::Scene* createScene();
    static car_1_view* create();
    bool init() override;

    bool onTouchBegan(eng::Touch* touch);
    void onTouchMoved(eng::Touch* touch);
    void onTouchEnded(eng::Touch* touch);

    // Step driver: plate in and plate out for the step value they were scheduled at.
    void PlateCome(float);
    void PlateOut(float);
    void plateIn(int step);
    void plateOut(int step);

    // Hints and celebrations.
    void HandOneWay(int row);
    void HandOneWayRun(eng::Vec2 from, eng::Vec2 to);
    void HandHide();
    void HandIndication(int type);
    void HandIndicationHide();
    void toolComplete(float);
    void viewComplete(float);

    // The praise voice of the latest job celebration (its index in the list), -1 before any.
    int lastPraise = -1;

    // ---- level state: plain members, read by tests ------------------------------------------
    eng::Vec2 touchPoint, pickPoint;
    int loopIndex = 0;
    int workSoundId = -1;
    int dustCount = 0, glueCount = 0, oilDropCount = 0, screwCount = 0;
    int isBusy = 0;
    int stepCount = 0;
    kit::StepLabel stepLabel{this, "car_1_view", [this] { return stepCount; }};  // names the step in move notes
    int hubScrewCount = 0;

    template <size_t N>
    using Row = std::array<eng::Sprite*, N + 1>;  // numbered from 1, index 0 unused

    // Garage, car, boy.
    eng::Sprite *background2 = nullptr, *mainLight = nullptr;
    Row<4> light{};
    eng::SkeletonNode *carSkeleton = nullptr, *boySkeleton = nullptr;

    // Part popups.
    eng::Layer *sideViewPopup = nullptr, *underbodyPopup = nullptr, *hubPopup = nullptr, *springPopup = nullptr;

    // Side view, jack and wrench.
    eng::Sprite *carBody = nullptr, *tyreLeft = nullptr, *tyreRight = nullptr;
    eng::Sprite *screwHoleLeft = nullptr, *screwHoleRight = nullptr, *screwLeft = nullptr, *screwRight = nullptr;
    eng::Sprite *jackUse1 = nullptr, *jackUse2 = nullptr, *handle = nullptr, *wrenchUse = nullptr;

    // Underbody.
    eng::Sprite *bgBackPart = nullptr, *bgStand1 = nullptr, *bgStand2 = nullptr, *bgStand3 = nullptr;
    eng::Sprite *carLowerPart = nullptr, *chassisStand1 = nullptr, *chassisStand2 = nullptr;
    eng::Sprite *scilencer = nullptr, *scilencerCrack1 = nullptr, *scilencerCrack2 = nullptr;
    Row<3> carBodyDent{};
    Row<5> weldingDirt{}, weldingRing{};
    eng::Sprite* petrolTank1 = nullptr;
    Row<2> tankCrack{}, applyGlue{};
    eng::Sprite* engine = nullptr;
    eng::Sprite *frameDown = nullptr, *frameUpShadow = nullptr, *frameUp = nullptr, *frameUpDamage = nullptr;
    eng::Sprite *frameFrontLeft = nullptr, *frameFrontRight = nullptr;
    eng::Sprite *frameMiddleShadow = nullptr, *frameMiddle = nullptr, *frameMiddleDamage = nullptr;
    Row<6> screwFrame{}, screwAnimation1Frame{}, frameScrewRing{};
    Row<4> bgJumper{};
    eng::Sprite* bgDamageJumper = nullptr;
    Row<4> axleStandFront{}, screwAxle{}, screwAnimation1Axle{};
    eng::Sprite *frontAxle1 = nullptr, *frontAxle2 = nullptr, *damageFrontAxle = nullptr;
    eng::Sprite *rearAxle1 = nullptr, *rearAxle2 = nullptr, *damageRearAxle = nullptr;
    Row<7> dust{}, dustRing{};

    // Hub popup.
    eng::Sprite *popupBackHub = nullptr, *popupHub = nullptr, *hubAxle = nullptr, *sprocketFrame = nullptr;
    Row<2> oilBottleDrope{}, oilDropRing{};
    eng::Sprite *newSprocket = nullptr, *sideSprocket = nullptr, *damageSprocket = nullptr, *sprocketPiece = nullptr;
    eng::Sprite* hubAxleCover = nullptr;
    Row<2> hubAxleCoverHole{}, screwAnimation3Spt{}, screwAnimation1Spt{}, hubScrewRing{};

    // Spring popup.
    eng::Sprite *popupBackSpring = nullptr, *popupSpring = nullptr, *popupJumper = nullptr;
    eng::Sprite *newSpring = nullptr, *damageSpring = nullptr;

    // Tool plate, thumbnails and use sprites.
    eng::Sprite *toolPlate = nullptr, *jackThmb = nullptr, *wrenchThumb = nullptr;
    eng::Sprite *panelVacuumMachin = nullptr, *vacuumMachin = nullptr, *panelDriwer = nullptr, *screwDriwer = nullptr;
    eng::Sprite *frontAxle1Thumb = nullptr, *rearAxle2Thumb = nullptr, *screwAnimation1AxleThumb = nullptr;
    eng::Sprite *panelWeldingTool = nullptr, *weldingToolUse = nullptr, *panelSpray = nullptr, *spray = nullptr;
    eng::Sprite *panelSprocket = nullptr, *panelOilBottle = nullptr, *oilBottleUse = nullptr;
    eng::Sprite *panelGlue = nullptr, *useGlue = nullptr, *useGlueCream = nullptr;
    eng::Sprite *panalNewSpring = nullptr, *panelScrew = nullptr;

    // Corner buttons, bar, hands, boxes, particles.
    eng::Sprite *moreButton = nullptr, *levelButton = nullptr, *nextButton = nullptr, *gameButton = nullptr;
    kit::NextButton nextOnce;
    eng::Sprite* progressBottom = nullptr;
    eng::ProgressBar* rubBar = nullptr;
    eng::Sprite *dragHintHand = nullptr, *tapHintHand = nullptr, *tipProbe = nullptr;
    eng::Sprite *underbodyTarget = nullptr, *timerSprite = nullptr;
    eng::ParticleSystem *doneParticle = nullptr, *daddySprayParticle = nullptr, *dustBlowerParticle = nullptr;
    eng::ParticleSystem *cleanParticle = nullptr, *successParticle = nullptr;

private:
    // Set-up, in the order of the level's creation.
    void buildGarageAndSideView();
    void buildUnderbody();
    void buildHubAndSpringPopups();
    void buildTools();
    void buildButtonsBarHands();
    void registerInput();

    // Touch-begin and touch-move groups by job.
    void cornerButtonTaps();
    void sideViewTaps();
    void underbodyTaps();
    void hubTaps();
    void frameAndSpringTaps();
    void wheelTaps();
    void vacuumRub();
    void weldRub();
    void sprayRub();
    void hubScrewDrag(bool refit);
    void oilDrag();
    void glueDrag();
    void frameScrewDrag(bool tighten);
    void jackDrag();
    void axleScrewDrag(eng::Sprite* target, eng::Vec2 turnPoint, bool refit, int index);
    void partDrag(eng::Sprite* thumb, eng::Sprite* stand, eng::Sprite* part, eng::Vec2 at);
    void plateDrag(eng::Sprite* part);
    void newSpringDrag();
    void tyreDrag(eng::Sprite* tyre, eng::Sprite* hole, eng::Vec2 at);
    void wheelScrewDrag(eng::Sprite* hole, eng::Sprite* screw);
    bool wrenchDrag(eng::Sprite* screw, eng::Vec2 dropPoint);

    // Shared small effects.
    bool tapped(eng::Node* n) const;                   // n's box contains touchPoint
    bool takes(eng::Node* n) const;   // tapped, and the part shown and at rest: a pick takes it
    bool tapsOn(eng::Node* n) const;  // tapped, and the part shown: a tap acts on it
    bool probeHits(eng::Node* target) const;           // tipProbe's box meets target's box
    void probeAt(eng::Vec2 base, float dx, float dy, float factor);
    void take(eng::Node* picked);                      // busy, next step, drag hint away, sound, pickPoint
    void pickTool(eng::Sprite* thumb, eng::Sprite* use);
    void tapStep();                                    // busy, next step, tap hint away, sound
    void later(void (car_1_view::*fn)(float), float delay);
    void plateInAfter(float delay);
    void plateOutAfter(float delay);
    void tapHintAfter(float delay, int type);
    void dragHintAfter(eng::Node* carrier, float delay, int row);
    void rubBarIn();
    void rubBarOut();
    void startWorkLoop(const std::string& file);
    void stopWork();
    void screwdriverTurn(eng::Vec2 turnPoint);
    void toolReturn(eng::Sprite* use, eng::Sprite* thumb, float wait, std::function<void()> then = {});
    void screwTurnOut(eng::Sprite* fitted);
    void screwRemoval(eng::Sprite* fitted, eng::Sprite* loose, eng::Vec2 loosePoint);
    void screwAway(eng::Sprite* fitted, eng::Sprite* loose, float x);
    void screwRefit(eng::Sprite* loose, eng::Sprite* fitted);
    void partDrop(eng::Sprite* thumb, eng::Sprite* part, eng::Vec2 at);
    void tapAway(eng::Sprite* half);
    void flyBackSelf(eng::Sprite* s, int hintRow);
    void flyBackUse(eng::Sprite* use, eng::Sprite* thumb, int hintRow);
    void hubRingInTurn(bool visible);
    void frameRingInTurn(bool visible);
    eng::Sprite* frameRingOfScrewInTurn() const;  // nullptr once the four are done
};
