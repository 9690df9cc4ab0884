/*
 * Turns command-line flags and a script of touches into a run of the game, one simulated frame at
 * a time, and reports the result as an exit status. The flow is runMain, parseArgs, run,
 * Session::play, then one exec call per command. run checks the flags, the script and the host
 * names before it touches the engine, then sets up the view, assets, settings and host, launches
 * the application and opens the chosen screen. The engine, its audio log and its settings are
 * process-wide singletons, so the order of those steps matters. Session steps the frames and holds
 * what one command leaves for the next.
 */
#include "sim/runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "platform/engine.h"
#include "sim/script.h"
#include "sim/shot.h"
#include "sim/sight.h"

namespace sim {

using namespace eng;

namespace {

// Maps each reward kind to the exported JNI name that fireNative is given. Callers look kinds up
// with at(), which throws on an unknown one, so the IsMember list in parseArgs has to keep to
// these keys.
const std::map<std::string, std::string>& rewardExports() {
    static const std::map<std::string, std::string> names = {
        {"loaded", "Java_com_sdk_tellimax_TellimaxRewardedAdmob_TellimaxOnRewardADLoaded"},
        {"failed", "Java_com_sdk_tellimax_TellimaxRewardedAdmob_TellimaxOnRewardAdFailedToLoad"},
        {"earned", "Java_com_sdk_tellimax_TellimaxRewardedAdmob_TellimaxOnUserEarnedReward"},
    };
    return names;
}

// What a reward that did not fire lacked: the host's native method (made missing), or the game's
// callback behind it.
std::string rewardNotFired(const std::string& kind, const std::vector<std::string>& missing) {
    std::string cls, method;
    // The list of missing methods holds bare method names, so the class half of the split is
    // dropped.
    splitJniName(rewardExports().at(kind), cls, method);
    if (std::find(missing.begin(), missing.end(), method) != missing.end())
        return "the host lacks the native method " + method + ", so the " + kind + " reward callback never fires";
    return "the game registered no reward callback for " + kind;
}

// Accepts a string only if the whole of it is a decimal number from lo to hi: "12a" fails because
// parsing stops at the "a", and "" fails too. v can be overwritten even on false: "20000" against
// a limit of 16384 leaves 20000 in it.
bool toInt(const std::string& s, int& v, int lo, int hi) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size() && v >= lo && v <= hi;
}

long framesFor(double seconds) { return std::lround(seconds * 60.0); }

// Plays commands against the game that is already running. Frames asked for by commands go through
// frame(), which is where --until takes effect. The options, error stream and host are held by
// reference and must outlive the session; finger positions, match cursors and counts carry over
// from one play call to the next.
class Session {
public:
    Session(const Options& o, std::string scriptName, std::ostream& err, Host& host)
        : opts_(o), scriptName_(std::move(scriptName)), err_(err), host_(host), missing_(o.missing) {}

    // 0 when every command ran and held, 1 at the first failed expect, 2 for a command that could
    // not be carried out (a shot that cannot be written), 3 when --until stopped the run before
    // the script's end: the expects it did not reach are counted unchecked, never held.
    int play(const std::vector<Command>& script) {
        // Simulated time may have passed the limit before the first command, since launch options
        // can step frames of their own. A negative until means no limit, and the 1e-9 absorbs
        // rounding in the summed frame times.
        if (!stopped_ && opts_.until >= 0 && director()->now() >= opts_.until - 1e-9) stopped_ = true;
        for (const Command& c : script) {
            if (stopped_) {
                // A command left over after the stop marks the run as cut, even one that needs no
                // frame. The loop goes on instead of returning so that the remaining expects can
                // be counted.
                cut_ = true;
                if (isExpect(c.op)) ++unchecked_;
                continue;
            }
            const int status = exec(c);
            if (status != 0) return status;
        }
        // Reaching --until is no cut by itself. If the last command's last frame lands on the
        // limit, stopped_ is set but nothing more was wanted, and the result is 0.
        return cut_ ? kCutShort : 0;
    }

    int held() const { return held_; }
    int unchecked() const { return unchecked_; }

private:
    Director* director() const { return Director::getInstance(); }

    // Relies on the expect operations standing together in Op, from ExpectScene to
    // ExpectSoundState. One added outside that range would be missed by the unchecked count.
    static bool isExpect(Op op) { return op >= Op::ExpectScene && op <= Op::ExpectSoundState; }

