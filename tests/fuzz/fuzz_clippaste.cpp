// The clipboard pasted as typed text: the item "CLIP" of "@REV2" as the
// fuzzer gives it (kind byte, text, no terminator promised), loaded for
// pasting and pasted into the script editor's text. The loaded text must
// lie within the item in whole characters, and the text must keep the
// editor's limits; a paste that does not fit changes nothing.
#include <cstdlib>
#include <cstring>

#include "firmware/expr/clipboard/clip_load.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/python/editor/pyedit.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/heap.h"
#include "tests/fuzz/fuzz_memory_start.h"

namespace {
constexpr uint8_t kClipType = 205;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 40000) return 0;
  fuzz_memory_start(nullptr);
  if (mm_write_item("@REV2", "CLIP", kClipType, static_cast<uint32_t>(size), data) != MM_OK) return 0;
  var_clip_length();
  var_clip_load();
  uint32_t n = 0;
  const char* text = var_clip_load_converted(&n);
  if (!text || text[n] != 0) std::abort();
  if (!(data[0] & kClipMath) && (n > size - 1 || std::memcmp(text, data + 1, n) != 0)) std::abort();
  // Whole characters: a lead byte's second byte lies inside the text, and
  // is 0 only for Xmin's and If's (any other lead byte before the item's 0
  // is half a character, left behind).
  for (uint32_t k = 0; !(data[0] & kClipMath) && k < n; ++k) {
    const auto b = static_cast<uint8_t>(text[k]);
    if (!str_is_lead_byte(b)) continue;
    if (k + 1 >= n || (text[k + 1] == 0 && !str_is_zero_second_lead(b))) std::abort();
    ++k;
  }

  g_pyedit.block = static_cast<PyeditBlock*>(host_heap_alloc(sizeof(PyeditBlock)));
  if (!g_pyedit.block) std::abort();
  PyeditState st{};
  pyedit_clear(st, nullptr);
  g_setup_record[SETUP_INSERT] = 2;
  // Pasted twice, the second time inside the first paste's text (in
  // overwrite mode for odd sizes): a refused paste leaves every byte.
  static PyeditBlock before;
  for (int round = 0; round < 2; ++round) {
    const PyeditState st_before = st;
    std::memcpy(&before, g_pyedit.block, sizeof before);
    if (pyedit_paste(st) == 0 &&
        (std::memcmp(&before, g_pyedit.block, sizeof before) != 0 || std::memcmp(&st_before, &st, sizeof st) != 0))
      std::abort();
    if (st.line_count < 1 || st.line_count > kPyeditLines) std::abort();
    for (int line = 1; line <= st.line_count; ++line)
      if (pyedit_line_length(line) > kPyeditCells - 1) std::abort();
    st.cursor.line = 1 + static_cast<int>(size % static_cast<size_t>(st.line_count));
    st.cursor.column = 1 + static_cast<int>(size % static_cast<size_t>(pyedit_line_length(st.cursor.line) + 1));
    g_setup_record[SETUP_INSERT] = size % 2 ? 1 : 2;
  }
  host_heap_free(g_pyedit.block);
  g_pyedit.block = nullptr;
  return 0;
}
