#include "firmware/statcalc/regress/fit_sse.h"

namespace {
BcdExt g_sse{};
bool g_noted = false;
}  // namespace

void reg_sse_clear() { g_noted = false; }

void reg_sse_note(const BcdExt& sse) { g_sse = sse, g_noted = true; }

bool reg_sse_noted(BcdExt* sse) {
  if (g_noted) *sse = g_sse;
  return g_noted;
}
