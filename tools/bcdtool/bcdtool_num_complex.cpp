// bcdtool: the complex layer. Complex literals are (RE,IM) with value texts
// for the parts; a real literal has imaginary part 0. The entries print the
// stored result pair (RE,IM), or ERRn when the real part holds an error; the
// working routines print "CODE (RE,IM)".
#include "firmware/number/complex/complex.h"
#include "tools/bcdtool/bcdtool_num_op_macros.h"
#include "tools/bcdtool/bcdtool_num_ops.h"
#include "tools/bcdtool/bcdtool_value_text.h"

namespace {

// Runs the complex routines on operands given as text and turns what they leave behind into an
// output line. Each operand is split into a real and an imaginary working value; the two entry
// routines get both parts converted to the stored form first and have their result converted back
// for printing. The macro-made wrappers print the first operand as it stands after the call,
// behind the return code. A false return means that an operand did not parse, and the output
// string is then left untouched. The table at the end ties each routine name to its wrapper and
// operand letters.
bool parse_pair(const std::string& s, CplxWork* z) {
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
    size_t comma = std::string::npos;
    int depth = 0;  // surd literals hold commas inside brackets
    // Stops at the first comma outside brackets: in "([1,2],3)" the comma at index 3 is passed
    // over at depth 1, and the one at index 6 becomes the split.
    for (size_t i = 1; i + 1 < s.size() && comma == std::string::npos; ++i) {
      if (s[i] == '[') ++depth;
      if (s[i] == ']') --depth;
      if (s[i] == ',' && depth == 0) comma = i;
    }
    if (comma == std::string::npos) return false;
    // For "(1.5,-2)" the comma is at 4 and the size is 8, so the parts are substr(1, 3) = "1.5"
    // and substr(5, 2) = "-2". If the real part fails, the imaginary part is not parsed.
    return bcdtool_parse_value(s.substr(1, comma - 1), &z->re) &&
           bcdtool_parse_value(s.substr(comma + 1, s.size() - comma - 2), &z->im);
  }
  z->im = BcdWork{};
  return bcdtool_parse_value(s, &z->re);
}

// Both parts must parse before either is converted, so a failure leaves out unwritten.
bool parse_split(const std::string& s, CplxSplit* out) {
  CplxWork z;
  if (!parse_pair(s, &z)) return false;
  num_from_work(&z.re, &out->re);
  num_from_work(&z.im, &out->im);
  return true;
}

std::string pair_text(const CplxWork& z) {
  return "(" + bcdtool_value_text(&z.re) + "," + bcdtool_value_text(&z.im) + ")";
}

// The real part is checked first: if it holds an error, its text alone is returned and the
// imaginary part is not even loaded.
std::string split_text(const CplxSplit& s) {
  CplxWork z;
  num_to_work_exact(&s.re, &z.re);
  if (num_work_error_code(&z.re)) return bcdtool_value_text(&z.re);
  num_to_work_exact(&s.im, &z.im);
  return pair_text(z);
}

bool op_cplx_binop(NumToolOperand* o, std::string* out) {
  CplxSplit l, r, res;
  if (!parse_split(o[0].text, &l) || !parse_split(o[1].text, &r)) return false;
  *out = split_text(*cplx_binop(&l, &r, static_cast<uint16_t>(o[2].i), &res));
  return true;
}

bool op_cplx_func(NumToolOperand* o, std::string* out) {
  CplxSplit z, res;
  if (!parse_split(o[0].text, &z)) return false;
  *out = split_text(*cplx_func(&z, static_cast<uint16_t>(o[1].i), &res));
  return true;
}

// The code and both parts are printed whatever the code is; unlike split_text, this path has no
// short form for errors. Only z is shown, so a change to w would go unseen.
#define CPLX_BINARY(fn)                                           \
  bool op_##fn(NumToolOperand* o, std::string* out) {             \
    CplxWork z, w;                                                \
    if (!parse_pair(o[0].text, &z) || !parse_pair(o[1].text, &w)) \
      return false;                                               \
    uint16_t code = fn(&z, &w);                                   \
    *out = std::to_string(code) + " " + pair_text(z);             \
    return true;                                                  \
  }
