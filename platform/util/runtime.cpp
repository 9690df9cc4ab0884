/*
 * Keeps a process-wide log, two replaceable random sources and the event trace, each in a
 * function-local static made on first use. A warning or error passes from log() into the trace,
 * where add() stamps it with the director's clock, stores it and hands it to the echo. The random
 * functions ask an installed source first and fall back to their default.
 */
#include "platform/util/runtime.h"

#include <cstdio>
#include <cstdlib>

#include "platform/director/director.h"

namespace eng {

// --- log ------------------------------------------------------------------------------------
namespace {
std::vector<LogLine>& logStore() {
    static std::vector<LogLine> lines;
    return lines;
}
const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the four enumerators.
    return "?";
}
}  // namespace

void log(const std::string& tag, LogLevel level, const std::string& line) {
    logStore().push_back({tag, level, line});
    if (level == LogLevel::Warn || level == LogLevel::Error)
        Trace::instance().add("log", std::string(levelName(level)) + " " + tag + ": " + line);
}
const std::vector<LogLine>& logLines() { return logStore(); }
void clearLog() { logStore().clear(); }

// --- random ---------------------------------------------------------------------------------
namespace {
std::function<int()>& randSource() {
    static std::function<int()> src;
    return src;
}

// splitmix64: small, fast and the same on every platform, unlike the C library's generators.
constexpr uint64_t kArcDefaultSeed = 0x6761726167655f31ull;
struct SplitMix {
    uint64_t state = kArcDefaultSeed;
    // Any seed works, zero included, because the constant is added to the state before mixing. The
    // result is the upper half of the 64-bit mix.
    uint32_t next() {
        uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return uint32_t((z ^ (z >> 31)) >> 32);
    }
};
SplitMix& arcDefault() {
    static SplitMix g;
    return g;
}
std::function<uint32_t()>& arcSource() {
    static std::function<uint32_t()> src;
    return src;
}
}  // namespace

int rand() { return randSource() ? randSource()() : std::rand(); }
uint32_t arc4random() { return arcSource() ? arcSource()() : arcDefault().next(); }
// Dropping the installed source makes the seed take effect; otherwise rand() would go on calling
// that source.
void seedRand(unsigned seed) {
    randSource() = nullptr;
    std::srand(seed);
}
void setRandSource(std::function<int()> src) { randSource() = std::move(src); }
void seedArc4random(uint64_t seed) {
    arcSource() = nullptr;
    arcDefault().state = seed;
}
// Installing a real source leaves the default generator's state where it was, and it does not
// advance while that source answers.
void setArc4randomSource(std::function<uint32_t()> src) {
    if (!src) arcDefault().state = kArcDefaultSeed;
    arcSource() = std::move(src);
}

// --- trace ----------------------------------------------------------------------------------
Trace& Trace::instance() {
    static Trace t;
    return t;
}

void Trace::add(const std::string& kind, const std::string& text) {
    entries_.push_back({simNow(), kind, text});
    // The entry is stored before the echo runs, so an echo that reads entries() finds it last.
    if (echo_) echo_(entries_.back());
}

std::string formatTraceEntry(const TraceEntry& e) {
    char t[48];
    std::snprintf(t, sizeof t, "[t=%.3f] ", e.time);
    return t + e.kind + " " + e.text;
}

double simNow() { return Director::getInstance()->now(); }

}  // namespace eng
