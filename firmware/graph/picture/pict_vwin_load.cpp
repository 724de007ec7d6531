// The view window kept in a picture file made the current "VWIN", value by
// value through the window's own checks; a window they refuse leaves the
// current one as it was.
#include <cstring>

#include "firmware/graph/picture/graph_picture.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/picture/pict.h"

namespace {
constexpr uint32_t kViewLength = 132;
// Xmin and Xmax last, so that the pixel widths follow from them.
constexpr int kStoreOrder[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1};

int store(const uint8_t* values) {
  uint8_t kept[kViewWindowSize];
  const bool had = vwin_read(kept) == 0;
  for (int k : kStoreOrder)
    if (const int e = vwin_store_checked(k, "VWIN", 1, values + 12 * k)) {
      if (had) vwin_write(kept);
      return e;
    }
  return 0;
}
}  // namespace

int graph_view_window_from_picture(StoragePath path) {
  if (!path) return -1;
  const StorageHandle h = fls_open(path, 1);
  if (h < 0) return -1;
  PictViewBlock view;
  int r = pict_read_view_8(h, &view);
  if (r != 0) r = pict_read_view_16(h, &view);
  fls_close(h);
  if (r != 0 || view.length != kViewLength || std::memcmp(view.version, "0100", 4) != 0) return -1;
  return store(view.values);
}
