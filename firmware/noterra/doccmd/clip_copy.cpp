// The copy key on a strip that is not being edited: its text alone.
#include <cstring>

#include "firmware/dialogs/errbox/errbox.h"
#include "firmware/noterra/doccmd/notr_doccmd.h"
#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/state/notr_text_length.h"
#include "firmware/storage/stored_items/clipboard.h"
#include "registry/error_codes.h"

namespace {
constexpr uint8_t kClipKind = 2;
}  // namespace

void notr_copy_strip_text() {
  const int32_t n = g_notr_state.cur_strip;
  const uint32_t kind = notr_strip_kind(n);
  if (!(kind & 0x80) && kind != kNotrKindCalc) return;
  const char* text = notr_strip_text(n);
  if (!text || !text[0]) return;
  // A copy: making the clipboard item moves main memory under the strip.
  static char copy[kNotrTextBuffer];
  const uint32_t length = static_cast<uint32_t>(notr_text_length(text));
  std::memcpy(copy, text, length);
  copy[length] = 0;
  if (var_clip_store(copy, length, kClipKind) != 0) err_report(ERR_MEMORY);
}
