#include "levels/kit/step_call.h"

#include "platform/action/actions.h"
#include "platform/scene/node.h"

namespace kit {

void scheduleStepCall(eng::Node* node, float delay, int step, std::function<void(int)> fn, const std::string& key) {
    node->scheduleOnce([step, fn = std::move(fn)](float) { fn(step); }, delay, key);
}

void callAfter(eng::Node* node, float delay, std::function<void()> fn) {
    node->runAction(eng::sequence({eng::delay(delay), eng::call(std::move(fn))}));
}

}  // namespace kit