    // One frame; false once the run is over (--until reached or the application ended).
    bool frame(bool afterInput = false) {
        if (stopped_) {
            cut_ = true;  // a frame the script wanted
            return false;
        }
        // An ended application gives false without setting cut_, so a script that goes on after
        // the game quit is not reported as cut by --until.
        if (director()->hasEnded()) return false;
        director()->stepFrame();
        // The hook runs after the step, so it sees the state the frame produced; its argument
        // tells whether a touch or key came just before.
        if (opts_.afterFrame) opts_.afterFrame(afterInput);
        if (opts_.until >= 0 && director()->now() >= opts_.until - 1e-9) stopped_ = true;
        return true;
    }

    // Gives up at the first refused frame, so a long wait doesn't spin on after the run is over.
    void frames(long n) {
        for (long i = 0; i < n && frame(); ++i) {}
    }

    // Scripts speak in design coordinates while the view takes touches in its own; without a view
    // the point passes through unchanged.
    Vec2 toView(Vec2 design) const {
        GLView* v = director()->getGLView();
        return v ? v->glToView(design) : design;
    }

    // The current finger's last position. A finger with no touch yet gets a default Vec2 on first
    // use, and a moveto then starts from there.
    Vec2& point() { return points_[finger_]; }

    // Sends one event and steps one frame, so the game handles each event before the next arrives.
    // The position is recorded first, even when nothing can be sent.
    void touch(Op op, Vec2 p) {
        GLView* v = director()->getGLView();
        point() = p;
        if (stopped_) {  // nothing is sent once the run is over
            cut_ = true;
            return;
        }
        if (v && !director()->hasEnded()) {
            const Vec2 px = toView(p);
            if (op == Op::Down) v->touchBegan(finger_, px);
            if (op == Op::Move) v->touchMoved(finger_, px);
            if (op == Op::Up) v->touchEnded(finger_, px);
            if (op == Op::Cancel) v->touchCancelled(finger_, px);
        }
        frame(true);
    }

    // Each step is worked out from the starting point, copied because touch overwrites point().
    // From (0, 0) to (100, 0) in 4 moves, x is 25, 50, 75 and 100.
    void moveTo(Vec2 target, int n) {
        const Vec2 from = point();
        for (int i = 1; i <= n; ++i) touch(Op::Move, from + (target - from) * (float(i) / float(n)));
        // Sets the exact target, which float rounding in the last step may miss by a little.
        point() = target;
    }

    std::string where(const Command& c) const { return scriptName_ + ":" + std::to_string(c.line); }

    int failed(const Command& c, const std::string& detail) {
        err_ << where(c) << ": expect failed: " << c.source << " (" << detail << ")\n";
        return 1;
    }

    // An expect's verdict: held, failed, or (the run stopped while it waited) unchecked.
    int verdict(bool held, const Command& c, const std::function<std::string()>& detail) {
        if (held) {
            ++held_;
            return 0;
        }
        // awaitCheck has just set cutOff_, as the caller's argument was evaluated before this
        // body. Returning 0 lets play go on to count the later expects; cut_ is already set by the
        // refused frame, so the final status still tells of the cut.
        if (cutOff_) {
            ++unchecked_;
            return 0;
        }
        return failed(c, detail());
    }

    // Checks now, then after each further frame within the allowed time. `cutOff_` tells a check
    // that the run stopped before its time was up from one that failed.
    template <class Check>
    bool awaitCheck(const Command& c, Check check) {
        // Cleared first, or an earlier interrupted expect would make this one count as unchecked
        // instead of failed.
        cutOff_ = false;
        if (check()) return true;
        // Without "within" there is a single check and no frame. "within 0.5" allows 30 frames and
        // so up to 31 checks.
        const long n = c.within ? framesFor(*c.within) : 0;
        for (long i = 0; i < n; ++i) {
            if (!frame()) {
                // frame() also refuses once the application has ended. stopped_ is false in that
                // case, which makes the expect fail rather than go unchecked.
                cutOff_ = stopped_;
                return false;
            }
            if (check()) return true;
        }
        return false;
    }

    std::string runningScene() const {
        Scene* s = director()->getRunningScene();
        return s ? s->screenName() : "(none)";
    }

    // Joins the names from index from onwards for a failure message. Empty names are skipped,
    // which lets a caller filter entries by returning "". After 12 names a thirteenth is replaced
    // by "...", so a long log stays readable.
    template <class List, class Name>
    std::string since(const List& list, size_t from, Name name) const {
        std::string out;
        int shown = 0;
        for (size_t i = from; i < list.size(); ++i) {
            const std::string n = name(list[i]);
            if (n.empty()) continue;
            if (shown++ == 12) return out + ", ...";
            out += (out.empty() ? "" : ", ") + n;
        }
        return out.empty() ? "none" : out;
    }

