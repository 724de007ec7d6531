// Calls of the stat-graph conditions, graph memories and old-model item
// fixes for the probe's call table. Reals and records are hex
// strings of bytes; the bytes read back print as hex after the call.
#include <cstring>
#include <vector>

#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/items/graph_item.h"
#include "firmware/graph/state/graph_colors.h"
#include "firmware/graph/tablerange/table_range.h"
#include "firmware/graph/vwin/vwin.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/oldmodel/oldmodel.h"
#include "tools/orvantis-probe/call_table.h"

namespace {
// "name HEX" with exactly `n` bytes, copied so the callee may not write the
// argument.
bool exact_hex(CallArgs& a, size_t n, std::vector<uint8_t>& out) {
  const uint8_t* p;
  size_t size = 0;
  // Three cases are refused: text that is not hex, a null argument, and any size other than n.
  // Callees are given no length for these blocks, so the exact size check is what keeps them from
  // reading past the end.
  if (!a.hex(p, &size) || !p || size != n) return false;
  out.assign(p, p + n);
  return true;
}

CallRegister r_gmem("var_gmem_store", [](CallArgs& a) {
  uint32_t n;
  if (!a.u32(n) || !a.end()) return false;
  a.result_int(var_gmem_store(n));
  return true;
}, "N");
CallRegister r_vmem_store("var_vmem_store", [](CallArgs& a) {
  uint32_t n;
  std::vector<uint8_t> w;
  // The conditions run left to right and each one consumes an argument, so their order must match
  // the usage text: the number first, then the window, then the check that nothing is left over.
  if (!a.u32(n) || !exact_hex(a, kViewWindowSize, w) || !a.end()) return false;
  a.result_int(var_vmem_store(n, w.data()));
  return true;
}, "N HEX(132 bytes)");
CallRegister r_vmem_read("var_vmem_read", [](CallArgs& a) {
  uint32_t n;
  uint8_t* out;
  // out gets its value from out_buffer, so the null test has to stand after it in the chain. A
  // null output is refused and var_vmem_read gets a real buffer of kViewWindowSize bytes.
  if (!a.u32(n) || !a.out_buffer(out, kViewWindowSize, "window") || !out || !a.end()) return false;
  a.result_int(var_vmem_read(n, out));
  return true;
}, "N _");
CallRegister r_gcnd_read("var_gcnd_read", [](CallArgs& a) {
  uint8_t* out;
  if (!a.out_buffer(out, kGcndRecordsSize, "records") || !out || !a.end()) return false;
  a.result_int(var_gcnd_read(out));
  return true;
}, "_");
CallRegister r_gcndex_read(
    "var_gcndex_read",
    [](CallArgs& a) {
      uint8_t *records, *extended;
      // Both buffers are required here, unlike the write call below, where the extended set may be
      // left out. They differ in size: 70 bytes for the records and 420 for the extended ones.
      if (!a.out_buffer(records, kGcndRecordsSize, "records") || !records ||
          !a.out_buffer(extended, kGcndexRecordsSize, "extended") || !extended || !a.end())
        return false;
      a.result_int(var_gcndex_read(records, extended));
      return true;
    },
    "_ _");
CallRegister r_gcnd_field("var_gcnd_read_field", [](CallArgs& a) {
  uint8_t *v1, *v2;
  // Each value has its own 12-byte buffer, the same size that var_gcnd_validate below takes for
  // its two values.
  if (!a.out_buffer(v1, 12, "value1") || !v1 || !a.out_buffer(v2, 12, "value2") || !v2 || !a.end()) return false;
  a.result_int(var_gcnd_read_field(v1, v2));
  return true;
}, "_ _");
// The optional second record set (the five extended records, or null)
// writes "G_CNDEX" instead of "G_CND".
CallRegister r_gcnd_write(
    "var_gcnd_write",
    [](CallArgs& a) {
      std::vector<uint8_t> records;
      if (!exact_hex(a, kGcndRecordsSize, records)) return false;
      const uint8_t* extended = nullptr;
      size_t size = 0;
      // Three forms pass: no second argument, the word null, or hex of exactly kGcndexRecordsSize
      // bytes. The first two leave extended null. The size is compared only for a non-null
      // pointer, since null carries no bytes to count.
      if (!a.end() && (!a.hex(extended, &size) || (extended && size != kGcndexRecordsSize))) return false;
      // Checked again because the optional argument may just have been consumed; whatever follows
      // it is refused.
      if (!a.end()) return false;
      // With extended null both ends of the range are null, which makes an empty vector. The call
      // below therefore tests extended and not copy, because data() of an empty vector need not be
      // null.
      std::vector<uint8_t> copy(extended, extended ? extended + size : extended);
      a.result_int(var_gcnd_write(records.data(), extended ? copy.data() : nullptr));
      return true;
    },
    "HEX(70 bytes) [HEX(420 bytes)|null]");
CallRegister r_gcnd_validate("var_gcnd_validate", [](CallArgs& a) {
  std::vector<uint8_t> v1, v2;
  int32_t which;
  // The two values go through exact_hex, so the firmware works on private copies and the typed
  // arguments stay as they were.
  if (!exact_hex(a, 12, v1) || !exact_hex(a, 12, v2) || !a.i32(which) || !a.end()) return false;
  a.result_int(var_gcnd_validate(v1.data(), v2.data(), which));
  return true;
}, "HEX(12) HEX(12) WHICH");
CallRegister r_ccnd_read("var_ccnd_read", [](CallArgs& a) {
  uint8_t* out;
  if (!a.out_buffer(out, kCcndSize, "condition") || !out || !a.end()) return false;
  a.result_int(var_ccnd_read(out));
  return true;
}, "_");
CallRegister r_ccnd_write("var_ccnd_write", [](CallArgs& a) {
  std::vector<uint8_t> c;
  if (!exact_hex(a, kCcndSize, c) || !a.end()) return false;
  a.result_int(var_ccnd_write(c.data()));
  return true;
}, "HEX(12 bytes)");
CallRegister r_statgraph_defaults("var_statgraph_defaults", [](CallArgs& a) {
  // A call without arguments still checks for the end, so stray text after the name is refused
  // before the defaults are written.
  if (!a.end()) return false;
  a.result_int(var_statgraph_defaults());
  return true;
}, "");
CallRegister r_range("var_table_range_default", [](CallArgs& a) {
  if (!a.end()) return false;
  a.result_int(var_table_range_default());
  return true;
}, "");

CallRegister r_fix("mem_item_fix", [](CallArgs& a) {
  uint8_t kind;
  char *folder, *name;
  const uint8_t* p;
  size_t size = 0;
  uint8_t* out;
  // The hex must be parsed before the output buffer is requested, because its size sets the
  // buffer's size. Ten bytes of hex give a ten-byte buffer.
  if (!a.u8(kind) || !a.text(folder) || !a.text(name) || !folder || !name || !a.hex(p, &size) || !p ||
      !a.out_buffer(out, size, "bytes") || !out || !a.end())
    return false;
  // mem_item_fix gets one buffer for both input and output, so the item is copied there first. The
  // bytes shown after the call are then the item as the fix left it, and the argument is not
  // touched.
  std::memcpy(out, p, size);
  a.result_int(mem_item_fix(kind, folder, name, out, static_cast<uint32_t>(size)));
  return true;
}, "KIND FOLDER NAME HEX _");
CallRegister r_upgrade("mem_item_upgrade", [](CallArgs& a) {
  uint8_t kind;
  char *folder, *name;
  if (!a.u8(kind) || !a.text(folder) || !a.text(name) || !a.end()) return false;
  a.result_int(mem_item_upgrade(kind, folder, name));
  return true;
}, "KIND FOLDER NAME");
CallRegister r_scale("prog_import_scale", [](CallArgs& a) {
  char *folder, *name;
  if (!a.text(folder) || !a.text(name) || !a.end()) return false;
  a.result_int(prog_import_scale(folder, name));
  return true;
}, "FOLDER NAME");
CallRegister r_stamp("mem_format_stamp", [](CallArgs& a) {
  if (!a.end()) return false;
  // The firmware returns a pointer to the stamp and no length, so the number of bytes to print, 4,
  // is fixed here.
  a.result_hex(mem_format_stamp(), 4);
  return true;
}, "");
CallRegister r_steps("sfile_view_window_steps", [](CallArgs& a) {
  std::vector<uint8_t> w;
  uint8_t* out;
  if (!exact_hex(a, kViewWindowSize, w) || !a.out_buffer(out, kViewWindowSize, "window") || !out || !a.end()) return false;
  // The steps are worked out inside the window passed in, so the output buffer must hold the whole
  // input window before the call. Fields the firmware leaves alone then read back with their input
  // values.
  std::memcpy(out, w.data(), kViewWindowSize);
  sfile_view_window_steps(out);
  a.result_int(0);
  return true;
}, "HEX(132 bytes) _");
}  // namespace
