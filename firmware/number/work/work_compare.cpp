// Comparisons, sign and zero tests, relations and logic on the working form.
#include "firmware/number/work/work_frame.h"
#include "registry/error_codes.h"

namespace {

// Compares, tests and combines working-form numbers, answering with the kNumCmp codes or with a
// truth value written into the first operand. There are three kinds of comparison: the plain ones
// go straight to the kernel, the _inf ones classify the operands first to admit infinities, and
// the _tol ones judge a cancelling difference. The relations build on the tolerant kind, so they
// can call two numbers equal that num_work_equal tells apart. Comparison codes are not booleans,
// since each of them is nonzero.
void set_undefined(BcdWork* x) {
  work_set_zero(x);
  x->bytes[0] = static_cast<uint8_t>(kBcdTagUndefined << 4);
}

bool is_logical(int cls) { return cls == kBcdClassTrue || cls == kBcdClassFalse; }

// The pair ordering that admits infinities; equality asks for 1 or 6.
int cmp_inf(BcdWork* a, const BcdWork* b, bool equality) {
  if (work_is_error(a)) return kNumCmpNone;
  if (work_is_error(b)) {
    bcd_copy(b, a);
    return kNumCmpNone;
  }
  int ca = bcd_classify(a), cb = bcd_classify(b);
  // An equality query has no use for the direction, so less and greater both turn into
  // kNumCmpDifferent.
  auto order = [equality](int r) { return equality && r != kNumCmpEqual ? kNumCmpDifferent : r; };
  // Pairs that have an order return from within these branches. Whatever falls out of them has no
  // order and is sorted by cause below.
  if (ca == kBcdClassFinite) {
    if (cb == kBcdClassFinite) return equality ? bcd_equal(a, b) : bcd_compare(a, b);
    if (cb == kBcdClassPlusInf) return order(kNumCmpLess);
    if (cb == kBcdClassMinusInf) return order(kNumCmpGreater);
  } else if (ca == kBcdClassMinusInf) {
    if (cb == kBcdClassFinite || cb == kBcdClassPlusInf) return order(kNumCmpLess);
  } else if (ca == kBcdClassPlusInf) {
    if (cb == kBcdClassFinite || cb == kBcdClassMinusInf) return order(kNumCmpGreater);
  }
  // Undefined is tested before the logical classes, so an undefined operand paired with a truth
  // value leaves undefined in a, not the syntax error.
  if (ca == kBcdClassUndefined || cb == kBcdClassUndefined) set_undefined(a);
  else if (is_logical(ca) || is_logical(cb))
    num_work_set_error(a, ERR_SYNTAX_NOT_NUMBER);
  else set_undefined(a);  // the same infinity on both sides
  return kNumCmpNone;
}

// a - b through the cancelling subtraction on a copy: equality 1 or 6, or
// the order 1, 2, 4. Should the subtraction overflow, the plain comparison.
int cmp_tol(const BcdWork* a, const BcdWork* b, bool equality) {
  BcdWork d = *a;
  // A failed subtraction leaves its error in d alone, so a is still intact for the plain
  // comparison.
  if (num_work_sub_alt(&d, b) != 0) return equality ? bcd_equal(a, b) : bcd_compare(a, b);
  if (equality) return work_is_zero(&d) ? kNumCmpEqual : kNumCmpDifferent;
  // The sign of the difference is the order: 5 against 3 leaves 2, which is kNumCmpGreater.
  return bcd_sign(&d);
}

enum class Rel { Eq, Ne, Lt, Gt, Le, Ge };

uint16_t relation(BcdWork* a, const BcdWork* b, Rel rel) {
  uint16_t code;
  // An error leaves before the truth value is written, so a relation on an error yields that error
  // and never 0 or 1.
  if (work_pass_errors(a, b, &code)) return code;
  bool holds = false;
  if (rel == Rel::Eq || rel == Rel::Ne) {
    bool eq = cmp_tol(a, b, true) == kNumCmpEqual;
    holds = rel == Rel::Eq ? eq : !eq;
  } else {
    // Equality within the tolerance counts here as well. For 1.0000000000001 against 1, Le and Ge
    // hold while Lt and Gt do not.
    int c = cmp_tol(a, b, false);
    switch (rel) {
      case Rel::Lt: holds = c == kNumCmpLess; break;
      case Rel::Gt: holds = c == kNumCmpGreater; break;
      case Rel::Le: holds = c == kNumCmpEqual || c == kNumCmpLess; break;
      default: holds = c == kNumCmpEqual || c == kNumCmpGreater; break;
    }
  }
  work_set_truth(a, holds);
  return 0;
}

enum class Logic { And, Or, Xor };

uint16_t logic(BcdWork* a, const BcdWork* b, Logic op) {
  uint16_t code;
  if (work_pass_errors(a, b, &code)) return code;
  // A nonzero number counts as true, so 5 and -2 gives 1. Both operands are read before a is
  // overwritten.
  bool x = !work_is_zero(a), y = !work_is_zero(b);
  work_set_truth(a, op == Logic::And ? (x && y) : op == Logic::Or ? (x || y) : (x != y));
  return 0;
}

}  // namespace

