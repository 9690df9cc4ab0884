/*
 * Finds the walkthrough scripts on disk, turns each one's first line into simulator options, and
 * plays a script on request. The folder scan runs once, on the first call of walkthroughs, and the
 * sorted list is kept for the life of the process. Lookups by vehicle search that list, so
 * references to its entries stay valid.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "bench/support/bench_support.h"
#include "sim/the_game.h"

namespace bench {

namespace {

std::vector<Walkthrough> findWalkthroughs() {
    namespace fs = std::filesystem;
    std::vector<Walkthrough> out;
    for (const auto& dir : fs::directory_iterator(fs::path(GARAGE_SOURCE_DIR) / "tests" / "levels")) {
        const fs::path script = dir.path() / "walkthrough.sim";
        std::ifstream in(script);
        std::string first;
        // A folder without a readable, non-empty script is passed over, not treated as an error.
        if (!in || !std::getline(in, first)) continue;
        const std::string tag = "# sim-args:";
        std::vector<std::string> args;
        // Without the tag on the first line the argument list stays empty, and parseArgs still
        // runs on it.
        if (first.rfind(tag, 0) == 0) {
            std::istringstream words(first.substr(tag.size()));
            for (std::string w; words >> w;) args.push_back(w);
        }
        Walkthrough w;
        w.level = dir.path().filename().string();
        std::string error;
        // Bad flags stop the whole run, so no benchmark measures a wrongly configured game.
        if (!sim::parseArgs(args, w.options, error)) {
            std::fprintf(stderr, "bench: %s: %s\n", script.c_str(), error.c_str());
            std::abort();
        }
        w.options.script = script.string();
        out.push_back(std::move(w));
    }
    // Directory order is unspecified; sorting gives the vehicle order that callers are promised.
    std::sort(out.begin(), out.end(),
              [](const Walkthrough& a, const Walkthrough& b) { return a.options.vehicle < b.options.vehicle; });
    return out;
}

}  // namespace

const std::vector<Walkthrough>& walkthroughs() {
    static const std::vector<Walkthrough> all = findWalkthroughs();
    return all;
}

const Walkthrough& walkthroughOf(int vehicle) {
    for (const Walkthrough& w : walkthroughs())
        if (w.options.vehicle == vehicle) return w;
    std::fprintf(stderr, "bench: no walkthrough starts at the hub of vehicle %d\n", vehicle);
    std::abort();
}

int play(const sim::Options& opts) {
    // Both streams are local and dropped on return, so nothing is printed, not even on failure.
    std::ostringstream out, err;
    return sim::run(opts, sim::theGame(), out, err);
}

}  // namespace bench
