// The drawing surface and its design resolution. Conversions run in double precision so that a
// design point sent to the surface and read back lands where it started on every surface; on a
// 1024x768 surface with the 1024x768 design every conversion is exact.
#include <algorithm>

#include "platform/director/director.h"
#include "platform/input/dispatcher.h"

namespace eng {
namespace {

GLContextAttrs& attrs() {
    static GLContextAttrs a;
    return a;
}

struct Fit {
    double sx, sy;    // pixels per design unit
    double ox, oy;    // pixel offset of the design origin (left, bottom)
};

Fit fitOf(Size surface, Size design, bool hasDesign, FitPolicy policy) {
    if (!hasDesign || design.width <= 0 || design.height <= 0 || surface.width <= 0 || surface.height <= 0)
        return {1, 1, 0, 0};
    double sx = double(surface.width) / design.width, sy = double(surface.height) / design.height;
    if (policy == FitPolicy::ShowAll) sx = sy = std::min(sx, sy);
    if (policy == FitPolicy::NoBorder) sx = sy = std::max(sx, sy);
    return {sx, sy, (surface.width - design.width * sx) / 2, (surface.height - design.height * sy) / 2};
}

}  // namespace

GLView* GLView::create(const std::string& name, Size surfacePixels) {
    auto* v = new GLView();
    v->name_ = name;
    v->surface_ = surfacePixels;
    v->autorelease();
    return v;
}

void GLView::setDesignResolution(Size design, FitPolicy policy) {
    design_ = design;
    policy_ = policy;
    hasDesign_ = true;
}

Size GLView::getWindowSize() const { return hasDesign_ ? design_ : surface_; }

Vec2 GLView::getVisibleOrigin() const {
    // Only the cropping policy hides part of the design area.
    if (!hasDesign_ || policy_ != FitPolicy::NoBorder) return Vec2();
    const Fit f = fitOf(surface_, design_, hasDesign_, policy_);
    return Vec2(float(-f.ox / f.sx), float(-f.oy / f.sy));
}

float GLView::getScaleX() const { return float(fitOf(surface_, design_, hasDesign_, policy_).sx); }
float GLView::getScaleY() const { return float(fitOf(surface_, design_, hasDesign_, policy_).sy); }

Vec2 GLView::viewToGL(Vec2 pixels) const {
    const Fit f = fitOf(surface_, design_, hasDesign_, policy_);
    const double x = (double(pixels.x) - f.ox) / f.sx;
    const double y = (double(surface_.height) - double(pixels.y) - f.oy) / f.sy;
    return Vec2(float(x), float(y));
}

Vec2 GLView::glToView(Vec2 gl) const {
    const Fit f = fitOf(surface_, design_, hasDesign_, policy_);
    const double x = double(gl.x) * f.sx + f.ox;
    const double y = double(surface_.height) - (double(gl.y) * f.sy + f.oy);
    return Vec2(float(x), float(y));
}

Rect GLView::nodeBoxToScreenPixels(const Node* n) const {
    if (!n) return Rect();
    const Size c = n->getContentSize();
    const Rect box = n->nodeToWorldTransform().applyToRect(Rect(0, 0, c.width, c.height));
    // Single precision, as the host's callers expect: left = (x - w/2) * sX,
    // top = (designH - y - h/2) * sY, with (x, y) the box centre.
    const float sx = getScaleX(), sy = getScaleY();
    const float designH = getWindowSize().height;
    return Rect(box.minX() * sx, (designH - box.maxY()) * sy, box.size.width * sx, box.size.height * sy);
}

void GLView::setContextAttrs(const GLContextAttrs& a) { attrs() = a; }
GLContextAttrs GLView::contextAttrs() { return attrs(); }

void GLView::touchBegan(int id, Vec2 pixels) { queueTouchEvent(InputKind::TouchBegan, id, viewToGL(pixels)); }
void GLView::touchMoved(int id, Vec2 pixels) { queueTouchEvent(InputKind::TouchMoved, id, viewToGL(pixels)); }
void GLView::touchEnded(int id, Vec2 pixels) { queueTouchEvent(InputKind::TouchEnded, id, viewToGL(pixels)); }
void GLView::touchCancelled(int id, Vec2 pixels) {
    queueTouchEvent(InputKind::TouchCancelled, id, viewToGL(pixels));
}
void GLView::keyReleased(int keyCode) { queueKeyRelease(keyCode); }

}  // namespace eng
