// The MATRIX/VECTOR list: 27 rows with the entries' dimensions, six at a
// time over a background picture, and its keys.
#include <cstdio>
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/exam/exam.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/menu_families/menus.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/messages/msg_language.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/sheetapp/csvcmd/csv_commands.h"
#include "firmware/sheetapp/matedit/medit.h"
#include "firmware/sheetapp/matedit/medit_internal.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/system_screens/setupscreen/setup_screen.h"
#include "registry/message_ids.h"

// Shows the 27 entries in a window of six and handles the list's keys until an entry is opened or
// the list is left. medit_list_keys reads the dimensions from storage, draws and takes one key per
// pass, so a deletion or a new size shows up on the next pass without further bookkeeping.
// Selection, window top, row texts and dimensions live in g_medit_list, which keeps its place
// while the cell editor is open. A change between matrix and vector ends medit_list_keys, and
// medit_matrix_list starts it again in the new mode.
MeditListState g_medit_list;

namespace {
constexpr int kInk = 0, kPaper = 7;
constexpr int kRowHeight = 24, kColumnWidth = 18;
constexpr int kColon = 12, kNoneColumn = 13;
constexpr int kLastWindowTop = kMeditEntries - kMeditShownEntries + 1;  // 22
constexpr int kEntryX = 0;
constexpr uint16_t kListFamiliesOff = 0xE7;
constexpr uint32_t kAnsToken = 0xC0;
// The toggled answer stays between medit_list_keys and medit_matrix_list; callers of the latter
// see only leave or open.
constexpr int kListAnswerLeave = 0, kListAnswerOpen = 1, kListAnswerToggled = 2;

// The window shows `entry` (from it, or from 22 near the end) when it lies
// outside.
void show_entry(MeditListState* list, int entry) {
  list->selected = entry;
  if (entry >= list->top && entry < list->top + kMeditShownEntries) return;
  // With the window at 1 to 6, entry 10 becomes the new top, while entry 24 gives top 22, so that
  // the window ends exactly at 27.
  list->top = entry > kLastWindowTop ? kLastWindowTop : entry;
}

// Wraps at both ends and otherwise scrolls by one row. Up from entry 1 selects 27 and sets the top
// to 27 - 6 + 1 = 22; down from 27 selects 1 with top 1.
void move(MeditListState* list, int step) {
  int entry = list->selected + step;
  if (entry < 1) entry = kMeditEntries;
  if (entry > kMeditEntries) entry = 1;
  list->selected = entry;
  if (entry < list->top) list->top = entry;
  if (entry >= list->top + kMeditShownEntries) list->top = entry - kMeditShownEntries + 1;
}

// medit_build_rows sets the row count to 0 for an entry that is missing or cannot be read, so dims
// must be built before this is asked.
bool exists(const MeditListState* list, int entry) { return list->dims[entry - 1][0] != 0; }

void save_csv(const MeditListState* list) {
  if (!exists(list, list->selected)) return;
  // The buffer is static and keeps its content between calls, hence the clearing before each use.
  static StorageUnit path[kStoragePathLimit];
  std::memset(path, 0, sizeof path);
  if (csv_save_choose_file(list->selected, path, CSV_SAVE_MATRIX) != 0) return;
  const int result = csv_export_matrix(medit_entry_code(list->selected), path);
  if (result == 0)
    csv_show_complete();
  else
    csv_report_result(result);
}

int load_csv(MeditListState* list) {
  CsvMatrixEntry entry = {list->selected, list->dims[list->selected - 1][0], list->dims[list->selected - 1][1]};
  // A successful load answers open, which takes the user straight to the cells; with -1 the list
  // simply goes on.
  return csv_load_matrix(&entry) == 0 ? kListAnswerOpen : -1;
}

void toggle(int* mode, MeditListState* list) {
  *mode = *mode == MEDIT_VECTOR ? MEDIT_MATRIX : MEDIT_VECTOR;
  g_medit_mode = *mode;
  // Replaces the menu on the level already open instead of opening another, so the single
  // fkey_close_level in medit_matrix_list still matches.
  fkey_replace_level(*mode == MEDIT_VECTOR ? MEDIT_MENU_VECTOR_LIST : MEDIT_MENU_MATRIX_LIST);
  list->selected = 1, list->top = 1;
}
}  // namespace

void medit_build_rows(int mode, MeditListState* list) {
  const int matrix = medit_matrix_flag(mode);
  for (int entry = 1; entry <= kMeditEntries; ++entry) {
    char* text = list->rows[entry - 1];
    std::memset(text, ' ', kMeditRowText);
    text[kMeditRowText] = 0;
    std::memcpy(text, matrix ? "Mat " : "Vct ", 4);
    if (entry == kMeditAnswerEntry)
      std::memcpy(text + 4, "Ans", 3);
    else
      text[4] = static_cast<char>('A' + entry - 1);
    text[kColon] = ':';
    uint32_t rows = 0, columns = 0;
    // A failed read is treated like an empty entry, and both dimensions are reset so that no
    // partial result is kept.
    if (var_mat_dims(medit_entry_code(entry), &rows, &columns, matrix) != 0 || rows == 0) rows = columns = 0;
    list->dims[entry - 1][0] = rows, list->dims[entry - 1][1] = columns;
    if (rows == 0) {
      // Cuts the row right behind the colon, at 13 characters. medit_draw_list recognises an empty
      // entry by this length.
      text[kColon + 1] = 0;
      continue;
    }
    char dims[16];
    // Each number is padded to three places, enough for kMeditMaxSize, so the dimensions line up:
    // 2 by 12 gives two blanks and 2, the sign, one blank and 12.
    std::snprintf(dims, sizeof dims, "%3u\xA9%3u ", rows, columns);
    std::memcpy(text + kColon + 1, dims, std::strlen(dims) + 1);  // ascii: digits and the one-byte times sign
  }
}

