/*
 * Wraps delayed calls so that a job finishing early cannot be disturbed by an older one's
 * leftovers. callAfter lives among the node's actions; the others are node timers and survive a
 * stop of those actions.
 */
#include "levels/kit/step_call.h"

#include "platform/action/actions.h"
#include "platform/scene/node.h"

namespace kit {

namespace {
// Each closing its own timer key: unscheduling one never drops another.
std::string closingKey() {
    static unsigned long n = 0;
    return "kit.closing." + std::to_string(++n);
}
}  // namespace

void scheduleStepCall(eng::Node* node, float delay, int step, std::function<void(int)> fn, const std::string& key) {
    node->scheduleOnce([step, fn = std::move(fn)](float) { fn(step); }, delay, key);
}

void callAfter(eng::Node* node, float delay, std::function<void()> fn) {
    node->runAction(eng::sequence({eng::delay(delay), eng::call(std::move(fn))}));
}

void closeIfStill(eng::Node* level, float delay, std::function<bool()> still, std::function<void()> fn) {
    level->scheduleOnce(
        [still = std::move(still), fn = std::move(fn)](float) {
            if (still()) fn();
        },
        delay, closingKey());
}

// `step` is read by reference when the timer fires, while `at` copies today's value: scheduled at
// 12 with the counter at 13 by then, fn is dropped. The counter must live as long as the timer.
void closeInStep(eng::Node* level, float delay, const int& step, std::function<void()> fn) {
    closeIfStill(level, delay, [&step, at = step] { return step == at; }, std::move(fn));
}

void HeldClosings::after(eng::Node* level, float delay, std::function<void()> fn) {
    ++pending_;
    level->scheduleOnce(
        [this, fn = std::move(fn)](float) {
            // Counted down before fn runs, so fn sees this closing as done and may schedule
            // another. The timer holds `this`, so the object must live until it fires.
            --pending_;
            fn();
        },
        delay, closingKey());
}

}  // namespace kit
