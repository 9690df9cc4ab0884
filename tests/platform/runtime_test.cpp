/*
 * Checks the engine's replaceable random sources, and the trace, which stamps entries with
 * simulated time and also takes in warnings from the log.
 */
#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

using namespace eng;

namespace {

using RuntimeTest = testing_support::EngineTest;

TEST_F(RuntimeTest, RandomSourcesRepeatAfterSeedingAndCanBeReplaced) {
    auto draw = [] {
        std::vector<long long> v;
        // The first source fills the digits above 2^32 and the second those below, so a difference
        // in either shows.
        for (int i = 0; i < 5; ++i) v.push_back(eng::rand() * 4294967296LL + eng::arc4random());
        return v;
    };
    resetEngine();
    const auto first = draw();
    resetEngine();
    EXPECT_EQ(draw(), first) << "a reset engine repeats its random numbers";

    setRandSource([] { return 7; });
    setArc4randomSource([] { return 9u; });
    EXPECT_EQ(eng::rand(), 7);
    EXPECT_EQ(eng::arc4random(), 9u);
    seedArc4random(5);
    const uint32_t a = eng::arc4random();
    seedArc4random(5);
    EXPECT_EQ(eng::arc4random(), a);
    // A null source brings the built-in one back.
    setRandSource(nullptr);
    EXPECT_NE(eng::rand(), 7);
}

TEST_F(RuntimeTest, TraceStampsSimulatedTimeAndWarningsReachIt) {
    clearLog();
    std::vector<std::string> echoed;
    Trace::instance().setEcho([&](const TraceEntry& e) { echoed.push_back(formatTraceEntry(e)); });
    testing_support::runFor(12.35);
    Trace::instance().add("scene", "Main_Screen");
    // Stays in the log but is not traced, which is why the log has two lines and the echo has no
    // "quiet".
    log("main", LogLevel::Debug, "quiet");
    log("assets", LogLevel::Warn, "loud");
    Trace::instance().setEcho(nullptr);
    EXPECT_EQ(echoed, (std::vector<std::string>{"[t=12.350] scene Main_Screen", "[t=12.350] log warn assets: loud"}));
    ASSERT_EQ(logLines().size(), 2u);
    EXPECT_EQ(logLines()[0].tag, "main");
}

}  // namespace
