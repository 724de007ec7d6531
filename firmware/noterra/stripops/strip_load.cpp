// Loading a stored strip into the edit buffers: its text, its colour bytes
// (told by the strip's size, not by its kind) and its memo.
#include <cstring>

#include "firmware/noterra/docitem/doc_internal.h"
#include "firmware/noterra/stripops/notr_stripops.h"

namespace {
// What lies in a text strip: the offsets of text, memo and colours.
struct TextLayout {
  uint8_t* data = nullptr;
  uint8_t kind = 0;
  uint32_t size = 0;
  uint32_t text_at = 0;
  // Bytes the text takes in the strip, rounded up by notr_padded; a colour block, if there is one,
  // has exactly this many bytes too.
  uint32_t padded = 0;       // t
  uint32_t memo_padded = 0;  // a
  uint32_t colors_at = 0;
};

// Walks the strip front to back: prefix, padded text, then with the memo bit set a padded memo and
// four more bytes, and last the colours. With text_at 0, padded 8 and memo_padded 12, colors_at is
// 0 + 8 + 12 + 4 = 24. True means only that colors_at lies within the strip; whether colours
// follow is for the caller to test.
bool text_layout(int32_t n, TextLayout* out) {
  NotrStripDesc desc;
  if (!notr_get_strip_extent(0, &desc, n)) return false;
  out->data = notr_strip_address(n);
  out->kind = notr_desc_kind(desc);
  out->size = static_cast<uint32_t>(notr_strip_size(n));
  const uint8_t base = out->kind & ~kNotrMemoBit;
  if (!out->data || (base != kNotrKindLine && base != kNotrKind2D && base != kNotrKindCalc)) return false;
  out->text_at = doc_text_prefix(base);
  // The sizes are unsigned, so without this test size - text_at could wrap to a huge search limit.
  if (out->text_at > out->size) return false;
  const int length = doc_text_length(out->data + out->text_at, out->size - out->text_at);
  if (length < 0) return false;
  out->padded = notr_padded(static_cast<uint32_t>(length));
  out->colors_at = out->text_at + out->padded;
  if (out->kind & kNotrMemoBit) {
    // The same guard against wrapping, now for the search for the memo's end.
    if (out->colors_at > out->size) return false;
    const int memo = doc_text_length(out->data + out->colors_at, out->size - out->colors_at);
    if (memo < 0) return false;
    out->memo_padded = notr_padded(static_cast<uint32_t>(memo));
    // The first of the four bytes behind the memo text is its colour, which notr_load_strip_memo
    // reads.
    out->colors_at += out->memo_padded + 4;
  }
  return out->colors_at <= out->size;
}
}  // namespace

int notr_strip_has_colors(int32_t n, uint32_t* padded_len) {
  TextLayout l;
  if (!text_layout(n, &l)) {  // other kinds carry none
    if (padded_len) *padded_len = 0;
    return 0;
  }
  if (padded_len) *padded_len = l.padded;
  // Colours are present exactly when one byte per padded text byte is left over: with colors_at 8
  // and padded 8, size 16 gives 1 and size 8 gives 0.
  return l.colors_at + l.padded == l.size ? 1 : 0;
}

int notr_load_strip_text_colors(NotrLineBuffer* buffer, int32_t n) {
  TextLayout l;
  if (!text_layout(n, &l) || l.colors_at + l.padded != l.size || l.padded > kNotrTextBuffer) {
    // On refusal the colours are reset but the text is left alone, so notr_load_strip_for_edit can
    // still fetch it by the plain way.
    std::memset(buffer->colors, kNotrPlainColor, sizeof buffer->colors);
    buffer->has_colors = 0;
    return 0;
  }
  buffer->has_colors = 1;
  std::memcpy(buffer->text, l.data + l.text_at, l.padded);  // the text, its terminator, its padding
  std::memcpy(buffer->colors, l.data + l.colors_at, l.padded);
  return 1;
}

void notr_load_strip_memo(int32_t n, NotrMemoBuffer* memo) {
  TextLayout l;
  // Nothing is written when there is no memo to load, so a caller that needs a defined result
  // clears the buffer beforehand.
  if (!text_layout(n, &l) || !(l.kind & kNotrMemoBit) || l.memo_padded > kNotrTextBuffer) return;
  std::memset(memo, 0, sizeof *memo);
  // colors_at has already moved past the memo, so the memo's start is worked out again from the
  // text.
  const uint32_t memo_at = l.text_at + l.padded;
  std::memcpy(memo->text, l.data + memo_at, l.memo_padded);
  memo->color = l.data[memo_at + l.memo_padded];
  memo->flag = 0;
}

void notr_load_strip_for_edit(int32_t n, NotrLineBuffer* line, NotrStripDesc* desc, NotrMemoBuffer* memo,
                              uint32_t flags) {
  // Colours are reset whatever the flags ask for; a load without kNotrLoadText therefore still
  // drops the old ones.
  std::memset(line->colors, kNotrPlainColor, sizeof line->colors);
  line->has_colors = 0;
  if ((flags & kNotrLoadExtent) && desc) notr_get_strip_extent(1, desc, n);
  if ((flags & kNotrLoadMemo) && memo) notr_load_strip_memo(n, memo);
  if (!(flags & kNotrLoadText)) return;
  if (notr_load_strip_text_colors(line, n)) return;
  const char* text = notr_strip_text(n);
  if (!text) return;
  const int length = doc_text_length(reinterpret_cast<const uint8_t*>(text), kNotrTextBuffer);
  // Copies the terminator too, but unlike the coloured path no padding: bytes of the old text
  // behind it stay in the buffer.
  if (length >= 0) std::memcpy(line->text, text, static_cast<size_t>(length) + 1);
}
