/*
 * List statistics and graph screen calls pass through one replaceable table of function pointers.
 * Where a result is expected and the entry is missing, the wrapper writes an error value or
 * returns an undefined outcome, so stale output is not taken for a result. Screen calls also take
 * this path for a null screen.
 */
#include "firmware/statgraph/services/sgraph_services.h"

namespace {
SgraphServices g_services{};
constexpr uint8_t kNoService = 4;
}  // namespace

void sgraph_install_services(const SgraphServices& services) { g_services = services; }

int sgraph_svc_one_var(const CalcValue* list, const CalcValue* freq, CalcValue* out) {
  if (g_services.one_var) return g_services.one_var(list, freq, out);
  // The comma joins both steps into the loop body: each of the six outputs is cleared, then given
  // the error.
  for (int k = 0; k < kOneVarValues; ++k) out[k] = CalcValue{}, val_set_error(out[k].b, kNoService);
  return 0;
}

void sgraph_svc_median(const CalcValue* list, const CalcValue* freq, CalcValue* out) {
  if (g_services.median) return g_services.median(list, freq, out);
  *out = CalcValue{};
  val_set_error(out->b, kNoService);
}

void sgraph_svc_refresh(GraphScreen* screen) {
  if (g_services.refresh && screen) g_services.refresh(screen);
}

void sgraph_svc_set_flags(GraphScreen* screen, uint32_t bits) {
  if (g_services.set_flags && screen) g_services.set_flags(screen, bits);
}

void sgraph_svc_col_to_x(GraphScreen* screen, int32_t column, BcdReal* x) {
  if (g_services.col_to_x && screen) return g_services.col_to_x(screen, column, x);
  val_set_error(x->bytes, kNoService);
}

uint16_t sgraph_svc_y_to_row(GraphScreen* screen, const BcdReal* y, int32_t* row) {
  if (g_services.y_to_row && screen) return g_services.y_to_row(screen, y, row);
  // *row stays unwritten here.
  return kRowUndefined;
}
