// The kind of the result of + - x / from the kinds of the operands.
#include "firmware/number/exact/exact_arith.h"
#include "firmware/number/exact/exact_settings.h"
#include "firmware/number/exact/exact_util.h"

namespace {

constexpr int kPlain = kBcdClassFinite;

// Error values and every other non-number count as plain.
int rule_kind(const BcdWork* x) {
  int k = num_work_kind(x);
  // Classes such as zero or an error fold into kPlain, so the rules below compare just four kinds.
  return (k == kNumKindFraction || k == kNumKindSurd || k == kNumKindPi) ? k : kPlain;
}

bool fraction_or_integer(const BcdWork* x) {
  return num_work_is_fraction_form(x) || num_work_is_integer(x);
}

}  // namespace

int num_exact_kind2(const BcdWork* a, const BcdWork* b) {
  int ka = rule_kind(a), kb = rule_kind(b);
  if (exact_results_on()) {
    // No form holds a surd and a pi part together, so that mix goes plain. A surd with a decimal
    // still answers surd: if the worker fails, exact_entry recomputes in decimals.
    if (ka == kNumKindSurd || kb == kNumKindSurd) return (ka == kNumKindPi || kb == kNumKindPi) ? kPlain : kNumKindSurd;
    if (ka == kNumKindPi || kb == kNumKindPi) return kNumKindPi;
  }
  // At least one operand must be a fraction form, so 1 + 2 stays plain integer arithmetic.
  if ((ka == kNumKindFraction && fraction_or_integer(b)) || (num_work_is_integer(a) && kb == kNumKindFraction))
    return kNumKindFraction;
  return kPlain;
}

int num_exact_kind_div(const BcdWork* a, const BcdWork* b) {
  int ka = rule_kind(a), kb = rule_kind(b);
  if (exact_results_on()) {
    if (ka == kNumKindSurd || kb == kNumKindSurd) return (ka == kNumKindPi || kb == kNumKindPi) ? kPlain : kNumKindSurd;
    // Only a pi dividend keeps the pi kind; an integer over a pi form ends as plain.
    if (ka == kNumKindPi) return kNumKindPi;
  }
  // Unlike num_exact_kind2, two integers qualify here, so 1 / 2 can become 1:2.
  return (fraction_or_integer(a) && fraction_or_integer(b)) ? kNumKindFraction : kPlain;
}
