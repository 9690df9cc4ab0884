// The hint follower on a small level of its own: the faults it has to get past, without the rest
// of a real level around them.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "platform/engine.h"
#include "sim/runner.h"
#include "sim/script.h"
#include "tests/monkey/follower.h"
#include "tests/support/engine_fixture.h"

namespace {

using eng::Vec2;

bool over(const eng::Node* a, const eng::Node* b) { return a->getBoundingBox().intersects(b->getBoundingBox()); }

// Follows the hints of the toy level until `done`; the end of the follower's script shows where it went.
void followUntil(const bool& done, const std::vector<std::pair<float, float>>& touches = {}) {
    sim::Options opts;
    std::ostringstream err;
    sim::Player player(opts, "follower", err);
    std::string script;
    const monkey::FollowResult r = monkey::follow(
        "Toy_Level", touches, [&] { return !done; },
        [&](const std::string& line) {
            script += line + "\n";
            std::vector<sim::Command> cs;
            sim::ScriptError e;
            if (sim::parseScript(line, cs, e)) player.play(cs);
        });
    EXPECT_TRUE(done) << r.stuck << "\n" << script.substr(script.size() > 3000 ? script.size() - 3000 : 0);
    EXPECT_EQ(r.stuck, "");
}

eng::Sprite* picture(eng::Node* parent, const char* file, Vec2 at, float w, float h) {
    eng::Sprite* s = eng::Sprite::create(file);
    s->setContentSize(eng::Size(w, h));
    s->setPosition(at);
    parent->addChild(s);
    return s;
}

// Two tools a finger carries, each back at its home when let go: the first, brought over `box`,
// calls `firstDone`; the second ends the level where `secondTakes` says.
struct ToyTools {
    eng::Sprite *first = nullptr, *second = nullptr, *box = nullptr, *held = nullptr;
    Vec2 firstHome, secondHome;
    bool done = false;

    void listen(eng::Scene* scene, std::function<void()> firstDone, std::function<bool()> secondTakes) {
        auto* l = eng::TouchListener::create();
        l->onBegan = [this](eng::Touch* t) {
            for (eng::Sprite* tool : {first, second})
                if (tool->isVisible() && tool->getBoundingBox().containsPoint(t->getLocation())) held = tool;
            return true;
        };
        l->onMoved = [this, firstDone, secondTakes](eng::Touch* t) {
            if (!held) return;
            held->setPosition(t->getLocation());
            if (held == first && over(first, box)) {
                first->setPosition(firstHome);
                held = nullptr;
                firstDone();
            } else if (held == second && secondTakes()) {
                done = true;
            }
        };
        l->onEnded = [this](eng::Touch*) {
            if (held == first) first->setPosition(firstHome);
            if (held == second && !done) second->setPosition(secondHome);
            held = nullptr;
        };
        scene->addTouchListener(l);
    }
};

// The toy level's scene on its backdrop, made the running one by runWithScene once filled.
eng::Scene* toyScene(const char* backdrop) {
    eng::Scene* scene = eng::Scene::create();
    scene->setScreenName("Toy_Level");
    picture(scene, backdrop, Vec2(512, 384), 1024, 768);
    return scene;
}

// A drag hint from `from` to `to`, round after round.
void dragHint(eng::Node* hand, Vec2 from, Vec2 to) {
    hand->runAction(eng::repeatForever(
        eng::sequence({eng::place(from), eng::show(), eng::moveTo(1, to), eng::hide(), eng::delay(1)})));
}

// A drag hint brings the first tool from its place to a box; then a second tool comes far from
// there (slides in, or shows at its place) while only ring markers show where it goes, with no
// hand: the way the ice-cream van's spray comes for its three spots.
class NewToolWhileOnlyRingsShow : public testing_support::EngineTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        const bool slides = GetParam();
        EngineTest::SetUp();
        eng::Scene* scene = toyScene("Garage_Bg_van.png");
        tools.box = picture(scene, "Stand_van.png", Vec2(800, 400), 110, 200);
        tools.firstHome = Vec2(150, 120);
        tools.first = picture(scene, "air_pump_thumb_van.png", tools.firstHome, 60, 60);
        tools.secondHome = Vec2(600, 560);
        tools.second = picture(scene, "water_spray_thumb_van.png", slides ? Vec2(-200, 560) : tools.secondHome, 50, 50);
        tools.second->setVisible(slides);
        eng::Sprite* dirt = picture(scene, "dust__van.png", Vec2(300, 400), 120, 80);
        eng::Sprite* ring = picture(scene, "Indicator_brellan_brellan.png", Vec2(300, 400), 50, 50);
        ring->setVisible(false);
        eng::Sprite* hand = picture(scene, "hand_pointer_van.png", Vec2(150, 120), 60, 60);
        dragHint(hand, Vec2(150, 120), Vec2(800, 400));
        tools.listen(
            scene,
            [this, hand, ring, slides] {
                hand->stopAllActions();
                hand->setVisible(false);
                tools.second->runAction(
                    eng::sequence({eng::delay(0.5f), slides ? eng::moveTo(1, tools.secondHome) : eng::show()}));
                ring->runAction(eng::sequence({eng::delay(1.5f), eng::show()}));
            },
            [this, ring, dirt] { return ring->isVisible() && over(tools.second, dirt); });
        eng::Director::getInstance()->runWithScene(scene);
    }

    ToyTools tools;
};

