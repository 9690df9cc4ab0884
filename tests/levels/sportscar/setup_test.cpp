// Creation, intro, corner buttons and input of the sports-car level.
#include <algorithm>
#include <set>
#include <sstream>

#include "app/entry.h"
#include "app/game_state.h"
#include "tests/support/sim_play.h"
#include "tests/levels/sportscar/sports_car_fixture.h"

using namespace eng;
using namespace sportscar_test;
using testing_support::runFor;
using testing_support::tap;

namespace {

TEST_F(SportsCarTest, CreationReportsItsScreenAndWaitsForTheCar) {
    open();
    auto named = FakeHost::instance().callsNamed("Screen_View_Name");
    ASSERT_EQ(named.size(), 1u);
    ASSERT_EQ(named[0].args.size(), 1u);
    EXPECT_EQ(std::get<std::string>(named[0].args[0]), "SportsCarView");
    EXPECT_EQ(level->getTag(), 1100);
    EXPECT_EQ(level->step, 0);
    EXPECT_EQ(level->nextButton->getPosition(), Vec2(157, 1200));
    // At the design size places are the design points and scales are 1 (the boy 0.8, the tyre boxes
    // and the welding probe 2).
    EXPECT_EQ(level->arrivingCar->getPosition(), Vec2(1500, 356));
    EXPECT_EQ(level->boy->getScaleX(), 0.8f);
    EXPECT_EQ(level->tyreBox[1]->getScaleX(), 2);
    EXPECT_EQ(level->weldingProbe->getScaleY(), 2);
    EXPECT_EQ(level->dent[2]->getPosition(), Vec2(368, 400));
    EXPECT_EQ(level->brushLayer[4]->getPosition(), Vec2(500, 439));
    EXPECT_EQ(level->tyrePanel->getScaleX(), 0);
    // Overlays wait fully transparent, the damaged parts hidden.
    EXPECT_EQ(level->coatingLayer->getOpacity(), 0);
    EXPECT_TRUE(level->coatingLayer->isVisible());
    EXPECT_FALSE(level->damagedPart[5]->isVisible());
}

TEST_F(SportsCarTest, TheDustbinFrontIsDrawnOverEverythingMadeSinceTheDustbin) {
    open();
    const auto& kids = level->getChildren();
    auto index = [&](Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    const long front = index(level->dustbinFront);
    for (Node* n : {(Node*)level->dustbin, (Node*)level->damagedPart[1], (Node*)level->airPumpThumb,
                    (Node*)level->wrapSheet[3], (Node*)level->newPartUse[5], (Node*)level->finalTouchUse})
        EXPECT_LT(index(n), front);
    // The fitted silencer stands far below the carried one.
    EXPECT_LT(index(level->fittedSilencer), index(level->newPartUse[5]));
    // The pump handle moves with the pump.
    EXPECT_EQ(level->pumpHandle->getParent(), level->airPump);
}

TEST_F(SportsCarTest, IntroTimeline) {
    open();
    runUntil(11.2);
    // The idling clip starts paused, is heard from 5 s and stops at 8 s.
    std::vector<std::pair<std::string, double>> idling;
    for (const auto& op : AudioEngine::instance().log())
        if (op.id == level->idlingId) idling.push_back({op.what, op.time - t0});
    ASSERT_EQ(idling.size(), 4u);
    EXPECT_EQ(idling[1].first, "pause");
    EXPECT_EQ(idling[2].first, "resume");
    EXPECT_NEAR(idling[2].second, 5, kFrame);
    EXPECT_EQ(idling[3].first, "stop");
    EXPECT_NEAR(idling[3].second, 8, kFrame);

    auto lamps = playTimes("light_on.mp3", t0);
    ASSERT_EQ(lamps.size(), 2u);
    EXPECT_NEAR(lamps[0], 3, kFrame);
    EXPECT_NEAR(lamps[1], 4, kFrame);
    auto walking = playTimes("walking.mp3", t0);
    ASSERT_EQ(walking.size(), 2u);
    EXPECT_NEAR(walking[0], 1, kFrame);
    EXPECT_NEAR(walking[1], 8.6, kFrame);
    EXPECT_EQ(activeCount("walking.mp3"), 0);
    auto popup = playTimes("pop_up_open.mp3", t0);
    ASSERT_EQ(popup.size(), 1u);
    EXPECT_NEAR(popup[0], 10.5, kFrame);

    // The whole car has been swapped for the car built of parts, the tyres have rolled in.
    EXPECT_FALSE(level->arrivingCar->isVisible());
    for (Node* n : {(Node*)level->carBody, (Node*)level->dent[1], (Node*)level->dent[3], (Node*)level->damagedPart[1],
                    (Node*)level->damagedPart[2], (Node*)level->damagedPart[3], (Node*)level->damagedPart[4],
                    (Node*)level->damagedPart[5]})
        EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(level->frontTyre->getPosition(), Vec2(268, 230));
    EXPECT_FLOAT_EQ(level->backTyre->getRotation(), -360);
    EXPECT_EQ(level->boy->getPosition(), Vec2(-500, 16));
    EXPECT_EQ(level->boy->getScaleX(), -0.8f);
    EXPECT_FLOAT_EQ(level->tyrePanel->getScaleX(), 1);
    // The first tap hint bounces on the panel.
    EXPECT_TRUE(level->tapHand[1]->isVisible());
    EXPECT_NEAR(level->tapHand[1]->getPositionX(), 341, 0.01);
}

TEST_F(SportsCarTest, OpeningTapWorksOnlyOnTheGrownPanelAndOnlyOnce) {
    open();
    runUntil(9.5);
    tap({279, 332});  // the panel has no size yet
    EXPECT_EQ(level->step, 0);
    EXPECT_EQ(level->tyreState, 0);
    runUntil(11.2);
    tap({279, 332});
    EXPECT_EQ(level->step, 1);
    EXPECT_EQ(level->tyreState, 1);
    EXPECT_FALSE(level->tapHand[1]->isVisible());
    tap({279, 332});  // a second tap changes nothing
    runFor(1);
    EXPECT_EQ(level->tyreState, 2);
    EXPECT_FLOAT_EQ(level->tyrePanel->getScaleX(), 0);
    runFor(0.6);
    EXPECT_EQ(level->airPumpThumb->getPosition(), Vec2(126, 67));
    EXPECT_EQ(playTimes("TZ_Full_Screen.mp3", t0).size(), 1u);
}

TEST_F(SportsCarTest, TapOnThePanelWhileItGrowsCancelsTheFirstTapHint) {
    open();
    runUntil(10.6);
    tap({279, 332});
    EXPECT_EQ(level->step, 1);
    runUntil(12);
    EXPECT_FALSE(level->tapHand[1]->isVisible());
}

TEST_F(SportsCarTest, MoreButtonGivesWayToTheGameButtonWhenMoreAppsAreOff) {
    struct Case { int fullAdCheck; Vec2 game, more; };
    for (const Case& c : {Case{0, {139, 709}, {2000, 2000}}, Case{1, {225, 706}, {139, 709}}}) {
        testing_support::freshEngine();
        FullAdCheck = c.fullAdCheck;
        open();
        FullAdCheck = 1 - c.fullAdCheck;  // read once, at creation
        runFor(1);
        EXPECT_EQ(level->gameButton->getPosition(), c.game) << c.fullAdCheck;
        EXPECT_EQ(level->moreButton->getPosition(), c.more) << c.fullAdCheck;
    }
    resetGameState();
}

TEST_F(SportsCarTest, CornerButtonsAndTheBackKey) {
    FullAdCheck = 1;
    open();
    runFor(1);
    tap({157, 767});  // the next button waits above the screen: no touch on screen reaches it
    EXPECT_EQ(LEVELNO, 0);
    tap({139, 709});
    EXPECT_EQ(FakeHost::instance().callsNamed("moreApps").size(), 1u);
    testing_support::keyRelease(int(KeyCode::Menu));
    runFor(kFrame);
    EXPECT_EQ(Director::getInstance()->getRunningScene()->screenName(), "Exit_PopUp_Ad_View");
    resetGameState();
}

TEST_F(SportsCarTest, ReplacingTheLevelFreesEveryNodeItMade) {
    Director::getInstance()->runWithScene(Scene::create());
    runFor(kFrame);
    const long before = Node::liveCount();
    open();
    // Play into the level so that sparkles, hints and the pumping timeline exist too.
    runUntil(11.2);
    tap({279, 332});
    runFor(1.6);
    testing_support::drag({126, 67}, {315, 198});
    tap({395, 188});
    runFor(1);
    Director::getInstance()->replaceScene(Scene::create());
    runFor(3 * kFrame);
    EXPECT_EQ(Node::liveCount(), before);
}

TEST_F(SportsCarTest, LeavingMidJobStopsEveryLoopingClip) {
    struct Case { int step; Vec2 slot; const char* sound; };
    for (const Case& c : {Case{0, {}, "walking.mp3"}, Case{7, {181, 108}, "towel.mp3"},
                          Case{12, {184, 107}, "polish.mp3"}}) {
        testing_support::freshEngine();
        if (c.step == 0) {
            open();
            runFor(1.5);  // the boy is walking in
        } else {
            openAtStep(c.step);
            testing_support::touchDown(c.slot);
            testing_support::touchMove(kCar);
        }
        ASSERT_EQ(activeCount(c.sound), 1) << c.sound;
        Director::getInstance()->replaceScene(Scene::create());
        runFor(3 * kFrame);
        EXPECT_EQ(activeCount(c.sound), 0) << c.sound;
        // Nor is the car's idling clip, paused until the car drives in, left behind.
        EXPECT_EQ(activeCount("truck-idling-03.mp3"), 0) << c.sound;
    }
}

// The whole level in the simulator, from the garage hub of vehicle 5 to the hub of vehicle 6, on
// the design surface and on a wide one, with every name it uses known to the asset tables.
TEST(SportsCarWalkthrough, PlaysToTheNextVehicleOnEverySurfaceAndMeetsNoUnknownAsset) {
    for (Size surface : {Size(1024, 768), Size(1920, 1080)}) {
        const auto run = testing_support::playWalkthrough("sportscar", 5, surface);
        EXPECT_EQ(run.status, 0) << surface.width << ": " << run.errors;
        EXPECT_NE(run.trace.find("scene Sports_Car"), std::string::npos);
        EXPECT_EQ(whichVehicle, 6);
        std::string unknown;
        for (const auto& name : Assets::instance().unknownNames()) unknown += " " + name;
        EXPECT_EQ(unknown, "") << surface.width;
        // Every looping clip the level started was stopped by its job before the level was left.
        std::set<std::string> looping;
        std::istringstream trace(run.trace);
        bool inLevel = false;
        for (std::string line; std::getline(trace, line) && line.find("scene Loading_Screen") == std::string::npos;) {
            inLevel |= line.find("scene Sports_Car") != std::string::npos;
            const size_t hash = line.find('#');
            if (!inLevel || line.find(" sound ") == std::string::npos || hash == std::string::npos) continue;
            const std::string id = line.substr(hash, line.find(' ', hash) - hash);
            if (line.find(" play ") != std::string::npos && line.ends_with(" loop")) looping.insert(id);
            if (line.find(" stop ") != std::string::npos) looping.erase(id);
        }
        EXPECT_LE(looping.size(), 1u) << surface.width;  // the background music may be restarted
        resetEngine();
        resetGameState();
    }
}

}  // namespace
