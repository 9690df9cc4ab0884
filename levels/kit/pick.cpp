#include "levels/kit/pick.h"

#include "levels/kit/fly_back.h"
#include "platform/engine.h"

namespace kit {

bool shown(const eng::Node* n) {
    return n && eng::hiddenBy(n).empty() &&
           eng::boxOnSurface(eng::worldBox(n), eng::Director::getInstance()->surfaceInDesign());
}

bool atRestButForFlyBack(const eng::Node* n) {
    if (!n) return false;
    bool moving = false;
    n->visitRunningActions([&](eng::Action* top) {
        if (top->getTag() == kFlyBackTag) return;
        top->visitLeaves([&](eng::Action* leaf, bool, bool endless) {
            const auto k = leaf->kind();
            if (!endless && (k == eng::Action::Kind::Position || k == eng::Action::Kind::Rotation)) moving = true;
        });
    });
    return !moving;
}

bool takeable(const eng::Node* n) { return shown(n) && atRestButForFlyBack(n); }

bool takeable(const eng::Node* thumb, const eng::Node* flyingUse) {
    return takeable(thumb) || (flyingUse && isFlyingBack(flyingUse) && shown(flyingUse));
}

}  // namespace kit
