// The zoom factors "FACTOR" of "main": Xfact and Yfact, 2 by default.
#include <cstring>

#include "firmware/graph/items/graph_item.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/graph/vwin/vwin_real.h"
#include "registry/error_codes.h"

namespace {
using namespace vwin_real;
// Keeps both zoom factors in one 24-byte item, Xfact in bytes 0 to 11 and Yfact in bytes 12 to 23.
// A read goes through factors(), which stores the default pair when the item is missing and then
// looks it up again. A write checks the new factor first and then patches its half of the item.
const char kFactor[] = "FACTOR";

void defaults(uint8_t* record) {
  const R two = integer(2);
  put(record, 0, two);
  put(record, 1, two);
}
// The item's bytes, made with the defaults when missing; null when that fails.
const uint8_t* factors() {
  if (const uint8_t* item = gitem_data(kGraphMainFolder, kFactor, kVwinFactorSize)) return item;
  if (vwin_zoom_factor_reset() != 0) return nullptr;
  return gitem_data(kGraphMainFolder, kFactor, kVwinFactorSize);
}
}  // namespace

void vwin_zoom_factor_read(int which, CalcValue* value) {
  std::memset(value->b, 0, sizeof value->b);
  const uint8_t* item = factors();
  if (!item) {
    // There is no return code here, so a failure travels in the value itself: 0xF0 in byte 0 and
    // the error code in byte 1.
    value->b[0] = 0xF0;
    value->b[1] = ERR_MEMORY;
    return;
  }
  std::memcpy(value->b, item + (which ? 12 : 0), 12);
}

int vwin_zoom_factor_write(const uint8_t* value, int which) {
  R v;
  std::memcpy(v.bytes, value, 12);
  const R zero = integer(0), high = text("1e98");
  // Both bounds are exclusive: 0, negative factors and 1e98 are refused.
  if (num_compare(&zero, &v, 8) != 1 || num_compare(&v, &high, 8) != 1) return ERR_OUT_OF_DOMAIN;
  uint8_t record[kVwinFactorSize];
  defaults(record);
  return gitem_patch(kGraphMainFolder, kFactor, kGraphTypeWindow, kVwinFactorSize, record, which ? 12 : 0, value, 12);
}

int vwin_zoom_factor_reset() {
  uint8_t record[kVwinFactorSize];
  defaults(record);
  return gitem_store(kGraphMainFolder, kFactor, kGraphTypeWindow, record, kVwinFactorSize);
}
