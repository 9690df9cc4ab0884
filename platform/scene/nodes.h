// Node kinds: scene, layer, sprite, label, bar progress, particle system, skeletal animation and
// frame animation data.
#pragma once
#include <string>
#include <vector>

#include "platform/scene/node.h"

namespace eng {

// Content size = window size, anchor (0.5, 0.5), ignores its anchor for its position.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    std::string pictureName() const override { return "<scene>"; }
    // Class name of the screen it shows (the trace and the simulator's "expect scene" read it).
    // A screen's scene factory sets it; default "Scene".
    void setScreenName(const std::string& n) { screenName_ = n; }
    const std::string& screenName() const { return screenName_; }

protected:
    std::string screenName_ = "Scene";
};

// Content size = window size; ignores its anchor for its position (the anchor only sets the centre
// of scaling).
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

// A layer filled with one colour (popup dimmers).
class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color4 c);
    static ColorLayer* create(Color4 c, float w, float h);
    bool init(Color4 c, float w, float h);
    std::string pictureName() const override { return "<color>"; }
    using Layer::init;
};

class Sprite : public Node {
public:
    // Content size is the picture's size from the asset registry; an unknown name is reported and
    // gives the registry's default size. Never returns null.
    static Sprite* create(const std::string& file);
    static Sprite* create();  // empty sprite, zero size
    bool init(const std::string& file);
    bool init() override { return init(std::string()); }
    // Texture change by file name: the content size becomes the new picture's.
    void setTexture(const std::string& file);
    const std::string& getFile() const { return file_; }
    std::string pictureName() const override { return file_; }

private:
    std::string file_;
};

enum class TextAlign { Left, Center, Right };

class Label : public Node {
public:
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize);
    bool init(const std::string& text, const std::string& fontFile, float fontSize);
    using Node::init;
    void setString(const std::string& s);
    const std::string& getString() const { return text_; }
    const std::string& getFontFile() const { return font_; }
    float getFontSize() const { return fontSize_; }
    void setAlignment(TextAlign a) { align_ = a; }
    TextAlign getAlignment() const { return align_; }
    void setTextColor(Color4 c) { textColor_ = c; }
    Color4 getTextColor() const { return textColor_; }
    void enableShadow(Color4 c, Size offset) { shadow_ = true; shadowColor_ = c; shadowOffset_ = offset; }
    bool hasShadow() const { return shadow_; }
    Size getShadowOffset() const { return shadowOffset_; }
    std::string pictureName() const override { return "label:" + text_; }

private:
    std::string text_, font_;
    float fontSize_ = 0;
    TextAlign align_ = TextAlign::Left;
    Color4 textColor_, shadowColor_;
    bool shadow_ = false;
    Size shadowOffset_;
};

// A picture revealed in part: bar type (or radial), midpoint and bar change rate; percentage 0..100
// stored as a float. Bounding box and content size are those of the full picture.
class ProgressBar : public Node {
public:
    enum class Type { Radial, Bar };
    static ProgressBar* create(Sprite* picture);
    bool init(Sprite* picture);
    using Node::init;
    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 r) { changeRate_ = r; }
    Vec2 getBarChangeRate() const { return changeRate_; }
    void setPercentage(float p) { percentage_ = p; }
    float getPercentage() const { return percentage_; }
    Sprite* getSprite() const { return sprite_.get(); }
    std::string pictureName() const override;

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    Vec2 midpoint_{0.5f, 0.5f}, changeRate_{1, 1};
    float percentage_ = 0;
};

// Particle effect loaded from a file and kept as data; it draws nothing and has zero content size.
class ParticleSystem : public Node {
public:
    static ParticleSystem* create(const std::string& file);
    bool init(const std::string& file);
    using Node::init;
    const std::string& getFile() const { return file_; }
    void setDuration(float d) { duration_ = d; }
    float getDuration() const { return duration_; }  // -1: emits forever
    void setStartColor(Color4F c) { startColor_ = c; }
    Color4F getStartColor() const { return startColor_; }
    void setStartColorVar(Color4F c) { startColorVar_ = c; }
    Color4F getStartColorVar() const { return startColorVar_; }
    void setEndColor(Color4F c) { endColor_ = c; }
    Color4F getEndColor() const { return endColor_; }
    void setEndColorVar(Color4F c) { endColorVar_ = c; }
    Color4F getEndColorVar() const { return endColorVar_; }
    void setAutoRemoveOnFinish(bool v) { autoRemove_ = v; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void resetSystem();  // starts emitting again
    void stopSystem();
    bool isEmitting() const { return active_; }
    int resetCount() const { return resets_; }
    std::string pictureName() const override { return "particle:" + file_; }

private:
    std::string file_;
    float duration_ = -1;
    Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
    bool autoRemove_ = false, active_ = true;
    int resets_ = 0;
};

// Skeletal animation from a skeleton file and an atlas. The animation names a skeleton knows come
// from the asset registry; an unknown name does nothing.
class SkeletonNode : public Node {
public:
    static SkeletonNode* create(const std::string& skeletonFile, const std::string& atlasFile, float scale = 1);
    bool init(const std::string& skeletonFile, const std::string& atlasFile, float scale);
    using Node::init;
    void setTimeScale(float t) { timeScale_ = t; }
    float getTimeScale() const { return timeScale_; }
    float getLoadScale() const { return loadScale_; }
    // Returns false (and changes nothing) for an unknown animation name.
    bool setAnimation(int track, const std::string& name, bool loop);
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void setToSetupPose();
    void clearTracks();
    // Name of the animation on the track, "" when none; and whether it loops.
    std::string currentAnimation(int track) const;
    bool currentLoops(int track) const;
    const std::string& getSkeletonFile() const { return skeleton_; }
    std::string pictureName() const override;

private:
    struct Track { std::string name; bool loop = false; };
    std::string skeleton_, atlas_;
    float loadScale_ = 1, timeScale_ = 1;
    std::vector<Track> tracks_;
};

// Frames from separate picture files with a delay per frame; loops = 1 plays once, n plays n
// times, -1 forever. Run with the animate() action; the sprite keeps its last frame.
class FrameAnimation : public Ref {
public:
    static FrameAnimation* create();
    static FrameAnimation* create(const std::vector<std::string>& files, float delayPerFrame, int loops = 1);
    void addFrame(const std::string& file) { frames_.push_back(file); }
    void setDelayPerFrame(float d) { delay_ = d; }
    float getDelayPerFrame() const { return delay_; }
    void setLoops(int n) { loops_ = n; }
    int getLoops() const { return loops_; }
    const std::vector<std::string>& frames() const { return frames_; }

private:
    std::vector<std::string> frames_;
    float delay_ = 0;
    int loops_ = 1;
};

}  // namespace eng
