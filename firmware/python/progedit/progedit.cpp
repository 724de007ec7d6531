// The program editor: six lines of 21 columns under the program's name,
// tokens shown by their names and running on over line ends, every change
// written into the item at once.
#include "firmware/python/progedit/progedit.h"

#include <cstring>
#include <string>
#include <vector>

#include "firmware/kernel/fkey/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/python/progedit/progedit_item.h"
#include "firmware/python/proglist/proglist.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/errbox/errbox.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/screen/video_state.h"
#include "firmware/tokens/token_text.h"
#include "host/core/display_words.h"
#include "host/core/host_services.h"

namespace {
constexpr int kColumns = 21, kRows = 6;
constexpr uint8_t kNewline = 0x0D;
constexpr uint32_t kErrMemory = 4;
constexpr uint8_t kBaseIntegerMode = 9;

struct Cell {
  uint32_t offset;  // the token's first byte
  int line, column;
};

int token_length(const std::string& t, size_t at) {
  return at + 1 < t.size() && str_is_lead_byte(static_cast<uint8_t>(t[at])) ? 2 : 1;
}

unsigned token_code(const std::string& t, size_t at) {
  unsigned c = static_cast<uint8_t>(t[at]);
  return token_length(t, at) == 2 ? (c << 8) | static_cast<uint8_t>(t[at + 1]) : c;
}

// Where every token starts on the screen, and the end position last.
std::vector<Cell> layout(const std::string& t) {
  std::vector<Cell> cells;
  int line = 0, column = 0;
  for (size_t at = 0; at < t.size(); at += token_length(t, at)) {
    cells.push_back({static_cast<uint32_t>(at), line, column});
    if (static_cast<uint8_t>(t[at]) == kNewline) {
      ++line;
      column = 0;
      continue;
    }
    column += tok_display_width(token_code(t, at));
    line += column / kColumns;
    column %= kColumns;
  }
  cells.push_back({static_cast<uint32_t>(t.size()), line, column});
  return cells;
}

size_t cell_of(const std::vector<Cell>& cells, uint32_t offset) {
  for (size_t i = 0; i < cells.size(); ++i)
    if (cells[i].offset >= offset) return i;
  return cells.size() - 1;
}

struct Editor {
  char name[9];
  bool base;
  uint32_t cursor;  // byte offset of the token under the cursor
  int top;          // the display line in row 1
  std::string text;
};
Editor g_edit;

void draw(Editor& e) {
  disp_clear_work_area(7);
  char title[40] = "Program:";
  std::memcpy(title + 8, e.name, 8);
  disp_print_xy(0, 0, title, 0, -1, 0x0000, 0xFFFF, 1);
  std::vector<Cell> cells = layout(e.text);
  const Cell& at = cells[cell_of(cells, e.cursor)];
  if (at.line < e.top) e.top = at.line;
  if (at.line >= e.top + kRows) e.top = at.line - kRows + 1;
  for (size_t i = 0; i + 1 < cells.size(); ++i) {
    const Cell& c = cells[i];
    char glyph[kTokenTextSize] = {};
    unsigned code = token_code(e.text, c.offset);
    if (code == kNewline) std::strcpy(glyph, "\xE6\x9B");
    else input_token_text(glyph, code);
    // A long name runs on over the line end, a column at a time.
    int line = c.line, column = c.column;
    for (const char* p = glyph; *p;) {
      int n = str_is_lead_byte(static_cast<uint8_t>(*p)) && p[1] ? 2 : 1;
      if (line >= e.top && line < e.top + kRows) {
        char one[3] = {p[0], n == 2 ? p[1] : '\0', 0};
        disp_print_xy(column * 18, (line - e.top + 1) * 24, one, 0, -1, 0x0000, 0xFFFF, 1);
      }
      p += n;
      if (++column == kColumns) column = 0, ++line;
      if (code == kNewline) break;
    }
  }
  disp_set_cursor(at.column, at.line - e.top + 1);
  g_cursor.on = 1;
  fkey_draw_bar();
  host_request_repaint();
}

void save(Editor& e, const std::string& fresh, uint32_t cursor) {
  if (pedit_write(e.name, fresh) != 0) {
    err_show_box(kErrMemory, 1);
    return;
  }
  e.text = fresh;
  e.cursor = cursor;
}

bool overwriting();

void put(Editor& e, uint32_t code) {
  if (e.base && (code = pedit_base_filter(code)) == 0) return;
  std::string bytes;
  if (code > 0xFF) bytes.push_back(static_cast<char>(code >> 8));
  bytes.push_back(static_cast<char>(code & 0xFF));
  std::string fresh = e.text;
  bool overwrite = overwriting() && e.cursor < fresh.size() &&
                   static_cast<uint8_t>(fresh[e.cursor]) != kNewline;
  if (overwrite) fresh.erase(e.cursor, token_length(fresh, e.cursor));
  fresh.insert(e.cursor, bytes);
  save(e, fresh, e.cursor + static_cast<uint32_t>(bytes.size()));
}

bool overwriting() { return g_setup_record[SETUP_INSERT] == 1; }

// EXE: a new line when inserting; when overwriting the cursor goes to the
// next line's start, and a new line is added only at the end.
void newline(Editor& e) {
  if (!overwriting()) {
    put(e, kNewline);
    return;
  }
  for (size_t at = e.cursor; at < e.text.size(); at += token_length(e.text, at)) {
    if (static_cast<uint8_t>(e.text[at]) == kNewline) {
      e.cursor = static_cast<uint32_t>(at + 1);
      return;
    }
  }
  save(e, e.text + static_cast<char>(kNewline), static_cast<uint32_t>(e.text.size() + 1));
}

// DEL: the token before the cursor when inserting, the one under it when
// overwriting (before it at the end).
void del(Editor& e) {
  std::vector<Cell> cells = layout(e.text);
  size_t i = cell_of(cells, e.cursor);
  if (!overwriting() || e.cursor >= e.text.size()) {
    if (i == 0) return;
    --i;
  }
  uint32_t at = cells[i].offset;
  std::string fresh = e.text;
  fresh.erase(at, token_length(fresh, at));
  save(e, fresh, at);
}

void move(Editor& e, int step) {
  std::vector<Cell> cells = layout(e.text);
  size_t i = cell_of(cells, e.cursor);
  if (step < 0 && i > 0) e.cursor = cells[i - 1].offset;
  if (step > 0 && i + 1 < cells.size()) e.cursor = cells[i + 1].offset;
}
}  // namespace

