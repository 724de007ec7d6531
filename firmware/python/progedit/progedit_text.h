#pragma once
// The program text as the editor sees it: tokens of one or two bytes, their
// display characters running on over 21 columns, newline tokens ending a
// display line, the bracket colours of the cursor's line, the search and
// the moves by a display row. Pure functions of the text.
#include <cstdint>
#include <string>
#include <vector>

constexpr int kPeditColumns = 21, kPeditRows = 6;

bool pedit_is_newline(uint8_t b);
// Bytes of the token at `at`: 2 after a lead byte, else 1.
int pedit_token_width(const std::string& text, size_t at);
unsigned pedit_token_code(const std::string& text, size_t at);
// The offset of the token before `at` (0 stays 0).
size_t pedit_token_before(const std::string& text, size_t at);
// Display characters of a token (a newline has its own glyph).
std::vector<std::string> pedit_token_glyphs(unsigned code);

// Where each token's first character goes (0-based line and column), and
// the position after the text last.
struct PeditCell {
  uint32_t offset;
  int line, column;
};
std::vector<PeditCell> pedit_layout(const std::string& text);
// The cell of the token at or after `offset`.
const PeditCell& pedit_cell_at(const std::vector<PeditCell>& cells, uint32_t offset);

// Palette indices of the six shown rows: brackets of the cursor's program
// line by their depth (1, 4, 2, 5, 0 round), everything else 0.
struct PeditColours {
  uint8_t cell[kPeditRows][kPeditColumns];
};
void pedit_bracket_colours(const std::string& text, uint32_t cursor, int top, PeditColours* out);

// The first match of `needle` at or after `from` on a token boundary, or -1;
// -2 when `poll` (asked at every position) answers nonzero.
long pedit_find(const std::string& text, size_t from, const std::string& needle, int (*poll)() = nullptr);
// UP (-1) and DOWN (1): the offset one display row away.
uint32_t pedit_row_step(const std::string& text, uint32_t cursor, int direction);
