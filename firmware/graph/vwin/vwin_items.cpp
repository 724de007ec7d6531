// The view-window items: whole records, single values, the checked store of
// one V-Window variable and the presets written with their T range.
#include <cstring>

#include "firmware/graph/items/graph_item.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/graph/vwin/vwin_internal.h"
#include "firmware/graph/vwin/vwin_real.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "registry/error_codes.h"

namespace {
using namespace vwin_real;

// Moves window records between the "main" folder and the caller's buffer, and applies the rules
// for changing one value. Single-value access reads the whole record through vwin_record, which
// makes a missing window, then copies or replaces 12 bytes at 12 * index. vwin_store_checked
// builds on this: it tests the value, works out what follows from it and writes the results one at
// a time. The preset functions fill a complete record and store it in one go. In all of them a
// nonzero `which` means "VWIN" and zero means "VWINR".
int read_item(const char* name, uint8_t* record) {
  const uint8_t* item = gitem_data(kGraphMainFolder, name, kViewWindowSize);
  if (!item) return ERR_MEMORY;
  std::memcpy(record, item, kViewWindowSize);
  return 0;
}
int write_item(const char* name, const uint8_t* record) {
  return gitem_store(kGraphMainFolder, name, kGraphTypeWindow, record, kViewWindowSize);
}
bool valid_index(int index) { return index >= 0 && index < kVwinValues; }

// 1 when a < b holds.
bool less(const R& a, const R& b) { return num_compare(&a, &b, 8) == 1; }
}  // namespace

int vwin_read(uint8_t* record) { return read_item("VWIN", record); }
int vwin_read_right(uint8_t* record) { return read_item("VWINR", record); }
int vwin_write(const uint8_t* record) { return write_item("VWIN", record); }
int vwin_write_right(const uint8_t* record) { return write_item("VWINR", record); }
void vwin_discard_previous() { gitem_delete(kGraphWorkFolder, "PREVWIN"); }

int vwin_record(uint8_t* record, int which) {
  // The second argument asks for the right-hand window, hence the inverted test. Every failure is
  // reported as the memory error.
  return var_vwin_read_or_make(record, which == 0, false) == 0 ? 0 : ERR_MEMORY;
}
int vwin_store_record(const uint8_t* record, int which) {
  return which ? vwin_write(record) : vwin_write_right(record);
}

int vwin_read_value(const char*, uint8_t* out, int index, int which) {
  uint8_t record[kViewWindowSize];
  if (!valid_index(index) || vwin_record(record, which) != 0) return ERR_MEMORY;
  std::memcpy(out, record + 12 * index, 12);
  return 0;
}

int vwin_write_value(const char*, const uint8_t* value, int index, int which) {
  uint8_t record[kViewWindowSize];
  // A bad index gives the same code as a window that cannot be read or made.
  if (!valid_index(index) || vwin_record(record, which) != 0) return ERR_MEMORY;
  std::memcpy(record + 12 * index, value, 12);
  return vwin_store_record(record, which);
}

int vwin_check_value(const uint8_t* value) {
  R v;
  std::memcpy(v.bytes, value, 12);
  return less(text("-1e98"), v) && less(v, text("1e98")) ? 0 : ERR_OUT_OF_DOMAIN;
}

int vwin_check_calc_value(const CalcValue* value) {
  // An error value has all four top bits set, so it also has the 0x80 bit of a complex value. It
  // is singled out first and left to vwin_check_value.
  const bool error = (value->b[0] >> 4) == 0xF;
  if (!error && (value->b[0] & 0x80)) return ERR_OUT_OF_DOMAIN;  // complex
  return vwin_check_value(value->b);
}

int vwin_store_checked(int index, const char* item, int which, const uint8_t* value) {
  if (!valid_index(index) || vwin_check_value(value) != 0) return ERR_OUT_OF_DOMAIN;
  R v;
  std::memcpy(v.bytes, value, 12);
  const R zero = integer(0);
  // A pixel width must be above zero, since Xmax is worked out from it as Xmin plus a span.
  if ((index == 3 || index == 10) && !less(zero, v)) return ERR_OUT_OF_DOMAIN;
  if (index == 9 && num_compare(&v, &zero, 5) == 1) return ERR_OUT_OF_DOMAIN;

  uint8_t record[kViewWindowSize];
  if (index <= 1 || index == 3 || index == 10) {
    if (vwin_record(record, which) != 0) return ERR_MEMORY;
    R xmax, dot, half;
    int first, second;  // the two derived values, in their write order
    if (index <= 1) {
      put(record, index, v);
      // Xmin or Xmax changed: both pixel widths follow. With Xmin -6.3 and a new Xmax of 31.5 the
      // width is 37.8, so value 3 becomes 37.8 / 378 = 0.1 and value 10 becomes 37.8 / 186.
      const R width = op(at(record, 1), kSub, at(record, 0));
      dot = op(width, kDiv, integer(kVwinFullWidth));
      half = op(width, kDiv, integer(kVwinHalfWidth));
      first = 3, second = 10;
    } else {
      const bool full = index == 3;
      // A pixel width changed: Xmin stays and Xmax moves. With Xmin -6.3, storing 0.1 as value 3
      // gives a span of 37.8 and Xmax 31.5; as value 10 it gives 18.6 and 12.3. The other pixel
      // width is then worked out from the same span.
      const R span = op(v, kMul, integer(full ? kVwinFullWidth : kVwinHalfWidth));
      xmax = op(at(record, 0), kAdd, span);
      (full ? half : dot) = op(span, kDiv, integer(full ? kVwinHalfWidth : kVwinFullWidth));
      first = 1, second = full ? 10 : 3;
    }
    const R& a = first == 1 ? xmax : dot;
    const R& b = second == 10 ? half : dot;
    // The derived values are checked before anything is deleted or written, so a refusal leaves
    // the window and "PREVWIN" as they were. A value 3 of 1e96 passes its own check but needs a
    // span of 3.78e98, which fails here.
    if (vwin_check_value(a.bytes) != 0 || vwin_check_value(b.bytes) != 0) return ERR_RANGE;
    vwin_discard_previous();
    int c = vwin_write_value(item, a.bytes, first, which);
    if (c == 0) c = vwin_write_value(item, b.bytes, second, which);
    if (c == 0) c = vwin_write_value(item, value, index, which);
    return c;
  }
  vwin_discard_previous();
  // Xscl and Yscl lose their sign, so -2 is stored as 2. The untidied form keeps every digit that
  // was entered.
  if (index == 2 || index == 6) return vwin_write_value(item, exact(kAbs, v).bytes, index, which);
  return vwin_write_value(item, value, index, which);
}

int vwin_store_with_t_range(uint8_t* record, int which) {
  vwin_load_t_range(record, false);
  const int c = vwin_store_record(record, which);
  // The snapshot is dropped only once the new window is stored.
  if (c == 0) vwin_discard_previous();
  return c;
}

int vwin_reset_initial(int which) {
  uint8_t record[kViewWindowSize] = {};
  vwin_load_preset(record, kVwinPresetInitial);
  return vwin_store_with_t_range(record, which);
}

int vwin_load_std(int which) {
  uint8_t record[kViewWindowSize] = {};
  vwin_load_std_values(record);
  return vwin_store_with_t_range(record, which);
}
