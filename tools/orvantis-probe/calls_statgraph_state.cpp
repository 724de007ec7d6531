// Calls of the statistical graphs' shared state for the probe's call
// table: the cell reference texts (a reference is plain hex of its two
// little-endian i16 words, C12 is `03000c00`; texts go to the scratch `_`),
// the drawn-type look-ups, slot 4 and the held display options over the
// five graph records (70 bytes of hex; the caller's copy prints after the
// call as `conds=<hex>`).
#include <string>
#include <vector>

#include "firmware/statgraph/state/sgraph_cell_text.h"
#include "firmware/statgraph/state/sgraph_graph_state.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/calls_graph_common.h"

namespace {
// Runs the shared-state functions of the statistical graphs on references and records given as
// hex. This helper turns four bytes into a SheetCellRef for the text calls, and over_conds wraps
// look-ups that need only the five condition records. Each handler owns the bytes it parsed, so
// firmware changes to them last only until it returns, unless they are printed first. Sizes are
// checked before the firmware gets a pointer.
bool cell(CallArgs& a, SheetCellRef* out) {
  std::vector<uint8_t> r;
  if (!graph_call_record(a, 4, r)) return false;
  // Built from single bytes, low one first, so the byte order of the host does not matter.
  // `03000c00` gives column 3 and row 12; `ffff` becomes -1 through the cast to int16_t.
  out->column = static_cast<int16_t>(r[0] | r[1] << 8);
  out->row = static_cast<int16_t>(r[2] | r[3] << 8);
  return true;
}

CallRegister r_ref(
    "sgraph_cell_ref_text",
    [](CallArgs& a) {
      SheetCellRef ref;
      char* out;
      // The scratch buffer is required, as the text is written there; a null one is refused before
      // the call.
      if (!cell(a, &ref) || !a.scratch(out) || !out || !a.end()) return false;
      a.result_int(sgraph_cell_ref_text(ref, out));
      return true;
    },
    "REF _");
CallRegister r_range(
    "sgraph_cell_range_text",
    [](CallArgs& a) {
      SheetCellRef first, last;
      int32_t selector;
      char* out;
      // The reads run left to right, so the first reference is complete before the second is
      // started. Neither their order nor their range is checked here.
      if (!cell(a, &first) || !cell(a, &last) || !a.i32(selector) || !a.scratch(out) || !out || !a.end()) return false;
      a.result_int(sgraph_cell_range_text(first, last, selector, out));
      return true;
    },
    "REF REF SELECTOR _");
CallRegister r_range_msg(
    "sgraph_cell_range_text_or_msg",
    [](CallArgs& a) {
      SheetCellRef first, last;
      int32_t* message;
      char* out;
      // The message number and the buffer come before the references on the line, unlike the call
      // above, though both calls take a first and a last cell.
      if (!a.inout_i32(message) || !message || !a.scratch(out) || !out || !cell(a, &first) || !cell(a, &last) ||
          !a.end())
        return false;
      // The call has two ways to answer, through the number or through the buffer, so both are
      // passed as writable; the printed 0 carries no answer.
      sgraph_cell_range_text_or_msg(message, out, first, last);
      a.result_int(0);
      return true;
    },
    "&N _ REF REF");

// One handler for look-ups that read the records and return an int. The const pointer in the
// signature keeps out functions that change the records, which need a handler that prints them.
template <int (*F)(const uint8_t*)>
bool over_conds(CallArgs& a) {
  std::vector<uint8_t> conds;
  if (!graph_call_record(a, kGcndRecordsSize, conds) || !a.end()) return false;
  a.result_int(F(conds.data()));
  return true;
}
CallRegister r_pie_drawn("sgraph_pie_drawn", over_conds<sgraph_pie_drawn>, "CONDS");
CallRegister r_bar_drawn("sgraph_bar_drawn", over_conds<sgraph_bar_drawn>, "CONDS");
CallRegister r_find(
    "sgraph_find_drawn_type",
    [](CallArgs& a) {
      std::vector<uint8_t> conds;
      uint16_t type;
      if (!graph_call_record(a, kGcndRecordsSize, conds) || !a.u16(type) || !a.end()) return false;
      a.result_int(sgraph_find_drawn_type(conds.data(), type));
      return true;
    },
    "CONDS TYPE");
CallRegister r_slot4(
    "sgraph_enable_slot4",
    [](CallArgs& a) {
      std::vector<uint8_t> conds;
      if (!graph_call_record(a, kGcndRecordsSize, conds) || !a.end()) return false;
      const int c = sgraph_enable_slot4(conds.data());
      // Prints the vector after the call, so the 140 digits show the records as changed and can be
      // compared with the input.
      a.result(graph_call_out(c, "conds", conds.data(), conds.size()));
      return true;
    },
    "CONDS");
CallRegister r_hold(
    "sgraph_hold_display_options",
    [](CallArgs& a) {
      std::vector<uint8_t> conds;
      int32_t direction;
      if (!graph_call_record(a, kGcndRecordsSize, conds) || !a.i32(direction) || !a.end()) return false;
      // The direction is passed on unchecked. The result is a fixed 0 and the vector is dropped on
      // return, so the line does not show the records.
      sgraph_hold_display_options(conds.data(), direction);
      a.result_int(0);
      return true;
    },
    "CONDS DIRECTION");
}  // namespace
