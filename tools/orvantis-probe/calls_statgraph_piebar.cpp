// Calls of the Pie chart and the Bar graph for the probe's call table.
// Extended records are plain hex (84 bytes, or 420 for the five of
// "G_CNDEX"); condition records 70 bytes; reals `R <num>`. Results print as
// `name -> code` with the reals a call writes as `value=<hex>` and the
// pixels as `column=C row=R`; drawings go to the probe's graph screen.
#include <cstdio>
#include <string>
#include <vector>

#include "firmware/statgraph/bar/sgraph_bar.h"
#include "firmware/statgraph/cond/sgraph_cond.h"
#include "firmware/statgraph/pie/sgraph_pie.h"
#include "firmware/storage/graphcond/graphcond.h"
#include "tools/orvantis-probe/call_table.h"
#include "tools/orvantis-probe/calls_graph_common.h"

namespace {
// Makes Pie chart and Bar graph functions callable by name: each CallRegister object pairs a name
// with a captureless lambda and a usage text. A lambda reads its arguments in the order of that
// text, requires the list to end there, and returns false before the firmware function runs if a
// read fails. Otherwise it makes the call and formats the code and the values written. Functions
// that take a screen get it from probe_graph_screen(). The helper here formats the column and row
// for the two calls that yield a pixel.
std::string pixel(int32_t c, int32_t r) { return " column=" + std::to_string(c) + " row=" + std::to_string(r); }

CallRegister r_sum(
    "sgraph_pie_sum",
    [](CallArgs& a) {
      uint8_t list;
      if (!a.u8(list) || !a.end()) return false;
      // Zeroed so that a call returning without writing the sum prints 24 zero digits instead of
      // leftover stack bytes.
      BcdReal sum{};
      const int c = sgraph_pie_sum(list, &sum);
      a.result(graph_call_out(c, "value", sum.bytes, 12));
      return true;
    },
    "LIST");
CallRegister r_percentages(
    "sgraph_pie_percentages",
    [](CallArgs& a) {
      uint8_t list;
      BcdReal sum;
      if (!a.u8(list) || !a.real(sum.bytes) || !a.end()) return false;
      // The sum is an argument and is not computed here, so percentages can be tried against a
      // total that differs from the list's own.
      a.result_int(sgraph_pie_percentages(list, sum));
      return true;
    },
    "LIST R <sum>");
CallRegister r_prepare(
    "sgraph_pie_prepare",
    [](CallArgs& a) {
      int32_t slot;
      std::vector<uint8_t> ex;
      if (!a.i32(slot) || !graph_call_record(a, kCondExSize, ex) || !a.end()) return false;
      // The second argument is fixed to null, which is why the usage text names only the slot and
      // the extended record.
      a.result_int(sgraph_pie_prepare(slot, nullptr, ex.data()));
      return true;
    },
    "SLOT EXT");
CallRegister r_edge(
    "sgraph_pie_edge_point",
    [](CallArgs& a) {
      uint32_t n;
      std::vector<uint8_t> ex;
      if (!a.u32(n) || !graph_call_record(a, kCondExSize, ex) || !a.end()) return false;
      // Starting at -1 makes an output the call leaves alone visible as `column=-1 row=-1`, which
      // a real pixel at 0, 0 could not be mistaken for.
      int32_t c = -1, r = -1;
      const int code = sgraph_pie_edge_point(&c, &r, n, ex.data());
      a.result(std::to_string(code) + pixel(c, r));
      return true;
    },
    "N EXT");
CallRegister r_spot(
    "sgraph_pie_label_spot",
    [](CallArgs& a) {
      BcdReal start, end;
      if (!a.real(start.bytes) || !a.real(end.bytes) || !a.end()) return false;
      // All three outputs print whatever the return value is, so these zeros are what shows when
      // the call writes nothing.
      int32_t x = 0, y = 0, w = 0;
      const int drawn = sgraph_pie_label_spot(start, end, &x, &y, &w);
      a.result(std::to_string(drawn) + " x=" + std::to_string(x) + " y=" + std::to_string(y) +
               " width=" + std::to_string(w));
      return true;
    },
    "R <start> R <end>");
// The caller's records after the switch print as `extended=<hex>`.
CallRegister r_toggle(
    "sgraph_pie_toggle_values",
    [](CallArgs& a) {
      std::vector<uint8_t> conds, ex;
      // The condition records come first, then the extended ones: five of 14 bytes make the 70,
      // five of 84 make the 420. sgraph_check_pie_store takes the same two in the opposite order.
      if (!graph_call_record(a, kGcndRecordsSize, conds) || !graph_call_record(a, kGcndexRecordsSize, ex) || !a.end())
        return false;
      // Both vectors belong to this lambda, so the call may change them in place. Only the
      // extended records are printed afterwards; a change to the condition records would not show
      // in the result.
      sgraph_pie_toggle_values(conds.data(), ex.data());
      a.result(graph_call_out(0, "extended", ex.data(), ex.size()));
      return true;
    },
    "CONDS(70 bytes) EXT(420 bytes)");
CallRegister r_values(
    "sgraph_pie_value_list",
    [](CallArgs& a) {
      int32_t slot;
      uint32_t first, lit;
      std::vector<uint8_t> ex;
      if (!graph_call_record(a, kCondExSize, ex) || !a.i32(slot) || !a.u32(first) || !a.u32(lit) || !a.end())
        return false;
      sgraph_pie_value_list(ex.data(), slot, first, lit, probe_graph_screen());
      // The drawing call gives no code, so the 0 only says that it ran; what it did is to be seen
      // on the graph screen.
      a.result_int(0);
      return true;
    },
    "EXT SLOT FIRST HIGHLIGHTED");
CallRegister r_swatches(
    "sgraph_pie_swatches",
    [](CallArgs& a) {
      uint32_t first;
      int32_t slot;
      std::vector<uint8_t> ex;
      if (!a.u32(first) || !a.i32(slot) || !graph_call_record(a, kCondExSize, ex) || !a.end()) return false;
      a.result_int(sgraph_pie_swatches(first, slot, ex.data(), probe_graph_screen()));
      return true;
    },
    "FIRST SLOT EXT");

CallRegister r_centre(
    "sgraph_bar_centre",
    [](CallArgs& a) {
      int32_t series;
      uint32_t i;
      std::vector<uint8_t> ex;
      // Here the series precedes the record, while sgraph_bar_element wants the record first.
      // Swapping them makes the line fail to parse or puts a number in the wrong place.
      if (!a.i32(series) || !graph_call_record(a, kCondExSize, ex) || !a.u32(i) || !a.end()) return false;
      BcdReal v{};
      const int found = sgraph_bar_centre(series, ex.data(), i, &v);
      // The found flag takes the place of the code, and the value prints even when the flag is 0;
      // it is then the zeroed real unless the call wrote to it.
      a.result(graph_call_out(found, "value", v.bytes, 12));
      return true;
    },
    "SERIES EXT I");
CallRegister r_next(
    "sgraph_bar_next_series",
    [](CallArgs& a) {
      int32_t current, direction;
      std::vector<uint8_t> ex;
      if (!a.i32(current) || !a.i32(direction) || !graph_call_record(a, kCondExSize, ex) || !a.end()) return false;
      a.result_int(sgraph_bar_next_series(current, direction, ex.data()));
      return true;
    },
    "CURRENT DIRECTION EXT");
CallRegister r_element(
    "sgraph_bar_element",
    [](CallArgs& a) {
      int32_t series;
      uint32_t i;
      std::vector<uint8_t> ex;
      if (!graph_call_record(a, kCondExSize, ex) || !a.i32(series) || !a.u32(i) || !a.end()) return false;
      BcdReal v{};
      const int c = sgraph_bar_element(ex.data(), series, i, &v);
      a.result(graph_call_out(c, "value", v.bytes, 12));
      return true;
    },
    "EXT SERIES I");
CallRegister r_first(
    "sgraph_bar_first_label",
    [](CallArgs& a) {
      std::vector<uint8_t> ex;
      BcdReal low;
      if (!graph_call_record(a, kCondExSize, ex) || !a.real(low.bytes) || !a.end()) return false;
      // The firmware function needs somewhere to put the step and the width, but only the start
      // and the count reach the printed result.
      BcdReal start{}, step{}, width{};
      uint32_t count = 0;
      const uint32_t i = sgraph_bar_first_label(ex.data(), low, &start, &step, &width, &count);
      // The returned index is printed as the code, so a nonzero number here is a position and not
      // an error.
      a.result(graph_call_out(i, "start", start.bytes, 12) + " count=" + std::to_string(count));
      return true;
    },
    "EXT R <min>");
CallRegister r_colour(
    "sgraph_bar_series_colour",
    [](CallArgs& a) {
      std::vector<uint8_t> ex;
      int32_t index;
      // The index is limited to 0, 1 or 2 before the call: 3 or -1 refuses the line and the
      // function never sees it.
      if (!graph_call_record(a, kCondExSize, ex) || !a.i32(index) || index < 0 || index > 2 || !a.end()) return false;
      // 0xFF marks a colour that was not written and prints as `colour=255`; to_string promotes
      // the byte to int, so a number appears and not a character.
      uint8_t colour = 0xFF;
      sgraph_bar_series_colour(ex.data(), index, &colour);
      a.result("0 colour=" + std::to_string(colour));
      return true;
    },
    "EXT INDEX");
CallRegister r_trace_start(
    "sgraph_bar_trace_start",
    [](CallArgs& a) {
      int32_t series;
      std::vector<uint8_t> ex;
      if (!a.i32(series) || !graph_call_record(a, kCondExSize, ex) || !a.end()) return false;
      // The start value is -2, so an untouched output can be told from a call that writes -1
      // itself.
      int32_t c = -2, r = -2;
      const int code = sgraph_bar_trace_start(series, ex.data(), probe_graph_screen(), &c, &r);
      a.result(std::to_string(code) + pixel(c, r));
      return true;
    },
    "SERIES EXT");
CallRegister r_trace_text(
    "sgraph_bar_trace_text",
    [](CallArgs& a) {
      std::vector<uint8_t> ex;
      uint32_t i;
      BcdReal v;
      uint8_t colour;
      if (!graph_call_record(a, kCondExSize, ex) || !a.u32(i) || !a.real(v.bytes) || !a.u8(colour) || !a.end())
        return false;
      // No screen is passed here, unlike the trace start, so the text goes wherever the firmware
      // function itself draws.
      sgraph_bar_trace_text(ex.data(), i, v, colour);
      a.result_int(0);
      return true;
    },
    "EXT I R <value> COLOUR");
}  // namespace
