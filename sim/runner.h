// The simulator: starts the game on the engine stand-in and plays a script in simulated time.
//
// Exit status: 0 when the script ran to its end and every expect held; 1 when an expect failed
// (the message names its line); 2 for a bad flag, script line or host method name; 3 (kCutShort)
// when --until stopped the run before the script's end, its expects not reached left unchecked.
#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/java_bridge.h"
#include "platform/math/geometry.h"

namespace sim {

inline constexpr int kCutShort = 3;

struct Options {
    std::string script;  // "" for the built-in play-through
    eng::Size surface{1024, 768};
    std::string assetsDir, settingsFile;
    std::vector<std::pair<std::string, std::string>> hostAnswers;
    std::vector<std::string> missing;
    bool trace = false;
    double until = -1;  // seconds; < 0 for no limit
    int vehicle = 0;    // 0: none
    std::string screen;                 // --screen: "" for none
    std::vector<std::string> rewards;   // --reward: loaded, failed or earned, in order
    bool jvm = false;   // the Java host in a real VM instead of the fake host
    bool help = false;
    // Not a flag: called after each frame the script runs, saying whether a touch or key event
    // came just before it.
    std::function<void(bool afterInput)> afterFrame;
};

// Parses the flags (without the program name). False with a message for a bad flag.
bool parseArgs(const std::vector<std::string>& args, Options& out, std::string& error);
std::string usage();  // the flags in short, for a bad flag
std::string help();   // every flag and every script command, a line each (--help)

// How the simulator reaches the game and its data.
struct Game {
    std::function<void()> hostEntry;        // the host's start-up hook
    std::function<void(int)> openVehicle;   // --vehicle N
    // --screen NAME with the --vehicle number (0 for none): "" once it runs, else why not.
    std::function<std::string(const std::string&, int)> openScreen;
    std::vector<std::string> screens;       // the names --screen knows
    // The host's methods the game calls, which --host and host lines answer, and the callbacks
    // the host calls, which --missing may also name; both empty: any name is taken.
    std::vector<std::string> hostMethods, hostCallbacks;
    // The script --vehicle N plays without --script: its file, "" for none.
    std::function<std::string(int)> walkthrough;
    std::string tableDir;                   // the project's asset tables
    std::string builtinScript, builtinName; // the default script and its name in messages
    // --jvm: starts the Java host (the run's missing methods hidden from the start); nullptr with
    // the reason when it cannot. Empty when the program has none.
    std::function<std::unique_ptr<eng::Host>(const Options&, std::string& error)> javaHost;
};

// What a run played, for its closing line.
struct Outcome {
    std::string script;   // its name in messages
    std::string scene;    // the running scene at the end
    double time = 0;      // simulated seconds at the end
    int held = 0, unchecked = 0;
};

int run(const Options& opts, const Game& game, std::ostream& out, std::ostream& err, Outcome* outcome = nullptr);

struct Command;
// Plays commands on the game as it runs now, with no reset and no start-up: what run does once the
// game is up, on the fake host. `opts.until` applies; `name` stands for the script in messages. Same status as run.
int play(const std::vector<Command>& script, const Options& opts, const std::string& name, std::ostream& err);

// The same, for a script played a few lines at a time (a player that looks at the screen between
// its moves): each finger's point, the current finger and the expect cursors carry over from one
// call to the next, as they do down one script, so the lines replay alike as one script. `opts`
// must outlive the player.
class Player {
public:
    Player(const Options& opts, const std::string& name, std::ostream& err);
    ~Player();
    int play(const std::vector<Command>& script);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Flags, start-up and script in one: what main does.
int runMain(const std::vector<std::string>& args, const Game& game, std::ostream& out, std::ostream& err);

}  // namespace sim
