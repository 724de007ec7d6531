// Scalar results as 2-D text. Decimals go through the part writers of the
// result formatter with the ten-power exponent form; the joins of a complex
// value follow the linear result line (no real part 0 in Norm, no 1 before
// i except in Sci) without its line breaks.
#include "firmware/expr/mathio/result/result_scalar.h"

#include <cstring>

#include "firmware/expr/mathio/result/result_exact.h"
#include "firmware/format/digits/fmt_state.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {
constexpr uint8_t kExponentMark = 0x0F;

struct DisplayMode {
  int mode, digits;
  bool polar;
  // Norm 1, Norm 2 and the further mode: a zero real part is left out.
  bool norm_family() const { return mode != kFmtFix && mode != kFmtSci; }
};

DisplayMode display_mode() {
  int eng = 0, polar = 0, base_n = 0, mode = 0, digits = 0;
  fmt_display_mode(&eng, &polar, &base_n, &mode, &digits);
  return {mode, digits, polar != 0};
}

BcdReal part_of(const CalcValue& v, int which) {
  BcdReal x;
  std::memcpy(x.bytes, v.b + 12 * which, sizeof x.bytes);
  if (which == 0 && val_is_complex(v.b)) x.bytes[0] &= 0x7F;
  return x;
}

bool is_zero(const BcdReal& x) { return num_sign(&x) == kNum3Equal; }

// A decimal part (which: 0 real, 1 imaginary) rounded and written as the
// display mode shows it, without its sign; false when it is no valid real.
bool decimal_text(const BcdReal& x, int which, char* text, int* sign) {
  FmtGlobalsGuard keep;
  NormExpForm = 2;
  const DisplayMode m = display_mode();
  BcdReal part = x;
  if (m.mode <= kFmtSci) fmt_real_digits(part.bytes, m.mode, m.digits);
  int written = -1;
  switch (m.mode) {
    case kFmtNorm1:
      written = fmt_norm_part(part.bytes, text, sign, which, 1);
      break;
    case kFmtNorm2:
      written = fmt_norm_part(part.bytes, text, sign, which, 2);
      break;
    case kFmtFix:
      written = fmt_fix_part(part.bytes, text, sign, which, m.digits);
      break;
    case kFmtSci:
      written = fmt_sci_part(part.bytes, text, sign, which, m.digits);
      break;
    default:
      written = fmt_norm_part(part.bytes, text, sign, which, 3);
      break;
  }
  return written >= 0;
}

// A real part: its exact form, else its decimal text with (-) in front.
bool put_real(MathResultWriter* w, const BcdReal& x, int which) {
  BcdReal plain = x;
  if (result_is_exact(x)) {
    if (result_put_exact(w, x)) return true;
    CalcValue exact = {}, decimal = {};
    std::memcpy(exact.b, x.bytes, sizeof x.bytes);
    val_to_plain(&exact, &decimal);
    std::memcpy(plain.bytes, decimal.b, sizeof plain.bytes);
  }
  char text[kFmtTextSize];
  int sign = 0;
  if (!decimal_text(plain, which, text, &sign)) return false;
  if (sign < 0) w->put(kResultNegative);
  w->put(text);
  return true;
}

// Whether built text has a sign after its start at its top level (outside
// every box; an exponent's sign does not count).
bool is_sum(const uint8_t* text) {
  int depth = 0;
  for (const uint8_t* p = text; *p; p += str_is_lead_byte(*p) ? 2 : 1) {
    if (*p == kResultBoxOpen)
      ++depth;
    else if (*p == kResultBoxClose)
      --depth;
    else if (depth == 0 && p > text && (*p == kResultPlus || (*p == kResultNegative && p[-1] != kExponentMark)))
      return true;
  }
  return false;
}

// The imaginary part or the argument after the term before it: "+" or (-)
// and the magnitude; a sum is bracketed whole. With omit_one a magnitude 1
// is left out (i alone).
bool put_second(MathResultWriter* w, const BcdReal& x, int which, bool after_first, bool omit_one) {
  MathResultText piece;
  MathResultWriter pw(&piece);
  if (!put_real(&pw, x, which) || pw.overflow()) return false;
  const char* text = reinterpret_cast<const char*>(piece.text);
  if (is_sum(piece.text)) {
    if (after_first) w->put(kResultPlus);
    w->put('(');
    w->put(text);
    w->put(')');
    return true;
  }
  if (static_cast<uint8_t>(*text) == kResultNegative) {
    w->put(kResultNegative);
    ++text;
  } else if (after_first) {
    w->put(kResultPlus);
  }
  if (!omit_one || str_compare(text, "1") != 0) w->put(text);
  return true;
}

// a + bi; exact parts over one common denominator where they allow it.
bool put_rectangular(MathResultWriter* w, const CalcValue& v, const DisplayMode& m) {
  const BcdReal re = part_of(v, 0), im = part_of(v, 1);
  if (result_put_exact_complex(w, re, im)) return true;
  const bool real_shown = !(m.norm_family() && is_zero(re));
  if (real_shown && !put_real(w, re, 0)) return false;
  if (!put_second(w, im, 1, real_shown, m.mode != kFmtSci)) return false;
  w->put_code(kResultImaginary);
  return true;
}

// r∠θ; a value the polar conversion refuses is shown rectangular.
bool put_polar(MathResultWriter* w, const CalcValue& v, const DisplayMode& m) {
  CalcValue polar = v;
  if (!fmt_to_polar(&polar)) return put_rectangular(w, v, m);
  const BcdReal r = part_of(polar, 0), angle = part_of(polar, 1);
  if (!put_real(w, r, 0)) return false;
  if (!val_is_complex(polar.b) || is_zero(r) || is_zero(angle)) return true;
  w->put_code(kResultAngle);
  return put_second(w, angle, 1, false, false);
}
}  // namespace

void result_put_scalar(MathResultWriter* w, const CalcValue* value) {
  const int mark = w->mark();
  bool built = false;
  if (!val_is_error(value->b)) {
    const DisplayMode m = display_mode();
    if (!val_is_complex(value->b))
      built = put_real(w, part_of(*value, 0), 0);
    else if (m.polar)
      built = put_polar(w, *value, m);
    else
      built = put_rectangular(w, *value, m);
  }
  if (built) return;
  w->back_to(mark);
  w->put("ERROR");
}
