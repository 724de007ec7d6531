#pragma once
// The expanded menu tables of the OPTN, VARS, SHIFT, PRGM, CLIP and ALPHA
// families, generated at build time from tools/menu-tables/menu_tables.txt.
#include <cstdint>

#include "firmware/kernel/fkey_bar/fkey.h"

struct MenuTableRecord {
  int16_t id;
  uint8_t feature_places;  // bit n: place n exists only while unit conversion is on
  FkeyMenu menu;
};
struct MenuTableKind {
  int family;  // FkeyFamily
  int16_t kind;
  int first;  // index into g_menu_table_records
  int count;  // records; each carries its own id
};

extern const MenuTableRecord g_menu_table_records[];
extern const MenuTableKind g_menu_table_kinds[];
extern const int g_menu_table_kind_count;

// The table of a family's kind, or null when the kind is not listed.
const MenuTableKind* menu_table_find(int family, int16_t kind);
