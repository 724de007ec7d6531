// The common values of the condition items: taken from the view window for
// a new item, checked against the limits, written into the item.
#include <cstring>

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/text/num_text.h"
#include "firmware/storage/graphcond/gcnd_internal.h"
#include "firmware/storage/graphcond/graph_services.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/vars/vars.h"

namespace {
// The checks below keep the results in statics, so each limit is parsed once, on first use.
BcdWork parsed(const char* text) {
  BcdWork w;
  num_parse_text(text, &w);
  return w;
}
// bcd_compare of a stored real and a limit: 1 equal, 2 below, 4 above; 0 for
// a value that is no finite number.
int compare(const uint8_t* value, const BcdWork& limit) {
  BcdReal r;
  std::memcpy(r.bytes, value, 12);
  BcdWork w;
  num_to_work(&r, &w);
  // Zero passes by its own test, whatever bcd_classify gives for it. The 0 returned here matches
  // no result the limit checks accept, so such a value is refused.
  if (bcd_classify(&w) != 4 && !bcd_is_zero(&w)) return 0;
  return bcd_compare(&w, &limit);
}
}  // namespace

int var_vwin_read_or_make(uint8_t* record, bool right, bool kept_digits) {
  // Any nonzero read code, not just a missing item, leads to making the window.
  if ((right ? g_storage_graph.vwin_read_right(record) : g_storage_graph.vwin_read(record)) == 0) return 0;
  g_storage_graph.vwin_make_initial(record, kept_digits);
  if (int code = right ? g_storage_graph.vwin_write_right(record) : g_storage_graph.vwin_write(record)) return code;
  g_storage_graph.vwin_discard_previous();
  // Read back after the write, so the caller gets the record as stored, or the code of that read.
  return right ? g_storage_graph.vwin_read_right(record) : g_storage_graph.vwin_read(record);
}

int var_statgraph_vwin(uint8_t* value1, uint8_t* value2) {
  uint8_t window[kViewWindowSize];
  if (var_vwin_read_or_make(window, false)) return kGcndNotStored;
  std::memcpy(value1, window, 12);
  std::memset(value2, 0, 12);
  return VAR_OK;
}

bool var_gcnd_value1_ok(const uint8_t* value1) {
  static const BcdWork low = parsed("-1e98"), high = parsed("1e98");
  // Both limits are exclusive: 1e98 itself compares as 1, not 2, and is refused.
  return compare(value1, low) == 4 && compare(value1, high) == 2;
}

bool var_gcnd_value2_ok(const uint8_t* value2) {
  static const BcdWork zero = parsed("0"), high = parsed("1e98");
  int z = compare(value2, zero);
  // Zero is allowed here, so equal (1) passes as well as above (4); -1 compares as 2 and fails.
  return (z == 1 || z == 4) && compare(value2, high) == 2;
}

SheetGcndWrite sheet_gcnd_write = nullptr;

int var_gcnd_validate(const uint8_t* value1, const uint8_t* value2, int which) {
  const bool pass1 = var_gcnd_value1_ok(value1), pass2 = var_gcnd_value2_ok(value2);
  // The Spreadsheet keeps its own copy in its items when they exist.
  if (sheet_gcnd_write) sheet_gcnd_write(value1, value2, 0, which);

  const char* name = which ? "G_CNDEX" : "G_CND";
  if (!gcnd_item(kStatFolder, name, nullptr)) {
    // The item must exist before the defaults are stored: var_statgraph_defaults comes back
    // through var_gcnd_write, which calls this method again for an item still missing. Creating it
    // first ends that recursion.
    if (var_create_in_folder(kStatFolder, name, which ? kGcndexSize : kGcndSize, nullptr) != VAR_OK) return 4;
    if (var_statgraph_defaults() != VAR_OK) {
      // Without this, the next call would find an item with incomplete records and skip the
      // defaults.
      var_delete_named(kStatFolder, name);
      return 4;
    }
  }
  // Each value is written on its own merit: with 5 and -1, the 5 is stored, the old value 2 stays
  // and the result is 28.
  if (pass1 && var_write_named_bytes(kStatFolder, name, value1, 0, 12) > VAR_GREW) return 4;
  if (pass2 && var_write_named_bytes(kStatFolder, name, value2, 12, 12) > VAR_GREW) return 4;
  return pass1 && pass2 ? VAR_OK : kGcndRefused;
}

bool var_ccnd_code_known(uint16_t c) { return c == 0xFFFF || c == 0xFFFE || (c >= 9 && c <= 21) || c == 25 || c == 26; }

int var_ccnd_read(uint8_t* condition) {
  uint32_t size = 0;
  const uint8_t* item = gcnd_item(kStatFolder, "C_CND", &size);
  if (!item || size < kCcndSize) return VAR_NO_ITEM;
  std::memcpy(condition, item, kCcndSize);
  // As with the graph types, only the caller's copy changes: a stored 23 reads as 20.
  if (!var_ccnd_code_known(gcnd_u16(condition))) gcnd_put_u16(condition, 20);
  return VAR_OK;
}

// A null condition counts as success and writes nothing. The code is stored unchecked, since
// var_ccnd_read replaces unknown ones.
int var_ccnd_write(const uint8_t* condition) {
  if (!condition) return VAR_OK;
  if (!gcnd_item(kStatFolder, "C_CND", nullptr))
    return var_create_in_folder(kStatFolder, "C_CND", kCcndSize, condition);
  int code = var_write_named_bytes(kStatFolder, "C_CND", condition, 0, kCcndSize);
  return code > VAR_GREW ? code : VAR_OK;
}
