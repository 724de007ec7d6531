// The view window stored with a picture: the first seven values (Xmin to
// Yscl) of the picture's state block. The file is untrusted: a block that
// does not lie wholly inside it, or is too short, counts as none.
#include <cstring>

#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/graph/vwin_editor/vwin_editor.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/sysstate/state_table.h"
#include "firmware/picture/pict.h"
#include "firmware/storage/sfile/sfile_header.h"

namespace {
constexpr int kBlockHead = 8, kValuesTaken = 7;
constexpr int kTaken = 12 * kValuesTaken;  // 84 bytes
constexpr int kNone = -1;

int read_block(StorageHandle h, uint8_t* window) {
  const int size = fls_file_size(h);
  uint8_t storage[32];
  PictureHeader header;
  if (size < kPictFirstBlock || sfile_read_header(h, storage, 1) != 0 || pict_check_header(h, &header) != 0)
    return kNone;
  const int bit = (header.flags & PICT_VIEW_8) ? 3 : (header.flags & PICT_VIEW_16) ? 4 : -1;
  if (bit < 0) return kNone;
  const int64_t at = pict_block_offset(bit, &header);
  const int64_t length = header.block_length[bit];
  if (at < kPictFirstBlock || length < kBlockHead + kTaken || at + length > size) return kNone;
  uint8_t values[kTaken];
  if (fls_read(h, static_cast<int32_t>(at + kBlockHead), values, kTaken) != kTaken) return kNone;
  for (int k = 0; k < kValuesTaken; ++k) sfile_value_order(values + 12 * k, window + 12 * k);
  return 0;
}
}  // namespace

int vwin_read_picture_window(StoragePath path, uint8_t* window) {
  if (!path) return kNone;
  const StorageHandle h = fls_open(path, 1);
  if (h < 0) return kNone;
  uint8_t taken[kViewWindowSize];
  std::memcpy(taken, window, sizeof taken);
  const int r = read_block(h, taken);
  fls_close(h);
  if (r == 0) std::memcpy(window, taken, kTaken);
  return r;
}

int vwin_from_picture(uint8_t* window) {
  StorageUnit path[kBackgroundPathUnits] = {};
  if (!graph_background_path(path)) return kNone;
  if (vwin_read(window) != 0) vwin_make_initial(window, false);
  if (vwin_read_picture_window(path, window) != 0) return kNone;
  vwin_write(window);
  return 0;
}
