// Deep random play in every level with the invariants checked after every run: 20 runs a level of
// 150 random events each, the hint follower after every fourth (more on demand: tools/monkey RUNS
// EVENTS [SEED]). A run takes about 0.4 s under the sanitizers, 4 s with the follower.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>

#include "tests/monkey/fast_levels.h"
#include "tests/monkey/monkey.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/levels.h"

namespace {

using testing_support::LevelInfo;

constexpr int kRuns = 20, kEvents = 150, kFollowEvery = 4;

// Settings are written through with fsync: a memory-backed folder keeps the runs quick.
std::string scratch(const std::string& name) {
    if (::access("/dev/shm", W_OK) == 0) return "/dev/shm/garage_" + std::to_string(::getpid()) + "_" + name;
    return testing_support::scratchPath(name);
}

class DeepRandomPlay : public ::testing::TestWithParam<LevelInfo> {};

TEST_P(DeepRandomPlay, EveryRunKeepsTheInvariants) {
    const LevelInfo& level = GetParam();
    int followed = 0, finished = 0;
    for (int i = 0; i < kRuns; ++i) {
        monkey::Run run;
        run.vehicle = level.vehicle;
        run.seed = uint64_t(level.vehicle) * 1000 + uint64_t(i);
        run.events = kEvents;
        run.follow = i % kFollowEvery == 0;
        run.scratch = scratch(std::string("monkey_") + level.folder + "_" + std::to_string(run.seed));
        const monkey::Result r = monkey::play(run);
        EXPECT_EQ(r.fault, "") << "seed " << run.seed << ", script kept in " << run.scratch << ".sim";
        followed += run.follow;
        finished += r.finished;
        // A child who follows the hand from whatever the random play left finishes the level.
        EXPECT_EQ(r.stuck, "") << "seed " << run.seed << ", script kept in " << run.scratch << ".sim";
        if (r.fault.empty() && r.stuck.empty())
            for (const char* ext : {".sim", ".settings", ".start.settings", ".svg"}) std::remove((run.scratch + ext).c_str());
    }
    std::printf("%s: %d runs, %d followed by the hints, %d finished\n", level.folder, kRuns, followed, finished);
}

TEST_P(DeepRandomPlay, TheHintsAloneFinishItFromArrival) {
    const LevelInfo& level = GetParam();
    monkey::Run run;
    run.vehicle = level.vehicle;
    run.fromArrival = true;
    run.scratch = scratch(std::string("follow_") + level.folder);
    const monkey::Result r = monkey::play(run);
    EXPECT_EQ(r.fault, "");
    EXPECT_TRUE(r.finished) << r.stuck << ", script kept in " << run.scratch << ".sim";
    if (r.finished && r.fault.empty())
        for (const char* ext : {".sim", ".settings", ".start.settings", ".svg"}) std::remove((run.scratch + ext).c_str());
}

// Fast play: the walkthrough with its waits cut, then the hint follower; two runs a level, and under
// the sanitizers, where the follower is slow, one of the whole walkthrough (more on demand:
// tools/monkey --fast RUNS [SEED]). A level not yet swept for it is skipped.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kFastRuns = 1;
constexpr bool kFastWhole = true;
#else
constexpr int kFastRuns = 2;
constexpr bool kFastWhole = false;
#endif

TEST_P(DeepRandomPlay, FastPlayFinishesWithNoMoveStartedOverAnother) {
    const LevelInfo& level = GetParam();
    if (!monkey::fastPlaySwept(level.folder)) GTEST_SKIP() << level.folder << " is not swept for fast play yet";
    for (int i = 0; i < kFastRuns; ++i) {
        monkey::Run run;
        run.vehicle = level.vehicle;
        run.seed = uint64_t(level.vehicle) * 1000 + 500 + uint64_t(i);
        run.fast = true;
        run.wholeWalkthrough = kFastWhole;
        run.scratch = scratch(std::string("fast_") + level.folder + "_" + std::to_string(run.seed));
        const monkey::Result r = monkey::play(run);
        EXPECT_EQ(r.fault, "") << "seed " << run.seed << ", script kept in " << run.scratch << ".sim";
        if (r.fault.empty())
            for (const char* ext : {".sim", ".settings", ".start.settings", ".svg"}) std::remove((run.scratch + ext).c_str());
    }
}

// Come in where no hint shows (the ambulance's light unit on the plate, its place only outlined),
// the follower has no tool picked or hint seen to go by: it tries the places the walkthrough touches.
TEST(HintFollower, FinishesFromAStretchWithoutHintsWithNothingSeenBefore) {
    monkey::Run run;
    run.vehicle = 1;
    run.upTo = "# 9, 10 the two light units go back";
    run.scratch = scratch("follow_ambulance_lights");
    const monkey::Result r = monkey::play(run);
    EXPECT_EQ(r.fault, "");
    EXPECT_EQ(r.stuck, "") << "script kept in " << run.scratch << ".sim";
    EXPECT_TRUE(r.finished);
    if (r.fault.empty() && r.stuck.empty())
        for (const char* ext : {".sim", ".settings", ".start.settings", ".svg"}) std::remove((run.scratch + ext).c_str());
}

INSTANTIATE_TEST_SUITE_P(AllLevels, DeepRandomPlay, ::testing::ValuesIn(testing_support::allLevels()),
                         [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
