// Matrix and vector names by matrix code, and the lookup every matrix
// operation starts with.
#include <cstdio>
#include <cstring>

#include "firmware/storage/matrices/mat_internal.h"
#include "firmware/storage/vars/vars.h"

namespace {
// Turns a one-byte matrix code into an item name of at most eight characters, and that name into
// the current item with a checked MatShape. mat_select runs both steps, so after a 0 from it the
// shape's offsets lie within the current item.
constexpr uint8_t kCodeAsX = 80;
constexpr uint8_t kCodeX = 24;
const char* const kFixed[] = {"POLYCOEF", "POLYRSLT", "SIMLCOEF", "SIMLRSLT",
                              "POLYMULT", "GRAPHTBL", "RECURTBL", "SIMLRBAK"};

char* named(const char* prefix, uint8_t code, char* out, bool fixed_names) {
  if (!out) return out;
  // Code 80 is a second code for the letter X, so 80 and 24 both give "MAT_X".
  if (code == kCodeAsX) code = kCodeX;
  if (code == 0) {
    std::snprintf(out, 9, "%sANS", prefix);  // ascii: made from a prefix
  } else if (code <= 26) {
    std::snprintf(out, 9, "%s%c", prefix, 'A' + code - 1);  // ascii: made from a prefix
  } else if (fixed_names && code >= 30 && code <= 37) {
    std::snprintf(out, 9, "%s", kFixed[code - 30]);  // ascii: a fixed name
  } else {
    // Code 45 gives "MAT_5". The cast wraps codes below 40, so 27 gives "MAT_243", which still
    // fits the nine bytes.
    std::snprintf(out, 9, "%s%u", prefix, static_cast<uint8_t>(code - 40));  // ascii: made from a prefix and a number
  }
  return out;
}
}  // namespace

char* var_mat_item_name(uint8_t code, char* out) { return named("MAT_", code, out, true); }
char* var_vct_item_name(uint8_t code, char* out) { return named("VCT_", code, out, false); }
char* var_matvct_item_name(uint8_t code, int matrix, char* out) {
  return matrix ? var_mat_item_name(code, out) : var_vct_item_name(code, out);
}

uint32_t mat_free_memory() {
  uint32_t free_bytes = 0;
  var_memory_usage(nullptr, nullptr, &free_bytes);
  return free_bytes;
}

int mat_read_shape(MatShape* s) {
  int c = var_current_info(nullptr, &s->size);
  if (c) return c;
  if (s->size < kMatHeader) return VAR_READ_PAST_END;
  if ((c = var_read_current(1, kMatHeader, s->header))) return c;
  s->rows = s->header[8] | s->header[9] << 8;
  s->columns = s->header[10] | s->header[11] << 8;
  uint64_t real_end = kMatHeader + uint64_t{kMatSlot} * s->rows * s->columns;
  s->complex = s->size > real_end;
  // An item has either no imaginary area or a full one. For 2 by 3 the real parts end at 88 and a
  // complex item needs 160 bytes, so sizes from 89 to 159 are refused.
  if (s->size < real_end || (s->complex && s->size < 2 * real_end - kMatHeader)) return VAR_READ_PAST_END;
  return 0;
}

int mat_select(uint8_t code, int matrix, MatShape* shape) {
  char name[9] = {};
  var_matvct_item_name(code, matrix, name);
  int c = var_find_by_kind(kVarKindMatrix, name, nullptr);
  return c ? c : mat_read_shape(shape);
}
