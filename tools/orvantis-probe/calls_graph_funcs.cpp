// Calls of the graph functions and view windows (firmware/graph/funcs,
// firmware/graph/vwin) for the probe's call table.
#include <cstring>
#include <vector>

#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/graph/vwin/vwin.h"
#include "tools/orvantis-probe/calls_graph_common.h"

namespace {
// n-argument calls that return an integer.
CallRegister r_len(
    "graph_func_text_length",
    [](CallArgs& a) {
      int32_t n;
      // The pattern of the handlers here: read the arguments, require the end of the line, then
      // call the engine. A missing or extra argument returns false before the engine is touched.
      if (!a.i32(n) || !a.end()) return false;
      a.result_int(graph_func_text_length(n));
      return true;
    },
    "N");
CallRegister r_rtype(
    "graph_func_read_type",
    [](CallArgs& a) {
      int32_t n;
      if (!a.i32(n) || !a.end()) return false;
      a.result_int(graph_func_read_type(n));
      return true;
    },
    "N");
CallRegister r_type(
    "graph_func_type",
    [](CallArgs& a) {
      int32_t n;
      if (!a.i32(n) || !a.end()) return false;
      a.result_int(graph_func_type(n));
      return true;
    },
    "N");
CallRegister r_style(
    "graph_func_read_style",
    [](CallArgs& a) {
      int32_t n;
      if (!a.i32(n) || !a.end()) return false;
      a.result_int(graph_func_read_style(n));
      return true;
    },
    "N");
CallRegister r_flags(
    "graph_func_test_flags",
    [](CallArgs& a) {
      int32_t n;
      uint8_t mask;
      // The mask is read as 8 bits, while the function number is a full signed integer that goes
      // on as given.
      if (!a.i32(n) || !a.u8(mask) || !a.end()) return false;
      a.result_int(graph_func_test_flags(n, mask));
      return true;
    },
    "N MASK");
CallRegister r_ptr(
    "graph_func_text_ptr",
    [](CallArgs& a) {
      int32_t n;
      if (!a.i32(n) || !a.end()) return false;
      // An address may differ from one run to the next, so the output says just whether there is
      // one.
      a.result(graph_func_text_ptr(n) ? "item" : "null");
      return true;
    },
    "N");
CallRegister r_text(
    "graph_func_read_text",
    [](CallArgs& a) {
      int32_t n;
      if (!a.i32(n) || !a.end()) return false;
      // One byte more than the longest text, for the closing 0 that graph_call_text_hex looks for.
      uint8_t text[kGraphFuncMaxText + 1];
      // The hex is made from the pointer that graph_func_read_text returns, not from the buffer by
      // name. The buffer has to stay alive until the string is built.
      a.result("text=" + graph_call_text_hex(graph_func_read_text(n, text)));
      return true;
    },
    "N");
CallRegister r_second(
    "graph_func_second_part",
    [](CallArgs& a) {
      std::vector<uint8_t> t;
      if (!graph_call_tokens(a, t) || !a.end()) return false;
      // Prints the distance from the start of the tokens, so a second part that begins at byte 4
      // gives "+4". The function must be given t.data() itself for the subtraction to hold.
      a.result("+" + std::to_string(graph_func_second_part(t.data()) - t.data()));
      return true;
    },
    "\"PROGRAM-TEXT\"");
CallRegister r_write(
    "graph_func_write",
    [](CallArgs& a) {
      uint8_t kind;
      char* name;
      std::vector<uint8_t> t;
      int32_t whole;
      // The name is tested for null apart from the read, because text() can succeed and still
      // leave a null pointer. graph_call_tokens makes the same test for the program text.
      if (!a.u8(kind) || !a.text(name) || !name || !graph_call_tokens(a, t) || !a.i32(whole) || !a.end()) return false;
      // The size passed is that of the whole buffer. It counts the four zero bytes that
      // graph_call_tokens appends, so it is larger than the length of the text.
      a.result_int(graph_func_write_n(kind, name, t.data(), t.size(), whole));
      return true;
    },
    "KIND \"NAME\" \"PROGRAM-TEXT\" WHOLE");
CallRegister r_set_text(
    "graph_func_set_text",
    [](CallArgs& a) {
      std::vector<uint8_t> t;
      int32_t n;
      // The text comes before the function number here, while the style, type and flag calls start
      // with the number.
      if (!graph_call_tokens(a, t) || !a.i32(n) || !a.end()) return false;
      // As in graph_func_write, t.size() includes the four appended zero bytes.
      a.result_int(graph_func_set_text_n(t.data(), t.size(), n));
      return true;
    },
    "\"PROGRAM-TEXT\" N");
CallRegister r_set_style(
    "graph_func_set_style",
    [](CallArgs& a) {
      int32_t n, clear;
      uint8_t style;
      // The style is held to 8 bits, but clear is a full integer that is passed on unchanged.
      if (!a.i32(n) || !a.u8(style) || !a.i32(clear) || !a.end()) return false;
      a.result_int(graph_func_set_style(n, style, clear));
      return true;
    },
    "N STYLE CLEAR");
CallRegister r_set_type(
    "graph_func_set_type",
    [](CallArgs& a) {
      int32_t n;
      uint16_t type;
      // The type is read as 16 bits, twice the width of the style and of the flag masks.
      if (!a.i32(n) || !a.u16(type) || !a.end()) return false;
      a.result_int(graph_func_set_type(n, type));
      return true;
    },
    "N TYPE");
CallRegister r_change(
    "graph_func_change_flags",
    [](CallArgs& a) {
      int32_t n, set;
      uint8_t mask;
      // SET stands before MASK, so "3 1 4" means function 3, set 1, mask 4. Swapping the reads
      // would still compile and would silently change the meaning of existing lines.
      if (!a.i32(n) || !a.i32(set) || !a.u8(mask) || !a.end()) return false;
      a.result_int(graph_func_change_flags(n, set, mask));
      return true;
    },
    "N SET MASK");
CallRegister r_delete(
    "graph_func_delete",
    [](CallArgs& a) {
      int32_t n;
      if (!a.i32(n) || !a.end()) return false;
      // The delete routine's outcome is not reported, so the 0 just says that the call was made.
      graph_func_delete(n);
      a.result_int(0);
      return true;
    },
    "N");

// View windows.
CallRegister r_vread(
    "vwin_read",
    [](CallArgs& a) {
      if (!a.end()) return false;
      // Left uninitialised, which is acceptable because the bytes are printed only on status 0,
      // when the read has filled them.
      uint8_t r[kViewWindowSize];
      const int c = vwin_read(r);
      // A status other than 0 prints alone. Status 0 prints as "0 record=" and 264 hex digits, two
      // for each of the 132 bytes.
      a.result(c ? std::to_string(c) : graph_call_out(c, "record", r, sizeof r));
      return true;
    },
    "");
CallRegister r_vread_right(
    "vwin_read_right",
    [](CallArgs& a) {
      if (!a.end()) return false;
      uint8_t r[kViewWindowSize];
      const int c = vwin_read_right(r);
      // The same output form as vwin_read, so both windows can be compared digit by digit.
      a.result(c ? std::to_string(c) : graph_call_out(c, "record", r, sizeof r));
      return true;
    },
    "");
CallRegister r_vwrite(
    "vwin_write",
    [](CallArgs& a) {
      std::vector<uint8_t> r;
      // The record must have exactly kViewWindowSize bytes. One byte more or less returns false
      // before anything is written, so vwin_write can rely on a full record.
      if (!graph_call_record(a, kViewWindowSize, r) || !a.end()) return false;
      a.result_int(vwin_write(r.data()));
      return true;
    },
    "HEX(132 bytes)");
CallRegister r_vwrite_right(
    "vwin_write_right",
    [](CallArgs& a) {
      std::vector<uint8_t> r;
      if (!graph_call_record(a, kViewWindowSize, r) || !a.end()) return false;
      // Takes the same record layout as vwin_write, so the hex printed by either read call can be
      // given to either write call.
      a.result_int(vwin_write_right(r.data()));
      return true;
    },
    "HEX(132 bytes)");
CallRegister r_read_value(
    "vwin_read_value",
    [](CallArgs& a) {
      char* item;
      int32_t index, which;
      if (!a.text(item) || !a.i32(index) || !a.i32(which) || !a.end()) return false;
      // A single real of 12 bytes, not a whole window record. It prints as 24 digits under the
      // name real, and again only on status 0.
      uint8_t v[12] = {};
      const int c = vwin_read_value(item, v, index, which);
      a.result(c ? std::to_string(c) : graph_call_out(c, "real", v, 12));
      return true;
    },
    "\"ITEM\" INDEX WHICH");
CallRegister r_write_value(
    "vwin_write_value",
    [](CallArgs& a) {
      char* item;
      uint8_t v[12];
      int32_t index, which;
      // The order is item, number, index, which. vwin_store_checked takes the same four values in
      // another order, so a line for one does not fit the other.
      if (!a.text(item) || !a.real(v) || !a.i32(index) || !a.i32(which) || !a.end()) return false;
      a.result_int(vwin_write_value(item, v, index, which));
      return true;
    },
    "\"ITEM\" R NUM INDEX WHICH");
CallRegister r_check(
    "vwin_check_value",
    [](CallArgs& a) {
      uint8_t v[12];
      // Takes the number alone, without an item or index, so the check cannot depend on where the
      // value would be stored.
      if (!a.real(v) || !a.end()) return false;
      a.result_int(vwin_check_value(v));
      return true;
    },
    "R NUM");
CallRegister r_store(
    "vwin_store_checked",
    [](CallArgs& a) {
      int32_t index, which;
      char* item;
      uint8_t v[12];
      // Here the index comes first and the number last. The reads follow the line, and the call
      // below follows the function's own parameter order, which is the same.
      if (!a.i32(index) || !a.text(item) || !a.i32(which) || !a.real(v) || !a.end()) return false;
      a.result_int(vwin_store_checked(index, item, which, v));
      return true;
    },
    "INDEX \"ITEM\" WHICH R NUM");
CallRegister r_preset(
    "vwin_load_preset",
    [](CallArgs& a) {
      std::vector<uint8_t> r;
      int32_t code;
      if (!graph_call_record(a, kViewWindowSize, r) || !a.i32(code) || !a.end()) return false;
      // The preset works in place on the record from the argument. Bytes that it leaves alone come
      // out as they were given, so the output shows which parts a code changes.
      vwin_load_preset(r.data(), code);
      a.result(graph_call_out(0, "record", r.data(), r.size()));
      return true;
    },
    "HEX(132 bytes) CODE");
CallRegister r_with_t(
    "vwin_store_with_t_range",
    [](CallArgs& a) {
      std::vector<uint8_t> r;
      int32_t which;
      // The record is read and checked for its size first, then the window selector.
      if (!graph_call_record(a, kViewWindowSize, r) || !a.i32(which) || !a.end()) return false;
      a.result_int(vwin_store_with_t_range(r.data(), which));
      return true;
    },
    "HEX(132 bytes) WHICH");
CallRegister r_initial(
    "vwin_reset_initial",
    [](CallArgs& a) {
      int32_t which;
      if (!a.i32(which) || !a.end()) return false;
      a.result_int(vwin_reset_initial(which));
      return true;
    },
    "WHICH");
CallRegister r_std(
    "vwin_load_std",
    [](CallArgs& a) {
      int32_t which;
      // The selector is passed on without a range check here; the result is whatever status
      // vwin_load_std gives for it.
      if (!a.i32(which) || !a.end()) return false;
      a.result_int(vwin_load_std(which));
      return true;
    },
    "WHICH");
CallRegister r_square(
    "vwin_square",
    [](CallArgs& a) {
      int32_t screen, adjust, source;
      // Three plain integers in the order of the function's parameters. Nothing but the order
      // tells them apart, so it must match the usage text.
      if (!a.i32(screen) || !a.i32(adjust) || !a.i32(source) || !a.end()) return false;
      a.result_int(vwin_square(screen, adjust, source));
      return true;
    },
    "SCREEN ADJUST SOURCE");
CallRegister r_factor_read(
    "vwin_zoom_factor_read",
    [](CallArgs& a) {
      int32_t which;
      if (!a.i32(which) || !a.end()) return false;
      // Zeroed, and larger than what is printed: the output takes the first 12 bytes, the real,
      // and leaves out the rest of the CalcValue.
      CalcValue v = {};
      vwin_zoom_factor_read(which, &v);
      a.result(graph_call_out(0, "real", v.b, 12));
      return true;
    },
    "WHICH");
CallRegister r_factor_write(
    "vwin_zoom_factor_write",
    [](CallArgs& a) {
      uint8_t v[12];
      int32_t which;
      // The number comes before the selector here, while vwin_zoom_factor_read takes the selector
      // alone.
      if (!a.real(v) || !a.i32(which) || !a.end()) return false;
      a.result_int(vwin_zoom_factor_write(v, which));
      return true;
    },
    "R NUM WHICH");
// Needs no handler of its own, because the function takes no arguments and call_number reports the
// number it returns.
CallRegister r_factor_reset("vwin_zoom_factor_reset", call_number<vwin_zoom_factor_reset>, "");
CallRegister r_save_prev(
    "vwin_save_previous",
    [](CallArgs& a) {
      int32_t right;
      if (!a.i32(right) || !a.end()) return false;
      a.result_int(vwin_save_previous(right));
      return true;
    },
    "RIGHT");
CallRegister r_read_prev(
    "vwin_read_previous",
    [](CallArgs& a) {
      if (!a.end()) return false;
      uint8_t r[kViewWindowSize];
      // Saved windows use the same record size and output form as the current one, so a saved
      // record can be given back to vwin_write as it is printed.
      const int c = vwin_read_previous(r);
      a.result(c ? std::to_string(c) : graph_call_out(c, "record", r, sizeof r));
      return true;
    },
    "");
// Goes through call_plain and not call_number, as there is no returned number to report.
CallRegister r_discard_prev("vwin_discard_previous", call_plain<vwin_discard_previous>, "");
CallRegister r_save_orig("vwin_save_original", call_number<vwin_save_original>, "");
CallRegister r_read_orig(
    "vwin_read_original",
    [](CallArgs& a) {
      if (!a.end()) return false;
      uint8_t r[kViewWindowSize];
      const int c = vwin_read_original(r);
      // Here too the record is printed on status 0 alone, because r is not initialised before the
      // read.
      a.result(c ? std::to_string(c) : graph_call_out(c, "record", r, sizeof r));
      return true;
    },
    "");
}  // namespace
