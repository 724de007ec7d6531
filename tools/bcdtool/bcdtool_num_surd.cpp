// bcdtool: surd terms, pairs and quads, the surd operations and the roots.
// A term is given as c r d; records print their terms the same way, after
// the routine's code or answer.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/surd_terms.h"
#include "tools/bcdtool/bcdtool_num_op_macros.h"
#include "tools/bcdtool/bcdtool_num_ops.h"

namespace {

// Wrappers for the square-root routines, at two levels. Those made by macros take plain working
// values; most of the others gather two or four terms from consecutive operands, three per term,
// run the routine on that local copy and print terms after its answer. The gathering helpers copy,
// so the operands stay as parsed.
NUM_TEST2(num_exact_surd_kind2)
NUM_BINARY_VT(num_exact_surd_add)
NUM_BINARY_VT(num_exact_surd_sub)
NUM_BINARY_VT(num_exact_surd_mul)
NUM_BINARY_VT(num_exact_surd_div)
NUM_BINARY_VT(num_exact_surd_pow)
NUM_UNARY_VT(num_exact_surd_sqrt)
NUM_UNARY_VT(num_exact_sqrt_exact)

SurdTerm term_at(const NumToolOperand* o) { return SurdTerm{o[0].work, o[1].work, o[2].work}; }

// Writes three values per term after the answer, so two terms give seven items and n = 0 leaves
// the answer alone.
std::string terms_text(long long answer, const SurdTerm* t, int n) {
  std::string out = std::to_string(answer);
  for (int i = 0; i < n; ++i) {
    const BcdWork* xs[3] = {&t[i].coefficient, &t[i].radicand, &t[i].denominator};
    out += " " + num_tool_vts(xs, 3);
  }
  return out;
}

// Reads o[0] to o[11]; each term starts three operands after the last. The inner braces fill the
// array inside the record.
SurdQuad quad_of(const NumToolOperand* o) {
  return SurdQuad{{term_at(o), term_at(o + 3), term_at(o + 6), term_at(o + 9)}};
}

SurdPair pair_of(const NumToolOperand* o) { return SurdPair{{term_at(o), term_at(o + 3)}}; }

bool op_num_exact_sqrt_simplify(NumToolOperand* o, std::string* out) {
  uint16_t code = num_exact_sqrt_simplify(&o[0].work, &o[1].work);
  // Both operands are listed after the call, so a change to either one shows.
  const BcdWork* xs[2] = {&o[0].work, &o[1].work};
  *out = std::to_string(code) + " " + num_tool_vts(xs, 2);
  return true;
}

// The routine is a template argument, so each table row gets a plain function of the type the
// table holds.
template <int (*Fn)(SurdTerm*, const SurdTerm*)>
bool op_term(NumToolOperand* o, std::string* out) {
  SurdTerm a = term_at(o), b = term_at(o + 3);
  // The first term is printed whatever the answer is, 0 included.
  int fits = Fn(&a, &b);
  *out = terms_text(fits, &a, 1);
  return true;
}

bool op_num_exact_terms_sort(NumToolOperand* o, std::string* out) {
  SurdQuad q = quad_of(o);
  // No answer is taken from the sort; a fixed 0 is printed in its place to keep the line layout.
  num_exact_terms_sort(&q);
  *out = terms_text(0, q.term, 4);
  return true;
}

bool op_num_exact_terms_combine(NumToolOperand* o, std::string* out) {
  SurdQuad q = quad_of(o);
  // The result is read from the first two of the four terms. When ok is 0 no term is printed, and
  // the line is a bare 0.
  int ok = num_exact_terms_combine(&q);
  *out = terms_text(ok, q.term, ok ? 2 : 0);
  return true;
}

// Same scheme as op_term, for routines that change a whole pair in place; both terms are printed
// for any code.
template <uint16_t (*Fn)(SurdPair*)>
bool op_pair(NumToolOperand* o, std::string* out) {
  SurdPair p = pair_of(o);
  uint16_t code = Fn(&p);
  *out = terms_text(code, p.term, 2);
  return true;
}

}  // namespace

// The letter count must match what the wrapper gathers: 6 for two terms, 12 for four. With fewer,
// term_at would read past the operands the runner allots.
extern const NumToolOp num_tool_ops_surd[] = {
    NUM_ENTRY(num_exact_sqrt_simplify, "WW"),
    {"num_exact_term_add", "WWWWWW", op_term<num_exact_term_add>},
    {"num_exact_term_mul", "WWWWWW", op_term<num_exact_term_mul>},
    NUM_ENTRY(num_exact_terms_sort, "WWWWWWWWWWWW"),
    NUM_ENTRY(num_exact_terms_combine, "WWWWWWWWWWWW"),
    {"num_exact_terms_normalize", "WWWWWW", op_pair<num_exact_terms_normalize>},
    {"num_exact_terms_reciprocal", "WWWWWW", op_pair<num_exact_terms_reciprocal>},
    NUM_ENTRY(num_exact_surd_kind2, "WW"),
    NUM_ENTRY(num_exact_surd_add, "WW"),
    NUM_ENTRY(num_exact_surd_sub, "WW"),
    NUM_ENTRY(num_exact_surd_mul, "WW"),
    NUM_ENTRY(num_exact_surd_div, "WW"),
    NUM_ENTRY(num_exact_surd_pow, "WW"),
    NUM_ENTRY(num_exact_surd_sqrt, "W"),
    NUM_ENTRY(num_exact_sqrt_exact, "W"),
    {nullptr, nullptr, nullptr},
};
