// Square: one axis rescaled so that a pixel is as wide as it is high.
#include "firmware/graph/vwin/vwin.h"
#include "firmware/graph/vwin/vwin_internal.h"
#include "firmware/graph/vwin/vwin_real.h"
#include "registry/error_codes.h"

namespace {
using namespace vwin_real;
}  // namespace

// Reads a window, rescales one axis about its centre to the other axis's pixel size, and stores
// the result if it passes the whole-window check. The height always counts 186 pixels; the width
// counts 378, or 186 when `screen` is nonzero. For screen 2 the result goes to "VWINR", even when
// `source` is 0 and the window was read from "VWIN".
int vwin_square(int screen, int adjust, int source) {
  uint8_t record[kViewWindowSize];
  const bool right = screen == 2 && source != 0;
  if ((right ? vwin_read_right(record) : vwin_read(record)) != 0) return ERR_MEMORY;
  if (adjust != 0 && adjust != 1) return 0;

  const R xmin = at(record, 0), xmax = at(record, 1), ymin = at(record, 4), ymax = at(record, 5);
  const int across = screen ? kVwinHalfWidth : kVwinFullWidth;  // pixels across the graph area
  const R height = abs(op(ymax, kSub, ymin));
  const R width = abs(op(xmax, kSub, xmin));
  const R ydot = op(height, kDiv, integer(kVwinHalfWidth));
  const R xd = op(width, kDiv, integer(across));
  const R two = integer(2);
  const R yc = op(op(ymax, kAdd, ymin), kDiv, two);
  const R xc = op(op(xmax, kAdd, xmin), kDiv, two);
  if (adjust == 0) {
    // Half the pixels across times the pixel height. For Y from -9.3 to 9.3 on the full width,
    // ydot is 0.1 and d is 189 * 0.1 = 18.9, so X reaches 18.9 either side of its centre.
    const R d = op(op(integer(across), kDiv, two), kMul, ydot);
    put(record, 1, op(xc, kAdd, d));
    put(record, 0, op(xc, kSub, d));
    vwin_derive_dots(record);  // Xmax >= Xmin here: the width needs no abs
    put(record, 2, at(record, 6));
  } else {
    const R d = op(op(integer(kVwinHalfWidth), kDiv, two), kMul, xd);
    put(record, 5, op(yc, kAdd, d));
    put(record, 4, op(yc, kSub, d));
    put(record, 6, at(record, 2));
  }
  // The record is still only a local copy, so a failed check leaves the stored window unchanged.
  if (const int c = vwin_check_range(record)) return c;
  return screen == 2 ? vwin_write_right(record) : vwin_write(record);
}
