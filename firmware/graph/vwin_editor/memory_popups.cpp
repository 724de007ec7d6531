// The V-Window memory popups: the current window stored as memory 1..6,
// or a memory recalled into the edited window.
#include <cstring>

#include "firmware/dialogs/popup/popup.h"
#include "firmware/graph/dialogs/graph_dialogs.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/graph/vwin_editor/vwin_editor.h"
#include "firmware/input/input.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
constexpr int kSize = 4, kMemories = 6;
constexpr char kPrompt[] = "  V-Win[1~6]:    ";

// The popup and the memory number: 1..6, or 0 when it was left.
int ask(int32_t title) {
  if (!popup_open(kSize)) return 0;
  msg_print_popup(kSize, 1, 1, title);
  msg_print_popup(kSize, 1, 2, MSG_VWIN_MEMORY);
  msg_print_popup(kSize, 1, 3, MSG_BLANK);
  popup_print_at(kSize, kPrompt, 1, 4, 0, 0, 7);
  int n = 0;
  if (input_read_int_range(1, kMemories, &n) != INPUT_ACCEPTED) n = 0;
  return n;
}
}  // namespace

int vwin_memory_store_popup() {
  const int n = ask(MSG_STORE_IN);
  if (n) {
    uint8_t window[kViewWindowSize];
    int r = vwin_read(window);
    if (r == 0) r = var_vmem_store(static_cast<uint32_t>(n), window);
    gscr_report_error(r);
  }
  popup_close();
  return 0;
}

int vwin_memory_recall_popup(int screen, uint8_t* window) {
  const int n = ask(MSG_RECALL_FROM);
  int rewritten = 0;
  uint8_t record[kViewWindowSize];
  // A memory that cannot be read was never stored: nothing is said.
  if (n && var_vmem_read(static_cast<uint32_t>(n), record) == 0) {
    const int r = screen == 2 ? vwin_write_right(record) : vwin_write(record);
    if (r == 0) {
      std::memcpy(window, record, kViewWindowSize);
      rewritten = 1;
    } else {
      gscr_report_error(ERR_MEMORY);
    }
  }
  popup_close();
  return rewritten;
}
