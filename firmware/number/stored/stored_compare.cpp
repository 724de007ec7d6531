// Relation tests, the three-way comparison, the sign and the callbacks that
// callers keep as function pointers.
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/work/num_work.h"

namespace {

// The order of two plain values (working codes: 1 equal, 2 first smaller,
// 4 first greater; 240 when it fails): on their cancelling difference, or
// exact in plain decimal order.
int order(const BcdReal* first, const BcdReal* second, bool exact = false) {
  BcdWork a, b;
  num_to_work(first, &a);
  num_to_work(second, &b);
  // Loading can itself yield an error value, so both are tested again before the comparison.
  if (num_work_error_code(&a) || num_work_error_code(&b)) return kNumCmpNone;
  int c = exact ? num_work_cmp_reg(&a, &b) : num_work_cmp_tol(&a, &b);
  // Folds any unexpected code into kNumCmpNone, leaving callers one failure value to test.
  return c == kNumCmpEqual || c == kNumCmpLess || c == kNumCmpGreater ? c : kNumCmpNone;
}

int relation(const BcdReal* first, const BcdReal* second, uint16_t code, bool exact) {
  if (num_is_error_value(second) || num_is_error_value(first)) return -1;
  // The top bit of byte 0 is the complex mark, and complex values have no order; equality is
  // refused for them too.
  if ((second->bytes[0] & 0x80) || (first->bytes[0] & 0x80)) return -1;
  // Must come before the switch, whose default stands for code 10 and would otherwise answer for
  // any unknown code.
  if (code < 5 || code > 10) return -1;
  int c = order(first, second, exact);
  if (c == kNumCmpNone) return -1;
  bool eq = c == kNumCmpEqual, gt = c == kNumCmpGreater, lt = c == kNumCmpLess;
  switch (code) {
    case 5: return eq;
    case 6: return !eq;
    case 7: return gt;
    case 8: return lt;
    case 9: return gt || eq;
    default: return lt || eq;
  }
}

}  // namespace

int num_compare(const BcdReal* first, const BcdReal* second, uint16_t code) {
  return relation(first, second, code, false);
}

int num_compare_exact(const BcdReal* first, const BcdReal* second, uint16_t code) {
  return relation(first, second, code, true);
}

int num_compare3(const BcdReal* first, const BcdReal* second) {
  if (num_is_error_value(second) || num_is_error_value(first)) return kNum3Error;
  // The codes must be translated, not passed through: 2 means first smaller in the working form
  // but first greater here, and 4 the reverse.
  switch (order(first, second)) {
    case kNumCmpEqual: return kNum3Equal;
    case kNumCmpGreater: return kNum3FirstGreater;
    case kNumCmpLess: return kNum3FirstSmaller;
    default: return kNum3Error;
  }
}

int num_sign(const BcdReal* x) {
  static const BcdReal zero{};
  // Zero goes first, so the answer reads from its side: for x = -5, zero is greater and the result
  // is 2, negative.
  return num_compare3(&zero, x);
}

void num_cb_add_plain(const BcdReal* a, const BcdReal* b, BcdReal* result) { num_binop_plain(a, b, 0, result); }
void num_cb_sub_plain(const BcdReal* a, const BcdReal* b, BcdReal* result) { num_binop_plain(a, b, 1, result); }
void num_cb_add(const BcdReal* a, const BcdReal* b, BcdReal* result) { num_binop(a, b, 0, result); }
void num_cb_sub(const BcdReal* a, const BcdReal* b, BcdReal* result) { num_binop(a, b, 1, result); }
// The operands are swapped and the relation code with them: less(3, 5) asks whether 5 > 3. An
// error or complex operand gives -1, which counts as true in a bare condition, so callers should
// test for 1.
int num_cb_less(const BcdReal* a, const BcdReal* b) { return num_compare(b, a, 7); }
int num_cb_greater(const BcdReal* a, const BcdReal* b) { return num_compare(b, a, 8); }
int num_cb_less_equal(const BcdReal* a, const BcdReal* b) { return num_compare(b, a, 9); }
int num_cb_greater_equal(const BcdReal* a, const BcdReal* b) { return num_compare(b, a, 10); }
