// Addition and subtraction of extended records, plain and cancelling.
#include <cassert>
#include <cstring>

#include "firmware/number/kernel/bcd_fastpath.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/kernel/bcd_state.h"

// Either a zero exponent word, with or without the sign bit, or twelve zero digit bytes is enough
// to count as zero.
static bool is_zero_record(const BcdExt* x) {
  uint16_t w = bcd_exp_word(x);
  if (w == 0 || w == kBcdSignBit) return true;
  for (int i = 0; i < 12; ++i)
    if (x->bytes[i]) return false;
  return true;
}

static uint32_t magnitude_word(uint32_t w) { return w >= kBcdSignBit ? w - kBcdSignBit : w; }

static void add_records(BcdExt* a, const BcdExt* b, bool cancel) {
  // A refused fast path has not touched a, so the general path can start from the same operands.
  if (bcd_add_fast(a, b, cancel)) return;
  if (is_zero_record(a)) {
    // Two zeros give an all-zero record, which also drops any sign a had.
    if (is_zero_record(b)) {
      std::memset(a->bytes, 0, 14);
    } else if (a != b) {
      std::memmove(a->bytes, b->bytes, 14);
    }
    return;
  }
  if (is_zero_record(b)) return;

  bcd_sign_differ(a, b);
  const BcdExt* big = a;
  const BcdExt* small = b;
  // With the larger magnitude as minuend the subtraction cannot borrow out of digit 0, and the
  // result takes that operand's sign.
  bcd_order_by_magnitude(&big, &small);

  // The exponent difference (a decimal word difference; taken in binary).
  int32_t dbin = static_cast<int32_t>(bcd_word_to_bin(magnitude_word(bcd_exp_word(big)))) -
                 static_cast<int32_t>(bcd_word_to_bin(magnitude_word(bcd_exp_word(small))));
  if (dbin < 0 || dbin >= 23) {
    // The smaller operand lies wholly beyond the 23 digits.
    if (big != a) std::memmove(a->bytes, big->bytes, 14);
    return;
  }
  uint16_t w = bcd_exp_word(big);
  bcd_acc_load(&g_bcd.a, big->bytes);
  bcd_acc_load(&g_bcd.b, small->bytes);
  // Aligns the smaller operand to the larger exponent; digits pushed past digit 23 are cut, not
  // rounded.
  bcd_acc_shr(&g_bcd.b, static_cast<int>(dbin));
  if (g_bcd.sign_flag == 5) bcd_acc_sub(&g_bcd.a, &g_bcd.b);
  else bcd_acc_add(&g_bcd.a, &g_bcd.b);
  // Cancellation: digits 0-13 all zero make the sum exactly zero.
  if (cancel && g_bcd.a.hi == 0 && g_bcd.a.lo < 10000000000ull) bcd_acc_clear(&g_bcd.a);
  bcd_store_normalize(a, &g_bcd.a, w);
}

void bcd_add(BcdExt* a, const BcdExt* b) { add_records(a, b, false); }
void bcd_add_cancel(BcdExt* a, const BcdExt* b) { add_records(a, b, true); }

// b keeps its flipped sign after the call, so a caller that still needs it passes a copy. The
// operands must be distinct records, because the negation would otherwise change a too.
void bcd_sub(BcdExt* a, BcdExt* b) {
  assert(a != b);
  bcd_negate(bcd_exp_ptr(b));
  add_records(a, b, false);
}

void bcd_sub_cancel(BcdExt* a, BcdExt* b) {
  assert(a != b);
  bcd_negate(bcd_exp_ptr(b));
  add_records(a, b, true);
}
