/*
 * Checks what size, box and state the ready-made nodes take: scenes, layers, sprites, progress
 * bars, skeletons and particle systems. Before each test the fixture writes a small table and
 * loads it into Assets. Sprites then get their size from it by picture name, and skeletons the
 * animations they accept.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/engine_fixture.h"

using namespace eng;

namespace {

class NodesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const std::string path = testing_support::scratchPath("core_nodes_table.txt");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before loadTable reads it. Picture names hold spaces; the last two numbers of
        // a line are width and height.
        std::ofstream(path) << "picture plain box.png 40 20\n"
                               "picture wide bar.png 300 30\n"
                               "skeleton hero.json walk run\n";
        ASSERT_TRUE(Assets::instance().loadTable(path));
        std::remove(path.c_str());
    }
};

TEST_F(NodesTest, ScenesAndLayersFillTheWindowFromTheCorner) {
    // The casts give the list one element type. The boxes start at (0, 0) despite the centre
    // anchor, because these nodes are placed by their corner.
    for (Node* n : {static_cast<Node*>(Scene::create()), static_cast<Node*>(Layer::create()),
                    static_cast<Node*>(ColorLayer::create(Color4{0, 0, 0, 128}))}) {
        EXPECT_EQ(n->getContentSize(), Size(1024, 768));
        EXPECT_EQ(n->getAnchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(n->getBoundingBox(), Rect(0, 0, 1024, 768));
    }
    auto* dim = ColorLayer::create(Color4{10, 20, 30, 128}, 200, 100);
    EXPECT_EQ(dim->getContentSize(), Size(200, 100));
    EXPECT_EQ(dim->getOpacity(), 128);
}

TEST_F(NodesTest, SpriteTakesThePictureSizeAlsoAfterATextureChange) {
    Sprite* s = Sprite::create("plain box.png");
    EXPECT_EQ(s->getContentSize(), Size(40, 20));
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    s->setTexture("wide bar.png");
    EXPECT_EQ(s->getContentSize(), Size(300, 30));
    EXPECT_EQ(s->pictureName(), "wide bar.png");

    // An unknown picture still gives a usable sprite, with the default size, and its name is
    // noted. A sprite made without a picture has size zero.
    Sprite* unknown = Sprite::create("no such picture.png");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->getContentSize(), Size(Assets::kDefaultPicture, Assets::kDefaultPicture));
    EXPECT_EQ(Assets::instance().unknownNames().count("no such picture.png"), 1u);
    EXPECT_EQ(Sprite::create()->getContentSize(), Size());
}

// The percentage does not shrink the box: at 37.5 it is still 300 x 30, and centred on (150, 15)
// it starts at (0, 0).
TEST_F(NodesTest, ProgressBarKeepsTheFullPictureBox) {
    ProgressBar* bar = ProgressBar::create(Sprite::create("wide bar.png"));
    bar->setPosition(150, 15);
    bar->setPercentage(37.5f);
    EXPECT_EQ(bar->getPercentage(), 37.5f);
    EXPECT_EQ(bar->getBoundingBox(), Rect(0, 0, 300, 30));
    EXPECT_EQ(bar->pictureName(), "wide bar.png");
    EXPECT_EQ(ProgressBar::create(nullptr), nullptr);
}

TEST_F(NodesTest, SkeletonPlaysOnlyAnimationsItKnows) {
    SkeletonNode* hero = SkeletonNode::create("hero.json", "hero.atlas", 0.5f);
    EXPECT_TRUE(hero->setAnimation(1, "walk", true));
    // A refused animation leaves the track as it was, so "walk" goes on. A negative track is
    // refused even for a known name.
    EXPECT_FALSE(hero->setAnimation(1, "fly", false));
    EXPECT_EQ(hero->currentAnimation(1), "walk");
    EXPECT_TRUE(hero->currentLoops(1));
    EXPECT_EQ(hero->currentAnimation(0), "");
    EXPECT_FALSE(hero->setAnimation(-1, "walk", true));
    hero->setToSetupPose();
    hero->clearTracks();
    EXPECT_EQ(hero->currentAnimation(1), "");
    // Added to an empty track, the animation becomes the current one at once.
    EXPECT_TRUE(hero->addAnimation(1, "run", false));
    EXPECT_EQ(hero->currentAnimation(1), "run");
    EXPECT_EQ(hero->getLoadScale(), 0.5f);
}

TEST_F(NodesTest, ParticleSystemIsDataWithNoSize) {
    ParticleSystem* p = ParticleSystem::create("sparkle.plist");
    EXPECT_EQ(p->getContentSize(), Size());
    EXPECT_TRUE(p->isEmitting());
    p->stopSystem();
    EXPECT_FALSE(p->isEmitting());
    p->resetSystem();
    EXPECT_TRUE(p->isEmitting());
    // The start at creation is not counted, just the call to resetSystem.
    EXPECT_EQ(p->resetCount(), 1);
    p->setPosition(10, 10);
    EXPECT_EQ(p->getBoundingBox(), Rect(10, 10, 0, 0));
}

}  // namespace
