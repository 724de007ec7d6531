// A picture file chosen in the storage browser becomes a picture strip.
#include <cstring>

#include "firmware/browser/browse.h"
#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/dialogs/msgbox/msgbox.h"
#include "firmware/dialogs/popup/popup_session.h"
#include "firmware/noterra/appstrip/notr_appstrip.h"
#include "firmware/noterra/picture/notr_picture.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/view/notr_view.h"
#include "firmware/picture/pict.h"
#include "firmware/screen/messages/msg_draw.h"
#include "firmware/screen/popup/popup_frame.h"
#include "registry/error_codes.h"
#include "registry/key_codes.h"
#include "registry/message_ids.h"

namespace {
// The browser supplies a path, the file is opened once to check its headers, and the builder then
// makes the strip from the path and the values found there. Each stage can end the work with its
// own code, which notr_insert_picture passes on after redrawing the document.
constexpr uint32_t kOpenKey = 945;
constexpr int kPictureFiles = 4;
constexpr int kRefused = 62, kLeft = -1;
constexpr int kWrongSizeSize = 4;

void wrong_size() {
  PopupSession session{};
  popup_session_begin_size(&session, POPUP_SAVE_CURSOR, kWrongSizeSize);
  // The three lines are consecutive message numbers: row 1 prints the first, row 3 the first plus
  // 2.
  for (int row = 1; row <= 3; ++row) msg_print_popup(kWrongSizeSize, 1, row, MSG_IMAGE_WRONG_SIZE + row - 1);
  msg_print_popup(kWrongSizeSize, 1, 4, MSG_PRESS_EXIT);
  pyapp_wait_key_choice(0);
  popup_session_end(&session);
}
}  // namespace

// Once the file is open, each way out closes the handle. The block is to be used only when the
// answer is 0.
int notr_picture_file_check(const StorageUnit* path, PictBlockHeader* block) {
  const StorageHandle handle = fls_open(const_cast<StorageUnit*>(path), 1);
  if (handle < 0) {
    // Every failed open is reported alike; nothing is read.
    err_report(ERR_MEMORY);
    return ERR_MEMORY;
  }
  if (!pict_open_recall(handle)) {
    fls_close(handle);
    return kRefused;
  }
  uint8_t header[32] = {};
  // The order matters: block 1 is read only after the file header was read without error.
  const bool sound = sfile_read_header(handle, header, 1) == 0 && pict_read_block_1(handle, block) == 0;
  fls_close(handle);
  if (sound) return 0;
  err_report(ERR_DATA);
  return ERR_DATA;
}

namespace {
int insert(NotrStripDesc* desc) {
  disp_cursor_off();
  static StorageUnit path[kNotrPathUnits];
  std::memset(path, 0, sizeof path);
  const uint32_t chosen = browse_select_file(nullptr, path, kPictureFiles, 0, 0);
  // Both the browser's open key and EXE count as a choice; any other answer means it was left.
  if (chosen != kOpenKey && chosen != KEY_EXE) return kLeft;
  PictBlockHeader block = {};
  if (const int r = notr_picture_file_check(path, &block)) return r;
  // The builder fills the strip's record from the file's values.
  static uint8_t record[kNotrFileStripSize];
  // The record is static and keeps the bytes of the previous insertion, so it is cleared for each
  // picture.
  std::memset(record, 0, sizeof record);
  const int32_t r = notr_build_picture_strip(block.word10, g_notr_state.cur_strip, desc, path, block.word12,
                                             block.length, block.depth, 1, record);
  // Anything but 0 and the memory code is shown as a wrong size.
  if (r == ERR_MEMORY) {
    err_report(ERR_MEMORY);
  } else if (r != 0) {
    wrong_size();
  }
  return r;
}
}  // namespace

int notr_insert_picture(NotrStripDesc* desc) {
  const int r = insert(desc);
  // Done for every outcome, cancelling included, because the browser and the message boxes have
  // drawn over the document.
  notr_redraw_document(1, 0xFF, 0);
  return r;
}
