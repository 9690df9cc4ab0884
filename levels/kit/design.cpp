/*
 * Reads the window size afresh on each call and keeps no state, so a result is only valid for the
 * size at that moment; a 2048 x 768 window gives fillX 2, fillY 1 and design 1.5.
 */
#include "levels/kit/design.h"

#include "platform/director/director.h"

namespace kit {

DesignScales designScales() {
    eng::Size w = eng::Director::getInstance()->getWinSize();
    DesignScales s;
    s.fillX = w.width / 1024.0f;
    s.fillY = w.height / 768.0f;
    s.design = (s.fillX + s.fillY) / 2.0f;
    return s;
}

eng::Vec2 designPoint(float x, float y) {
    eng::Size w = eng::Director::getInstance()->getWinSize();
    return eng::Vec2(x * w.width / 1024.0f, y * w.height / 768.0f);
}

}  // namespace kit
