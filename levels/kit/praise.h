// Praise voices: one clip from a level's fixed, ordered list, by a draw from the game's
// pseudo-random numbers (never seeded by the game).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// The eleven praise clips that several levels share, in draw order 0..10.
const std::vector<std::string>& elevenPraiseVoices();

// r = eng::rand() % count (count > 0).
int drawRand(int count);
// r = eng::arc4random() % count, taken unsigned (count > 0).
int drawArc4(uint32_t count);

// Plays clip r of the list once; an index outside the list plays nothing. Returns the file.
std::string playPraise(const std::vector<std::string>& voices, int r);

}  // namespace kit