uint32_t pedit_base_filter(uint32_t code) {
  static const uint32_t kIgnored[] = {0x0F, '.', '[', ']', '{', '}', 0x86, 0x87, 0x8B, 0x91, 0x92, 0x93,
                                      0x96, 0x9B, 0xA5, 0xA8, 0xB5, 0xB8, 0xBB, 0xD0, 0x7F40, 0x7F50,
                                      0x7F51, 0x7F54, 0x7F84};
  for (uint32_t c : kIgnored)
    if (c == code) return 0;
  switch (code) {
    case 0x95: return 0x1B;
    case 0x85: return 0x1C;
    case 0x81: return 0x1D;
    case 0x82: return 0x1E;
    case 0x83: return 0x1F;
    default: return code;
  }
}

void pyapp_program_editor(uint32_t start, PyListWindow* w) {
  if (!w || !w->selected) return;
  Editor& e = g_edit;
  e = Editor{};
  std::memcpy(e.name, w->selected->name, 8);
  uint8_t mode = 0;
  if (!pedit_read(e.name, &e.text, &mode)) {
    err_show_box(kErrMemory, 1);
    return;
  }
  e.base = mode == 1;
  e.cursor = start < e.text.size() ? start : 0;
  g_setup_record[23] = e.base ? kBaseIntegerMode : 0;
  sbar_mark_dirty();
  setup_set_shift_state(SHIFT_NONE);
  for (;;) {
    draw(e);
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) {
      put(e, code);
      continue;
    }
    switch (code) {
      case KEY_XTHETAT: put(e, e.base ? 0x1A : key_xthetat_token()); break;
      case KEY_EXE: newline(e); break;
      case KEY_DEL: del(e); break;
      case KEY_LEFT: move(e, -1); break;
      case KEY_RIGHT: move(e, 1); break;
      case KEY_EXIT:
        disp_clear_work_area(7);
        w->shown = w->selected;
        g_cursor.on = 0;
        return;
      case KEY_QUIT:
        disp_clear_work_area(7);
        pylist_reload_from_first(*w, 1);
        g_cursor.on = 0;
        return;
      default: break;
    }
  }
}
