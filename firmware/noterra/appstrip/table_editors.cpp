// The calculator's table editors opened from a document: the state the
// notebook keeps around them.
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/kernel/shift_cursor.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/noterra/appstrip/notr_appstrip.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/print/text_cursor.h"
#include "registry/key_codes.h"

NotrTableEditors g_notr_table_editors = {nullptr, nullptr};

namespace {
constexpr uint32_t kMatrixEditor = 17;
constexpr int kColumnLimit = 20, kRowLimit = 7;
}  // namespace

uint32_t notr_open_table_editor(uint32_t code) {
  g_notr_state.modified = 1;
  const uint8_t shift = setup_shift_state();
  setup_set_shift_state(SHIFT_NONE);
  const uint8_t insert = g_setup_record[SETUP_INSERT];
  g_setup_record[SETUP_INSERT] = 2;
  const int column = disp_cursor_column(), row = disp_cursor_row();
  disp_cursor_off();
  uint32_t result = KEY_EXIT;
  if (code == kMatrixEditor) {
    if (g_notr_table_editors.matrix_editor) g_notr_table_editors.matrix_editor();
  } else if (g_notr_table_editors.list_editor) {
    // The list editor sets the status indicator for itself; the document's
    // word and colours come back afterwards.
    uint8_t first = 0, second = 0;
    const uint32_t word = kglue_status_state(2, 0, &first, &second);
    result = static_cast<uint32_t>(g_notr_table_editors.list_editor());
    kglue_status_state(3, word, &first, &second);
    sbar_mark_dirty();
  } else {
    result = 0;
  }
  if (column <= kColumnLimit && row <= kRowLimit) disp_set_cursor(column, row);
  g_setup_record[SETUP_INSERT] = insert;
  setup_set_shift_state(shift);
  disp_cursor_from_shift();
  return result;
}
