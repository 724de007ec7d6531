// The parametric lines of a system with infinitely many solutions: each
// unknown expressed through the free ones, built from the reduced matrix.
#include <cstring>

#include "firmware/equation/editor/eq_editor.h"
#include "firmware/equation/solutions/eq_solutions.h"
#include "firmware/format/fields/fmt_fields.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/graph/funcs/graph_funcs.h"
#include "firmware/kernel/keys/key_read.h"
#include "firmware/kernel/setup_record.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/value/value_ops.h"
#include "firmware/screen/calcstring/calc_string.h"
#include "firmware/storage/matrices/matrices.h"

namespace {
// Turns the stored matrix into one text line per unknown. eq_param_solution reads the matrix into
// a work copy, moves rows without coefficients to the end, lines up leading columns with row
// numbers, and then for each row makes terms, joins them into a right-hand side, builds the COPY
// line and measures the result. The row number doubles as the number of the unknown being
// expressed, so the row order must be settled before any terms are made. The work matrix is
// static, so calls must not overlap.
constexpr uint8_t kComplexPolar = 2;
// The same signs as in the codes below, as char for Builder and as numbers for eq_replace_char;
// the two sets must agree.
constexpr char kPlusToken = '\x89', kMinusToken = '\x99';
constexpr uint32_t kNegativeSign = 0x87, kPlus = 0x89, kMinus = 0x99, kTheta = 0xE64F, kThetaShort = 0xD0;
constexpr uint32_t kUnreadable = 65535;
constexpr int kSwitchFunction = 13;
constexpr uint8_t kSwitchFlag = 0x80;
constexpr int kFreeHeight = 24, kLinearHeight = 25;
constexpr size_t kLineLimit = 255;

bool complex_mode() { return g_setup_record[SETUP_COMPLEX] == kComplexPolar; }

// Only the first 12 bytes are taken and the top bit of the first is cleared, so callers must ask
// val_is_complex about the value itself.
BcdReal real_part(const CalcValue& v) {
  BcdReal r;
  std::memcpy(r.bytes, v.b, 12);
  r.bytes[0] &= 0x7F;
  return r;
}

// The constant column is left out: a row 0 0 | 5 counts as zero.
bool zero_coefficients(const EqWorkMatrix m, uint32_t r, uint32_t columns) {
  for (uint32_t c = 0; c + 1 < columns; ++c) {
    const BcdReal re = real_part(m[r][c]);
    if (val_is_complex(m[r][c].b) || num_sign(&re) != kNum3Equal) return false;
  }
  return true;
}

// The first column with a non-zero coefficient, or `columns` - 1 for none.
uint32_t leading_column(const EqWorkMatrix m, uint32_t r, uint32_t columns) {
  for (uint32_t c = 0; c + 1 < columns; ++c) {
    const BcdReal re = real_part(m[r][c]);
    if (val_is_complex(m[r][c].b) || num_sign(&re) != kNum3Equal) return c;
  }
  return columns - 1;
}

// A value's one-line text with its leading blanks removed.
void linear_text(const CalcValue* v, char* out) {
  int kind = 0;
  fmt_value_result_2d(v, &kind, out, nullptr);
  // A CR means the text was broken in two, which a term inside a line cannot use, so the shorter
  // field format replaces it.
  if (str_find_char(out, '\r')) {
    if (complex_mode())
      fmt_value_14_frac(v, out);
    else
      fmt_value_14(v, out);
  }
  fmt_trim_blanks(out);
}

// A value's text: in the natural display its 2-D text when it is one
// expression that fits the term, else the one-line text.
void term_text(const CalcValue* v, char* out) {
  if (g_setup_record[SETUP_INPUT_MODE] == 0) {
    static char text[kAnswerTextSize];
    AnswerDisplayRecord record;
    eq_display_record_from_setup(&record);
    // On a fresh record the kind and format are 0, so KEY_FD switches nothing and the value comes
    // out in format 0.
    eq_format_result(&record, v, KEY_FD, text);
    if (text[0] && !str_find_char(text, '\r') && str_length_n(text, sizeof text) < kFmtTextSize) {
      str_copy(out, text);
      fmt_trim_blanks(out);
      return;
    }
  }
  linear_text(v, out);
}

// Appends while room lasts (one byte is kept for the terminator).
struct Builder {
  char* out;
  size_t cap, length = 0;
  // Text beyond the capacity is dropped without a signal; callers that must not lose any check the
  // length first.
  void add(const char* text) {
    for (; *text && length + 1 < cap; ++text) out[length++] = *text;
    out[length] = 0;
  }
  void add(char c) {
    const char s[2] = {c, 0};
    add(s);
  }
};
}  // namespace