    // "playing", "paused" or "stopped" for the last start of FILE; "" when it never started.
    std::string lastPlayState(const std::string& file) const {
        const auto& ops = AudioEngine::instance().log();
        // Walks from the newest entry to the oldest. The decrement sits in the condition because i
        // is unsigned: a test of i >= 0 would never end the loop.
        for (size_t i = ops.size(); i-- > 0;) {
            const AudioEngine::Op& o = ops[i];
            if (o.file != file || (o.what != "play" && o.what != "effect")) continue;
            if (o.what == "effect")  // the effect player plays its sound out, with no pause or stop
                return director()->now() < o.time + Assets::instance().soundLength(file) - 1e-9 ? "playing" : "stopped";
            switch (AudioEngine::instance().state(o.id)) {
                case AudioState::Playing: return "playing";
                case AudioState::Paused: return "paused";
                case AudioState::Unknown: return "stopped";
            }
        }
        return "";
    }

    // Carries out one command and returns 0, 1 for a failed expect or 2 for a command that could
    // not be done; play stops at the first result that isn't 0.
    int exec(const Command& c) {
        switch (c.op) {
            case Op::Wait: frames(framesFor(c.num[0])); return 0;
            // Takes no frame and leaves the other fingers' points alone, so "down", "finger 2",
            // "down" puts two fingers on the surface together.
            case Op::Finger: finger_ = int(c.num[0]); return 0;
            case Op::Down:
            case Op::Move:
            case Op::Up: touch(c.op, Vec2(float(c.num[0]), float(c.num[1]))); return 0;
            case Op::Cancel: touch(c.op, point()); return 0;
            // Takes two frames, one with the finger down and one after it is lifted.
            case Op::Tap: {
                const Vec2 p(float(c.num[0]), float(c.num[1]));
                touch(Op::Down, p);
                touch(Op::Up, p);
                return 0;
            }
            case Op::MoveTo: moveTo(Vec2(float(c.num[0]), float(c.num[1])), int(c.num[2])); return 0;
            // Uses one frame for the down, one for each move and one for the up: 10 moves make 12
            // frames, or 0.2 s.
            case Op::Drag: {
                touch(Op::Down, Vec2(float(c.num[0]), float(c.num[1])));
                const Vec2 to(float(c.num[2]), float(c.num[3]));
                moveTo(to, int(c.num[4]));
                touch(Op::Up, to);
                return 0;
            }
            case Op::Wiggle: {
                const Vec2 start = point(), d(float(c.num[0]), float(c.num[1]));
                // Offsets are taken from the saved start, not from the last point, so the finger
                // doesn't drift. From (100, 100) with DX 20, DY 0 and 3 moves, x goes 120, 80,
                // 120.
                for (int i = 0; i < int(c.num[2]); ++i) touch(Op::Move, i % 2 == 0 ? start + d : start - d);
                // Puts the script's idea of the point back at the start without sending an event;
                // a following moveto is measured from here.
                point() = start;
                return 0;
            }
            case Op::Key:
                // Keys don't pass through touch(), so the stop is tested here as well. Otherwise
                // the release would reach the game before frame() refused to step.
                if (stopped_) {
                    cut_ = true;
                    return 0;
                }
                if (GLView* v = director()->getGLView(); v && !director()->hasEnded()) v->keyReleased(int(c.num[0]));
                frame(true);
                return 0;
            case Op::Host: host_.setAnswer(c.name, c.value); return 0;
            case Op::Missing:
                if (host_.dropMethod(c.name)) {
                    // Remembered so that a later reward that doesn't fire can be explained by this
                    // missing method.
                    missing_.push_back(c.name);
                    return 0;
                }
                err_ << where(c) << ": this host cannot lack a method once it runs; give it with --missing\n";
                return 2;
            case Op::Reward:
                // A reward that doesn't fire is a warning and the script goes on. No frame is
                // stepped here, so its effect may need a "wait" or a "within" before an expect can
                // see it.
                if (!host_.fireNative(rewardExports().at(c.name)))
                    err_ << where(c) << ": warning: " << rewardNotFired(c.name, missing_) << "\n";
                return 0;
            case Op::ExpectScene:
                return verdict(awaitCheck(c, [&] { return runningScene() == c.name; }), c,
                               [&] { return "running scene: " + runningScene(); });
            case Op::ExpectHost: {
                const auto& calls = host_.calls();
                auto check = [&] {
                    // The search starts after the previous match and moves the cursor just past
                    // the new one, so calls are matched in order and once each. With calls a, b,
                    // a, "expect host b" moves the cursor to 2; one "expect host a" then matches
                    // the third call, and a second one finds nothing.
                    for (size_t i = hostCursor_; i < calls.size(); ++i)
                        if (calls[i].name == c.name) {
                            hostCursor_ = i + 1;
                            return true;
                        }
                    return false;
                };
                return verdict(awaitCheck(c, check), c, [&] {
                    return "host calls since the last match: " +
                           since(calls, hostCursor_, [](const HostCall& k) { return k.name; });
                });
            }
            case Op::ExpectSound: {
                const auto& ops = AudioEngine::instance().log();
                auto check = [&] {
                    // Works like the host search but with its own cursor, so the order between a
                    // sound and a host call isn't tested. Log entries that start nothing are
                    // passed over.
                    for (size_t i = soundCursor_; i < ops.size(); ++i)
                        if ((ops[i].what == "play" || ops[i].what == "effect") && ops[i].file == c.name) {
                            soundCursor_ = i + 1;
                            return true;
                        }
                    return false;
                };
                return verdict(awaitCheck(c, check), c, [&] {
                    return "sounds started since the last match: " +
                           since(ops, soundCursor_, [](const AudioEngine::Op& o) {
                               return o.what == "play" || o.what == "effect" ? o.file : std::string();
                           });
                });
            }
            case Op::ExpectPicture: {
                const bool at = c.value == "at";
                const Vec2 spot = at ? Vec2(float(c.num[0]), float(c.num[1])) : Vec2();
                // Lives outside the check so that a failure report describes the nodes found by
                // the last check.
                std::vector<Sighting> seen;
                auto check = [&] {
                    seen = sightingsOf(director()->getRunningScene(), c.name,
                                       director()->surfaceInDesign());
                    auto shows = [&](const Sighting& s) {
                        // An empty why marks a node that is really on screen; otherwise it holds
                        // the reason it isn't. A position may be off by 1 design unit on each
                        // axis, so a centre of 100.8 still matches 100.
                        return s.why.empty() && (!at || (std::fabs(s.centre.x - spot.x) <= 1 && std::fabs(s.centre.y - spot.y) <= 1));
                    };
                    const bool any = std::any_of(seen.begin(), seen.end(), shows);
                    // "hidden" also holds when no node has the picture at all. With "within" it
                    // waits for the last shown one to go.
                    return c.value == "hidden" ? !any : any;
                };
                return verdict(awaitCheck(c, check), c,
                               [&] { return sightingReport(c.name, seen, at ? &spot : nullptr); });
            }
            case Op::ExpectSoundState: {
                std::string state;
                // The assignment keeps the state for the failure message. A sound that never
                // started gives "", which is none of the three states, so it doesn't count as
                // "stopped".
                auto check = [&] { return (state = lastPlayState(c.name)) == c.value; };
                return verdict(awaitCheck(c, check), c,
                               [&] { return state.empty() ? c.name + " never started" : "its last play is " + state; });
            }
            case Op::ExpectSetting: {
                // Read afresh at each check, since the game may store the value while the expect
                // waits. A key that isn't set differs from one that holds an empty string.
                auto value = [&] { return Settings::instance().raw(c.name); };
                return verdict(awaitCheck(c, [&] { return value() == c.value; }), c,
                               [&] { return value() ? "it holds " + *value() : std::string("it is not set"); });
            }
            case Op::Shot: {
                std::string error;
                // Draws the scene as it stands without stepping a frame, so a shot doesn't change
                // the timing of the script.
                if (!writeShot(director()->getRunningScene(), director()->getWinSize(), c.name, error)) {
                    err_ << where(c) << ": " << error << "\n";
                    return 2;
                }
                return 0;
            }
        }
        return 0;
    }

