// Drawing the shell: one string per history row (so a trace shows whole
// rows), the input row through the edit line, the scroll bar.
#include <cstring>

#include "firmware/input/input.h"
#include "firmware/python/shell/shell.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/scrollbar/scroll_bar.h"

namespace {
constexpr uint16_t kBlack = 0x0000, kWhite = 0xFFFF, kRed = 0xF800, kMagenta = 0xF81F;
constexpr char kPrompt[] = ">>>";
constexpr int kPromptColumns = 3;
constexpr char kLeftMark[] = "\xE6\x9A";   // more text to the left
constexpr char kRightMark[] = "\xE6\x9B";  // more text to the right

// Rows count from 1 and are 24 pixels high, so row 1 starts at y 0 and row 7 at y 144.
int row_y(int row) { return (row - 1) * 24; }

// A lead byte with only the terminator after it counts as one byte, so stepping by this width
// never jumps past the end of the text.
int char_width(const char* s, uint32_t i) { return str_is_lead_byte(static_cast<uint8_t>(s[i])) && s[i + 1] ? 2 : 1; }

// `prefix`, then `text` from its character `offset` for the columns left,
// padded with blanks to column 21.
void build_row(char* out, const char* prefix, const char* text, uint32_t length, uint32_t offset) {
  // The offset skips characters of the text only, so the prompt stays in place while the text
  // moves. With the prompt and offset 5, columns 4 to 21 show the text's characters 5 to 22,
  // counted from 0.
  size_t n = std::strlen(prefix);  // ascii: the prompt or nothing
  std::memcpy(out, prefix, n);
  int columns = static_cast<int>(n);
  uint32_t i = 0;
  // Skipping goes by whole characters, so a two-byte character is never cut. An offset past the
  // end leaves blanks after the prefix.
  for (uint32_t skipped = 0; text && i < length && skipped < offset; ++skipped) i += char_width(text, i);
  while (text && i < length && columns < kShellColumns) {
    const int w = char_width(text, i);
    std::memcpy(out + n, text + i, w);
    n += w;
    i += w;
    ++columns;
  }
  while (columns++ < kShellColumns) out[n++] = ' ';
  out[n] = 0;
}

void draw_mark(int column, int row, const char* mark) {
  disp_print_xy((column - 1) * 18, row_y(row), mark, 0, -1, kMagenta, kBlack, 1);
}

void draw_record(int row, const ShellRecord& r, bool reversed, uint32_t offset) {
  char line[kShellEditSize + 2 * kShellColumns];
  build_row(line, r.kind == 1 ? kPrompt : "", r.text, r.length, offset);
  // The cursor's reversal wins over red, so an error line looks like any other while the cursor is
  // on it.
  const uint16_t fg = reversed ? kWhite : r.flag == 1 ? kRed : kBlack;
  const uint16_t bg = reversed ? kBlack : kWhite;
  disp_print_xy(0, row_y(row), line, 0, -1, fg, bg, 1);
  if (!reversed) return;
  // The prompt is printed again in plain colours, which leaves only the text reversed.
  if (r.kind == 1) disp_print_xy(0, row_y(row), kPrompt, 0, -1, kBlack, kWhite, 1);
  if (offset > 0) draw_mark(r.kind == 1 ? kPromptColumns + 1 : 1, row, kLeftMark);
  // The width includes the prompt, as the 21 columns do. An input record of 30 characters is 33
  // wide, so the mark shows up to offset 11; at offset 12 the last character is in column 21.
  if (shell_record_width(r) > offset + kShellColumns) draw_mark(kShellColumns, row, kRightMark);
}
}  // namespace

uint32_t shell_record_width(const ShellRecord& r) {
  uint32_t columns = r.kind == 1 ? kPromptColumns : 0;
  for (uint32_t i = 0; r.text && i < r.length; i += char_width(r.text, i)) ++columns;
  return columns;
}

int shell_input_row() { return static_cast<int>(g_shell.count) - static_cast<int>(g_shell.top) + 2; }

// Both branches leave R equal to shell_input_row(). With 3 records T is 1 and R is 4; with 10, T
// is 5 and R is 7, below the six newest records.
void shell_scroll_to_input() {
  if (g_shell.count < kShellRows) {
    g_shell.top = 1;
    g_shell.row = g_shell.count + 1;
  } else {
    g_shell.top = g_shell.count - 5;
    g_shell.row = kShellRows;
  }
}

int pyapp_shell_redraw() {
  const int h = static_cast<int>(g_shell.count), t = static_cast<int>(g_shell.top);
  int rows = h >= 6 ? kShellRows : h + 1;
  // One row is left for the input line when it is in view: H 10 and T 5 draw six records, while T
  // 4 fills all seven rows.
  if (h - t + 1 < rows) rows -= 1;
  const int input_row = shell_input_row();
  int drawn = 0;
  for (int i = 1; i <= rows; ++i) {
    const int number = t - 1 + i;
    if (number < 1 || number > h) break;
    const bool under_cursor = i == static_cast<int>(g_shell.row) && i != input_row;
    draw_record(i, g_shell.records[number - 1], under_cursor, 0);
    drawn = i;
  }
  // Rows below the history and the input row keep nothing of an older screen.
  const int first_free = (input_row <= kShellRows && input_row == drawn + 1) ? drawn + 2 : drawn + 1;
  if (first_free <= kShellRows) disp_clear_rect(0, row_y(first_free), 377, kShellRows * 24 - 1);
  return drawn;
}

void shell_draw_input_row() {
  const int row = shell_input_row();
  if (row < 1 || row > kShellRows) return;
  disp_print_xy(0, row_y(row), kPrompt, 0, -1, kBlack, kWhite, 1);
  // The scroll that input_draw_line returns is kept for the next call, so the view carries on from
  // where it was.
  g_shell_edit.scroll = input_draw_line(0, g_shell_edit.text, g_shell_edit.scroll, g_shell_edit.cursor,
                                        g_shell_edit.cursor, kPromptColumns + 1, row_y(row), kShellColumns, 0, 4, 0);
}

void shell_draw_plain_input(int row) {
  if (row < 1 || row > kShellRows) return;
  char line[kShellEditSize + 2 * kShellColumns];
  const int length = str_length_n(g_shell_edit.text, sizeof g_shell_edit.text);
  build_row(line, kPrompt, g_shell_edit.text, static_cast<uint32_t>(length), 0);
  disp_print_xy(0, row_y(row), line, 0, -1, kBlack, kWhite, 1);
}

void shell_draw_scrolled_row() {
  // On the input row this gives H + 1, which the next check turns away. pyapp_shell_redraw draws
  // the cursor's row at offset 0, so a shifted row has to be drawn after it.
  const int number = static_cast<int>(g_shell.top) - 1 + static_cast<int>(g_shell.row);
  if (number < 1 || number > static_cast<int>(g_shell.count)) return;
  draw_record(static_cast<int>(g_shell.row), g_shell.records[number - 1], true, g_shell_edit.row_offset);
}

void shell_draw_scroll_bar() {
  ScrollBarDesc bar{};
  bar.range_start = 1;
  bar.range_end = g_shell.count + 1 < kShellRows ? kShellRows : static_cast<int32_t>(g_shell.count) + 2;
  bar.visible = kShellRows;
  bar.position = static_cast<int32_t>(g_shell.top) - 1;
  bar.x = 378;
  bar.y = 0;
  bar.height = 168;
  bar.width = 6;
  disp_draw_scrollbar(&bar);
}
