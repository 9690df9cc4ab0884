/*
 * Sets up the concrete node kinds and keeps their state as plain data; nothing here draws or moves
 * with time. The static create functions of the nodes go through createWithInit to an init that
 * fills the fields and picks the content size: the window for scenes and layers, the asset
 * registry for sprites, the text length for labels. Skeleton animation names are checked against
 * the registry, and the pictureName overrides turn the current state into a string.
 */
#include "platform/scene/nodes.h"

#include <algorithm>

#include "platform/assets/assets.h"
#include "platform/director/director.h"

namespace eng {

namespace {
// Scenes and layers fill the window; ignoring the anchor makes their position the bottom-left.
void fillWindow(Node* n) {
    // The window size is copied here, so nothing in this function follows a later change of the
    // window.
    n->setContentSize(Director::getInstance()->getWinSize());
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setIgnoreAnchorForPosition(true);
}
}  // namespace

Scene* Scene::create() { return createWithInit<Scene>(); }
bool Scene::init() {
    fillWindow(this);
    return true;
}

Layer* Layer::create() { return createWithInit<Layer>(); }
bool Layer::init() {
    fillWindow(this);
    return true;
}

ColorLayer* ColorLayer::create(Color4 c) {
    const Size win = Director::getInstance()->getWinSize();
    return create(c, win.width, win.height);
}
ColorLayer* ColorLayer::create(Color4 c, float w, float h) { return createWithInit<ColorLayer>(c, w, h); }
bool ColorLayer::init(Color4 c, float w, float h) {
    // Must come before setContentSize: it sets the window size, and called last it would overwrite
    // w and h.
    Layer::init();
    setContentSize(Size(w, h));
    setColor({c.r, c.g, c.b});
    // Color3 has no alpha, so the alpha goes into the node's opacity: a colour with a = 128 gives
    // opacity 128, and a later setOpacity replaces it.
    setOpacity(c.a);
    return true;
}

// --- Sprite ---------------------------------------------------------------------------------

Sprite* Sprite::create(const std::string& file) { return createWithInit<Sprite>(file); }
Sprite* Sprite::create() { return createWithInit<Sprite>(std::string()); }
bool Sprite::init(const std::string& file) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setTexture(file);
    return true;
}
void Sprite::setTexture(const std::string& file) {
    file_ = file;
    // An empty name skips the registry and gives the default Size. Position, scale and anchor are
    // left alone.
    setContentSize(file.empty() ? Size() : Assets::instance().pictureSize(file));
}

// --- Label ----------------------------------------------------------------------------------

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize) {
    return createWithInit<Label>(text, fontFile, fontSize);
}
bool Label::init(const std::string& text, const std::string& fontFile, float fontSize) {
    font_ = fontFile;
    // Has to be set before setString, which multiplies by it; at the initial 0 the box would have
    // no area.
    fontSize_ = fontSize;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    if (!fontFile.empty()) Assets::instance().noteFile(fontFile);
    setString(text);
    return true;
}
// Six ASCII characters at font size 20 give a box 0.6 * 20 * 6 = 72 wide and 1.2 * 20 = 24 high;
// an empty string gives 0 by 0.
void Label::setString(const std::string& s) {
    text_ = s;
    // No glyphs here: a rough box (0.6 em a character, one line) so that shots show the text's place.
    setContentSize(Size(0.6f * fontSize_ * float(s.size()), s.empty() ? 0 : 1.2f * fontSize_));
}

// --- ProgressBar ------------------------------------------------------------------------------

ProgressBar* ProgressBar::create(Sprite* picture) { return createWithInit<ProgressBar>(picture); }
bool ProgressBar::init(Sprite* picture) {
    // Without a picture init fails before it changes a field.
    if (!picture) return false;
    // Held through the RefPtr and not added as a child, so the picture does not turn up in
    // getChildren.
    sprite_ = picture;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Copied once: a later setTexture on the picture changes pictureName, which asks the sprite,
    // but not this size.
    setContentSize(picture->getContentSize());
    return true;
}
std::string ProgressBar::pictureName() const { return sprite_ ? sprite_->getFile() : std::string(); }

// --- ParticleSystem ---------------------------------------------------------------------------

ParticleSystem* ParticleSystem::create(const std::string& file) { return createWithInit<ParticleSystem>(file); }
bool ParticleSystem::init(const std::string& file) {
    file_ = file;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    Assets::instance().noteFile(file);
    return true;
}
// Counts calls, not starts: a system begins as emitting with a count of 0, and a reset while it
// still emits adds one too.
void ParticleSystem::resetSystem() {
    active_ = true;
    ++resets_;
}
void ParticleSystem::stopSystem() { active_ = false; }

// --- SkeletonNode -----------------------------------------------------------------------------

SkeletonNode* SkeletonNode::create(const std::string& skeletonFile, const std::string& atlasFile, float scale) {
    return createWithInit<SkeletonNode>(skeletonFile, atlasFile, scale);
}
bool SkeletonNode::init(const std::string& skeletonFile, const std::string& atlasFile, float scale) {
    skeleton_ = skeletonFile;
    atlas_ = atlasFile;
    loadScale_ = scale;
    Assets::instance().noteFile(atlasFile);
    return true;
}
// Checks the track and the name before it touches tracks_, so a refused call leaves the old
// animation. Setting track 1 on an empty list resizes it to 2 and leaves track 0 with an empty
// name, which counts as an empty track.
bool SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    if (track < 0) return false;
    const auto names = Assets::instance().skeletonAnimations(skeleton_);
    if (std::find(names.begin(), names.end(), name) == names.end()) return false;
    if (tracks_.size() <= size_t(track)) tracks_.resize(size_t(track) + 1);
    tracks_[size_t(track)] = {name, loop};
    return true;
}
// Nothing plays out in time here: a queued animation shows only on an empty track.
bool SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float /*delay*/) {
    // On an occupied track nothing changes, and the result only tells whether the skeleton knows
    // the name. A negative track reads as empty here and is then refused by setAnimation.
    if (!currentAnimation(track).empty()) {
        const auto names = Assets::instance().skeletonAnimations(skeleton_);
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    return setAnimation(track, name, loop);
}
void SkeletonNode::setToSetupPose() {}
void SkeletonNode::clearTracks() { tracks_.clear(); }
std::string SkeletonNode::currentAnimation(int track) const {
    return track >= 0 && size_t(track) < tracks_.size() ? tracks_[size_t(track)].name : std::string();
}
bool SkeletonNode::currentLoops(int track) const {
    return track >= 0 && size_t(track) < tracks_.size() && tracks_[size_t(track)].loop;
}
std::string SkeletonNode::pictureName() const {
    const std::string anim = currentAnimation(1).empty() ? currentAnimation(0) : currentAnimation(1);
    return "skeleton:" + skeleton_ + (anim.empty() ? "" : ":" + anim);
}

// --- FrameAnimation ---------------------------------------------------------------------------

FrameAnimation* FrameAnimation::create() {
    // The nothrow form gives null when memory runs out, which both create functions pass on. The
    // object is autoreleased, so a caller that keeps it must retain it.
    auto* a = new (std::nothrow) FrameAnimation();
    if (a) a->autorelease();
    return a;
}
FrameAnimation* FrameAnimation::create(const std::vector<std::string>& files, float delayPerFrame, int loops) {
    FrameAnimation* a = create();
    if (!a) return nullptr;
    a->frames_ = files;
    a->delay_ = delayPerFrame;
    a->loops_ = loops;
    return a;
}

}  // namespace eng
