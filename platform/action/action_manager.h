// Steps the running actions of every node, once a frame.
//
// Nodes are stepped in the order in which they first got an action (a node keeps its place
// until it is destroyed or the actions are reset); each node's actions in the order they were
// started. An action started during frame k (by the director's frame count) first advances in
// frame k+1. Only nodes that are active (running and not paused) advance.
#pragma once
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
    static inline std::vector<Node*> order_;
    static inline bool stepping_ = false, orderDirty_ = false;
    static void compact(Node* node);
};

}  // namespace eng
