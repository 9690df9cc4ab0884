// Key-value settings store, written through at once.
//
// In memory unless a file is given. With a file, every write replaces the file atomically (temp
// file, flush, rename), so a crash never leaves half a file. A missing file reads as empty; an
// empty or corrupt file reads as defaults with one warning in the log, and is replaced by the next
// write. Never throws.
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

    int getInt(const std::string& key, int def = 0) const;
    void setInt(const std::string& key, int value);
    bool getBool(const std::string& key, bool def = false) const;
    void setBool(const std::string& key, bool value);
    bool has(const std::string& key) const;
    // Raw stored text of a key ("" when absent): ints as decimal, bools as "true"/"false".
    std::optional<std::string> raw(const std::string& key) const;

    void reset();  // memory only, empty

private:
    Settings() = default;
    void write(const std::string& key, const std::string& value);
    std::string path_;
    std::map<std::string, std::string> values_;
};

}  // namespace eng