    const Options& opts_;
    std::string scriptName_;
    std::ostream& err_;
    Host& host_;
    std::vector<std::string> missing_;  // the methods the host lacks
    std::map<int, Vec2> points_;
    int finger_ = 1;
    // Indexes of the first host call and the first audio log entry not yet used up by a match.
    size_t hostCursor_ = 0, soundCursor_ = 0;
    // stopped_: the time limit was reached. cut_: the script wanted something after that. cutOff_:
    // the latest waiting expect was interrupted by the stop; it is reset for each expect, while
    // the other two stay set.
    bool stopped_ = false, cut_ = false, cutOff_ = false;
    int held_ = 0, unchecked_ = 0;
};

}  // namespace

// Printed after a bad flag and at the top of help(). CLI11's own help is turned off, so a flag
// added to parseArgs has to be written here and in help() by hand.
std::string usage() {
    return "usage: garage-sim [--script FILE] [--surface WxH] [--assets DIR] [--settings FILE]\n"
           "                  [--host NAME=ANSWER]... [--missing NAME]... [--reward KIND]... [--trace]\n"
#if defined(GARAGE_HAVE_JNI)
           "                  [--until S] [--vehicle N] [--screen NAME] [--jvm] [--help]\n"
#else
           "                  [--until S] [--vehicle N] [--screen NAME] [--help]\n"
#endif
           "Plays a script of touches against the game in simulated time (default: the built-in\n"
           "play-through; with --vehicle N alone, vehicle N's walkthrough from its garage hub).\n";
}

