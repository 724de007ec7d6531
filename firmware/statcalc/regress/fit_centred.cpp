#include "firmware/statcalc/regress/fit_centred.h"

namespace {
RegCentred g_form{};
bool g_noted = false;
}  // namespace

void reg_centred_clear() { g_noted = false; }

void reg_centred_note(const RegCentred& form) { g_form = form, g_noted = true; }

bool reg_centred_noted(RegCentred* form) {
  if (g_noted) *form = g_form;
  return g_noted;
}
