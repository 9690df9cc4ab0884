// The levels swept for fast play, by folder: ctest's fast-play share fails on any fault in these and
// skips the others until their sweep is done (tools/monkey --fast plays every level). A level goes
// on the list once `tools/monkey --fast 50 --level N` finds nothing in it.
#pragma once
#include <algorithm>
#include <iterator>
#include <string_view>

namespace monkey {

inline constexpr std::string_view kFastPlaySwept[] = {
    "ambulance", "firetruck", "bus", "smallcar", "sportscar", "car", "icecreamvan", "autorickshaw", "scooter",
    "truck",
};

inline bool fastPlaySwept(std::string_view folder) {
    return std::find(std::begin(kFastPlaySwept), std::end(kFastPlaySwept), folder) != std::end(kFastPlaySwept);
}

}  // namespace monkey
