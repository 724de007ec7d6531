// The number popups of the function memories and the graph-memory store
// popup.
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/graph/fmem/fmem.h"
#include "firmware/input/input.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/cursor_print.h"
#include "firmware/screen/print/text_cursor.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
// Opens a small popup, reads a number from 1 to 20 and closes the popup again. The two
// function-memory prompts share one routine and differ only in their first line, whereas the
// graph-memory popup also performs the store itself. Callers get the input result back.
constexpr int kPopupSize = 4;
constexpr int32_t kGmemLines[4] = {MSG_STORE_IN, MSG_GRAPH_MEMORY, MSG_BLANK_16, MSG_GMEM_PROMPT};
// The limit is also spelled out in the "f[1~20]" prompt, so the two must change together.
constexpr int kMemories = 20;

int ask_number(int32_t first_line, int* n) {
  PopupSession s;
  popup_session_begin_size(&s, POPUP_SAVE_CURSOR, kPopupSize);
  msg_print_popup(kPopupSize, 1, 1, first_line);
  msg_print_popup(kPopupSize, 1, 2, MSG_FUNCTION_MEMORY);
  msg_print_popup(kPopupSize, 1, 3, MSG_BLANK_22);
  disp_set_cursor(2, 4);
  disp_print_str("     f[1~20]:    ", 0);
  int number = 0;
  const int r = input_read_int_1_to_n(kMemories, &number);
  popup_session_end(&s);
  // A cancelled input leaves the caller's number untouched.
  if (r == INPUT_ACCEPTED) *n = number;
  return r;
}
}  // namespace

int popup_ask_memory_number(int* n) { return ask_number(MSG_STORE_IN, n); }
int popup_ask_recall_number(int* n) { return ask_number(MSG_RECALL_FROM, n); }

int graph_memory_store_popup() {
  PopupSession s;
  popup_session_begin_size(&s, POPUP_SAVE_CURSOR, kPopupSize);
  for (int i = 0; i < 4; ++i) msg_print_popup(kPopupSize, 1, i + 1, kGmemLines[i]);
  int n = 0;
  const int r = input_read_int_range(1, kMemories, &n);
  // The error box opens before the popup session ends, and a failed store does not change the
  // returned input result.
  if (r == INPUT_ACCEPTED && var_gmem_store(static_cast<uint32_t>(n)) != 0) err_show_box(ERR_MEMORY, 1);
  popup_session_end(&s);
  return r;
}
