#pragma once
// What the fix and the upgrade of old items share: which item is which, and
// the fixed places in graph and Dyna memories.
#include <cstdint>

#include "firmware/screen/calcstring/calc_string.h"

enum class OldItem { Other, GraphMemory, DynaMemory, GraphFunction, StatResult, ViewWindow, Program, StatConditions };

constexpr uint32_t kOldWindowSize = 132;
constexpr uint32_t kOldDynaWindowAt = 732;
constexpr uint32_t kOldDynaHeadersAt = 864;

// Folder and item names come from a file and may hold two-byte characters;
// each is compared with a fixed name up to the first difference.
inline OldItem old_item_class(uint8_t kind, const char* folder, const char* name) {
  auto is = [](const char* a, const char* b) { return str_compare_n(str_length(b) + 1, a, b) == 0; };
  if (kind == 254 && is(folder, "@GRAPH") && str_compare_n(4, name, "GMEM") == 0) return OldItem::GraphMemory;
  if (kind == 254 && is(folder, "@DYNA") && is(name, "D_MEM")) return OldItem::DynaMemory;
  if (kind == 254 && is(folder, "@STAT") && is(name, "G_CNDEX")) return OldItem::StatConditions;
  if (kind == 2) return OldItem::GraphFunction;
  if (kind == 5 && is(name, "STATV0")) return OldItem::StatResult;
  if (kind == 5 && is(folder, "main") && (is(name, "VWIN") || is(name, "VWINR") || str_compare_n(4, name, "VMEM") == 0))
    return OldItem::ViewWindow;
  if (kind == 1 && is(folder, "system")) return OldItem::Program;
  return OldItem::Other;
}

// A graph memory's byte 3 is the split-screen setting: 0 keeps a second view
// window, so what follows the windows starts at 284, else at 152.
inline uint32_t old_gmem_headers_at(const uint8_t* bytes) { return bytes[3] == 0 ? 284 : 152; }
