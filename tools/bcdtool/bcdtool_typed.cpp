// bcdtool: the typed-value entries on whole values. Operands are numbers,
// (RE,IM) complex numbers, {...} lists and [[...],...] matrices (built in
// work blocks; a complex element makes the block complex), or integers for
// modes and units. A line starting @ passes the first operand's record as
// the result record; ERRn is an error value. The tool frees the other operands, prints the result
// (BADREF for a freed block) and frees it.
#include <cstring>
#include <initializer_list>
#include <vector>

#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed.h"
#include "firmware/number/typed/typed_block.h"
#include "firmware/storage/workblock/workblock.h"
#include "tools/bcdtool/bcdtool_num_ops.h"
#include "tools/bcdtool/bcdtool_typed.h"
#include "tools/bcdtool/bcdtool_value_text.h"

bool bcdtool_show_blocks = false;

namespace {

// Splits "a,b,(c,d),[e]" at the commas of depth 0.
std::vector<std::string> split_top(const std::string& s) {
  // An empty string still gives one empty part, so "{}" becomes a list with one empty element,
  // which parse_scalar refuses. Depth counts the three bracket kinds together and doesn't check
  // that they pair up.
  std::vector<std::string> parts;
  int depth = 0;
  std::string cur;
  for (char c : s) {
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') --depth;
    if (c == ',' && depth == 0) {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  return parts;
}

// Takes every form bcdtool_parse_value knows, then narrows the work record to the 12-byte stored
// form.
bool parse_real(const std::string& s, BcdReal* out) {
  BcdWork w;
  if (!bcdtool_parse_value(s, &w)) return false;
  num_from_work(&w, out);
  return true;
}

// Fills v with an error value, a complex pair or a real. Clearing the record first matters: a real
// writes only the first 12 bytes, and the second half must be zero when build_block copies it as
// an imaginary part.
bool parse_scalar(const std::string& s, CalcValue* v) {
  std::memset(v->b, 0, sizeof v->b);
  if (s.compare(0, 3, "ERR") == 0 && s.size() > 3) {  // an error value ERRn
    char* end = nullptr;
    long code = std::strtol(s.c_str() + 3, &end, 10);
    // strtol stops at the first character it can't use, so *end catches text such as "ERR12x". A
    // bare "ERR" doesn't get here and is tried as a real.
    if (*end || code < 1 || code > 255) return false;
    val_set_err(v, static_cast<uint16_t>(code));
    return true;
  }
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
    // The outer parentheses are cut off before splitting, so the comma between the two parts lies
    // at depth 0. Both parts must be reals; a nested pair fails in parse_real.
    std::vector<std::string> p = split_top(s.substr(1, s.size() - 2));
    BcdReal re, im;
    if (p.size() != 2 || !parse_real(p[0], &re) || !parse_real(p[1], &im)) return false;
    cplx_make(&re, &im, v);
    return true;
  }
  BcdReal x;
  if (!parse_real(s, &x)) return false;
  std::memcpy(v->b, x.bytes, 12);
  return true;
}

// Elements into a new work block; the reference into v.
bool build_block(const std::vector<CalcValue>& elems, uint8_t kind, uint16_t rows, uint16_t cols, CalcValue* v) {
  // One complex element makes the whole block complex, since the layout is chosen per block and
  // not per element.
  bool cplx = false;
  for (const CalcValue& e : elems) cplx |= val_is_complex(e.b);
  const uint32_t n = static_cast<uint32_t>(elems.size());
  // A block holds n records of 12 bytes, or 2n when complex: first the real parts, then the
  // imaginary parts. With three complex elements it takes 72 bytes, and the imaginary part of
  // element 1 lies at 12 * (3 + 1) = 48.
  uint32_t h = var_alloc((n ? n : 1) * (cplx ? 24 : 12));
  if (!h) return false;
  auto* p = static_cast<uint8_t*>(var_work_block_ptr(h));
  for (uint32_t k = 0; k < n; ++k) {
    std::memcpy(p + 12 * k, elems[k].b, 12);
    if (cplx) std::memcpy(p + 12 * (n + k), elems[k].b + 12, 12);
  }
  std::memset(v->b, 0, sizeof v->b);
  val_set_ref(v, kind, rows, cols, h, cplx);
  return true;
}

// Chooses by the outer brackets: list, matrix or scalar. The elements are collected in a vector
// and the block is allocated last, so text that fails to parse leaves no block behind.
bool parse_operand(const std::string& s, CalcValue* v) {
  if (s.size() >= 2 && s.front() == '{' && s.back() == '}') {
    std::vector<CalcValue> elems;
    for (const std::string& e : split_top(s.substr(1, s.size() - 2))) {
      CalcValue x;
      if (!parse_scalar(e, &x)) return false;
      elems.push_back(x);
    }
    return build_block(elems, kValListKind, static_cast<uint16_t>(elems.size()), 0, v);
  }
  if (s.size() >= 4 && s.compare(0, 2, "[[") == 0 && s.back() == ']') {
    std::vector<CalcValue> elems;
    size_t cols = 0;
    // Removing one bracket from each end turns "[[1,2],[3,4]]" into "[1,2],[3,4]", whose only
    // comma at depth 0 separates the rows.
    std::vector<std::string> rows = split_top(s.substr(1, s.size() - 2));
    for (const std::string& row : rows) {
      if (row.size() < 2 || row.front() != '[' || row.back() != ']') return false;
      std::vector<std::string> items = split_top(row.substr(1, row.size() - 2));
      // The first row sets the width and later rows must match it; cols is still 0 only while the
      // first row is read.
      if (cols && items.size() != cols) return false;
      cols = items.size();
      for (const std::string& e : items) {
        CalcValue x;
        if (!parse_scalar(e, &x)) return false;
        elems.push_back(x);
      }
    }
    return build_block(elems, kValMatrixKind, static_cast<uint16_t>(rows.size()), static_cast<uint16_t>(cols), v);
  }
  return parse_scalar(s, v);
}

// Works on a copy because the top bit of the first byte is cleared before formatting. An error
// byte is left whole, as the mask would otherwise change it into another value.
std::string real_text(const uint8_t* b) {
  BcdReal x;
  std::memcpy(x.bytes, b, 12);
  x.bytes[0] &= (x.bytes[0] == kValErrorByte ? 0xFF : 0x7F);
  return num_tool_real_vt(&x);
}

// The error test comes first, so an error record is printed by its code and not as digits or as a
// pair.
std::string scalar_text(const CalcValue& v) {
  if (val_kind(&v) == ValKind::Error) return "ERR" + std::to_string(v.b[1]);
  if (!val_is_complex(v.b)) return real_text(v.b);
  return "(" + real_text(v.b) + "," + real_text(v.b + 12) + ")";
}

// Lists and matrices are read element by element through their block; everything else goes to
// scalar_text. A reference whose block can't be found prints BADREF.
std::string value_text(const CalcValue& v) {
  ValKind k = val_kind(&v);
  if (k != ValKind::List && k != ValKind::Matrix) return scalar_text(v);
  const uint8_t* p = val_block(&v);
  if (!p) return "BADREF";
  const uint32_t cols = val_cols(&v), n = val_count(&v);
  std::string out = k == ValKind::List ? "{" : "[[";
  for (uint32_t i = 0; i < n; ++i) {
    CalcValue e;
    val_elem_get(&v, p, i, &e);
    // Elements run row by row, so in a 2x2 matrix the separator before i = 2 closes one row and
    // opens the next. The kind is tested before the modulo, so cols isn't used as a divisor for a
    // list.
    if (i) out += (k == ValKind::Matrix && i % cols == 0) ? "],[" : ",";
    out += scalar_text(e);
  }
  return out + (k == ValKind::List ? "}" : "]]");
}

// A slot counts as used when its address is not zero.
int blocks_in_use() {
  int used = 0;
  for (uint32_t addr : g_work_block_addr) used += addr != 0;
  return used;
}

// Argument letters: V value, I integer.
using TypedRun = void (*)(CalcValue* v, const long long* i, CalcValue* r);
// args gives the kind of each word in order. The run function finds its arguments by word
// position, not by kind: for "VVI" the integer is i[2], and for "VII" the integers are i[1] and
// i[2].
struct TypedOp {
  const char* name;
  const char* args;
  TypedRun run;
  bool in_place = false;
};

// Shapes: two values and an integer (complex mode or unit); one value and
// one or two integers; values only.
#define T_VVI(fn) {#fn, "VVI", [](CalcValue* v, const long long* i, CalcValue* r) { fn(&v[0], &v[1], r, int(i[2])); }}
#define T_VV(fn) {#fn, "VV", [](CalcValue* v, const long long*, CalcValue* r) { fn(&v[0], &v[1], r); }}
#define T_VI(fn) {#fn, "VI", [](CalcValue* v, const long long* i, CalcValue* r) { fn(&v[0], r, int(i[1])); }}
#define T_VII(fn) \
  {#fn, "VII", [](CalcValue* v, const long long* i, CalcValue* r) { fn(&v[0], r, int(i[1]), int(i[2])); }}
#define T_VVV(fn) {#fn, "VVV", [](CalcValue* v, const long long*, CalcValue* r) { fn(&v[0], &v[1], &v[2], r); }}
// In place: the tool passes the operand record as the result record.
#define T_IN_PLACE(fn) {#fn, "V", [](CalcValue*, const long long*, CalcValue* r) { fn(r); }, true}
// The captureless lambdas in these macros convert to plain function pointers, which gives
// functions of different shapes one common type in the table.
#define T_V(fn) {#fn, "V", [](CalcValue* v, const long long*, CalcValue* r) { fn(&v[0], r); }}

const TypedOp kTypedOps[] = {
    T_VVI(val_add_internal), T_VVI(val_add),   T_VVI(val_sub_internal), T_VVI(val_sub),
    T_VVI(val_mul),          T_VVI(val_div),   T_VVI(val_div_frac),     T_VVI(val_pow),
    T_VVI(val_mat_mul),      T_VVI(val_mat_pow), T_VVI(val_angle_vectors), T_VVI(val_xroot),
    T_VVI(val_pol),          T_VVI(val_rec),   T_VVI(val_polar),        T_VV(val_to_exact_tol),
    T_VV(val_eq),  T_VV(val_ne),  T_VV(val_lt),   T_VV(val_gt),   T_VV(val_le),     T_VV(val_ge),
    T_VV(val_npr), T_VV(val_ncr), T_VV(val_and),  T_VV(val_or),   T_VV(val_xor),    T_VV(val_rmdr),
    T_VV(val_int_div), T_VV(val_gcd), T_VV(val_lcm), T_VV(val_bit_and), T_VV(val_bit_or),
    T_VV(val_bit_xor), T_VV(val_bit_xnor), T_VV(val_dotp), T_VV(val_crossp),
    T_VI(val_sqrt),  T_VI(val_ln),    T_VI(val_log),   T_VI(val_exp),   T_VI(val_pow10), T_VI(val_intg),
    T_VI(val_int),   T_VI(val_frac),  T_VI(val_sinh),  T_VI(val_cosh),  T_VI(val_tanh),  T_VI(val_asinh),
    T_VI(val_acosh), T_VI(val_atanh), T_VI(val_abs),   T_VI(val_degree_mark), T_VI(val_radian_mark),
    T_VI(val_grad_mark), T_VI(val_negate), T_VI(val_round_setting),
    T_VI(val_reciprocal), T_VI(val_cbrt),
    T_VII(val_sin),  T_VII(val_cos),  T_VII(val_tan),  T_VII(val_asin), T_VII(val_acos), T_VII(val_atan),
    T_VII(val_arg),
    T_V(val_factorial), T_V(val_not), T_V(val_real_part), T_V(val_imag_part), T_V(val_conj),
    T_V(val_to_fraction), T_V(val_to_plain), T_V(val_trim_digits), T_V(val_bit_not), T_V(val_list_gcd), T_V(val_list_lcm),
    T_V(val_identity), T_V(val_dim), T_V(val_norm), T_V(val_unitv),
    T_V(val_sum), T_V(val_prod), T_V(val_cuml), T_V(val_percent), T_V(val_det), T_V(val_trn), T_V(val_ref),
    T_V(val_rref), T_VVV(val_pow_mod),
    {"val_list_convert_unit", "VII",
     [](CalcValue* v, const long long* i, CalcValue* r) {
       // Written out by hand because the units are narrowed to uint8_t and the result comes last,
       // an order the VII macro doesn't produce.
       val_list_convert_unit(&v[0], uint8_t(i[1]), uint8_t(i[2]), r);
     }},
    T_IN_PLACE(val_prob_p), T_IN_PLACE(val_prob_q), T_IN_PLACE(val_prob_r), T_IN_PLACE(val_prob_t),
    T_IN_PLACE(val_reg_x_hat), T_IN_PLACE(val_reg_y_hat),
};

}  // namespace

// Returns false only when the line names no entry here, so the caller can try other tables. Once a
// name matches, it returns true and *ok tells whether the operation ran.
bool bcdtool_run_typed_line(const std::string& line, bool bytes, std::string* out, bool* ok) {
  std::vector<std::string> words;
  {
    size_t k = 0;
    while (k < line.size()) {
      while (k < line.size() && line[k] == ' ') ++k;
      size_t e = k;
      while (e < line.size() && line[e] != ' ') ++e;
      if (e > k) words.push_back(line.substr(k, e - k));
      k = e;
    }
  }
  if (words.empty()) return false;
  // The @ is removed before the lookup, so it can precede any name in the table. A lone @ leaves
  // an empty name, which matches nothing.
  bool in_place = words[0][0] == '@';
  std::string name = in_place ? words[0].substr(1) : words[0];
  const TypedOp* op = nullptr;
  for (const TypedOp& o : kTypedOps)
    if (name == o.name) op = &o;
  if (!op) return false;
  *ok = false;
  *out = "BADARG";
  const size_t nargs = std::strlen(op->args);
  if (words.size() != 1 + nargs) return true;
  // Values and integers share word positions, so each argument leaves the matching slot of the
  // other array zeroed.
  CalcValue v[4] = {};
  long long ints[4] = {};
  // Counts the slots up to the last value operand tried, including one that failed to parse. The
  // loop that frees operands goes by this count.
  size_t built = 0;
  bool good = true;
  for (size_t k = 0; k < nargs && good; ++k) {
    if (op->args[k] == 'I') {
      char* end = nullptr;
      ints[k] = std::strtoll(words[k + 1].c_str(), &end, 10);
      good = end && !*end;
    } else {
      good = parse_operand(words[k + 1], &v[k]);
      built = k + 1;
    }
  }
  CalcValue result = {};
  // For in-place runs the result record is the first operand itself, so the operation overwrites
  // its own input.
  CalcValue* r = in_place || op->in_place ? &v[0] : &result;
  if (good) op->run(v, ints, r);
  // When the run was good, the record that r points to is skipped because it is still to be
  // printed and is freed later. After a parse failure the function returns early, so every operand
  // is freed here, the first one included.
  for (size_t k = 0; k < built; ++k)
    if (&v[k] != r || !good) val_free_temp(&v[k]);
  if (!good) return true;
  *out = value_text(*r);
  if (bytes) {
    // The size stays 0 for scalars and for references outside the work blocks. Otherwise the
    // handle is the flag combined with the slot number, and the loop looks for the slot that gives
    // it.
    uint32_t size = 0;
    if (val_is_aggregate(r) && var_pointer_kind(val_handle(r)) == 0)
      for (int s = 0; s < kWorkBlockSlots; ++s)
        if ((kWorkHandleFlag | static_cast<uint32_t>(s)) == val_handle(r)) size = g_work_block_size[s];
    *out += " | " + num_tool_hex(r->b, 12) + " size=" + std::to_string(size);
  }
  // This must follow the text and the byte dump, which both still read the result or its block.
  val_free_temp(r);
  // Counted after the operands and the result are freed, so blocks that remain come from elsewhere
  // or were left by the operation.
  if (bcdtool_show_blocks) *out += " blocks=" + std::to_string(blocks_in_use());
  *ok = true;
  return true;
}

// These two give other files access to the parser and printer in the unnamed namespace. A list or
// matrix arrives with a new work block, which the caller must release.
bool bcdtool_parse_calc_value(const std::string& s, CalcValue* v) { return parse_operand(s, v); }
std::string bcdtool_calc_value_text(const CalcValue& v) { return value_text(v); }
