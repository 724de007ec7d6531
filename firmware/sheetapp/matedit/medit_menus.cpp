// The matrix editor's ten function-key menus, one table, and their
// installation as application menus 0-9.
#include <cstring>

#include "firmware/sheetapp/matedit/medit_internal.h"
#include "host/core/host_settings.h"
#include "registry/label_ids.h"

namespace {
// Defines the editor's function-key menus as one constant table and installs a working copy of it.
// A menu's position in the table is its number, and submenu entries refer to each other by that
// number, so the order must not change. The values that the other entries deliver are the
// MeditCommand codes which the list, the cell editor and the row-operation form act on.
constexpr FkeyEntry kNone = {0, FKEY_CTRL, 0};
constexpr FkeyEntry code(int16_t label, uint32_t value) { return {label, FKEY_CTRL, value}; }
// Here the value is the number of the menu to open, not a command.
constexpr FkeyEntry open(int16_t label, uint32_t menu) { return {label, FKEY_SUBMENU, menu}; }

// Each record holds the entries for F1 to F6 in order. Menus 3, 4 and 5 open from menu 2, and 4
// and 5 also from 9, so their ROW and COLUMN commands reach matrices and vectors alike; refusals
// for vectors are left to the cell editor.
constexpr FkeyMenu kMatrixEditorMenus[kMeditMenuCount] = {
    {{kNone, kNone, kNone, kNone, kNone, kNone}},
    // 1: the matrix list.
    {{code(LABEL_DELETE, MEDIT_DELETE), code(LABEL_DEL_ALL, MEDIT_DEL_ALL), code(LABEL_DIM, MEDIT_DIM),
      open(LABEL_CSV, 7), kNone, code(LABEL_M_V, MEDIT_TOGGLE)}},
    // 2: the matrix cell editor.
    {{open(LABEL_ROW_OP, 3), open(LABEL_ROW, 4), open(LABEL_COLUMN, 5), code(LABEL_EDIT, MEDIT_EDIT), kNone, kNone}},
    {{code(LABEL_SWAP, MEDIT_SWAP), code(LABEL_TIMES_RW, MEDIT_ROW_MUL), code(LABEL_TIMES_RW_ADD, MEDIT_ROW_MUL_ADD),
      code(LABEL_RW_ADD, MEDIT_ROW_ADD_TO), kNone, kNone}},
    {{code(LABEL_DELETE, MEDIT_ROW_DELETE), code(LABEL_INSERT, MEDIT_ROW_INSERT), code(LABEL_ADD, MEDIT_ROW_ADD), kNone,
      kNone, kNone}},
    {{code(LABEL_DELETE, MEDIT_COLUMN_DELETE), code(LABEL_INSERT, MEDIT_COLUMN_INSERT),
      code(LABEL_ADD, MEDIT_COLUMN_ADD), kNone, kNone, kNone}},
    // 6: the row-operation form.
    {{kNone, kNone, kNone, kNone, kNone, code(LABEL_EXE, MEDIT_FORM_EXE)}},
    {{code(LABEL_LOAD, MEDIT_CSV_LOAD), code(LABEL_SAVE_AS_721, MEDIT_CSV_SAVE), code(LABEL_SET, MEDIT_CSV_SET), kNone,
      kNone, kNone}},
    // 8: the vector list.
    {{code(LABEL_DELETE, MEDIT_DELETE), code(LABEL_DEL_ALL, MEDIT_DEL_ALL), code(LABEL_DIM, MEDIT_DIM), kNone, kNone,
      code(LABEL_M_V, MEDIT_TOGGLE)}},
    // 9: the vector cell editor.
    {{kNone, open(LABEL_ROW, 4), open(LABEL_COLUMN, 5), code(LABEL_EDIT, MEDIT_EDIT), kNone, kNone}},
};
}  // namespace

void medit_install_menus(FkeyMenu* work, int toggle) {
  // Copying the whole table first undoes the changes of an earlier opening, so the adjustments
  // below start from the full menus.
  std::memcpy(work, kMatrixEditorMenus, sizeof kMatrixEditorMenus);
  FkeyMenu& list = work[MEDIT_MENU_MATRIX_LIST];
  // Without the permission neither list can change the mode.
  if (!toggle) list.entry[5] = work[MEDIT_MENU_VECTOR_LIST].entry[5] = kNone;
  // F4 then delivers a command instead of opening menu 7, which leaves the CSV load and save
  // entries without a key.
  if (host_exam_state.load() == EXAM_ON) list.entry[3] = code(LABEL_CSV, MEDIT_EXAM_CSV);
  for (int id = 0; id < kMeditMenuCount; ++id) fkey_set_menu(id, &work[id]);
}
