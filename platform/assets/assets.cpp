/*
 * Reads asset tables line by line into one map or set per kind, then answers lookups by name from
 * those and from an optional folder on disk. Picture lookups try the folder first, reading just
 * the head of the image file and remembering the result, failures included, until the folder is
 * changed or everything is reset. Sound and skeleton lookups take their data from the tables
 * alone. While a table is being read, the line splitter, the line parser and the position text for
 * warnings share member state that is valid only during that load.
 */
#include "platform/assets/assets.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/director/engine_owner.h"
#include "platform/util/runtime.h"

namespace eng {

namespace {
constexpr const char* kTag = "assets";
// Upper bound for table numbers and PNG sides. JPEG sides need no such check, as their 16-bit
// fields end at 65535.
constexpr double kMaxNumber = 1e6;
// Enough for any JPEG whose frame header follows its metadata segments.
constexpr std::streamsize kHeaderBytes = 1 << 20;

// Plain loops over the characters: find_first_of and its kin search the set once per character.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Words of a line split at spaces and tabs alone, as trim and middle see them (any other control
// character is part of a word); the vector is reused line after line.
void tokens(std::string_view line, std::vector<std::string_view>& out) {
    // Clearing keeps the capacity, so later lines rarely allocate. The views stored here point
    // into the table text and must not outlive it.
    out.clear();
    const char *p = line.data(), *end = p + line.size();
    for (;;) {
        while (p != end && isBlank(*p)) ++p;
        if (p == end) return;
        const char* word = p;
        while (p != end && !isBlank(*p)) ++p;
        out.emplace_back(word, size_t(p - word));
    }
}

// The whole token has to be a number, so "64px" fails. from_chars also accepts "inf" and "nan",
// which the isfinite test turns away.
bool number(std::string_view s, double& v) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(v) && v >= 0 && v <= kMaxNumber;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The name between the kind word and the last n tokens of the line.
std::string_view middle(std::string_view line, size_t n) {
    // For "picture big tree 64 32" and n = 2 this drops "picture", then "32", then "64", and
    // leaves "big tree". With too few words, as in "picture 64 32", the result is empty, which the
    // caller treats as a bad line.
    std::string_view rest = trim(line);
    while (!rest.empty() && !isBlank(rest.front())) rest.remove_prefix(1);
    for (size_t i = 0; i < n; ++i) {
        rest = trim(rest);
        while (!rest.empty() && !isBlank(rest.back())) rest.remove_suffix(1);
        if (!rest.empty()) rest.remove_suffix(1);  // the blank before the last token
    }
    return trim(rest);
}

// Each byte goes through uint8_t because char may be signed, and a byte such as 0x89 would
// otherwise smear ones over the higher bits. The caller checks that at + 3 is inside the string.
uint32_t be32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
}
unsigned be16(const std::string& b, size_t at) { return unsigned(uint8_t(b[at])) << 8 | unsigned(uint8_t(b[at + 1])); }
}  // namespace

Assets& Assets::instance() { return Engine::instance().assets(); }

std::optional<Size> Assets::imageSize(const std::string& b) {
    static const char kPng[] = "\x89PNG\r\n\x1a\n";
    // A PNG has 8 signature bytes, a 4-byte chunk length and "IHDR" at 12, then width at 16 and
    // height at 20, so 24 bytes are enough.
    if (b.size() >= 24 && b.compare(0, 8, kPng, 8) == 0 && b.compare(12, 4, "IHDR") == 0) {
        uint32_t w = be32(b, 16), h = be32(b, 20);
        if (w == 0 || h == 0 || w > kMaxNumber || h > kMaxNumber) return std::nullopt;
        return Size(float(w), float(h));
    }
    if (b.size() < 4 || uint8_t(b[0]) != 0xFF || uint8_t(b[1]) != 0xD8) return std::nullopt;
    // Walks the JPEG segments from just after the two-byte start marker until one of them is a
    // frame header.
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (uint8_t(b[at]) != 0xFF) return std::nullopt;
        const unsigned marker = uint8_t(b[at + 1]);
        // Steps one byte only, so that the second 0xFF is read again as the possible start of the
        // marker.
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame header
        const unsigned len = be16(b, at + 2);
        if (len < 2) return std::nullopt;
        // C4, C8 and CC lie inside the frame range but are not frame headers, so they are skipped
        // by length like other segments.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // The length (2 bytes), precision (1), height (2) and width (2) make 7, and the width
            // ends at offset at + 9. Height comes before width.
            if (len < 7 || at + 9 > b.size()) return std::nullopt;
            unsigned h = be16(b, at + 5), w = be16(b, at + 7);
            if (w == 0 || h == 0) return std::nullopt;
            return Size(float(w), float(h));
        }
        // The length counts its own two bytes but not the marker's two: a segment at 2 with length
        // 16 is followed by one at 20.
        at += 2 + len;
    }
    return std::nullopt;
}