void eq_sort_zero_rows(EqWorkMatrix m, uint32_t rows, uint32_t columns) {
  uint32_t kept = 0;
  CalcValue zero_rows[kEqWorkRows][kEqWorkColumns];
  uint32_t zeros = 0;
  for (uint32_t r = 0; r < rows; ++r) {
    if (zero_coefficients(m, r, columns)) {
      // Set aside because later rows may be copied over this place. Rows A, 0, B become A, B, 0.
      std::memcpy(zero_rows[zeros++], m[r], sizeof m[r]);
    } else {
      if (kept != r) std::memcpy(m[kept], m[r], sizeof m[r]);
      ++kept;
    }
  }
  for (uint32_t z = 0; z < zeros; ++z) std::memcpy(m[kept + z], zero_rows[z], sizeof m[0]);
}

void eq_align_pivot_rows(EqWorkMatrix m, uint32_t rows, uint32_t columns) {
  CalcValue aligned[kEqWorkRows][kEqWorkColumns] = {};
  bool taken[kEqWorkRows] = {};
  bool placed[kEqWorkRows] = {};
  for (uint32_t r = 0; r < rows; ++r) {
    const uint32_t p = leading_column(m, r, columns);
    // A row without coefficients has p = columns - 1, which equals rows here, so it is left for
    // the second pass. With three unknowns and leading columns 0 and 2, the second row moves to
    // place 2 and the zero row fills place 1, making the second unknown free.
    if (p < rows && !taken[p]) {
      std::memcpy(aligned[p], m[r], sizeof m[r]);
      taken[p] = placed[r] = true;
    }
  }
  // Rows that found no place of their own (none in a reduced matrix) keep
  // the free places in order.
  uint32_t free_place = 0;
  for (uint32_t r = 0; r < rows; ++r) {
    if (placed[r]) continue;
    while (taken[free_place]) ++free_place;
    std::memcpy(aligned[free_place], m[r], sizeof m[r]);
    taken[free_place] = true;
  }
  for (uint32_t r = 0; r < rows; ++r) std::memcpy(m[r], aligned[r], sizeof m[r]);
}

void eq_param_terms(EqWorkMatrix m, uint32_t r, uint32_t columns, EqTerm* terms) {
  for (uint32_t c = 0; c < columns; ++c) {
    EqTerm& t = terms[c];
    t = EqTerm{};
    CalcValue v = m[r][c];
    t.complex = val_is_complex(v.b) != 0;
    // The row's own unknown stays on the left and the constant is already on the right, so neither
    // changes sign.
    if (c != r && c + 1 < columns && !t.complex) {
      CalcValue negated{};
      val_negate(&v, &negated, 0);
      v = negated;
    }
    if (!t.complex) {
      BcdReal re = real_part(v);
      t.zero = num_sign(&re) == kNum3Equal;
      // Outside complex mode the sign is split off so that the joining code can write a minus
      // between terms. In 1 2 | 5, the 2 is negated to -2, then stored as the text of 2 with
      // negative set, giving 5 minus 2 times the second unknown.
      if (!complex_mode() && c + 1 < columns && num_sign(&re) == 2) {
        CalcValue back{};
        val_negate(&v, &back, 0);
        v = back;
        t.negative = true;
        re = real_part(v);
      }
      // Tested after the sign is removed, so a coefficient of 1 or -1 is written as the bare name.
      t.one = !complex_mode() && num_compare_with_one(&re) == 1;
    }
    term_text(&v, t.text);
  }
}

int eq_param_rhs_text(const EqTerm* terms, uint32_t r, uint32_t columns, char* out, size_t cap) {
  const uint32_t n = columns - 1;
  Builder b{out, cap};
  out[0] = 0;
  bool free_unknown = true;
  for (uint32_t c = 0; c < n; ++c) free_unknown &= terms[c].zero && !terms[c].complex;
  char name[12];
  if (free_unknown) {
    eq_unknown_name(n, r + 1, name);
    b.add(name);
    return 1;
  }
  const EqTerm& constant = terms[n];
  // The constant comes first and keeps its own sign in its text.
  if (!constant.zero || constant.complex) b.add(constant.text);
  for (uint32_t c = 0; c < n; ++c) {
    const EqTerm& t = terms[c];
    if (c == r || (t.zero && !t.complex)) continue;
    eq_unknown_name(n, c + 1, name);
    if (complex_mode()) {
      if (b.length) b.add(kPlusToken);
      // The sign is still in the text in this mode and a plus always joins the terms, so a
      // negative coefficient needs brackets. This check must run before the caller replaces the
      // sign codes.
      const bool parens = t.complex || t.text[0] == '-' || static_cast<uint8_t>(t.text[0]) == kNegativeSign;
      if (parens) b.add('(');
      b.add(t.text);
      if (parens) b.add(')');
    } else {
      // A minus is written even before the first term, a plus only between terms.
      if (t.negative)
        b.add(kMinusToken);
      else if (b.length)
        b.add(kPlusToken);
      if (t.complex) {
        b.add('(');
        b.add(t.text);
        b.add(')');
      } else if (!t.one) {
        b.add(t.text);
      }
    }
    b.add(name);
  }
  // Reached when the row holds nothing but its own unknown and a zero constant.
  if (!b.length) b.add("0");
  return 0;
}

