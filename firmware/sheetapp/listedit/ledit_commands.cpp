// The list editor's control codes: cursor keys, the menus' command values
// and the conversion keys of the value line.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/format/conversions/fmt_conversions.h"
#include "firmware/format/digits/fmt_digits.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/graph/fmem/fmem.h"
#include "firmware/graph/vwin_editor/vwin_editor.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/video_memory.h"
#include "firmware/sheetapp/csvcmd/csv_commands.h"
#include "firmware/sheetapp/listedit/ledit_internal.h"
#include "firmware/sheetapp/listinput/list_input.h"
#include "firmware/sheetapp/valueline/value_line.h"
#include "firmware/statapp/dispatch/stat_dispatch.h"
#include "firmware/statapp/sgraph_screen/sgraph_screen.h"
#include "firmware/statgraph/worklists/stat_worklists.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/system_screens/setupscreen/setup_screen.h"
#include "host/core/key_queue.h"
#include "registry/error_codes.h"

namespace {
// Carries out one command or control code on the list editor's shared state, g_ledit.
// ledit_command tries its switch first, then the conversion keys, then the number ranges for
// graphs and statistics; a code that none of them takes does nothing. It answers 0 to go on, or
// LEDIT_EXIT or LEDIT_QUIT to leave. Deleting or inserting an element here leaves s.count as it
// was, so ledit_view_check has to recount before the new state is drawn.
ListEditorState& s = g_ledit;
enum LeditCode : uint32_t {
  CMD_DELETE = 1,
  CMD_DEL_ALL = 2,
  CMD_INSERT = 3,
  CMD_EDIT = 30,
  CMD_SORT_ASC = 32,
  CMD_SORT_DES = 33,
  CMD_TOP = 34,
  CMD_BOTTOM = 35,
  CMD_EXAM_CSV = 36,
  CMD_SAVE_AS = 26,
  CMD_CSV_SET = 27,
  CMD_LOAD_LIST = 28,
  CMD_LOAD_FILE = 29,
};
enum GraphAnswer : int { GRAPH_CLOSE = -27, GRAPH_NONE = -21, GRAPH_SHOWN = -23, GRAPH_RESET = -22 };
constexpr uint32_t kFmemInsert = 0xF91B;
constexpr int kFmemRedraw = -5;

// False on the SUB row, the header and the append row: with 7 elements the cursor can stand on row
// 8, but nothing is stored there.
bool on_element() { return s.row >= 1 && s.row <= s.count; }

// A converted value's text (kFmtTextSize bytes) as the held value line.
void hold(const char* text) {
  static_assert(kFmtTextSize <= kLeditValueLine, "a value's text fits the line whole");
  // ledit_fill_value_line returns early while held is set, so this text is not replaced by the
  // element's normal one.
  str_copy_text(s.value_line, kFmtTextSize, text);
  s.held = true;
}

// An answer outside these four leaves the graph flag unchanged; GRAPH_RESET clears it too, through
// ledit_reset_view.
void graph_answer(int answer) {
  if (answer == GRAPH_CLOSE) {
    fkey_clear_level();
    s.graph = false;
  } else if (answer == GRAPH_NONE) {
    s.graph = false;
  } else if (answer == GRAPH_SHOWN) {
    s.graph = true;
  } else if (answer == GRAPH_RESET) {
    ledit_reset_view();
  }
}

void delete_element() {
  if (s.row == kLeditSubRow) {
    var_list_clear_name(static_cast<uint8_t>(s.current));
    return;
  }
  if (!on_element()) return;
  const bool last = s.row == s.count;
  if (var_list_delete_element(static_cast<uint8_t>(s.current), static_cast<uint32_t>(s.row)) != 0) return;
  s.graph = false;
  // Deleting the last element would leave the cursor past the end, so it moves up, and the window
  // with it when that row was its top: row 7 with top 7 becomes 6 and 6. A sole element leaves the
  // cursor on row 1, now the append row.
  if (last && s.row > 1) {
    if (s.row == s.top && s.top > 1) --s.top;
    --s.row;
  }
}

void insert_element() {
  // A list that already has 999 elements takes no more, and the append row is refused as well.
  if (!on_element() || s.count >= kLeditLastRow) return;
  CalcValue zero = {};
  if (var_list_insert_element(&zero, 0, static_cast<uint8_t>(s.current), static_cast<uint32_t>(s.row)) != 0)
    err_report(ERR_MEMORY);
}

// F<->D and the other conversions of the element into the held value line.
void convert(uint32_t code) {
  // ledit_fill_value_line loads s.value for elements only, so on another row it would be a
  // leftover from an earlier one.
  if (!on_element()) return;
  static char text[kFmtTextSize];
  if (table_convert_value(code, &s.value, text)) hold(text);
}

void background_setting() {
  int32_t changed = 0;
  app_setup_screen(kern_is_current_app("@STAT") ? "@STAT" : "@LIST", &changed);
  if (changed == 1) s.graph = false;
}

void function_memory() {
  disp_fill_rows(0, palette_colour(7));
  fkey_draw_bar();
  // Any other answer returns here, before the editor is redrawn or an input line opened.
  if (fmem_recall_popup() != kFmemRedraw) return;
  disp_fill_rows(0, palette_colour(7));
  ledit_draw_screen();
  ledit_after_input(ledit_input_cell(LEDIT_TYPE, kFmemInsert));
}

bool stat_code(uint32_t code) {
  // The gaps count: 60 and 83 to 89 are left out, so they never reach stat_run_command.
  return (code >= 50 && code <= 59) || (code >= 61 && code <= 82) || (code >= 90 && code <= 98);
}
}  // namespace

