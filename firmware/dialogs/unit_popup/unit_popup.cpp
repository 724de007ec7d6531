// The unit conversion popup.
#include "firmware/dialogs/unit_popup/unit_popup.h"

#include <cstring>
#include <string>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/dialogs/unit_popup/unit_tables.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/print/text_width.h"
#include "firmware/screen/video_memory.h"
#include "firmware/tokens/token_text.h"
#include "host/core/key_queue.h"

// Kept between calls: the category last opened and its tab, counted from 1. catalog_unit_convert
// starts on that tab when the same category is opened again.
uint32_t g_unit_category = KEY_UNIT_LENGTH;
int g_unit_tab = 1;

namespace {
constexpr int32_t kFrameX1 = 38, kFrameY1 = 27, kFrameX2 = 345, kFrameY2 = 166;
constexpr int32_t kAreaY1 = 9;  // the pushed popup area: x 38..345, rows 9..166
constexpr int kBoxX1 = 46, kBoxY1 = 35, kBoxX2 = 321, kBoxY2 = 158;
constexpr int kRows = 5;
constexpr int kBandX1 = 11, kBandX2 = 372, kBandRows = 10;
constexpr int kBandBytes = (kBandX2 - kBandX1 + 1) * 2 * kBandRows;
// Bit 12, clear of bits 0..4 that the popup levels use, so closing a level leaves it alone.
constexpr uint16_t kUnitLock = 0x1000;
constexpr uint16_t kFamiliesOff = 0xE7;
// The position gives the item: 'U' is 1, 'O' is 9 and 'A' is 10. From item 10 on, the letters
// therefore match the labels that item_label builds.
constexpr char kItemKeys[] = "UVWPQRMNOABCDEFGHIJKL";

int g_pen_x = 0;
uint8_t g_band[kBandBytes];

bool alpha_state(uint8_t s) { return s == 4 || s == 8 || s == 132 || s == 136; }

// The text of a message in the current language; code page 0 only, since
// the small font has no code-page form.
bool tab_text(uint32_t message, std::string& out) {
  MsgText t;
  if (!msg_get(static_cast<int32_t>(message), &t) || t.code_page != 0) return false;
  out = t.text;
  return true;
}

// The item (1-based) a character chooses, or 0.
int item_of_char(uint32_t c) {
  if (c >= '1' && c <= '9') return static_cast<int>(c - '0');
  for (int i = 0; kItemKeys[i]; ++i)
    if (c == static_cast<unsigned char>(kItemKeys[i])) return i + 1;
  return 0;
}

// "1:".."9:", then "A:" for item 10 onwards.
void item_label(int item, char out[3]) {
  out[0] = item <= 9 ? static_cast<char>('0' + item) : static_cast<char>('A' + item - 10);
  out[1] = ':';
  out[2] = 0;
}

void print_large(int x, int y, const char* text, bool reversed, uint16_t fg = 0x0000) {
  disp_print_xy(x, y, text, reversed ? DRAW_REVERSE : 0, -1, fg, kWhite, 1);
}

// The small-font title, cut before the character that would pass `limit`.
void tab_title(int x, int y, uint32_t message, int limit) {
  std::string text;
  if (!tab_text(message, text)) return;
  std::string shown;
  for (size_t i = 0; i < text.size();) {
    // A lead byte is taken together with its second byte, so the cut never splits a character; a
    // lead byte at the very end counts as a single byte.
    size_t len = str_is_lead_byte(static_cast<uint8_t>(text[i])) && i + 1 < text.size() ? 2 : 1;
    std::string next = shown + text.substr(i, len);
    if (x + font_width_small(next.c_str(), 0) > limit) break;
    shown = next;
    i += len;
  }
  int px = x, py = y;
  font_print_small(&px, &py, shown.c_str(), GLYPH_TRANSPARENT, -1, 0x0000, kWhite, 1, nullptr);
}
}  // namespace

// Saves work rows 0..9, which the tabs touch but the popup stack does not cover above row 9. The
// buffer needs 362 * 2 * 10 = 7,240 bytes. A nonzero system_code makes both save and restore do
// nothing.
void unit_band_save(uint8_t* buffer, int system_code) {
  if (system_code || !buffer || !g_video_memory) return;
  uint8_t* p = buffer;
  for (int y = 0; y < kBandRows; ++y) {
    const uint8_t* row = g_video_memory + ((y + kWorkTop) * kScreenWidth + kBandX1) * 2;
    std::memcpy(p, row, (kBandX2 - kBandX1 + 1) * 2);
    p += (kBandX2 - kBandX1 + 1) * 2;
  }
}

