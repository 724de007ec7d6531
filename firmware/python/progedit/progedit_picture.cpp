// A picture file's name put into the program: the browser picks the file,
// and its name goes in between double quotes.
#include <cstring>

#include "firmware/browser/browse.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/python/progedit/progedit.h"
#include "firmware/python/progedit/progedit_keys.h"
#include "firmware/storage/fls/fls.h"
#include "firmware/storage/stored_items/clipboard.h"
#include "host/core/key_queue.h"

namespace {
constexpr uint32_t kOpenKey = 945;
constexpr int kPictureMode = 4;
}  // namespace

int pedit_insert_picture_name(PeditState& e, int insert) {
  StorageUnit path[kStoragePathLimit] = {};
  uint32_t key = browse_select_file(nullptr, path, kPictureMode, 0, 0);
  if (key != kOpenKey && key != KEY_EXE) return 0;
  const StorageUnit* slash = fls_wrfind(path, '\\');
  const StorageUnit* file = slash ? slash + 1 : path;
  char name[kStoragePathLimit] = {};
  int n = fls_wlen(file);
  // The quotes and the terminator must fit the paste buffer.
  if (n > kPasteBufferSize - 3) n = kPasteBufferSize - 3;
  fls_wide_to_narrow(n, name, file);
  std::memset(g_paste_buffer, 0, sizeof g_paste_buffer);
  g_paste_buffer[0] = '"';
  std::memcpy(g_paste_buffer + 1, name, std::strlen(name));  // path
  std::strcat(g_paste_buffer, "\"");                         // path
  if (insert) {
    // The keyboard layer hears of the insertion; the editor reads the code
    // back and ignores it.
    if (key_queue_count() < kKeyQueueSize) key_push_typed(KEY_PICT_NAME_QUEUED);
    pedit_paste(e, g_paste_buffer, static_cast<uint32_t>(std::strlen(g_paste_buffer)));  // path: quoted file name
  }
  return 1;
}
