/*
 * Lets a memory file recolour only the functions and recursion formulas it brings.
 * import_colour_prepare runs before such an item is stored, resets its entry in the stored colour
 * item and marks it; import_colour_item later copies just the marked bytes from the file's colour
 * record. The marks gather over the groups of one import, so a colour record reaches only items
 * prepared before it.
 */
#include "firmware/storage/memimport/import_colours.h"
#include "firmware/storage/graphcond/graph_services.h"

#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/memimport/memimport.h"

namespace {
constexpr int kColourKind = 2;

bool in_main(const char* folder) { return sfile_name_equal(folder, "main") == 0; }

// The graph function of a one- or two-digit name, else 0.
int function_number(const char* name) {
  // Three bytes measured tell a longer name; a lead byte is no digit.
  size_t n = static_cast<size_t>(str_length_n(name, 4));
  if (n < 1 || n > 2) return 0;
  int v = 0;
  for (size_t i = 0; i < n; ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    v = v * 10 + (name[i] - '0');
  }
  // "7" gives 7 and "20" gives 2 * 10 + 0 = 20, while "0" and "21" are out of range and give 0.
  return v >= 1 && v <= 20 ? v : 0;
}

int recursion_number(const char* name) {
  if (sfile_name_equal(name, "AN") == 0) return 1;
  if (sfile_name_equal(name, "BN") == 0) return 2;
  if (sfile_name_equal(name, "CN") == 0) return 3;
  return 0;
}

int mark(const char* item, int entry, bool* marks) {
  MmItemInfo info;
  // Without a stored colour item there is nothing to reset: the entry stays unmarked and the
  // import goes on.
  if (mm_find_item("main", item, &info) != MM_OK) return 0;
  if (g_storage_graph.color_entry_reset(item, kColourKind, entry) != 0) return kImportNoRoom;
  marks[entry] = true;
  return 0;
}

void apply(const char* item, const MemRecord& rec, const bool* marks, int entries) {
  MmItemInfo info;
  if (mm_find_item("main", item, &info) != MM_OK) return;
  for (int n = 1; n <= entries; ++n) {
    // Entry n is byte n - 1, so both the record and the stored item must hold at least n bytes.
    if (!marks[n] || static_cast<uint32_t>(n) > rec.size || static_cast<uint32_t>(n) > info.size) continue;
    uint8_t byte = rec.data[n - 1];
    if (mm_area()[info.data + n - 1] != byte) mm_overwrite_bytes("main", item, static_cast<uint32_t>(n - 1), 1, &byte);
  }
}
}  // namespace

int import_colour_prepare(ImportColours* colours, const char* name) {
  if (int n = function_number(name)) return mark("GCOLOR", n, colours->function);
  if (int n = recursion_number(name)) return mark("GRECUR", n, colours->recursion);
  return 0;
}

int import_colour_item(const ImportColours& colours, const MemRecord& rec) {
  if (!in_main(rec.folder)) return 0;
  if (sfile_name_equal(rec.name, "GCOLOR") == 0) {
    apply("GCOLOR", rec, colours.function, 20);
    return 1;
  }
  if (sfile_name_equal(rec.name, "GRECUR") == 0) {
    apply("GRECUR", rec, colours.recursion, 3);
    return 1;
  }
  return 0;
}

int import_is_recursion_item(const MemRecord& rec) { return in_main(rec.folder) && recursion_number(rec.name) != 0; }