std::string help() {
    return usage() +
           "\nFlags:\n"
           "  --script FILE           the script to play\n"
           "  --surface WxH           the surface in pixels (default 1024x768)\n"
           "  --assets DIR            a real asset folder: picture sizes from its PNG and JPEG headers\n"
           "  --settings FILE         keep the settings in FILE (default: in memory, empty)\n"
           "  --host NAME=ANSWER      the host's answer for its method NAME (repeatable)\n"
           "  --missing NAME          the host lacks its method or callback NAME (repeatable)\n"
           "  --reward KIND           the host fires its loaded, failed or earned callback after the launch (repeatable)\n"
           "  --trace                 print one line per observable event\n"
           "  --until S               stop after S simulated seconds (exit 3 if the script had more)\n"
           "  --vehicle N             open vehicle N's garage hub (1 to 10); alone, play its walkthrough\n"
           "  --screen NAME           open the screen NAME after the launch (an unknown name lists them)\n"
#if defined(GARAGE_HAVE_JNI)
           "  --jvm                   the game's bridge on a real Java VM instead of the fake host\n"
#endif
           "  -h, --help              print this help and exit\n"
           "\nScript commands (one a line; design-space coordinates, 1024 by 768, y up; '#' comments):\n"
           "  wait S                          run frames for S seconds\n"
           "  down X Y, move X Y, up X Y      one touch event of the current finger (finger 1 at first)\n"
           "  cancel                          the current finger's touch is cancelled\n"
           "  finger N                        later touch commands use finger N\n"
           "  tap X Y                         down, then up at the same point\n"
           "  moveto X Y N                    N equal moves from the finger's point to (X, Y)\n"
           "  drag X1 Y1 X2 Y2 [N]            down, moveto in N moves (default 10), up\n"
           "  wiggle DX DY N                  N moves alternating the point plus and minus (DX, DY)\n"
           "  key [CODE]                      a key release (default: back, 6)\n"
           "  host NAME ANSWER, missing NAME  change the host's answer, or make it lack a method (not under --jvm)\n"
           "  reward loaded|failed|earned     the host fires a rewarded-advertisement callback\n"
           "  expect scene NAME [within S]    the running scene is NAME, now or within S seconds\n"
           "  expect host NAME [within S]     the host got a call of NAME after the previous match\n"
           "  expect sound FILE [within S]    FILE started playing after the previous match\n"
           "  expect sound FILE playing|paused|stopped [within S]  the state of FILE's last play\n"
           "  expect setting KEY VALUE [within S]  the stored setting holds VALUE\n"
           "  expect picture FILE visible [within S]  a node showing FILE is on screen\n"
           "  expect picture FILE hidden [within S]   no node showing FILE is on screen\n"
           "  expect picture FILE at X Y [within S]  a node showing FILE is on screen centred at (X, Y)\n"
           "  shot FILE.svg                   an SVG picture of the running scene\n"
           "\nExit status: 0 the script ran to its end and every expect held; 1 an expect failed; 2 a bad\n"
           "flag, script line or host method name, or a screen, script, shot or Java VM that failed; 3\n"
           "--until stopped the run before the script's end (the expects it did not reach go unchecked).\n";
}

