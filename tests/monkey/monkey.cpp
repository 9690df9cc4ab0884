#include "tests/monkey/monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <vector>

#include "app/entry.h"
#include "app/game_state.h"
#include "platform/engine.h"
#include "screens/level_grid.h"
#include "sim/runner.h"
#include "sim/script.h"
#include "sim/shot.h"
#include "tests/monkey/follower.h"
#include "tests/support/levels.h"
#include "tests/support/sim_play.h"

namespace monkey {

namespace {

using eng::Vec2;
using testing_support::LevelInfo;

constexpr int kLoopCheckFrames = 70;  // after the level is left (a cross-fade takes 60)

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The command on one script line, if it holds one.
bool commandOf(const std::string& line, sim::Command& c) {
    std::vector<sim::Command> cs;
    sim::ScriptError err;
    if (!sim::parseScript(line, cs, err) || cs.size() != 1) return false;
    c = cs[0];
    return true;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

bool isExpect(const sim::Command& c) { return c.op >= sim::Op::ExpectScene && c.op <= sim::Op::ExpectSoundState; }

// A walkthrough line of the level played fast: a wait, or the time an expect may wait (`within S`),
// cut by a random factor (to nothing in about a third of them); an expect itself is left out (its
// timing no longer holds); anything else as it is. "" leaves the line out.
std::string fastLine(const std::string& line, const std::function<double(double, double)>& uniform) {
    sim::Command c;
    if (!commandOf(line, c)) return line;
    if (isExpect(c) && !c.within) return "";
    if (!isExpect(c) && c.op != sim::Op::Wait) return line;
    const double seconds = isExpect(c) ? *c.within : c.num[0];
    if (uniform(0, 1) < 0.35) return "";
    char buf[64];
    std::snprintf(buf, sizeof buf, "wait %.3f  # of %s", seconds * uniform(0, 1), num(seconds).c_str());
    return buf;
}

// A walkthrough line after the fast stretch, at the walkthrough's own pace: an expect, whose state
// may differ now, is played as the longest wait it allows.
std::string pacedLine(const std::string& line) {
    sim::Command c;
    if (!commandOf(line, c) || !isExpect(c)) return line;
    if (!c.within) return "";
    char buf[64];
    std::snprintf(buf, sizeof buf, "wait %.3f  # for an expect", *c.within);
    return buf;
}

// The moves started over another while the level was up, as a fault ("" when none).
template <class Up>
std::string movePairs(Up up) {
    std::string out;
    int n = 0;
    for (const auto& p : eng::MoveRecorder::pairs()) {
        if (!up(long(std::lround(p.seconds * 60)))) continue;
        if (++n <= 4)
            out += std::string(n > 1 ? "; " : "") + (p.picture.empty() ? "a node" : p.picture) + " at t=" +
                   num(p.seconds) + (p.where.empty() ? "" : " (" + p.where + ")");
    }
    if (!n) return "";
    return std::to_string(n) + " move" + (n > 1 ? "s" : "") + " started over another: " + out + (n > 4 ? "; ..." : "");
}

// Random events aimed at the points a walkthrough touches.
class Events {
public:
    Events(std::mt19937_64& rng, std::vector<Vec2> points) : rng_(rng), points_(std::move(points)) {
        if (points_.empty()) points_.push_back(Vec2(512, 384));
    }

    std::string next() {
        const int pick = int(uniform(0, 100));
        if (pick < 30) return "tap " + at(point());
        if (pick < 52) return drag();
        if (pick < 64) return "down " + at(point()) + "\nwiggle " + num(uniform(2, 30)) + " " + num(uniform(-8, 8)) +
                              " " + std::to_string(int(uniform(4, 40))) + "\nup " + at(last_);
        if (pick < 72) return "down " + at(point()) + "\nwait " + num(uniform(0.3, 3)) + "\nup " + at(last_);
        if (pick < 80) return twoFingers();
        if (pick < 90) return "wait " + num(uniform(0.1, 2.5));
        // The back key mostly as a child who changes their mind: the exit popup, then its No.
        if (pick < 91) return "key\nwait " + num(uniform(0.1, 1)) + "\ntap 600 278";
        if (pick < 92) return "key";
        if (pick < 95) {
            static const char* kinds[] = {"loaded", "failed", "earned"};
            return std::string("reward ") + kinds[int(uniform(0, 3)) % 3];
        }
        return "move " + at(point()) + "\nup " + at(last_);  // a stray move and release
    }

private:
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    Vec2 point() {
        const Vec2 p = points_[size_t(uniform(0, double(points_.size()))) % points_.size()];
        std::normal_distribution<double> jitter(0, 18);
        last_ = Vec2(float(p.x + jitter(rng_)), float(p.y + jitter(rng_)));
        return last_;
    }
    std::string at(Vec2 p) { return num(p.x) + " " + num(p.y); }
    std::string drag() {
        const Vec2 a = point(), b = point();
        return "drag " + at(a) + " " + at(b) + " " + std::to_string(int(uniform(1, 24)));
    }
    std::string twoFingers() {
        const Vec2 a = point();
        std::string s = "down " + at(a) + "\nfinger 2\n";
        s += uniform(0, 1) < 0.5 ? "tap " + at(point()) : drag();
        s += "\nfinger 1\nmoveto " + at(point()) + " " + std::to_string(int(uniform(1, 12))) + "\nup " + at(last_);
        return s;
    }
    std::mt19937_64& rng_;
    std::vector<Vec2> points_;
    Vec2 last_;
};

// Watches every frame: when the level is entered and left, and whether a looping sound it started
// still plays once it is gone.
class Watch {
public:
    explicit Watch(std::string scene) : scene_(std::move(scene)) {}

    void frame() {
        auto* d = eng::Director::getInstance();
        const auto& log = eng::AudioEngine::instance().log();
        eng::Scene* running = d->getRunningScene();
        eng::Scene* fading = d->getFadingOutScene();
        const std::string name = running ? running->screenName() : "";
        const bool up = name == scene_ || (fading && fading->screenName() == scene_) ||
                        (entered_ && !left_ && d->sceneStackDepth() > 1);
        if (!entered_ && name == scene_) {
            entered_ = true;
            enteredFrame_ = d->frameCount();
            entryLog_ = beforeLog_;
        }
        if (entered_ && !left_ && !up) {
            left_ = true;
            leftFrame_ = d->frameCount();
            leftLog_ = beforeLog_;
            leftFor_ = name;
        }
        if (left_ && !checked_ && d->frameCount() >= leftFrame_ + kLoopCheckFrames) {
            checked_ = true;
            checkLoops();
        }
        beforeLog_ = log.size();
    }

    bool inLevel() const { return !left_; }
    bool entered() const { return entered_; }
    bool left() const { return left_; }
    bool loopsChecked() const { return checked_; }
    const std::string& leftFor() const { return leftFor_; }
    const std::string& fault() const { return fault_; }
    // The frames the level was up: from its entry to its leaving (or now).
    bool upAt(long frame) const { return entered_ && frame >= enteredFrame_ && (!left_ || frame <= leftFrame_); }

private:
    void checkLoops() {
        auto& audio = eng::AudioEngine::instance();
        const auto& log = audio.log();
        std::map<int, size_t> startedAt;
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].what == "play" && !startedAt.count(log[i].id)) startedAt[log[i].id] = i;
        for (int id : audio.activeIds()) {
            if (!audio.isLoop(id) || id == soundbg) continue;
            auto it = startedAt.find(id);
            if (it == startedAt.end() || it->second < entryLog_ || it->second >= leftLog_) continue;
            fault_ = "the level's looping sound " + audio.fileOf(id) + " still plays after the level was left for " +
                     leftFor_;
            return;
        }
    }

