// The shared garage of the repair levels.
#include "levels/kit/garage.h"
#include "tests/support/engine_fixture.h"

namespace {

using testing_support::RunningSceneTest;

TEST_F(RunningSceneTest, GarageStandsInDrawingOrderWithItsLampsOff) {
    const kit::GarageNodes g = kit::buildGarage(node, "van");
    // Back to front: the dark overlay comes after the pipe light and before the small and big
    // lights, so those lamps draw above it.
    const std::vector<eng::Node*> order = {g.background,     g.drum,           g.stand,          g.wheel,
                                           g.pipeLight,      g.darkOverlay,    g.smallLights[0], g.smallLights[1],
                                           g.smallLights[2], g.smallLights[3], g.bigLight};
    // Compares the whole child list by pointer, so an extra, missing or swapped node fails here.
    ASSERT_EQ(node->getChildren(), order);
    EXPECT_EQ(g.background->getFile(), "Garage_Bg_van.png");
    // File numbers count from one, so index 3 is Small_Light_04.
    EXPECT_EQ(g.smallLights[3]->getFile(), "Small_Light_04_van.png");
    EXPECT_EQ(g.darkOverlay->getPosition(), eng::Vec2(512, 384));
    for (auto* lamp : g.smallLights) EXPECT_FALSE(lamp->isVisible());
    EXPECT_FALSE(g.bigLight->isVisible());
    EXPECT_TRUE(g.darkOverlay->isVisible());
}

}  // namespace
