// garage-monkey RUNS EVENTS [SEED] [--out DIR] [--level N] [--run K] [--no-follow] [--from-arrival]: deep random
// play over every level (or one), in this process; --run K plays only run K of the series (as printed
// with a failing run), so that one run is played again without the ones before it. Each failing run's script is kept in DIR with its seed in
// its name and replays with the garage-sim flags of its first line.
// garage-monkey --fast RUNS [SEED] [--out DIR] [--level N] [--run K]: fast play, each run a level's
// walkthrough with its waits cut, then the hint follower (see monkey::Run::fast).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "tests/monkey/monkey.h"
#include "tests/support/levels.h"

namespace {

int usage() {
    std::cerr << "usage: garage-monkey RUNS EVENTS [SEED] [--out DIR] [--level N] [--run K] [--no-follow] "
                 "[--from-arrival]\n"
                 "       garage-monkey --fast RUNS [SEED] [--out DIR] [--level N] [--run K]\n";
    return 2;
}

bool number(const char* s, unsigned long long& out) {
    char* end = nullptr;
    out = std::strtoull(s, &end, 10);
    return *s && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    // The replay line names the garage-sim built beside this program, so it runs as printed.
    const std::string sim = (std::filesystem::path(argv[0]).parent_path() / "garage-sim").string();
    std::vector<std::string> pos;
    std::string out = "monkey-failures";
    int only = 0;
    long onlyRun = -1;
    bool follow = true, fromArrival = false, fast = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--level" && i + 1 < argc) {
            only = std::atoi(argv[++i]);
            if (only < 1 || only > 10) return usage();
        } else if (a == "--run" && i + 1 < argc) {
            unsigned long long k = 0;
            if (!number(argv[++i], k)) return usage();
            onlyRun = long(k);
        } else if (a == "--fast") {
            fast = true;
        } else if (a == "--from-arrival") {
            fromArrival = true;
        } else if (a == "--no-follow") {
            follow = false;
        } else if (!a.empty() && a[0] != '-') {
            pos.push_back(a);
        } else {
            return usage();
        }
    }
    unsigned long long runs = 0, events = 0, seed = 1;
    if (fast) {
        // RUNS [SEED]: no random events.
        if (pos.empty() || pos.size() > 2 || !number(pos[0].c_str(), runs) ||
            (pos.size() == 2 && !number(pos[1].c_str(), seed)) || fromArrival || !follow)
            return usage();
    } else if (pos.size() < 2 || pos.size() > 3 || !number(pos[0].c_str(), runs) || !number(pos[1].c_str(), events) ||
               (pos.size() == 3 && !number(pos[2].c_str(), seed))) {
        return usage();
    }
    std::filesystem::create_directories(out);

    std::map<std::string, long> leftFor;
    long played = 0, eventCount = 0, finished = 0, leftEarly = 0, expectFailed = 0, faults = 0, stuck = 0, rescued = 0;
    for (unsigned long long i = 0; i < runs; ++i) {
        if (onlyRun >= 0 && i != (unsigned long long)onlyRun) continue;
        monkey::Run run;
        run.vehicle = only ? only : int(i % 10) + 1;
        run.seed = seed * 1000003ULL + i;
        run.events = int(events);
        run.follow = follow;
        run.fromArrival = fromArrival;
        run.fast = fast;
        const std::string name = std::string(testing_support::levelOf(run.vehicle).folder) + "-" + std::to_string(run.seed);
        run.scratch = out + "/" + name;
        const monkey::Result r = monkey::play(run);
        ++played;
        eventCount += r.events;
        finished += r.finished;
        rescued += r.rescued;
        leftEarly += r.leftEarly;
        if (r.leftEarly) ++leftFor[r.leftFor];
        expectFailed += r.status == 1;
        if (!r.fault.empty() || !r.stuck.empty()) {
            faults += !r.fault.empty();
            stuck += !r.stuck.empty();
            std::cout << (r.fault.empty() ? "STUCK " : "FAULT ") << name << " (run " << i << "): " << (r.fault.empty() ? r.stuck : r.fault)
                      << "\n  replay: cp " << run.scratch << ".start.settings "
                      << run.scratch << ".settings && " << sim << " --script " << run.scratch << ".sim --vehicle "
                      << run.vehicle << " --settings " << run.scratch << ".settings\n";
        } else {
            for (const char* ext : {".sim", ".settings", ".start.settings", ".svg"}) std::filesystem::remove(run.scratch + ext);
        }
    }
    if (fast) {
        std::cout << "monkey --fast: " << played << " runs, " << finished << " finished (" << rescued
                  << " by the walkthrough's rest where the follower got stuck), " << faults << " faults\n";
        return faults ? 1 : 0;
    }
    std::cout << "monkey: " << played << " runs, " << eventCount << " random events, " << leftEarly
              << " left the level during random play (";
    for (const auto& [screen, n] : leftFor) std::cout << (screen == leftFor.begin()->first ? "" : ", ") << screen << " " << n;
    std::cout << "), " << expectFailed << " with a walkthrough expect not held, "
              << finished << " finished by the hint follower, " << stuck << " stuck, " << faults << " faults\n";
    return faults || stuck ? 1 : 0;
}
