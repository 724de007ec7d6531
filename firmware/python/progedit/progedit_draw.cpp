// Drawing the editor: the header with the program's name, six lines of 21
// cells with the bracket colours (a selection in reverse) and the scroll bar.
#include <algorithm>
#include <cstring>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/python/progedit/progedit.h"
#include "firmware/python/progedit/progedit_text.h"
#include "firmware/python/progedit/title_rule.h"
#include "firmware/python/proglist/proglist.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/scrollbar/scroll_bar.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "host/core/host_screen.h"

namespace {
constexpr int kCell = 18, kRowHeight = 24;
constexpr uint16_t kNameColour = 0x001F, kPaper = 0xFFFF, kBlack = 0x0000;
// The rules flank the name, half-way down the header band.
constexpr int kRuleY = 11, kRuleLeft[2] = {1, 118}, kRuleRight[2] = {265, 383};

// The work area was cleared to white before.
void header(const PeditState& e) {
  char name[9] = {};
  std::memcpy(name, e.name, 8);
  pyapp_program_display_name(name);
  disp_draw_title_rule(kRuleY, kRuleLeft[0], kRuleLeft[1]);
  disp_draw_title_rule(kRuleY, kRuleRight[0], kRuleRight[1]);
  int width = pylist_name_length(name) * kCell;
  disp_print_xy(192 - width / 2, 0, name, 0, -1, kNameColour, kPaper, 1);
}

// Keeps the cursor's line on the screen.
void follow_cursor(PeditState& e, const PeditCell& at) {
  if (at.line < e.top) e.top = at.line;
  if (at.line >= e.top + kPeditRows) e.top = at.line - kPeditRows + 1;
}
}  // namespace

void pedit_blank_cursor_cell(const PeditState& e) {
  std::vector<PeditCell> cells = pedit_layout(e.text);
  const PeditCell& at = pedit_cell_at(cells, e.cursor);
  // A cursor that ran off the shown rows stands in the nearest one.
  int row = std::clamp(at.line - e.top, 0, kPeditRows - 1);
  disp_print_xy(at.column * kCell, (row + 1) * kRowHeight, " ", 0, -1, kBlack, kPaper, 1);
  g_cursor.on = 0;
  host_request_repaint();
}

void pedit_print_lines(PeditState& e) {
  std::vector<PeditCell> cells = pedit_layout(e.text);
  const PeditCell& at = pedit_cell_at(cells, e.cursor);
  follow_cursor(e, at);
  disp_clear_work_area(7);
  header(e);
  PeditColours colours;
  pedit_bracket_colours(e.text, e.cursor, e.top, &colours);
  uint32_t lo = e.anchor < e.cursor ? e.anchor : e.cursor;
  uint32_t hi = e.anchor < e.cursor ? e.cursor : e.anchor;
  for (size_t i = 0; i + 1 < cells.size(); ++i) {
    int line = cells[i].line, column = cells[i].column;
    bool selected = e.selecting && cells[i].offset >= lo && cells[i].offset < hi;
    for (const std::string& glyph : pedit_token_glyphs(pedit_token_code(e.text, cells[i].offset))) {
      int row = line - e.top;
      if (row >= kPeditRows) break;
      if (row >= 0) {
        uint8_t colour = colours.cell[row][column];
        uint16_t fg = selected ? palette_colour((colour ^ 7) & 15) : palette_colour(colour);
        disp_print_xy(column * kCell, (row + 1) * kRowHeight, glyph.c_str(), 0, -1, fg, selected ? kBlack : kPaper,
                      1);
      }
      if (++column == kPeditColumns) column = 0, ++line;
    }
  }
  int lines_below_top = cells.back().line + 1 > kPeditRows ? cells.back().line + 1 - kPeditRows : 0;
  ScrollBarDesc bar{0, 24 * lines_below_top + 168, 168, e.top * 24, 0, 378, 0, 168, 6};
  disp_draw_scrollbar(&bar);
  disp_set_cursor(at.column, at.line - e.top + 1);
  g_cursor.on = 1;
  fkey_draw_bar();
  host_request_repaint();
}
