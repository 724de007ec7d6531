#pragma once
// The builders of the OPTN, VARS, SHIFT, PRGM, CLIP and ALPHA function-key
// menus. An application passes a context kind; the builder stores it as the
// family's kind and installs that kind's records with fkey_set_menu. Kind 0
// and kinds without a table turn the family off (the empty record at its
// first id); CLIP differs (see fkey_build_clip_menus).
#include <cstdint>

#include "firmware/kernel/fkey_bar/fkey.h"

void fkey_build_optn_menus(int16_t kind);
void fkey_build_vars_menus(int16_t kind);
void fkey_build_shift_menus(int16_t kind);
void fkey_build_prgm_menus(int16_t kind);
// Kind 0 installs nothing; kinds 1 and 2 their record at 288; any other kind
// installs 288 as the last kind-1 or kind-2 build left it.
void fkey_build_clip_menus(int16_t kind);
// Any kind but 0 installs the one ALPHA menu.
void fkey_build_alpha_menus(int16_t kind);

// Fills the SHIFT work records (ids 246 upward) for a kind and returns how
// many it filled (0 for kind 0 and kinds without a table).
constexpr int kShiftWorkRecords = 21;
int fkey_fill_shift_menus(int16_t kind);
extern FkeyMenu g_fkey_shift_work[kShiftWorkRecords];

// Puts these builders into the function-key menus' family table.
void menus_install();
