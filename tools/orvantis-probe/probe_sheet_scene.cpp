// orvantis-probe scene sheet SCREEN ARGS... [--load IMG] [--image OUT]
// [--set B=V]... [--lang L] [--cell NAME=TEXT]... [headless options]: the
// Spreadsheet's screens on a formatted (or loaded) main memory and the SETUP
// record after a reset with the --set bytes over it, messages in language L
// (default 0), "@SSHEET" the running application's folder and the sheet
// "SHEET" made when missing. Each --cell stores a number, a quoted string or
// an "=" formula (program text as `expr` reads it); then `sheet_edit_open
// "SHEET"` and the screen: grid C R, picker C R "TEXT" POS, goto C R,
// format C R [C2 R2], delete, seq C R, store C R C2 R2 KIND (the grid
// moved by the cursor keys until EXIT). Prints "SCREEN -> result" (the grid
// and Go To add cursor=C,R, the picker text= pos=, Go To left= top=),
// ends the edit (the sheet's colours and conditions packed) and prints
// "cell NAME VALUE" for every cell with a value and "cf NAME HEX" for
// every conditional-format record. Main memory goes to OUT when the run
// ends: the screen returned, or the keys given are used up.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "firmware/expr/entry/expr_entry.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/sheet/condrecord/cond_record.h"
#include "firmware/sheet/editstate/sheet_edit.h"
#include "firmware/sheet/item/sheet_store.h"
#include "firmware/sheet/names/cell_names.h"
#include "firmware/sheetapp/cformat/format_screen.h"
#include "firmware/sheetapp/grid/sheet_grid.h"
#include "firmware/sheetapp/sheetcmd/sheet_commands.h"
#include "host/core/key_queue.h"
#include "tools/orvantis-probe/expr_driver.h"
#include "tools/orvantis-probe/probe.h"
#include "tools/orvantis-probe/probe_calc_values.h"

namespace {
struct SheetRun {
  ProbeSceneSetup setup;
  std::string screen;
  std::vector<int> numbers;
  std::vector<uint8_t> text;  // the picker's text as tokens
  std::vector<std::pair<SheetCellRef, std::vector<uint8_t>>> cells;
};
SheetRun& run() {
  static SheetRun r;
  return r;
}
char g_name[16] = "SHEET";

void at_key_wait() {
  if (key_queue_count() == 0) probe_scene_write_image();
}

// The calculator text as the probe prints it: ASCII as it is, other bytes
// as {XX}.
std::string shown(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    const auto b = static_cast<uint8_t>(*p);
    if (b >= 0x20 && b < 0x7F && b != '"' && b != '{') {
      out += *p;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "{%02X}", b);
      out += hex;
    }
  }
  return out;
}

// A --cell: "=" formula, quoted string or a value evaluated from the text.
bool store_cell(const SheetCellRef& cell, const std::vector<uint8_t>& tokens) {
  const char* text = reinterpret_cast<const char*>(tokens.data());
  if (text[0] == '=' || text[0] == '"')
    return sheet_store_cell_extra(nullptr, g_name, cell.column, cell.row, text,
                                  text[0] == '=' ? kSheetFlagFormula : kSheetFlagString) == 0;
  TokCursor at = tok_cursor_own(tokens.data());
  CalcValue v = {};
  if (!expr_evaluate(&at, &v, EXPR_MODE_SCALAR) || val_is_error(v.b)) return false;
  return sheet_store_cell(g_name, cell.column, cell.row, v.b) == 0;
}

SheetCellRef ref(int k) { return {static_cast<int16_t>(run().numbers[k]), static_cast<int16_t>(run().numbers[k + 1])}; }

