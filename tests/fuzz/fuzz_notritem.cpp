// A Noterra document item from outside (a document file unpacked into main
// memory): checked as opening checks it; a sound one is then read strip by
// strip and edited, and must stay sound.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "tests/fuzz/fuzz_support.h"

namespace {
void require(bool ok) {
  if (!ok) std::abort();
}

// Looks the item up afresh on every call, since an edit may move or resize it and an address kept
// from before would be stale. A name no longer found passes; only an item that is present and
// damaged fails.
bool still_sound(const char* folder, const char* name) {
  MmItemInfo info;
  if (mm_find_item(folder, name, &info) != MM_OK) return true;  // made again elsewhere
  return notr_doc_sound(mm_area() + info.data, info.size) == 1;
}

void read_every_strip() {
  static NotrLineBuffer line;
  static NotrMemoBuffer memo;
  // Goes one index past each end on purpose: with 3 strips n runs from -1 to 3, so the readers
  // must also cope with strips that do not exist.
  for (int32_t n = -1; n <= g_notr_state.strip_count; ++n) {
    NotrStripDesc desc = {};
    notr_strip_address(n);
    notr_value_strip_address(n);
    notr_strip_text(n);
    notr_strip_kind(n);
    notr_strip_size(n);
    notr_strip_height(n);
    notr_get_strip_extent(0, &desc, n);
    notr_get_strip_extent(1, &desc, n);
    uint32_t padded = 0;
    notr_strip_has_colors(n, &padded);
    notr_load_strip_for_edit(n, &line, &desc, &memo, kNotrLoadExtent | kNotrLoadText | kNotrLoadMemo);
    // The search takes no index of its own, so the strip is handed over through the shared state.
    g_notr_state.app_strip = n;
    notr_find_app_strip_data();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 30000) return 0;
  var_reset_all();
  mm_create_folder("@NOTR", nullptr);
  std::vector<uint8_t> bytes(data, data + size);
  // Zero bytes fill the item up to a multiple of four: 5 bytes become 8, while 8 stay 8. An empty
  // input stays empty and is turned away below.
  bytes.resize((size + 3) & ~size_t{3}, 0);
  if (bytes.empty() ||
      mm_write_item("@NOTR", "NOTR1", kVarTypeNamed, static_cast<uint32_t>(bytes.size()), bytes.data()) != MM_OK)
    return 0;
  MmItemInfo info;
  require(mm_find_item("@NOTR", "NOTR1", &info) == MM_OK);
  // Opening refuses a damaged item with an error box; only a sound one goes on.
  if (!notr_doc_sound(mm_area() + info.data, info.size)) return 0;
  g_notr_state = {};
  const StorageUnit path[] = {'\\', 'D', 'O', 'C', '.', 'g', '3', 'e', 0};
  std::memcpy(g_notr_state.doc_path, path, sizeof path);
  notr_open_document("NOTR1");
  require(still_sound("@NOTR", "NOTR1"));
  read_every_strip();

  static NotrLineBuffer line;
  std::memset(&line, 0, sizeof line);
  std::memset(line.colors, kNotrPlainColor, sizeof line.colors);
  std::memcpy(line.text, "1+2", 3);
  static NotrMemoBuffer memo;
  memo = {{'M', 0}, 3, 1};
  const int32_t last = g_notr_state.strip_count - 1;
  notr_replace_strip(&memo, last, notr_desc(kNotrKindLine | kNotrMemoBit, 0, 0), &line);
  require(still_sound("@NOTR", "NOTR1"));
  // The strip count as the place means one past the last strip, so this appends.
  notr_insert_strip(notr_desc(kNotrKindCalc, 10, 24), nullptr, &line, g_notr_state.strip_count, nullptr, 1);
  notr_set_strip_extent(0, notr_desc(kNotrKind2D, 30, 40));
  g_notr_state.app_strip = 1;
  notr_shift_after_app_strip(0);
  require(still_sound("@NOTR", "NOTR1"));
  // The three indexes are worked out once, before the first removal. With 4 strips they are 1, 0
  // and 3, and if the first two removals succeed only 2 strips are left when 3 is asked for.
  for (int32_t n : {1, 0, g_notr_state.strip_count - 1}) {
    notr_remove_strip(n);
    require(still_sound("@NOTR", "NOTR1"));
  }
  read_every_strip();
  // Looks at main memory as a whole, where the checks above cover only the document item.
  require(mm_image_sound());
  return 0;
}
