// The asset-table reader and the picture-header reader: any table text loads (bad lines skipped
// with a report), and every size and length the registry then gives is a usable number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/assets/assets.h"
#include "platform/util/runtime.h"

using eng::Assets;

namespace {

bool usable(float v) { return std::isfinite(v) && v >= 0 && v <= 1e6f; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Assets& assets = Assets::instance();
    assets.loadTableText(text, "fuzz.txt");
    // Ask for every word and every line of the input as a name.
    std::istringstream words(text), lines(text);
    auto ask = [&](const std::string& name) {
        const eng::Size s = assets.pictureSize(name);
        FUZZ_CHECK(usable(s.width) && usable(s.height));
        const double secs = assets.soundLength(name);
        FUZZ_CHECK(std::isfinite(secs) && secs >= 0 && secs <= 1e6);
        assets.skeletonAnimations(name);
    };
    for (std::string w; words >> w;) ask(w);
    for (std::string l; std::getline(lines, l);) ask(l);

    if (auto s = Assets::imageSize(text)) FUZZ_CHECK(s->width >= 1 && s->height >= 1 && usable(s->width) && usable(s->height));
    // Nothing kept from one input to the next (libFuzzer also checks for leaks when it is).
    assets.reset();
    eng::clearLog();
    eng::Trace::instance().clear();
    return 0;
}
