// The result line: error 18's message, Base-N, DMS, the polar decision and
// the common body.
#include <cstring>

#include "firmware/format/conversions/fmt_conversions.h"
#include "firmware/format/digits/fmt_state.h"
#include "firmware/format/digits/fmt_text.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/screen/messages/msg_language.h"
#include "registry/error_codes.h"
#include "registry/message_ids.h"

namespace {
void no_solution_text(char* out) {
  const char* record = nullptr;
  if (msg_get_ptr(MSG_NO_SOLUTION, &record)) {
    char text[96];
    msg_copy_text(&record, text);
    FmtText t(out);
    t.add(text);
  }
  fmt_trim_blanks(out);
}

// A real value has one 12-byte part to test, a complex one two. The top bit of the first part's
// leading byte is masked off in the local copy only, so num_is_fraction sees the part without it;
// the second part is tested as stored.
bool has_fraction_part(const CalcValue* v) {
  for (int p = 0; p < (val_is_complex(v->b) ? 2 : 1); ++p) {
    BcdReal r;
    std::memcpy(r.bytes, v->b + 12 * p, 12);
    r.bytes[0] &= p == 0 ? 0x7F : 0xFF;
    if (num_is_fraction(&r)) return true;
  }
  return false;
}

// Both result formatters; with_factor adds what the 2-D entry adds.
char* format_result(int kind, const CalcValue* value, char* out, uint8_t* form_kind, bool with_factor) {
  FmtGlobalsGuard guard;
  *form_kind = 0;
  if (val_is_error(value->b) && val_error_code(value->b) == ERR_NO_SOLUTION) {
    no_solution_text(out);
    return out;
  }
  CalcValue v = *value;
  if (with_factor && g_setup_record[SETUP_SIMP_STATE] && !val_is_complex(v.b) && has_fraction_part(&v)) {
    CalcValue improper{};
    fmt_val_improper(&v, &improper);
    v = improper;
  }
  fmt_val_surd_to_plain(&v);
  fmt_clear_display_state();
  int eng, polar, base_n, mode, digits;
  fmt_display_mode(&eng, &polar, &base_n, &mode, &digits);
  // Base-N comes first: while the setup has it on, even a DMS request is written by fmt_base_n,
  // and *form_kind keeps its 0.
  if (base_n != 0) {
    fmt_base_n(&kind, &v, out, base_n);
  } else if (kind == kFmtKindDms) {
    fmt_dms_value(&v, out);
    *form_kind = 1;
  } else {
    if (eng && has_fraction_part(&v)) fmt_to_plain_check(&v);
    // An explicit polar kind wins over the setup, kFmtKindRect refuses polar even when the setup
    // asks for it, and the other kinds that get here follow the setup.
    bool want_polar = kind == kFmtKindPolar || kind == kFmtKindPolarFraction || kind == kFmtKindPolarPlain ||
                      (kind != kFmtKindRect && polar);
    // From here polar tells that the conversion was done, not that it was wanted: when
    // fmt_to_polar fails, the unchanged value goes out in rectangular form with eng still in
    // effect.
    polar = 0;
    if (want_polar && fmt_to_polar(&v)) {
      polar = 1;
      eng = 0;
      // Starts as a copy of v, so that kFmtKindPolar, which has no mapper of its own, passes
      // through unchanged.
      CalcValue converted = v;
      if (kind == kFmtKindPolarFraction) fmt_val_to_fraction(&v, &converted);
      if (kind == kFmtKindPolarPlain) fmt_val_to_plain(&v, &converted);
      v = converted;
    }
    fmt_real_by_mode(eng, form_kind, &v, out, mode, digits, polar);
  }
  // Runs on the finished text, whichever branch wrote it; the no-solution message has already
  // returned.
  if (with_factor) fmt_factor_line(out);
  return out;
}
}  // namespace

char* fmt_value_result(const int* kind, const CalcValue* value, char* out) {
  uint8_t form_kind;
  return format_result(kind ? *kind : 0, value, out, &form_kind, false);
}

char* fmt_value_result_2d(const CalcValue* value, const int* kind, char* out, uint8_t* form_kind) {
  uint8_t ignored;
  return format_result(kind ? *kind : 0, value, out, form_kind ? form_kind : &ignored, true);
}

char* fmt_value_default(const CalcValue* value, char* out) {
  int kind = kFmtKindNone;
  return fmt_value_result(&kind, value, out);
}
