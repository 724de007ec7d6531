// Runs of words and stored values.
#include "firmware/kernel/sysstate/state_table.h"
#include "firmware/storage/byteorder/byteorder.h"
#include "firmware/storage/byteorder/span_fields.h"

using namespace byteorder;

namespace {
// An error value: high nibble 0xF in byte 0 and a nonzero byte 1.
bool is_error_value(const uint8_t* v) { return (v[0] & 0xF0) == 0xF0 && v[1] != 0; }
}  // namespace

ConvertResult sfile_swap16_n(ConvertSpan span, uint32_t at, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i)
    if (!swap16(span, at + 2ull * i)) return kConvertStopped;
  return kConvertComplete;
}

ConvertResult sfile_swap32_n(ConvertSpan span, uint32_t at, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i)
    if (!swap32(span, at + 4ull * i)) return kConvertStopped;
  return kConvertComplete;
}

ConvertResult sfile_convert_reals(ConvertSpan span, uint32_t at, uint32_t count, uint16_t* complex_out) {
  uint16_t complex = 0;
  ConvertResult result = kConvertComplete;
  for (uint32_t i = 0; i < count; ++i) {
    uint64_t off = at + 12ull * i;
    if (!fits(span, off, 12)) {
      result = kConvertStopped;
      break;
    }
    uint8_t* v = span.start + off;
    // Byte 0 keeps its place, so the mark reads the same in both directions.
    if (!is_error_value(v) && (v[0] & 0x80)) complex = 1;
    sfile_value_order(v, v);
  }
  if (complex_out) *complex_out = complex;
  return result;
}

ConvertResult sfile_convert_values24(ConvertSpan span, uint32_t at, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    uint64_t off = at + 24ull * i;
    if (!fits(span, off, 24)) return kConvertStopped;
    sfile_value24_order(span.start + off, span.start + off);
  }
  return kConvertComplete;
}
