// What the editor draws each pass: the text rows in their colours, the
// title with the display name and cursor line, and the title's arrow icon.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/python/editor_screen/editor_screen.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_state.h"

extern const uint8_t kPyeditTitleIcons[4][168];

char g_pyedit_display_name[64];

namespace {
constexpr uint16_t kWhite = 0xFFFF, kBlack = 0x0000, kGrey = 0x8410, kRed = 0xF800;
// A hollow box: in grey for a character the calculator cannot show, in red
// for a kept file byte that is no UTF-8 (it is still a blank to the text).
constexpr char kBoxMark[] = "\xE5\x92";
constexpr int kIconWidth = 24, kIconHeight = 14, kIconRightGap = 4;
constexpr int kNameWidth = 150;
constexpr int kMediumFont = 0x200;

bool in_selection(const PyeditCursor* sel, int line, int column) {
  if (!sel) return false;
  int sc, sl, ec, el;
  pyedit_selection_order(*sel, &sc, &sl, &ec, &el);
  if (line < sl || line > el) return false;
  if (line == sl && column < sc) return false;
  if (line == el && column >= ec) return false;
  return true;
}
}  // namespace

uint16_t pyedit_attr_colour(uint16_t attr) {
  static const uint16_t kColours[] = {0x0000, 0x0600, 0xC600, 0x0618, 0xC000, 0x0018,
                                      0xF81F, 0x001F, 0x0000, 0x0618, 0x0000};
  return attr < sizeof kColours / sizeof kColours[0] ? kColours[attr] : 0x0000;
}

void pyedit_draw_text(int top_index, int first_index, const PyeditCursor* selection) {
  const int line_count = pyedit_line_count(g_pyedit.block);
  for (int row = 1; row <= kPyeditViewLines; ++row) {
    const int line = top_index + row;
    disp_locate(1, row);
    if (line < 1 || line > kPyeditLines || line > line_count) {
      disp_print_line_rgb("", kBlack, kWhite);
      continue;
    }
    const PyeditLine& l = pyedit_line(line);
    int shown = 0;
    for (int column = first_index + 1; column <= kPyeditCells && shown < kPyeditViewColumns; ++column) {
      const uint16_t v = l.cells[column - 1];
      if (v == kPyeditEndMark || v == kPyeditEndText || v == 0) {
        // The end of the line: a blank (reversed when selected), then white.
        const bool sel = in_selection(selection, line, column);
        disp_print_char_rgb(" ", 0, sel ? kWhite : kBlack, sel ? kBlack : kWhite);
        ++shown;
        if (shown < kPyeditViewColumns) disp_print_line_rgb("", kBlack, kWhite);
        break;
      }
      if (pyedit_shown_char(v) < 0x20) continue;
      char text[3] = {};
      const bool foreign = pyedit_is_foreign(v), kept = pyedit_is_kept_byte(v);
      if (foreign || kept)
        std::memcpy(text, kBoxMark, 2);
      else
        pyedit_cell_calc_text(v, text);
      const bool sel = in_selection(selection, line, column);
      const uint16_t fg = sel ? kWhite : foreign ? kGrey : kept ? kRed : pyedit_attr_colour(l.attrs[column - 1]);
      disp_print_char_rgb(text, 0, fg, sel ? kBlack : kWhite);
      ++shown;
    }
    if (shown == 0) disp_print_line_rgb("", kBlack, kWhite);
  }
}

void pyedit_display_name(const char* name, char* out, int capacity) {
  // The name before its first dot, counted in characters (a partner byte is
  // no dot); more than eight show as seven and a tilde.
  const char* dot = name;
  size_t chars = 0, seven = 0;
  while (*dot && *dot != '.') {
    dot += str_is_lead_byte(static_cast<uint8_t>(*dot)) && dot[1] ? 2 : 1;
    if (++chars == 7) seven = static_cast<size_t>(dot - name);
  }
  const size_t base = static_cast<size_t>(dot - name);
  std::string_view rest = *dot ? std::string_view(dot) : std::string_view();  // path: the name's extension
  char text[64] = {};
  size_t n = 0;
  if (chars > 8) {
    std::memcpy(text, name, seven);
    n = seven;
    text[n++] = '~';
  } else {
    std::memcpy(text, name, std::min(base, sizeof text - 1));
    n = std::min(base, sizeof text - 1);
  }
  for (size_t i = 0, w; i < rest.size(); i += w) {
    w = str_is_lead_byte(static_cast<uint8_t>(rest[i])) && i + 1 < rest.size() ? 2 : 1;
    if (n + w > 40) break;
    for (size_t k = 0; k < w; ++k) text[n++] = rest[i + k];
  }
  while (n < sizeof text - 1 && font_string_width(text, kMediumFont) < kNameWidth) text[n++] = ' ';
  std::snprintf(out, static_cast<size_t>(capacity), "%s", text);  // path: the name padded above
}

void pyedit_title_icon(uint32_t flags) {
  int which = 3;
  if ((flags & 3) == 3) which = 0;
  else if (flags & PYEDIT_HIDDEN_RIGHT) which = 1;
  else if (flags & PYEDIT_HIDDEN_LEFT) which = 2;
  g_sbar_app_icons[0] = {kIconWidth, kIconHeight, kPyeditTitleIcons[which], 2, kIconRightGap};
  sbar_mark_dirty();
}

void pyedit_title(int line_count, int cursor_line, uint32_t flags) {
  disp_status_state(1, 0, nullptr, nullptr);
  sbar_mark_dirty();
  char text[96];
  std::snprintf(text, sizeof text,  // path: the script's name
                " %s  %03d/%03d", g_pyedit_display_name, cursor_line % 1000, line_count % 1000);
  uint32_t words[3] = {};
  disp_status_title(1, nullptr, words);
  disp_status_title(2, text, words);
  pyedit_title_icon(flags);
}

uint32_t pyedit_hidden_flags(const PyeditState& st) {
  uint32_t flags = 0;
  if (st.view.first_column != 1) flags |= PYEDIT_HIDDEN_LEFT;
  if (st.view.first_column + 19 < st.widest) flags |= PYEDIT_HIDDEN_RIGHT;
  return flags;
}
