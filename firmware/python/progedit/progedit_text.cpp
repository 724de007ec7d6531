// The program text's layout, bracket colours, search and row moves.
#include "firmware/python/progedit/progedit_text.h"

#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/tokens/token_text.h"

namespace {
// Indexed by depth modulo 5, so a sixth nested bracket is coloured like the first.
constexpr uint8_t kBracketColours[5] = {1, 4, 2, 5, 0};
const char kNewlineGlyph[] = "\xE6\x9B";
}  // namespace

bool pedit_is_newline(uint8_t b) { return b == 0x0D || b == 0x0C; }

// A lead byte that ends the text counts as one byte, so no walk steps past the end and
// pedit_token_code does not read beyond it.
int pedit_token_width(const std::string& t, size_t at) {
  return at + 1 < t.size() && str_is_lead_byte(static_cast<uint8_t>(t[at])) ? 2 : 1;
}

unsigned pedit_token_code(const std::string& t, size_t at) {
  unsigned c = static_cast<uint8_t>(t[at]);
  return pedit_token_width(t, at) == 2 ? (c << 8) | static_cast<uint8_t>(t[at + 1]) : c;
}

// Walks from the start, because a byte alone does not tell whether it begins a token. With widths
// 1, 2, 1 the tokens start at 0, 1 and 3, so `at` 3 gives 1.
size_t pedit_token_before(const std::string& t, size_t at) {
  size_t before = 0;
  for (size_t p = 0; p < at && p < t.size(); p += pedit_token_width(t, p)) before = p;
  return before;
}

std::vector<std::string> pedit_token_glyphs(unsigned code) {
  if (code < 0x100 && pedit_is_newline(static_cast<uint8_t>(code))) return {kNewlineGlyph};
  char text[kTokenTextSize] = {};
  input_token_text(text, code);
  std::vector<std::string> out;
  for (const char* p = text; *p;) {
    int n = str_is_lead_byte(static_cast<uint8_t>(*p)) && p[1] ? 2 : 1;
    out.emplace_back(p, n);
    p += n;
  }
  return out;
}

std::vector<PeditCell> pedit_layout(const std::string& t) {
  std::vector<PeditCell> cells;
  int line = 0, column = 0;
  for (size_t at = 0; at < t.size(); at += pedit_token_width(t, at)) {
    cells.push_back({static_cast<uint32_t>(at), line, column});
    if (pedit_is_newline(static_cast<uint8_t>(t[at]))) {
      ++line;
      column = 0;
      continue;
    }
    column += static_cast<int>(pedit_token_glyphs(pedit_token_code(t, at)).size());
    // Column 20 plus a token of 3 characters makes 23: one line further, column 2. A row filled
    // exactly wraps at once to column 0.
    line += column / kPeditColumns;
    column %= kPeditColumns;
  }
  // This end cell keeps the vector non-empty, which the calls of back() below rely on.
  cells.push_back({static_cast<uint32_t>(t.size()), line, column});
  return cells;
}

const PeditCell& pedit_cell_at(const std::vector<PeditCell>& cells, uint32_t offset) {
  for (const PeditCell& c : cells)
    if (c.offset >= offset) return c;
  return cells.back();
}

void pedit_bracket_colours(const std::string& t, uint32_t cursor, int top, PeditColours* out) {
  std::memset(out, 0, sizeof *out);
  int depth = 0, line = 0, column = 0;
  for (size_t at = 0; at < t.size(); at += pedit_token_width(t, at)) {
    uint8_t b = static_cast<uint8_t>(t[at]);
    if (pedit_is_newline(b)) {
      if (at >= cursor) return;  // the cursor's line ends here
      depth = 0;
      // Lines before the cursor's keep no colours.
      std::memset(out, 0, sizeof *out);
      ++line;
      column = 0;
      continue;
    }
    unsigned code = pedit_token_code(t, at);
    for (size_t k = 0, n = pedit_token_glyphs(code).size(); k < n; ++k) {
      uint8_t colour = 0;
      if (code == '(') {
        colour = kBracketColours[depth % 5];
        ++depth;
      } else if (code == ')') {
        // The depth drops before the lookup, so a closing bracket takes its partner's colour:
        // "(())" gives 1, 4, 4, 1. An unmatched one gets 1 and leaves the depth at 0.
        colour = depth > 0 ? kBracketColours[--depth % 5] : 1;
      } else if (code == ':') {
        depth = 0;
      }
      int row = line - top;
      // Rows above `top` are still counted, only not stored; below the last shown row nothing more
      // can matter.
      if (row >= kPeditRows) return;
      if (row >= 0) out->cell[row][column] = colour;
      if (++column == kPeditColumns) column = 0, ++line;
    }
  }
}

long pedit_find(const std::string& t, size_t from, const std::string& needle, int (*poll)()) {
  if (needle.empty() || needle.size() > t.size()) return -1;
  // Stepping by whole tokens keeps the needle from matching at the second byte of a token,
  // provided `from` is itself a token start.
  for (size_t at = from; at + needle.size() <= t.size(); at += pedit_token_width(t, at)) {
    if (poll && poll()) return -2;
    if (t.compare(at, needle.size(), needle) == 0) return static_cast<long>(at);
  }
  return -1;
}

uint32_t pedit_row_step(const std::string& t, uint32_t cursor, int direction) {
  std::vector<PeditCell> cells = pedit_layout(t);
  size_t i = 0;
  while (i + 1 < cells.size() && cells[i].offset < cursor) ++i;
  const int want_line = cells[i].line + direction;
  if (want_line < 0 || want_line > cells.back().line) return cursor;
  // Cells counted row after row: the token that starts at or before the
  // start column of the row above or below covers it, or ends that row
  // early (a newline, or the end of the text).
  auto place = [](const PeditCell& c) { return static_cast<long>(c.line) * kPeditColumns + c.column; };
  const long target = static_cast<long>(want_line) * kPeditColumns + cells[i].column;
  size_t best = 0;
  for (size_t k = 0; k < cells.size() && place(cells[k]) <= target; ++k) best = k;
  return cells[best].offset;
}
