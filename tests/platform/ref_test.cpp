/*
 * Checks reference counting through the number of live nodes. A new node is held by the
 * autorelease pool until it is drained; a node that nobody retained by then is freed. Each test
 * drains first, or counts just its own node's references.
 */
#include <gtest/gtest.h>

#include "platform/core/ref.h"
#include "platform/scene/node.h"

using namespace eng;

namespace {

// Its init does as it is told, to make creation fail on demand.
struct Probe : Node {
    bool ok = true;
    bool init(bool succeed) { return ok = succeed; }
    using Node::init;
};

TEST(Ref, PoolFreesWhatNobodyRetained) {
    drainAutoreleasePool();
    const long base = Node::liveCount();
    Node* kept = Node::create();
    Node::create();
    RefPtr<Node> held(Node::create());
    kept->retain();
    EXPECT_EQ(Node::liveCount(), base + 3);
    drainAutoreleasePool();
    EXPECT_EQ(Node::liveCount(), base + 2);
    EXPECT_EQ(kept->referenceCount(), 1u);
    EXPECT_EQ(held->referenceCount(), 1u);
    kept->release();
    held.reset();
    EXPECT_EQ(Node::liveCount(), base);
}

TEST(Ref, FailedInitDestroysTheObject) {
    drainAutoreleasePool();
    const long base = Node::liveCount();
    // No drain in between: a failed object is destroyed at once.
    EXPECT_EQ(createWithInit<Probe>(false), nullptr);
    EXPECT_EQ(Node::liveCount(), base);
    Probe* p = createWithInit<Probe>(true);
    ASSERT_NE(p, nullptr);
    drainAutoreleasePool();
    EXPECT_EQ(Node::liveCount(), base);
}

TEST(Ref, RefPtrCopiesAndMovesKeepOneRetainEach) {
    Node* n = Node::create();
    RefPtr<Node> a(n);
    {
        RefPtr<Node> b = a;
        RefPtr<Node> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(n->referenceCount(), 3u);  // pool + a + c
    }
    EXPECT_EQ(n->referenceCount(), 2u);
    drainAutoreleasePool();
    EXPECT_EQ(n->referenceCount(), 1u);
}

}  // namespace
