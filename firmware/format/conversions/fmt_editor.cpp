// The editors' formatters: values shown with their fraction form where one
// exists, and the fraction/decimal toggle of a cell.
#include <cstring>

#include "firmware/format/conversions/fmt_conversions.h"
#include "firmware/format/digits/fmt_state.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/value/value_ops.h"

namespace {
// Formats values for the editors, choosing between fraction, decimal, engineering and polar
// display. Both formatters begin with editor_start, adapt the value and the shared fraction state,
// and let fmt_real_by_mode write the text from them, so the state must be set before that call.
// fmt_factor_line then adds the factor line where one is due.
constexpr uint8_t kStateImproper = 0x81, kStatePlain = 0x82, kStateAsIs = 0x88;
constexpr uint8_t kDecimalSide = 2, kFractionSide = 4;

struct EditorStart {
  CalcValue value;
  int eng, mode, digits, polar;
};

// Steps shared by both editors' formatters: the display format, the fraction
// state with bit 7, the exact forms made plain and the polar decision.
EditorStart editor_start(const CalcValue* value, int kind) {
  EditorStart s{};
  int polar, base_n;
  fmt_display_mode(&s.eng, &polar, &base_n, &s.mode, &s.digits);
  fmt_state_byte() = static_cast<uint8_t>(fmt_fraction_state() | kFmtShiftUp);
  s.value = *value;
  fmt_val_surd_to_plain(&s.value);
  // A polar or rectangular kind overrides the display setting; other kinds follow it.
  bool want_polar = kind == kFmtKindPolar || (kind != kFmtKindRect && polar);
  if (want_polar && fmt_to_polar(&s.value)) {
    s.polar = 1;
    // A polar result gives up engineering display, so the callers take their other branch and keep
    // the polar flag.
    s.eng = 0;
  }
  return s;
}

bool parts_valid(const CalcValue* v) {
  FmtDigits d;
  if (fmt_unpack_digits(v->b, &d) != 0) return false;
  return !val_is_complex(v->b) || fmt_unpack_digits(v->b + 12, &d) == 0;
}

bool has_fraction(const CalcValue* v) {
  FmtDigits d;
  for (int p = 0; p < (val_is_complex(v->b) ? 2 : 1); ++p)
    if (fmt_unpack_digits(v->b + 12 * p, &d) == 0 && d.exponent == kFmtFractionExponent) return true;
  return false;
}

void improper_if_asked(CalcValue* v) {
  // Leaves the value alone unless the Simp state is set and it is a real value with a fraction.
  if (!g_setup_record[SETUP_SIMP_STATE] || val_is_complex(v->b) || !has_fraction(v)) return;
  CalcValue r{};
  fmt_val_improper(v, &r);
  *v = r;
}

char* error_text(char* out) {
  std::strcpy(out, "ERROR");  // ascii
  return out;
}
}  // namespace

char* fmt_value_real_text(const CalcValue* value, const int* kind, char* out, uint8_t* form) {
  FmtGlobalsGuard guard;
  int earlier = fmt_fraction_state();
  EditorStart s = editor_start(value, kind ? *kind : 0);
  CalcValue v{};
  fmt_val_to_fraction(&s.value, &v);
  improper_if_asked(&v);
  if (!s.eng) {
    if (!parts_valid(&v)) return error_text(out);
    bool fraction_pref = g_setup_record[SETUP_FRACTION] == 1;
    uint8_t state;
    // Forms other than 2 and 3 ignore the earlier state and look at the value's own form kind and
    // the fraction setting. For forms 2 and 3, an earlier state of 1 shows the value as it is, and
    // 8 asks for an improper fraction even with the setting off. If fmt_to_improper returns 0, the
    // state falls back to as-is.
    if (*form != 2 && *form != 3) {
      if (fmt_form_kind(&v) == 1)
        state = kStatePlain;
      else
        state = fraction_pref && fmt_to_improper(&v) ? kStateImproper : kStateAsIs;
    } else if (earlier == 1) {
      state = kStateAsIs;
    } else {
      state = (earlier == 8 || fraction_pref) && fmt_to_improper(&v) ? kStateImproper : kStateAsIs;
    }
    fmt_state_byte() = state;
  } else {
    // Engineering display works on plain numbers, so a fraction is converted first; a conversion
    // that ends in an error value is shown as ERROR.
    if (has_fraction(&v) && !fmt_to_plain_check(&v)) return error_text(out);
    s.polar = 0;
  }
  fmt_real_by_mode(s.eng, form, &v, out, s.mode, s.digits, s.polar);
  return fmt_factor_line(out);
}

char* fmt_value_cell(const CalcValue* value, const int* kind, char* out, uint8_t form) {
  FmtGlobalsGuard guard;
  EditorStart s = editor_start(value, kind ? *kind : 0);
  if (s.eng) {
    if (has_fraction(&s.value) && !fmt_to_plain_check(&s.value)) return error_text(out);
    s.polar = 0;
  } else {
    fmt_prepare_form(&s.value, form);
    // State 2 turns into 4 and everything else into 2, so repeated calls alternate once the state
    // is one of the two.
    fmt_set_fraction_state(fmt_fraction_state() == kDecimalSide ? kFractionSide : kDecimalSide);
    fmt_state_byte() |= kFmtShiftUp;
  }
  uint8_t form_kind;
  fmt_real_by_mode(s.eng, &form_kind, &s.value, out, s.mode, s.digits, s.polar);
  return fmt_factor_line(out);
}

void fmt_prepare_form(CalcValue* value, uint8_t form) {
  CalcValue r{};
  if (form == 2) {
    fmt_val_to_plain(value, &r);
  } else {
    fmt_val_to_fraction(value, &r);
    // Form 3 makes the value plain after all when its fraction conversion yields form kind 3;
    // other kinds keep the converted form.
    if (form == 3 && fmt_form_kind(&r) == 3) {
      CalcValue plain{};
      fmt_val_to_plain(&r, &plain);
      r = plain;
    }
  }
  *value = r;
  improper_if_asked(value);
}
