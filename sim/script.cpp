/*
 * Turns script text into commands, one line at a time. parseScript cuts the comment off a line,
 * splits the rest into words while noting where each starts, and picks the operation by the first
 * word. The branch for that word checks the word count and fills num, name and value, or fails.
 * The first bad line ends the parse: its number and text go into the error, and the output keeps
 * the commands of the lines before it. Nothing is played or looked up here, so a line that parses
 * may still name a method or picture that does not exist.
 */
#include "sim/script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sstream>

namespace sim {

namespace {

struct Words {
    std::vector<std::string> w;    // whitespace-separated words
    // These offsets let a name with spaces be cut out of the line as written, instead of being
    // joined again from words.
    std::vector<size_t> at;        // where each word starts in the line
};

Words split(const std::string& line) {
    Words out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
        out.w.push_back(line.substr(i, j - i));
        out.at.push_back(i);
        i = j;
    }
    return out;
}

// The whole word must be a finite number: "5px" fails because parsing stops before the end, and
// "inf" and "nan", which from_chars accepts, fail the last test. from_chars takes no leading '+',
// so it is skipped first.
bool number(const std::string& s, double& v) {
    const char* b = s.data();
    if (!s.empty() && s[0] == '+') ++b;
    auto [p, ec] = std::from_chars(b, s.data() + s.size(), v);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size() && std::isfinite(v);
}

// The value stays a double, so it can join the other numbers in num. "10" and "1e2" both pass as
// whole numbers; "1.5" does not.
bool integer(const std::string& s, double& v, double lo, double hi) {
    return number(s, v) && v == std::floor(v) && v >= lo && v <= hi;
}

std::string trimRight(std::string s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
    return s;
}

// The line with its comment removed: '#' at the start or after white space.
std::string stripComment(const std::string& line) {
    // A '#' inside a word belongs to the word: "a#b.mp3" is kept whole, while "a #b" is cut after
    // the space.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) return line.substr(0, i);
    return line;
}

}  // namespace

