/*
 * Checks the settings store through its public calls and through the bytes it leaves on disk. The
 * fixture empties a scratch folder before every test and hands out the one shared Settings
 * instance. A typical test points the store at a file with useFile, sets values, then reads the
 * file directly or calls reset and useFile again to see what a new launch would load. Faults are
 * judged by the result of useFile, by lastWriteOk and by the warnings or errors in the engine's
 * log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "tests/support/engine_fixture.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are, so they can be compared exactly. A path that cannot be
// opened gives an empty string, not an error.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// While alive, this thread obeys file permissions even as root (CI runs as root): the overrides
// of reading, writing and owning are left out of its effective capabilities, and put back after.
class ObeyPermissions {
public:
    ObeyPermissions() {
        // If the capabilities cannot be read, nothing is changed and dropped_ stays false, so the
        // destructor leaves them alone too.
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct less[2] = {saved_[0], saved_[1]};
        // These three capability numbers are below 32, so their bits lie in the first of the two
        // words. Only the effective set is cleared: the bits stay in the permitted set, which is
        // what lets the destructor raise them again.
        less[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        dropped_ = ::syscall(SYS_capset, &header_, less) == 0;
    }
    ~ObeyPermissions() {
        if (dropped_) ::syscall(SYS_capset, &header_, saved_);
    }
    // A copy would put the capabilities back when it died, while the first object was still meant
    // to hold them down.
    ObeyPermissions(const ObeyPermissions&) = delete;
    ObeyPermissions& operator=(const ObeyPermissions&) = delete;

private:
    // Pid 0 means the calling thread. Version 3 of the interface fills two data structs, hence the
    // arrays of two.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool dropped_ = false;
};

class SettingsTest : public testing_support::EngineTest {
protected:
    // The folder is removed before it is made, so leftovers of an aborted run cannot pass for a
    // store. The file itself is not created: a test starts as a first launch.
    void SetUp() override {
        EngineTest::SetUp();
        dir = testing_support::scratchPathForTest("settings_");
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "store.txt").string();
    }
    void TearDown() override {
        fs::remove_all(dir);
        EngineTest::TearDown();
    }
    // Counts warnings only; errors are looked for separately. The loops below call resetEngine so
    // that each round counts from zero.
    int warnings() const {
        int n = 0;
        for (const auto& l : logLines()) n += l.level == LogLevel::Warn;
        return n;
    }
    // There is one instance for the whole process, so a relaunch is imitated by reset followed by
    // useFile.
    Settings& settings = Settings::instance();
    fs::path dir;
    // Kept as a string so that suffixes such as .tmp and .bad can be appended with a plus.
    std::string file;
};

// useFile is not called here, so the values live in memory alone. An unset key gives 0 or false
// unless the caller passes a default.
TEST_F(SettingsTest, DefaultsTypesAndWriteThroughInMemory) {
    EXPECT_EQ(settings.getInt("lv_1_New"), 0);
    EXPECT_EQ(settings.getInt("lv_1_New", 7), 7);
    EXPECT_FALSE(settings.getBool("FirstTimeRateUs"));
    settings.setInt("lv_1_New", 3);
    settings.setBool("FirstTimeRateUs", true);
    EXPECT_EQ(settings.getInt("lv_1_New"), 3);
    EXPECT_TRUE(settings.getBool("FirstTimeRateUs"));
    EXPECT_EQ(settings.raw("lv_1_New"), "3");
    EXPECT_EQ(settings.raw("FirstTimeRateUs"), "true");
    EXPECT_EQ(settings.raw("nothing"), std::nullopt);
    EXPECT_EQ(settings.getBool("lv_1_New", true), true) << "an int key read as bool gives the default";
    // A set also leaves a trace entry of the form key = value; the last one belongs to the setBool
    // above.
    EXPECT_EQ(Trace::instance().entries().back().kind, "setting");
    EXPECT_EQ(Trace::instance().entries().back().text, "FirstTimeRateUs = true");
}

TEST_F(SettingsTest, FileRoundTripWithEveryWriteOnDisk) {
    EXPECT_TRUE(settings.useFile(file));
    EXPECT_EQ(warnings(), 0) << "a missing file is the first launch, not a fault";
    settings.setInt("lv_2_New", -12);
    settings.setBool("FirstTimeRateUs", false);
    // Tab and newline separate fields and lines in the file and the backslash starts an escape, so
    // this key survives only if it is escaped on writing and restored on reading. The value is the
    // largest 32-bit int.
    settings.setInt("odd\tkey\\with\nbreaks", 2147483647);
    EXPECT_TRUE(settings.lastWriteOk());
    EXPECT_FALSE(fs::exists(file + ".tmp"));

    // Memory is emptied first, so the values checked below can only have come from disk.
    settings.reset();
    EXPECT_FALSE(settings.has("lv_2_New"));
    ASSERT_TRUE(settings.useFile(file));
    EXPECT_EQ(settings.getInt("lv_2_New"), -12);
    // The default is the opposite of the stored value, so a lost key would show.
    EXPECT_FALSE(settings.getBool("FirstTimeRateUs", true));
    EXPECT_EQ(settings.getInt("odd\tkey\\with\nbreaks"), 2147483647);
    EXPECT_EQ(warnings(), 0);
}

TEST_F(SettingsTest, EmptyOrCorruptFileReadsAsDefaultsWithOneWarningAndIsKeptAside) {
    const std::string header = "garage-settings 1\n";
    // A sound file is the header line, then lines of key, type and value parted by tabs and ended
    // by a newline. Each row breaks this somewhere. The one cut off lacks just its last newline,
    // yet is refused whole, since its 4 could be the start of a longer number.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"garbage", "\x7f" "ELF\x01\x02 binary junk"},
        {"no header", "lv_1_New\tint\t3\n"},
        {"cut off", header + "lv_1_New\tint\t3\nlv_2_New\tint\t4"},
        {"bad type", header + "lv_1_New\tfloat\t3\n"},
        {"bad int", header + "lv_1_New\tint\t3x\n"},
        {"int overflow", header + "lv_1_New\tint\t99999999999\n"},
        {"bad bool", header + "FirstTimeRateUs\tbool\tyes\n"},
        {"two fields", header + "lv_1_New\t3\n"},
        {"four fields", header + "lv_1_New\tint\t3\textra\n"},
        {"duplicate", header + "lv_1_New\tint\t3\nlv_1_New\tint\t4\n"},
        {"bad escape", header + "lv\\q\tint\t3\n"},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        resetEngine();
        // With the last round's copy still there, this round's would get another name, such as
        // .bad.2.
        fs::remove(file + ".bad");
        std::ofstream(file, std::ios::binary) << text;
        EXPECT_FALSE(settings.useFile(file));
        // Nothing is half loaded: the cut off and duplicate rows hold a good lv_1_New line before
        // the fault, and it must not count.
        EXPECT_FALSE(settings.has("lv_1_New"));
        EXPECT_EQ(settings.getInt("lv_1_New", 5), 5);
        EXPECT_EQ(warnings(), 1);
        EXPECT_EQ(readFile(file + ".bad"), text) << "the unreadable file is kept for a person to look at";
        settings.setInt("lv_3_New", 1);
        settings.reset();
        EXPECT_TRUE(settings.useFile(file)) << "the next write starts a sound file";
        EXPECT_EQ(settings.getInt("lv_3_New"), 1);
    }
}

TEST_F(SettingsTest, WriteReplacesTheWholeFileAtomically) {
    settings.useFile(file);
    settings.setInt("a", 1);
    // A stale temp file from a crash mid-write does not disturb the store.
    std::ofstream(file + ".tmp") << "half a fi";
    settings.setInt("b", 2);
    // A set writes the whole store again, so a is there beside b and the stale temp file is gone.
    EXPECT_EQ(readFile(file), "garage-settings 1\na\tint\t1\nb\tint\t2\n");
    EXPECT_FALSE(fs::exists(file + ".tmp"));
}

TEST_F(SettingsTest, UnwritableFileKeepsTheValueInMemoryAndSaysSo) {
    const std::string nowhere = (dir / "no" / "such" / "dir" / "store.txt").string();
    // A path whose folders are missing still counts as a first launch. The fault shows at the
    // first write.
    EXPECT_TRUE(settings.useFile(nowhere));
    settings.setInt("lv_1_New", 4);
    EXPECT_FALSE(settings.lastWriteOk());
    EXPECT_EQ(settings.getInt("lv_1_New"), 4);
    bool reported = false;
    for (const auto& l : logLines()) reported |= l.level == LogLevel::Error && l.line.find(nowhere) != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(SettingsTest, UnreadableStoreIsNotRenamedOrClobberedOnOpen) {
    fs::create_directories(file);  // a folder where the file should be
    // The folder is neither moved aside nor replaced, at opening or at the later write; the value
    // lives on in memory.
    EXPECT_FALSE(settings.useFile(file));
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(warnings(), 1);
    settings.setInt("lv_1_New", 2);
    EXPECT_FALSE(settings.lastWriteOk());
    EXPECT_EQ(settings.getInt("lv_1_New"), 2);
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_FALSE(fs::exists(file + ".tmp"));
}

TEST_F(SettingsTest, AStoreThatCannotBeOpenedIsKeptAsideNotWrittenOver) {
    const std::string kept = "garage-settings 1\nlv_1_New\tint\t9\n";
    std::ofstream(file, std::ios::binary) << kept;
    // With no permissions the file cannot be read, but it can still be renamed, because that needs
    // rights on its folder and not on the file.
    fs::permissions(file, fs::perms::none);
    {
        ObeyPermissions obey;
        EXPECT_FALSE(settings.useFile(file));
        settings.setInt("lv_2_New", 1);
    }
    // The mode moved along with the file, so reading must be allowed again before its content can
    // be checked.
    fs::permissions(file + ".bad", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readFile(file + ".bad"), kept) << "the play counts it held are still on disk";
    settings.reset();
    ASSERT_TRUE(settings.useFile(file));
    EXPECT_EQ(settings.getInt("lv_2_New"), 1);
}

// Each corrupt store found is kept under a name of its own: an older one, or a folder in the
// way, is never replaced.
TEST_F(SettingsTest, ACorruptStoreNeverReplacesOneSetAsideBefore) {
    const std::string first = "first corrupt store\n", second = "garage-settings 1\nlv_1_New\tint\t3x\n";
    std::ofstream(file, std::ios::binary) << first;
    EXPECT_FALSE(settings.useFile(file));
    // The first store now lies under .bad, and this write puts a sound file in its place, which
    // the next line spoils again.
    settings.setInt("lv_1_New", 1);
    std::ofstream(file, std::ios::binary) << second;
    fs::create_directories(file + ".bad.3");
    std::ofstream(file + ".bad.3/inside") << "a folder's own file";
    // The first round finds .bad taken and uses .bad.2. The second finds .bad, .bad.2 and the
    // folder .bad.3 taken, and uses .bad.4.
    for (const char* found : {".bad.2", ".bad.4"}) {
        resetEngine();
        EXPECT_FALSE(settings.useFile(file));
        EXPECT_EQ(warnings(), 1);
        EXPECT_EQ(readFile(file + found), second) << found;
        settings.setInt("lv_1_New", 2);
        EXPECT_TRUE(settings.lastWriteOk());
        std::ofstream(file, std::ios::binary) << second;
    }
    EXPECT_EQ(readFile(file + ".bad"), first);
    EXPECT_EQ(readFile(file + ".bad.3/inside"), "a folder's own file");
}

// A corrupt store that could not be moved aside when opened (its folder was locked then) is never
// written over: the game runs from defaults in memory, says so once and leaves the file as it was.
TEST_F(SettingsTest, ACorruptStoreThatCannotBeSetAsideIsNeverWrittenOver) {
    const std::string corrupt = "garage-settings 1\nlv_1_New\tint\t9\nlv_2_New\tint";
    std::ofstream(file, std::ios::binary) << corrupt;
    // Without write permission on the folder the file can be read but not renamed, and nothing can
    // be created beside it.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    {
        ObeyPermissions obey;
        EXPECT_FALSE(settings.useFile(file));
    }
    // The folder is writable again before the sets below, so it is the failed move at opening that
    // holds them back, not the permissions.
    fs::permissions(dir, fs::perms::owner_all);
    for (int i = 1; i <= 3; ++i) settings.setInt("lv_1_New", i);
    EXPECT_FALSE(settings.lastWriteOk());
    EXPECT_EQ(settings.getInt("lv_1_New"), 3) << "the game goes on from memory";
    EXPECT_EQ(readFile(file), corrupt);
    EXPECT_EQ(warnings(), 1);
    int errors = 0;
    for (const auto& l : logLines()) errors += l.level == LogLevel::Error;
    EXPECT_EQ(errors, 0) << "said once, not at every write";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "nothing beside it";
}

// A store reached through a symbolic link (absolute, relative, a chain of two) is written at the
// link's target, beside it: the link stays a link. A corrupt target is set aside beside itself.
TEST_F(SettingsTest, AStoreThroughALinkIsWrittenAtItsTarget) {
    fs::create_directories(dir / "real");
    const fs::path target = dir / "real" / "store.txt";
    const struct {
        const char* what;
        std::vector<std::pair<fs::path, fs::path>> links;  // link, what it points to
    } table[] = {
        {"absolute", {{file, target}}},
        {"relative", {{file, "real/store.txt"}}},
        {"a chain", {{file, "middle"}, {dir / "middle", target}}},
    };
    for (const auto& t : table) {
        SCOPED_TRACE(t.what);
        resetEngine();
        // remove takes away the link itself and not its target. A relative target is resolved from
        // the link's own folder, so real/store.txt means the same file as the absolute path.
        for (const auto& [link, to] : t.links) {
            fs::remove(link);
            fs::create_symlink(to, link);
        }
        // Each round starts with no target, as a first launch, and with the plain .bad name free.
        fs::remove(target);
        fs::remove(target.string() + ".bad");
        EXPECT_TRUE(settings.useFile(file));
        settings.setInt("lv_1_New", 4);
        EXPECT_TRUE(settings.lastWriteOk());
        EXPECT_TRUE(fs::is_symlink(file));
        EXPECT_EQ(readFile(target), "garage-settings 1\nlv_1_New\tint\t4\n");
        EXPECT_FALSE(fs::exists(file + ".tmp"));

        std::ofstream(target, std::ios::binary) << "corrupt";
        resetEngine();
        EXPECT_FALSE(settings.useFile(file));
        EXPECT_EQ(readFile(target.string() + ".bad"), "corrupt");
        settings.setInt("lv_1_New", 5);
        EXPECT_TRUE(fs::is_symlink(file));
        EXPECT_EQ(readFile(target), "garage-settings 1\nlv_1_New\tint\t5\n");
        EXPECT_FALSE(fs::exists(file + ".bad"));
    }
}

// The two links point at each other, so there is no target to write to. Opening fails with one
// warning, and a later set must not put a file in place of the link.
TEST_F(SettingsTest, ALinkThatLeadsNowhereIsNotWrittenOver) {
    fs::create_symlink("loop_b", dir / "loop_a");
    fs::create_symlink("loop_a", dir / "loop_b");
    const std::string loop = (dir / "loop_a").string();
    EXPECT_FALSE(settings.useFile(loop));
    EXPECT_EQ(warnings(), 1);
    settings.setInt("lv_1_New", 1);
    EXPECT_FALSE(settings.lastWriteOk());
    EXPECT_EQ(settings.getInt("lv_1_New"), 1);
    EXPECT_TRUE(fs::is_symlink(loop));
    EXPECT_EQ(fs::read_symlink(loop), "loop_b");
}

}  // namespace