#define CPLX_UNARY(fn)                                    \
  bool op_##fn(NumToolOperand* o, std::string* out) {     \
    CplxWork z;                                           \
    if (!parse_pair(o[0].text, &z)) return false;         \
    uint16_t code = fn(&z);                               \
    *out = std::to_string(code) + " " + pair_text(z);     \
    return true;                                          \
  }

// The macros build the name op_<routine>, which is the name NUM_ENTRY refers to below, so a new
// routine needs a line here and a row in the table.
CPLX_BINARY(cplx_work_add)
CPLX_BINARY(cplx_work_sub)
CPLX_BINARY(cplx_work_mul)
CPLX_BINARY(cplx_work_div)
CPLX_BINARY(cplx_work_div_frac)
CPLX_BINARY(cplx_work_div_ext)
CPLX_BINARY(cplx_work_eq)
CPLX_BINARY(cplx_work_ne)
CPLX_BINARY(cplx_work_pow)
CPLX_BINARY(cplx_work_pow_surd)
CPLX_UNARY(cplx_work_sqrt)
CPLX_UNARY(cplx_work_exp)
CPLX_UNARY(cplx_work_pow10)
CPLX_UNARY(cplx_work_ln)
CPLX_UNARY(cplx_work_log)
CPLX_UNARY(cplx_work_abs)
CPLX_UNARY(cplx_work_int)
CPLX_UNARY(cplx_work_frac)
CPLX_UNARY(cplx_work_intg)
CPLX_UNARY(cplx_work_negate)
CPLX_UNARY(cplx_work_to_plain)
CPLX_UNARY(cplx_work_to_fraction)

bool op_cplx_work_im_is_zero(NumToolOperand* o, std::string* out) {
  CplxWork z;
  if (!parse_pair(o[0].text, &z)) return false;
  *out = std::to_string(cplx_work_im_is_zero(&z));
  return true;
}

}  // namespace

// The letters must match the fields each wrapper reads: cplx_binop takes text from operands 0 and
// 1 and an integer from 2, hence "AAH". The row of null pointers marks the end.
extern const NumToolOp num_tool_ops_complex[] = {
    NUM_ENTRY(cplx_binop, "AAH"),          NUM_ENTRY(cplx_func, "AH"),
    NUM_ENTRY(cplx_work_add, "AA"),        NUM_ENTRY(cplx_work_sub, "AA"),
    NUM_ENTRY(cplx_work_mul, "AA"),        NUM_ENTRY(cplx_work_div, "AA"),
    NUM_ENTRY(cplx_work_div_frac, "AA"),   NUM_ENTRY(cplx_work_div_ext, "AA"),
    NUM_ENTRY(cplx_work_eq, "AA"),         NUM_ENTRY(cplx_work_ne, "AA"),
    NUM_ENTRY(cplx_work_pow, "AA"),        NUM_ENTRY(cplx_work_pow_surd, "AA"),
    NUM_ENTRY(cplx_work_sqrt, "A"),        NUM_ENTRY(cplx_work_exp, "A"),
    NUM_ENTRY(cplx_work_pow10, "A"),       NUM_ENTRY(cplx_work_ln, "A"),
    NUM_ENTRY(cplx_work_log, "A"),         NUM_ENTRY(cplx_work_abs, "A"),
    NUM_ENTRY(cplx_work_int, "A"),         NUM_ENTRY(cplx_work_frac, "A"),
    NUM_ENTRY(cplx_work_intg, "A"),        NUM_ENTRY(cplx_work_negate, "A"),
    NUM_ENTRY(cplx_work_to_plain, "A"),    NUM_ENTRY(cplx_work_to_fraction, "A"),
    NUM_ENTRY(cplx_work_im_is_zero, "A"),
    {nullptr, nullptr, nullptr},
};
