// Reading the open document: addresses, texts, kinds, sizes, heights and
// extents, and the measure of new content.
#include <cstring>

#include "firmware/expr/mathio/edit/math_edit_state.h"
#include "firmware/noterra/docitem/doc_internal.h"
#include "firmware/noterra/state/notr_state.h"
#include "firmware/noterra/wrap/notr_wrap.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "host/core/calc_ram.h"

namespace {
// Rows of 24 and characters of 18 give 21 whole characters in a row of 384, as 21 * 18 = 378.
constexpr uint16_t kLineHeight = 24;
constexpr uint16_t kCharWidth = 18;
constexpr uint16_t kFullWidth = 384;

// A strip's data and kind byte; null when missing or out of range.
uint8_t* strip_data(int32_t n, uint8_t* kind = nullptr, uint32_t* size = nullptr) {
  DocRef doc;
  uint32_t begin = 0, end = 0;
  // On failure kind and size stay unwritten, so callers preset them to 0 and test the pointer.
  if (!doc_open_ref(&doc) || !doc_strip_span(doc, n, &begin, &end)) return nullptr;
  if (kind) *kind = doc.kind(n);
  if (size) *size = end - begin;
  return doc.item + begin;
}

// The text of a strip whose base kind has one, else null.
char* text_of(uint8_t* data, uint8_t kind) {
  const uint8_t base = kind & ~kNotrMemoBit;
  switch (base) {
    case kNotrKindLine:
    case kNotrKind2D:
    case kNotrKindCalc:
    case kNotrKindApp:
    case kNotrKindTitle:
      // The prefix depends on the stored kind: with the layouts in notr_doc.h a 2-D text stands
      // behind its two 16-bit extent words, a calculation line's behind 8 bytes. The kind passed
      // in must therefore be the one the data was stored with.
      return reinterpret_cast<char*>(data + doc_text_prefix(base));
    default:
      return nullptr;
  }
}

// The one-line measure: 24 a wrapped row; one row is 18 a character wide.
void measure_line(NotrStripDesc* desc, const char* text) {
  const int rows = notr_wrap_count_rows(text);
  desc->height = static_cast<uint16_t>(kLineHeight * rows);
  // A single row of 5 characters gives 90 by 24; a text wrapped to 2 rows gives 384 by 48, however
  // short its last row is.
  desc->width = desc->height > kLineHeight ? kFullWidth : static_cast<uint16_t>(kCharWidth * str_char_count(text));
}

// The 2-D layout of a text (at most 255 bytes of it) in the large font.
void measure_2d(NotrStripDesc* desc, const char* text) {
  // The layout call takes a writable buffer, so it gets a copy and the document's own text stays
  // out of its reach.
  uint8_t buffer[2 * kNotrTextBuffer] = {};
  str_copy_n(kMathBufferSize - 1, reinterpret_cast<char*>(buffer), text);
  MathBox box = {};
  mathio_fits(buffer, &box);
  desc->width = box.width;
  desc->height = box.height;
}
}  // namespace

uint8_t* notr_strip_address(int32_t n) { return strip_data(n); }

uint8_t* notr_value_strip_address(int32_t n) {
  uint8_t* data = strip_data(n);
  // The element block moves with the strip, so a handle stored earlier may be stale and is
  // rewritten in the document at each call. The test reads just the first data byte, not the
  // strip's kind: n must name a value strip, or bytes 8 to 11 of other content could be
  // overwritten.
  if (data && (data[0] & 0x60) == 0x20 && (data[0] & 0xF0) != 0xF0)
    doc_put32(data + 8, hnd_from_ptr(data + kNotrValueHeaderSize));
  return data;
}

char* notr_strip_text(int32_t n) {
  uint8_t kind = 0;
  uint8_t* data = strip_data(n, &kind);
  return data ? text_of(data, kind) : nullptr;
}

uint32_t notr_strip_kind(int32_t n) {
  uint8_t kind = 0;
  uint8_t* data = strip_data(n, &kind);
  if (!data) return 0;
  const uint8_t base = kind & ~kNotrMemoBit;
  // The stored kind can lag behind the text, so the text decides; the document itself is not
  // changed.
  if (base == kNotrKindLine || base == kNotrKind2D)
    return notr_text_is_linear(text_of(data, kind)) ? kNotrKindLine : kNotrKind2D;
  return base;
}

int32_t notr_strip_size(int32_t n) {
  uint32_t size = 0;
  // The span covers all of the strip's data, with headers, padding and any memo, so it is no text
  // length.
  return strip_data(n, nullptr, &size) ? static_cast<int32_t>(size) : 0;
}

