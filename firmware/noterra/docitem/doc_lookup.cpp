// Looking the document up, the bounds of its strips and the check of an
// item that may come from a document file.
#include <cstring>

#include "firmware/noterra/docitem/doc_internal.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/calc_ram.h"

// Clears the result first, so after a failure doc holds a null item and a count of 0.
bool doc_named_ref(const char* folder, const char* item, DocRef* doc, int32_t words_gone) {
  *doc = {};
  if (!folder || !item || !folder[0] || !item[0]) return false;
  uint32_t size = 0, data = 0;
  if (var_find_named_ex(folder, item, &size, &data) != VAR_OK) return false;
  auto* p = static_cast<uint8_t*>(hnd_to_ptr(data));
  // The smallest document is 8 bytes: the count and the end word, with no strips.
  if (!p || size < 8) return false;
  const auto count = static_cast<int32_t>(doc_get32(p));
  // Worked out in 64 bits so that a huge stored count cannot wrap and pass. With a count of 3 and
  // one word already removed, 8 + 4 * 2 = 16 bytes are needed.
  if (count < words_gone || 8 + 4 * static_cast<uint64_t>(count - words_gone) > size) return false;
  doc->item = p;
  doc->size = size;
  // The count as stored, even with words_gone set; the caller has to lower it.
  doc->count = count;
  return true;
}

bool doc_open_ref(DocRef* doc) { return doc_named_ref(g_notr_state.doc_folder, g_notr_state.doc_item, doc); }

bool doc_strip_span(const DocRef& doc, int32_t n, uint32_t* begin, uint32_t* end) {
  if (n < 0 || n >= doc.count) return false;
  const uint32_t b = doc.offset(n);
  // No length is stored: a strip ends where the next one begins, and the last one ends with the
  // item.
  const uint32_t e = n + 1 < doc.count ? doc.offset(n + 1) : doc.size;
  // The data may not reach into the directory or past the item. The results are written only after
  // this test.
  if (b < doc.end_word_at() + 4 || b > e || e > doc.size) return false;
  *begin = b;
  *end = e;
  return true;
}

int doc_text_length(const uint8_t* text, uint32_t limit) {
  // A lead byte takes its second byte with it, so a zero in second place does not end the text. A
  // lead byte, 0, 'A', 0 has length 3.
  for (uint32_t at = 0; at < limit; at += str_is_lead_byte(text[at]) ? 2 : 1)
    if (!text[at]) return static_cast<int>(at);
  return -1;
}

uint32_t doc_text_prefix(uint8_t base_kind) {
  switch (base_kind) {
    case kNotrKind2D:
      return 4;
    case kNotrKindCalc:
      return 8;
    case kNotrKindApp:
      return kNotrAppHeaderSize;
    default:
      return 0;
  }
}

uint32_t doc_value_block_size(const uint8_t* value) {
  if ((value[0] & 0xF0) == 0xF0) return 0;  // an error value
  const uint32_t kind = value[0] & 0x70;
  uint32_t count = 0;
  if (kind == 0x20) count = doc_get16(value + 2);
  if (kind == 0x30) count = uint32_t{doc_get16(value + 2)} * doc_get16(value + 4);
  // Each element takes 12 bytes, or 24 when the top bit of the first byte is set. A first byte of
  // 0x30 with 2 and 3 in its two fields gives 6 * 12 = 72, and 0xB0 gives 144.
  return count * 12 * ((value[0] & 0x80) ? 2 : 1);
}

// The mask leaves out bit 0x10, so 0x20 and 0x30 both match, with or without the top bit.
bool doc_value_has_handle(const uint8_t* value) { return (value[0] & 0x60) == 0x20 && (value[0] & 0xF0) != 0xF0; }

// The count in doc must already be the new one, since it sets both the last word to shift and the
// place of the end word.
void doc_shift_words(const DocRef& doc, int32_t first, int32_t delta) {
  for (int32_t i = first < 0 ? 0 : first; i < doc.count; ++i) {
    uint8_t* p = doc.item + 4 + 4 * i;
    const uint32_t w = doc_get32(p);
    // The kind in the top byte is kept and the sum is cut to 24 bits, which also makes a negative
    // delta work: 0x01000014 with -4 becomes 0x01000010.
    doc_put32(p, (w & ~kDocOffsetMask) | ((w + static_cast<uint32_t>(delta)) & kDocOffsetMask));
  }
  uint8_t* end = doc.item + doc.end_word_at();
  // Moves on each call, whatever first is. An insertion or removal that shifts twice therefore
  // changes the end word by the word and the data together.
  if (doc_get32(end)) doc_put32(end, doc_get32(end) + static_cast<uint32_t>(delta));
}

