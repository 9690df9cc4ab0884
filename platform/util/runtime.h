// Log, random numbers and the trace of observable events.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

// --- log ------------------------------------------------------------------------------------
enum class LogLevel { Debug, Info, Warn, Error };
// Warnings and errors also go to the trace (kind "log").
void log(const std::string& tag, LogLevel level, const std::string& line);
struct LogLine { std::string tag; LogLevel level; std::string line; };
const std::vector<LogLine>& logLines();
void clearLog();

// --- random ---------------------------------------------------------------------------------
// The game's pseudo-random numbers: rand() is the standard library's, never seeded by the game;
// arc4random() defaults to a fixed-seed generator so the same inputs give the same run.
int rand();
uint32_t arc4random();
// Tests may seed or replace either source (nullptr restores the default). Seeding goes back to the
// default source.
void seedRand(unsigned seed);
void setRandSource(std::function<int()> src);
void seedArc4random(uint64_t seed);
// nullptr also puts the default generator back on its fixed seed, so a reset engine repeats runs.
void setArc4randomSource(std::function<uint32_t()> src);

// --- trace ----------------------------------------------------------------------------------
// One entry per observable event with the simulated time. Kinds: "scene", "host", "sound",
// "setting", "asset", "log".
struct TraceEntry { double time; std::string kind; std::string text; };
// "[t=12.350] scene Main_Screen"
std::string formatTraceEntry(const TraceEntry& e);
class Trace {
public:
    static Trace& instance();
    void add(const std::string& kind, const std::string& text);
    const std::vector<TraceEntry>& entries() const { return entries_; }
    void setEcho(std::function<void(const TraceEntry&)> fn) { echo_ = std::move(fn); }
    void clear() { entries_.clear(); }

private:
    Trace() = default;
    std::vector<TraceEntry> entries_;
    std::function<void(const TraceEntry&)> echo_;
};

// Simulated time in seconds (the director's frame clock), for records.
double simNow();

}  // namespace eng
