/*
 * Finds a family's kind by a linear search in which the first match wins.
 */
#include "firmware/menu_families/menu_table_data.h"

const MenuTableKind* menu_table_find(int family, int16_t kind) {
  for (int i = 0; i < g_menu_table_kind_count; ++i)
    if (g_menu_table_kinds[i].family == family && g_menu_table_kinds[i].kind == kind) return &g_menu_table_kinds[i];
  return nullptr;
}
