// The ROW-OP form: a title, two or three fields and EXE. Every new element
// is checked before the first is stored (row_ops.cpp).
#include "firmware/sheetapp/rowops/row_op_form.h"

#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/expr/entry/expr_entry.h"
#include "firmware/format/fields/fmt_fields.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/noterra/textdraw/notr_textdraw.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/work/num_work.h"
#include "firmware/screen/draw_rect.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/sheetapp/valueline/edit_line.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
// Runs the dialog that collects the operands of a matrix row operation and then carries the
// operation out. medit_row_op_form draws the fields, reads a key and either moves the selection or
// hands the key to medit_row_op_field, which evaluates the input and stores it only once it is
// acceptable. EXE passes the collected fields to run, which sorts them into k, m and n and calls
// the matrix routines. Fields and edit line live in the one static g_form, so a second form cannot
// be open at the same time.
constexpr int kInk = 0, kPaper = 7;
constexpr int kRowHeight = 24, kTitleColumns = 21;
constexpr int kFieldColumn = 8, kLastColumn = 21, kFieldCapacity = 129;
constexpr int kFormMenu = 6;
constexpr uint16_t kFormFamiliesOff = 0xE7;
constexpr uint32_t kFormExe = 15;
constexpr uint8_t kGeometryDisplay = 1, kFractionDisplay = 2;  // SETUP byte 42

struct Form {
  RowOpFields f;
  TableEditLine line;
};
Form g_form;

// Fields count from 1 here, so field 1 is drawn at y 72 and field 3 at 120, below the two title
// rows and one blank row.
int field_y(int field) { return kRowHeight * field + 48; }

// The order of kind[] is the order on screen. Clearing the whole record drops the filled flags of
// the previous form, so its values in the static g_form are neither shown nor used again.
void fields_of(int op, RowOpFields* f) {
  std::memset(f, 0, sizeof *f);
  f->selected = 1;
  switch (op) {
    case ROWOP_MUL:
      f->count = 2, f->kind[0] = ROWOP_FIELD_K, f->kind[1] = ROWOP_FIELD_M;
      break;
    case ROWOP_MUL_ADD:
      f->count = 3, f->kind[0] = ROWOP_FIELD_K, f->kind[1] = ROWOP_FIELD_M, f->kind[2] = ROWOP_FIELD_N;
      break;
    default:  // Swap and Row+
      f->count = 2, f->kind[0] = ROWOP_FIELD_M, f->kind[1] = ROWOP_FIELD_N;
      break;
  }
}

// A row number field's value: 0, or the box it gives (67 not real, 64 not
// an integer, 16 outside 1..rows).
uint32_t row_number_error(const CalcValue& v, const RowOpTarget& t) {
  // A complex number is told apart first because it has a box of its own; lists, matrices and
  // other kinds then fall to the integer error.
  if (val_kind(v.b) == ValKind::Scalar && val_is_complex(v.b)) return ERR_MUST_BE_REAL;
  if (val_kind(v.b) != ValKind::Scalar) return ERR_MUST_BE_INTEGER;
  BcdReal real;
  std::memcpy(real.bytes, v.b, sizeof real.bytes);
  if (!num_is_integer(&real)) return ERR_MUST_BE_INTEGER;
  // fixed: a row number has at most four digits, checked before it fits int16
  if (num_sign(&real) != 4 || num_exponent(&real) > 3) return ERR_OUT_OF_DOMAIN;
  BcdWork work;
  num_to_work(&real, &work);
  int16_t n = 0;
  // The upper limit is the matrix's own row count: with 5 rows, 5 is accepted while 0 and 6 are
  // refused.
  if (num_work_to_int16(&work, &n) != 0 || n < 1 || static_cast<uint32_t>(n) > t.rows) return ERR_OUT_OF_DOMAIN;
  return 0;
}

// Expects a value that row_number_error has already accepted, so the conversion result is not
// looked at here.
uint32_t row_of(const CalcValue& v) {
  BcdReal real;
  std::memcpy(real.bytes, v.b, sizeof real.bytes);
  BcdWork work;
  num_to_work(&real, &work);
  int16_t n = 0;
  num_work_to_int16(&work, &n);
  return static_cast<uint32_t>(n);
}

