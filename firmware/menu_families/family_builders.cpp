// The six family builders over the generated tables.
#include <cstring>

#include "firmware/kernel/kern_state.h"
#include "firmware/menu_families/menu_table_data.h"
#include "firmware/menu_families/menus.h"
#include "host/core/host_settings.h"
#include "registry/key_codes.h"
#include "registry/label_ids.h"

// A fill overwrites from the front, so records beyond its count keep what an earlier, longer kind
// put there.
FkeyMenu g_fkey_shift_work[kShiftWorkRecords];

namespace {
// The static records each builder overwrites and installs, by id.
FkeyMenu g_optn[FKEY_OPTN_LAST - FKEY_OPTN_FIRST + 1];
FkeyMenu g_vars[FKEY_VARS_LAST - FKEY_VARS_FIRST + 1];
FkeyMenu g_prgm[FKEY_PRGM_LAST - FKEY_PRGM_FIRST + 1];
FkeyMenu g_clip[FKEY_CLIP_LAST - FKEY_CLIP_FIRST + 1];
FkeyMenu g_alpha[FKEY_ALPHA_LAST - FKEY_ALPHA_FIRST + 1];

// A record as the current settings build it: places of the unit-conversion
// feature stay empty while it is off; in examination mode PICTURE opens no
// menu but delivers its control code.
void build_record(const MenuTableRecord& r, FkeyMenu& out) {
  // The generated tables are const, so the changes for the current settings are made in this copy;
  // every build starts again from the table.
  out = r.menu;
  const bool exam = host_exam_state.load() == EXAM_ON;
  const bool units = kern_exam_masked_flag() != 0;
  for (int p = 0; p < 6; ++p) {
    FkeyEntry& e = out.entry[p];
    // With feature_places 0x05 and the feature off, places 0 and 2 are emptied and the other four
    // stay.
    if ((r.feature_places & (1u << p)) && !units) e = FkeyEntry{0, 0, 0};
    // Only a PICTURE entry that opens a submenu is replaced; one with another action is left as
    // the table has it.
    if (exam && e.label == LABEL_PICTURE && e.action == FKEY_SUBMENU)
      e = FkeyEntry{LABEL_PICTURE, FKEY_CTRL, KEY_EXAM_LOCKED};
  }
}

// Builds and installs a listed kind into `records` (indexed from `first`);
// returns false for a kind without a table.
bool build_listed(int family, int16_t kind, FkeyMenu* records, int32_t first, int32_t last) {
  const MenuTableKind* k = kind ? menu_table_find(family, kind) : nullptr;
  if (!k) return false;
  for (int i = 0; i < k->count; ++i) {
    const MenuTableRecord& r = g_menu_table_records[k->first + i];
    // The record's id is its index into the array, so this test also keeps the write within
    // bounds; an id outside the range is skipped without failing the build.
    if (r.id < first || r.id > last) continue;
    build_record(r, records[r.id - first]);
    fkey_set_menu(r.id, &records[r.id - first]);
  }
  return true;
}

void build_family(int family, int16_t kind, FkeyMenu* records, int32_t first, int32_t last) {
  // The kind is stored even when it has no table. In that case only the family's first id is
  // emptied, and the other ids are not touched.
  g_fkey_family_kind[family] = kind;
  if (!build_listed(family, kind, records, first, last)) fkey_set_menu(first, nullptr);
}
}  // namespace

void fkey_build_optn_menus(int16_t kind) { build_family(FAM_OPTN, kind, g_optn, FKEY_OPTN_FIRST, FKEY_OPTN_LAST); }
void fkey_build_vars_menus(int16_t kind) { build_family(FAM_VARS, kind, g_vars, FKEY_VARS_FIRST, FKEY_VARS_LAST); }
void fkey_build_prgm_menus(int16_t kind) { build_family(FAM_PRGM, kind, g_prgm, FKEY_PRGM_FIRST, FKEY_PRGM_LAST); }

void fkey_build_alpha_menus(int16_t kind) {
  g_fkey_family_kind[FAM_ALPHA] = kind;
  // Kind 1 is looked up whatever nonzero kind was passed, while the family's stored kind remains
  // the one the caller gave.
  if (kind == 0 || !build_listed(FAM_ALPHA, 1, g_alpha, FKEY_ALPHA_FIRST, FKEY_ALPHA_LAST))
    fkey_set_menu(FKEY_ALPHA_FIRST, nullptr);
}

void fkey_build_clip_menus(int16_t kind) {
  g_fkey_family_kind[FAM_CLIP] = kind;
  if (kind == 0) return;
  if (kind == 1 || kind == 2) {
    build_listed(FAM_CLIP, kind, g_clip, FKEY_CLIP_FIRST, FKEY_CLIP_LAST);
    return;
  }
  // Before any build of kind 1 or 2 this is still the zero-initialised static record.
  fkey_set_menu(FKEY_CLIP_FIRST, &g_clip[0]);
}

int fkey_fill_shift_menus(int16_t kind) {
  const MenuTableKind* k = kind ? menu_table_find(FAM_SHIFT, kind) : nullptr;
  if (!k) return 0;
  int n = 0;
  // Records are packed in table order and their own ids are not used; the count stops at 21 even
  // if the table lists more.
  for (int i = 0; i < k->count && n < kShiftWorkRecords; ++i)
    build_record(g_menu_table_records[k->first + i], g_fkey_shift_work[n++]);
  return n;
}

void fkey_build_shift_menus(int16_t kind) {
  g_fkey_family_kind[FAM_SHIFT] = kind;
  int n = fkey_fill_shift_menus(kind);
  if (n == 0) {
    fkey_set_menu(FKEY_SHIFT_FIRST, nullptr);
    return;
  }
  // The id follows from the position: record 0 goes to the first SHIFT id, record 3 to the first
  // plus 3. The order of the table therefore decides which id a menu gets.
  for (int i = 0; i < n; ++i) fkey_set_menu(FKEY_SHIFT_FIRST + i, &g_fkey_shift_work[i]);
}

// Until this has run, the family table does not lead to these builders; each must stand under the
// family whose kind it stores.
void menus_install() {
  g_fkey_family_builders[FAM_OPTN] = fkey_build_optn_menus;
  g_fkey_family_builders[FAM_VARS] = fkey_build_vars_menus;
  g_fkey_family_builders[FAM_SHIFT] = fkey_build_shift_menus;
  g_fkey_family_builders[FAM_PRGM] = fkey_build_prgm_menus;
  g_fkey_family_builders[FAM_CLIP] = fkey_build_clip_menus;
  g_fkey_family_builders[FAM_ALPHA] = fkey_build_alpha_menus;
}
