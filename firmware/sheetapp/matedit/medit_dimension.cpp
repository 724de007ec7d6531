// The dimension dialog of the list (m and n, 1-999) and the item made
// anew with the chosen dimensions.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/popup/popup.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/draw_mode.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/screen/video_memory.h"
#include "firmware/sheetapp/matedit/medit_internal.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/matrices/matrices.h"
#include "firmware/storage/vars/vars.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
// Edits m and n in a popup and makes the selected item anew with them. medit_dim_dialog keeps both
// numbers in g_dim, edit_line changes the current one, and nothing is stored until EXE calls
// medit_set_dimension. EXIT or QUIT therefore leaves the item as it was. The dialog returns 1 once
// the dimensions are set and 0 on a cancel.
constexpr int kInk = 0, kPaper = 7;
constexpr int kPopupSize = 4;
constexpr int kLineX = 36, kFirstLineY = 72, kLineHeight = 24;
constexpr int kNumberColumn = 9, kFieldDigits = 9, kShownDigits = 5;
constexpr uint32_t kHeader = 29, kElement = 12;  // bytes of a new item

struct DimDialog {
  uint32_t value[2];  // m, n
  int line;           // 0 m, 1 n
};
DimDialog g_dim;

void draw_lines() {
  static const char* const kLabels[2] = {"  m  :", "  n  :"};
  for (int i = 0; i < 2; ++i) {
    char text[32];
    // Padded to five places, so that a shorter number covers the digits of a longer one drawn
    // before.
    std::snprintf(text, sizeof text, "%s%-*u", kLabels[i], kShownDigits, g_dim.value[i]);  // ascii
    const bool current = i == g_dim.line;
    disp_print_xy(kLineX, kFirstLineY + kLineHeight * i, text, current ? DRAW_REVERSE : 0, -1, palette_colour(kInk),
                  palette_colour(kPaper), 1);
  }
}

// The current line's number edited from `start`; a cancel keeps the old
// one, a value outside 1-999 shows box 16 and the editing starts again.
void edit_line(int mode, const char* start) {
  const InputDigitLine line = {kFirstLineY + kLineHeight * g_dim.line, kNumberColumn, kNumberColumn + kFieldDigits,
                               kFieldDigits, 0};
  for (;;) {
    char text[kFieldDigits + 2] = {};
    // The buffer is zeroed and two bytes longer than the copy, so the text stays terminated.
    std::strncpy(text, start, kFieldDigits);  // ascii: digits
    if (input_read_digits(line, text, input_text_length(text)) != INPUT_ACCEPTED) return;
    const long n = std::strtol(text, nullptr, 10);
    if (n < 1 || n > kMeditMaxSize) {
      err_report(ERR_OUT_OF_DOMAIN);
      // The next try starts again from the text given by the caller, not from the rejected number.
      continue;
    }
    g_dim.value[g_dim.line] = static_cast<uint32_t>(n);
    // A vector has one row or one column.
    if (mode == MEDIT_VECTOR && n != 1) g_dim.value[1 - g_dim.line] = 1;
    return;
  }
}
}  // namespace

// Returns 1 when the item has the wanted dimensions and 0 after an error box. The memory check
// comes before the old item is deleted, so a size that does not fit leaves the old contents in
// place.
int medit_set_dimension(int mode, MeditListState* list, uint32_t m, uint32_t n) {
  uint32_t total = 0, used = 0, free_bytes = 0;
  const int usage = var_memory_usage(&total, &used, &free_bytes);
  if (usage < 0 || usage > 2) {
    err_report(ERR_MEMORY);
    return 0;
  }
  uint32_t* dims = list->dims[list->selected - 1];
  // Unchanged dimensions return before the deletion, which keeps the cells' contents.
  if (dims[0] == m && dims[1] == n) return 1;
  const uint8_t code = medit_entry_code(list->selected);
  const int matrix = medit_matrix_flag(mode);
  char name[9] = {};
  var_matvct_item_name(code, matrix, name);
  MmItemInfo info;
  // The old item's bytes count as free because it is deleted before the new one is made. A 10 x 20
  // item needs 12 * 200 + 29 = 2429 bytes.
  const uint64_t freed = mm_find_item("main", name, &info) == MM_OK ? info.size : 0;
  if (uint64_t{kElement} * m * n + kHeader > free_bytes + freed) {
    err_report(ERR_MEMORY);
    return 0;
  }
  if (matrix)
    stat_delete_matrix(code);
  else
    var_vct_delete(code);
  const int made = var_mat_create(code, m, n, matrix);
  if (made < 0 || made > 2) {
    err_report(static_cast<uint32_t>(var_error_code(made)));
    // The old item is already gone at this point, so the list has to show the entry as empty.
    dims[0] = dims[1] = 0;
    return 0;
  }
  dims[0] = m, dims[1] = n;
  return 1;
}

int medit_dim_dialog(int mode, MeditListState* list, int typed, uint32_t digit) {
  // The lock bit is the popup's own level. When the popup does not open, level stays -1 and
  // neither the lock nor its release is done.
  const int level = popup_open(kPopupSize) ? popup_depth() : -1;
  if (level >= 0) fkey_lock_set(static_cast<uint16_t>(1u << level));
  msg_print_popup(kPopupSize, 1, 1, MSG_DIMENSION_M_N);
  const uint32_t* dims = list->dims[list->selected - 1];
  // A missing item has dimensions 0, which the fields do not accept, so it starts as 1 x 1.
  g_dim = {{dims[0] ? dims[0] : 1, dims[1] ? dims[1] : 1}, 0};
  int answer = -1;
  // A digit that opened the dialog becomes the first digit of m. Both lines are drawn first, so
  // they are visible during the editing.
  if (typed) {
    const char first[2] = {static_cast<char>(digit), 0};
    draw_lines();
    edit_line(mode, first);
  }
  while (answer < 0) {
    draw_lines();
    uint32_t code = 0;
    if (key_read(&code, 0, nullptr)) {
      if (code >= '0' && code <= '9') {
        // A digit replaces the number, while RIGHT further down edits the existing one.
        const char first[2] = {static_cast<char>(code), 0};
        edit_line(mode, first);
      }
      continue;
    }
    switch (code) {
      case KEY_UP:
        g_dim.line = 0;
        break;
      case KEY_DOWN:
        g_dim.line = 1;
        break;
      case KEY_RIGHT: {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%u", g_dim.value[g_dim.line]);
        edit_line(mode, digits);
        break;
      }
      case KEY_EXE:
        // After a failure the answer stays -1, so the dialog remains open with the numbers as
        // typed.
        if (medit_set_dimension(mode, list, g_dim.value[0], g_dim.value[1])) answer = 1;
        break;
      case KEY_EXIT:
      case KEY_QUIT:
        answer = 0;
        break;
      default:
        break;
    }
  }
  if (level >= 0) fkey_lock_clear(static_cast<uint16_t>(1u << level));
  popup_close();
  disp_cursor_off();
  return answer;
}
