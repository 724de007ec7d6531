// The function-memory dialog of the line editors: store the edit text as a
// memory, recall a memory into it, or pick from the list (which may lead
// to either, or put the fn token).
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/exam/exam.h"
#include "firmware/graph/fmem/fmem.h"
#include "firmware/input/input.h"
#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/statusbar/statusbar.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/screen/popup/popup_frame.h"
#include "firmware/screen/video_state.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "host/core/calc_ram.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"

namespace {
constexpr uint16_t kDialogLock = 0x1000;
constexpr uint32_t kStatusDialog = 3;
// Whether the list screen was drawn during the last dialog.
bool g_list_shown = false;

int mode_of(int mode) {
  switch (mode) {
    case KEY_FMEM_STORE:
      return FMEM_STORE;
    case KEY_FMEM_RECALL:
      return FMEM_RECALL;
    case KEY_FMEM:
      return FMEM_LIST;
    default:
      return mode;
  }
}

// The memory's text into the edit buffer at the cursor: 0, or the code of
// the error shown.
uint32_t insert_memory(int k, char* text, int* cursor, int capacity) {
  const uint32_t handle = var_fmem_find(static_cast<uint8_t>(k));
  if (!handle) return 0;
  const char* memory = static_cast<const char*>(hnd_to_ptr(handle));
  const int length = static_cast<int>(var_fmem_length(static_cast<uint8_t>(k)));
  // A recall that does not fit whole is refused rather than cut.
  if (str_length(text) + length > capacity) return ERR_MEMORY;
  return static_cast<uint32_t>(input_paste_clip(capacity, memory, length, 0, text, cursor));
}

void report(uint32_t code) {
  if (code == ERR_EXAM_MODE)
    popup_stack_guard(1);
  else if (code)
    err_show_box(code, 1);
}
}  // namespace

int popup_func_memory(int mode, char* text, int* cursor, int capacity) {
  uint8_t colour1 = 0, colour2 = 0;
  const uint32_t status = disp_status_state(2, 0, &colour1, &colour2);
  disp_status_state(3, kStatusDialog, &colour1, &colour2);
  fkey_lock_set(kDialogLock);
  g_list_shown = false;
  mode = mode_of(mode);
  int result = 0, position = 1;
  while (mode != FMEM_NONE) {
    if (mode == FMEM_STORE) {
      int n = 0;
      result = popup_ask_memory_number(&n);
      if (result < 0) break;
      if (var_fmem_store(static_cast<uint8_t>(n), text) > 2) {
        err_show_box(ERR_MEMORY, 1);
        break;
      }
      position = n > kFmemListLast ? kFmemListLast : n;
      mode = FMEM_LIST;
    } else if (mode == FMEM_RECALL) {
      int n = 0;
      result = popup_ask_recall_number(&n);
      if (result >= 0) report(insert_memory(n, text, cursor, capacity));
      break;
    } else {
      g_list_shown = true;
      result = popup_func_memory_list(position);
      if (result == FMEM_PUT_FN) {
        *cursor = input_put_char(*cursor, text, capacity, kFmemToken);
        break;
      }
      if (result != FMEM_DO_STORE && result != FMEM_DO_RECALL) break;
      mode = result == FMEM_DO_STORE ? FMEM_STORE : FMEM_RECALL;
    }
  }
  fkey_lock_clear(kDialogLock);
  disp_status_state(3, status, &colour1, &colour2);
  sbar_mark_dirty();
  return result;
}

int popup_func_memory_cursor(int mode, char* text, int* cursor, int capacity) {
  CursorState saved;
  disp_save_cursor(&saved);
  const int r = popup_func_memory(mode, text, cursor, capacity);
  disp_restore_cursor(&saved);
  return r;
}

int fmem_popup_input(uint32_t key, char* buffer, int* cursor, int capacity) {
  const int r = popup_func_memory_cursor(static_cast<int>(key), buffer, cursor, capacity);
  if (g_list_shown) return FMEM_PUT_FN;  // the list covered the screen behind
  return r < FMEM_EXIT ? FMEM_EXIT : (r > 0 ? 0 : r);
}

int fmem_recall_popup() { return popup_func_memory_list_keep(1); }