bool parseScript(const std::string& text, std::vector<Command>& out, ScriptError& err) {
    out.clear();
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // The word offsets refer to this shortened line, not to raw, so rest must cut from it too.
        const std::string line = trimRight(stripComment(raw));
        Words words = split(line);
        // Blank and comment-only lines give no command but have already been counted, so line
        // numbers match the file.
        if (words.w.empty()) continue;
        // Returns false so that a branch can report the error and leave parseScript in one
        // statement.
        auto fail = [&](const std::string& m) {
            err = {lineNo, m + ": " + trimRight(raw)};
            return false;
        };
        Command c;
        c.line = lineNo;
        c.source = trimRight(raw);
        const std::string cmd = words.w[0];
        auto& w = words.w;
        const size_t n = w.size();
        // The rest of the line from word i on, as written (names may hold spaces).
        auto rest = [&](size_t i, size_t endWord) {
            // Takes words i up to, but not including, endWord. In "expect picture big bus.png
            // visible", rest(2, 4) gives "big bus.png".
            if (i >= endWord) return std::string();
            size_t end = endWord < n ? words.at[endWord] : line.size();
            return trimRight(line.substr(words.at[i], end - words.at[i]));
        };
        // Numbers in words [from, to) into c.num; coordinates far beyond any screen (which would
        // not even fit a float) are refused.
        auto nums = [&](size_t from, size_t to) {
            for (size_t i = from; i < to; ++i) {
                double v;
                // Numbers pushed before a bad one stay in c, which does no harm because c is
                // dropped with the failed line.
                if (!number(w[i], v) || std::fabs(v) > 1e6) return false;
                c.num.push_back(v);
            }
            return true;
        };
        // One whole number from lo to a million, appended after the numbers already read, so the
        // order of the calls sets the order in num.
        auto count = [&](size_t i, double lo) {
            double v;
            if (!integer(w[i], v, lo, 1e6)) return false;
            c.num.push_back(v);
            return true;
        };

        if (cmd == "wait") {
            c.op = Op::Wait;
            if (n != 2 || !nums(1, 2) || c.num[0] < 0 || c.num[0] > 1e6) return fail("expected: wait SECONDS");
        } else if (cmd == "finger") {
            c.op = Op::Finger;
            if (n != 2 || !count(1, 0)) return fail("expected: finger N");
        } else if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap") {
            c.op = cmd == "down" ? Op::Down : cmd == "move" ? Op::Move : cmd == "up" ? Op::Up : Op::Tap;
            if (n != 3 || !nums(1, 3)) return fail("expected: " + cmd + " X Y");
        } else if (cmd == "cancel") {
            c.op = Op::Cancel;
            if (n != 1) return fail("expected: cancel");
        } else if (cmd == "moveto") {
            c.op = Op::MoveTo;
            if (n != 4 || !nums(1, 3) || !count(3, 1)) return fail("expected: moveto X Y N (N at least 1)");
        } else if (cmd == "drag") {
            c.op = Op::Drag;
            if ((n != 5 && n != 6) || !nums(1, 5)) return fail("expected: drag X1 Y1 X2 Y2 [N]");
            if (n == 6) {
                if (!count(5, 1)) return fail("expected: drag X1 Y1 X2 Y2 [N] (N at least 1)");
            } else {
                // With the default of 10, num holds five entries whether or not the line gave N.
                c.num.push_back(10);
            }
        } else if (cmd == "wiggle") {
            c.op = Op::Wiggle;
            if (n != 4 || !nums(1, 3) || !count(3, 1)) return fail("expected: wiggle DX DY N (N at least 1)");
        } else if (cmd == "key") {
            c.op = Op::Key;
            double v = 6;  // back
            if (n > 2 || (n == 2 && !integer(w[1], v, 0, 1e6))) return fail("expected: key [CODE]");
            c.num.push_back(v);
        } else if (cmd == "host") {
            c.op = Op::Host;
            if (n < 2) return fail("expected: host NAME ANSWER");
            c.name = w[1];
            // Spaces inside the answer are kept. With no third word the answer is the empty
            // string, which is accepted.
            c.value = rest(2, n);
        } else if (cmd == "missing") {
            c.op = Op::Missing;
            if (n != 2) return fail("expected: missing NAME");
            c.name = w[1];
        } else if (cmd == "reward") {
            c.op = Op::Reward;
            if (n != 2 || (w[1] != "loaded" && w[1] != "failed" && w[1] != "earned"))
                return fail("expected: reward loaded|failed|earned");
            c.name = w[1];
        } else if (cmd == "shot") {
            c.op = Op::Shot;
            c.name = rest(1, n);
            if (c.name.empty()) return fail("expected: shot FILE.svg");
        } else if (cmd == "expect") {
            size_t end = n;
            // The time limit is taken off first, and the checks below count words up to end.
            // "expect scene Menu within 2" has five words and end becomes 3, the same as without
            // the limit.
            if (n >= 4 && w[n - 2] == "within") {
                double s;
                if (!number(w[n - 1], s) || s < 0 || s > 1e6) return fail("bad time after within");
                c.within = s;
                end = n - 2;
            }
            const std::string kind = n >= 2 ? w[1] : "";
            const std::string last = end > 2 ? w[end - 1] : "";
            if (kind == "picture") {
                c.op = Op::ExpectPicture;
                // Counted from the end, because the file name may be several words: in "expect
                // picture big bus.png at 10 20" end is 7, "at" is word 4 and the name is words 2
                // and 3.
                const bool at = end >= 6 && w[end - 3] == "at";
                if (at) {
                    if (!nums(end - 2, end)) return fail("expected: expect picture FILE at X Y [within S]");
                    c.value = "at";
                    c.name = rest(2, end - 3);
                } else if (end >= 4 && (last == "visible" || last == "hidden")) {
                    c.value = last;
                    c.name = rest(2, end - 1);
                }
                // An unknown or absent check leaves the name empty, so this one test refuses those
                // lines as well.
                if (c.name.empty()) return fail("expected: expect picture FILE visible|hidden|at X Y [within S]");
            } else if (kind == "sound" && end >= 4 && (last == "playing" || last == "paused" || last == "stopped")) {
                // A state counts only after a file name. "expect sound playing" has just three
                // words, so it goes to the next branch and means a sound called "playing".
                c.op = Op::ExpectSoundState;
                c.value = last;
                c.name = rest(2, end - 1);
            } else if (kind == "scene" || kind == "host" || kind == "sound") {
                c.op = kind == "scene" ? Op::ExpectScene : kind == "host" ? Op::ExpectHost : Op::ExpectSound;
                // Scene and method names are a single word, so extra words leave the name empty
                // and fail the line; a sound file may hold spaces.
                c.name = kind == "sound" ? rest(2, end) : (end == 3 ? w[2] : "");
                if (c.name.empty()) return fail("expected: expect " + kind + (kind == "sound" ? " FILE" : " NAME") + " [within S]");
            } else if (kind == "setting") {
                c.op = Op::ExpectSetting;
                if (end != 4) return fail("expected: expect setting KEY VALUE [within S]");
                c.name = w[2];
                c.value = w[3];
            } else {
                return fail("expected: expect scene|host|sound|setting|picture ...");
            }
        } else {
            return fail("unknown command \"" + cmd + "\"");
        }
        out.push_back(std::move(c));
    }
    return true;
}

}  // namespace sim
