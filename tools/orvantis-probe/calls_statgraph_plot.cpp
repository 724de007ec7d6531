// Calls of the statistical plotters' preparations for the probe's call
// table: the work lists of point graphs, boxes, classes and curves, the
// outlier insertion and the default histogram classes. Condition records
// are plain hex (14 bytes, 84 for an extended record or `null`); reals
// `R <num>`; results print as `name -> code` with the reals a call writes
// as `value=<hex>` (two: `start=`, `width=`).
#include <cstdio>
#include <string>

#include "firmware/statgraph/autowin/sgraph_autowin.h"
#include "firmware/statgraph/box/sgraph_box.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/curve/sgraph_curve.h"
#include "firmware/statgraph/hist/sgraph_hist.h"
#include "firmware/statgraph/plot/sgraph_points.h"
#include "tools/orvantis-probe/call_table.h"

namespace {
// Exposes the preparation steps of the statistical plotters, so each can be run alone on a slot
// and a condition record given as hex. slot_records does the shared parsing and size checks,
// over_slot turns a function of slot and condition into a whole handler, and the remaining lambdas
// add reals or outputs of their own. A handler that returns false has not called the firmware.
// Real outputs pass through the hex helper here, two digits a byte in memory order, so 12 bytes
// give 24 digits.
std::string hex_of(const void* p, size_t n) {
  std::string s;
  char b[4];
  // Two digits and the terminator need three of the four bytes in b. The comma keeps the append
  // inside the loop body, which has no braces; a semicolon there would append only once, after the
  // loop.
  for (size_t k = 0; k < n; ++k) std::snprintf(b, sizeof b, "%02x", static_cast<const uint8_t*>(p)[k]), s += b;
  return s;
}

// "SLOT COND" and, with `extended`, "EXT|null".
bool slot_records(CallArgs& a, int32_t& slot, const uint8_t*& cond, const uint8_t** extended) {
  size_t size = 0;
  // The slot is checked before the record is read, and the record must be present and exactly
  // kCondSize long, since the firmware gets a bare pointer with no length.
  if (!a.i32(slot) || slot < 0 || slot >= kStatGraphSlotCount || !a.hex(cond, &size) || !cond || size != kCondSize)
    return false;
  // A null `extended` means the call has no such argument, so nothing more is read and the next
  // argument stays for the caller.
  if (!extended) return true;
  if (!a.hex(*extended, &size)) return false;
  // The text `null` leaves the pointer null and is accepted as it stands; a record that is given
  // must have the full 84 bytes, so 83 or 14 refuses the line.
  return !*extended || size == kCondExSize;
}

// The function is a template argument, so each instance is an ordinary function that can be
// registered without a capture. It fits only functions taking a slot and a condition and returning
// int.
template <int (*F)(int, const uint8_t*)>
bool over_slot(CallArgs& a) {
  int32_t slot;
  const uint8_t* cond;
  if (!slot_records(a, slot, cond, nullptr) || !a.end()) return false;
  a.result_int(F(slot, cond));
  return true;
}

CallRegister r_points(
    "sgraph_prepare_points",
    [](CallArgs& a) {
      int32_t slot;
      const uint8_t *cond, *ex;
      if (!slot_records(a, slot, cond, &ex) || !a.end()) return false;
      a.result_int(sgraph_prepare_points(slot, cond, ex));
      return true;
    },
    "SLOT COND EXT|null");
CallRegister r_npplot("sgraph_prepare_npplot", over_slot<sgraph_prepare_npplot>, "SLOT COND");
CallRegister r_box("sgraph_prepare_box", over_slot<sgraph_prepare_box>, "SLOT COND");
CallRegister r_box_out("sgraph_prepare_box_outliers", over_slot<sgraph_prepare_box_outliers>, "SLOT COND");
CallRegister r_regression("sgraph_prepare_regression", over_slot<sgraph_prepare_regression>, "SLOT COND");
CallRegister r_extreme(
    "sgraph_slot_list_extreme",
    [](CallArgs& a) {
      int32_t slot, mode;
      if (!a.i32(slot) || !a.i32(mode) || !a.end()) return false;
      // Zeroed because the value is printed for every return code, including one where the call
      // wrote nothing.
      BcdReal v{};
      const int c = sgraph_slot_list_extreme(slot, &v, mode);
      a.result(std::to_string(c) + " value=" + hex_of(v.bytes, 12));
      return true;
    },
    "SLOT MODE");
CallRegister r_outlier(
    "sgraph_insert_outlier",
    [](CallArgs& a) {
      uint8_t list;
      BcdReal v;
      if (!a.u8(list) || !a.real(v.bytes) || !a.end()) return false;
      a.result_int(sgraph_insert_outlier(list, v));
      return true;
    },
    "LIST R <num>");
CallRegister r_has_outliers(
    "sgraph_box_has_outliers",
    [](CallArgs& a) {
      int32_t slot, side;
      if (!a.i32(slot) || !a.i32(side) || !a.end()) return false;
      a.result_int(sgraph_box_has_outliers(slot, side));
      return true;
    },
    "SLOT SIDE");
CallRegister r_bins(
    "sgraph_prepare_bins",
    [](CallArgs& a) {
      int32_t slot;
      const uint8_t *cond, *ex;
      BcdReal start, width;
      // Records come first, then start and width. Both are reals of the same form, so swapping
      // them on the line would still parse and only give other classes.
      if (!slot_records(a, slot, cond, &ex) || !a.real(start.bytes) || !a.real(width.bytes) || !a.end()) return false;
      a.result_int(sgraph_prepare_bins(slot, cond, ex, start, width));
      return true;
    },
    "SLOT COND EXT|null R <start> R <width>");
CallRegister r_extend(
    "sgraph_extend_bins",
    [](CallArgs& a) {
      int32_t slot;
      BcdReal right, width;
      // The first real is the right edge, not the start that sgraph_prepare_bins takes in the same
      // place.
      if (!a.i32(slot) || !a.real(right.bytes) || !a.real(width.bytes) || !a.end()) return false;
      a.result_int(sgraph_extend_bins(slot, right, width));
      return true;
    },
    "SLOT R <right> R <width>");
CallRegister r_ndist(
    "sgraph_prepare_ndist",
    [](CallArgs& a) {
      int32_t slot;
      const uint8_t* cond;
      if (!slot_records(a, slot, cond, nullptr) || !a.end()) return false;
      // Both limits print as `min=` and `max=` whatever the code, so they need a defined value
      // before the call.
      BcdReal low{}, high{};
      const int c = sgraph_prepare_ndist(slot, cond, &low, &high);
      a.result(std::to_string(c) + " min=" + hex_of(low.bytes, 12) + " max=" + hex_of(high.bytes, 12));
      return true;
    },
    "SLOT COND");
CallRegister r_default_range(
    "sgraph_hist_default_range",
    [](CallArgs& a) {
      const uint8_t* cond;
      size_t size = 0;
      // There is no slot in this call, so slot_records cannot be used and its condition checks are
      // repeated: present, and exactly kCondSize bytes.
      if (!a.hex(cond, &size) || !cond || size != kCondSize || !a.end()) return false;
      BcdReal start{}, width{};
      const int c = sgraph_hist_default_range(&start, &width, cond);
      a.result(std::to_string(c) + " start=" + hex_of(start.bytes, 12) + " width=" + hex_of(width.bytes, 12));
      return true;
    },
    "COND");
}  // namespace
