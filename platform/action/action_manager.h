// Steps the running actions of every node, once a frame.
//
// Nodes are stepped in the order in which they first got an action (a node keeps its place
// until it is destroyed or the actions are reset); each node's actions in the order they were
// started. An action started during frame k (by the director's frame count) first advances in
// frame k+1. Only nodes that are active (running and not paused) advance.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/action/actions.h"

namespace eng {

// The director calls this once per frame with kTicksPerFrame.
void advanceActions(Ticks dt);
// Stops every action of every node and forgets the node order.
void resetActions();

class ActionManager {
public:
    static void add(Node* node, Action* action);
    static void removeNode(Node* node);  // the node is going away
    static void stopAll(Node* node);
    static void stop(Node* node, Action* action);
    static bool stepping() { return stepping_; }
    static void advance(Ticks dt);
    static void reset();

private:
    friend class Node;
    // Every running action in stepping order, in one array: a node's actions sit together (its
    // run, from node->actionSlot_), runs in the order of the nodes' keys, so a frame walks it
    // straight through. Stopped or finished entries only become nullptr until the next frame
    // compacts the array.
    struct Entry {
        Node* node;
        Action* action;
        long startFrame;  // frame in which it was started: it first advances in a later frame
    };
    static inline std::vector<Entry> entries_, spare_;
    // Actions started on a node whose place is not at the end of the array: merged into place
    // when the next frame starts (they cannot step before then).
    struct Pending {
        Entry entry;
        unsigned long key;  // the node's place in the order
        size_t seq;         // the order of starting
    };
    static inline std::vector<Pending> pending_;
    // Keys are handed out in the order in which nodes first get an action; those below the floor
    // were handed out before the last reset and no longer count.
    static inline unsigned long nextKey_ = 1, keyFloor_ = 1, lastKey_ = 0;
    static inline bool stepping_ = false, dirty_ = false;
    static void compact();
    template <class Fn>  // fn(Entry&) for each entry of the node (pending ones last), by index
    static void forEachEntry(const Node* node, Fn fn);
};

}  // namespace eng
