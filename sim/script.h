// Simulator scripts: one command a line, design-space coordinates, '#' comments.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace sim {

enum class Op {
    Wait, Finger, Down, Move, Up, Cancel, Tap, MoveTo, Drag, Wiggle, Key,
    Host, Missing, Reward,
    ExpectScene, ExpectHost, ExpectSound, ExpectSetting, ExpectPicture, ExpectSoundState,
    Shot,
};

struct Command {
    Op op;
    int line = 0;             // 1-based line in the script
    std::string source;       // the line as written, for messages
    std::vector<double> num;  // numbers in their order on the line
    std::string name;         // scene, method, file, key, reward kind or shot file
    std::string value;        // host answer, setting value, picture check (visible, hidden, at) or sound state
    std::optional<double> within;  // expects: seconds of further frames allowed
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Parses a whole script; false with the first bad line's number and a message.
bool parseScript(const std::string& text, std::vector<Command>& out, ScriptError& err);

}  // namespace sim
