#pragma once
// The Geometry application's function-key menus and the tables that bind
// their command numbers to handlers, as constant records. The tables are
// written from tools/geometry/menus.tsv (geo_menu_tables.inc); the key loop
// that shows the menus reads them.
#include <cstdint>

// One item: its Geometry message, the tool mode it starts (0: it runs a
// command instead) and its command number.
struct GeoMenuItem {
  uint32_t message;
  uint16_t tool_mode;
  uint16_t command;
};

struct GeoMenuRecord {
  uint32_t title;  // Geometry message
  const GeoMenuItem* items;
  uint32_t count;
  uint32_t group;
};

// A handler runs a command; it always answers 1.
using GeoMenuOp = int32_t (*)();
struct GeoMenuHandler {
  GeoMenuOp op;
  uint32_t command;
};

// One handler table: a run of `count` records serving the menus whose
// titles it names (0: none).
struct GeoMenuHandlerTable {
  const GeoMenuHandler* first;
  uint32_t count;
  uint32_t titles[2];
};

constexpr int kGeoMenuCount = 10;
constexpr int kGeoHandlerTableCount = 4;
// In stored order: File, View, Edit, Animate, Draw, Draw Spec, Construct,
// Transform, Option, Properties (Option and Properties share one item run).
extern const GeoMenuRecord kGeoMenus[kGeoMenuCount];
// Animate, Construct, Transform, Option and Properties.
extern const GeoMenuHandlerTable kGeoMenuHandlerTables[kGeoHandlerTableCount];

// The handlers by their names, each once, for tools that name them.
struct GeoHandlerName {
  const char* name;
  GeoMenuOp op;
};
extern const GeoHandlerName kGeoHandlerNames[];
extern const int32_t kGeoHandlerNameCount;

// The menu with the title message; null for none.
const GeoMenuRecord* geo_menu_find(uint32_t title);
// The handler table serving the menu titled `title`; null for none.
const GeoMenuHandlerTable* geo_menu_handler_table(uint32_t title);
// The handler of a command of the menu titled `title`; null when the
// command has none.
GeoMenuOp geo_menu_handler(uint32_t title, uint32_t command);
// A handler by name, and the name of a handler; null for none.
GeoMenuOp geo_handler_by_name(const char* name);
const char* geo_handler_name(GeoMenuOp op);
