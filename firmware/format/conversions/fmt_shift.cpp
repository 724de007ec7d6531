// The exponent shift: shown exponents in steps of three, kept within the
// exponent range and ten integer digits of the mantissa.
#include <cstring>

#include "firmware/format/conversions/fmt_conversions.h"
#include "firmware/format/digits/fmt_state.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/number/typed/typed.h"

namespace {
bool nonzero_leading(const FmtDigits& d) {
  for (int i = 0; i < 9; ++i)
    if (d.digits[i] != 0) return true;
  return false;
}

// The first shown exponent: down to a multiple of three, or up to the next.
void start_part(const FmtDigits& d, int which, bool eng) {
  int e = d.exponent;
  int r = ((e % 3) + 3) % 3;
  bool up = (fmt_state_byte() & kFmtShiftUp) != 0;
  fmt_set_shown_exponent(which, e);
  if (eng || r == 0 || !up) {
    if (e - r > -100) fmt_set_shown_exponent(which, e - r);
  } else if (e - r + 3 < 100) {
    fmt_set_shown_exponent(which, e - r + 3);
  }
}

// One step of an active shift for one part; bound is 100 (real) or 99.
void step_part(const FmtDigits& d, int which, bool up, int bound) {
  int shown = fmt_shown_exponent(which);
  int s = up ? shown + 3 : shown - 3;
  int e = d.exponent;
  if (!nonzero_leading(d)) return;
  bool ok = up ? s < bound && s - e < 10 : s > -bound && e - s < 10;
  if (ok) fmt_set_shown_exponent(which, s);
}

// A shown exponent more than nine places from the value's own was left by a
// value of another magnitude: stepping on from it would write the mantissa
// with up to two hundred integer digits. Such a part starts again.
void shift_part(const FmtDigits& d, int which, bool up, int bound, bool eng) {
  int shown = fmt_shown_exponent(which);
  // fixed: the text's room, nine places of shifting
  if (shown - d.exponent >= 10 || d.exponent - shown >= 10)
    start_part(d, which, eng);
  else
    step_part(d, which, up, bound);
}

char* shifted_text(const CalcValue* value, char* out, int direction) {
  if (direction == 1)
    fmt_state_byte() |= kFmtShiftUp;
  else
    fmt_state_byte() &= static_cast<uint8_t>(~kFmtShiftUp);
  if (!fmt_shift_active())
    fmt_state_byte() = static_cast<uint8_t>((fmt_state_byte() & kFmtShiftUp) | kFmtShiftRequested);
  CalcValue v{};
  fmt_val_to_plain(value, &v);
  if (val_is_error(v.b)) {
    std::strcpy(out, "ERROR");  // ascii
    return out;
  }
  int eng, polar, base_n, mode, digits;
  fmt_display_mode(&eng, &polar, &base_n, &mode, &digits);
  uint8_t form_kind;
  return fmt_real_by_mode(eng, &form_kind, &v, out, mode, digits, 0);
}
}  // namespace

void fmt_prepare_shift(const CalcValue* value, int eng) {
  bool complex = val_is_complex(value->b);
  FmtDigits re, im{};
  if (fmt_unpack_digits(value->b, &re) != 0) return;
  if (complex && fmt_unpack_digits(value->b + 12, &im) != 0) return;
  uint8_t& state = fmt_state_byte();
  if (fmt_shift_active()) {
    bool up = (state & kFmtShiftUp) != 0;
    shift_part(re, 0, up, 100, eng);
    if (complex) shift_part(im, 1, up, 99, eng);
    return;
  }
  if (!eng && (state & kFmtShiftMask) != kFmtShiftRequested) {
    state &= static_cast<uint8_t>(~kFmtShiftMask);
    fmt_set_shown_exponent(0, re.exponent);
    fmt_set_shown_exponent(1, im.exponent);
    return;
  }
  state = static_cast<uint8_t>((state & ~kFmtShiftMask) | kFmtShiftActive | (eng ? kFmtShiftUp : 0));
  start_part(re, 0, eng);
  if (complex) start_part(im, 1, eng);
}

char* fmt_shift_value(const CalcValue* value, char* out, int direction) {
  FmtGlobalsGuard guard;
  return shifted_text(value, out, direction);
}

char* fmt_value_plain(const CalcValue* value, char* out, int direction) {
  FmtGlobalsGuard guard;
  shifted_text(value, out, direction);
  return fmt_factor_line(out);
}
