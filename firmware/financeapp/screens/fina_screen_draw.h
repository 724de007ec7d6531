#pragma once
// What the Finance screen files share: the row geometry and colours.
#include <cstdint>

constexpr int kFinaRowRight = 377;  // the last x of column 21
constexpr int kFinaLastColumn = 21;
constexpr int kFinaRows = 8;
constexpr int kFinaBlack = 0;
constexpr int kFinaRed = 4;
constexpr int kFinaWhite = 7;

// Work-area y of text row `row` (1..8).
inline int fina_row_y(int row) { return 24 * (row - 1); }
