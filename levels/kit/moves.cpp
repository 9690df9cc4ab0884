/*
 * Keeps one move per purpose on a node by tag, and a table from layer to level label that the move
 * recorder reads through stepOf. A StepLabel adds its row when built and removes it when
 * destroyed, so it must not outlive what its step function reads.
 */
#include "levels/kit/moves.h"

#include <map>

#include "platform/engine.h"

namespace kit {

eng::Action* moveReplacing(eng::Node* node, int tag, eng::Action* move) {
    while (node->getActionByTag(tag)) node->stopActionByTag(tag);
    // A null move still stops the old one, so the call then serves as a plain cancel.
    if (!move) return nullptr;
    move->setTag(tag);
    return node->runAction(move);
}

eng::Action* together(eng::Action* action) {
    if (action) action->markTogether();
    return action;
}

namespace {

struct Label {
    std::string level;
    std::function<std::string()> step;
};
// Never destroyed: a level still alive when the engine shuts down at exit drops its label after
// the statics are gone.
std::map<const eng::Node*, Label>& labels() {
    static auto* all = new std::map<const eng::Node*, Label>;
    return *all;
}

}  // namespace

StepLabel::StepLabel(const eng::Node* layer, std::string level, std::function<std::string()> step) : layer_(layer) {
    labels()[layer] = {std::move(level), std::move(step)};
    eng::MoveRecorder::setWhere(stepOf);
}

// Wraps the number in a string function and hands over to the other constructor, so the table
// holds one kind of step.
StepLabel::StepLabel(const eng::Node* layer, std::string level, std::function<int()> step)
    : StepLabel(layer, std::move(level), [step = std::move(step)] { return std::to_string(step()); }) {}

StepLabel::~StepLabel() { labels().erase(layer_); }

// Climbs from the node itself through its parents; the nearest labelled one wins, and a label with
// an empty step function reads "?".
std::string stepOf(const eng::Node* node) {
    for (const eng::Node* n = node; n; n = n->getParent()) {
        auto it = labels().find(n);
        if (it != labels().end()) return it->second.level + " step " + (it->second.step ? it->second.step() : "?");
    }
    return "";
}

}  // namespace kit
