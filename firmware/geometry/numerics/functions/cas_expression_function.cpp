/*
 * Evaluates a stored token string as a function of X with the calculator's graph evaluator. The
 * argument is converted to the stored number format and put in letter X, the expression runs under
 * a temporary angle setting, and the answer is converted back. The letters X and Y are shared with
 * the rest of the calculator, so each evaluation can change what other users of them see.
 */
#include "firmware/geometry/numerics/functions/cas_expression_function.h"

#include <cstring>

#include "firmware/format/digits/fmt_state.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/graph/eval/graph_eval.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/letters/letters.h"

namespace {

// A letter's 24-byte value: the real, then a zero imaginary part.
void store_letter(uint8_t letter, const BcdReal& r) {
  CalcValue v{};
  std::memcpy(v.b, r.bytes, sizeof r.bytes);
  var_store_letter(letter, v.b);
}

}  // namespace

CASExpressionFunction::CASExpressionFunction(const char* text) : expression{} {
  int32_t n = 0;
  while (text && text[n] && n < kCasExpressionSize - 1) {
    const int32_t width = str_is_lead_byte(static_cast<uint8_t>(text[n])) ? 2 : 1;
    // A two-byte character at 254 would end at 256, past the limit of 255, so the text is cut
    // before it.
    if (n + width > kCasExpressionSize - 1) break;
    n += width;
  }
  if (n) std::memcpy(expression, text, static_cast<size_t>(n));
}

BcdWork* CASExpressionFunction::evaluate(BcdWork* result, const BcdWork& x) {
  *result = geo_num_zero();
  // Only a plain number can be stored; an infinity or an undefined value
  // leaves X as it was, like a number too large to store.
  BcdReal stored;
  // The error set beforehand marks the argument as not storable unless the conversion replaces it.
  val_set_error(stored.bytes, 3);
  if (geo_num_kind(x) == kGeoFinite) num_from_work(&x, &stored);
  CalcValue value;
  int code;
  {
    // The inner block ends the guard's life as soon as the expression has run.
    SetupByteGuard radians(SETUP_ANGLE, 1);
    if (!val_is_error(stored.bytes)) store_letter('X', stored);
    code = graph_eval_expr(&value, reinterpret_cast<const uint8_t*>(expression), 0);
  }
  BcdReal answer;
  if (code) {
    val_set_error(answer.bytes, static_cast<uint8_t>(code));
  } else {
    std::memcpy(answer.bytes, value.b, sizeof answer.bytes);
    if (!val_is_error(answer.bytes)) store_letter('Y', answer);
  }
  num_to_work(&answer, result);
  return result;
}

SCFunction* CASExpressionFunction::clone() const {
  // The null text gives an empty object for the copy to fill; without memory the answer is null.
  auto* copy = new (std::nothrow) CASExpressionFunction(nullptr);
  if (copy) std::memcpy(copy->expression, expression, sizeof expression);
  return copy;
}
