// The background setting's picture file: its path (only inside the storage
// memory), its loading at screen preparation and its colour depth.
#include <cstdio>
#include <cstring>

#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/picture/pict_memory.h"
#include "firmware/graph/run/graph_run.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/picture/pict.h"
#include "firmware/storage/stored_items/stored_items.h"
#include "registry/error_codes.h"

namespace {
// The path is lowered before it is compared, so this text must itself stay in lower case.
const char kRoot[] = "\\\\fls0\\";

uint16_t lower(uint16_t u) { return u >= 'A' && u <= 'Z' ? static_cast<uint16_t>(u + 32) : u; }

// No empty, "." or ".." part after the root.
bool parts_plain(const StorageUnit* p) {
  // A part ends at a backslash, at 0 or at 0xFFFF. A path that ends in a backslash is refused,
  // since the part after it is empty.
  while (true) {
    const StorageUnit* start = p;
    while (*p != 0 && *p != 0xFFFF && *p != '\\') ++p;
    const long n = p - start;
    if (n == 0) return false;
    if ((n == 1 && start[0] == '.') || (n == 2 && start[0] == '.' && start[1] == '.')) return false;
    if (*p != '\\') return true;
    ++p;
  }
}

// 1 opened, 0 no usable file; `handle` open for reading.
bool open_background(StorageHandle* handle) {
  StorageUnit path[kBackgroundPathUnits];
  if (!graph_background_path(path)) return false;
  *handle = fls_open(path, 1);
  return *handle >= 0;
}
}  // namespace

bool graph_background_path(StorageUnit* path) {
  // One unit larger than the setting and zeroed on each call, so the text ends in a 0 even when
  // the setting fills its whole size.
  static uint16_t buffer[kBackgroundBufferSize / 2 + 1];
  std::memset(buffer, 0, sizeof buffer);
  const uint32_t n = var_read_background(buffer);
  // The count is in units, not bytes. Refusing n equal to kBackgroundPathUnits keeps room for the
  // 0 written at path[n].
  if (n == 0 || n >= kBackgroundPathUnits) return false;
  const size_t root = std::strlen(kRoot);  // path
  // A text shorter than the root fails here at its terminating 0, so parts_plain starts only
  // behind a complete root.
  for (size_t i = 0; i < root; ++i)
    if (lower(buffer[i]) != static_cast<uint8_t>(kRoot[i])) return false;
  if (!parts_plain(buffer + root)) return false;
  std::memcpy(path, buffer, n * sizeof(StorageUnit));
  path[n] = 0;
  return true;
}

// Numbers 1 to 20 are accepted and written with two digits, so 7 gives Pict07.g3p. Outside that
// range `path` is left untouched.
bool graph_pict_memory_path(int n, StorageUnit* path) {
  if (n < 1 || n > 20) return false;
  char text[32];
  std::snprintf(text, sizeof text, "\\\\fls0\\Pict\\Pict%02d.g3p", n);
  size_t i = 0;
  for (; text[i]; ++i) path[i] = static_cast<uint8_t>(text[i]);
  path[i] = 0;
  return true;
}

// Any setting other than kBackgroundFile is taken as a picture memory number, so 0, no background,
// gives false through the range check.
bool graph_background_source(StorageUnit* path) {
  const uint8_t setting = g_setup_record[SETUP_BACKGROUND];
  if (setting == kBackgroundFile) return graph_background_path(path);
  return graph_pict_memory_path(setting, path);
}

int graph_background_load(int skip) {
  GraphBackground& b = g_graph_background;
  if (kern_is_current_app("@PICTPLT") || skip) {
    b.flags &= ~static_cast<uint32_t>(GPICT_SHOWN);
    return 0;
  }
  const uint8_t setting = g_setup_record[SETUP_BACKGROUND];
  if (setting == 0) {
    // Dropping GPICT_CURRENT as well makes a background chosen later load afresh.
    b.flags = 0;
    return 0;
  }
  // The image in memory already belongs to the setting, so the file is not read again. Code that
  // changes the setting or the picture has to clear this flag for the change to load.
  if (b.flags & GPICT_CURRENT) return 0;
  // A file outside the storage memory counts as no background.
  StorageUnit path[kBackgroundPathUnits];
  if (setting == kBackgroundFile && !graph_background_path(path)) return 0;
  const int r = gscr_pict_recall(setting);
  if (r == 0) {
    b.flags |= GPICT_CURRENT;
    return 0;
  }
  // Only a wrong file type is reported. Other failures return 0 but leave GPICT_CURRENT unset, so
  // the next preparation tries the recall again.
  return r == ERR_INVALID_TYPE ? ERR_INVALID_TYPE : 0;
}

int graph_background_depth(int* out) {
  StorageHandle h = -1;
  if (!open_background(&h)) return ERR_MEMORY;
  uint8_t storage[32];
  int result = 0;
  const int r = sfile_read_header(h, storage, 0);
  PictureHeader header;
  if (r != 0) {
    result = ERR_DATA;
  } else if (storage[8] != kPictFileType || storage[12] != 0x10) {
    result = ERR_INVALID_TYPE;
  } else if (pict_check_header(h, &header) != 0) {
    result = ERR_DATA;
  } else {
    PictBlockHeader block;
    // The first flag set decides, in the order image, series, 4-type image. With none set, -2
    // falls into the data error below.
    const int got = (header.flags & PICT_IMAGE)     ? pict_read_block_1(h, &block)
                    : (header.flags & PICT_SERIES)  ? pict_read_block_2(h, &block)
                    : (header.flags & PICT_IMAGE_4) ? pict_read_block_4(h, &block)
                                                    : -2;
    if (got != 0) {
      result = ERR_DATA;
    } else if (out) {
      *out = block.depth == 1 ? 3 : block.depth == 3 ? 1 : block.depth == 16 ? 2 : 1;
    }
  }
  // Every path after a successful open comes through here, so the handle is closed on errors too;
  // a new early return would leak it.
  fls_close(h);
  return result;
}
