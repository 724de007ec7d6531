// A value strip's value as the calculation may use it: the element block a
// list or matrix names must lie in the strip, and no part of the value may
// itself claim to be a list or matrix, whose handle would point anywhere.
#include <cstring>

#include "firmware/noterra/docitem/doc_internal.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/number/value/value_ops.h"
#include "registry/error_codes.h"

namespace {
bool sound(const uint8_t* data, uint32_t size) {
  const ValKind kind = val_kind(data);
  if (kind == ValKind::Error) return true;
  if (kind == ValKind::Scalar) return !val_is_complex(data) || !val_is_list_or_matrix(data + 12);
  const uint32_t block = doc_value_block_size(data);
  if (size - kNotrValueHeaderSize < block) return false;
  for (uint32_t at = 0; at < block; at += 12)
    if (val_is_list_or_matrix(data + kNotrValueHeaderSize + at)) return false;
  return true;
}
}  // namespace

const uint8_t* notr_value_strip_read(int32_t n, CalcValue* out) {
  const uint8_t* data = notr_value_strip_address(n);
  const int32_t size = notr_strip_size(n);
  if (!data || size < static_cast<int32_t>(kNotrValueHeaderSize)) return nullptr;
  std::memcpy(out->b, data, sizeof out->b);
  if (!sound(data, static_cast<uint32_t>(size))) {
    std::memset(out->b, 0, sizeof out->b);
    val_set_error(out->b, ERR_SYSTEM);
  }
  return data;
}
