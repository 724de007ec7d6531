// Numeric literals: decimal reals outside base mode, integers in the base
// mode's base or after a base prefix (&b &o &d &h).
#include <cstring>

#include "firmware/expr/core/bcd_fields.h"
#include "firmware/expr/core/expr_core.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/dispatch/dispatch.h"
#include "firmware/number/stored/num_stored.h"

namespace {
constexpr uint16_t kFuncTrimDigits = 44;
constexpr int kDigits = 15;

int set_error(TupleValue* v, uint8_t code) {
  std::memset(v->b, 0, 12);
  v->b[0] = kValErrorByte;
  v->b[1] = code;
  return 0;
}

bool is_digit(uint8_t b) { return b >= '0' && b <= '9'; }
bool is_letter_digit(uint8_t b) { return b >= 0x1A && b <= 0x1F; }

enum Phase { NOTHING, INT_ZEROS, INT_DIGITS, FRAC_ZEROS, FRAC_DIGITS };

struct Mantissa {
  uint8_t digits[kDigits];
  int stored = 0;
  void store(int d) {
    if (stored < kDigits) digits[stored++] = static_cast<uint8_t>(d);
  }
};

// The exponent after the exponent token: signs, then one or two digits.
// 1 with *out, 0 with error 2 in value.
int read_exponent(TupleValue* value, TokCursor* cursor, Token* token, int* out) {
  tok_next(cursor, token);
  bool negative = false;
  for (;;) {
    expr_skip_signs(cursor, token);
    if (token->lead != 0x87) break;
    negative = !negative;
    tok_next(cursor, token);
  }
  if (!is_digit(token->lead)) return set_error(value, 2);
  int e = token->lead - '0';
  tok_next(cursor, token);
  if (is_digit(token->lead)) {
    e = e * 10 + token->lead - '0';
    tok_next(cursor, token);
  }
  *out = negative ? -e : e;
  return 1;
}

// The integer range of the base mode, then the value truncated.
int range_checked(TupleValue* value) {
  CalcValue v;
  std::memcpy(v.b, value->b, 24);
  val_int_range_check(&v, &v, g_setup_record[SETUP_BASE_MODE]);
  std::memcpy(value->b, v.b, 12);
  return val_is_error(value->b) ? 0 : 1;
}

// A plain integer of at most 11 digits, not starting with 0 (most literals):
// the value the digit loop below builds, in one step instead of a token read
// a digit. False, with nothing read, for every other literal.
bool short_integer(TupleValue* value, TokCursor* cursor, Token* token) {
  constexpr int kMostDigits = 11;  // digits 12 to 15 stay 0: nothing to tidy
  if (token->lead < '1' || token->lead > '9') return false;
  const uint8_t* p = cursor->at;
  int n = 1;
  while (n <= kMostDigits && (!cursor->end || p < cursor->end) && is_digit(*p)) ++p, ++n;
  if (n > kMostDigits || (cursor->end && p >= cursor->end)) return false;
  if (*p == '.' || *p == 0x0F) return false;  // a point or an exponent follows
  std::memset(value->b, 0, 12);
  auto* r = reinterpret_cast<BcdReal*>(value->b);
  bcd_set_biased_exponent(r, n - 1 + 100, false);
  bcd_set_digit(r, 1, token->lead - '0');
  for (int k = 1; k < n; ++k) bcd_set_digit(r, k + 1, cursor->at[k - 1] - '0');
  cursor->at = p;
  tok_next(cursor, token);
  return true;
}

// A prefixed literal: the token after the prefix must be one of `first`.
int prefixed(TupleValue* value, TokCursor* cursor, Token* token, int largest, bool (*valid)(uint8_t)) {
  if (token->lead != 0) tok_next(cursor, token);
  if (!valid(token->lead)) return set_error(value, 2);
  if (largest == 7 && (token->lead == '8' || token->lead == '9')) return set_error(value, 16);
  return expr_parse_integer(value, cursor, token, largest);
}
}  // namespace

