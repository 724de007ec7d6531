// Clipboard text from other applications pasted into a text strip: the
// item "CLIP" of "@REV2" as the fuzzer gives it (kind byte, text, no
// terminator promised), pasted in the middle of a strip, then copied and
// deleted over the strips it made. The document must stay sound and no
// strip may hold more than 255 bytes of text.
#include <cstdlib>
#include <cstring>

#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/selection/notr_selection.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/stripops/notr_stripops.h"
#include "firmware/noterra/textkey/notr_textkey.h"
#include "firmware/storage/mainmem/mainmem.h"
#include "firmware/storage/vars/vars.h"
#include "firmware/storage/workblock/workblock.h"
#include "host/core/key_queue.h"
#include "registry/key_codes.h"
#include "tests/fuzz/fuzz_notr_document.h"

namespace {
constexpr uint8_t kClipType = 205;

void check_document() {
  MmItemInfo info;
  if (mm_find_item(g_notr_state.doc_folder, g_notr_state.doc_item, &info) != MM_OK) std::abort();
  if (!notr_doc_sound(mm_area() + info.data, info.size)) std::abort();
  for (int32_t n = 0; n < g_notr_state.strip_count; ++n) {
    const char* text = notr_strip_text(n);
    if (text && std::strlen(text) >= kNotrTextBuffer) std::abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 4000) return 0;
  if (fuzz_notr_new_document() != KEY_REDISPLAY) return 0;
  if (mm_write_item("@REV2", "CLIP", kClipType, static_cast<uint32_t>(size), data) != MM_OK) return 0;
  g_key_playback = 1;
  key_flush();
  for (int k = 0; k < 8; ++k) key_push_code(30002, 2);  // error boxes close with EXIT

  static NotrTextEditor e;
  notr_text_editor_clear(&e);
  const char head[] = "head. tail";
  std::memcpy(e.line.text, head, sizeof head);
  notr_store_text_strip(0, &e.line);
  e.cursor = 6;
  uint32_t key = KEY_PASTE;
  notr_text_key(&e, &key);
  check_document();

  // The pasted strips selected from the top and copied, then deleted.
  g_notr_state.sel_anchor = 0;
  g_notr_state.sel_anchor_pos = 1;
  key = KEY_COPY;
  notr_text_key(&e, &key);
  key = KEY_DEL;
  notr_text_key(&e, &key);
  check_document();

  g_key_playback = 0;
  key_flush();
  var_free_all();
  return 0;
}