    std::string scene_;
    bool entered_ = false, left_ = false, checked_ = false;
    size_t beforeLog_ = 0, entryLog_ = 0, leftLog_ = 0;
    long enteredFrame_ = 0, leftFrame_ = 0;
    std::string leftFor_, fault_;
};

}  // namespace

std::string simArgs(const Run& run) {
    return "# sim-args: --vehicle " + std::to_string(run.vehicle) + " --settings " + run.scratch + ".settings";
}

Result play(const Run& run) {
    Result result;
    const LevelInfo& level = testing_support::levelOf(run.vehicle);
    std::mt19937_64 rng(run.seed);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };

    // The settings the run starts from: some play counts, kept beside the script for its replay.
    std::map<std::string, int> counts;
    std::string store = "garage-settings 1\n";
    for (int v = 1; v <= levelgrid::kLevels; ++v)
        if (uniform(0, 1) < 0.5) {
            const std::string key = levelgrid::countKey(v);
            counts[key] = int(uniform(1, 60));
            store += key + "\tint\t" + std::to_string(counts[key]) + "\n";
        }
    std::ofstream(run.scratch + ".start.settings", std::ios::binary) << store;
    std::ofstream(run.scratch + ".settings", std::ios::binary) << store;

    // The walkthrough up to a random line past the hub, the points it touches, and its rest.
    const auto walk = lines(readFile(testing_support::walkthroughPath(level.folder)));
    std::vector<Vec2> points;
    size_t inLevelLine = 0;
    for (size_t i = 0; i < walk.size(); ++i) {
        sim::Command c;
        if (!commandOf(walk[i], c)) continue;
        if (c.op == sim::Op::ExpectScene && c.name == level.scene && !inLevelLine) inLevelLine = i + 1;
        if (!inLevelLine) continue;
        // The next button's place: random play is to stay in the level.
        if ((c.op == sim::Op::Tap) && std::hypot(c.num[0] - 963, c.num[1] - 703) < 60) continue;
        if (c.op == sim::Op::Tap || c.op == sim::Op::Down || c.op == sim::Op::Move || c.op == sim::Op::Up ||
            c.op == sim::Op::MoveTo || c.op == sim::Op::Drag)
            points.push_back(Vec2(float(c.num[0]), float(c.num[1])));
        if (c.op == sim::Op::Drag) points.push_back(Vec2(float(c.num[2]), float(c.num[3])));
    }
    size_t cut =
        run.fromArrival ? inLevelLine : inLevelLine + size_t(uniform(0, double(walk.size() - inLevelLine + 1)));
    if (!run.fromArrival && !run.upTo.empty()) {
        cut = size_t(std::find(walk.begin(), walk.end(), run.upTo) - walk.begin());
        if (cut == walk.size()) {
            result.fault = "the walkthrough has no line \"" + run.upTo + "\"";
            return result;
        }
    }
    if (run.fast && (uniform(0, 1) < 0.4 || run.wholeWalkthrough)) cut = walk.size();  // often the whole walkthrough
    const int eventCount = run.fast || run.fromArrival || !run.upTo.empty() ? 0 : run.events;
    std::string text = simArgs(run) + "\n# monkey: " + level.folder + " seed " + std::to_string(run.seed) + ", " +
                       (run.fast ? std::string("fast play") : std::to_string(run.events) + " events") +
                       "; settings before the run: " + run.scratch + ".start.settings (copy it to " + run.scratch +
                       ".settings to replay)\n";
    // Fast play cuts the waits of one stretch of the level: the whole of it in some runs, else a
    // stretch of 15 to 40 lines played in place, so the fast touches meet every job, not only the
    // first one the intro offers.
    size_t fastFrom = inLevelLine, fastTo = walk.size();
    if (run.fast && !run.wholeWalkthrough && uniform(0, 1) < 0.75) {
        const size_t end = std::min(cut, walk.size());
        fastFrom = inLevelLine + size_t(uniform(0, double(end > inLevelLine ? end - inLevelLine : 0)));
        fastTo = fastFrom + size_t(uniform(15, 41));
    }
    for (size_t i = 0; i < std::min(cut, walk.size()); ++i) {
        if (!run.fast || i < fastFrom) {
            text += walk[i] + "\n";
            continue;
        }
        const std::string line = i < fastTo ? fastLine(walk[i], uniform) : pacedLine(walk[i]);
        if (!line.empty()) text += line + "\n";
    }
    // What the recorder notes is checked in fast play alone.
    eng::MoveRecorder::enable(run.fast);
    auto save = [&] { std::ofstream(run.scratch + ".sim", std::ios::binary) << text; };
    save();

    // The game started as garage-sim starts it, at the vehicle's hub.
    resetGameState();
    sim::Options opts;
    opts.vehicle = run.vehicle;
    opts.settingsFile = run.scratch + ".settings";
    sim::Game game = testing_support::theGame();
    game.builtinScript = "";
    std::ostringstream out, err;
    if (sim::run(opts, game, out, err) != 0) {
        result.fault = "the game did not start: " + err.str();
        return result;
    }
    eng::drainAutoreleasePool();
    const long baseline = eng::Node::liveCount();

    Watch watch(level.scene);
    opts.afterFrame = [&](bool) { watch.frame(); };
    // One player for the whole run: a finger's point carries over from one line to the next, as
    // in the replay.
    sim::Player player(opts, run.scratch + ".sim", err);
    // Plays script text; 0, 1 for an expect not held, 2 for a line the monkey should not write.
    auto playText = [&](const std::string& lines) {
        std::vector<sim::Command> commands;
        sim::ScriptError bad;
        if (!sim::parseScript(lines, commands, bad)) {
            result.fault = "the monkey wrote a bad line: " + bad.message;
            return 2;
        }
        const int status = player.play(commands);
        if (status == 2) result.fault = "the simulator ended with status 2: " + err.str();
        return status;
    };
    result.status = playText(text);
    // Random events one at a time: a screen pushed over the level is mostly closed again, as a
    // child who changes their mind does, so that the play goes on deep inside the level.
    if (result.status == 0 && eventCount > 0) {
        text += "# random events\n";
        Events events(rng, points);
        for (int i = 0; i < eventCount && watch.inLevel() && result.fault.empty(); ++i) {
            eng::Scene* running = eng::Director::getInstance()->getRunningScene();
            const std::string on = running ? running->screenName() : "";
            std::string e = events.next();
            if (on == "Exit_PopUp_Ad_View" && uniform(0, 1) < 0.85) e = "tap 600 278";
            if (on == "PlayArea_NewScreen" && uniform(0, 1) < 0.85) e = "tap 974 709";
            text += e + "\n";
            save();
            playText(e);
            ++result.events;
        }
        if (watch.inLevel() && uniform(0, 1) < 0.3) {
            text += "# the rest of the walkthrough, its expects left out\n";
            std::string rest;
            for (size_t i = cut; i < walk.size(); ++i) {
                sim::Command c;
                if (commandOf(walk[i], c) && c.op >= sim::Op::ExpectScene && c.op <= sim::Op::ExpectSoundState) continue;
                rest += walk[i] + "\n";
            }
            text += rest;
            save();
            playText(rest);
        }
    }
    result.leftEarly = watch.left();
    result.leftFor = watch.leftFor();

    // The follower's moves join the script; waits of single frames are kept as one line.
    sim::Command oneFrame;
    commandOf("wait 0.016667", oneFrame);
    long pendingFrames = 0;
    auto flush = [&] {
        if (!pendingFrames) return;
        char buf[48];
        std::snprintf(buf, sizeof buf, "wait %.6f\n", double(pendingFrames) / 60.0);
        text += buf;
        pendingFrames = 0;
    };
    auto playLine = [&](const std::string& line) {
        if (line == "wait 0.016667") {
            player.play({oneFrame});
            ++pendingFrames;
            return;
        }
        flush();
        text += line + "\n";
        std::vector<sim::Command> cs;
        sim::ScriptError e;
        if (sim::parseScript(line, cs, e)) player.play(cs);
    };
    if (result.fault.empty() && run.follow && watch.entered() && watch.inLevel()) {
        text += "# the hint follower\n";
        std::vector<std::pair<float, float>> touches;
        for (Vec2 p : points) touches.emplace_back(p.x, p.y);
        FollowResult f = follow(level.scene, touches, [&] { return watch.inLevel(); }, playLine);
        flush();
        if (run.fast && !f.stuck.empty() && watch.inLevel() && cut < walk.size()) {
            // Where the follower cannot go on, the walkthrough's rest at its own pace.
            text += "# the follower: " + f.stuck + "\n# the rest of the walkthrough, its expects left out\n";
            for (size_t i = cut; i < walk.size() && watch.inLevel(); ++i) {
                sim::Command c;
                if (commandOf(walk[i], c) && isExpect(c)) continue;
                playLine(walk[i]);
            }
            for (int i = 0; i < 600 && watch.inLevel(); ++i) playLine("wait 0.016667");
            flush();
            if (watch.leftFor() == "Loading_Screen") {
                result.rescued = true;
                f.stuck.clear();
            }
        }
        // Left for another screen than the next vehicle's loading screen (a button pressed on the way).
        if (f.stuck.empty() && watch.leftFor() != "Loading_Screen") f.stuck = "the follower left the level for " + watch.leftFor();
        if (!f.stuck.empty()) {
            result.stuck = f.stuck + " (the screen then: " + run.scratch + ".svg)";
            std::string error;
            auto* d = eng::Director::getInstance();
            sim::writeShot(d->getRunningScene(), d->getWinSize(), run.scratch + ".svg", error);
        }
        result.finished = f.stuck.empty() && watch.leftFor() == "Loading_Screen";
    }
    if (run.fast && watch.left() && result.stuck.empty()) result.finished = watch.leftFor() == "Loading_Screen";
    // Out of the level the child's way if it is still up, then long enough for the sound check.
    if (watch.inLevel()) {
        playLine("key");
        playLine("wait 0.5");
        playLine("tap 496 278");
    }
    while (watch.left() && !watch.loopsChecked()) playLine("wait 0.016667");
    flush();
    save();
    result.script = text;
    if (result.fault.empty() && !watch.fault().empty()) result.fault = watch.fault();
    if (run.fast) {
        if (result.fault.empty() && !result.finished)
            result.fault = "the level was not finished" + (result.stuck.empty() ? std::string() : ": " + result.stuck);
        if (result.fault.empty()) result.fault = movePairs([&](long frame) { return watch.upAt(frame); });
        eng::MoveRecorder::enable(false);
    }

    // The nodes of every screen since are gone once the hub is opened again.
    openGarageForVehicle(run.vehicle);
    eng::drainAutoreleasePool();
    if (result.fault.empty() && eng::Node::liveCount() != baseline)
        result.fault = "live nodes at the hub " + std::to_string(eng::Node::liveCount()) + ", at the start " +
                       std::to_string(baseline);

    // The settings file still reads, with every play count at least where it was.
    std::map<std::string, eng::Settings::Value> stored;
    std::string why;
    if (result.fault.empty() && !eng::Settings::parse(readFile(opts.settingsFile), stored, why))
        result.fault = "the settings file no longer reads: " + why;
    for (const auto& [key, before] : counts) {
        if (!result.fault.empty()) break;
        auto it = stored.find(key);
        if (it == stored.end() || it->second.type != eng::Settings::Type::Int || std::stoi(it->second.text) < before)
            result.fault = "the settings file lost the play count " + key + " (" + std::to_string(before) + ")";
    }
    return result;
}

}  // namespace monkey
