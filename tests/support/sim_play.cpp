/*
 * Runs whole scripts through the simulator with its output captured in strings, and searches the
 * trace and the audio log afterwards. A script comes from a walkthrough file or is handed over as
 * text. A shortened walkthrough can be passed on as such text, to bring a level to a chosen point.
 */
#include "tests/support/sim_play.h"

#include <fstream>
#include <sstream>

#include "platform/audio/audio.h"
#include "sim/the_game.h"
#include "tests/support/levels.h"

namespace testing_support {

// The namespace qualifier is needed, as a bare call would call this wrapper again.
sim::Game theGame() { return sim::theGame(); }

SimResult playWalkthrough(const std::string& level, int vehicle, eng::Size surface) {
    sim::Options opts;
    opts.script = walkthroughPath(level);
    opts.vehicle = vehicle;
    opts.surface = surface;
    opts.trace = true;
    std::ostringstream out, err;
    SimResult r;
    r.status = sim::run(opts, theGame(), out, err);
    r.trace = out.str();
    r.errors = err.str();
    return r;
}

std::string walkthroughUntil(const std::string& level, const std::string& marker, int nth) {
    std::ifstream in(walkthroughPath(level));
    std::ostringstream out;
    for (std::string line; std::getline(in, line);) {
        // The search may match only at position 0, so this is a prefix test. The count drops on
        // matching lines alone: with nth = 2 the first match is kept and the second ends the copy,
        // itself left out.
        if (line.rfind(marker, 0) == 0 && --nth <= 0) break;
        out << line << "\n";
    }
    return out.str();
}

SimResult playScript(const std::string& script, int vehicle) {
    sim::Game game = theGame();
    // The text replaces the built-in script in a local copy of the game, and no script path is set
    // in the options.
    game.builtinScript = script;
    sim::Options opts;
    opts.vehicle = vehicle;
    std::ostringstream out, err;
    SimResult r;
    r.status = sim::run(opts, game, out, err);
    r.errors = err.str();
    return r;
}

std::string firstUnknownAsset(const std::string& trace) {
    const auto at = trace.find("asset unknown");
    if (at == std::string::npos) return std::string();
    // The result begins at the marker itself and stops before the newline. On a last line without
    // one, the oversized length is cut to the end of the text.
    return trace.substr(at, trace.find('\n', at) - at);
}

std::vector<double> playTimes(const std::string& file, double from) {
    std::vector<double> out;
    for (const auto& op : eng::AudioEngine::instance().log())
        if (op.what == "play" && op.file == file && op.time >= from) out.push_back(op.time - from);
    return out;
}

int activeCount(const std::string& file) {
    int n = 0;
    auto& audio = eng::AudioEngine::instance();
    // One file can be active under several ids at once, so each id is counted.
    for (int id : audio.activeIds())
        if (audio.fileOf(id) == file) ++n;
    return n;
}

}  // namespace testing_support