void unit_band_restore(const uint8_t* buffer, int system_code) {
  if (system_code || !buffer || !g_video_memory) return;
  const uint8_t* p = buffer;
  for (int y = 0; y < kBandRows; ++y) {
    uint8_t* row = g_video_memory + ((y + kWorkTop) * kScreenWidth + kBandX1) * 2;
    std::memcpy(row, p, (kBandX2 - kBandX1 + 1) * 2);
    p += (kBandX2 - kBandX1 + 1) * 2;
  }
}

// The frame must already be drawn, because the current tab reaches down to row 28 and wipes the
// frame's top edge beneath itself. Tab 0 spans x 58..194 and tab 1 x 202..338. `current` is an
// index from 0.
void unit_tabs_draw(int count, int current, const int* tabs) {
  disp_fill_rect_area(kFrameX1, 0, kFrameX2, kFrameY1 - 1, 1, 7);
  for (int i = 0; i < count; ++i) {
    int x1 = 58 + 144 * i, x2 = x1 + 136;
    if (i == current) {
      // Raised: taller, its bottom open onto the frame.
      disp_fill_rect_area(x1, 5, x2, kFrameY1 + 1, 1, 7);
      disp_fill_rect_area(x1, 5, x2, 6, 1, 0);
      disp_fill_rect_area(x1, 5, x1 + 1, kFrameY1, 1, 0);
      disp_fill_rect_area(x2 - 1, 5, x2, kFrameY1, 1, 0);
    } else {
      // Lowered: shorter, grey, standing on the frame.
      disp_fill_rect_area(x1 + 2, 8, x2 - 2, kFrameY1 - 1, 1, 7);
      disp_fill_rect_area(x1 + 2, 8, x2 - 2, 8, 1, 0);
      disp_fill_rect_area(x1 + 2, 8, x1 + 2, kFrameY1 - 1, 1, 0);
      disp_fill_rect_area(x2 - 2, 8, x2 - 2, kFrameY1 - 1, 1, 0);
    }
    tab_title(66 + 144 * i, 9, kUnitTabs[tabs[i]].title, 186 + 144 * i);
  }
}

// Draws from g_pen_x and leaves the end position there, so callers set it first and can continue
// after the name. The name is padded with blanks towards `right`, which gives a selected row an
// even reversed band.
int unit_item_draw(int large, int y, uint16_t token, int selected, int right) {
  char name[kTokenTextSize] = {};
  input_token_text(name, token);
  // Without its first and last characters (the brackets).
  const auto len = static_cast<size_t>(str_length_n(name, sizeof name));
  std::string inner;
  // A name shorter than two bytes has no brackets to remove and gives a blank row.
  if (len >= 2) inner.assign(name + 1, len - 2);
  int x = g_pen_x;
  const int step = 18;
  size_t i = 0;
  // Stops while one more cell still fits before `right`. From x 85 with right 321, a cell may
  // start up to x 286, so 12 are drawn and the pen ends at 301, leaving 301..318 for the arrow.
  while (x + step <= right - step + 1) {
    char one[3] = {' ', 0, 0};
    if (i < inner.size()) {
      bool lead = str_is_lead_byte(static_cast<uint8_t>(inner[i])) && i + 1 < inner.size();
      one[0] = inner[i];
      if (lead) one[1] = inner[i + 1];
      i += lead ? 2 : 1;
    }
    if (large) {
      print_large(x, y, one, selected != 0);
      x += step;
    } else {
      font_print_medium(&x, y, one, selected ? GLYPH_REVERSE : 0, -1, 0x0000, kWhite, 1, nullptr);
    }
  }
  g_pen_x = x;
  return x;
}

void unit_list_draw(int tab, int count, int first, int cursor, int rows) {
  const UnitTab& t = kUnitTabs[tab];
  disp_fill_rect_area(kBoxX1, kBoxY1, kBoxX2, kBoxY2, 1, 7);
  for (int r = 1; r <= rows; ++r) {
    int item = first + r - 1;
    int y = 37 + 24 * (r - 1);
    // Rows past the last item keep the white of the fill above.
    if (item > count) continue;
    bool sel = item == cursor;
    char label[3];
    item_label(item, label);
    print_large(49, y, label, sel);
    g_pen_x = 49 + 36;
    unit_item_draw(1, y, t.units[item - 1], sel, kBoxX2);
    const char* arrow = nullptr;
    // The top row gets an arrow when items lie above it, the bottom row when items lie below. With
    // 12 items and first 3, rows show 3..7 and both arrows appear.
    if (r == 1 && first > 1) arrow = "\xE6\x92";
    if (r == rows && first + rows - 1 < count) arrow = "\xE6\x93";
    int ax = g_pen_x;  // the arrow's cell follows the name's blanks
    if (arrow) print_large(ax, y, arrow, sel, sel ? 0x07E0 : palette_colour(5));
    else print_large(ax, y, " ", sel);
  }
}