TEST_P(NewToolWhileOnlyRingsShow, TheFollowerBringsItToTheRings) { followUntil(tools.done); }

INSTANTIATE_TEST_SUITE_P(SlidInOrShown, NewToolWhileOnlyRingsShow, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SlidIn" : "ShownInPlace"; });

// A drag hint brings the first tool to a box; then no hand shows at all. The second tool waits on
// the plate: its pick shows ring markers on two spots, its let-go hides them, and it oils a spot only
// with its spout, the corner of its picture below and left of the finger (the bus's oil can).
class RingsOnlyWhileTheToolIsHeld : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Scene* scene = toyScene("Garage_Bg_van.png");
        picture(scene, "Tool_Plate_brellan.png", Vec2(176, 84), 260, 110);
        tools.box = picture(scene, "Stand_van.png", Vec2(800, 400), 110, 200);
        tools.firstHome = Vec2(850, 120);
        tools.first = picture(scene, "air_pump_thumb_van.png", tools.firstHome, 60, 60);
        tools.secondHome = Vec2(150, 90);
        tools.second = picture(scene, "oil_thumb_zintu.png", tools.secondHome, 60, 60);
        for (int i = 0; i < 2; ++i) {
            spot[i] = picture(scene, "wheel_screw_zintu.png", Vec2(300 + 250 * float(i), 450), 20, 20);
            ring[i] = picture(scene, "Indicator_use_zintu.png", spot[i]->getPosition(), 50, 50);
            ring[i]->setVisible(false);
        }
        eng::Sprite* hand = picture(scene, "hand_pointer_zintu.png", tools.firstHome, 60, 60);
        dragHint(hand, tools.firstHome, Vec2(800, 400));
        tools.listen(
            scene,
            [hand] {
                hand->stopAllActions();
                hand->setVisible(false);
            },
            [this] {
                const Vec2 spout = tools.second->getPosition() - Vec2(30, 30);
                for (int i = 0; i < 2; ++i)
                    if (ring[i]->isVisible() && spot[i]->getBoundingBox().containsPoint(spout)) {
                        spot[i]->setOpacity(100);
                        ring[i]->setScale(0);
                        oiled |= 1 << i;
                    }
                return oiled == 3;
            });
        // The rings show while the second tool is held (the spots still to oil) and go at its let-go.
        auto* l = eng::TouchListener::create();
        l->onBegan = [this](eng::Touch* t) {
            const bool second = tools.second->getBoundingBox().containsPoint(t->getLocation());
            for (eng::Sprite* r : ring) r->setVisible(second);
            return true;
        };
        l->onEnded = [this](eng::Touch*) {
            for (eng::Sprite* r : ring) r->setVisible(false);
        };
        scene->addTouchListener(l);
        eng::Director::getInstance()->runWithScene(scene);
    }

    ToyTools tools;
    eng::Sprite *spot[2] = {}, *ring[2] = {};
    int oiled = 0;
};

