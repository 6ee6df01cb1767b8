#pragma once

#include <array>
#include <cstdint>

#include "intake.h"

namespace strixel::intake {

// What each grey value becomes: a change of tone is a table of 256 values.
using ToneTable = std::array<std::uint8_t, 256>;

// `black` and below to 0, `white` and above to 255, rounded linearly
// between; black < white.
ToneTable LevelsTable(Levels levels);

// 255 * (in / 255) ^ (1 / gamma), rounded, as image editors take a gamma:
// above 1 the middle greys lighten, below 1 they darken; 0 and 255 stay.
ToneTable GammaTable(double gamma);

// 255 - in.
ToneTable NegateTable();

// Every pixel through the table.
void ApplyTone(LumaImage& image, const ToneTable& table);

}  // namespace strixel::intake
