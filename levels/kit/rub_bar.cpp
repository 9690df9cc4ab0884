/*
 * Adds a rub step to a progress bar; the returned sum may exceed 100.
 */
#include "levels/kit/rub_bar.h"

#include "platform/scene/nodes.h"

namespace kit {

float addRub(eng::ProgressBar* bar, double step) {
    float p = rubStep(bar->getPercentage(), step);
    bar->setPercentage(p);
    return p;
}

}  // namespace kit
