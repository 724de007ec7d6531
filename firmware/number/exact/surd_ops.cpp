// The four operations on surd forms: both operands as pairs, the four terms
// of the sum or product combined back into a pair, normalised and packed.
// Whatever does not fit is computed again in plain decimals from the operands
// as they were on entry.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_fraction.h"
#include "firmware/number/exact/exact_util.h"
#include "firmware/number/exact/surd_terms.h"

namespace {

enum class SurdOp { kAdd, kSub, kMul, kDiv };

bool fraction_or_integer(const BcdWork* x) { return num_work_is_fraction_form(x) || num_work_is_integer(x); }

// A pair that the arithmetic can take: no zero denominator (a damaged stored
// form), which would otherwise pass as a value.
bool pair_usable(const SurdPair& p) {
  return !exact_is_zero(&p.term[0].denominator) && !exact_is_zero(&p.term[1].denominator);
}

bool products(const SurdPair& a, const SurdPair& b, SurdQuad* q) {
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      SurdTerm& t = q->term[i * 2 + j];
      t = a.term[i];
      if (!num_exact_term_mul(&t, &b.term[j])) return false;
    }
  return true;
}

// The exact path; false when a must be computed in plain decimals.
bool surd_exact(BcdWork* a, const BcdWork* b0, SurdOp op) {
  BcdWork b = *b0;
  if (num_exact_to_fraction(a, &num_exact_constants[kExact0]) != 0 ||
      num_exact_to_fraction(&b, &num_exact_constants[kExact0]) != 0)
    return false;
  if (num_exact_surd_kind2(a, &b) != kNumKindSurd) return false;
  SurdPair pa, pb;
  if (num_exact_surd_split(a, &pa) != 0 || num_exact_surd_split(&b, &pb) != 0) return false;
  if (!pair_usable(pa) || !pair_usable(pb)) return false;
  SurdQuad q;
  if (op == SurdOp::kAdd || op == SurdOp::kSub) {
    q = SurdQuad{{pa.term[0], pa.term[1], pb.term[0], pb.term[1]}};
    if (op == SurdOp::kSub) {
      num_work_negate(&q.term[2].coefficient);
      num_work_negate(&q.term[3].coefficient);
    }
  } else {
    if (op == SurdOp::kDiv && (exact_is_zero(&b) || num_exact_terms_reciprocal(&pb) != 0)) return false;
    if (!products(pa, pb, &q)) return false;
  }
  if (!num_exact_terms_combine(&q)) return false;
  SurdPair r{{q.term[0], q.term[1]}};
  if (num_exact_terms_normalize(&r) != 0) return false;
  return num_exact_surd_build(&r, a, 0) == 0;
}

uint16_t surd_op(BcdWork* a, const BcdWork* b, SurdOp op, WorkBinary plain) {
  const BcdWork a0 = *a, b0 = *b;
  if (surd_exact(a, &b0, op)) return 0;
  *a = a0;
  return exact_plain_binary(a, &b0, plain);
}

}  // namespace

int num_exact_surd_kind2(const BcdWork* a, const BcdWork* b) {
  if (exact_is_error(a) || exact_is_error(b)) return kBcdClassFinite;
  bool sa = num_work_is_surd_form(a) != 0, sb = num_work_is_surd_form(b) != 0;
  if (sa && (sb || fraction_or_integer(b))) return kNumKindSurd;
  if (sb && fraction_or_integer(a)) return kNumKindSurd;
  return kBcdClassFinite;
}

uint16_t num_exact_surd_add(BcdWork* a, const BcdWork* b) { return surd_op(a, b, SurdOp::kAdd, num_work_add_alt); }
uint16_t num_exact_surd_sub(BcdWork* a, const BcdWork* b) { return surd_op(a, b, SurdOp::kSub, num_work_sub_alt); }
uint16_t num_exact_surd_mul(BcdWork* a, const BcdWork* b) { return surd_op(a, b, SurdOp::kMul, num_work_mul); }
uint16_t num_exact_surd_div(BcdWork* a, const BcdWork* b) { return surd_op(a, b, SurdOp::kDiv, num_work_div); }
