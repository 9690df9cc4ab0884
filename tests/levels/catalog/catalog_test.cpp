// The level catalog the hub's router opens levels from (the hub's tests play every route).
#include <climits>
#include <filesystem>
#include <string>

#include "levels/catalog.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/levels.h"

namespace {

TEST(Catalog, OnlyVehicleNumbersOneToTenHaveALevel) {
    // 0 and 11 sit just outside the range, and the int extremes would expose a bounds check that
    // overflows, such as one computing v - 1 first.
    for (int v : {INT_MIN, -1, 0, 11, 12, INT_MAX}) EXPECT_EQ(levels::levelFactory(v), nullptr) << v;
    for (int v = 1; v <= 10; ++v) EXPECT_NE(levels::levelFactory(v), nullptr) << v;
}

TEST(Catalog, EachLevelIsNamedForItsFolderWithItsWalkthrough) {
    for (int v = 1; v <= 10; ++v) {
        const levels::Level* l = levels::level(v);
        // Stops the whole test here, since the lines below dereference l.
        ASSERT_NE(l, nullptr) << v;
        EXPECT_EQ(l->create, levels::levelFactory(v));
        // The name is joined on unchanged, so renaming a level means renaming its source folder
        // too.
        const std::string dir = std::string(GARAGE_SOURCE_DIR) + "/levels/" + l->name;
        EXPECT_TRUE(std::filesystem::is_directory(dir)) << dir;
        const std::string walk = testing_support::walkthroughPath(l->name);
        EXPECT_TRUE(std::filesystem::is_regular_file(walk)) << walk;
    }
}

}  // namespace
