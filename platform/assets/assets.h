// Asset registry: picture sizes, sound lengths and skeleton animation names, by file name.
//
// Sources, first that knows the name wins: a real asset folder (picture sizes read from PNG/JPEG
// headers), then the asset tables (text files, see loadTable), then a default. A name no source
// knows is reported once (log, trace and unknownNames()). A folder file whose size cannot be read
// (truncated, not a PNG or JPEG) is warned about once and sized by the tables or the default.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/geometry.h"

namespace eng {

class Assets {
public:
    static Assets& instance();

    void setAssetDir(const std::string& dir);  // "" for none
    // Table lines, '#' comments:
    //   picture <name> <width> <height>
    //   sound <name> <seconds>
    //   skeleton <name> <animation> [<animation> ...]
    //   file <name>                      (a file that exists with no size: fonts, atlases, plists)
    // Names may hold spaces: the numbers are read from the end of the line (skeleton names may
    // not). Sizes and seconds are non-negative decimals. A bad line, or one that gives a known name
    // another size, is reported with its file and line number; a bad line is skipped, a later size
    // wins. Returns false when the file is missing.
    bool loadTable(const std::string& path);
    // The same for a table's text; `name` stands for its file in the reports.
    void loadTableText(const std::string& text, const std::string& name);
    // Loads every *.txt file in a folder, in name order.
    bool loadTableDir(const std::string& dir);

    Size pictureSize(const std::string& name);     // default 64 x 64; "" is an empty picture (0 x 0)
    double soundLength(const std::string& name);   // default 1 s
    std::vector<std::string> skeletonAnimations(const std::string& name);
    void noteFile(const std::string& name);        // a font, atlas or particle file used by name
    bool knows(const std::string& name) const;

    const std::set<std::string>& unknownNames() const { return unknown_; }
    void clearUnknown() { unknown_.clear(); }
    void reset();  // forgets tables, folder and unknown names

    static constexpr float kDefaultPicture = 64;
    static constexpr double kDefaultSound = 1.0;

    // Width and height from the first bytes of a PNG or JPEG file; nullopt for anything else.
    static std::optional<Size> imageSize(const std::string& bytes);

private:
    friend class Engine;
    Assets() = default;
    void report(const std::string& name);
    bool inFolder(const std::string& name) const;
    std::optional<Size> folderPicture(const std::string& name);
    bool parseLine(std::string_view line, std::string& why);
    std::string where() const;  // "file:line" of the table line being read
    std::string dir_;
    std::map<std::string, std::optional<Size>> folderSizes_;
    std::set<std::string> unreadable_;
    const std::string* tablePath_ = nullptr;
    int tableLine_ = 0;
    std::vector<std::string_view> words_;  // of the table line being read
    std::map<std::string, Size, std::less<>> pictures_;
    std::map<std::string, double, std::less<>> sounds_;
    std::map<std::string, std::vector<std::string>, std::less<>> skeletons_;
    std::set<std::string, std::less<>> files_;
    std::set<std::string> unknown_;
};

}  // namespace eng
