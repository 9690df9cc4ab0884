/*
 * Keeps typed int and bool settings in a map and mirrors them to a text file with one
 * tab-separated line per key. useFile chooses the store and loads it; the getters read only the
 * map, while the setters go through write, which changes the map first and then has saveFile
 * replace the whole file. When an existing store can be neither read nor moved aside, holdBack_
 * keeps later writes off the disk. With an empty path everything stays in memory.
 */
#include "platform/store/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/director/engine_owner.h"
#include "platform/util/runtime.h"

namespace eng {

namespace {
// parse compares the first line with this exactly, so changing the text makes useFile reject
// existing stores and set them aside.
constexpr const char* kHeader = "garage-settings 1";
constexpr const char* kTag = "settings";

// Tabs separate fields and newlines separate lines, so neither may appear raw in a key. The
// backslash is escaped as well, or a key holding a real backslash and t would come back as a tab.
std::string escapeKey(const std::string& k) {
    std::string out;
    for (char c : k) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
    return out;
}

bool unescapeKey(const std::string& in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out += in[i];
            continue;
        }
        // A backslash at the very end has nothing to escape and makes the key bad, as does an
        // unknown escape. After a false return, out may hold part of the key.
        if (++i == in.size()) return false;
        switch (in[i]) {
            case '\\': out += '\\'; break;
            case 't': out += '\t'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            default: return false;
        }
    }
    return true;
}

// Accepts only a whole decimal number that fits an int: "12x", "+5", " 5" and "" all fail. Use v
// only after true, since "12x" still stores 12 in it.
bool parseIntStrict(const std::string& s, int& v) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

// A single write may take only part of the data, so this goes on from the first unwritten byte and
// repeats a call that a signal interrupted. On failure errno is left for the caller's message.
bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// "/a/b" gives "/a", "/b" gives "/" and a bare "b" gives ".", so saveFile has a directory to open
// in each case.
std::string dirOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path names once its symbolic links are followed (a link's target may not exist
// yet); false for a loop or a chain too long to follow.
bool followLinks(const std::string& path, std::string& out) {
    namespace fs = std::filesystem;
    fs::path at = path;
    // The limit ends a loop such as a -> b -> a. A chain of 39 links still resolves; one of 40
    // does not.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) {
            out = at.string();
            return true;
        }
        const fs::path to = fs::read_symlink(at, ec);
        if (ec) return false;
        // A relative target counts from the folder of the link, not from the working directory:
        // /a/s linking to ../b/s becomes /a/../b/s.
        at = to.is_absolute() ? to : at.parent_path() / to;
    }
    return false;
}

// Moves an unreadable store aside under the first free name of "<file>.bad", "<file>.bad.2", ...:
// an older one is never replaced. The name it got, or "" when it cannot be moved.
std::string setAside(const std::string& file, std::string& why) {
    for (int n = 1; n <= 1000; ++n) {
        std::string aside = file + ".bad";
        if (n > 1) aside += "." + std::to_string(n);
        // The test for a free name and the move are one step, so a file that appears in between is
        // not replaced. With ".bad" and ".bad.2" taken, the third round gives ".bad.3".
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno == EEXIST) continue;
        if (errno == EINVAL || errno == ENOSYS) {  // a file system that cannot refuse to replace
            std::error_code ec;
            // symlink_status does not follow links, so a dangling link counts as a taken name.
            if (std::filesystem::symlink_status(aside, ec).type() != std::filesystem::file_type::not_found) continue;
            if (std::rename(file.c_str(), aside.c_str()) == 0) return aside;
        }
        why = std::strerror(errno);
        return std::string();
    }
    why = "every name for it is taken";
    return std::string();
}
}  // namespace

Settings& Settings::instance() { return Engine::instance().settings(); }

// The map is sorted by key, so equal contents give equal bytes. Values are not escaped, as they
// are only digits with an optional minus sign, "true" or "false".
std::string Settings::serialize(const std::map<std::string, Value>& values) {
    std::string out = std::string(kHeader) + "\n";
    for (const auto& [k, v] : values)
        out += escapeKey(k) + "\t" + (v.type == Type::Int ? "int" : "bool") + "\t" + v.text + "\n";
    return out;
}

bool Settings::parse(const std::string& text, std::map<std::string, Value>& out, std::string& why) {
    out.clear();
    if (text.empty()) {
        why = "empty file";
        return false;
    }
    // serialize ends every line with a newline, so a missing one means a truncated file. The check
    // also guarantees that the find in the loop below succeeds.
    if (text.back() != '\n') {
        why = "last line cut off";
        return false;
    }
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (lines[0] != kHeader) {
        why = "not a settings file (line 1)";
        return false;
    }
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string where = "line " + std::to_string(i + 1);
        size_t t1 = line.find('\t');
        size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        // Exactly two tabs are allowed. In "lives<tab>int<tab>3", t1 is 5 and t2 is 9, so the type
        // is the 3 characters from 6 and the value starts at 10.
        if (t2 == std::string::npos || line.find('\t', t2 + 1) != std::string::npos) {
            why = where + ": expected key, type and value";
            return false;
        }
        std::string key, type = line.substr(t1 + 1, t2 - t1 - 1), value = line.substr(t2 + 1);
        if (!unescapeKey(line.substr(0, t1), key)) {
            why = where + ": bad key";
            return false;
        }
        Value v;
        int n;
        if (type == "int" && parseIntStrict(value, n)) {
            // Stored in normal form: "007" in the file becomes "7".
            v = {Type::Int, std::to_string(n)};
        } else if (type == "bool" && (value == "true" || value == "false")) {
            v = {Type::Bool, value};
        } else {
            why = where + ": bad " + (type == "int" || type == "bool" ? "value" : "type");
            return false;
        }
        // emplace does not overwrite, so a repeated key fails the whole file instead of letting
        // one of the two values win.
        if (!out.emplace(key, v).second) {
            why = where + ": duplicate key";
            return false;
        }
    }
    return true;
}

