// Rub jobs of the number plate: they advance once per move event that hits, not by distance.
#include "tests/levels/scooter/scooter_fixture.h"

using namespace eng;
using namespace scooter_test;
using testing_support::runFor;
using testing_support::touchDown;

namespace {

const Vec2 kPlate{517, 384};

TEST_F(ScooterTest, RubJobsEndOnTheirExactEvent) {
    struct Case {
        const char* name;
        int step;
        Vec2 thumb;
        int startSplash;  // brushSplash's opacity when the job starts (0: as built)
        int events;       // the event that ends the job
        int Scooter_View::*flag;
        int closes;
    };
    const Case cases[] = {
        {"spray", 15, {222, 146}, 0, 98, &Scooter_View::sprayFlag, 16},
        // The brush splash starts at opacity 1: the first event above 250 is the 251st.
        {"brush", 19, {228, 114}, 0, 251, &Scooter_View::brushFlag, 20},
        // After the brush the splash stands at 254; 245 events lower it to 9, the next one ends.
        {"rinse", 21, {222, 146}, 254, 246, &Scooter_View::waterSprayFlag, 22},
    };
    for (const Case& c : cases) {
        testing_support::freshEngine();
        open();
        offer(c.step);
        if (c.startSplash) level->brushSplash->setOpacity(uint8_t(c.startSplash));
        touchDown(c.thumb);
        ASSERT_EQ(level->*c.flag, 1) << c.name;
        rub(kPlate, c.events - 1);
        EXPECT_EQ(level->*c.flag, 1) << c.name;
        EXPECT_LE(level->rubBar->getPercentage(), 100) << c.name;
        rub(kPlate, 1);
        EXPECT_EQ(level->*c.flag, 2) << c.name;
        EXPECT_EQ(level->stepNo, c.closes) << c.name;
        rub(kPlate, 5);  // the finished job does not run again
        testing_support::touchUp(kPlate);
        EXPECT_EQ(level->stepNo, c.closes) << c.name;
    }
}

TEST_F(ScooterTest, SprayBarIsFullAndTheSoundStopsWhenTheSprayIsBack) {
    open();
    offer(15);
    touchDown({222, 146});
    rub(kPlate, 98);
    EXPECT_EQ(level->rubBar->getPercentage(), 100);
    EXPECT_EQ(activeCount("spray copy.mp3"), 1);
    runFor(1.1);
    EXPECT_EQ(activeCount("spray copy.mp3"), 0);
    EXPECT_FALSE(level->rubBarFrame->isVisible());
}

TEST_F(ScooterTest, TowelCountsWipedDropsNotTouches) {
    open();
    offer(23);
    for (auto* d : level->drops) d->setOpacity(246);  // as the rinse leaves them
    touchDown({219, 91});
    const Vec2 first = level->drops[0]->getPosition();
    rub(first, 23);
    EXPECT_EQ(level->wipeCount, 0);
    rub(first, 1);
    EXPECT_EQ(level->wipeCount, 1);
    EXPECT_FALSE(level->drops[0]->isVisible());
    rub(first, 75);  // rubbing the same place again counts nothing
    EXPECT_EQ(level->wipeCount, 1);
    for (size_t k = 1; k < level->drops.size(); ++k) {
        const Vec2 at = level->drops[k]->getPosition();
        rub(at, 23);
        EXPECT_EQ(level->towelFlag, 1) << k;
        rub(at, 1);
    }
    EXPECT_EQ(level->towelFlag, 2);
    EXPECT_EQ(level->wipeCount, 16);
    EXPECT_EQ(level->stepNo, 24);
}

// A drop the towel has faded below sight is gone: the job never waits on a drop the child cannot
// see. Each drop stays in sight until the rub that takes it below opacity 10 wipes it.
TEST_F(ScooterTest, TowelWipesADropOnTheRubThatFadesItBelowSight) {
    struct Case {
        int opacity;  // the drop's opacity when the towel comes
        int rubs;     // the rub that wipes it
    };
    for (const Case c : {Case{246, 24}, Case{240, 24}, Case{19, 1}}) {
        testing_support::freshEngine();
        open();
        offer(23);
        for (auto* d : level->drops) d->setOpacity(246);
        Sprite* drop = level->drops[0];
        drop->setOpacity(uint8_t(c.opacity));
        touchDown({219, 91});
        const Vec2 at = drop->getPosition();
        rub(at, c.rubs - 1);
        EXPECT_EQ(level->wipeCount, 0) << c.opacity;
        EXPECT_GE(drop->getOpacity(), 10) << c.opacity;
        rub(at, 1);
        EXPECT_EQ(level->wipeCount, 1) << c.opacity;
        EXPECT_FALSE(drop->isVisible()) << c.opacity;
        testing_support::touchUp(at);
    }
}

}  // namespace
