// Noterra documents and the Rov-Uvudov history: a u32 entry count n, n + 1
// directory words (top byte the strip kind, low 24 bits the offset of the
// strip's data), then the strips from byte 8 + 4n, walked in order.
#include "firmware/storage/byteorder/span_fields.h"
#include "firmware/storage/docconvert/docconvert.h"

using namespace byteorder;

namespace {

enum class Walk { kDocument, kHistory };

// Length of a 0-ended text from `at`, or false when no 0 lies in the span.
bool text_length(const ConvertSpan& s, uint64_t at, uint64_t* length) {
  for (uint64_t i = at; i < s.length; ++i)
    if (s.start[i] == 0) {
      *length = i - at;
      return true;
    }
  return false;
}

// A text and its 0 padded to a multiple of 4 bytes.
uint64_t padded(uint64_t length) { return (length + 4) & ~uint64_t{3}; }

// A value strip: a 24-byte value, then, for a list or matrix reference, its
// elements from 44; `strip_size` bounds it.
bool convert_value_strip(const ConvertSpan& s, uint64_t at, uint64_t strip_size, int direction, uint64_t* advance) {
  if (!fits(s, at, 44) || strip_size < 44) return false;
  uint8_t* v = s.start + at;
  ConvertSpan strip = sub(s, at, 44);
  if (direction == 0) sfile_convert_values24(strip, 0, 1);
  uint64_t k = 0;
  uint8_t kind = v[0] & 0x70;
  if (kind == 0x20) k = le16(v + 2);
  if (kind == 0x30) k = uint64_t{le16(v + 2)} * le16(v + 4);
  if (v[0] & 0x80) k *= 2;
  if (direction == 1) sfile_convert_values24(strip, 0, 1);
  uint64_t size = 44 + 12 * k;
  if (size > strip_size || !fits(s, at, size)) return false;
  strip = sub(s, at, size);
  sfile_convert_reals(strip, 44, static_cast<uint32_t>(k), nullptr);
  sfile_swap16_n(strip, 24, 8);
  *advance = size;
  return true;
}

// An application strip: words at 12 and 14, a padded name from 16, then a
// memory package.
bool convert_application_strip(const ConvertSpan& s, uint64_t at, int direction, ConvertContext* context,
                               Walk walk, uint64_t* advance) {
  if (!fits(s, at, 16)) return false;
  swap16(s, at + 12);
  swap16(s, at + 14);
  uint64_t name = 0;
  if (!text_length(s, at + 16, &name)) return false;
  uint64_t package_at = at + 16 + padded(name);
  if (!fits(s, package_at, 0)) return false;
  ConvertContext package_context = *context;
  if (walk == Walk::kDocument) package_context.layout_flag = s.start[at + 11];
  uint32_t length = 0;
  ConvertResult r =
      sfile_convert_package(sub(s, package_at, s.length - package_at), direction, &package_context, &length);
  if (r != kConvertComplete) return false;
  *advance = package_at - at + length;
  return true;
}

// Converts one strip at `at`; false stops the walk.
bool convert_strip(const ConvertSpan& s, uint8_t kind, uint64_t at, uint64_t strip_size, int direction,
                   ConvertContext* context, Walk walk, uint64_t* advance) {
  *advance = strip_size;
  uint64_t text = 0;
  switch (kind) {
    case 0x81:
    case 0x07:
    case 0xC1:  // text; the history reads its length from the data
      if (walk == Walk::kHistory) {
        if (!text_length(s, at, &text)) return false;
        *advance = padded(text);
      }
      return fits(s, at, *advance);
    case 0x82:
    case 0xC2:
      if (!swap16(s, at) || !swap16(s, at + 2)) return false;
      if (walk == Walk::kHistory) {
        if (!text_length(s, at + 4, &text)) return false;
        *advance = 4 + padded(text);
      }
      return fits(s, at, *advance);
    case 0x03:
    case 0x43:  // calculation
      if (sfile_swap16_n(s, static_cast<uint32_t>(at), 4) != kConvertComplete) return false;
      if (walk == Walk::kHistory) {
        if (!text_length(s, at + 8, &text)) return false;
        *advance = 8 + padded(text);
      }
      return fits(s, at, *advance);
    case 0x04:
      return convert_value_strip(s, at, strip_size, direction, advance);
    case 0x06:
      return convert_application_strip(s, at, direction, context, walk, advance);
    case 0x05:
      *advance = 4;
      return fits(s, at, 4);
    case 0x08:
      if (walk == Walk::kDocument) {
        if (!fits(s, at, 556)) return false;
        sfile_swap32_n(s, static_cast<uint32_t>(at + 532), 3);
        sfile_swap16_n(s, static_cast<uint32_t>(at + 544), 3);
        *advance = 556;
        return true;
      }
      [[fallthrough]];
    default:
      // A kind this walk does not know is passed over by its directory size,
      // so the strips after it are still converted in their places.
      return fits(s, at, strip_size);
  }
}

ConvertResult walk_strips(ConvertSpan s, int direction, ConvertContext* context, Walk walk) {
  uint32_t n = 0;
  if (!count32(s, 0, direction, &n)) return kConvertStopped;
  const uint64_t directory = 4, data = 8 + 4ull * n;
  // n + 1 words: counted in 64 bits, so n = 0xFFFFFFFF cannot wrap to none.
  if (!fits(s, directory, 4 * (uint64_t{n} + 1))) return kConvertStopped;
  const uint32_t kind_mask = walk == Walk::kHistory ? 0xBFu : 0xFFu;
  ConvertResult result = kConvertComplete;
  uint64_t at = data;
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t word = 0, next = 0;
    read32(s, directory + 4ull * i, direction, &word);
    read32(s, directory + 4ull * (i + 1), direction, &next);
    if (direction == 0) swap32(s, directory + 4ull * i);
    uint32_t from = word & 0xFFFFFF, to = next & 0xFFFFFF;
    uint64_t advance = 0;
    if (to < from ||
        !convert_strip(s, static_cast<uint8_t>((word >> 24) & kind_mask), at, to - from, direction, context, walk,
                       &advance)) {
      // Directory words not reached still change order, so that the
      // directory itself is whole in either order.
      for (uint64_t j = uint64_t{i} + 1; direction == 0 && j <= n; ++j) swap32(s, directory + 4ull * j);
      result = kConvertStopped;
      break;
    }
    at += advance;
  }
  // The closing word: in memory order after direction 0 as well, so that a
  // round trip gives the same bytes.
  if (direction == 0 && result == kConvertComplete) swap32(s, directory + 4ull * n);
  if (direction == 1)
    for (uint64_t j = 0; j <= n; ++j) swap32(s, directory + 4 * j);
  return result;
}

}  // namespace

ConvertResult sfile_convert_notr_document(ConvertSpan document, int direction, ConvertContext* context) {
  ConvertContext fallback;
  return walk_strips(document, direction, context ? context : &fallback, Walk::kDocument);
}

ConvertResult sfile_convert_rovuv_history(ConvertSpan history, int direction, ConvertContext* context) {
  ConvertContext fallback;
  return walk_strips(history, direction, context ? context : &fallback, Walk::kHistory);
}