// Runs the popup until a choice or a leaving key. Returns 1 with the unit's token in *code, or 0
// with the function key or KEY_QUIT that ended it. KEY_EXIT and a category without tabs give 0 in
// both.
int catalog_unit_convert(uint32_t category, int32_t* code) {
  if (code) *code = 0;
  int tabs[2] = {0, 0};
  int tab_count = unit_category_tabs(category, &tabs[0], &tabs[1]);
  if (tab_count == 0) return 0;

  CursorState cursor;
  disp_save_cursor(&cursor);
  GraphCursorState graph = g_graph_cursor;
  const uint8_t shift = setup_shift_state();
  disp_cursor_off();
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = kFamiliesOff;
  // In context 0 nothing is saved on the popup stack or in the band; a redraw key is queued at the
  // end instead.
  const bool system_code = g_kern_context == 0;
  int pushed = 0;
  if (!system_code) {
    pushed = popup_save_area(kFrameX1, kAreaY1, kFrameX2, kFrameY2);
    unit_band_save(g_band, 0);
  }
  popup_draw_frame(kFrameX1, kFrameY1, kFrameX2, kFrameY2);

  // The remembered tab is used only for the same category and only if that category has it;
  // otherwise the first tab opens.
  int current = category == g_unit_category ? g_unit_tab - 1 : 0;
  if (current < 0 || current >= tab_count) current = 0;
  g_unit_category = category;
  g_unit_tab = current + 1;

  fkey_push_marker();
  // Noted before the bit is set, so that a lock already held on entry survives the popup.
  const bool had_lock = fkey_lock_get() & kUnitLock;
  fkey_lock_set(kUnitLock);

  int item = 1, first = 1, result = 0;
  int32_t out = 0;
  unit_tabs_draw(tab_count, current, tabs);
  for (;;) {
    uint8_t s = setup_shift_state();
    // State 1 and the alpha states are kept; any other state becomes 4 before each key is read.
    if (s != 1 && !alpha_state(s)) setup_set_shift_state(4);
    const UnitTab& t = kUnitTabs[tabs[current]];
    const int count = static_cast<int>(t.count);
    unit_list_draw(tabs[current], count, first, item, kRows);
    uint32_t key = 0;
    uint32_t is_char = key_read(&key, 0, nullptr);
    if (is_char) {
      int chosen = item_of_char(key);
      if (chosen >= 1 && chosen <= count) {
        out = t.units[chosen - 1];
        result = 1;
        break;
      }
      continue;
    }
    if (key == KEY_EXE) {
      // `item` stays within 1..count, which makes this index valid as long as the tab has at least
      // one unit.
      out = t.units[item - 1];
      result = 1;
      break;
    }
    if (key == KEY_EXIT) break;
    if ((key >= KEY_F1 && key <= KEY_F6) || key == KEY_QUIT) {
      // The key is handed back with result 0, and unit_popup_convert_key pushes it into the key
      // queue.
      out = static_cast<int32_t>(key);
      break;
    }
    if (key == KEY_UP) {
      if (item == 1) {
        item = count;
        // Wraps to the end with a full last page: 12 items give item 12 and first 8.
        first = count > kRows ? count - kRows + 1 : 1;
      } else if (--item < first) {
        first = item;
      }
    } else if (key == KEY_DOWN) {
      if (item == count) {
        item = first = 1;
      } else if (++item > first + kRows - 1) {
        // Scrolls just far enough: moving to item 6 with first 1 makes first 2.
        first = item - kRows + 1;
      }
    } else if ((key == KEY_RIGHT || key == KEY_LEFT) && tab_count == 2) {
      // With exactly two tabs, left and right both switch to the other one.
      current = 1 - current;
      g_unit_tab = current + 1;
      item = first = 1;
      unit_tabs_draw(tab_count, current, tabs);
    }
  }

  fkey_close_level();
  disp_restore_cursor(&cursor);
  g_graph_cursor = graph;
  setup_set_shift_state(shift);
  g_fkey_family_disable = families;
  if (!had_lock) fkey_lock_clear(kUnitLock);
  if (system_code) {
    if (key_queue_count() < kKeyQueueSize) key_push_code(KEY_REDRAW, 2);
  } else {
    // The cursor was restored above, and popup_close keeps it as it finds it. The band then brings
    // back the rows above the popup stack's area.
    if (pushed) popup_close();
    unit_band_restore(g_band, 0);
  }
  if (code) *code = out;
  return result;
}
