#pragma once
// The matrix editor's state and the pieces of its screens.
#include <cstdint>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/sheetapp/valueline/value_line.h"

constexpr int kMeditEntries = 27;  // A-Z and the answer
constexpr int kMeditAnswerEntry = 27;
constexpr int kMeditShownEntries = 6;
constexpr int kMeditRowText = 48;
constexpr int kMeditMaxSize = 999;
constexpr int kMeditShownRows = 5, kMeditShownColumns = 4;
constexpr int kMeditMenuCount = 10;  // application menus 0-9

enum MeditMode : int { MEDIT_MATRIX = 1, MEDIT_VECTOR = 2 };
inline int medit_matrix_flag(int mode) { return mode != MEDIT_VECTOR ? 1 : 0; }
// The storage code of a list entry: 1-26, the answer entry 27 as 0.
inline uint8_t medit_entry_code(int entry) { return static_cast<uint8_t>(entry == kMeditAnswerEntry ? 0 : entry); }

// The control values of the editor's menus.
enum MeditCommand : uint32_t {
  MEDIT_DELETE = 1,
  MEDIT_DEL_ALL = 2,
  MEDIT_DIM = 3,
  MEDIT_ROW_DELETE = 4,
  MEDIT_ROW_INSERT = 5,
  MEDIT_ROW_ADD = 6,
  MEDIT_COLUMN_DELETE = 7,
  MEDIT_COLUMN_INSERT = 8,
  MEDIT_COLUMN_ADD = 9,
  MEDIT_EDIT = 10,
  MEDIT_SWAP = 11,
  MEDIT_ROW_MUL = 12,
  MEDIT_ROW_MUL_ADD = 13,
  MEDIT_ROW_ADD_TO = 14,
  MEDIT_FORM_EXE = 15,
  MEDIT_CSV_LOAD = 16,
  MEDIT_CSV_SAVE = 17,
  MEDIT_CSV_SET = 18,
  MEDIT_TOGGLE = 22,
  MEDIT_EXAM_CSV = 23,
};
enum MeditMenu : int {
  MEDIT_MENU_EMPTY = 0,
  MEDIT_MENU_MATRIX_LIST = 1,
  MEDIT_MENU_MATRIX_CELLS = 2,
  MEDIT_MENU_ROW_OP_FORM = 6,
  MEDIT_MENU_VECTOR_LIST = 8,
  MEDIT_MENU_VECTOR_CELLS = 9,
};
// The ten records, installed as application menus 0-9 into `work` (which
// the function-key table keeps pointing at): without `toggle` the lists have
// no F6; in examination mode menu 1's F4 delivers 23.
void medit_install_menus(FkeyMenu* work, int toggle);
// The open editor's permission to change the mode.
bool medit_toggle_allowed();

// The cell editor's state; the matrix viewer shares it.
struct MatrixEditorState {
  int32_t code;  // 1-26, 0 the answer
  int32_t top, left;
  int32_t row, column;
  int32_t rows, columns;
};
struct MatrixEditor {
  MatrixEditorState st;
  int mode;
  bool held;
  char value_line[kTableValueLine];
  CalcValue value;
};
extern MatrixEditor g_medit;

// The shown rows (4 under a two-line value).
int medit_shown_rows();
// The value line for the cursor's element unless it is held; "Mem ERROR"
// when it cannot be read.
void medit_fill_value_line();
// Draws the grid, names, brackets and the value line of g_medit.
void medit_draw_screen(int mode);
// Blanks text row 5 and redraws the grid for the input line in row 7.
void medit_redraw_last_row(int mode);
void medit_move_cursor(uint32_t key);
// 4-9: ROW and COLUMN DELETE, INSERT, ADD: 0, or 4 after a storage failure.
int medit_row_column_command(uint32_t command);
// The input line: 0 stored, -15 a command value (in *key), -6 EXE on an
// empty line, -2 nothing stored, -1 QUIT.
enum MeditInputAnswer : int {
  MEDIT_STORED = 0,
  MEDIT_QUIT = -1,
  MEDIT_NOT_STORED = -2,
  MEDIT_EMPTY = -6,
  MEDIT_COMMAND = -15,
};
enum MeditInputMode : int { MEDIT_EDITING = 0, MEDIT_TYPING = 1 };
int medit_input_cell(int typing, uint32_t* key);

// The list: 0 leave, 1 open the cell editor on *selected (27 handed back as
// 0 through medit_entry_code).
struct MeditListState {
  int32_t top, selected;
  char rows[kMeditEntries][kMeditRowText + 1];
  uint32_t dims[kMeditEntries][2];
};
extern MeditListState g_medit_list;
int medit_matrix_list(int* mode, int32_t* selected, uint32_t* rows, uint32_t* columns);
int medit_list_keys(int* mode, MeditListState* list);
void medit_build_rows(int mode, MeditListState* list);
void medit_draw_list(int mode, const MeditListState* list);
// The list's background picture (matrix or vector) behind its rows.
void medit_draw_background(int mode);
// 1 when a matrix of the new size exists afterwards, else 0; `digit` is the
// first typed character when `typed`.
int medit_dim_dialog(int mode, MeditListState* list, int typed, uint32_t digit);
// The entry's item made m x n: 1, or 0 after an error box.
int medit_set_dimension(int mode, MeditListState* list, uint32_t m, uint32_t n);
// Entry 1-27, or 0 for all: the items deleted and their rows blanked.
void medit_delete_entries(int mode, int entry, MeditListState* list);
