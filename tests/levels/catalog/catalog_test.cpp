// The level catalog the hub's router opens levels from (the hub's tests play every route).
#include <climits>

#include "levels/catalog.h"
#include "tests/support/engine_fixture.h"

namespace {

TEST(Catalog, OnlyVehicleNumbersOneToTenHaveALevel) {
    for (int v : {INT_MIN, -1, 0, 11, 12, INT_MAX}) EXPECT_EQ(levels::levelFactory(v), nullptr) << v;
    for (int v = 1; v <= 10; ++v) EXPECT_NE(levels::levelFactory(v), nullptr) << v;
}

}  // namespace
