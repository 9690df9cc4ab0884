// Played fast: a tool taken as it slides in, the next part tapped before the last job's closing ran.
#include <functional>

#include <gtest/gtest.h>

#include "tests/levels/autorickshaw/auto_fixture.h"
#include "tests/support/sim_play.h"

using namespace eng;
using namespace autorickshaw_test;
using testing_support::near;
using testing_support::runFor;
using testing_support::tap;
using testing_support::touchDown;
using testing_support::touchMove;
using testing_support::touchUp;

namespace {

class AutoFast : public AutoTest {
protected:
    void SetUp() override {
        AutoTest::SetUp();
        open();
        runFor(kFrame);
    }
};

// A tool is taken only once it has slid onto the plate: taken on the way, its slide went on under
// the finger and after the let-go, and it came to rest beside its slot.
TEST_F(AutoFast, AToolSlidingInIsTakenOnlyOnceOnItsSlotAndComesBackThere) {
    struct Case { int step, plateIn; Sprite* Auto::*tool; Vec2 slot; };
    const Case cases[] = {
        {10, 3, &Auto::pickDriver, {114, 43}},     {16, 7, &Auto::fixingPlate, {176, 66}},
        {22, 9, &Auto::newSpring, {176, 66}},      {24, 10, &Auto::hammer, {187, 67}},
        {32, 11, &Auto::weldingTool, {238, 98}},   {34, 12, &Auto::caulkingGun, {176, 64}},
        {40, 14, &Auto::newSwashPlate, {182, 58}}, {46, 15, &Auto::brushUse, {173, 66}},
        {49, 16, &Auto::waterBottle, {174, 120}},  {53, 20, &Auto::spray, {178, 108}},
        {56, 22, &Auto::paintGun, {712, 542}},     {67, 24, &Auto::newBulb, {183, 67}},
    };
    for (const Case& c : cases) {
        Sprite* tool = level->*c.tool;
        level->stepNo = c.step;
        level->toolIN(c.plateIn);
        runFor(0.45);  // overshooting its slot, on the screen
        touchDown(tool->getPosition());
        EXPECT_EQ(level->stepNo, c.step) << c.step;
        touchMove({600, 500});
        touchUp({600, 500});
        runFor(0.1);
        ASSERT_TRUE(near(tool->getPosition(), c.slot)) << c.step;
        // At rest it is taken, and let go it flies back onto its slot.
        touchDown(c.slot);
        EXPECT_EQ(level->stepNo, c.step + 1) << c.step;
        touchMove({600, 500});
        touchUp({600, 500});
        runFor(1);
        EXPECT_TRUE(near(tool->getPosition(), c.slot)) << c.step;
        EXPECT_EQ(level->stepNo, c.step) << c.step;
        level->toolOUT(8);
        runFor(1.5);
    }
}

// The next job's popup or plate in, tapped at once after a job: the last job's late popup closing
// or plate out must not take the new popup's backdrop and frame or the plate under the wrench.
TEST_F(AutoFast, ATapJustAfterAJobKeepsItsPopupAndPlateFromTheLastJobsClosing) {
    struct Case {
        const char* what;
        std::function<void()> ready;  // the scene and step just before the job's drag
        Vec2 from, to;                // the drag that ends the job
        double tapAfter;              // when the next part is tapped
        Vec2 next;                    // the next part
        int waits;                    // the step at which its tap is taken
        bool plate;                   // the next job's tool comes on the plate
        std::function<bool()> open;   // its popup is up
    };
    auto hammerReady = [this] {
        for (Sprite* s : {level->popupBack, level->popupFrame, level->clutchPlateBg, level->clutchPlateUp,
                          level->clutchPlateBack})
            s->setScale(1);
        level->toolIN(10);
        runFor(0.6);
        level->stepNo = 24;
    };
    auto popupUp = [this] { return level->popupBack->getScale() == 1 && level->popupFrame->getScale() == 1; };
    const Case cases[] = {
        {"hammer, pump at once",
         hammerReady,
         {187, 67}, {696, 472}, 0.1, {538, 382}, 26, true,
         [&] { return popupUp() && level->pumpOpen->getScale() == 1; }},
        {"hammer, pump within 2.5 s",
         hammerReady,
         {187, 67}, {696, 472}, 2.4, {538, 382}, 26, true,
         [&] { return popupUp() && level->pumpOpen->getScale() == 1; }},
        {"cap, rear light within 1.4 s",
         [this] {
             for (Node* n : {static_cast<Node*>(level->cylinderPopup), static_cast<Node*>(level->popupBack),
                             static_cast<Node*>(level->popupFrame)})
                 n->setScale(1);
             level->gasRemoveCap->setPosition({573, 148});
             level->gasRemoveCap->setVisible(true);
             for (int k = 1; k <= 2; ++k) level->rearLights[k]->setVisible(true);
             level->stepNo = 59;
         },
         {573, 148}, {352, 620}, 1.3, {942, 333}, 61, false,
         [&] { return popupUp() && level->lightPopup->getScale() == 1; }},
        {"new swash plate, door within 1 s",
         [this] {
             for (Sprite* s : {level->pumpOpen, level->pumpClosed, level->popupBack, level->popupFrame}) s->setScale(1);
             level->pumpDoor->setVisible(true);
             level->toolIN(14);
             runFor(0.6);
             level->stepNo = 40;
         },
         {182, 58}, {461, 358}, 0.5, {96, 396}, 42, true, [&] { return popupUp(); }},
    };
    for (const Case& c : cases) {
        c.ready();
        const int waiting = level->stepNo;
        touchDown(c.from);
        ASSERT_EQ(level->stepNo, waiting + 1) << c.what;
        touchMove(c.to);
        touchUp(c.to);
        const double done = now();
        runFor(c.tapAfter);
        // A child taps the next part until it opens.
        double opened = -1;
        while (opened < 0 && now() < done + 15) {
            const bool wanted = level->stepNo == c.waits;
            tap(c.next);
            if (wanted && level->stepNo != c.waits) opened = now();
            runFor(0.1);
        }
        ASSERT_GE(opened, 0) << c.what;
        // Every closing of the last job has run by now, and the new popup stays up.
        for (double t : {1.1, 2.6, 4.0, 6.0}) {
            runFor(opened + t - now());
            EXPECT_TRUE(c.open()) << c.what << " at " << now() - done;
            if (c.plate && t > 2.5) {
                EXPECT_TRUE(level->toolPlate->isVisible()) << c.what << " at " << now() - done;
                EXPECT_TRUE(near(level->toolPlate->getPosition(), {143, 63})) << c.what << " at " << now() - done;
            }
        }
        // Back to a clean scene for the next case.
        for (Node* n : std::initializer_list<Node*>{level->popupBack, level->popupFrame, level->pumpOpen, level->pumpClosed,
                                                    level->lightPopup, level->cylinderPopup, level->clutchPlateBg,
                                                    level->clutchPlateUp, level->clutchPlateBack}) {
            n->stopAllActions();
            n->setScale(0);
        }
        level->stopAllActions();
        level->toolOUT(8);
        runFor(2);
    }
}

}  // namespace

// A slide asked again before the last one ended replaces it: the tissue taken, let go and taken
// again at once brings the rub bar twice, and the bar ends on its place, not past it.
TEST_F(AutoFast, TheRubBarAskedAgainAtOnceEndsOnItsPlace) {
    level->toolIN(4);
    runFor(0.6);
    level->stepNo = 12;
    for (int pick = 0; pick < 2; ++pick) {
        touchDown({182, 104});
        ASSERT_EQ(level->stepNo, 13) << pick;
        touchUp({600, 500});
        runFor(0.2);
    }
    runFor(1);
    EXPECT_TRUE(near(level->rubBarFrame->getPosition(), {34, 385}));
}
