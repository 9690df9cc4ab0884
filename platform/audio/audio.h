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
        // "play", "pause", "resume", "stop", "pauseAll", "resumeAll", "stopAll", "preload", "finish",
        // and "effect" for a play of the effect player (one log keeps every sound start in order).
        // Calls that find no such sound are recorded too; they change nothing.
        std::string what;
        int id;              // -1 for the *All ops and preload
        std::string file;
        bool loop;
        float volume;
    };
    const std::vector<Op>& log() const { return log_; }
    // Forgets the log (a long run's record); the sounds play on.
    void clearLog() { log_.clear(); }

    // Engine side: called once per frame with the frame's time in seconds.
    void update(double nowSeconds);
    void reset();

private:
    friend class Engine;
    AudioEngine() = default;
    friend class EffectPlayer;
    struct Track {
        int id;
        std::string file;
        bool loop;
        float volume;
        AudioState state;
        double length;       // seconds of a one-shot
        double played;       // seconds played up to since
        double since;        // when it last started playing
    };
    Track* find(int id);
    const Track* find(int id) const;
    void record(const std::string& what, int id, const std::string& file = "", bool loop = false,
                float volume = 0);
    std::vector<Track> tracks_;  // ascending ids
    std::vector<Op> log_;
    int nextId_ = 0;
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
    friend class Engine;
    EffectPlayer() = default;
    std::vector<Op> log_;
};

}  // namespace eng
