// Pasting the clipboard into the text: the block goes in whole or not at
// all. The cursor's line is split at the cursor and its rest goes behind
// the pasted text, so the limits (255 cells a line, 300 lines) apply to the
// lines as they end up; a paste that breaks one changes nothing.
#include <algorithm>
#include <cstring>
#include <vector>

#include "firmware/expr/clipboard/clip_load.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/python/editor/pyedit.h"

namespace {
// The clipboard's calculator text as cells, "\r" as the end mark.
std::vector<uint16_t> typed_cells(const char* text, int length) {
  std::vector<uint16_t> cells;
  cells.reserve(static_cast<size_t>(length));
  for (int i = 0; i < length;) {
    const int at = i;
    const unsigned code = pyedit_next_code(text, length, &i);  // a lead byte takes its partner
    cells.push_back(text[at] == '\r' ? kPyeditEndMark : pyedit_cell_of_code(code));
  }
  return cells;
}

// The widths of the pasted pieces between the end marks.
std::vector<int> piece_widths(const std::vector<uint16_t>& cells) {
  std::vector<int> widths{0};
  for (const uint16_t v : cells) {
    if (v == kPyeditEndMark)
      widths.push_back(0);
    else
      ++widths.back();
  }
  return widths;
}

// Ends line `line` after `cells` cells with `end`; the cells behind cleared.
void end_line(int line, int cells, uint16_t end) {
  PyeditLine& l = pyedit_line(line);
  l.cells[cells] = end;
  for (int c = cells + 1; c < kPyeditCells; ++c) l.cells[c] = 0;
  l.length = static_cast<int16_t>(cells);
}

// 1 when the cells went in, 0 when a line or the line count would pass
// its limit (the text unchanged).
int paste_cells(PyeditState& st, const std::vector<uint16_t>& cells) {
  if (cells.empty()) return 1;
  PyeditCursor& cur = st.cursor;
  const int line = cur.line;
  const int length = pyedit_line_length(line);
  const int head = std::min(cur.column - 1, length);
  const std::vector<int> widths = piece_widths(cells);
  const int breaks = static_cast<int>(widths.size()) - 1;
  // In overwrite mode the pasted characters stand over as many of the rest's.
  const int pasted = static_cast<int>(cells.size()) - breaks;
  const int skip = g_setup_record[SETUP_INSERT] == 1 ? std::min(pasted, length - head) : 0;
  const int tail = length - head - skip;
  // Every line the paste leaves: the first, the whole pieces, the last.
  int widest = breaks == 0 ? head + widths[0] + tail : std::max(head + widths[0], widths.back() + tail);
  for (int i = 1; i < breaks; ++i) widest = std::max(widest, widths[i]);
  if (widest > kPyeditLineMax || st.line_count + breaks > kPyeditLines) return 0;

  PyeditLine& first = pyedit_line(line);
  uint16_t rest[kPyeditCells];
  std::memcpy(rest, first.cells + head + skip, sizeof(uint16_t) * static_cast<size_t>(tail));
  uint16_t end = first.cells[length];
  if (!end) end = line >= st.line_count ? kPyeditEndText : kPyeditEndMark;
  for (int l = st.line_count; l > line; --l) pyedit_line(l + breaks) = pyedit_line(l);
  int at_line = line, at = head;
  for (const uint16_t v : cells) {
    if (v != kPyeditEndMark) {
      pyedit_line(at_line).cells[at++] = v;
      continue;
    }
    end_line(at_line, at, kPyeditEndMark);
    std::memset(&pyedit_line(++at_line), 0, sizeof(PyeditLine));
    at = 0;
  }
  std::memcpy(pyedit_line(at_line).cells + at, rest, sizeof(uint16_t) * static_cast<size_t>(tail));
  end_line(at_line, at + tail, end);
  st.line_count += breaks;
  g_pyedit.modified = 1;
  // The cursor behind the pasted text, as typing it would leave it.
  cur.line = at_line;
  cur.column = at + 1;
  if (breaks > 0) st.view.first_column = 1;
  pyedit_view_follow(st);
  return 1;
}
}  // namespace

int pyedit_paste(PyeditState& st) {
  // The whole clipboard text, by its own length: Xmin's second byte 0 ends
  // nothing, and only the editor's own limits refuse the paste.
  uint32_t n = 0;
  const char* text = var_clip_load_converted(&n);
  if (!text) return -1;
  // The editor's own copy gives back its characters without a code, each
  // taking a place in their table when new to it: a refused paste gives
  // those places back.
  const int table = pyedit_foreign_count();
  std::vector<uint16_t> cells;
  const PyeditKept kept = pyedit_clip_kept(text, n, &cells);
  if (kept == PyeditKept::kNone) cells = typed_cells(text, static_cast<int>(n));
  const int r = kept != PyeditKept::kFull ? paste_cells(st, cells) : 0;
  if (!r) pyedit_foreign_drop_from(table);
  return r;
}
