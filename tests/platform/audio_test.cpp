/*
 * Exercises AudioEngine by starting sounds, advancing time with runFrames and then asking for
 * state by id. The fixture registers a 0.5 second and a 2 second sound in Assets, and the frame
 * counts in the tests follow from those lengths at 60 frames per second. Ids are compared as plain
 * numbers, so each test depends on numbering that starts at zero and on the order of its play
 * calls.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "tests/support/engine_fixture.h"

using namespace eng;
using testing_support::runFrames;

namespace {

class AudioTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const std::string table = testing_support::scratchPath("audio_test_sounds.txt");
        std::ofstream(table) << "sound beep.mp3 0.5\nsound long.mp3 2\n";
        Assets::instance().loadTable(table);
        // The file can go at once because the lengths have already been read into Assets by
        // loadTable.
        std::remove(table.c_str());
    }
    AudioEngine& audio = AudioEngine::instance();
};

TEST_F(AudioTest, IdsCountFromZeroInStartOrderAndNeverComeBack) {
    EXPECT_EQ(audio.play("beep.mp3"), 0);
    EXPECT_EQ(audio.play("long.mp3", true), 1);
    audio.stopAll();
    EXPECT_EQ(audio.play("beep.mp3"), 2);
    EXPECT_EQ(audio.activeIds(), std::vector<int>{2});
    EXPECT_EQ(audio.fileOf(2), "beep.mp3");
    // A stopped id loses its file name as well, and the lookup gives an empty string.
    EXPECT_EQ(audio.fileOf(0), "");
}

TEST_F(AudioTest, IsLoopAfterStopFinishAndPause) {
    const int loop = audio.play("long.mp3", true, 0.2f);
    const int once = audio.play("long.mp3");
    const int stopped = audio.play("long.mp3", true);
    audio.stop(stopped);
    EXPECT_TRUE(audio.isLoop(loop));
    EXPECT_FALSE(audio.isLoop(once)) << "a one-shot does not loop";
    EXPECT_FALSE(audio.isLoop(stopped));
    EXPECT_FALSE(audio.isLoop(99)) << "unknown id";
    audio.pause(loop);
    EXPECT_TRUE(audio.isLoop(loop)) << "a paused looping track still counts";
    EXPECT_EQ(audio.state(loop), AudioState::Paused);
    // 600 frames are 10 seconds, five times the length of long.mp3, so the one-shot is well past
    // its end.
    runFrames(10 * 60);
    EXPECT_TRUE(audio.isLoop(loop)) << "loops never finish";
    EXPECT_EQ(audio.state(once), AudioState::Unknown) << "the one-shot has finished";
    EXPECT_EQ(audio.state(stopped), AudioState::Unknown);
}

TEST_F(AudioTest, OneShotFinishesAfterItsLengthNotCountingPausedTime) {
    const int id = audio.play("beep.mp3");  // 0.5 s = 30 frames
    runFrames(29);
    EXPECT_EQ(audio.state(id), AudioState::Playing);
    runFrames(1);
    EXPECT_EQ(audio.state(id), AudioState::Unknown);
    // Ending by itself is logged as an operation too, so code that reads the log sees entries no
    // caller asked for.
    EXPECT_EQ(audio.log().back().what, "finish");

    const int paused = audio.play("beep.mp3");
    runFrames(10);
    audio.pause(paused);
    runFrames(100);
    audio.resume(paused);
    // Only unpaused frames count: 10 before the pause plus 19 here make 29, one short of the 30
    // that finish the sound. The 100 paused frames add nothing.
    runFrames(19);
    EXPECT_EQ(audio.state(paused), AudioState::Playing);
    runFrames(1);
    EXPECT_EQ(audio.state(paused), AudioState::Unknown);
}

TEST_F(AudioTest, OpsOnUnknownStoppedOrFinishedIdsChangeNothing) {
    const int a = audio.play("long.mp3", true);
    const int b = audio.play("beep.mp3");
    audio.stop(a);
    runFrames(60);  // b finished
    const int c = audio.play("long.mp3", true);
    // Covers a stopped id, a finished one, one never handed out and a negative one. The looping
    // sound c stays active throughout, so a call that hit the wrong sound would show in its state.
    for (int id : {a, b, 42, -1}) {
        audio.pause(id);
        audio.resume(id);
        audio.stop(id);
    }
    EXPECT_EQ(audio.activeIds(), std::vector<int>{c});
    EXPECT_EQ(audio.state(c), AudioState::Playing);
    EXPECT_EQ(audio.play("beep.mp3"), c + 1) << "ids are not reused";
}

TEST_F(AudioTest, PauseAllAndResumeAllAndEveryOpRecorded) {
    const int a = audio.play("long.mp3", true);
    const int b = audio.play("long.mp3");
    audio.pauseAll();
    EXPECT_EQ(audio.state(a), AudioState::Paused);
    EXPECT_EQ(audio.state(b), AudioState::Paused);
    audio.resumeAll();
    EXPECT_EQ(audio.state(b), AudioState::Playing);
    audio.preload("beep.mp3");
    EffectPlayer::instance().play("beep.mp3", 1, 0, 1);
    std::vector<std::string> ops;
    for (const auto& op : audio.log()) ops.push_back(op.what);
    // pauseAll and resumeAll each leave one entry, not one per sound. An effect is logged here and
    // in the log of EffectPlayer. No frames run in this test, so no "finish" entries appear.
    EXPECT_EQ(ops, (std::vector<std::string>{"play", "play", "pauseAll", "resumeAll", "preload", "effect"}));
    EXPECT_EQ(EffectPlayer::instance().log().size(), 1u);
    EXPECT_FLOAT_EQ(audio.log().front().volume, 1.0f);

    // The trace also holds entries of other kinds, so the sound ones are picked out before their
    // text is compared by position.
    std::vector<std::string> sounds;
    for (const auto& e : Trace::instance().entries())
        if (e.kind == "sound") sounds.push_back(e.text);
    EXPECT_EQ(sounds.front(), "play #0 \"long.mp3\" loop");
    EXPECT_EQ(sounds[1], "play #1 \"long.mp3\" once");
}

}  // namespace
