// The size popups: the current strip's bytes, or the document's size as
// the saver counts it and the free main memory.
#include <cstdio>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/noterra/doccmd/notr_doccmd.h"
#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/pack/notr_pack.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/print/text_print.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "registry/message_ids.h"

namespace {
constexpr uint32_t kStripSizes = 22, kDocumentSizes = 20;
// Ten digits hold the largest 32-bit value, 4294967295. The number fills columns 1 to 10 and the
// unit follows in column 11.
constexpr int kNumberWidth = 10, kBytesColumn = 11;
// A strip costs its data and also one 4-byte word in the document's directory.
constexpr uint32_t kDirectoryWord = 4;

void number_row(int size, int row, uint32_t value) {
  char text[kNumberWidth + 8];
  // Padded on the left to 10 characters, so the numbers of both popups end in the same column.
  // 1234 gets six spaces in front.
  std::snprintf(text, sizeof text, "%*u", kNumberWidth, value);
  popup_print_at(size, text, 1, row, 0, 0, 7);
  msg_print_popup(size, kBytesColumn, row, MSG_BYTES);
}

void wait_exit() {
  const uint32_t keys[] = {KEY_EXIT, KEY_QUIT};
  popup_wait_keys(keys);
}
}  // namespace

void notr_show_sizes(uint32_t code) {
  PopupSession session{};
  if (code == kStripSizes) {
    const int32_t size = notr_strip_size(g_notr_state.cur_strip);
    popup_session_begin_size(&session, POPUP_SAVE_CURSOR, 4);
    msg_print_popup(4, 1, 1, MSG_STRIP_SIZE);
    // A negative size, which means no size could be found, is shown as 0 data bytes plus the word,
    // that is 4. A strip with 24 bytes of data shows 28.
    number_row(4, 2, static_cast<uint32_t>(size > 0 ? size : 0) + kDirectoryWord);
    msg_print_popup(4, 1, 4, MSG_PRESS_EXIT);
    wait_exit();
  } else if (code == kDocumentSizes) {
    static const StorageUnit kNoPrevious[] = {0};
    // The size comes from the packer in the same file mode that saving uses, not from the length
    // of the item in main memory.
    const uint32_t total = sfile_pack(g_notr_state.doc_path, kPackModeFile, 1, kNoPrevious, 0);
    popup_session_begin_size(&session, POPUP_SAVE_CURSOR, 5);
    msg_print_popup(5, 1, 1, MSG_TOTAL);
    number_row(5, 2, total);
    msg_print_popup(5, 1, 3, MSG_FREE);
    number_row(5, 4, mm_free_space());
    msg_print_popup(5, 1, 5, MSG_PRESS_EXIT);
    wait_exit();
  } else {
    return;
  }
  // Reached only from the two branches that began a session. An unknown code has returned before.
  popup_session_end(&session);
}
