// Bus level: for the drag jobs, when the job celebration runs and when the next pick or tap is
// open, counted from the move event that reaches the target.
#include <functional>

#include "tests/levels/bus/bus_fixture.h"

using namespace eng;
using namespace testing_support;

namespace bus_test {
namespace {

// One drag job. The times count from the move event that changes the step, not from the pick or
// the release.
struct TimingCase {
    const char* name;
    std::function<void(busView*)> prepare;  // step, thumbnail, popups
    Vec2 from, to;                          // the drag
    double celebration;                     // s after the hit
    double ready;                           // s after the hit when isBusy is 0 again
    int nextStep;
};

// Skips plays logged before `from`, so an earlier use of the same sound does not count. A sound
// that never plays gives -1, which fails the check because every expected delay is at least 0.5.
double firstPlayAfter(const std::string& file, double from) {
    for (const auto& op : AudioEngine::instance().log())
        if (op.what == "play" && op.file == file && op.time >= from) return op.time - from;
    return -1;
}

class BusTimingTest : public BusTest {};

TEST_F(BusTimingTest, DragJobsCelebrateAndOpenTheNextStepOnTime) {
    // Jumps straight to a job instead of playing up to it. The returned lambda captures by value
    // because it outlives this call; a null popup means the job needs none opened.
    auto at = [](int step, Sprite* busView::*thumb, Layer* busView::*popup = nullptr) {
        return [step, thumb, popup](busView* l) {
            l->stepCount = step;
            l->isBusy = 0;
            (l->*thumb)->setPosition(Vec2(150, 70));
            // Popups are created at scale 0.
            if (popup) (l->*popup)->setScale(1);
        };
    };
    const TimingCase cases[] = {
        {"first wrench", at(5, &busView::wrenchThumb), {150, 70}, {270, 170}, 2.5, 4.0, 7},
        {"wheel screw", at(10, &busView::wheelScrewThumb), {150, 70}, {270, 170}, 1.0, 3.5, 12},
        {"picker", at(16, &busView::pickerToolThumb, &busView::insidePopup), {150, 70}, {542, 362}, 1.5, 2.5, 18},
        {"steering screw out", at(19, &busView::screwdriverThumb, &busView::insidePopup), {150, 70}, {533, 345}, 2.5, 3.5, 21},
        {"horn back", at(28, &busView::steeringHornThumb, &busView::insidePopup), {150, 70}, {542, 362}, 0.8, 3.0, 30},
        {"cover", at(32, &busView::steeringCoverThumb, &busView::insidePopup), {150, 70}, {575, 334}, 0.8, 2.5, 34},
        {"new glass", at(47, &busView::glassThumb, &busView::insidePopup), {150, 70}, {900, 330}, 0.5, 1.0, 49},
        {"gear screw 1", at(51, &busView::screwdriverThumb, &busView::gearBoxPopup), {150, 70}, {219, 529}, 1.5, 2.5, 51},
        {"yellow wire", at(57, &busView::yellowWireThumb, &busView::gearBoxPopup), {150, 70}, {382, 313}, 1.0, 3.0, 59},
        {"red wire", at(61, &busView::redWireThumb, &busView::gearBoxPopup), {150, 70}, {380, 385}, 0.5, 1.5, 63},
        {"new shell", at(70, &busView::shaleThumb, &busView::fmPopup), {150, 70}, {520, 265}, 0.5, 1.5, 72},
        {"new knob", at(80, &busView::fmRoundThumb, &busView::fmPopup), {150, 70}, {740, 320}, 0.5, 2.5, 82},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        freshEngine();
        // GoogleTest runs SetUp once per test, so each further case has to call it by hand for a
        // new level.
        SetUp();
        c.prepare(level);
        // A pick adds one to the step: the first wrench goes from 5 to 6 in the hand, then to 7
        // when ready.
        const int inHand = level->stepCount + 1;
        touchDown(c.from);
        ASSERT_EQ(level->stepCount, inHand);
        double hit = -1;
        // Twenty small moves, (6, 5) each for the first wrench, find the event that hits; it may
        // come before the end of the path.
        for (int i = 1; i <= 20 && hit < 0; ++i) {
            touchMove(c.from + (c.to - c.from) * (float(i) / 20.0f));
            if (level->stepCount != inHand) hit = now() - kFrame;  // the event came before the frame
        }
        ASSERT_GE(hit, 0);
        touchUp(level->touchPoint);
        while (now() - hit < c.ready + 0.5 && !(level->isBusy == 0 && level->stepCount == c.nextStep)) runFrames(1);
        EXPECT_NEAR(now() - hit, c.ready, 2 * kFrame);
        EXPECT_EQ(level->stepCount, c.nextStep);
        // Can be read only now: in each case the celebration is due before the ready time.
        EXPECT_NEAR(firstPlayAfter("ParticleSound.mp3", hit), c.celebration, 2 * kFrame);
    }
}

}  // namespace
}  // namespace bus_test