// Resets o, then fills it from args. On false, error holds the first problem and o may be half
// filled, so it must not be used. Values that CLI11 can't judge by itself are checked after the
// parse.
bool parseArgs(const std::vector<std::string>& args, Options& o, std::string& error) {
    o = Options();
    CLI::App app("garage-sim");
    app.set_help_flag();  // --help is handled below, with the project's own usage text
    std::string surface, script, settings;
    std::vector<std::string> hosts;
    // Refuses a value attached to the flag, such as --help=false.
    app.add_flag("-h,--help", o.help)->disable_flag_override();
    app.add_flag("--trace", o.trace)->disable_flag_override();
    app.add_option("--script", script);
    app.add_option("--surface", surface);
    app.add_option("--assets", o.assetsDir)->check(CLI::ExistingDirectory);
    app.add_option("--settings", settings);
    // One value per flag, with repeats collected: "--host a=1 --host b=2" gives both, and a flag
    // doesn't swallow the arguments after it.
    app.add_option("--host", hosts)->expected(1)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option("--missing", o.missing)->expected(1)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option("--until", o.until)->check(CLI::Validator(
        [](std::string& v) {
            double s;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
            // from_chars also reads "inf" and "nan", hence the isfinite test. The checks on ec and
            // p come first, so s isn't read when parsing left it unset. An empty string tells
            // CLI11 the value is good.
            const bool ok = ec == std::errc() && p == v.data() + v.size() && std::isfinite(s) && s >= 0;
            return ok ? std::string() : "expected seconds, 0 or more: " + v;
        },
        "SECONDS"));
    app.add_option("--vehicle", o.vehicle)->check(CLI::Range(1, 10));
    app.add_option("--screen", o.screen);
    app.add_option("--reward", o.rewards)
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->check(CLI::IsMember({"loaded", "failed", "earned"}));
#if defined(GARAGE_HAVE_JNI)
    app.add_flag("--jvm", o.jvm)->disable_flag_override();
#endif
    try {
        // CLI11 takes the arguments last to first.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        error = e.what();
        return false;
    }
    auto bad = [&](const std::string& flag, const std::string& value, const std::string& why) {
        error = "bad " + flag + " \"" + value + "\": " + why;
        return false;
    };
    // The count tells --script "" from no --script at all; left alone, the empty name would
    // quietly select another script in run().
    if (app.count("--script") && script.empty()) return bad("--script", script, "empty file name");
    o.script = script;
    if (app.count("--settings") && settings.empty()) return bad("--settings", settings, "empty file name");
    o.settingsFile = settings;
    if (app.count("--surface")) {
        // Splits at the first x: "1920x1080" gives 1920 and 1080. "1920x1080x2" leaves "1080x2"
        // for the height, which toInt refuses.
        const size_t x = surface.find('x');
        int w, h;
        if (x == std::string::npos || !toInt(surface.substr(0, x), w, 1, 16384) ||
            !toInt(surface.substr(x + 1), h, 1, 16384))
            return bad("--surface", surface, "expected WxH in pixels, for instance 1920x1080");
        o.surface = Size(float(w), float(h));
    }
    for (const auto& h : hosts) {
        // Splits at the first equals sign, so an answer may contain more of them: "key=a=b" sets
        // key to "a=b". "key=" is allowed and gives an empty answer; "=a" has no name and is
        // refused.
        const size_t eq = h.find('=');
        if (eq == std::string::npos || eq == 0) return bad("--host", h, "expected NAME=ANSWER");
        o.hostAnswers.emplace_back(h.substr(0, eq), h.substr(eq + 1));
    }
    for (const auto& m : o.missing)
        if (m.empty()) return bad("--missing", m, "empty method name");
    if (app.count("--screen") && o.screen.empty()) return bad("--screen", o.screen, "empty screen name");
    return true;
}

