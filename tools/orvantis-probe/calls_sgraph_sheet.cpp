// Calls of the statistical graphs' cell colouring for the probe's call
// table (firmware/statapp/sgraph_sheet): `sgraph_sheet_paint` and its Auto
// form print their code and the pending-save flags; the start-up list has
// filled the condition store.
#include <string>

#include "firmware/statapp/sgraph_shared/sgraph_screen_shared.h"
#include "firmware/statapp/sgraph_sheet/sgraph_sheet_paint.h"
#include "tools/orvantis-probe/call_table.h"

namespace {
std::string flags(int code) {
  return std::to_string(code) + " conditions=" + std::to_string(g_sgraph_pending_conditions) +
         " cells=" + std::to_string(g_sgraph_pending_cells);
}

// COLUMN ROW COLUMN ROW, then the colour or the selector.
template <int (*Paint)(int, int, int, int, uint8_t)>
bool paint(CallArgs& a) {
  int32_t c1, r1, c2, r2, value;
  if (!a.i32(c1) || !a.i32(r1) || !a.i32(c2) || !a.i32(r2) || !a.i32(value) || !a.end()) return false;
  a.result(flags(Paint(c1, r1, c2, r2, static_cast<uint8_t>(value))));
  return true;
}
int paint_auto(int c1, int r1, int c2, int r2, uint8_t selector) {
  return sgraph_sheet_paint_auto(c1, r1, c2, r2, selector);
}

CallRegister r_paint("sgraph_sheet_paint", paint<sgraph_sheet_paint>, "COLUMN ROW COLUMN ROW COLOUR");
CallRegister r_paint_auto("sgraph_sheet_paint_auto", paint<paint_auto>, "COLUMN ROW COLUMN ROW SELECTOR");
CallRegister r_flush("sgraph_flush_sheet_saves", call_number<sgraph_flush_sheet_saves>, "");
}  // namespace
