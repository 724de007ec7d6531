/*
 * Reads, changes and makes room for the colour bytes held in four named items. Reading and writing
 * both start from the item's table, whose size bounds n and whose defaults stand in while no
 * stored item of that size is found. A write builds the full colour list in a scratch block,
 * changes one byte and stores the item whole, so the other entries keep their colours.
 */
#include "firmware/graph/state/graph_colors.h"

#include <cstring>

#include "firmware/graph/items/graph_item.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/heap.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kGcolor[20] = {1, 4, 2, 5, 0, 1, 4, 2, 5, 0, 1, 4, 2, 5, 0, 1, 4, 2, 5, 0};
constexpr uint8_t kGrecur[3] = {1, 4, 2};
constexpr uint8_t kGconics[48] = {1,   1,   1,   1,   1,   1,   1,   1,   1,                       // 1-9
                                  255, 255, 255, 255, 255, 255, 255,                               // 10-16
                                  1,   1,   1,   1,   1,   1,   1,   1,   1,   1,  1, 1, 1, 1, 1,  // 17-31
                                  255,                                                             // 32
                                  1,   1,   1,   1,   1,   1,                                      // 33-38
                                  255, 255, 255, 255, 255, 255, 255, 255, 255, 255};               // 39-48
constexpr uint8_t kGprogcmd[30] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                   1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
// "GPROGCMD" must stay at index 3, because graph_color_table falls back to kTables[3]. Each size
// must equal the length of its defaults array, as both are indexed up to size - 1.
constexpr GraphColorTable kTables[] = {
    {"GCOLOR", 2, 20, kGcolor},
    {"GRECUR", 2, 3, kGrecur},
    {"GCONICS", 2, 48, kGconics},
    {"GPROGCMD", 255, 30, kGprogcmd},
};
constexpr uint32_t kRoomMargin = 20;
}  // namespace

const GraphColorTable& graph_color_table(const char* item) {
  for (const auto& t : kTables)
    if (item && std::strcmp(t.item, item) == 0) return t;  // ascii: item names
  return kTables[3];
}

uint8_t graph_color_item_default(int n, const char* item, uint8_t kind) {
  const GraphColorTable& t = graph_color_table(item);
  // The n < 1 test is what stops n = 0, which would pass the size test and then read index -1. For
  // "GCOLOR", n = 4 reads default 5 and n = 21 gives 0.
  if (n < 1 || static_cast<uint32_t>(n) > t.size) return 0;
  if (const uint8_t* stored = gitem_data(var_kind_folder(kind), item, t.size)) return stored[n - 1];
  return t.defaults[n - 1];
}

int graph_color_write(int n, uint8_t kind, const char* item, uint8_t colour) {
  const GraphColorTable& t = graph_color_table(item);
  const uint32_t size = t.size;
  const uint8_t* defaults = t.defaults;
  if (n < 1 || static_cast<uint32_t>(n) > size) return ERR_MEMORY;
  auto* scratch = static_cast<uint8_t*>(host_heap_alloc(size));
  if (!scratch) return ERR_MEMORY;
  // The folder follows the caller's kind, not the kind listed in the table, so the two have to
  // agree.
  const char* folder = var_kind_folder(kind);
  const uint8_t* stored = gitem_data(folder, item, size);
  std::memcpy(scratch, stored ? stored : defaults, size);
  scratch[n - 1] = colour;
  const uint8_t type = kind == kVarKindWork ? kGraphTypeWork : kGraphTypeFunction;
  const int code = gitem_store(folder, item, type, scratch, size);
  host_heap_free(scratch);
  return code;
}

int graph_color_item_room(uint32_t flags) {
  const char* item = "GCOLOR";
  if (kern_is_current_app("@RECUR"))
    item = "GRECUR";
  else if (kern_is_current_app("@CONICS"))
    item = "GCONICS";
  else if (kern_is_current_app("@PROG") || (flags & 4))
    item = "GPROGCMD";
  const GraphColorTable& t = graph_color_table(item);
  // An item that already exists needs no free space, whatever its size.
  if (gitem_data(var_kind_folder(t.kind), item, 0)) return 1;
  return mm_free_space() >= gitem_rounded(t.size) + kRoomMargin ? 1 : 0;
}
