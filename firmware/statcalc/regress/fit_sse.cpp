/*
 * One shared slot keeps the latest sum, and reading it does not use it up.
 */
#include "firmware/statcalc/regress/fit_sse.h"

#include "firmware/statcalc/regress/fit_noted.h"

namespace {
RegNoted<BcdExt> g_sse;
}  // namespace

void reg_sse_clear() { g_sse.clear(); }
void reg_sse_note(const BcdExt& sse) { g_sse.note(sse); }
bool reg_sse_noted(BcdExt* sse) { return g_sse.take(sse); }
