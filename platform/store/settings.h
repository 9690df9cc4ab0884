// Key-value settings store, written through at once.
//
// In memory unless a file is given. With a file, every write replaces the file atomically (temp
// file, fsync, rename), so a crash never leaves half a file; a file given through a symbolic
// link is replaced at the link's target, beside it, and the link stays. A missing file reads as
// empty (the first launch). An empty, corrupt or unopenable file reads as defaults with one
// warning in the log; it is kept beside as "<file>.bad" ("<file>.bad.2" and on when that name is
// taken: an older one is never replaced) and the next write starts a fresh one. One that cannot
// be moved aside (a folder, a locked folder) is never written over: the values stay in memory.
// Never throws.
//
// File format, one setting a line, fields separated by one tab, every line ending in '\n':
//   garage-settings 1            (first line)
//   <key>\t<int|bool>\t<value>   (ints in decimal, bools "true" or "false")
// A backslash, tab, newline or carriage return inside a key is written as \\, \t, \n or \r.
// Anything else (unknown type, bad number, a duplicate key, a cut-off last line) makes the file
// corrupt as a whole: half-trusted settings are worse than defaults.
#pragma once
#include <map>
#include <optional>
#include <string>

namespace eng {

class Settings {
public:
    static Settings& instance();

    // Opens (and reads) the store file; "" switches back to memory only. Returns false when the
    // file existed but could not be read as a store (defaults are then used).
    bool useFile(const std::string& path);
    const std::string& file() const { return path_; }

    // A key stored with the other type reads as the default.
    int getInt(const std::string& key, int def = 0) const;
    void setInt(const std::string& key, int value);
    bool getBool(const std::string& key, bool def = false) const;
    void setBool(const std::string& key, bool value);
    bool has(const std::string& key) const;
    // Raw stored text of a key (nullopt when absent): ints as decimal, bools as "true"/"false".
    std::optional<std::string> raw(const std::string& key) const;

    // False when the last write to the file failed (the value is still kept in memory).
    bool lastWriteOk() const { return lastWriteOk_; }

    void reset();  // memory only, empty

    enum class Type { Int, Bool };
    struct Value {
        Type type;
        std::string text;
    };
    // The file's text for a set of values, and back (false for anything but a valid store).
    static std::string serialize(const std::map<std::string, Value>& values);
    static bool parse(const std::string& text, std::map<std::string, Value>& out, std::string& why);

private:
    friend class Engine;
    Settings() = default;
    void write(const std::string& key, Type type, const std::string& value);
    bool saveFile();
    std::string path_;
    std::string target_;  // path_ with its links followed: the file written
    std::map<std::string, Value> values_;
    bool lastWriteOk_ = true;
    bool holdBack_ = false;  // the file could not be read nor set aside: never write over it
};

}  // namespace eng