void medit_draw_list(int mode, const MeditListState* list) {
  medit_draw_background(mode);
  msg_print_xy(-1, 0, mode == MEDIT_VECTOR ? MSG_VECTOR : MSG_MATRIX, DRAW_TRANSPARENT, kInk, 0);
  for (int r = 0; r < kMeditShownEntries; ++r) {
    const int entry = list->top + r;
    if (entry > kMeditEntries) break;
    const int y = kRowHeight * (r + 1);
    const bool selected = entry == list->selected;
    // The bar goes first because the text is printed transparently over it, in the paper colour
    // for the selected row.
    if (selected) disp_fill_rect_area(0, y, 383, y + kRowHeight - 1, 1, kInk);
    const uint16_t ink = palette_colour(selected ? kPaper : kInk);
    const char* text = list->rows[entry - 1];
    disp_print_xy(kEntryX, y, text, DRAW_TRANSPARENT, -1, ink, ink, 1);
    if (std::strlen(text) <= kColon + 1) {  // ascii: "Mat A:" and the dimensions
      MsgText none;
      if (msg_get(MSG_NONE, &none)) {
        MsgCodePageFont font(none.code_page);
        // The message for an empty entry starts at x 18 * 13 = 234, the column where the
        // dimensions would stand.
        disp_print_xy(kEntryX + kColumnWidth * kNoneColumn, y, none.text, DRAW_TRANSPARENT, -1, ink, ink, 1);
      }
    }
  }
}

int medit_list_keys(int* mode, MeditListState* list) {
  for (;;) {
    medit_build_rows(*mode, list);
    medit_draw_list(*mode, list);
    fkey_draw_bar();
    uint32_t code = 0;
    // A true answer means a typed character. It is dealt with here and must not reach the switch
    // below, whose cases are control codes and menu values.
    if (key_read(&code, 0, nullptr)) {
      // Letters jump to their entry: 'C' gives 3.
      if (code >= 'A' && code <= 'Z') show_entry(list, static_cast<int>(code - 'A' + 1));
      if (code == kAnsToken) show_entry(list, kMeditAnswerEntry);
      // The digit is handed on so that it becomes the first one typed in the dimension dialog.
      if (code >= '0' && code <= '9') medit_dim_dialog(*mode, list, 1, code);
      continue;
    }
    switch (code) {
      case KEY_UP:
        move(list, -1);
        break;
      case KEY_DOWN:
        move(list, 1);
        break;
      case KEY_XTHETAT:
        // This key carries the letter X but arrives as a control code, so it is mapped to entry 24
        // here.
        show_entry(list, 'X' - 'A' + 1);
        break;
      case KEY_EXE:
        // Only an entry with dimensions can be opened. For an empty one EXE asks for the size and
        // stays in the list, so a further EXE is needed to open it.
        if (exists(list, list->selected)) return kListAnswerOpen;
        medit_dim_dialog(*mode, list, 0, 0);
        break;
      case KEY_RIGHT:
      case MEDIT_DIM:
        medit_dim_dialog(*mode, list, 0, 0);
        break;
      case KEY_DEL:
      case MEDIT_DELETE:
        if (medit_confirm_delete(*mode)) medit_delete_entries(*mode, list->selected, list);
        break;
      case MEDIT_DEL_ALL:
        if (medit_confirm_delete_all(*mode)) {
          // Entry 0 stands for all 27, after which the selection returns to the top.
          medit_delete_entries(*mode, 0, list);
          list->selected = 1, list->top = 1;
        }
        break;
      case MEDIT_CSV_LOAD:
        if (load_csv(list) == kListAnswerOpen) return kListAnswerOpen;
        break;
      case MEDIT_CSV_SAVE:
        save_csv(list);
        break;
      case MEDIT_CSV_SET:
        csv_settings_screen();
        break;
      case MEDIT_TOGGLE:
        // Checked here as well as in the menus, where the same permission decides whether F6
        // exists.
        if (!medit_toggle_allowed()) break;
        toggle(mode, list);
        return kListAnswerToggled;
      case MEDIT_EXAM_CSV:
        popup_stack_guard(0);
        break;
      case KEY_SETUP:
        app_setup_screen("@MAT", nullptr);
        break;
      case KEY_EXIT:
      case KEY_QUIT:
        return kListAnswerLeave;
      default:
        break;
    }
  }
}

int medit_matrix_list(int* mode, int32_t* selected, uint32_t* rows, uint32_t* columns) {
  int16_t contexts[FAM_COUNT];
  fkey_get_contexts(contexts);
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = kListFamiliesOff;
  fkey_open_level(*mode == MEDIT_VECTOR ? MEDIT_MENU_VECTOR_LIST : MEDIT_MENU_MATRIX_LIST);
  MeditListState* list = &g_medit_list;
  // A negative value means the first opening and starts at entry 1. Coming back from the cell
  // editor, 0 is the answer's storage code and has to be turned back into entry 27.
  if (*selected < 0) {
    list->selected = 1, list->top = 1;
  } else {
    show_entry(list, *selected == 0 ? kMeditAnswerEntry : *selected);
  }
  int answer;
  for (;;) {
    answer = medit_list_keys(mode, list);
    if (answer != kListAnswerToggled) break;
  }
  // When the list is left, the caller's variables stay untouched.
  if (answer == kListAnswerOpen) {
    *selected = medit_entry_code(list->selected);
    *rows = list->dims[list->selected - 1][0], *columns = list->dims[list->selected - 1][1];
  }
  fkey_close_level();
  fkey_set_contexts(contexts);
  g_fkey_family_disable = families;
  return answer;
}