int notr_get_strip_extent(int recheck, NotrStripDesc* out, int32_t n) {
  uint8_t kind = 0;
  uint8_t* data = strip_data(n, &kind);
  if (!data) return 0;
  const uint8_t memo = kind & kNotrMemoBit;
  uint8_t base = kind & ~kNotrMemoBit;
  // From here base says how to measure, while kind still says how the data is laid out.
  if (recheck && (base == kNotrKindLine || base == kNotrKind2D))
    base = notr_text_is_linear(text_of(data, kind)) ? kNotrKindLine : kNotrKind2D;
  *out = notr_desc(static_cast<uint8_t>(base | memo), 0, 0);
  switch (base) {
    case kNotrKindSeparator:
      out->width = 378, out->height = 12;
      break;
    case kNotrKindApp:
      out->width = 378, out->height = 33;
      break;
    case kNotrKindTitle:
      out->width = kFullWidth, out->height = kLineHeight;
      break;
    case kNotrKindPicture:
      out->width = doc_get16(data + kNotrPictureWidthAt);
      out->height = doc_get16(data + kNotrPictureHeightAt);
      break;
    case kNotrKindValue:
      out->width = doc_get16(data + kNotrAnswerRecordAt);
      out->height = doc_get16(data + kNotrAnswerRecordAt + 2);
      break;
    case kNotrKindLine:
      // Uses kind, not base: a strip stored as 0x82 whose text is now linear still has its text
      // behind the extent words.
      measure_line(out, text_of(data, kind));
      break;
    default:  // 0x82 and 0x03 keep their extent in front of the text
      // Data stored as 0x81 begins with the text itself, so reading an extent there would take
      // characters for numbers; it is measured instead.
      if ((kind & ~kNotrMemoBit) == kNotrKindLine) {
        measure_2d(out, text_of(data, kind));  // a stored line that is no longer linear
      } else {
        out->width = doc_get16(data);
        out->height = doc_get16(data + 2);
      }
      break;
  }
  return 1;
}

int16_t notr_strip_height(int32_t n) {
  uint8_t kind = 0;
  uint8_t* data = strip_data(n, &kind);
  if (!data) return 0;
  const uint8_t base = kind & ~kNotrMemoBit;
  switch (base) {
    case kNotrKindTitle:
      return kLineHeight;
    case kNotrKindSeparator:
      return 12;
    case kNotrKindApp:
      return 33;
    case kNotrKindCalc:
      return static_cast<int16_t>(doc_get16(data + 2));
    case kNotrKindValue:
      return static_cast<int16_t>(doc_get16(data + kNotrAnswerRecordAt + 2));
    case kNotrKindPicture:
      return static_cast<int16_t>(doc_get16(data + kNotrPictureHeightAt));
    case kNotrKind2D:
    case kNotrKindLine: {
      const char* text = text_of(data, kind);
      // The text is judged here without a recheck flag. A strip stored as 0x82 with a linear text
      // skips its stored height and gets the wrapped one, 3 rows giving 72.
      if (!notr_text_is_linear(text)) {
        if (base == kNotrKind2D) return static_cast<int16_t>(doc_get16(data + 2));
        // A strip stored as 0x81 has no height to read, so the 2-D layout is run for it.
        NotrStripDesc desc = notr_desc(kNotrKind2D, 0, 0);
        notr_measure_strip(&desc, text);
        return static_cast<int16_t>(desc.height);
      }
      return static_cast<int16_t>(kLineHeight * notr_wrap_count_rows(text));
    }
    default:
      return 0;
  }
}

void notr_measure_strip(NotrStripDesc* desc, const char* text) {
  uint8_t kind = notr_desc_kind(*desc);
  if (kind & 0x80) {
    // The masks drop the other kind's low bit and keep the memo bit: 0xC2 with a linear text gives
    // 0xC0, then 0xC1; 0xC1 with a 2-D text gives 0xC0, then 0xC2.
    kind = notr_text_is_linear(text) ? static_cast<uint8_t>((kind & 0xC1) | kNotrKindLine)
                                     : static_cast<uint8_t>((kind & 0xC2) | kNotrKind2D);
    desc->kind_word = (desc->kind_word & kDocOffsetMask) | static_cast<uint32_t>(kind) << 24;
  }
  // Calculation lines lack bit 7, so they skip the decision above and get the 2-D layout even for
  // a linear text. Kinds matching neither test keep the width and height they came with.
  const uint8_t base = kind & ~kNotrMemoBit;
  if (base == kNotrKindLine) measure_line(desc, text);
  if (base == kNotrKind2D || base == kNotrKindCalc) measure_2d(desc, text);
}
