// Where the cursor goes after the input line.
#include "firmware/sheetapp/listedit/ledit_internal.h"
#include "firmware/sheetapp/listinput/list_input.h"

// Runs the input line on the cursor's cell, then steps down after a stored value or an empty EXE.
// SUB leads to row 1, the header stays put, and an empty EXE past the end does not move. The count
// is read after the input, so an element just appended counts.
int ledit_input_cell(int mode, uint32_t key) {
  ListEditorState& s = g_ledit;
  const int answer = ledit_input_line(mode, key, s.current, s.row);
  const int32_t count = ledit_count(s.current);
  const bool past_end = s.row > 0 && s.row > count;
  if (answer == LEDIT_EMPTY && past_end) return answer;
  if (answer != LEDIT_STORED && answer != LEDIT_EMPTY) return answer;
  if (s.row == kLeditSubRow) {
    s.row = 1;
  } else if (s.row > 0 && s.row < kLeditLastRow && s.row <= count) {
    ++s.row;
    if (s.row - s.top > 3 + (s.sub ? 0 : 1)) ++s.top;
  }
  return answer;
}
