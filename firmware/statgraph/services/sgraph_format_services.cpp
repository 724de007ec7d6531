/*
 * Two value-to-text calls go through one stored table of function pointers; the output is emptied
 * before the pointer is tested, so a missing formatter leaves a terminated string.
 */
#include "firmware/statgraph/services/sgraph_format_services.h"

namespace {
SgraphFormatServices g_format{};
}  // namespace

void sgraph_install_format_services(const SgraphFormatServices& services) { g_format = services; }

void sgraph_format_cell(const CalcValue* value, char* out) {
  out[0] = 0;
  if (g_format.cell) g_format.cell(value, out);
}

void sgraph_format_13(const CalcValue* value, char* out) {
  out[0] = 0;
  if (g_format.value_13) g_format.value_13(value, out);
}
