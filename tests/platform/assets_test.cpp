/*
 * Checks the answers Assets gives for picture sizes, sound lengths and skeleton animations, which
 * come from table text, from image headers in a folder, or from defaults. Small PNG and JPEG
 * headers are built in memory, then written to a scratch folder or passed straight to imageSize.
 * Assets is one shared instance, so the fixture resets it before each test. Bad input shows up as
 * logged warnings, unknown names through unknownNames and the trace.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/engine_fixture.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Keeps the low bytes of v, highest first, as both image formats store numbers: be(480, 2) gives
// 01 e0.
std::string be(uint32_t v, int bytes) {
    std::string s;
    for (int i = bytes - 1; i >= 0; --i) s += char((v >> (8 * i)) & 0xff);
    return s;
}

// Gives 33 bytes, with the width at offset 16 and the height at 20. Literals holding zero bytes
// need an explicit length, or the string would end at the first zero. The checksum field is just
// the text "CRC!", so the tests rely on a reader that does not verify it.
std::string png(uint32_t w, uint32_t h) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + be(13, 4) + "IHDR" + be(w, 4) + be(h, 4) +
           std::string("\x08\x06\x00\x00\x00", 5) + "CRC!";
}

// SOI, an APP0 segment, a comment, then a progressive frame header.
std::string jpeg(unsigned w, unsigned h) {
    // Each segment length counts its own two bytes: 16 covers 14 bytes of payload, 5 covers "hi!",
    // and 17 covers the precision, both dimensions and ten component bytes. Height comes before
    // width, the reverse of PNG.
    return std::string("\xff\xd8", 2) + "\xff\xe0" + be(16, 2) + std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14) +
           "\xff\xfe" + be(5, 2) + "hi!" + "\xff\xc2" + be(17, 2) + "\x08" + be(h, 2) + be(w, 2) +
           std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10) + "\xff\xda";
}

class AssetsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Assets::instance().reset();
        dir = testing_support::scratchPathForTest("assets_");
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        EngineTest::TearDown();
    }
    std::string write(const std::string& name, const std::string& bytes) {
        fs::create_directories((dir / name).parent_path());
        // Binary mode keeps "\r\n" and image bytes unaltered. The temporary stream closes at the
        // end of the statement, so the file is complete before its path is returned.
        std::ofstream((dir / name), std::ios::binary) << bytes;
        return (dir / name).string();
    }
    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        for (const auto& l : logLines())
            if (l.level == LogLevel::Warn) out.push_back(l.line);
        return out;
    }
    Assets& assets = Assets::instance();
    fs::path dir;
};

TEST_F(AssetsTest, TableLinesWithSpacesCommentsAndBadLinesReportedByFileAndLine) {
    // Warnings are matched by position in this text, so inserting a line shifts the numbers
    // expected below; comments and blank lines count too. Values sit at the end of a line, which
    // lets names hold spaces: in the dryer line only 1.25 is the length.
    const std::string table = write("t.txt",
                                    "# pictures\n"
                                    "picture bg.png 1024 768\n"
                                    "  picture Tool Plate 2.png  120.5 60\r\n"
                                    "sound dryer 2- (pitch down).mp3 1.25\n"
                                    "skeleton boy.json idle wave\n"
                                    "file arial.ttf\n"
                                    "\n"
                                    "picture broken.png 10\n"
                                    "picture neg.png -1 4\n"
                                    "sound nan.mp3 nan\n"
                                    "sprite x.png 1 1\n"
                                    "picture\tTab bed.png \t 10\t20");  // tabs, and no newline at the end
    ASSERT_TRUE(assets.loadTable(table));
    EXPECT_EQ(assets.pictureSize("bg.png"), Size(1024, 768));
    EXPECT_EQ(assets.pictureSize("Tool Plate 2.png"), Size(120.5f, 60));
    EXPECT_EQ(assets.pictureSize("Tab bed.png"), Size(10, 20));
    EXPECT_DOUBLE_EQ(assets.soundLength("dryer 2- (pitch down).mp3"), 1.25);
    EXPECT_EQ(assets.skeletonAnimations("boy.json"), (std::vector<std::string>{"idle", "wave"}));
    EXPECT_TRUE(assets.knows("arial.ttf"));
    EXPECT_TRUE(assets.unknownNames().empty());

    // Collected before the missing table is tried, so the count covers just the four bad lines:
    // too few numbers, a negative size, a length that is not a number, and an unknown kind.
    const auto w = warnings();
    ASSERT_EQ(w.size(), 4u);
    EXPECT_NE(w[0].find(table + ":8:"), std::string::npos) << w[0];
    EXPECT_NE(w[1].find(table + ":9:"), std::string::npos) << w[1];
    EXPECT_NE(w[2].find(table + ":10:"), std::string::npos) << w[2];
    EXPECT_NE(w[3].find(table + ":11:"), std::string::npos) << w[3];
    EXPECT_FALSE(assets.knows("broken.png"));
    EXPECT_FALSE(assets.loadTable((dir / "none.txt").string()));
}

TEST_F(AssetsTest, ControlCharactersOtherThanSpaceAndTabArePartOfWords) {
    // Lines of nothing but such characters were once read past the end of their word list.
    const std::pair<const char*, const char*> skipped[] = {
        {"\v\n", "unknown kind \"\v\""},
        {"\f\r\n", "unknown kind \"\f\""},
        {"\vpicture x.png 1 1\n", "unknown kind"},
        {"picture \v 1 1\n", nullptr},  // a name of one control character is a name
        {"sound\vs.mp3 1\n", "unknown kind"},
    };
    // A null reason means the line must load without a warning. Clearing the log on each pass
    // keeps one line's warning out of the next count.
    for (auto [text, why] : skipped) {
        clearLog();
        assets.loadTableText(text, "t.txt");
        const auto w = warnings();
        if (!why) {
            EXPECT_TRUE(w.empty()) << text;
            continue;
        }
        ASSERT_EQ(w.size(), 1u) << text;
        EXPECT_NE(w[0].find(std::string("t.txt:1: ") + why), std::string::npos) << w[0];
    }
    EXPECT_EQ(assets.pictureSize("\v"), Size(1, 1));
    assets.loadTableText("picture a\vb.png 3 4\n", "t.txt");
    EXPECT_EQ(assets.pictureSize("a\vb.png"), Size(3, 4));
}

TEST_F(AssetsTest, TableFolderLoadsInNameOrderAndReportsConflictingSizes) {
    // b.txt is created before a.txt, so loading in creation order would end with 20 by 20 and fail
    // the check.
    write("tables/b.txt", "picture p.png 30 30\n");
    write("tables/a.txt", "picture p.png 20 20\nsound s.mp3 2\n");
    write("tables/notes.md", "picture q.png 1 1\n");
    ASSERT_TRUE(assets.loadTableDir((dir / "tables").string()));
    EXPECT_EQ(assets.pictureSize("p.png"), Size(30, 30)) << "the later file wins";
    EXPECT_FALSE(assets.knows("q.png")) << "only .txt files are tables";
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find("b.txt:1"), std::string::npos);
    EXPECT_FALSE(assets.loadTableDir((dir / "missing").string()));
}

TEST_F(AssetsTest, UnknownNamesGetDefaultsAndAreReportedOnce) {
    EXPECT_EQ(assets.pictureSize("ghost.png"), Size(64, 64));
    EXPECT_EQ(assets.pictureSize("ghost.png"), Size(64, 64));
    EXPECT_DOUBLE_EQ(assets.soundLength("ghost.mp3"), 1.0);
    EXPECT_TRUE(assets.skeletonAnimations("ghost.json").empty());
    assets.noteFile("ghost.plist");
    EXPECT_EQ(assets.pictureSize(""), Size(0, 0)) << "an empty sprite is not an unknown picture";
    EXPECT_EQ(assets.unknownNames(), (std::set<std::string>{"ghost.png", "ghost.mp3", "ghost.json", "ghost.plist"}));
    // A set cannot show repeats, so the trace entries are counted: ghost.png is looked up twice
    // but may add only one of the four.
    int traced = 0;
    for (const auto& e : Trace::instance().entries()) traced += e.kind == "asset";
    EXPECT_EQ(traced, 4);
}

TEST_F(AssetsTest, FolderPicturesComeFromPngAndJpegHeadersAheadOfTheTables) {
    write("art/bg.png", png(2048, 1536));
    write("art/sub/photo.jpg", jpeg(640, 480));
    // Twenty bytes end right after the width, leaving the height missing.
    write("art/cut.png", png(10, 10).substr(0, 20));
    write("art/noise.png", "this is not a picture at all");
    write("art/beep.mp3", "ID3");
    write("t.txt", "picture bg.png 1024 768\npicture cut.png 40 40\n");
    assets.loadTable((dir / "t.txt").string());
    assets.setAssetDir((dir / "art").string());

    EXPECT_EQ(assets.pictureSize("bg.png"), Size(2048, 1536));
    EXPECT_EQ(assets.pictureSize("sub/photo.jpg"), Size(640, 480));
    EXPECT_EQ(assets.pictureSize("cut.png"), Size(40, 40)) << "a truncated file falls back to the table";
    EXPECT_EQ(assets.pictureSize("noise.png"), Size(64, 64));
    EXPECT_EQ(assets.pictureSize("noise.png"), Size(64, 64));
    // The two are cut.png and noise.png; the second lookup of noise.png must not add a third.
    EXPECT_EQ(warnings().size(), 2u) << "each unreadable file is warned about once";
    EXPECT_DOUBLE_EQ(assets.soundLength("beep.mp3"), 1.0);
    EXPECT_TRUE(assets.unknownNames().empty()) << "files in the folder are known";
}

TEST_F(AssetsTest, ImageHeaderReaderSurvivesEveryTruncationAndCorruption) {
    for (const std::string& good : {png(300, 200), jpeg(300, 200)}) {
        ASSERT_EQ(Assets::imageSize(good), Size(300, 200));
        for (size_t n = 0; n < good.size() - 2; ++n) {
            auto s = Assets::imageSize(good.substr(0, n));
            EXPECT_TRUE(!s || *s == Size(300, 200)) << n;
        }
        for (size_t i = 0; i < good.size(); ++i) {
            std::string bad = good;
            // An inverted byte can still leave a well-formed header of another size: the low width
            // byte of 300, 2c, becomes d3, which makes 467. So no particular result is expected.
            bad[i] = char(~bad[i]);
            Assets::imageSize(bad);  // no crash, no read past the end (sanitizers watch)
        }
    }
    EXPECT_EQ(Assets::imageSize(png(0, 5)), std::nullopt);
    EXPECT_EQ(Assets::imageSize(std::string("\xff\xd8\xff\xda", 4)), std::nullopt) << "scan data before a frame";
    // The length includes its own two bytes, so a value of 1 would put the next segment inside the
    // length field itself.
    EXPECT_EQ(Assets::imageSize(std::string("\xff\xd8\xff\xe0\x00\x01", 6)), std::nullopt) << "segment length below 2";
}

}  // namespace
