/*
 * Thin calls into the audio engine; the returned ids are the only handle for stopping a clip
 * later.
 */
#include "levels/kit/sound.h"

#include "platform/action/actions.h"
#include "platform/audio/audio.h"

namespace kit {

int playOnce(const std::string& file) { return eng::AudioEngine::instance().play(file, false, 1.0f); }
int playLoop(const std::string& file) { return eng::AudioEngine::instance().play(file, true, 1.0f); }
void stopSound(int id) { eng::AudioEngine::instance().stop(id); }
void stopLoops(const std::vector<int>& ids) {
    auto& audio = eng::AudioEngine::instance();
    for (int id : ids)
        if (audio.isLoop(id)) audio.stop(id);
}
eng::Action* playAction(const std::string& file) {
    // The name is captured by value, because the action runs after this function has returned.
    return eng::call([file] { playOnce(file); });
}

}  // namespace kit
