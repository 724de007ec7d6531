/*
 * Holds one form shared by all callers; a new note overwrites it, and taking leaves it noted.
 */
#include "firmware/statcalc/regress/fit_centred.h"

#include "firmware/statcalc/regress/fit_noted.h"

namespace {
RegNoted<RegCentred> g_form;
}  // namespace

void reg_centred_clear() { g_form.clear(); }
void reg_centred_note(const RegCentred& form) { g_form.note(form); }
bool reg_centred_noted(RegCentred* form) { return g_form.take(form); }
