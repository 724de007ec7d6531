// The entry of the linear-to-2-D conversion: each expression of the buffer
// converted in turn, the result kept only when it is whole and lays out.
#include "firmware/expr/mathio/prepare/mathio_prepare.h"

#include <cstring>

#include "firmware/expr/mathio/encoding/mathio_encoding.h"
#include "firmware/expr/mathio/linear/mathio_linear.h"
#include "firmware/expr/mathio/prepare/math_form.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {}  // namespace

int expr_prepare_buffer(uint8_t* buffer, bool stop_at_first_end, uint32_t flags) {
  // Only a text that ends inside the buffer (Xmin's second byte 0 is no end;
  // a lone lead byte before the last byte's terminator is dropped).
  const int length = str_length_n(reinterpret_cast<const char*>(buffer), kMathBufferSize);
  const bool ends = length < kMathBufferSize && (buffer[length] == 0 || buffer[kMathBufferSize - 1] == 0);
  if (g_setup_record[SETUP_BASE_MODE] != 0 || !buffer[0] || !ends) return 0;
  static ConversionRecord record;
  std::memset(&record, 0, sizeof record);
  record.operators.op_capacity = kOperatorCapacityOpen;
  record.flags = flags;
  MathBufferScope scope(buffer);
  uint8_t out[kCalcStringSize] = {};
  TokCursor cursor = tok_cursor_n(buffer, kMathBufferSize);
  Token token = {1, 0, 0};
  tok_next(&cursor, &token);
  int consumed = 0;
  for (;;) {
    if (!expr_to_math_form(&cursor, &token, out, &record, false, EMPTY_BRACKETS)) return 0;
    if (token.lead == 0) {
      consumed = str_length_n(reinterpret_cast<const char*>(buffer), kMathBufferSize);
      break;
    }
    if (stop_at_first_end) {
      consumed = static_cast<int>(cursor.at - buffer) - (tok_is_lead_byte(token.lead) ? 2 : 1);
      break;
    }
    if (!tok_buf_copy_token(out, &cursor, &token)) return 0;
  }
  // Structure no template owns, or that does not lay out, fails the whole.
  uint8_t check[2 * kCalcStringSize];
  if (tok_buf_overflowed(out) || !mathio_linear_text(check, sizeof check, out)) return 0;
  if (!stop_at_first_end && !mathio_fits(out)) return 0;
  str_copy_text(reinterpret_cast<char*>(buffer), kMathBufferSize, reinterpret_cast<const char*>(out));
  return consumed;
}
