// Building the 2-D text of a result. The document that shows the result has
// the SETUP record's settings, so the value is formatted under SETUP as it is.
#include "firmware/expr/mathio/result/mathio_result.h"

#include <cstring>

#include "firmware/expr/format/conversions/fmt_conversions.h"
#include "firmware/expr/format/result/fmt_result.h"
#include "firmware/expr/lists/list_operands.h"
#include "firmware/expr/matrices/matrix_operands.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/complex/complex.h"
#include "firmware/number/exact/exact_forms.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/value/value_ops.h"

namespace {
constexpr uint8_t kNegative = 0x87, kPlus = 0x89;
constexpr int kSetupImproper = 96, kSetupMixed = 87;
constexpr int kListMax = 20, kMatrixMax = 6;

// Appends bytes up to the result limit; once it overflows it stays so.
struct Writer {
  MathResultText* out;
  int length = 0;
  bool overflow = false;
  explicit Writer(MathResultText* o) : out(o) { out->text[0] = 0; }
  void put(uint8_t b) {
    if (length >= kMathResultLimit) {
      overflow = true;
      return;
    }
    out->text[length++] = b;
    out->text[length] = 0;
  }
  void put(const char* s) {
    while (*s) put(static_cast<uint8_t>(*s++));
  }
  void put_code(uint16_t code) {
    if (code > 0xFF) put(static_cast<uint8_t>(code >> 8));
    put(static_cast<uint8_t>(code));
  }
};

// The formatter's text of a real part alone.
void real_text(const BcdReal& x, char* text) {
  CalcValue v = {};
  std::memcpy(v.b, x.bytes, sizeof x.bytes);
  fmt_value_default(&v, text);
}

// Text of |x| and whether x is negative.
bool magnitude_text(const BcdReal& x, char* text) {
  real_text(x, text);
  const bool negative = static_cast<uint8_t>(text[0]) == kNegative;
  if (negative) std::memmove(text, text + 1, std::strlen(text));
  return negative;
}

bool is_zero(const BcdReal& x) { return num_sign(&x) == kNum3Equal; }

void put_box(Writer* w, const char* text) {
  w->put(0x1A);
  w->put(text);
  w->put(0x1B);
}

void put_fraction(Writer* w, const BcdReal& x) {
  BcdReal value = x;
  if (g_setup_record[kSetupImproper]) num_to_improper(&x, &value);
  BcdReal whole, numerator, denominator;
  num_fraction_parts(&value, &whole, &numerator, &denominator);
  char wt[kFmtTextSize], nt[kFmtTextSize], dt[kFmtTextSize];
  bool negative = magnitude_text(whole, wt) && !is_zero(whole);
  negative = magnitude_text(numerator, nt) || negative;
  magnitude_text(denominator, dt);
  if (negative) w->put(kNegative);
  if (g_setup_record[kSetupMixed] == 1 && !is_zero(whole)) {
    w->put_code(0x7F5F);
    w->put(0x1F);
    w->put(0x1D);
    put_box(w, wt);
    put_box(w, nt);
    put_box(w, dt);
    w->put(0x1E);
    return;
  }
  BcdReal improper = value;
  num_to_improper(&value, &improper);
  num_fraction_parts(&improper, &whole, &numerator, &denominator);
  magnitude_text(numerator, nt);
  magnitude_text(denominator, dt);
  w->put(0xBB);
  w->put(0x1D);
  put_box(w, nt);
  put_box(w, dt);
  w->put(0x1E);
}

// One surd term: the coefficient (1 left out) and the radical; first terms
// take (-) for a negative coefficient, later ones "+" or (-).
void put_surd_term(Writer* w, const BcdWork& coefficient, const BcdWork& radicand, bool first) {
  BcdReal c, r;
  num_from_work(&coefficient, &c);
  num_from_work(&radicand, &r);
  char ct[kFmtTextSize], rt[kFmtTextSize];
  const bool negative = magnitude_text(c, ct);
  magnitude_text(r, rt);
  if (negative)
    w->put(kNegative);
  else if (!first)
    w->put(kPlus);
  const bool rational = std::strcmp(rt, "1") == 0;
  if (rational || std::strcmp(ct, "1") != 0) w->put(ct);
  if (rational) return;
  w->put(0x86);
  w->put(0x1D);
  put_box(w, rt);
  w->put(0x1E);
}

bool put_surd(Writer* w, const BcdReal& x) {
  BcdWork work;
  num_to_work_exact(&x, &work);
  SurdDisplayParts p;
  if (num_exact_surd_display(&work, &p)) return false;
  BcdReal e, a, c;
  num_from_work(&p.e, &e);
  num_from_work(&p.a, &a);
  num_from_work(&p.c, &c);
  char et[kFmtTextSize];
  magnitude_text(e, et);
  const bool over = std::strcmp(et, "1") != 0;
  if (over) {
    w->put(0xBB);
    w->put(0x1D);
    w->put(0x1A);
  }
  bool first = true;
  if (!is_zero(a)) {
    put_surd_term(w, p.a, p.b, first);
    first = false;
  }
  if (!is_zero(c)) put_surd_term(w, p.c, p.d, first);
  if (over) {
    w->put(0x1B);
    put_box(w, et);
    w->put(0x1E);
  }
  return true;
}

bool put_scalar(Writer* w, const CalcValue* value) {
  if (val_is_error(value->b)) {
    w->put("ERROR");
    return true;
  }
  if (!val_is_complex(value->b)) {
    BcdReal x;
    std::memcpy(x.bytes, value->b, sizeof x.bytes);
    if (num_is_fraction(&x)) {
      put_fraction(w, x);
      return true;
    }
    if (num_is_surd(&x)) return put_surd(w, x);
  }
  // Decimals and complex values: the formatter's line.
  char text[kFmtTextSize];
  fmt_value_default(value, text);
  w->put(text);
  return true;
}

bool put_linear(Writer* w, const char* text) {
  char stripped[kFmtTextSize];
  fmt_strip_breaks(stripped, text);
  w->put(stripped);
  return true;
}
}  // namespace

