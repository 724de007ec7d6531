// Whole values in fixed-width fields: plain decimal, rounded as Norm 1,
// written part by part within the field's budget and placed in the field.
#include <cstring>

#include "firmware/format/conversions/fmt_conversions.h"
#include "firmware/format/digits/fmt_state.h"
#include "firmware/format/digits/fmt_text.h"
#include "firmware/format/fields/fmt_fields.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/kernel/kern_state.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/value/value_ops.h"

namespace {
using FieldPart = int (*)(const uint8_t* part, char* out, int* sign);

char* error_text(char* out) {
  std::strcpy(out, "ERROR");  // ascii
  return out;
}

// A part that says it is a list or matrix: a field shows one number, the 12
// bytes a readout hands over may come from a damaged item, and the handle of
// such a part would be followed to elements anywhere.
bool names_a_block(const CalcValue* value) {
  return val_is_list_or_matrix(value->b) || (val_is_complex(value->b) && val_is_list_or_matrix(value->b + 12));
}

// The value made plain; false for an error value and for a list or matrix.
bool plain_copy(const CalcValue* value, CalcValue* v) {
  *v = CalcValue{};
  if (names_a_block(value)) return false;
  fmt_val_to_plain(value, v);
  return !val_is_error(v->b);
}

void round_norm1(CalcValue* v) { fmt_round_norm(v, 0); }

// Both parts written; false when one is invalid.
bool write_parts(const CalcValue* v, FieldPart re_writer, FieldPart im_writer, char* re, int* s1, char* im, int* s2) {
  *s2 = 0;
  im[0] = 0;
  if (re_writer(v->b, re, s1) < 0) return false;
  return !val_is_complex(v->b) || im_writer(v->b + 12, im, s2) >= 0;
}

// More than six characters: the first five and ">".
void cut_to_six(char* text) {
  if (str_char_count(text) <= 6) return;
  char copy[kFmtTextSize];
  fmt_pad_right(copy, text, 5);
  FmtText t(text);
  t.add(copy);
  t.put('>');
}

// a+bi right-aligned in 6 or 14 characters; the real part by fmt_part_6.
char* rect_field(const CalcValue* value, char* out, int width, FieldPart im_writer) {
  FmtGlobalsGuard guard;
  CalcValue v;
  if (!plain_copy(value, &v)) return error_text(out);
  round_norm1(&v);
  char re[kFmtTextSize], im[kFmtTextSize], joined[kFmtTextSize];
  int s1, s2;
  if (!write_parts(&v, fmt_part_6, im_writer, re, &s1, im, &s2)) return error_text(out);
  fmt_join_rect(joined, s1, re, s2, im, 1, -1);
  if (width == 6) cut_to_six(joined);
  return fmt_right_align(out, joined, width);
}

char* polar_field(const CalcValue* value, char* out, int width, char* (*fallback)(const CalcValue*, char*)) {
  CalcValue v;
  if (!plain_copy(value, &v)) return error_text(out);
  if (!fmt_to_polar(&v)) return fallback(value, out);
  if (!fmt_to_plain_check(&v)) return error_text(out);
  round_norm1(&v);
  char r[kFmtTextSize], a[kFmtTextSize], joined[kFmtTextSize];
  int s1, s2;
  if (!write_parts(&v, fmt_part_6, fmt_part_6, r, &s1, a, &s2)) return error_text(out);
  fmt_join_polar(joined, r, s1, s2, a, -1);
  if (width == 6) cut_to_six(joined);
  return fmt_right_align(out, joined, width);
}

char* geometry_text(const CalcValue* value, char* out, bool polar) {
  FmtGlobalsGuard guard;
  CalcValue v;
  if (!plain_copy(value, &v)) return error_text(out);
  if (kern_is_current_app("@GEOM")) ExpStyle = 1;
  char re[kFmtTextSize], im[kFmtTextSize], joined[kFmtTextSize];
  int s1, s2;
  if (polar) {
    if (!fmt_to_plain_check(&v)) return error_text(out);
    if (!write_parts(&v, fmt_part_geometry, fmt_part_geometry, re, &s1, im, &s2)) return error_text(out);
    fmt_join_polar(joined, re, s1, s2, im, -1);
    return fmt_pad_right(out, joined, s1 != 0 && s2 != 0 ? 13 : 10);
  }
  if (!write_parts(&v, fmt_part_geometry, fmt_part_geometry_imag, re, &s1, im, &s2)) return error_text(out);
  fmt_join_rect(joined, s1, re, s2, im, 1, -1);
  return fmt_pad_right(out, joined, s2 == 0 ? 10 : 14);
}
}  // namespace

char* fmt_value_6(const CalcValue* value, char* out) { return rect_field(value, out, 6, fmt_part_6); }

char* fmt_value_6_frac(const CalcValue* value, char* out) {
  FmtGlobalsGuard guard;
  return polar_field(value, out, 6, fmt_value_6);
}

char* fmt_value_13(const CalcValue* value, char* out) {
  FmtGlobalsGuard guard;
  CalcValue v;
  if (val_is_complex(value->b) || !plain_copy(value, &v)) return error_text(out);
  round_norm1(&v);
  char re[kFmtTextSize], joined[kFmtTextSize];
  int sign;
  if (fmt_part_13(v.b, re, &sign) < 0) return error_text(out);
  fmt_join_rect(joined, sign, re, 0, "", 1, -1);
  return fmt_right_align(out, joined, 13);
}

char* fmt_value_14(const CalcValue* value, char* out) { return rect_field(value, out, 14, fmt_part_6_imag); }

char* fmt_value_14_frac(const CalcValue* value, char* out) {
  FmtGlobalsGuard guard;
  return polar_field(value, out, 14, fmt_value_14);
}

char* fmt_value_geometry(const CalcValue* value, char* out) { return geometry_text(value, out, false); }

char* fmt_value_geometry_polar(const CalcValue* value, char* out) {
  if (names_a_block(value)) return error_text(out);
  CalcValue v = *value;
  if (!fmt_to_polar(&v)) return fmt_value_geometry(value, out);
  return geometry_text(&v, out, true);
}