void Assets::setAssetDir(const std::string& dir) {
    dir_ = dir;
    // Remembered sizes belong to the old folder. Names already reported as unknown stay so and are
    // not reported again.
    folderSizes_.clear();
    unreadable_.clear();
}

bool Assets::inFolder(const std::string& name) const {
    if (dir_.empty() || name.empty()) return false;
    // With an error code, a missing or inaccessible path gives false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(dir_) / name, ec);
}

std::optional<Size> Assets::folderPicture(const std::string& name) {
    if (dir_.empty() || name.empty()) return std::nullopt;  // nothing to look up, nothing to remember
    auto it = folderSizes_.find(name);
    // A remembered nullopt is returned too, so a file added to the folder after a failed lookup
    // goes unnoticed until the folder is set again.
    if (it != folderSizes_.end()) return it->second;
    std::optional<Size> size;
    if (inFolder(name)) {
        std::ifstream in(std::filesystem::path(dir_) / name, std::ios::binary);
        std::string bytes(size_t(kHeaderBytes), '\0');
        in.read(bytes.data(), kHeaderBytes);
        // A file shorter than the buffer ends the read early. Without the cut, imageSize would
        // take the zero padding for file content.
        bytes.resize(size_t(std::max<std::streamsize>(in.gcount(), 0)));
        size = imageSize(bytes);
        if (!size && unreadable_.insert(name).second)
            log(kTag, LogLevel::Warn, "cannot read the picture size of " + dir_ + "/" + name);
    }
    folderSizes_[name] = size;
    return size;
}

std::string Assets::where() const { return *tablePath_ + ":" + std::to_string(tableLine_); }

// Needs a trimmed line with at least one word, since t[0] is read unchecked. On false, why is set
// and no table has changed.
bool Assets::parseLine(std::string_view line, std::string& why) {
    auto& t = words_;
    tokens(line, t);
    const std::string_view kind = t[0];
    if (kind == "picture") {
        double w, h;
        const std::string_view name = middle(line, 2);
        if (t.size() < 4 || name.empty() || !number(t[t.size() - 2], w) || !number(t.back(), h)) {
            why = "expected: picture <name> <width> <height>";
            return false;
        }
        const Size s{float(w), float(h)};
        auto [it, added] = pictures_.try_emplace(std::string(name), s);
        if (!added && !(it->second == s)) {
            log(kTag, LogLevel::Warn, where() + ": " + it->first + " was already given another size");
            it->second = s;
        }
    } else if (kind == "sound") {
        double secs;
        const std::string_view name = middle(line, 1);
        if (t.size() < 3 || name.empty() || !number(t.back(), secs)) {
            why = "expected: sound <name> <seconds>";
            return false;
        }
        auto [it, added] = sounds_.try_emplace(std::string(name), secs);
        if (!added && it->second != secs) {
            log(kTag, LogLevel::Warn, where() + ": " + it->first + " was already given another length");
            it->second = secs;
        }
    } else if (kind == "skeleton") {
        if (t.size() < 2) {
            why = "expected: skeleton <name> <animation> ...";
            return false;
        }
        // Lines for the same skeleton add up: "skeleton cat run jump" and then "skeleton cat jump
        // sit" give run, jump, sit.
        auto& anims = skeletons_.try_emplace(std::string(t[1])).first->second;
        for (size_t i = 2; i < t.size(); ++i)
            if (std::find(anims.begin(), anims.end(), t[i]) == anims.end()) anims.emplace_back(t[i]);
    } else if (kind == "file") {
        const std::string_view name = middle(line, 0);
        if (name.empty()) {
            why = "expected: file <name>";
            return false;
        }
        files_.emplace(name);
    } else {
        why = "unknown kind \"" + std::string(kind) + "\"";
        return false;
    }
    return true;
}