bool mathio_show_value(const CalcValue* value, MathResultText* out, int answer_kind) {
  Writer w(out);
  CalcValue converted;
  char text[kFmtTextSize];
  bool built = false;
  switch (answer_kind) {
    case MATH_ANSWER_LINEAR: {
      const int kind = 0;
      uint8_t form = 0;
      built = put_linear(&w, fmt_value_result_2d(value, &kind, text, &form));
      break;
    }
    case MATH_ANSWER_FRACTION:
      built = put_scalar(&w, val_to_fraction(value, &converted));
      break;
    case MATH_ANSWER_PLAIN_LOW:
    case MATH_ANSWER_PLAIN_HIGH:
      built = put_linear(&w, fmt_value_plain(value, text, answer_kind == MATH_ANSWER_PLAIN_HIGH ? 1 : 0));
      break;
    case MATH_ANSWER_DECIMAL:
      built = put_scalar(&w, val_to_plain(value, &converted));
      break;
    default:
      built = put_scalar(&w, value);
      break;
  }
  return built && !w.overflow;
}

namespace {
// Elements one after another with dividers; false past the limit.
bool put_element(Writer* w, const CalcValue* element) {
  MathResultText part;
  if (!mathio_show_value(element, &part, MATH_ANSWER_BUILT)) return false;
  w->put(reinterpret_cast<const char*>(part.text));
  return !w->overflow;
}
}  // namespace

bool mathio_show_list(const CalcValue* list, MathResultText* out) {
  Writer w(out);
  ListRef ref;
  std::memcpy(ref.b, list->b, sizeof ref.b);
  const int count = listref_count(ref);
  if (count < 1 || count > kListMax) return false;
  w.put_code(0x7F5C);
  w.put(0x84);
  for (int n = 1; n <= count; ++n) {
    CalcValue element;
    if (n > 1) w.put(0x1C);
    if (!val_list_get_element(list, static_cast<uint32_t>(n), &element) || !put_element(&w, &element)) return false;
  }
  w.put(0x94);
  return !w.overflow;
}

bool mathio_show_matrix(const CalcValue* matrix, MathResultText* out) {
  Writer w(out);
  const int rows = matrix->b[2] | matrix->b[3] << 8, columns = matrix->b[4] | matrix->b[5] << 8;
  if (rows < 1 || columns < 1 || rows > kMatrixMax || columns > kMatrixMax) return false;
  w.put_code(0x7F5D);
  w.put(0xA4);
  for (int r = 1; r <= rows; ++r) {
    w.put(0xA4);
    for (int c = 1; c <= columns; ++c) {
      CalcValue element;
      if (c > 1) w.put(0x1C);
      if (!val_matrix_get_element(matrix, static_cast<uint32_t>(r), static_cast<uint32_t>(c), &element) ||
          !put_element(&w, &element))
        return false;
    }
    w.put(0xB4);
  }
  w.put(0xB4);
  return !w.overflow;
}

void mathio_show_result(const CalcValue* value, MathResultText* out, int answer_kind, int* linear) {
  out->text[0] = 0;
  if (linear) *linear = 0;
  bool built = false;
  switch (val_kind(value->b)) {
    case ValKind::Error:
      return;
    case ValKind::List:
      built = mathio_show_list(value, out);
      break;
    case ValKind::Matrix:
      built = mathio_show_matrix(value, out);
      break;
    default:
      built = mathio_show_value(value, out, answer_kind);
      if (built && linear && answer_kind == MATH_ANSWER_LINEAR) *linear = 1;
      break;
  }
  // A cut list would look complete: nothing rather than part of it.
  if (!built) out->text[0] = 0;
}
