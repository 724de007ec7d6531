// Calls of the Spreadsheet's statistics items (firmware/sheet/conditems)
// for the probe's call table: records as plain hex, Start and Width as
// values (`R <num>`), read-backs printed as `records=<hex>` and
// `extended=<hex>`.
#include <string>
#include <vector>

#include "firmware/sheet/conditems/cond_items.h"
#include "tools/orvantis-probe/calls_graph_common.h"

namespace {
// Sizes of the whole block of records, one per graph slot. The usage texts below spell them out as
// 160 and 1020 bytes, so a change to the slot count or a record size must be repeated there.
constexpr size_t kRecords = kSheetGraphSlots * kSheetGraphCondRecord;
constexpr size_t kExtended = kSheetGraphSlots * kSheetGraphCondExRecord;

// A record of n bytes, or `null`.
bool record_or_null(CallArgs& a, size_t n, std::vector<uint8_t>& out, bool& null) {
  // A null operand succeeds with null set and out left alone; the size is compared for real data
  // alone. With n = 1020, a record of 1019 bytes is refused. The bytes are copied, so the caller
  // owns them.
  const uint8_t* p = nullptr;
  size_t size = 0;
  if (!a.hex(p, &size)) return false;
  null = p == nullptr;
  if (null) return true;
  if (size != n) return false;
  out.assign(p, p + n);
  return true;
}

CallRegister r_read_calc(
    "sheet_read_calc_cond",
    [](CallArgs& a) {
      if (!a.end()) return false;
      uint8_t c[kSheetCalcCondSize] = {};
      int code = sheet_read_calc_cond(c);
      // A nonzero code is printed alone, because the buffer may then hold nothing meaningful.
      a.result(code ? std::to_string(code) : graph_call_out(0, "record", c, sizeof c));
      return true;
    },
    "");
CallRegister r_write_calc(
    "sheet_write_calc_cond",
    [](CallArgs& a) {
      std::vector<uint8_t> c;
      // The record must have the full size before the write is reached, so the call cannot read
      // past the end of c.
      if (!graph_call_record(a, kSheetCalcCondSize, c) || !a.end()) return false;
      a.result_int(sheet_write_calc_cond(c.data()));
      return true;
    },
    "HEX(42 bytes)");
CallRegister r_read_graph(
    "sheet_read_graph_cond",
    [](CallArgs& a) {
      // The `_` is peeked at and skipped only when present; anything else still pending then fails
      // the a.end() check.
      bool extended = a.next_is("_");
      if (extended) a.skip();
      if (!a.end()) return false;
      std::vector<uint8_t> records(kRecords), ex(kExtended);
      // The null pointer is how the extended records are left out; ex is allocated either way but
      // printed only on request.
      int code = sheet_read_graph_cond(records.data(), extended ? ex.data() : nullptr);
      std::string out = graph_call_out(code, "records", records.data(), records.size());
      if (extended) out += " extended=" + call_hex_bytes(ex.data(), ex.size());
      // The text is built before the code is tested, and any nonzero code replaces it with the
      // bare number.
      a.result(code ? std::to_string(code) : out);
      return true;
    },
    "[_ for the extended records]");
CallRegister r_write_graph(
    "sheet_write_graph_cond",
    [](CallArgs& a) {
      std::vector<uint8_t> records;
      const uint8_t* p = nullptr;
      size_t n = 0;
      int32_t extended;
      // The flag follows the hex, so the size can be checked only after both are read: 160 bytes
      // pass with 0 and fail with 1. The !p test is needed because a.hex accepts `null`.
      if (!a.hex(p, &n) || !p || !a.i32(extended) || !a.end() || n != (extended ? kExtended : kRecords)) return false;
      a.result_int(sheet_write_graph_cond(p, extended));
      return true;
    },
    "HEX(160 or 1020 bytes) EXTENDED");
CallRegister r_write_both(
    "sheet_write_graph_cond_both",
    [](CallArgs& a) {
      std::vector<uint8_t> records, ex;
      bool null = false;
      if (!graph_call_record(a, kRecords, records) || !record_or_null(a, kExtended, ex, null) || !a.end()) return false;
      // ex stays empty after `null`, so the flag decides what is passed; an empty vector's data()
      // need not be a null pointer.
      a.result_int(sheet_write_graph_cond_both(records.data(), null ? nullptr : ex.data()));
      return true;
    },
    "HEX(160 bytes) HEX(1020 bytes)|null");
CallRegister r_write_defaults(
    "sheet_write_graph_cond_defaults",
    [](CallArgs& a) {
      std::vector<uint8_t> records;
      if (!graph_call_record(a, kRecords, records) || !a.end()) return false;
      a.result_int(sheet_write_graph_cond_defaults(records.data()));
      return true;
    },
    "HEX(160 bytes)");
CallRegister r_ex_defaults(
    "sheet_graph_cond_ex_defaults",
    [](CallArgs& a) {
      if (!a.end()) return false;
      std::vector<uint8_t> ex(kExtended);
      sheet_graph_cond_ex_defaults(ex.data());
      // No code is taken from this call, so a constant 0 heads the output.
      a.result(graph_call_out(0, "extended", ex.data(), ex.size()));
      return true;
    },
    "");
CallRegister r_start_width(
    "sheet_store_start_width",
    [](CallArgs& a) {
      uint8_t start[24], width[24];
      int32_t create, which;
      // a.value fills the two 24-byte buffers. They start uninitialized, which is harmless because
      // a failed read returns before the store.
      if (!a.value(start) || !a.value(width) || !a.i32(create) || !a.i32(which) || !a.end()) return false;
      a.result_int(sheet_store_start_width(start, width, create, which));
      return true;
    },
    "START WIDTH CREATE WHICH");
}  // namespace