int ledit_command(uint32_t code) {
  switch (code) {
    case KEY_UP:
      ledit_key_up();
      return 0;
    case KEY_DOWN:
      ledit_key_down();
      return 0;
    case KEY_LEFT:
      ledit_key_left();
      return 0;
    case KEY_RIGHT:
      ledit_key_right();
      return 0;
    case CMD_TOP:
      ledit_top_bottom(false);
      return 0;
    case CMD_BOTTOM:
      ledit_top_bottom(true);
      return 0;
    case CMD_DELETE:
    case KEY_DEL:
      delete_element();
      return 0;
    case CMD_DEL_ALL:
      if (ledit_delete_all_dialog(s.current) == LEDIT_STORED) s.row = 1, s.top = 1;
      return 0;
    case CMD_INSERT:
      insert_element();
      return 0;
    case CMD_EDIT:
      if (s.row == kLeditSubRow || on_element()) {
        // Empties the value line and redraws first, so a two-line value gives its upper row back
        // to the data before the input line opens.
        ledit_draw_last_row();
        ledit_after_input(ledit_input_cell(LEDIT_EDIT, KEY_RIGHT));
      }
      return 0;
    case CMD_SORT_ASC:
    case CMD_SORT_DES:
      ledit_sort_dialog(code);
      return 0;
    case CMD_SAVE_AS:
      ledit_save_csv();
      return 0;
    case CMD_CSV_SET:
      csv_settings_screen();
      return 0;
    case CMD_LOAD_LIST:
    case CMD_LOAD_FILE:
      // A file loaded with answer 0 sends the view back to List 1, row 1; CMD_LOAD_LIST does not
      // reset it.
      if (ledit_load_csv(s.current, 0, static_cast<int>(code)) == 0 && code == CMD_LOAD_FILE) ledit_reset_view();
      return 0;
    case CMD_EXAM_CSV:
      err_report(ERR_EXAM_MODE);
      return 0;
    case KEY_EXIT:
      return LEDIT_EXIT;
    case KEY_QUIT:
      return LEDIT_QUIT;
    case KEY_XTHETAT:
      ledit_after_input(ledit_input_cell(LEDIT_TYPE, key_xthetat_token()));
      return 0;
    case KEY_VWIN:
      if (popup_vwin_memory(0) == 0) s.held = false, s.graph = false;
      return 0;
    case KEY_SETUP:
      background_setting();
      return 0;
    case KEY_GRAPH_TABLE:
      if (s.graph) graph_answer(sgraph_stat_command(0, 0));
      return 0;
    case KEY_FORMAT:
      err_report(static_cast<uint32_t>(ledit_choose_colour(s.current, s.row)));
      return 0;
    case KEY_FMEM:
      function_memory();
      return 0;
    default:
      break;
  }
  if (table_is_convert_key(code)) {
    convert(code);
  } else if (code >= 5 && code <= 25) {
    sgraph_delete_stat_lists();
    // Without this a held conversion would still block the value line after the graph command.
    s.held = false;
    graph_answer(sgraph_stat_command(code, 0));
  } else if (stat_code(code)) {
    fkey_clear_level();
    s.held = false, s.graph = false;
    // The answer -1 resets the view to List 1, row 1; other answers do not.
    if (stat_run_command(code) == -1) ledit_reset_view();
  }
  return 0;
}