namespace {
// Only a is folded to capitals, so b must be given in capitals. Both must end together, and a mere
// prefix does not match.
bool same_name(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    const char x = (*a >= 'a' && *a <= 'z') ? static_cast<char>(*a - 32) : *a;
    if (x != *b) return false;
  }
  return !*a && !*b;
}

// The memo bit is accepted with the line, 2D and calculation kinds, and a title, value or picture
// carrying it is refused.
bool known_kind(uint8_t kind) {
  switch (kind) {
    case kNotrKindLine:
    case kNotrKindLine | kNotrMemoBit:
    case kNotrKind2D:
    case kNotrKind2D | kNotrMemoBit:
    case kNotrKindCalc:
    case kNotrKindCalc | kNotrMemoBit:
    case kNotrKindValue:
    case kNotrKindSeparator:
    case kNotrKindApp:
    case kNotrKindTitle:
    case kNotrKindPicture:
      return true;
    default:
      return false;
  }
}

// A text at `at` of the strip [0, size): ends inside it with its padding.
bool text_fits(const uint8_t* data, uint32_t size, uint32_t at, uint32_t* padded) {
  if (at > size) return false;
  // The search stops at the end of the strip or at the largest text, whichever comes first, so it
  // reads nothing behind the strip.
  const uint32_t limit = size - at < kNotrTextBuffer ? size - at : kNotrTextBuffer;
  const int length = doc_text_length(data + at, limit);
  if (length < 0 || notr_padded(static_cast<uint32_t>(length)) > size - at) return false;
  *padded = notr_padded(static_cast<uint32_t>(length));
  return true;
}

bool strip_sound(uint8_t kind, const uint8_t* data, uint32_t size) {
  const uint8_t base = kind & ~kNotrMemoBit;
  uint32_t t = 0, a = 0;
  switch (base) {
    case kNotrKindValue:
      // The size is tested first, so that the header can be read and the subtraction cannot wrap
      // below 0.
      return size >= kNotrValueHeaderSize && size - kNotrValueHeaderSize >= doc_value_block_size(data);
    case kNotrKindPicture:
      return size >= kNotrFileStripSize;
    case kNotrKindApp:
      // Behind the text there must be at least the 4 bytes that an empty payload takes.
      return text_fits(data, size, kNotrAppHeaderSize, &t) && size - kNotrAppHeaderSize - t >= 4;
    default:
      break;
  }
  const uint32_t prefix = doc_text_prefix(base);
  if (!text_fits(data, size, prefix, &t)) return false;
  // Bytes left over behind the text are accepted, since a text strip may carry colour bytes there.
  if (!(kind & kNotrMemoBit)) return true;
  // The memo text follows the padded main text, and behind it come 4 bytes: its colour and three
  // of padding.
  return text_fits(data, size, prefix + t, &a) && size - prefix - t - a >= 4;
}
}  // namespace

bool doc_is_notr1(const char* name) { return name && same_name(name, "NOTR1"); }
bool doc_is_run2d(const char* name) { return name && same_name(name, "RUN2D1"); }

// Checks the item front to back and stops at the first mismatch. The directory must be shown to
// fit before its words are read, and a strip's bounds before its data.
int notr_doc_sound(const uint8_t* item, uint32_t size) {
  if (!item || size < 8 || size % 4) return 0;
  const auto count = static_cast<int32_t>(doc_get32(item));
  if (count < 0 || 8 + 4 * static_cast<uint64_t>(count) > size) return 0;
  const uint32_t end_word = doc_get32(item + 4 + 4 * static_cast<uint32_t>(count));
  // Either form of the end word is allowed: 0, or the exact item size.
  if (end_word != 0 && end_word != size) return 0;
  // The first byte behind the directory, 16 for two strips. No strip may start before it.
  uint32_t previous = 8 + 4 * static_cast<uint32_t>(count);
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t w = doc_get32(item + 4 + 4 * i);
    const uint32_t at = w & kDocOffsetMask;
    const uint32_t next = i + 1 < count ? doc_get32(item + 8 + 4 * i) & kDocOffsetMask : size;
    // Offsets must be multiples of 4 and rise strictly, so no strip is empty or overlaps another.
    // Only the first may equal previous, as it can start right behind the directory.
    if (at % 4 || at < previous || (i > 0 && at == previous) || at >= size || next <= at || next > size) return 0;
    if (!known_kind(static_cast<uint8_t>(w >> 24)) || !strip_sound(static_cast<uint8_t>(w >> 24), item + at, next - at))
      return 0;
    previous = at;
  }
  return 1;
}
