// Calls of the Finance screens for the probe's call table: the memory item,
// titles, form rows and forms, the date row, the depreciation heading, the
// status icons, the diagram and the popups. The popups read keys, so they
// run under `scene popup`.
#include "firmware/finance/memory/fina_memory.h"
#include "firmware/financeapp/screens/fina_screens.h"
#include "tools/orvantis-probe/call_table.h"

namespace {
// Makes the finance drawing and popup functions callable by name. Each CallRegister object pairs a
// name with a handler and a usage string; the handler parses its arguments from CallArgs, calls
// the firmware and stores an integer result. The handlers written out here return false before
// touching the firmware when an argument fails to parse or one is left over. Here the array's
// length N is deduced from the argument, so the caller's declaration sets how many integers are
// read.
template <int N>
bool ints(CallArgs& a, int32_t (&out)[N]) {
  for (int32_t& v : out)
    if (!a.i32(v)) return false;
  return a.end();
}

// A call of one integer argument that draws.
template <void (*F)(int)>
bool call_int(CallArgs& a) {
  // An array of one lets the same reader serve here, with its check that nothing follows the
  // number.
  int32_t v[1];
  if (!ints(a, v)) return false;
  F(v[0]);
  // F returns nothing, so 0 is recorded to show that the call ran.
  a.result_int(0);
  return true;
}

// A popup that reads a number through `&N`.
template <int (*F)(int*)>
bool call_read(CallArgs& a) {
  int32_t* out;
  // The handler gets a pointer to the caller's number, which serves as both input and output.
  if (!a.inout_i32(out) || !a.end()) return false;
  // F takes an int pointer, so it works on a local copy, which goes back to the caller's slot once
  // F has returned.
  int value = *out;
  a.result_int(F(&value));
  *out = value;
  return true;
}

// The template parameter of call_int needs a function of exactly the type void(int), which this
// wrapper supplies.
void draw_title(int message) { fina_draw_title(message); }

CallRegister r_ensure("fina_mem_ensure", call_number<fina_mem_ensure>, "");
CallRegister r_title("fina_draw_title", call_int<draw_title>, "MESSAGE");
CallRegister r_title_amort("fina_draw_title_amortization", call_plain<fina_draw_title_amortization>, "");
CallRegister r_title_bond("fina_draw_title_bond", call_plain<fina_draw_title_bond>, "");
CallRegister r_title_days("fina_draw_title_days", call_plain<fina_draw_title_days>, "");
CallRegister r_title_depr("fina_draw_title_depreciation", call_plain<fina_draw_title_depreciation>, "");
CallRegister r_row(
    "fina_draw_row",
    [](CallArgs& a) {
      int32_t row, selected, message;
      char* value;
      // The arguments are consumed from left to right, in the order of the usage string. The text
      // between the numbers is why ints() can't be used here.
      if (!a.i32(row) || !a.text(value) || !a.i32(selected) || !a.i32(message) || !a.end()) return false;
      fina_draw_row(row, value, selected, message);
      a.result_int(0);
      return true;
    },
    "ROW TEXT|null SELECTED-ROW MESSAGE");
CallRegister r_clear("fina_clear_rows", call_int<fina_clear_rows>, "ROW");
CallRegister r_simple("fina_screen_simple", call_plain<fina_screen_simple>, "");
CallRegister r_cash("fina_screen_cash", call_plain<fina_screen_cash>, "");
CallRegister r_conversion("fina_screen_conversion", call_plain<fina_screen_conversion>, "");
CallRegister r_cost("fina_screen_cost", call_plain<fina_screen_cost>, "");
CallRegister r_days("fina_screen_days", call_int<fina_screen_days>, "SELECTED-ROW");
CallRegister r_depr("fina_screen_depreciation", call_int<fina_screen_depreciation>, "SELECTED-ROW");
CallRegister r_bond("fina_screen_bond", call_plain<fina_screen_bond>, "");
CallRegister r_icons("fina_set_status_icons", call_int<fina_set_status_icons>, "MODE");
CallRegister r_date(
    "fina_draw_date",
    [](CallArgs& a) {
      // Six elements make ints() demand exactly six numbers; they are passed on in the order of
      // the usage string.
      int32_t v[6];
      if (!ints(a, v)) return false;
      fina_draw_date(v[0], v[1], v[2], v[3], v[4], v[5]);
      a.result_int(0);
      return true;
    },
    "ROW YEAR MONTH DAY X HIGHLIGHTED");
CallRegister r_depr_header("fina_draw_depr_header", call_int<fina_draw_depr_header>, "METHOD");
CallRegister r_picture("fina_draw_picture", call_number<fina_draw_picture>, "");
// This and the entries below take a number by reference: the result is the function's return
// value, and the number it leaves behind is written back.
CallRegister r_list("fina_list_popup", call_read<fina_list_popup>, "&LIST");
CallRegister r_day("fina_day_popup", call_read<fina_day_popup>, "&DAY");
CallRegister r_year("fina_year_popup", call_read<fina_year_popup>, "&YEAR");
CallRegister r_read_year("fina_read_year", call_read<fina_read_year>, "&YEAR");
CallRegister r_month("fina_edit_month", call_read<fina_edit_month>, "&MONTH");
}  // namespace
