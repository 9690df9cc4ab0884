/*
 * Checks how nodes turn local points into world points, sort and draw their children, enter and
 * leave the stage, and are freed. The geometry tests need no stage: they hold their nodes in a
 * RefPtr and drain the autorelease pool by hand. The NodeTest ones start from a running scene, so
 * a node added under it enters at once and its actions advance with runFrames, 60 frames to a
 * second. A node that leaves the tree but is looked at afterwards has to be held by the test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

using namespace eng;
using testing_support::runFrames;

namespace {

// The node comes back held just by the autorelease pool: the caller must put it in a RefPtr or add
// it to a parent before the pool is drained.
Node* box(float w, float h, Vec2 at, Vec2 anchor = {0.5f, 0.5f}) {
    Node* n = Node::create();
    n->setContentSize(Size(w, h));
    n->setAnchorPoint(anchor);
    n->setPosition(at);
    return n;
}

// Compares with a tolerance, because a turned box goes through float sines and cosines and rarely
// lands on whole numbers.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.origin.x, x, 1e-3);
    EXPECT_NEAR(r.origin.y, y, 1e-3);
    EXPECT_NEAR(r.size.width, w, 1e-3);
    EXPECT_NEAR(r.size.height, h, 1e-3);
}

// The box starts at position minus anchor times scaled size. For 40 x 20 at (100, 100) with a
// centre anchor that is (100 - 20, 100 - 10) = (80, 90); at scale 2 it is (100 - 40, 100 - 20) =
// (60, 80). A quarter turn swaps the sides: 20 x 40 from (90, 80). In the layer-style case the
// unscaled box runs from (100, 100) to (140, 120), and doubling it about its centre (120, 110)
// gives (80, 90) with size 80 x 40.
TEST(NodeGeometry, BoundingBoxInParentSpace) {
    struct Case {
        const char* what;
        // A plain function pointer is enough as long as the set-up lambdas capture nothing.
        void (*setup)(Node*);
        Rect expected;
    } cases[] = {
        {"centre anchor", [](Node*) {}, {80, 90, 40, 20}},
        {"corner anchor", [](Node* n) { n->setAnchorPoint({0, 0}); }, {100, 100, 40, 20}},
        {"scale about the anchor", [](Node* n) { n->setScale(2); }, {60, 80, 80, 40}},
        {"scale 0 is a point at the position", [](Node* n) { n->setScale(0); }, {100, 100, 0, 0}},
        {"mirrored x scale", [](Node* n) { n->setScale(-1, 1); }, {80, 90, 40, 20}},
        {"quarter turn", [](Node* n) { n->setRotation(90); }, {90, 80, 20, 40}},
        {"flip does not move the box", [](Node* n) { n->setFlippedX(true); }, {80, 90, 40, 20}},
        {"hidden and clear still count", [](Node* n) { n->setVisible(false); n->setOpacity(0); }, {80, 90, 40, 20}},
        {"layer-style: position is the bottom-left, anchor the scale centre",
         [](Node* n) { n->setIgnoreAnchorForPosition(true); n->setScale(2); }, {80, 90, 80, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<Node> n(box(40, 20, {100, 100}));
        c.setup(n.get());
        expectRect(n->getBoundingBox(), c.expected.origin.x, c.expected.origin.y, c.expected.size.width,
                   c.expected.size.height);
    }
    // The parent's own transform is not applied.
    RefPtr<Node> parent(box(10, 10, {500, 500}));
    parent->setScale(3);
    parent->setRotation(45);
    Node* child = box(40, 20, {100, 100});
    parent->addChild(child);
    expectRect(child->getBoundingBox(), 80, 90, 40, 20);
    // There is no engine fixture here, so the holds the pool took in create() are dropped by hand
    // and do not last into the next test.
    drainAutoreleasePool();
}

TEST(NodeGeometry, RotationIsClockwiseAndTheTwoAnglesSkew) {
    // With anchor and position both at the origin, a world point shows the rotation alone, with no
    // offset to subtract.
    RefPtr<Node> n(box(10, 10, {0, 0}, {0, 0}));
    n->setRotation(90);
    Vec2 p = n->convertToWorldSpace({10, 0});
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.y, -10, 1e-4);  // clockwise: +x goes to -y

    // Clears the quarter turn from both angles, so that the lean set next acts alone. The point
    // (0, 10) then goes to (10 sin 30, 10 cos 30) = (5, 8.66), while (10, 0) stays where it is.
    n->setRotation(0);
    n->setRotationX(30);  // only the y axis leans: a horizontal skew
    p = n->convertToWorldSpace({0, 10});
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.y, 10 * std::sqrt(3.0f) / 2, 1e-4);
    p = n->convertToWorldSpace({10, 0});
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    drainAutoreleasePool();
}

// Gives the tests a running scene. A node added below it is on the stage at once, without a frame
// in between.
class NodeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    // Not owned: the pointer is good while the director keeps the scene. Once a test has replaced
    // the scene and run frames, as the last one does, it must not be used.
    Scene* scene = nullptr;
};

TEST_F(NodeTest, TouchConvertsThroughASquashedLayer) {
    // The banner squash: a layer anchored at its bottom centre, scaled 0.9 in y, raised 50.
    Layer* layer = Layer::create();
    // The scale works about the anchor, so a bottom anchor keeps the layer's lower edge in place:
    // a local y becomes 50 + 0.9 y in the world.
    layer->setAnchorPoint({0.5f, 0});
    layer->setScaleY(0.9f);
    layer->setPosition(0, 50);
    scene->addChild(layer);
    Node* target = box(40, 40, {512, 300});
    layer->addChild(target);

    // This is local (520, 310), which lands at world y 50 + 279 = 329. The target covers y 280 to
    // 320 in the layer, so the local point hits it and the raw world point passes above.
    const Vec2 world(520, 50 + 0.9f * 310);
    const Vec2 local = layer->convertToNodeSpace(world);
    EXPECT_NEAR(local.x, 520, 1e-3);
    EXPECT_NEAR(local.y, 310, 1e-3);
    EXPECT_TRUE(target->getBoundingBox().containsPoint(local));
    // Unsquashed the same point would miss the target.
    EXPECT_FALSE(target->getBoundingBox().containsPoint(world));
    // Into the target's own space and back.
    const Vec2 inTarget = target->convertToNodeSpace(world);
    // The target's own space starts at its bottom-left corner, (492, 280) in the layer: 520 - 492
    // = 28 and 310 - 280 = 30.
    EXPECT_NEAR(inTarget.x, 28, 1e-3);
    EXPECT_NEAR(inTarget.y, 30, 1e-3);
    const Vec2 again = target->convertToWorldSpace(inTarget);
    EXPECT_NEAR(again.x, world.x, 1e-3);
    EXPECT_NEAR(again.y, world.y, 1e-3);
}

// Equal z keeps the order of arrival, and setting a z counts as a new arrival. That is why a,
// added before b, stands after it once both have z 0.
TEST_F(NodeTest, ChildrenSortByLocalZThenArrival) {
    Node* parent = Node::create();
    scene->addChild(parent);
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b);
    parent->addChild(c, -1);
    parent->addChild(d, 1, 42);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{c, b, a, d}));
    EXPECT_EQ(parent->getChildByTag(42), d);
    a->setLocalZOrder(0);  // joins b's z, after it
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{c, b, a, d}));
    b->setLocalZOrder(2);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{c, a, d, b}));
}

// A child with negative z is drawn with its whole subtree before its parent, the others after it.
// That walk gives the order for equal global z; a different global z then overrides it.
TEST_F(NodeTest, DrawOrderPutsNegativeChildrenFirstThenSortsByGlobalZ) {
    Node* p = Node::create();
    scene->addChild(p);
    Node* under = Node::create();
    Node* underChild = Node::create();
    Node* over1 = Node::create();
    Node* over2 = Node::create();
    p->addChild(over1);
    p->addChild(under, -1);
    p->addChild(over2);
    under->addChild(underChild);
    std::vector<Node*> seen;
    Node::visitInDrawOrder(p, [&](Node* n) { seen.push_back(n); });
    EXPECT_EQ(seen, (std::vector<Node*>{under, underChild, p, over1, over2}));

    // over1 now moves behind over2 although it was added first. underChild, p and over2 keep
    // global z 0 and so their order from the walk.
    over1->setGlobalZOrder(1);
    under->setGlobalZOrder(-1);
    seen.clear();
    Node::visitInDrawOrder(p, [&](Node* n) { seen.push_back(n); });
    EXPECT_EQ(seen, (std::vector<Node*>{under, underChild, p, over2, over1}));
}

// Notes when a node enters and leaves. The line is written after the base call on entering and
// before it on leaving; as the base passes the call on to the children, children are logged first
// on the way in and the parent first on the way out.
struct Lifecycle : Node {
    // Borrowed, and used without a null check: it must be set before the node enters the stage and
    // must live until the node has left it.
    std::vector<std::string>* log = nullptr;
    std::string name;
    void onEnter() override {
        Node::onEnter();
        log->push_back("enter " + name);
    }
    void onExit() override {
        log->push_back("exit " + name);
        Node::onExit();
    }
};

Lifecycle* lifecycle(std::vector<std::string>& log, const std::string& name) {
    auto* n = createWithInit<Lifecycle>();
    n->log = &log;
    n->name = name;
    return n;
}

TEST_F(NodeTest, EnterAndExitFollowTheStage) {
    std::vector<std::string> log;
    Lifecycle* parent = lifecycle(log, "parent");
    Lifecycle* child = lifecycle(log, "child");
    parent->addChild(child);
    // Having a parent is not enough: the parent is not on the stage yet.
    EXPECT_FALSE(child->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"enter child", "enter parent"}));
    log.clear();

    Lifecycle* late = lifecycle(log, "late");
    parent->addChild(late);
    EXPECT_TRUE(late->isRunning());
    // The scene's hold on the parent ends with the removal, so the test needs its own to look at
    // the nodes afterwards.
    RefPtr<Node> keep(parent);
    scene->removeChild(parent, false);
    EXPECT_FALSE(parent->isRunning());
    EXPECT_FALSE(late->isRunning());
    EXPECT_EQ(log, (std::vector<std::string>{"enter late", "exit parent", "exit child", "exit late"}));
}

TEST_F(NodeTest, RemovalWithCleanupStopsTheSubtreeWithoutItKeepsIt) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    // 60 units in 1 s is one unit a frame, so the position tells how many frames the action has
    // had. It reads 0 after 30 frames off the stage and 30 after 30 frames back on it.
    child->runAction(moveBy(1, Vec2(60, 0)));
    RefPtr<Node> keep(parent);

    scene->removeChild(parent, false);
    runFrames(30);
    EXPECT_EQ(child->getPositionX(), 0);  // off the stage: waits
    EXPECT_EQ(child->getNumberOfRunningActions(), 1);
    scene->addChild(parent);
    runFrames(30);
    EXPECT_FLOAT_EQ(child->getPositionX(), 30);

    // The cleanup reaches below the removed node: the action that ends here belongs to the child.
    scene->removeChild(parent, true);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0);
    EXPECT_EQ(parent->getParent(), nullptr);
}

// A refused call changes nothing: the node keeps its parent and no list grows. Taking an ancestor
// or the node itself as a child would close a loop, and walks up to the scene or down the tree
// would not end.
TEST_F(NodeTest, AddChildRefusesWhatWouldBreakTheTree) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    a->addChild(b);
    scene->addChild(b);     // already has a parent
    b->addChild(a);         // an ancestor
    b->addChild(b);         // itself
    a->addChild(nullptr);
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(a->getParent(), scene);
    EXPECT_EQ(b->getChildrenCount(), 0u);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(b->getScene(), scene);
}

TEST_F(NodeTest, ReplacedSceneFreesEveryNode) {
    // Lets a frame pass before counting, so nodes left over from the set-up do not raise the base.
    // The base includes the first scene.
    runFrames(1);
    const long base = Node::liveCount();
    Scene* next = Scene::create();
    Layer* layer = Layer::create();
    next->addChild(layer);
    for (int i = 0; i < 20; ++i) {
        Sprite* s = Sprite::create();
        layer->addChild(s, i % 3);
        s->addChild(Node::create());
        // The endless action and the 5 s timer are still pending when the scene goes. If either
        // kept its sprite alive, the live count would stay above the base.
        s->runAction(repeatForever(sequence({delay(0.1f), call([s] { s->setTag(1); })})));
        s->scheduleOnce([](float) {}, 5, "later");
    }
    Director::getInstance()->replaceScene(next);
    runFrames(10);
    EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
    Director::getInstance()->replaceScene(Scene::create());
    runFrames(2);
    EXPECT_EQ(Node::liveCount(), base);  // the first scene went as well, replaced by the last
}

}  // namespace
