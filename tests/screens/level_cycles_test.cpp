// A thousand trips through every repair level: from the garage hub into the level, out by the
// exit popup's Yes (to the level select) or by the level's next button (the loading screen, then
// the next vehicle's hub), and back to the hub as a level-select pick opens it. After every trip
// the nodes alive and the heap in use are what they were after the first trips.
#include <gtest/gtest.h>

#include <malloc.h>

#include <sstream>

#include "app/entry.h"
#include "app/game_state.h"
#include "platform/engine.h"
#include "sim/runner.h"
#include "tests/support/levels.h"
#include "tests/support/sim_play.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" size_t __sanitizer_get_current_allocated_bytes();  // the sanitizer's allocator
#endif

namespace {

using namespace testing_support;

#if defined(__SANITIZE_ADDRESS__)
// A trip takes about 10 ms in Release and 300 ms under the sanitizers (every other trip plays the
// whole level): the Release build makes the full thousand, the sanitizer build twenty a vehicle.
constexpr int kTrips = 20;
size_t heapInUse() { return __sanitizer_get_current_allocated_bytes(); }
#else
constexpr int kTrips = 1000;
size_t heapInUse() { return mallinfo2().uordblks; }
#endif
// The allocator's own bookkeeping moves by a few KiB from trip to trip; a leak of even a few bytes
// a trip grows past this long before the last trip.
constexpr size_t kHeapSlack = 16 << 10;

// The stand-in keeps a record of every sound, host call, trace line and log line; a long run
// forgets it between trips so that only the game's own memory is measured.
void forgetRecords() {
    eng::AudioEngine::instance().clearLog();
    eng::EffectPlayer::instance().reset();
    eng::FakeHost::instance().clearCalls();
    eng::Trace::instance().clear();
    eng::clearLog();
    eng::drainAutoreleasePool();
}

class LevelTrips : public ::testing::TestWithParam<LevelInfo> {};

TEST_P(LevelTrips, EveryTripLeavesTheNodesAndTheHeapAsTheyWere) {
    const LevelInfo& level = GetParam();
    resetGameState();
    sim::Options opts;
    opts.vehicle = level.vehicle;
    sim::Game game = theGame();
    game.builtinScript = "expect scene autoRepair\n";
    std::ostringstream out, err;
    ASSERT_EQ(sim::run(opts, game, out, err), 0) << err.str();

    const auto byYes = hubToLevel(level), toSelect = script(
                                                  "key\n"
                                                  "expect scene Exit_PopUp_Ad_View within 0.1\n"
                                                  "tap 496 278\n"
                                                  "expect scene LevelScreenScrollNew within 0.1\n");
    const auto byNext = walkthrough(level);
    long nodes = 0;
    size_t heap = 0;
    for (int trip = 0; trip < kTrips; ++trip) {
        const bool yes = trip % 2 == 0;
        const std::string name = std::string(level.folder) + (yes ? " trip by Yes " : " trip by next ") +
                                 std::to_string(trip);
        if (yes) {
            ASSERT_EQ(sim::play(byYes, opts, name, err), 0) << err.str();
            ASSERT_EQ(sim::play(toSelect, opts, name, err), 0) << err.str();
        } else {
            ASSERT_EQ(sim::play(byNext, opts, name, err), 0) << err.str();
        }
        openGarageForVehicle(level.vehicle);
        forgetRecords();
        // The first two trips (one of each way) fill what is filled once: the baseline.
        if (trip == 1) {
            nodes = eng::Node::liveCount();
            heap = heapInUse();
        }
        if (trip > 1) {
            ASSERT_EQ(eng::Node::liveCount(), nodes) << name;
            ASSERT_LE(heapInUse(), heap + kHeapSlack) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelTrips, ::testing::ValuesIn(allLevels()),
                         [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