void draw_title(int op) {
  disp_fill_rect_area(0, 0, 377, 7 * kRowHeight - 1, 1, kPaper);
  disp_fill_rect_area(0, 0, 377, 2 * kRowHeight - 1, 1, kInk);
  msg_print_xy(kTitleColumns, 0, MSG_ROW_OPERATION, DRAW_REVERSE, kInk, 0);
  // The title messages must stay numbered consecutively in the order of the operation codes,
  // starting with the one for ROWOP_SWAP.
  msg_print_xy(kTitleColumns, kRowHeight, MSG_FIRST_TITLE + op - ROWOP_SWAP, DRAW_REVERSE, kInk, 0);
  disp_fill_rect_area(0, 2 * kRowHeight, 377, 3 * kRowHeight - 1, 1, kPaper);
}

// Runs the operation: its error code.
int run(int op, const RowOpTarget& t, const RowOpFields& f) {
  // An operation without a k field passes this zero value on to the check and the apply call.
  CalcValue k = {};
  uint32_t m = 0, n = 0;
  // Values are picked by field kind and not by position, because field 1 is k in some operations
  // and m in others.
  for (int i = 0; i < f.count; ++i) {
    if (f.kind[i] == ROWOP_FIELD_K) k = f.value[i];
    if (f.kind[i] == ROWOP_FIELD_M) m = row_of(f.value[i]);
    if (f.kind[i] == ROWOP_FIELD_N) n = row_of(f.value[i]);
  }
  sbar_busy_show();
  // Swapping needs no k and goes straight to its own routine, without the check that the other
  // operations pass first.
  if (op == ROWOP_SWAP) return medit_swap_rows(t, m, n);
  // A plain multiplication has no n field; its target row is the source row itself.
  if (op == ROWOP_MUL) n = m;
  if (const int e = medit_row_op_check(t, op, &k, m, n)) return e;
  return medit_row_op_apply(t, op, &k, m, n);
}

// Looks at the first count entries only; with two fields the third flag stays false and must not
// block EXE.
bool all_filled(const RowOpFields& f) {
  for (int i = 0; i < f.count; ++i)
    if (!f.filled[i]) return false;
  return true;
}
}  // namespace

void medit_draw_row_op_fields(int, const RowOpFields* f) {
  static const char* const kLabels[3] = {"   k  :", "   m  :", "   n  :"};
  const uint8_t display = g_setup_record[SETUP_COMPLEX];
  for (int i = 0; i < f->count; ++i) {
    const int y = field_y(i + 1);
    disp_fill_rect_area(0, y, 377, y + kRowHeight - 1, 1, kPaper);
    const bool selected = i + 1 == f->selected;
    disp_print_xy(0, y, kLabels[f->kind[i]], selected ? DRAW_REVERSE : 0, -1, palette_colour(kInk),
                  palette_colour(kPaper), 1);
    if (!f->filled[i]) continue;
    static char text[kFmtTextSize];
    if (display == kFractionDisplay)
      fmt_value_14_frac(&f->value[i], text);
    else if (display == kGeometryDisplay)
      fmt_value_geometry(&f->value[i], text);
    else
      fmt_value_14(&f->value[i], text);
    // Leading blanks of the formatted text are skipped so that the value starts right at column 8,
    // x 126, where the edit line also starts.
    const char* shown = text;
    while (*shown == ' ') ++shown;
    disp_print_xy(18 * (kFieldColumn - 1), y, shown, 0, -1, palette_colour(kInk), palette_colour(kPaper), 1);
  }
}