int run_screen() {
  const SheetRun& r = run();
  const std::string& s = r.screen;
  SheetCursor cursor = s == "delete" ? sheet_cursor_at(1, 1) : sheet_cursor_at(r.numbers[0], r.numbers[1]);
  if (s == "grid") {
    // The grid as the cursor keys move it, until EXIT; the whole screen
    // drawn again after each key (a screen called over it may have drawn
    // its own function keys).
    cursor.content_flag = 1;
    for (uint32_t code = 0; code != KEY_EXIT;) {
      fkey_draw_bar();
      sheet_grid_draw(&cursor);
      sheet_selection_draw(&cursor);
      if (key_read(&code, 0, nullptr)) continue;
      if (code == KEY_UP || code == KEY_DOWN) sheet_cursor_step(&cursor, 0, code == KEY_UP ? -1 : 1);
      if (code == KEY_LEFT || code == KEY_RIGHT) sheet_cursor_step(&cursor, code == KEY_LEFT ? -1 : 1, 0);
    }
    std::printf("grid -> 0 cursor=%d,%d\n", cursor.column, cursor.row);
  } else if (s == "picker") {
    char text[kSheetTextMax + 1] = {};
    std::strncpy(text, reinterpret_cast<const char*>(r.text.data()), kSheetTextMax);
    const int answer = sheet_range_picker(&cursor, text, r.numbers[2]);
    std::printf("picker -> %d text=\"%s\" pos=%d\n", answer, shown(text).c_str(), answer >= 0 ? answer : r.numbers[2]);
  } else if (s == "goto") {
    const int answer = sheet_goto_dialog(&cursor, 0, 0);
    std::printf("goto -> %d cursor=%d,%d left=%d top=%d\n", answer, cursor.column, cursor.row, cursor.left_column,
                cursor.top_row);
  } else if (s == "format") {
    if (r.numbers.size() == 4) {
      cursor.range_flag = 1;
      cursor.start_column = cursor.column, cursor.start_row = cursor.row;
      cursor.end_column = static_cast<int16_t>(r.numbers[2]), cursor.end_row = static_cast<int16_t>(r.numbers[3]);
    }
    int quit = 0;
    std::printf("format -> %d\n", sheet_format_screen(&cursor, &quit));
  } else if (s == "delete") {
    std::printf("delete -> %d\n", sheet_delete_screen(g_name));
  } else if (s == "seq") {
    static SheetSeqForm form;
    sheet_form_clear(&form, ref(0));
    std::printf("seq -> %d\n", sheet_seq_screen(ref(0), &form));
  } else if (s == "store") {
    std::printf("store -> %d\n", sheet_store_screen(ref(0), ref(2), r.numbers[4]));
  }
  return 0;
}

void print_sheet() {
  for (int column = 1; column <= kSheetColumns; ++column)
    for (int row = 1; row <= kSheetRows; ++row) {
      char name[8];
      sheet_cell_name(column, row, name);
      CalcValue v = {};
      if (sheet_fetch_cell_value(g_name, row, column, &v))
        std::printf("cell %s %s\n", name, calc_value_text(v).c_str());
    }
  for (int column = 1; column <= kSheetColumns; ++column)
    for (int row = 1; row <= kSheetRows; ++row) {
      uint8_t record[kSheetCondRecordMax + 1];
      const uint32_t n = sheet_cell_condition_record(column, row, record);
      if (!n) continue;
      char name[8];
      sheet_cell_name(column, row, name);
      std::printf("cf %s %s\n", name, expr_hex(record, n - 1).c_str());
    }
}

void sheet_entry() {
  probe_scene_start(true);
  run().setup.apply();
  std::snprintf(g_kern_app_folder, sizeof g_kern_app_folder, "%s", "@SSHEET");
  sheet_create(g_name);
  sheet_set_current_name(g_name);
  for (const auto& [cell, tokens] : run().cells)
    if (!store_cell(cell, tokens)) {
      std::fprintf(stderr, "scene sheet: the cell cannot be stored\n");
      probe_scene_bad_arguments();
      probe_scene_finish();
    }
  sheet_edit_open(g_name);
  std::fflush(stdout);
  key_set_wait_hooks(at_key_wait, nullptr);
  run_screen();
  key_set_wait_hooks(nullptr, nullptr);
  sheet_save_work();
  sheet_save_conditions();
  print_sheet();
  probe_scene_finish();
}

