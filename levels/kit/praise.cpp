/*
 * Draws a clip index and plays that clip from a list the caller supplies; the count used for the
 * draw has to match the length of that list.
 */
#include "levels/kit/praise.h"

#include "levels/kit/sound.h"
#include "platform/util/runtime.h"

namespace kit {

const std::vector<std::string>& elevenPraiseVoices() {
    static const std::vector<std::string> voices = {
        "you_have_got_skills.mp3", "excellent.mp3", "beautiful.mp3", "wonderful.mp3",
        "great.mp3", "fantastic.mp3", "welldone.mp3", "amazing.mp3",
        "you_are_very_telented.mp3", "awesome.mp3", "perfect.mp3",
    };
    return voices;
}

int drawRand(int count) {
    // eng::rand() is never negative, so the remainder is in 0..count-1.
    return count > 0 ? eng::rand() % count : 0;
}

// The remainder is taken unsigned before the cast: 4294967295 % 8 gives 7, while casting first
// would give -1.
int drawArc4(uint32_t count) { return count > 0 ? int(eng::arc4random() % count) : 0; }

std::string playPraise(const std::vector<std::string>& voices, int r) {
    if (r < 0 || size_t(r) >= voices.size()) return std::string();
    playOnce(voices[size_t(r)]);
    return voices[size_t(r)];
}

}  // namespace kit
