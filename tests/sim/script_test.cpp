/*
 * Feeds text to the script parser and argument lists to the flag parser, then checks the filled
 * result or the reported error. No engine is started and no command is played, so a failure here
 * points at parsing alone. Both parsers share one shape: input first, then an output object, then
 * an error object, with a bool for success. The accepting tests assert that bool before reading
 * the output, and the refusing tests check the error instead.
 */
#include <gtest/gtest.h>

#include "sim/runner.h"
#include "sim/script.h"

namespace {

using sim::Command;
using sim::Op;

// Each script line below covers a separate rule: optional arguments, a carriage return before the
// newline, a trailing comment, or a file name with spaces. The expected indexes follow the order
// of the commands, so a line added in the middle shifts every later check.
TEST(SimScript, ParsesEveryCommandWithNamesThatHoldSpaces) {
    std::vector<Command> cmds;
    sim::ScriptError err;
    ASSERT_TRUE(sim::parseScript("# a comment\n"
                                 "wait 0.5\n"
                                 "\n"
                                 "finger 2   # trailing comment\n"
                                 "tap 10 -20.5\r\n"
                                 "drag 1 2 3 4\n"
                                 "drag 1 2 3 4 7\n"
                                 "wiggle 5 0 6\n"
                                 "key\n"
                                 "key 111\n"
                                 "host Show_Level_call 1 or 2\n"
                                 "expect sound dryer 2- (pitch down).mp3 within 2\n"
                                 "expect sound within.mp3\n"
                                 "expect scene Main_Screen within 1.5\n"
                                 "expect setting lv_1_New 1\n"
                                 "shot out dir/main screen.svg\n"
                                 "expect picture tool 2.png at 10.5 -3 within 1\n"
                                 "expect picture hidden.png hidden\n"
                                 "expect sound siren loop.mp3 paused within 0.5\n",
                                 cmds, err))
        << err.line << ": " << err.message;
    // The comment lines and the blank one yield no command, which leaves 17. An assertion is used
    // because the checks below index up to 16 and would read past the end of a shorter list.
    ASSERT_EQ(cmds.size(), 17u);
    EXPECT_EQ(cmds[0].op, Op::Wait);
    EXPECT_EQ(cmds[0].line, 2);
    EXPECT_EQ(cmds[1].num, std::vector<double>{2});
    // The source line ends in a carriage return and a newline, so this also proves that the
    // carriage return does not spoil the last number.
    EXPECT_EQ(cmds[2].num, (std::vector<double>{10, -20.5}));
    EXPECT_EQ(cmds[3].num, (std::vector<double>{1, 2, 3, 4, 10})) << "drag defaults to 10 moves";
    EXPECT_EQ(cmds[4].num.back(), 7);
    EXPECT_EQ(cmds[6].num, std::vector<double>{6}) << "key defaults to back";
    EXPECT_EQ(cmds[7].num, std::vector<double>{111});
    // Everything after the method name stays one string, spaces included.
    EXPECT_EQ(cmds[8].value, "1 or 2");
    EXPECT_EQ(cmds[9].name, "dryer 2- (pitch down).mp3");
    // The trailing time limit is split off from the name even though the name itself holds spaces
    // and ends in a digit group and a suffix.
    EXPECT_EQ(cmds[9].within, 2.0);
    EXPECT_EQ(cmds[10].name, "within.mp3");
    // A file name that merely begins with the keyword is still a name. The keyword counts as a
    // separate word, so no limit is set here.
    EXPECT_FALSE(cmds[10].within);
    EXPECT_EQ(cmds[11].within, 1.5);
    EXPECT_EQ(cmds[12].value, "1");
    EXPECT_EQ(cmds[13].name, "out dir/main screen.svg");
    EXPECT_EQ(cmds[14].op, Op::ExpectPicture);
    EXPECT_EQ(cmds[14].name, "tool 2.png");
    EXPECT_EQ(cmds[14].value, "at");
    // The coordinates land in the number list while the keyword goes to the value and the limit
    // stays apart, so x and y are 10.5 and -3 with no third entry.
    EXPECT_EQ(cmds[14].num, (std::vector<double>{10.5, -3}));
    EXPECT_EQ(cmds[14].within, 1.0);
    EXPECT_EQ(cmds[15].value, "hidden");
    EXPECT_EQ(cmds[16].op, Op::ExpectSoundState);
    EXPECT_EQ(cmds[16].name, "siren loop.mp3");
    // The state word comes after a name with spaces and before the limit, and it turns the command
    // into a different operation from the plain sound check.
    EXPECT_EQ(cmds[16].value, "paused");
}

// Covers missing, surplus and malformed arguments, negative times, zero or fractional move counts
// and unknown words. Two overflow cases differ: 1e999 does not fit a double, while 1e300 does but
// is far beyond a float's range of about 3.4e38.
TEST(SimScript, BadLinesAreNamedByNumber) {
    const std::vector<std::string> bad = {
        "jump 1 2",      "wait",           "wait -1",          "wait soon",        "tap 1",
        "tap 1 2 3",     "tap 1 nan",      "moveto 1 2 0",     "moveto 1 2 2.5",   "drag 1 2 3",
        "drag 1 2 3 4 0", "wiggle 1 1",    "key back",         "finger -1",        "host",
        "missing",       "reward maybe",   "expect",           "expect scene",     "expect scene A B",
        "expect host X within", "expect sound within 2", "expect setting k", "expect weather fine",
        "expect scene A within -1", "shot", "tap 1e999 2",
        "tap 1e300 2",   "wiggle 0 -1e300 2",
        "expect picture", "expect picture a.png", "expect picture visible", "expect picture a.png shown",
        "expect picture a.png at 1", "expect picture a.png at x 2", "expect picture at 1 2",
        "expect picture a.png visible within",
    };
    for (const auto& line : bad) {
        std::vector<Command> cmds;
        sim::ScriptError err;
        // The bad line sits third, after a good command and a comment, with another good command
        // behind it. The expected number 3 therefore proves that comments are counted and that the
        // error names the offending line, not the last one.
        EXPECT_FALSE(sim::parseScript("wait 1\n# fine so far\n" + line + "\nwait 1\n", cmds, err)) << line;
        EXPECT_EQ(err.line, 3) << line;
        // The message must quote the bad line's text, so a script's author can find it without
        // counting.
        EXPECT_NE(err.message.find(line), std::string::npos) << err.message;
    }
}

TEST(SimScript, BinaryJunkIsABadLineNotACrash) {
    std::string junk;
    // As 131 is odd, the formula runs through all 256 byte values once in every 256 steps, so 4096
    // bytes hold 16 full rounds, zero bytes and newlines included. It starts 7, 138, 13, and the
    // first newline comes at i = 129. The input is the same on each run.
    for (int i = 0; i < 4096; ++i) junk += char((i * 131 + 7) % 256);
    std::vector<Command> cmds;
    sim::ScriptError err;
    EXPECT_FALSE(sim::parseScript(junk, cmds, err));
    EXPECT_GE(err.line, 1);
}

// Values are given both as a following argument and after an equals sign, and the repeated flags
// must add up in the order given.
TEST(SimFlags, EveryFlagAndTheBadOnes) {
    sim::Options o;
    std::string error;
    ASSERT_TRUE(sim::parseArgs({"--script", "a.sim", "--surface", "1920x1080", "--assets", ".", "--settings=s.txt",
                                "--host", "bannerHeight=90", "--host=Show_Level_call=a=b", "--missing", "moreApps",
                                "--trace", "--until", "2.5", "--vehicle", "10", "--screen", "Level_Screen",
                                "--reward", "loaded", "--reward=earned"},
                               o, error))
        << error;
    EXPECT_EQ(o.script, "a.sim");
    EXPECT_EQ(o.surface, eng::Size(1920, 1080));
    EXPECT_EQ(o.settingsFile, "s.txt");
    ASSERT_EQ(o.hostAnswers.size(), 2u);
    // Only the first equals sign after the method name separates it from the answer; the later one
    // belongs to the answer, giving "a=b".
    EXPECT_EQ(o.hostAnswers[1], (std::pair<std::string, std::string>{"Show_Level_call", "a=b"}));
    EXPECT_EQ(o.missing, std::vector<std::string>{"moreApps"});
    EXPECT_TRUE(o.trace);
    EXPECT_EQ(o.until, 2.5);
    EXPECT_EQ(o.vehicle, 10);
    EXPECT_EQ(o.screen, "Level_Screen");
    EXPECT_EQ(o.rewards, (std::vector<std::string>{"loaded", "earned"}));

    // Vehicles 11 and 0 lie just outside the accepted range, whose upper end 10 is used above. A
    // switch given a value, an empty screen name and a flag without its value must be refused as
    // well.
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"stray"}, {"--script"}, {"--surface", "1920"}, {"--surface", "0x10"},
             {"--surface", "10x10x"}, {"--assets", "/no/such/folder"}, {"--host", "noequals"}, {"--host", "=x"},
             {"--until", "-1"}, {"--until", "soon"}, {"--vehicle", "11"}, {"--vehicle", "0"}, {"--trace=1"},
             {"--screen"}, {"--screen", ""}, {"--reward", "maybe"}, {"--reward"}}) {
        EXPECT_FALSE(sim::parseArgs(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
