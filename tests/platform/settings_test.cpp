#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "tests/support/engine_fixture.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class SettingsTest : public testing_support::EngineTest {
protected:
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
    int warnings() const {
        int n = 0;
        for (const auto& l : logLines()) n += l.level == LogLevel::Warn;
        return n;
    }
    Settings& settings = Settings::instance();
    fs::path dir;
    std::string file;
};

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
    EXPECT_EQ(Trace::instance().entries().back().kind, "setting");
    EXPECT_EQ(Trace::instance().entries().back().text, "FirstTimeRateUs = true");
}

TEST_F(SettingsTest, FileRoundTripWithEveryWriteOnDisk) {
    EXPECT_TRUE(settings.useFile(file));
    EXPECT_EQ(warnings(), 0) << "a missing file is the first launch, not a fault";
    settings.setInt("lv_2_New", -12);
    settings.setBool("FirstTimeRateUs", false);
    settings.setInt("odd\tkey\\with\nbreaks", 2147483647);
    EXPECT_TRUE(settings.lastWriteOk());
    EXPECT_FALSE(fs::exists(file + ".tmp"));

    settings.reset();
    EXPECT_FALSE(settings.has("lv_2_New"));
    ASSERT_TRUE(settings.useFile(file));
    EXPECT_EQ(settings.getInt("lv_2_New"), -12);
    EXPECT_FALSE(settings.getBool("FirstTimeRateUs", true));
    EXPECT_EQ(settings.getInt("odd\tkey\\with\nbreaks"), 2147483647);
    EXPECT_EQ(warnings(), 0);
}

TEST_F(SettingsTest, EmptyOrCorruptFileReadsAsDefaultsWithOneWarningAndIsKeptAside) {
    const std::string header = "garage-settings 1\n";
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
        fs::remove(file + ".bad");
        std::ofstream(file, std::ios::binary) << text;
        EXPECT_FALSE(settings.useFile(file));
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
    EXPECT_EQ(readFile(file), "garage-settings 1\na\tint\t1\nb\tint\t2\n");
    EXPECT_FALSE(fs::exists(file + ".tmp"));
}

TEST_F(SettingsTest, UnwritableFileKeepsTheValueInMemoryAndSaysSo) {
    const std::string nowhere = (dir / "no" / "such" / "dir" / "store.txt").string();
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
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::string kept = "garage-settings 1\nlv_1_New\tint\t9\n";
    std::ofstream(file, std::ios::binary) << kept;
    fs::permissions(file, fs::perms::none);
    EXPECT_FALSE(settings.useFile(file));
    settings.setInt("lv_2_New", 1);
    fs::permissions(file + ".bad", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readFile(file + ".bad"), kept) << "the play counts it held are still on disk";
    settings.reset();
    ASSERT_TRUE(settings.useFile(file));
    EXPECT_EQ(settings.getInt("lv_2_New"), 1);
}

}  // namespace
