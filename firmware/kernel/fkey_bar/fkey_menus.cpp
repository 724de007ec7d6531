// Menu records by id, the families' state and the lock mask.
#include <cstring>

#include "firmware/kernel/fkey_bar/fkey.h"
#include "firmware/kernel/fkey_bar/fkey_internal.h"

// Maps a menu id to its record through one pointer table per id range, and keeps the kind of each
// family, the disable word and the lock mask. Lookups and stores go through range_of, which also
// tells the family of an id. The tables hold pointers, not copies, so a record must outlive its
// place in them. Family records come from replaceable builders, which fkey_set_contexts runs with
// the wanted kinds.
const FkeyMenu* g_fkey_app_menus[FKEY_APP_LAST - FKEY_APP_FIRST + 1];

namespace {
// Each id range keeps its own table of record pointers (null = not set).
const FkeyMenu** const g_app_menus = g_fkey_app_menus;
const FkeyMenu* g_optn_menus[FKEY_OPTN_LAST - FKEY_OPTN_FIRST + 1];
const FkeyMenu* g_vars_menus[FKEY_VARS_LAST - FKEY_VARS_FIRST + 1];
const FkeyMenu* g_shift_menus[FKEY_SHIFT_LAST - FKEY_SHIFT_FIRST + 1];
const FkeyMenu* g_prgm_menus[FKEY_PRGM_LAST - FKEY_PRGM_FIRST + 1];
const FkeyMenu* g_clip_menus[FKEY_CLIP_LAST - FKEY_CLIP_FIRST + 1];
const FkeyMenu* g_alpha_menus[FKEY_ALPHA_LAST - FKEY_ALPHA_FIRST + 1];

struct Range {
  int32_t first, last;
  const FkeyMenu** table;
  int family;
};
// Both ends are inclusive and the ranges meet without gaps, 128 being the last application id and
// 129 the first OPTN id. Family -1 marks application menus.
const Range kRanges[] = {
    {FKEY_APP_FIRST, FKEY_APP_LAST, g_app_menus, -1},
    {FKEY_OPTN_FIRST, FKEY_OPTN_LAST, g_optn_menus, FAM_OPTN},
    {FKEY_VARS_FIRST, FKEY_VARS_LAST, g_vars_menus, FAM_VARS},
    {FKEY_SHIFT_FIRST, FKEY_SHIFT_LAST, g_shift_menus, FAM_SHIFT},
    {FKEY_PRGM_FIRST, FKEY_PRGM_LAST, g_prgm_menus, FAM_PRGM},
    {FKEY_CLIP_FIRST, FKEY_CLIP_LAST, g_clip_menus, FAM_CLIP},
    {FKEY_ALPHA_FIRST, FKEY_ALPHA_LAST, g_alpha_menus, FAM_ALPHA},
};

const Range* range_of(int32_t id) {
  for (const Range& r : kRanges)
    if (id >= r.first && id <= r.last) return &r;
  return nullptr;
}

// A family with no builder installed (the menu families install theirs at
// start) is empty: kind 0, no menus.
void build_empty_family(int family) { g_fkey_family_kind[family] = 0; }
// These defaults ignore the requested kind and set 0, so fkey_family_has_entries answers 0 for the
// family whatever its table still holds.
void build_prgm(int16_t) { build_empty_family(FAM_PRGM); }
void build_vars(int16_t) { build_empty_family(FAM_VARS); }
void build_optn(int16_t) { build_empty_family(FAM_OPTN); }
void build_alpha(int16_t) { build_empty_family(FAM_ALPHA); }
void build_shift(int16_t) { build_empty_family(FAM_SHIFT); }
void build_clip(int16_t) { build_empty_family(FAM_CLIP); }
}  // namespace

uint16_t g_fkey_lock_mask = 0;
namespace {
uint16_t& g_lock_mask = g_fkey_lock_mask;
}  // namespace

