/*
 * Models playback as bookkeeping on the simulated clock. A started sound becomes a track stamped
 * with its start time; pausing banks the elapsed time, resuming stamps a new start, and the
 * per-frame update drops one-shots that have used up their length. Effects leave only log entries,
 * one in their own log and one in the engine's.
 */
#include "platform/audio/audio.h"

#include <algorithm>

#include "platform/assets/assets.h"
#include "platform/director/engine_owner.h"
#include "platform/util/runtime.h"

namespace eng {

namespace {
// A one-shot is over once this close to its length: frame times are sums of 1/60.
constexpr double kTimeSlack = 1e-9;

std::string quoted(const std::string& s) { return "\"" + s + "\""; }
}  // namespace

AudioEngine& AudioEngine::instance() { return Engine::instance().audio(); }

AudioEngine::Track* AudioEngine::find(int id) {
    // Binary search works because play() appends ever larger ids and erasing keeps the order.
    auto it = std::lower_bound(tracks_.begin(), tracks_.end(), id,
                               [](const Track& t, int v) { return t.id < v; });
    // The pointer goes into the vector, so use it before a track is added or erased.
    return it != tracks_.end() && it->id == id ? &*it : nullptr;
}
const AudioEngine::Track* AudioEngine::find(int id) const { return const_cast<AudioEngine*>(this)->find(id); }

void AudioEngine::record(const std::string& what, int id, const std::string& file, bool loop, float volume) {
    log_.push_back({simNow(), what, id, file, loop, volume});
}

void AudioEngine::preload(const std::string& file) {
    Assets::instance().soundLength(file);  // reports an unknown name
    record("preload", -1, file);
}

int AudioEngine::play(const std::string& file, bool loop, float volume) {
    const int id = nextId_++;
    const double now = simNow();
    tracks_.push_back({id, file, loop, volume, AudioState::Playing, Assets::instance().soundLength(file), 0, now});
    record("play", id, file, loop, volume);
    Trace::instance().add("sound", "play #" + std::to_string(id) + " " + quoted(file) + (loop ? " loop" : " once"));
    return id;
}

void AudioEngine::pause(int id) {
    record("pause", id);
    Track* t = find(id);
    // A second pause must stop here: since is still the old start, so the same span would be
    // counted twice.
    if (!t || t->state != AudioState::Playing) return;
    // Started at 2 s and paused at 5 s, played becomes 3. After a resume at 9 s, update at 10 s
    // sees 3 + (10 - 9) = 4 seconds.
    t->played += simNow() - t->since;
    t->state = AudioState::Paused;
    Trace::instance().add("sound", "pause #" + std::to_string(id));
}

void AudioEngine::resume(int id) {
    record("resume", id);
    Track* t = find(id);
    if (!t || t->state != AudioState::Paused) return;
    t->since = simNow();
    t->state = AudioState::Playing;
    Trace::instance().add("sound", "resume #" + std::to_string(id));
}

void AudioEngine::stop(int id) {
    record("stop", id);
    Track* t = find(id);
    if (!t) return;
    // Turns the pointer back into an iterator through its index.
    tracks_.erase(tracks_.begin() + (t - tracks_.data()));
    Trace::instance().add("sound", "stop #" + std::to_string(id));
}

void AudioEngine::pauseAll() {
    record("pauseAll", -1);
    const double now = simNow();
    for (Track& t : tracks_)
        if (t.state == AudioState::Playing) {
            t.played += now - t.since;
            t.state = AudioState::Paused;
        }
    Trace::instance().add("sound", "pauseAll");
}

void AudioEngine::resumeAll() {
    record("resumeAll", -1);
    const double now = simNow();
    for (Track& t : tracks_)
        if (t.state == AudioState::Paused) {
            t.since = now;
            t.state = AudioState::Playing;
        }
    Trace::instance().add("sound", "resumeAll");
}

void AudioEngine::stopAll() {
    record("stopAll", -1);
    // nextId_ is kept, so an id from before cannot match a later track.
    tracks_.clear();
    Trace::instance().add("sound", "stopAll");
}

bool AudioEngine::isLoop(int id) const {
    const Track* t = find(id);
    return t && t->loop;
}

AudioState AudioEngine::state(int id) const {
    const Track* t = find(id);
    return t ? t->state : AudioState::Unknown;
}

std::string AudioEngine::fileOf(int id) const {
    const Track* t = find(id);
    return t ? t->file : std::string();
}

std::vector<int> AudioEngine::activeIds() const {
    std::vector<int> ids;
    ids.reserve(tracks_.size());
    for (const Track& t : tracks_) ids.push_back(t.id);
    return ids;
}

void AudioEngine::update(double nowSeconds) {
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        // Loops and paused tracks stay until stopped; for a paused one, since is stale and must
        // not be read.
        if (!it->loop && it->state == AudioState::Playing &&
            it->played + (nowSeconds - it->since) >= it->length - kTimeSlack) {
            // Logged before the erase, which destroys the track's file name, and stamped with the
            // caller's time.
            log_.push_back({nowSeconds, "finish", it->id, it->file, false, it->volume});
            it = tracks_.erase(it);
        } else {
            ++it;
        }
    }
}

void AudioEngine::reset() {
    tracks_.clear();
    log_.clear();
    // Numbering restarts, so ids held from before a reset may match new tracks.
    nextId_ = 0;
}

EffectPlayer& EffectPlayer::instance() { return Engine::instance().effects(); }

unsigned EffectPlayer::play(const std::string& file, float pitch, float pan, float gain) {
    Assets::instance().soundLength(file);  // reports an unknown name
    const double now = simNow();
    log_.push_back({now, file, pitch, pan, gain});
    // No track is made, so pause, stop and activeIds never see an effect. Pitch and pan are kept
    // only in this player's log.
    AudioEngine::instance().record("effect", -1, file, false, gain);
    Trace::instance().add("sound", "effect " + quoted(file));
    // The log's new size serves as the id: 1 for the first effect, and again 1 after a reset.
    return unsigned(log_.size());
}

}  // namespace eng