TEST_F(RingsOnlyWhileTheToolIsHeld, TheFollowerBringsTheToolsPointsToThem) { followUntil(tools.done); }

// A tap hand bounces on a screw that a tap leaves as it is: the screwdriver waiting on the tool
// plate, far from anything picked before, takes the screw out (the ambulance's battery screws).
struct TapHandCase {
    const char* name;
    bool toolBefore;  // a drag hint brought another tool to a box first
    bool slides;      // the screwdriver slides onto the plate once the hand shows, else waits there
};
void PrintTo(const TapHandCase& c, std::ostream* os) { *os << c.name; }

class ToolForATapHand : public testing_support::EngineTest, public ::testing::WithParamInterface<TapHandCase> {
protected:
    void SetUp() override {
        const TapHandCase c = GetParam();
        EngineTest::SetUp();
        eng::Scene* scene = toyScene("Garage_Bg_brellan.png");
        picture(scene, "Tool_Plate_brellan.png", Vec2(176, 84), 260, 110);
        tools.box = picture(scene, "Stand_brellan.png", Vec2(800, 400), 110, 200);
        tools.firstHome = Vec2(850, 120);
        tools.first = picture(scene, "Pilers_Button_brellan.png", tools.firstHome, 60, 60);
        tools.first->setVisible(c.toolBefore);
        tools.secondHome = Vec2(228, 89);
        tools.second = picture(scene, "Screwdriver_Button_brellan.png", c.slides ? Vec2(-200, 89) : tools.secondHome, 60, 60);
        eng::Sprite* screw = picture(scene, "Battery_Screw_brellan.png", Vec2(220, 548), 40, 40);
        hand = picture(scene, "hand_pointer_brellan.png", Vec2(850, 120), 68, 68);
        if (c.toolBefore)
            dragHint(hand, Vec2(850, 120), Vec2(800, 400));
        else
            tapHand();
        tools.listen(scene, [this] { tapHand(); }, [this, screw] { return tapping && over(tools.second, screw); });
        eng::Director::getInstance()->runWithScene(scene);
    }

    // The hand pulses on the screw, its point a little right of it.
    void tapHand() {
        tapping = true;
        hand->stopAllActions();
        hand->setPosition(Vec2(270, 547));
        hand->runAction(eng::repeatForever(eng::sequence({eng::show(), eng::scaleTo(0.4f, 0.8f), eng::scaleTo(0.4f, 1)})));
        if (GetParam().slides) tools.second->runAction(eng::sequence({eng::delay(0.5f), eng::moveTo(1, tools.secondHome)}));
    }

    ToyTools tools;
    eng::Sprite* hand = nullptr;
    bool tapping = false;
};

TEST_P(ToolForATapHand, TheFollowerBringsTheToolOnThePlate) { followUntil(tools.done); }