int num_work_cmp(BcdWork* a, const BcdWork* b) {
  if (work_is_error(a)) return kNumCmpNone;
  // The error moves into a, so after kNumCmpNone the caller finds the cause in its first operand,
  // whichever side it came from.
  if (work_is_error(b)) {
    bcd_copy(b, a);
    return kNumCmpNone;
  }
  return bcd_compare(a, b);
}

int num_work_cmp_reg(const BcdWork* a, const BcdWork* b) {
  // Both operands are const here, so an error shows up in the return code alone and stays in its
  // own record.
  if (work_is_error(a) || work_is_error(b)) return kNumCmpNone;
  return bcd_compare(a, b);
}

int num_work_sign(const BcdWork* x) { return work_is_error(x) ? kNumCmpNone : bcd_sign(x); }

int num_work_sign2(const BcdWork* x) {
  BcdWork c = *x;
  return num_work_sign(&c);
}

int num_work_equal(BcdWork* a, const BcdWork* b) {
  if (work_is_error(a)) return kNumCmpNone;
  if (work_is_error(b)) {
    bcd_copy(b, a);
    return kNumCmpNone;
  }
  return bcd_equal(a, b);
}

int num_work_nonzero(const BcdWork* x) {
  if (work_is_error(x)) return kNumCmpNone;
  // The answer reads as a comparison with zero: 0 gives kNumCmpEqual, which is 1, so the result
  // must not be used directly as a condition.
  return work_is_zero(x) ? kNumCmpEqual : kNumCmpDifferent;
}

int num_work_cmp_inf(BcdWork* a, const BcdWork* b) { return cmp_inf(a, b, false); }
int num_work_equal_inf(BcdWork* a, const BcdWork* b) { return cmp_inf(a, b, true); }

int num_work_sign_inf(BcdWork* x) {
  switch (bcd_classify(x)) {
    case kBcdClassError: return kNumCmpNone;
    case kBcdClassFinite: return bcd_sign(x);
    // The sign of an infinity comes from its class and not from bcd_sign, which is asked for
    // finite values alone.
    case kBcdClassMinusInf: return kNumCmpLess;
    case kBcdClassPlusInf: return kNumCmpGreater;
    case kBcdClassTrue:
    case kBcdClassFalse:
      num_work_set_error(x, ERR_SYNTAX_NOT_NUMBER);
      return kNumCmpNone;
    // A value of no class listed above is rewritten as a clean undefined record before kNumCmpNone
    // is returned.
    default: set_undefined(x); return kNumCmpNone;
  }
}

int num_work_nonzero_inf(BcdWork* x) {
  switch (bcd_classify(x)) {
    case kBcdClassError: return kNumCmpNone;
    case kBcdClassFinite: return work_is_zero(x) ? kNumCmpEqual : kNumCmpDifferent;
    // Either infinity differs from zero, so unlike num_work_cmp_inf with two equal infinities this
    // test has an answer for both.
    case kBcdClassMinusInf:
    case kBcdClassPlusInf: return kNumCmpDifferent;
    case kBcdClassTrue:
    case kBcdClassFalse:
      num_work_set_error(x, ERR_SYNTAX_NOT_NUMBER);
      return kNumCmpNone;
    default: set_undefined(x); return kNumCmpNone;
  }
}

int num_work_equal_tol(const BcdWork* a, const BcdWork* b) { return cmp_tol(a, b, true); }
int num_work_cmp_tol(const BcdWork* a, const BcdWork* b) { return cmp_tol(a, b, false); }

uint16_t num_work_rel_eq(BcdWork* a, const BcdWork* b) { return relation(a, b, Rel::Eq); }
uint16_t num_work_rel_ne(BcdWork* a, const BcdWork* b) { return relation(a, b, Rel::Ne); }
uint16_t num_work_rel_lt(BcdWork* a, const BcdWork* b) { return relation(a, b, Rel::Lt); }
uint16_t num_work_rel_gt(BcdWork* a, const BcdWork* b) { return relation(a, b, Rel::Gt); }
uint16_t num_work_rel_le(BcdWork* a, const BcdWork* b) { return relation(a, b, Rel::Le); }
uint16_t num_work_rel_ge(BcdWork* a, const BcdWork* b) { return relation(a, b, Rel::Ge); }

uint16_t num_work_and(BcdWork* a, const BcdWork* b) { return logic(a, b, Logic::And); }
uint16_t num_work_or(BcdWork* a, const BcdWork* b) { return logic(a, b, Logic::Or); }
uint16_t num_work_xor(BcdWork* a, const BcdWork* b) { return logic(a, b, Logic::Xor); }

uint16_t num_work_not(BcdWork* x) {
  if (work_is_error(x)) return bcd_exp_word(x);
  // The zero test is evaluated before the call overwrites x, so 0 becomes 1 and any other number
  // becomes 0.
  work_set_truth(x, work_is_zero(x));
  return 0;
}
