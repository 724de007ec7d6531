// bcdtool: the tuple operations by name on tuple literals; the angle unit
// from SETUP byte 19.
#include <cstring>

#include "firmware/kernel/setup_record.h"
#include "firmware/number/tuple/tuple_ops.h"
#include "tools/bcdtool/bcdtool_dispatch.h"

namespace {

// Binary and Unary pair a command word with the function it runs; the two tables differ in how
// many tuples they take.
struct Binary {
  const char* name;
  TupleOp2 fn;
};
// The macro stringizes its argument, so the word typed on the line is exactly the function's name.
#define B(fn) {#fn, fn}
const Binary kBinary[] = {
    B(tuple_add_internal), B(tuple_add), B(tuple_sub_internal), B(tuple_sub), B(tuple_mul), B(tuple_div),
    B(tuple_div_frac),     B(tuple_eq),  B(tuple_ne),           B(tuple_lt),  B(tuple_gt),  B(tuple_le),
    B(tuple_ge),           B(tuple_and), B(tuple_or),           B(tuple_xor), B(tuple_rmdr), B(tuple_int_div),
    B(tuple_npr),          B(tuple_ncr), B(tuple_pow), B(tuple_xroot), B(tuple_logab),
    {"tuple_chain_rule", [](const TupleValue* a, const TupleValue* b, TupleValue* r) { tuple_chain_rule(a, b, r); }},
};

struct Unary {
  const char* name;
  TupleOp1 fn;
};
// Functions in this table share a signature with a trailing integer, which receives the angle
// unit. The last two entries take no such argument, so their lambdas accept it and drop it.
const Unary kUnary[] = {
    B(tuple_sqrt),  B(tuple_cbrt),  B(tuple_exp),   B(tuple_ln),     B(tuple_log),      B(tuple_pow10),
    B(tuple_sin),   B(tuple_cos),   B(tuple_tan),   B(tuple_asin),   B(tuple_acos),     B(tuple_atan),
    B(tuple_sinh),  B(tuple_cosh),  B(tuple_tanh),  B(tuple_asinh),  B(tuple_acosh),    B(tuple_atanh),
    B(tuple_abs),   B(tuple_int),   B(tuple_intg),  B(tuple_frac),   B(tuple_negate),   B(tuple_not),
    B(tuple_factorial), B(tuple_prob_p), B(tuple_prob_q), B(tuple_prob_r), B(tuple_prob_t), B(tuple_deg_mark), B(tuple_rad_mark), B(tuple_grad_mark),
    {"tuple_square", [](const TupleValue* x, TupleValue* r, int) { tuple_square(x, r); }},
    {"tuple_recip", [](const TupleValue* x, TupleValue* r, int) { tuple_recip(x, r); }},
};

}  // namespace

// The return value says whether the name was found, and *ok whether the operation ran. A known
// name with bad operands therefore returns true with "BADARG". The caller must pass at least one
// word, because w[0] is read at once.
bool bcdtool_run_tuple_line(const std::vector<std::string>& w, std::string* out, bool* ok) {
  for (const Binary& op : kBinary) {
    if (w[0] != op.name) continue;
    *ok = false;
    *out = "BADARG";
    TupleValue a, b, r = {};
    // The tests run left to right, so a count byte is read only after its tuple has parsed. Tuples
    // with a count of zero are refused and never reach the operation.
    if (w.size() != 3 || !bcdtool_parse_tuple(w[1], &a) || !bcdtool_parse_tuple(w[2], &b) ||
        a.b[kTupleCountByte] == 0 || b.b[kTupleCountByte] == 0)
      return true;
    op.fn(&a, &b, &r);
    *out = bcdtool_tuple_text(&r);
    *ok = true;
    return true;
  }
  for (const Unary& op : kUnary) {
    if (w[0] != op.name) continue;
    *ok = false;
    *out = "BADARG";
    TupleValue a, r = {};
    if (w.size() != 2 || !bcdtool_parse_tuple(w[1], &a) || a.b[kTupleCountByte] == 0) return true;
    // The angle byte is read at the moment of the call, so a change to the setup record affects
    // the next line.
    op.fn(&a, &r, g_setup_record[SETUP_ANGLE]);
    *out = bcdtool_tuple_text(&r);
    *ok = true;
    return true;
  }
  return false;
}
