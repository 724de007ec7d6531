// The menu records and handler tables, and finding a handler in them.
#include "firmware/geometry/ui/menus/geo_menus.h"

#include <cstring>

#include "firmware/geometry/ui/menus/geo_menu_handlers.h"

#include "firmware/geometry/ui/menus/geo_menu_tables.inc"

const GeoMenuRecord* geo_menu_find(uint32_t title) {
  for (const GeoMenuRecord& m : kGeoMenus)
    if (m.title == title) return &m;
  return nullptr;
}

const GeoMenuHandlerTable* geo_menu_handler_table(uint32_t title) {
  // Zero marks an unused title slot, so without this check title 0 would match a table that serves
  // just one menu.
  if (!title) return nullptr;
  for (const GeoMenuHandlerTable& t : kGeoMenuHandlerTables)
    if (t.titles[0] == title || t.titles[1] == title) return &t;
  return nullptr;
}

GeoMenuOp geo_menu_handler(uint32_t title, uint32_t command) {
  const GeoMenuHandlerTable* t = geo_menu_handler_table(title);
  // With no table the condition fails at once, so an unserved title and an unknown command both
  // give null.
  for (uint32_t i = 0; t && i < t->count; ++i)
    if (t->first[i].command == command) return t->first[i].op;
  return nullptr;
}

GeoMenuOp geo_handler_by_name(const char* name) {
  // Testing name in the condition keeps a null from reaching strcmp.
  for (int32_t i = 0; name && i < kGeoHandlerNameCount; ++i)
    if (std::strcmp(kGeoHandlerNames[i].name, name) == 0) return kGeoHandlerNames[i].op;  // ascii: handler names
  return nullptr;
}

// The reverse search, by function address; the first entry holding op gives the name.
const char* geo_handler_name(GeoMenuOp op) {
  for (int32_t i = 0; op && i < kGeoHandlerNameCount; ++i)
    if (kGeoHandlerNames[i].op == op) return kGeoHandlerNames[i].name;
  return nullptr;
}
