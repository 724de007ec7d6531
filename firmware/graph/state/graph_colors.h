#pragma once
// The colour items: one `Palette` colour byte per function (255 none) in
// "GCOLOR" (graph functions), "GRECUR" (Recursion formulas), "GCONICS"
// (Conics forms) of "main" and "GPROGCMD" (program graphs) of "@APLWORK".
#include <cstdint>

struct GraphColorTable {
  const char* item;
  uint8_t kind;   // variable kind: 2 "main", 255 "@APLWORK"
  uint32_t size;  // colour bytes
  const uint8_t* defaults;
};
// The table of an item name; any other name takes the "GPROGCMD" table.
const GraphColorTable& graph_color_table(const char* item);

// Byte n (1-based) of the colour item, or of its default table when the
// item is missing (or of another size); 0 for an n outside the table.
uint8_t graph_color_item_default(int n, const char* item, uint8_t kind);
// Sets byte n of the item (made from its table's defaults when missing) to
// `colour`. 0, or 4 when the scratch block or the item cannot be had or n
// lies outside 1..size of the table.
int graph_color_write(int n, uint8_t kind, const char* item, uint8_t colour);
// 1 when the colour item of the running application exists or there is
// room to make it (its size + 20 free bytes); bit 2 of flags picks "GPROGCMD".
int graph_color_item_room(uint32_t flags);
