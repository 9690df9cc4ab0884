// The hint follower on a small level of its own: the faults it has to get past, without the rest
// of a real level around them.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/engine.h"
#include "sim/runner.h"
#include "sim/script.h"
#include "tests/monkey/follower.h"
#include "tests/support/engine_fixture.h"

namespace {

using eng::Vec2;

bool over(const eng::Node* a, const eng::Node* b) { return a->getBoundingBox().intersects(b->getBoundingBox()); }

eng::Sprite* picture(eng::Node* parent, const char* file, Vec2 at, float w, float h) {
    eng::Sprite* s = eng::Sprite::create(file);
    s->setContentSize(eng::Size(w, h));
    s->setPosition(at);
    parent->addChild(s);
    return s;
}

// A drag hint brings the first tool from its place to a box; then a second tool comes far from
// there (slides in, or shows at its place) while only ring markers show where it goes, with no
// hand: the way the ice-cream van's spray comes for its three spots.
class NewToolWhileOnlyRingsShow : public testing_support::EngineTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        const bool slides = GetParam();
        EngineTest::SetUp();
        scene = eng::Scene::create();
        scene->setScreenName("Toy_Level");
        picture(scene, "Garage_Bg_van.png", Vec2(512, 384), 1024, 768);
        box = picture(scene, "Stand_van.png", Vec2(800, 400), 110, 200);
        first = picture(scene, "air_pump_thumb_van.png", Vec2(150, 120), 60, 60);
        second = picture(scene, "water_spray_thumb_van.png", slides ? Vec2(-200, 560) : Vec2(600, 560), 50, 50);
        second->setVisible(slides);
        dirt = picture(scene, "dust__van.png", Vec2(300, 400), 120, 80);
        ring = picture(scene, "Indicator_brellan_brellan.png", Vec2(300, 400), 50, 50);
        ring->setVisible(false);
        hand = picture(scene, "hand_pointer_van.png", Vec2(150, 120), 60, 60);
        hand->runAction(eng::repeatForever(eng::sequence(
            {eng::place(Vec2(150, 120)), eng::show(), eng::moveTo(1, Vec2(800, 400)), eng::hide(), eng::delay(1)})));
        auto* l = eng::TouchListener::create();
        l->onBegan = [this](eng::Touch* t) {
            for (eng::Sprite* tool : {first, second})
                if (tool->isVisible() && tool->getBoundingBox().containsPoint(t->getLocation())) held = tool;
            return true;
        };
        l->onMoved = [this](eng::Touch* t) {
            if (!held) return;
            held->setPosition(t->getLocation());
            if (held == first && over(first, box)) {
                first->setPosition(Vec2(150, 120));
                held = nullptr;
                hand->stopAllActions();
                hand->setVisible(false);
                second->runAction(eng::sequence({eng::delay(0.5f), GetParam() ? eng::moveTo(1, Vec2(600, 560)) : eng::show()}));
                ring->runAction(eng::sequence({eng::delay(1.5f), eng::show()}));
            } else if (held == second && ring->isVisible() && over(second, dirt)) {
                done = true;
            }
        };
        // A tool let go goes back to its place.
        l->onEnded = [this](eng::Touch*) {
            if (held == first) first->setPosition(Vec2(150, 120));
            if (held == second && !done) second->setPosition(Vec2(600, 560));
            held = nullptr;
        };
        scene->addTouchListener(l);
        eng::Director::getInstance()->runWithScene(scene);
    }

    eng::Scene* scene = nullptr;
    eng::Sprite *box = nullptr, *first = nullptr, *second = nullptr, *dirt = nullptr, *ring = nullptr,
                *hand = nullptr, *held = nullptr;
    bool done = false;
};

TEST_P(NewToolWhileOnlyRingsShow, TheFollowerBringsItToTheRings) {
    sim::Options opts;
    std::ostringstream err;
    sim::Player player(opts, "follower", err);
    std::string script;
    const monkey::FollowResult r = monkey::follow(
        "Toy_Level", {}, [this] { return !done; },
        [&](const std::string& line) {
            script += line + "\n";
            std::vector<sim::Command> cs;
            sim::ScriptError e;
            if (sim::parseScript(line, cs, e)) player.play(cs);
        });
    EXPECT_TRUE(done) << r.stuck << "\n" << script.substr(script.size() > 3000 ? script.size() - 3000 : 0);
    EXPECT_EQ(r.stuck, "");
}

INSTANTIATE_TEST_SUITE_P(SlidInOrShown, NewToolWhileOnlyRingsShow, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "SlidIn" : "ShownInPlace"; });

}  // namespace
