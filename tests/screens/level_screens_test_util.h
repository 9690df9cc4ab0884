// Shared by the tests of the two alternative level selects.
#pragma once
#include "tests/screens/shell_test_util.h"

namespace altselecttest {

// Looping sounds other than the music: one per garage hub that was built.
inline int loopsBesidesMusic() {
    auto& audio = eng::AudioEngine::instance();
    int n = 0;
    for (int id : audio.activeIds())
        if (id != soundbg && audio.isLoop(id)) ++n;
    return n;
}

}  // namespace altselecttest