int medit_row_op_field(int field, uint32_t key, const RowOpTarget& t, RowOpFields* f) {
  TableEditLine& line = g_form.line;
  const int i = field - 1;
  table_line_start(&line, kFieldCapacity, field_y(field), kFieldColumn, kLastColumn);
  // RIGHT reopens the stored value for editing, or an empty line if there is none; another key
  // starts a fresh line with itself as the first input.
  if (key == KEY_RIGHT) {
    if (f->filled[i]) table_line_set_value(&line, &f->value[i]);
  } else {
    table_line_put(&line, key);
  }
  for (;;) {
    const uint32_t code = table_line_key(&line, false);
    if (code == KEY_EXIT) return 1;
    if (code == KEY_QUIT) return -1;
    // EXE on an empty line is ignored, so a field cannot be stored without input.
    if (code != KEY_EXE || line.buf[0] == 0) continue;
    static CalcValue value;
    // After a failed evaluation the loop goes on with the same line, and the field keeps its
    // former value.
    if (!table_line_evaluate(&line, &value)) continue;
    if (f->kind[i] != ROWOP_FIELD_K) {
      if (const uint32_t e = row_number_error(value, t)) {
        // A refused list or matrix is not kept in the field, so its work block has to be given
        // back here.
        if (val_kind(value.b) != ValKind::Scalar) val_release(&value);
        err_report(e);
        // The field's input starts again with its old value.
        table_line_start(&line, kFieldCapacity, field_y(field), kFieldColumn, kLastColumn);
        if (f->filled[i]) table_line_set_value(&line, &f->value[i]);
        continue;
      }
    }
    f->value[i] = value;
    f->filled[i] = true;
    return 0;
  }
}

int medit_row_op_form(int op, const RowOpTarget& t, int* error) {
  *error = 0;
  // Saved here and put back after the loop; the loop has no return inside it, so each way out
  // passes the restore.
  const uint16_t families = g_fkey_family_disable;
  g_fkey_family_disable = kFormFamiliesOff;
  fkey_open_level(kFormMenu);
  notr_clear_scrollbar();
  draw_title(op);
  RowOpFields& f = g_form.f;
  fields_of(op, &f);
  int answer = ROWOP_FORM_QUIT;
  for (bool open = true; open;) {
    medit_draw_row_op_fields(op, &f);
    fkey_draw_bar();
    uint32_t code = 0;
    const bool typed = key_read(&code, 0, nullptr) != 0;
    // X,T and RIGHT arrive as control keys and not as characters, yet they open the field's editor
    // too.
    if (typed || code == KEY_XTHETAT || code == KEY_RIGHT) {
      const uint32_t first = code == KEY_XTHETAT ? key_xthetat_token() : code;
      const int r = medit_row_op_field(f.selected, first, t, &f);
      // QUIT inside a field closes the whole form, while EXIT (1) only returns to it with the same
      // field selected. After a stored value the selection moves on; on the last field it stays,
      // ready for EXE.
      if (r == -1) {
        answer = ROWOP_FORM_QUIT, open = false;
      } else if (r == 0 && f.selected < f.count) {
        ++f.selected;
      }
      continue;
    }
    switch (code) {
      case KEY_UP:
        if (f.selected > 1) --f.selected;
        break;
      case KEY_DOWN:
        if (f.selected < f.count) ++f.selected;
        break;
      case KEY_EXE:
      case kFormExe:
        if (!all_filled(f)) {
          err_report(ERR_INVALID_SETTING);
          break;
        }
        *error = run(op, t, f);
        // The form closes even when the operation failed; the caller learns of it from *error and
        // not from the answer.
        answer = ROWOP_FORM_DONE, open = false;
        break;
      case KEY_EXIT:
        // The field number is at least 1, so it cannot be mistaken for the done or quit answers.
        answer = f.selected, open = false;
        break;
      case KEY_QUIT:
        answer = ROWOP_FORM_QUIT, open = false;
        break;
      default:
        break;
    }
  }
  // A k that is a list or a matrix holds a work block.
  for (int i = 0; i < f.count; ++i)
    if (f.filled[i] && val_kind(f.value[i].b) != ValKind::Scalar) val_release(&f.value[i]);
  fkey_close_level();
  g_fkey_family_disable = families;
  disp_cursor_off();
  return answer;
}
