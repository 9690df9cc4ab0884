// The corner-button taps every level's touch begin opens with.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/game_state.h"
#include "levels/kit/corner_buttons.h"
#include "tests/support/engine_fixture.h"

using namespace eng;
using testing_support::hostCallNames;
using testing_support::soundsPlayed;

namespace {

// Sends taps at fixed points to kit::cornerButtonTaps on a scene of four plain sprites, then reads
// back its result, the sounds played, the host calls, the scene stack and LEVELNO. Game state is
// global, so it is reset before and after each test. The NextButton lives beside the buttons
// because it carries over from one tap to the next.
class CornerButtonsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        resetGameState();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        auto button = [&](Vec2 at) {
            auto* s = Sprite::create("level_btn.png");
            s->setPosition(at);
            scene->addChild(s);
            return s;
        };
        // Filled by position, so the order must follow the fields of CornerButtons. The third
        // sprite is the more button and the last value its sound.
        buttons = {button({234, 690}), button({46, 690}), button({139, 690}), button({963, 703}), "touch_.mp3"};
    }
    void TearDown() override {
        EngineTest::TearDown();
        resetGameState();
    }
    long count(const std::string& file) {
        const auto s = soundsPlayed();
        return std::count(s.begin(), s.end(), file);
    }
    Scene* scene = nullptr;
    kit::CornerButtons buttons;
    kit::NextButton next;
};

TEST_F(CornerButtonsTest, EachButtonActsWithItsSound) {
    EXPECT_TRUE(kit::cornerButtonTaps(buttons, next, {139, 690}));
    EXPECT_EQ(count("touch_.mp3"), 1);
    const auto calls = hostCallNames();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "moreApps"), calls.end());
    EXPECT_FALSE(kit::cornerButtonTaps(buttons, next, {600, 400}));

    buttons.moreSound = nullptr;  // the fire truck's more button is silent
    kit::cornerButtonTaps(buttons, next, {139, 690});
    // The tally runs from the start of the test, so still 1 means this tap added no sound.
    EXPECT_EQ(count("touch_.mp3"), 1);

    kit::cornerButtonTaps(buttons, next, {46, 690});
    EXPECT_EQ(count("genral_click.mp3"), 1);
    testing_support::runFrames(1);
    EXPECT_EQ(Director::getInstance()->sceneStackDepth(), 2u);  // the exit popup over the level
}

TEST_F(CornerButtonsTest, NextActsOnceAndOnlyWhenShown) {
    LEVELNO = 3;
    buttons.next->setVisible(false);  // hidden where it will arrive: nothing
    EXPECT_FALSE(kit::cornerButtonTaps(buttons, next, {963, 703}));
    EXPECT_FALSE(next.used());
    buttons.next->setVisible(true);
    kit::cornerButtonTaps(buttons, next, {963, 703});
    kit::cornerButtonTaps(buttons, next, {963, 703});  // during the cross-fade
    // Two taps, one step: 3 becomes 4, where a second action would have given 5 and a second
    // click.
    EXPECT_EQ(LEVELNO, 4);
    EXPECT_EQ(count("genral_click.mp3"), 1);
}

}  // namespace
