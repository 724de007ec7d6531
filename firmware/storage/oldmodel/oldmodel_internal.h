#pragma once
// What the fix and the upgrade of old items share: which item is which, and
// the fixed places in graph and Dyna memories.
#include <cstdint>
#include <cstring>

enum class OldItem { Other, GraphMemory, DynaMemory, GraphFunction, StatResult, ViewWindow, Program, StatConditions };

constexpr uint32_t kOldWindowSize = 132;
constexpr uint32_t kOldDynaWindowAt = 732;
constexpr uint32_t kOldDynaHeadersAt = 864;

inline OldItem old_item_class(uint8_t kind, const char* folder, const char* name) {
  auto is = [](const char* a, const char* b) { return std::strcmp(a, b) == 0; };
  if (kind == 254 && is(folder, "@GRAPH") && std::strncmp(name, "GMEM", 4) == 0) return OldItem::GraphMemory;
  if (kind == 254 && is(folder, "@DYNA") && is(name, "D_MEM")) return OldItem::DynaMemory;
  if (kind == 254 && is(folder, "@STAT") && is(name, "G_CNDEX")) return OldItem::StatConditions;
  if (kind == 2) return OldItem::GraphFunction;
  if (kind == 5 && is(name, "STATV0")) return OldItem::StatResult;
  if (kind == 5 && is(folder, "main") && (is(name, "VWIN") || is(name, "VWINR") || std::strncmp(name, "VMEM", 4) == 0))
    return OldItem::ViewWindow;
  if (kind == 1 && is(folder, "system")) return OldItem::Program;
  return OldItem::Other;
}

// A graph memory's byte 3 is the split-screen setting: 0 keeps a second view
// window, so what follows the windows starts at 284, else at 152.
inline uint32_t old_gmem_headers_at(const uint8_t* bytes) { return bytes[3] == 0 ? 284 : 152; }
