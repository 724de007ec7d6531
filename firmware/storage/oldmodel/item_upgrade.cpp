// Completing stored items of earlier models: view windows recomputed for
// this graph area, graph and Dyna memories given default colours and an
// empty background path, extended stat-graph records given this model's
// defaults, programs' Text coordinates scaled.
#include <cstring>
#include <vector>

#include "firmware/storage/graphcond/graphcond.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/oldmodel/oldmodel.h"
#include "firmware/storage/oldmodel/oldmodel_internal.h"
#include "firmware/storage/vars/vars.h"

namespace {
// Brings a stored item of an earlier model up to this model's layout. mem_item_upgrade classifies
// the item and hands programs to prog_import_scale; the kinds with windows or stat-graph records
// are loaded into a copy, checked for length, changed there and written back. Graph and Dyna
// memories then also grow through two insertions in complete_memory. Nothing marks an item as
// done, so each may pass through only once: a second run would insert colours and path again.
constexpr uint32_t kBackgroundPathSize = 532;

struct Stored {
  const char* folder;
  const char* name;
  std::vector<uint8_t> bytes;
};

bool load(Stored& item) {
  MmItemInfo info;
  if (mm_find_item(item.folder, item.name, &info) != MM_OK) return false;
  item.bytes.assign(mm_area() + info.data, mm_area() + info.data + info.size);
  return true;
}
bool save(const Stored& item) {
  return mm_overwrite_bytes(item.folder, item.name, 0, static_cast<uint32_t>(item.bytes.size()), item.bytes.data()) ==
         MM_OK;
}

// Recomputes the view windows at `windows`, then inserts the 20 default
// colours at `colours_at` and appends an empty background path.
int complete_memory(Stored& item, std::initializer_list<uint32_t> windows, uint32_t colours_at) {
  for (uint32_t at : windows) sfile_view_window_steps(item.bytes.data() + at);
  // The windows must be written back before the insertions, because this copy has the old layout
  // and would overwrite the inserted colours.
  if (!save(item)) return 0;
  uint8_t colours[20];
  static const uint8_t cycle[5] = {1, 4, 2, 5, 0};
  for (int k = 0; k < 20; ++k) colours[k] = cycle[k % 5];
  if (var_insert_named_bytes(item.folder, item.name, colours_at, 20, colours) != VAR_OK) return 0;
  std::vector<uint8_t> path(kBackgroundPathSize, 0);
  // The 20 colours have already moved the end. An item of 1000 bytes gets its path at 1020 and
  // ends up 1552 bytes long.
  uint32_t end = static_cast<uint32_t>(item.bytes.size()) + 20;
  return var_insert_named_bytes(item.folder, item.name, end, kBackgroundPathSize, path.data()) == VAR_OK;
}
}  // namespace

int mem_item_upgrade(uint8_t kind, const char* folder, const char* name) {
  if (!folder || !name) return 0;
  OldItem what = old_item_class(kind, folder, name);
  if (what == OldItem::Program) return prog_import_scale(folder, name);
  // The remaining kinds need no completion, so being present is enough for 1.
  if (what != OldItem::ViewWindow && what != OldItem::GraphMemory && what != OldItem::DynaMemory &&
      what != OldItem::StatConditions)
    return mm_find_item(folder, name, nullptr) == MM_OK ? 1 : 0;
  Stored item{folder, name, {}};
  if (!load(item)) return 0;
  uint32_t size = static_cast<uint32_t>(item.bytes.size());
  switch (what) {
    case OldItem::ViewWindow:
      if (size < kOldWindowSize) return 0;
      sfile_view_window_steps(item.bytes.data());
      return save(item) ? 1 : 0;
    case OldItem::GraphMemory: {
      if (size < 4) return 0;
      uint32_t at = old_gmem_headers_at(item.bytes.data());
      if (size < at) return 0;
      // Headers at 284 mean two windows of 132 bytes, at 20 and 152; otherwise the single window
      // at 20 ends at 152, where the colours go.
      if (at == 284) return complete_memory(item, {20, 152}, at);
      return complete_memory(item, {20}, at);
    }
    case OldItem::DynaMemory:
      if (size < kOldDynaHeadersAt) return 0;
      return complete_memory(item, {kOldDynaWindowAt}, kOldDynaHeadersAt);
    default: {  // the extended stat-graph conditions
      uint8_t defaults[kGcndexRecordsSize];
      var_gcndex_default_records(defaults);
      if (size < 24 + 5 * 84) return 0;
      for (int r = 0; r < 5; ++r) {
        uint8_t* rec = item.bytes.data() + 24 + 84 * r;
        // All five records take bytes 16 to 29 from the first default record.
        std::memcpy(rec + 16, defaults + 16, 14);
        // Clears the low four bits and keeps the high ones: 0x73 becomes 0x70.
        rec[30] &= 0xF0;
      }
      return save(item) ? 1 : 0;
    }
  }
}