bool Assets::loadTable(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log(kTag, LogLevel::Warn, "no asset table " + path);
        return false;
    }
    // The whole file at once: line by line through a stream costs more than the parsing.
    std::string text;
    char chunk[1 << 14];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, size_t(in.gcount()));
    loadTableText(text, path);
    return true;
}

void Assets::loadTableText(const std::string& text, const std::string& name) {
    // Borrowed for the length of this call, so that where() can name the table; where() must not
    // be called outside it.
    tablePath_ = &name;
    tableLine_ = 0;
    for (size_t at = 0; at < text.size();) {
        // Without a final newline find returns npos, and min turns that into the end of the text,
        // so the last line is still read.
        const size_t nl = std::min(text.find('\n', at), text.size());
        std::string_view line(text.data() + at, nl - at);
        at = nl + 1;
        ++tableLine_;
        // trim does not count '\r' as blank, so it would otherwise stick to the last word and make
        // a number there fail.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view body = trim(line);
        if (body.empty() || body[0] == '#') continue;
        std::string why;
        if (!parseLine(body, why)) log(kTag, LogLevel::Warn, where() + ": " + why + " (line skipped)");
    }
    tablePath_ = nullptr;
}

bool Assets::loadTableDir(const std::string& dir) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.path().extension() == ".txt" && e.is_regular_file(ec)) files.push_back(e.path());
    if (ec) {
        log(kTag, LogLevel::Warn, "no asset table folder " + dir);
        return false;
    }
    // Directory order is unspecified. Since a later size replaces an earlier one, sorting makes
    // the winner the same on every run.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) loadTable(f.string());
    return true;
}

Size Assets::pictureSize(const std::string& name) {
    if (name.empty()) return Size();
    if (auto s = folderPicture(name)) return *s;
    auto it = pictures_.find(name);
    if (it != pictures_.end()) return it->second;
    // Reached with a folder file when its size could not be read; such a name exists, so it is not
    // reported as unknown.
    if (!inFolder(name)) report(name);
    return Size(kDefaultPicture, kDefaultPicture);
}

double Assets::soundLength(const std::string& name) {
    auto it = sounds_.find(name);
    if (it != sounds_.end()) return it->second;
    // The folder only keeps the name from being reported; a sound found there but in no table
    // still gets the default length.
    if (!inFolder(name)) report(name);
    return kDefaultSound;
}

std::vector<std::string> Assets::skeletonAnimations(const std::string& name) {
    auto it = skeletons_.find(name);
    if (it != skeletons_.end()) return it->second;
    if (!inFolder(name)) report(name);
    return {};
}

void Assets::noteFile(const std::string& name) {
    if (!knows(name)) report(name);
}

bool Assets::knows(const std::string& name) const {
    return pictures_.count(name) || sounds_.count(name) || skeletons_.count(name) || files_.count(name) ||
           inFolder(name);
}

void Assets::report(const std::string& name) {
    // The set gates both the log and the trace, so a name asked for every frame is noted once,
    // until clearUnknown or reset.
    if (!unknown_.insert(name).second) return;
    log(kTag, LogLevel::Info, "unknown asset " + name);
    Trace::instance().add("asset", "unknown " + name);
}

void Assets::reset() {
    dir_.clear();
    pictures_.clear();
    sounds_.clear();
    skeletons_.clear();
    files_.clear();
    unknown_.clear();
    folderSizes_.clear();
    unreadable_.clear();
}

}  // namespace eng