// The end action in the first entry makes fkey_get_menu report no menu, although fkey_menu_record
// returns a non-null pointer for it.
const FkeyMenu kFkeyEmptyMenu = {{{0, FKEY_END, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}};

// Indexed by FkeyFamily, so the order must follow that enum and not the order of the id ranges.
FkeyFamilyBuilder g_fkey_family_builders[FAM_COUNT] = {build_prgm, build_vars, build_optn,
                                                       build_alpha, build_shift, build_clip};
uint16_t g_fkey_family_disable = 0;
int16_t g_fkey_family_kind[FAM_COUNT] = {};
int32_t g_fkey_published[6] = {};
int32_t g_fkey_last_label = 0;
const uint8_t* g_fkey_user_labels[16] = {};

void fkey_put_record(int32_t id, const FkeyMenu* record) {
  const Range* r = range_of(id);
  // Id 130 lands in place 1 of the OPTN table; an id outside all ranges is ignored.
  if (r) r->table[id - r->first] = record;
}

// Null installs the empty menu here; only fkey_put_record can make a family id unset again.
void fkey_set_menu(int32_t id, const FkeyMenu* record) { fkey_put_record(id, record ? record : &kFkeyEmptyMenu); }

const FkeyMenu* fkey_menu_record(int32_t id) {
  const Range* r = range_of(id);
  return r ? r->table[id - r->first] : nullptr;
}

uint32_t fkey_get_menu(int32_t id, FkeyMenu* out) {
  const FkeyMenu* m = fkey_menu_record(id);
  if (!m || m->entry[0].action == FKEY_END) return 0;
  // A null `out` turns the call into a plain test for entries.
  if (out) std::memcpy(out, m, sizeof *m);
  return 1;
}

void fkey_save_menus(int32_t first, int32_t last, const FkeyMenu** array) {
  if (!array) return;
  // Places count from `first`, and ids beyond the application range leave theirs untouched: 120 to
  // 130 fills places 0 to 8 and skips 9 and 10. Restoring needs the same `first` to match them up.
  for (int32_t id = first; id <= last; ++id)
    if (id >= FKEY_APP_FIRST && id <= FKEY_APP_LAST) array[id - first] = g_app_menus[id];
}

void fkey_restore_menus(int32_t first, int32_t last, const FkeyMenu* const* array) {
  if (!array) return;
  for (int32_t id = first; id <= last; ++id)
    if (id >= FKEY_APP_FIRST && id <= FKEY_APP_LAST) g_app_menus[id] = array[id - first];
}

int fkey_family_of(int32_t id) {
  const Range* r = range_of(id);
  return r ? r->family : -1;
}

uint32_t fkey_family_has_entries(int family, int32_t id) {
  if (family < 0 || family >= FAM_COUNT || g_fkey_family_kind[family] == 0) return 0;
  return fkey_get_menu(id, nullptr);
}

void fkey_get_contexts(int16_t* kinds) {
  if (!kinds) return;
  for (int f = 0; f < FAM_COUNT; ++f) kinds[f] = g_fkey_family_kind[f];
}

void fkey_set_contexts(const int16_t* kinds) {
  if (!kinds) return;
  // The kind that ends up recorded is the builder's choice, which is why fkey_keep_restore writes
  // the kinds again afterwards.
  for (int f = 0; f < FAM_COUNT; ++f) g_fkey_family_builders[f](kinds[f]);
}

void fkey_clear_app_menus() {
  for (auto& m : g_fkey_app_menus) m = nullptr;
}

void fkey_lock_set(uint16_t bits) { g_lock_mask |= bits; }
void fkey_lock_clear(uint16_t bits) { g_lock_mask &= static_cast<uint16_t>(~bits); }
void fkey_lock_reset() { g_lock_mask = 0; }
uint16_t fkey_lock_get() { return g_lock_mask; }
uint32_t fkey_lock_any() { return g_lock_mask != 0 ? 1 : 0; }