namespace {

bool readFile(const std::string& path, std::string& text) {
    // A directory opens like a file but reads as nothing: only a regular file is a script.
    std::error_code ec;
    // The form with an error code doesn't throw for a path that can't be examined; it yields
    // false, and the script counts as unreadable.
    const bool regular = std::filesystem::is_regular_file(path, ec);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buf;
    // An empty regular file still reads as "": copying no characters sets the fail state on buf,
    // not on in. text is assigned only on success.
    if (regular && in) buf << in.rdbuf();
    if (!regular || !in || in.bad()) return false;
    text = buf.str();
    return true;
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

std::string expects(int n) { return std::to_string(n) + (n == 1 ? " expect" : " expects"); }

std::string seconds(double t) {
    std::ostringstream o;
    o.setf(std::ios::fixed);
    o.precision(3);
    o << t;
    return o.str();
}

// "" when the game's host has the method NAME (a callback too, for `missing`), else why not: a
// name that is no method would be taken silently and change nothing.
std::string unknownHostName(const Game& game, const std::string& name, bool missing) {
    auto has = [&](const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    // A game that lists neither methods nor callbacks gives nothing to check against, so each name
    // is accepted.
    if (game.hostMethods.empty() && game.hostCallbacks.empty()) return "";
    if (has(game.hostMethods) || (missing && has(game.hostCallbacks))) return "";
    // Works on a copy, sorted and without repeats, because the list is shown to the user.
    std::vector<std::string> methods = game.hostMethods;
    std::sort(methods.begin(), methods.end());
    methods.erase(std::unique(methods.begin(), methods.end()), methods.end());
    std::string why = "\"" + name + "\" is no method of the game's host; its methods are: " + joined(methods);
    if (!game.hostCallbacks.empty())
        why += missing ? "; its callbacks: " + joined(game.hostCallbacks)
                       : " (" + joined(game.hostCallbacks) + " are callbacks, which answer nothing)";
    return why;
}

}  // namespace

// Plays one whole run and returns its exit status. outcome may be null; it is written once the
// script has been played, whether or not its expects held, and is left untouched when run returns
// early with 2.
int run(const Options& opts, const Game& game, std::ostream& out, std::ostream& err, Outcome* outcome) {
    // Flags that name what the game lacks, and the script, first: a bad one runs nothing.
    if (!opts.screen.empty() &&
        std::find(game.screens.begin(), game.screens.end(), opts.screen) == game.screens.end()) {
        err << "garage-sim: unknown screen \"" << opts.screen << "\"; the screens are: " << joined(game.screens) << "\n";
        return 2;
    }
    std::string text, name, file = opts.script;
    bool watchOnly = false;  // a screen with no script: --until is its end, not a cut
    // An explicit script wins, then a screen on its own, then the vehicle's walkthrough. If the
    // walkthrough gives an empty name, the built-in script is played.
    if (file.empty() && opts.screen.empty() && opts.vehicle > 0 && game.walkthrough) file = game.walkthrough(opts.vehicle);
    if (!file.empty()) {
        if (!readFile(file, text)) {
            err << "garage-sim: cannot read script " << file << "\n";
            return 2;
        }
        name = file;
    } else if (!opts.screen.empty()) {
        // A screen on its own: watched until --until, if given.
        if (opts.until >= 0) text = "wait " + std::to_string(opts.until) + "\n";
        name = "(no script)";
        watchOnly = true;
    } else {
        text = game.builtinScript;
        name = game.builtinName.empty() ? "(built-in script)" : game.builtinName;
    }
    std::vector<Command> script;
    ScriptError bad;
    if (!parseScript(text, script, bad)) {
        err << name << ":" << bad.line << ": " << bad.message << "\n";
        return 2;
    }
    for (const auto& [method, answer] : opts.hostAnswers)
        if (const std::string why = unknownHostName(game, method, false); !why.empty()) {
            err << "garage-sim: bad --host " << method << "=" << answer << ": " << why << "\n";
            return 2;
        }
    for (const auto& method : opts.missing)
        if (const std::string why = unknownHostName(game, method, true); !why.empty()) {
            err << "garage-sim: bad --missing " << method << ": " << why << "\n";
            return 2;
        }
    // Names inside the script are checked here too, so a misspelt one on the last line is reported
    // at once instead of after everything before it has played.
    for (const Command& c : script)
        if (c.op == Op::Host || c.op == Op::Missing)
            if (const std::string why = unknownHostName(game, c.name, c.op == Op::Missing); !why.empty()) {
                err << name << ":" << c.line << ": " << why << ": " << c.source << "\n";
                return 2;
            }

    // What can be checked without the engine has been checked by now; from here on the shared
    // singletons change.
    resetEngine();
    if (opts.trace)
        Trace::instance().setEcho([&out](const TraceEntry& e) { out << formatTraceEntry(e) << "\n"; });
    else
        Trace::instance().setEcho(nullptr);

    // The host has made the view before the engine starts the application.
    Director::getInstance()->setGLView(GLView::create("garage-sim", opts.surface));
    Assets& assets = Assets::instance();
    if (!game.tableDir.empty()) assets.loadTableDir(game.tableDir);
    assets.setAssetDir(opts.assetsDir);
    if (!opts.settingsFile.empty() && !Settings::instance().useFile(opts.settingsFile)) {
        // The store's own words: where the file was set aside, or that it is left as it is.
        std::string why = opts.settingsFile + " unreadable; using defaults";
        // There is no break, so the latest warning from the settings store is the one shown. The
        // run goes on regardless.
        for (const LogLine& l : logLines())
            if (l.tag == "settings" && l.level == LogLevel::Warn) why = l.line;
        err << "garage-sim: warning: settings file " << why << "\n";
    }
    std::unique_ptr<Host> javaHost;
    if (opts.jvm) {
        // This text stands if the game offers no way to start a Java host; otherwise the factory
        // can replace it with its own reason.
        std::string error = "this program has no Java host";
        if (game.javaHost) javaHost = game.javaHost(opts, error);
        if (!javaHost) {
            err << "garage-sim: --jvm: " << error << "\n";
            return 2;
        }
    }
    // The cast gives both branches the type Host, which the conditional needs. With the fake host,
    // the next line passes a null bridge.
    Host& host = javaHost ? *javaHost : static_cast<Host&>(FakeHost::instance());
    setJavaBridge(javaHost.get());
    // Declared after javaHost and so destroyed before it, since locals go in reverse order.
    // Swapping the two would leave the bridge pointing at a dead host for a moment.
    struct BridgeBack {
        ~BridgeBack() { setJavaBridge(nullptr); }  // before the Java host goes, whichever way out
    } bridgeBack;
    // Answers and missing methods are set before the launch, so the game's first calls to the host
    // already meet them. The result of dropMethod is ignored, unlike in the script command: a Java
    // host gets the missing names through opts when it starts.
    for (const auto& [method, answer] : opts.hostAnswers) host.setAnswer(method, answer);
    for (const auto& method : opts.missing) host.dropMethod(method);

    if (game.hostEntry) game.hostEntry();
    if (Application* app = Application::getInstance())
        app->launch();
    else
        err << "garage-sim: no application registered; running with no scene\n";
    // One frame per reward lets each callback run before the next is fired. These frames advance
    // the clock but bypass the session, so the afterFrame hook doesn't see them.
    for (const std::string& kind : opts.rewards) {
        if (!host.fireNative(rewardExports().at(kind)))
            err << "garage-sim: warning: --reward " << kind << ": " << rewardNotFired(kind, opts.missing) << "\n";
        Director::getInstance()->stepFrame();  // the callback runs on the game thread at the next frame
    }
    // A screen takes precedence and is handed the vehicle; a vehicle without a screen opens its
    // garage hub. With neither, the script starts from wherever the launch led.
    if (!opts.screen.empty()) {
        const std::string why = game.openScreen ? game.openScreen(opts.screen, opts.vehicle) : "the game opens no screen by name";
        if (!why.empty()) {
            err << "garage-sim: cannot open screen " << opts.screen << ": " << why << "\n";
            Trace::instance().setEcho(nullptr);
            return 2;
        }
    } else if (opts.vehicle > 0 && game.openVehicle) {
        game.openVehicle(opts.vehicle);
    }

    Session session(opts, name, err, host);
    int status = session.play(script);
    // The watching script is just a wait, so being stopped is its normal end. With --until 0 the
    // wait is skipped and marked as cut, yet the status becomes 0.
    if (watchOnly && status == kCutShort) status = 0;
    Scene* last = Director::getInstance()->getRunningScene();
    const Outcome result{name, last ? last->screenName() : "(none)", Director::getInstance()->now(), session.held(),
                         session.unchecked()};
    if (outcome) *outcome = result;
    if (status == kCutShort)
        err << name << ": stopped by --until at t=" << seconds(result.time) << " before the script's end (scene "
            << result.scene << "): " << expects(result.held) << " held, " << result.unchecked << " unchecked\n";
    // Settings that never reached their file would otherwise be lost without a word.
    for (const LogLine& l : logLines()) {
        // One lost save is enough to warn about, so the loop ends at the first error.
        if (l.tag == "settings" && l.level == LogLevel::Error) {
            err << "garage-sim: warning: " << l.line << "\n";
            break;
        }
    }
    out.flush();
    // The echo holds a reference to the caller's out, so it is removed before that stream can go
    // away.
    Trace::instance().setEcho(nullptr);
    return status;
}

// Plays against the engine as it stands, with no reset or launch. The session is new, so its
// cursors start at 0 and an expect can match host calls and sounds from before this call.
int play(const std::vector<Command>& script, const Options& opts, const std::string& name, std::ostream& err) {
    Session session(opts, name, err, FakeHost::instance());
    return session.play(script);
}

// Session is local to this source file, so the Player type can hold it only behind this wrapper.
struct Player::Impl {
    Session session;
};

// name is copied, but opts and err are kept by reference and must outlive the Player.
Player::Player(const Options& opts, const std::string& name, std::ostream& err)
    : impl_(new Impl{Session(opts, name, err, FakeHost::instance())}) {}

// Defined here because Impl is complete only in this file, and destroying it needs the full type.
Player::~Player() = default;

// The session is the same for each call: finger positions and cursors carry on, so a sound matched
// in one play isn't matched again in the next. Once --until has stopped it, later commands are
// skipped as well.
int Player::play(const std::vector<Command>& script) { return impl_->session.play(script); }

// Bad arguments give 2 with the usage on err, while requested help goes to out with 0. Flags are
// parsed first, so --help beside a bad value is still an error.
int runMain(const std::vector<std::string>& args, const Game& game, std::ostream& out, std::ostream& err) {
    Options opts;
    std::string error;
    if (!parseArgs(args, opts, error)) {
        err << "garage-sim: " << error << "\n" << usage() << "(garage-sim --help lists every flag and script command)\n";
        return 2;
    }
    if (opts.help) {
        out << help();
        return 0;
    }
    Outcome o;
    const int status = run(opts, game, out, err, &o);
    // Said also without --trace, so a quiet run still tells what it played.
    if (status == 0)
        out << "played " << o.script << " to its end: scene " << o.scene << " at t=" << seconds(o.time) << ", "
            << expects(o.held) << " held\n";
    return status;
}

}  // namespace sim