INSTANTIATE_TEST_SUITE_P(Cases, ToolForATapHand,
                         ::testing::Values(TapHandCase{"NothingPickedBefore", false, false},
                                           TapHandCase{"PickedBeforeThenSlidIn", true, true},
                                           TapHandCase{"PickedBeforeWaitingOnThePlate", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Three wires each joined by a spark carried from one end to the other, where no picture marks
// either end: a drag hint shows the first only, the other two wait without a hint (the fire
// truck's siren). The walkthrough's touches are the places a child would try.
class SparksWithoutAHint : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Scene* scene = toyScene("Garage_Bg_van.png");
        const Vec2 starts[3] = {{400, 300}, {620, 420}, {300, 470}}, ends[3] = {{560, 300}, {380, 430}, {720, 480}};
        for (int k = 0; k < 3; ++k) {
            start[k] = starts[k], end[k] = ends[k];
            broken[k] = picture(scene, "dust__van.png", (starts[k] + ends[k]) * 0.5f + Vec2(0, 40), 120, 20);
            touches.push_back({starts[k].x, starts[k].y});
            touches.push_back({ends[k].x, ends[k].y});
        }
        spark = picture(scene, "Stand_van.png", Vec2(2000, 2000), 12, 12);
        hand = picture(scene, "hand_pointer_van.png", start[0], 60, 60);
        dragHint(hand, start[0] + Vec2(30, -20), end[0] + Vec2(30, -20));
        auto* l = eng::TouchListener::create();
        l->onBegan = [this](eng::Touch* t) {
            for (int k = 0; k < 3; ++k)
                if (broken[k]->isVisible() && t->getLocation().distance(start[k]) < 16) {
                    held = k;
                    spark->setPosition(t->getLocation());
                }
            return true;
        };
        l->onMoved = [this](eng::Touch* t) {
            if (held < 0) return;
            spark->setPosition(t->getLocation());
            hand->stopAllActions();
            hand->setVisible(false);
            if (t->getLocation().distance(end[held]) < 16) {
                broken[held]->setVisible(false);
                spark->setPosition(Vec2(2000, 2000));
                held = -1;
                done = !broken[0]->isVisible() && !broken[1]->isVisible() && !broken[2]->isVisible();
            }
        };
        l->onEnded = [this](eng::Touch*) {
            spark->setPosition(Vec2(2000, 2000));
            held = -1;
        };
        scene->addTouchListener(l);
        eng::Director::getInstance()->runWithScene(scene);
    }

    Vec2 start[3], end[3];
    eng::Sprite *broken[3] = {}, *spark = nullptr, *hand = nullptr;
    std::vector<std::pair<float, float>> touches;
    int held = -1;
    bool done = false;
};

TEST_F(SparksWithoutAHint, TheFollowerCarriesTheNextFromTheWalkthroughsPlaces) { followUntil(done, touches); }

// After a drag hint, a part shows with no hand and no ring, and its place shows nothing (an
// invisible socket left of a wire's end on the same row): the ice-cream van's wire game.
class PartWhosePlaceShowsNothing : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Scene* scene = toyScene("Garage_Bg_van.png");
        tools.box = picture(scene, "Stand_van.png", Vec2(800, 300), 110, 200);
        tools.firstHome = Vec2(150, 120);
        tools.first = picture(scene, "air_pump_thumb_van.png", tools.firstHome, 60, 60);
        tools.secondHome = Vec2(640, 550);
        tools.second = picture(scene, "pink_wire_1_van.png", tools.secondHome, 100, 40);
        tools.second->setVisible(false);
        eng::Sprite* socket = picture(scene, "CloseSelected_van.png", Vec2(300, 550), 30, 30);
        socket->setVisible(false);
        eng::Sprite* hand = picture(scene, "hand_pointer_van.png", Vec2(150, 120), 60, 60);
        dragHint(hand, Vec2(150, 120), Vec2(800, 300));
        tools.listen(
            scene,
            [this, hand] {
                hand->stopAllActions();
                hand->setVisible(false);
                tools.first->setVisible(false);
                tools.second->setVisible(true);
            },
            [this, socket] { return over(tools.second, socket); });
        eng::Director::getInstance()->runWithScene(scene);
    }

    ToyTools tools;
};

TEST_F(PartWhosePlaceShowsNothing, TheFollowerPullsItAcrossToItsPlace) { followUntil(tools.done); }

}  // namespace