int expr_parse_decimal(TupleValue* value, TokCursor* cursor, Token* token) {
  Phase phase = NOTHING;
  Mantissa m;
  int exponent = -1;
  bool underflow = false;  // the zeros after the point alone passed 1e-99
  int given = 0;
  for (;;) {
    const uint8_t b = token->lead;
    if (is_digit(b)) {
      const int d = b - '0';
      if (phase == FRAC_ZEROS) {
        if (d == 0) {
          if (--exponent <= -100) underflow = true;
        } else {
          phase = FRAC_DIGITS;
        }
      }
      if (phase == FRAC_DIGITS) {
        if (d || m.stored) m.store(d);
      } else if (phase != FRAC_ZEROS) {
        if (d == 0 && phase != INT_DIGITS) {
          phase = INT_ZEROS;
        } else {
          phase = INT_DIGITS;
          m.store(d);
          if (++exponent >= 100) return set_error(value, 3);
        }
      }
    } else if (b == '.') {
      if (phase == FRAC_ZEROS || phase == FRAC_DIGITS) return set_error(value, 2);
      phase = phase == INT_DIGITS ? FRAC_DIGITS : FRAC_ZEROS;
    } else {  // the exponent token ends the mantissa
      if (phase == NOTHING) {
        m.store(1);
        exponent = 0;
      }
      if (!read_exponent(value, cursor, token, &given)) return 0;
      break;
    }
    tok_next(cursor, token);
    if (!tok_is_number_start(token)) break;
  }
  std::memset(value->b, 0, 12);
  if (m.stored == 0 || underflow) return 1;
  exponent += given;
  if (exponent >= 100) return set_error(value, 3);
  if (exponent <= -100) return 1;
  auto* r = reinterpret_cast<BcdReal*>(value->b);
  bcd_set_biased_exponent(r, exponent + 100, false);
  for (int k = 0; k < m.stored; ++k) bcd_set_digit(r, k + 1, m.digits[k]);
  return 1;
}

int expr_parse_integer(TupleValue* value, TokCursor* cursor, Token* token, int largest_digit) {
  uint32_t base, limit;
  switch (largest_digit) {
    case 1:
      base = 2, limit = 0x8000;
      break;
    case 7:
      base = 8, limit = 0x20000000;
      break;
    case 9:
      base = 10, limit = 0x0CCCCCCD;
      break;
    case 15:
      base = 16, limit = 0x10000000;
      break;
    default:
      return set_error(value, 3);
  }
  const bool base_mode = g_setup_record[SETUP_BASE_MODE] != 0;
  uint32_t acc = 0;
  for (;;) {
    acc = acc * base + (token->lead & 0x0F);
    tok_next(cursor, token);
    const uint8_t b = token->lead;
    if (!is_digit(b) && !(base_mode && is_letter_digit(b))) break;
    if (static_cast<int>(b & 0x0F) > largest_digit) return set_error(value, 2);
    if (acc >= limit) return set_error(value, 16);
  }
  Token follow = *token;
  if (!tok_may_follow_operand(&follow, cursor)) return set_error(value, 2);
  int32_t n;
  if (largest_digit == 9) {
    if (acc >= 0x80000000u) return set_error(value, 16);
    n = static_cast<int32_t>(acc);
  } else if (largest_digit == 1) {
    n = static_cast<int16_t>(acc);  // sixteen digits with bit 15 set are negative
  } else {
    n = static_cast<int32_t>(acc);
  }
  num_from_int32(reinterpret_cast<BcdReal*>(value->b), n);
  return range_checked(value);
}

int expr_number_literal(TupleValue* value, TokCursor* cursor, Token* token) {
  if (const uint8_t base = g_setup_record[SETUP_BASE_MODE]) {
    const uint8_t b = token->lead;
    const bool letter = is_letter_digit(b);
    if (!(is_digit(b) || letter) || (letter && base != 15) || (b & 0x0F) > base) return set_error(value, 2);
    return expr_parse_integer(value, cursor, token, base);
  }
  if (short_integer(value, cursor, token)) return 1;
  if (!expr_parse_decimal(value, cursor, token)) return 0;
  auto* r = reinterpret_cast<BcdReal*>(value->b);
  // The tidy rounds digits 12 to 15; when they are all 0 it changes nothing.
  // Its carry may take a number just below 1E100 out of range: such a
  // number, in range as read, stays as read.
  if (bcd_digit(r, 12) | bcd_digit(r, 13) | bcd_digit(r, 14) | bcd_digit(r, 15)) {
    const BcdReal read = *r;
    num_func_exact(kFuncTrimDigits, r, r);
    if (val_is_error(value->b)) *r = read;
  }
  return 1;
}

int expr_literal_binary(TupleValue* value, TokCursor* cursor, Token* token) {
  return prefixed(value, cursor, token, 1, [](uint8_t b) { return b == '0' || b == '1'; });
}
int expr_literal_octal(TupleValue* value, TokCursor* cursor, Token* token) {
  return prefixed(value, cursor, token, 7, is_digit);
}
int expr_literal_decimal(TupleValue* value, TokCursor* cursor, Token* token) {
  return prefixed(value, cursor, token, 9, is_digit);
}
int expr_literal_hex(TupleValue* value, TokCursor* cursor, Token* token) {
  return prefixed(value, cursor, token, 15, [](uint8_t b) { return is_digit(b) || is_letter_digit(b); });
}