// Drops the values and flags of the previous store first. True means the store is ready: memory
// only, not there yet, or loaded. False means defaults are in use, though saving still works if
// the old file could be moved aside.
bool Settings::useFile(const std::string& path) {
    values_.clear();
    path_ = path;
    target_ = path;
    lastWriteOk_ = true;
    holdBack_ = false;
    if (path.empty()) return true;
    // Through a link, the store is the link's target: it is read, set aside and replaced there,
    // and the link stays a link.
    if (!followLinks(path, target_)) {
        holdBack_ = true;
        log(kTag, LogLevel::Warn, "cannot follow the links of " + path + ": using defaults in memory; it is not written over");
        return false;
    }
    const std::string& file = target_;
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // holdBack_ stays false, so the first write creates the file. A status that fails for another
    // reason is neither not_found nor regular and ends in the hold-back branch below.
    if (status.type() == std::filesystem::file_type::not_found) {
        log(kTag, LogLevel::Info, "no settings file yet at " + path);
        return true;
    }
    std::string why;
    const bool regular = status.type() == std::filesystem::file_type::regular;
    std::ifstream in;
    if (regular) in.open(file, std::ios::binary);  // never a pipe, which would block the game
    if (regular && in) {
        std::ostringstream buf;
        buf << in.rdbuf();
        if (!in.bad() && parse(buf.str(), values_, why)) return true;
        // parse may have added entries before the line it rejected; without this, half a file
        // would mix with the defaults.
        values_.clear();
        if (in.bad()) why = "read error";
    } else {
        why = "cannot read it";
    }
    // A store that may hold play counts is never written over unread: it is kept beside, so a
    // person can still recover what it held; what cannot be moved (a folder, a file in a locked
    // folder) is left alone and the values stay in memory.
    std::string cannot;
    const std::string aside = regular ? setAside(file, cannot) : std::string();
    if (!aside.empty()) {
        log(kTag, LogLevel::Warn, path + ": " + why + "; using defaults (old file kept as " + aside + ")");
    } else {
        holdBack_ = true;
        log(kTag, LogLevel::Warn,
            path + ": " + why + "; using defaults in memory; it cannot be set aside" +
                (cannot.empty() ? "" : " (" + cannot + ")") + ", so it is not written over");
    }
    return false;
}

bool Settings::saveFile() {
    // Written beside the target so that the rename stays within one file system and swaps the old
    // store for the new one in a single step.
    const std::string tmp = target_ + ".tmp";
    const std::string data = serialize(values_);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The data is synced before the rename, so that a crash does not leave the final name on a
    // file whose contents never reached the disk.
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), target_.c_str()) != 0) {
        // unlink can change errno, and write reports the cause of the failure from it.
        const int err = errno;
        ::unlink(tmp.c_str());
        errno = err;
        return false;
    }
    // Make the rename itself durable.
    int dfd = ::open(dirOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure here does not change the result, because the new file is already in place.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

// The map is updated before the disk, so the getters see the new value even when saving fails.
// Each call rewrites the whole file, also when the value is unchanged.
void Settings::write(const std::string& key, Type type, const std::string& value) {
    values_[key] = {type, value};
    Trace::instance().add("setting", key + " = " + value);
    if (path_.empty()) return;
    if (holdBack_) {  // said once when the file was opened
        lastWriteOk_ = false;
        return;
    }
    lastWriteOk_ = saveFile();
    if (!lastWriteOk_)
        log(kTag, LogLevel::Error, "cannot write " + path_ + ": " + std::strerror(errno) + " (kept in memory)");
}

// A key stored as a bool gives def, not 0 or 1; getBool treats an int the same way.
int Settings::getInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    int v;
    return it != values_.end() && it->second.type == Type::Int && parseIntStrict(it->second.text, v) ? v : def;
}

void Settings::setInt(const std::string& key, int value) { write(key, Type::Int, std::to_string(value)); }

bool Settings::getBool(const std::string& key, bool def) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.type != Type::Bool) return def;
    return it->second.text == "true";
}

void Settings::setBool(const std::string& key, bool value) { write(key, Type::Bool, value ? "true" : "false"); }

bool Settings::has(const std::string& key) const { return values_.count(key) != 0; }

// Gives the text without its type, and tells a missing key from a stored one, which the getters
// hide behind def.
std::optional<std::string> Settings::raw(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second.text;
}

// Forgets the store without touching its file. With path_ empty, later writes stay in memory until
// useFile names a store again.
void Settings::reset() {
    values_.clear();
    path_.clear();
    target_.clear();
    lastWriteOk_ = true;
    holdBack_ = false;
}

}  // namespace eng