void eq_strip_cr(char* text) {
  char* w = text;
  for (const char* p = text; *p; ++p)
    if (*p != '\r') *w++ = *p;
  *w = 0;
}

// Works in place, so a one-byte character must not be replaced by a two-byte one: writing would
// overtake reading. Going by whole characters keeps the second byte of a pair from matching
// old_code.
void eq_replace_char(char* text, uint32_t old_code, uint32_t new_code) {
  char* w = text;
  for (const char* p = text; *p;) {
    const bool two = str_is_lead_byte(static_cast<uint8_t>(*p)) && p[1];
    const uint32_t code = two ? static_cast<uint8_t>(p[0]) << 8 | static_cast<uint8_t>(p[1]) : static_cast<uint8_t>(*p);
    const uint32_t put = code == old_code ? new_code : code;
    if (put > 0xFF) *w++ = static_cast<char>(put >> 8);
    *w++ = static_cast<char>(put & 0xFF);
    p += two ? 2 : 1;
  }
  *w = 0;
}

bool eq_param_line(const char* name, const char* rhs, char* line) {
  line[0] = 0;
  // A line that would pass 255 bytes is not made: COPY refuses it.
  if (static_cast<size_t>(str_length(name) + 1 + str_length(rhs)) > kLineLimit) return false;
  // The limit above counts the right-hand side before the two-byte code is shortened, so the
  // stored line may be shorter than the length tested.
  Builder b{line, kEqLineSize};
  b.add(name);
  b.add('=');
  b.add(rhs);
  eq_replace_char(line, kTheta, kThetaShort);
  return true;
}

uint32_t eq_param_solution(EqParamLine* lines, uint32_t rows, uint32_t columns) {
  static EqWorkMatrix work;
  if (rows > kEqWorkRows || columns > kEqWorkColumns || columns != rows + 1) return kUnreadable;
  uint8_t function_text[260];
  const bool from_coefficients =
      str_compare(reinterpret_cast<const char*>(graph_func_read_text(kSwitchFunction, function_text)), "QUERNDOL") ==
          0 &&
      graph_func_test_flags(kSwitchFunction, kSwitchFlag);
  const uint8_t source = from_coefficients ? kMatSimlCoef : kMatSimlResult;
  // The whole matrix is read before any line is written, so a failed read leaves the caller's
  // lines untouched.
  for (uint32_t r = 0; r < rows; ++r)
    for (uint32_t c = 0; c < columns; ++c)
      if (var_mat_get(source, &work[r][c], r + 1, c + 1, 1) != 0) return kUnreadable;
  eq_sort_zero_rows(work, rows, columns);
  if (!from_coefficients) eq_align_pivot_rows(work, rows, columns);
  for (uint32_t r = 0; r < rows; ++r) {
    EqParamLine& line = lines[r];
    EqTerm terms[kEqWorkColumns];
    eq_param_terms(work, r, columns, terms);
    const int free_unknown = eq_param_rhs_text(terms, r, columns, line.rhs, sizeof line.rhs);
    // Number texts can bring their own sign characters; all are brought to the two operator codes
    // before the line is copied and measured.
    eq_replace_char(line.rhs, '+', kPlus);
    eq_replace_char(line.rhs, '-', kMinus);
    eq_replace_char(line.rhs, kNegativeSign, kMinus);
    char name[12];
    eq_unknown_name(rows, r + 1, name);
    // A refused line stays empty for COPY, but its right-hand side is still measured and can be
    // drawn.
    eq_param_line(name, line.rhs, line.line);
    eq_strip_cr(line.rhs);
    // The 2-D layout gives the extent; a text it cannot take keeps 18-pixel
    // characters on one row.
    MathBox box = {};
    line.layout = eq_param_layout(line.rhs, 0, 0, 0, false, false, &box) ? 1 : 0;
    line.width = static_cast<uint16_t>(line.layout ? box.width : 18 * str_char_count(line.rhs));
    line.height = static_cast<uint16_t>(free_unknown ? kFreeHeight : line.layout ? box.height + 1 : kLinearHeight);
  }
  return 0;
}
