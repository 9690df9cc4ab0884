// Audio engine and simple effect player. Nothing sounds: every operation is recorded.
#pragma once
#include <string>
#include <vector>

namespace eng {

enum class AudioState { Unknown, Playing, Paused };

class AudioEngine {
public:
    static AudioEngine& instance();

    void preload(const std::string& file);
    // Ids are numbered from 0 in start order. A one-shot finishes after its length (the asset
    // registry's sound length); paused time does not count.
    int play(const std::string& file, bool loop = false, float volume = 1.0f);
    // Unknown, stopped or finished ids do nothing.
    void pause(int id);
    void resume(int id);
    void stop(int id);
    void pauseAll();
    void resumeAll();
    void stopAll();
    // False for an unknown, stopped, finished or non-looping id; true for a paused looping track.
    bool isLoop(int id) const;
    AudioState state(int id) const;
    std::string fileOf(int id) const;  // "" when unknown
    std::vector<int> activeIds() const;  // playing or paused, ascending

    struct Op {
        double time;         // simulated seconds
        std::string what;    // "play", "pause", "resume", "stop", "pauseAll", "resumeAll", "stopAll", "preload", "finish"
        int id;              // -1 for the *All ops and preload
        std::string file;
        bool loop;
        float volume;
    };
    const std::vector<Op>& log() const { return log_; }

    // Engine side: called once per frame with the frame's time in seconds.
    void update(double nowSeconds);
    void reset();

private:
    AudioEngine() = default;
    struct Track {
        int id;
        std::string file;
        bool loop;
        float volume;
        AudioState state;
        double remaining;  // seconds of a one-shot left to play
    };
    std::vector<Track> tracks_;
    std::vector<Op> log_;
    int nextId_ = 0;
    double lastUpdate_ = 0;
};

// The simple effect player beside the audio engine.
class EffectPlayer {
public:
    static EffectPlayer& instance();
    unsigned play(const std::string& file, float pitch = 1, float pan = 0, float gain = 1);
    struct Op { double time; std::string file; float pitch, pan, gain; };
    const std::vector<Op>& log() const { return log_; }
    void reset() { log_.clear(); }

private:
    EffectPlayer() = default;
    std::vector<Op> log_;
};

}  // namespace eng
