// The common body of the result formatters: rounding by display mode, the
// exponent shift and the writer of the mode, rectangular or polar.
#include <cstring>

#include "firmware/format/conversions/fmt_conversions.h"
#include "firmware/format/digits/fmt_state.h"
#include "firmware/format/result/fmt_result.h"

namespace {
using PartWriter = int (*)(const uint8_t* part, char* out, int* sign, int which, int param);
// Turns a whole value into result text for a display mode, rectangular or polar. fmt_real_by_mode
// notes the form kind, rounds the value, settles the exponent shift and only then picks a writer.
// Except for the engineering form, the writers share write_value, which makes mixed fractions
// improper where allowed, writes each part and joins the texts. The value is changed on the way,
// so a caller that still needs the original must pass a copy.
enum class Family { Norm, Fix, Sci };

constexpr uint8_t kFractionShown = 1, kFractionAsIs = 8;
constexpr int kLineWidth = 21;

int norm_writer(const uint8_t* p, char* o, int* s, int w, int m) { return fmt_norm_part(p, o, s, w, m); }
int fix_writer(const uint8_t* p, char* o, int* s, int w, int n) { return fmt_fix_part(p, o, s, w, n); }
int sci_writer(const uint8_t* p, char* o, int* s, int w, int n) { return fmt_sci_part(p, o, s, w, n); }

char* error_text(char* out) {
  std::strcpy(out, "ERROR");  // ascii
  return out;
}

// Mixed fractions are shown improper unless the editors chose otherwise.
int join_width(CalcValue* value) {
  int state = fmt_fraction_state();
  // fmt_to_improper stands last because it changes the value: it may run only when the other tests
  // hold. Once it finds a fraction the state is no longer 0, so the width below becomes 0 as well.
  if (state != kFractionShown && state != kFractionAsIs && g_setup_record[SETUP_FRACTION] == 0 &&
      fmt_to_improper(value))
    fmt_set_fraction_state(kFractionShown);
  return !fmt_shift_active() && fmt_fraction_state() == 0 ? kLineWidth : 0;
}

char* write_value(CalcValue* value, char* out, PartWriter writer, int param, Family family, bool polar) {
  // Must come before the writers, which would otherwise see the mixed form.
  int width = join_width(value);
  char re[kFmtTextSize], im[kFmtTextSize];
  int s1 = 0, s2 = 0;
  bool complex = val_is_complex(value->b);
  if (writer(value->b, re, &s1, 0, param) < 0) return error_text(out);
  im[0] = 0;
  if (complex && writer(value->b + 12, im, &s2, 1, param) < 0) return error_text(out);
  if (polar) {
    // Sign 0 reports a part whose shown digits are all zero. Fix and Sci pass it on as positive,
    // so that a zero such as 0.00 counts as a part to be shown.
    if (family != Family::Norm && s1 == 0) s1 = 1;
    return fmt_join_polar(out, re, s1, s2, im, width);
  }
  if (family == Family::Norm) {
    if (s1 == 0 && width == 0) s1 = 1;
  } else {
    if (s1 == 0) s1 = 1;
    // For a real value s2 stays 0, which goes with the empty imaginary text.
    if (s2 == 0 && complex) s2 = 1;
  }
  return fmt_join_rect(out, s1, re, s2, im, family == Family::Sci ? 0 : 1, width);
}

char* write_norm(CalcValue* value, char* out, int m, bool polar) {
  // Only this path asks for the ten-power form; fmt_real_full and fmt_norm_polar call write_value
  // with NormExpForm as their caller left it.
  NormExpForm = 2;
  write_value(value, out, norm_writer, m, Family::Norm, polar);
  NormExpForm = 1;
  return out;
}
}  // namespace

// The Norm writers count from 1, while fmt_round_norm counts from 0.
char* fmt_value_norm1(CalcValue* value, char* out) { return write_norm(value, out, 1, false); }
char* fmt_real_full(CalcValue* value, char* out, int m) {
  return write_value(value, out, norm_writer, m, Family::Norm, false);
}
char* fmt_norm_polar(CalcValue* value, char* out, int m) {
  return write_value(value, out, norm_writer, m, Family::Norm, true);
}
char* fmt_fix_rect(CalcValue* value, char* out, int n) {
  return write_value(value, out, fix_writer, n, Family::Fix, false);
}
char* fmt_fix_polar(CalcValue* value, char* out, int n) {
  return write_value(value, out, fix_writer, n, Family::Fix, true);
}
char* fmt_sci_rect(CalcValue* value, char* out, int n) {
  return write_value(value, out, sci_writer, n, Family::Sci, false);
}
char* fmt_sci_polar(CalcValue* value, char* out, int n) {
  return write_value(value, out, sci_writer, n, Family::Sci, true);
}

char* fmt_eng_value(CalcValue* value, char* out) {
  char re[kFmtTextSize], im[kFmtTextSize];
  int s1 = 0, s2 = 0;
  bool complex = val_is_complex(value->b);
  if (fmt_eng_part(value->b, re, &s1, 0) < 0) return error_text(out);
  im[0] = 0;
  if (complex && fmt_eng_part(value->b + 12, im, &s2, 1) < 0) return error_text(out);
  if (s1 == 0) s1 = 1;
  if (complex && s2 == 0) s2 = 1;
  return fmt_join_rect(out, s1, re, s2, im, 0, 0);
}

char* fmt_real_by_mode(int eng, uint8_t* form_kind, CalcValue* value, char* out, int mode, int digits, int polar) {
  *form_kind = fmt_form_kind(value);
  switch (mode) {
    case kFmtNorm1:
      fmt_round_norm(value, 0);
      break;
    case kFmtNorm2:
      // The engineering form is rounded as Norm 1, because the Norm 2 cut would leave 1.23456789 x
      // 10^-9 only three digits.
      fmt_round_norm(value, eng && !polar ? 0 : 1);
      break;
    case kFmtFix:
      fmt_round_fix(value, digits);
      break;
    case kFmtSci:
      fmt_round_sci(value, digits);
      break;
    default:
      break;
  }
  // Has to follow the rounding: the Norm 2 cut is skipped while shift bits are set, so clearing
  // them earlier would change the digits.
  if (polar)
    fmt_state_byte() &= static_cast<uint8_t>(~kFmtShiftMask);
  else
    fmt_prepare_shift(value, eng);
  // Polar output has no engineering form and uses the writer of the mode even when eng is set.
  if (!polar && eng) {
    fmt_eng_value(value, out);
  } else {
    switch (mode) {
      case kFmtNorm1:
        write_norm(value, out, 1, polar);
        break;
      case kFmtNorm2:
        write_norm(value, out, 2, polar);
        break;
      case kFmtFix:
        write_value(value, out, fix_writer, digits, Family::Fix, polar);
        break;
      case kFmtSci:
        write_value(value, out, sci_writer, digits, Family::Sci, polar);
        break;
      default:
        write_norm(value, out, 3, polar);
        break;
    }
  }
  NormExpForm = 1;
  return out;
}