bool number(const std::string& s, int lo, int hi, int* out) {
  if (s.empty() || s.size() > 6) return false;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  if (*end || v < lo || v > hi) return false;
  *out = static_cast<int>(v);
  return true;
}

// The screen's words: its name and numbers (and the picker's text).
bool take_words(const std::vector<std::string>& words) {
  SheetRun& r = run();
  if (words.empty()) return false;
  r.screen = words[0];
  size_t counts_min = 0, counts_max = 0;
  if (r.screen == "grid" || r.screen == "goto" || r.screen == "seq")
    counts_min = counts_max = 2;
  else if (r.screen == "format")
    counts_min = 2, counts_max = 4;
  else if (r.screen == "picker")
    counts_min = counts_max = 4;
  else if (r.screen == "store")
    counts_min = counts_max = 5;
  else if (r.screen != "delete")
    return false;
  const size_t n = words.size() - 1;
  if (n < counts_min || n > counts_max || (r.screen == "format" && n == 3)) return false;
  for (size_t k = 1; k < words.size(); ++k) {
    if (r.screen == "picker" && k == 3) {
      if (!expr_line_tokens(words[k], false, &r.text)) return false;
      r.numbers.push_back(0);
      continue;
    }
    const bool corner = r.screen == "format";  // a header or the corner: 0
    int v;
    const int hi = (k % 2) ? kSheetColumns : kSheetRows;
    if (r.screen == "store" && k == 5) {
      if (!number(words[k], 1, 6, &v) || v == 5) return false;
    } else if (r.screen == "picker" && k == 4) {
      if (!number(words[k], 0, kSheetTextMax, &v)) return false;
    } else if (!number(words[k], corner ? 0 : 1, hi, &v)) {
      return false;
    }
    r.numbers.push_back(v);
  }
  if (r.screen == "picker") r.numbers[2] = r.numbers[3];
  return true;
}

// --cell NAME=TEXT.
bool take_cell(const std::string& value) {
  const size_t eq = value.find('=');
  if (eq == std::string::npos || eq < 2 || eq > 4) return false;
  const std::string name = value.substr(0, eq);
  int row;
  if (name[0] < 'A' || name[0] > 'Z' || !number(name.substr(1), 1, kSheetRows, &row)) return false;
  std::vector<uint8_t> tokens;
  if (!expr_line_tokens(value.substr(eq + 1), false, &tokens) || tokens.size() < 2) return false;
  run().cells.push_back({{static_cast<int16_t>(name[0] - 'A' + 1), static_cast<int16_t>(row)}, tokens});
  return true;
}

FirmwareEntryFn prepare_sheet(const ProbeArgs& own) {
  run() = {};
  std::vector<std::string> words;
  for (size_t i = 0; i < own.size(); ++i) {
    const int taken = run().setup.take(own, &i);
    if (taken < 0) return nullptr;
    if (taken > 0) continue;
    if (own[i] == "--cell") {
      if (i + 1 >= own.size() || !take_cell(own[++i])) return nullptr;
      continue;
    }
    if (own[i].rfind("--", 0) == 0) return nullptr;
    words.push_back(own[i]);
  }
  if (!take_words(words)) {
    std::fprintf(stderr, "scene sheet: bad screen words\n");
    return nullptr;
  }
  return sheet_entry;
}
ProbeScene reg_scene("sheet", prepare_sheet,
                     "grid C R | picker C R \"TEXT\" POS | goto C R | format C R [C2 R2] | delete | seq C R | "
                     "store C R C2 R2 KIND [--set B=V]... [--lang L] [--cell NAME=TEXT]... [headless options]");
ProbeSceneOptions reg_options("sheet", {"--lang", "--set", "--cell"});
}  // namespace
