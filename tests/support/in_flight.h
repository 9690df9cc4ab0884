// A tool let go is picked again while it flies home, and held still past the end of that flight.
#pragma once
#include <gtest/gtest.h>

#include "platform/engine.h"

namespace testing_support {

// 0.2 s after the release, touches down again where the tool is picked (the thumbnail's slot, or
// where a part dragged itself now is, when `use` is the thumbnail), moves to `hold` and waits
// 0.6 s with the finger down. Holds when the tool is then visible at `hold` and its thumbnail
// (if separate) hidden.
::testing::AssertionResult pickedAgainInFlight(eng::Node* thumb, eng::Node* use, eng::Vec2 slot, eng::Vec2 hold);

}  // namespace testing_support
