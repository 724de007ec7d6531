// Multiplication, division and the rounding to 15 digits.
#include <cassert>
#include <cstring>

#include "firmware/number/kernel/bcd_fastpath.h"
#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/kernel/bcd_state.h"

static bool is_zero_record(const BcdExt* x) {
  uint16_t w = bcd_exp_word(x);
  if (w == 0 || w == kBcdSignBit) return true;
  for (int i = 0; i < 12; ++i)
    if (x->bytes[i]) return false;
  return true;
}

// Splits an accumulator into three base-10^8 limbs, high first.
static void limbs_of(const BcdAcc* x, uint64_t out[3]) {
  out[0] = x->hi;
  out[1] = x->lo / kBcdWordBase;
  out[2] = x->lo % kBcdWordBase;
}

void bcd_mul(BcdExt* a, const BcdExt* b) {
  if (bcd_mul_fast15(a, b)) return;
  if (is_zero_record(a) || is_zero_record(b)) {
    std::memset(a->bytes, 0, 14);
    return;
  }
  // Exponent: decimal sum of the words (four digits kept), less 1000.
  uint32_t s = bcd_word_add(bcd_exp_word(a), bcd_exp_word(b)) & 0xFFFFu;
  if (s < kBcdExpOne) {
    std::memset(a->bytes, 0, 14);
    return;
  }
  s = bcd_word_sub(s, kBcdExpOne);
  if (s >= 0x2000 && s <= 0x4000) {
    bcd_set_plus_inf(a);
    return;
  }
  if (s >= 0x4001 && s <= 0x5000) {
    std::memset(a->bytes, 0, 14);
    return;
  }
  if (s >= 0x7000) {
    bcd_set_minus_inf(a);
    return;
  }
  // Digits: the product of the two 24-digit sequences with its low 22
  // digits dropped, so that the units digit of the significand product
  // lands at digit 1 (exactly the product cut to 23 or 24 digits).
  BcdAcc x, y;
  bcd_acc_load(&x, a->bytes);
  bcd_acc_load(&y, b->bytes);
  uint64_t p[3], q[3];
  limbs_of(&x, p);
  limbs_of(&y, q);
  uint64_t l[6] = {0, 0, 0, 0, 0, 0};  // base 10^8, l[0] highest
  for (int i = 2; i >= 0; --i) {
    uint64_t carry = 0;
    for (int j = 2; j >= 0; --j) {
      uint64_t t = l[i + j + 1] + p[i] * q[j] + carry;
      l[i + j + 1] = t % kBcdWordBase;
      carry = t / kBcdWordBase;
    }
    l[i] += carry;
  }
  // Drop 22 digits: two limbs and six digits of the next.
  uint64_t q3 = l[3] / 1000000u + (l[2] % 1000000u) * 100u;
  uint64_t q2 = l[2] / 1000000u + (l[1] % 1000000u) * 100u;
  uint64_t q1 = l[1] / 1000000u + (l[0] % 1000000u) * 100u;
  BcdAcc r;
  r.hi = static_cast<uint32_t>(q1 % kBcdWordBase);
  r.lo = q2 * kBcdWordBase + q3;
  bcd_store_normalize(a, &r, static_cast<uint16_t>(s));
}

using u128 = unsigned __int128;

static u128 acc_value(const BcdAcc* x) { return static_cast<u128>(x->hi) * kBcdLoBase + x->lo; }

void bcd_div(BcdExt* a, const BcdExt* b) {
  assert(a != b);
  if (is_zero_record(b)) {
    a->bytes[0] = 0x80;
    return;
  }
  if (is_zero_record(a)) {
    std::memset(a->bytes, 0, 14);
    return;
  }
  BcdAcc x, y;
  bcd_acc_load(&x, a->bytes);
  bcd_acc_load(&y, b->bytes);
  bool a_ge_b = bcd_acc_ge(&x, &y);

  // Exponent by the decimal word rules; the signs cancel or combine in
  // the same arithmetic.
  uint32_t wa = bcd_exp_word(a), wb = bcd_exp_word(b);
  uint32_t e = bcd_word_add(wa, kBcdExpOne);
  if (wa < kBcdSignBit && wb >= kBcdSignBit) {
    e += kBcdSignBit;
    wb -= kBcdSignBit;
  }
  uint32_t flags = a_ge_b ? 0u : 4u;
  e = bcd_word_addsub(e, wb, &flags);
  if (static_cast<int32_t>(e) <= 0) {
    std::memset(a->bytes, 0, 14);
    return;
  }
  uint32_t w = e & 0xFFFFu;
  if (w >= 0x2000 && w <= 0x3500) {
    bcd_set_plus_inf(a);
    return;
  }
  if (w > 0x3500 && w <= 0x5000) {
    std::memset(a->bytes, 0, 14);
    return;
  }
  if (w >= 0x7000) {
    bcd_set_minus_inf(a);
    return;
  }
  // Digits: 7 + 8 + 8 quotient digits of A (a's digits, times ten when
  // they are below b's) over b's digits, truncated.
  u128 num = acc_value(&x);
  if (!a_ge_b) num *= 10u;
  u128 den = acc_value(&y);
  num *= 1000000u;
  u128 g1 = num / den;
  u128 rem = num % den;
  rem *= kBcdWordBase;
  u128 g2 = rem / den;
  rem = rem % den;
  rem *= kBcdWordBase;
  u128 g3 = rem / den;
  BcdAcc r;
  // Damaged digit records can push a group past its width; keep it bounded.
  r.hi = static_cast<uint32_t>(g1 % kBcdWordBase);
  r.lo = static_cast<uint64_t>(g2 % kBcdWordBase) * kBcdWordBase + static_cast<uint64_t>(g3 % kBcdWordBase);
  bcd_store_normalize(a, &r, static_cast<uint16_t>(w));
}

void bcd_round15(BcdExt* x) {
  // Finite is tag 0 (the class test, inline: rounding follows every operation).
  if (bcd_tag(x) != kBcdTagNumber || is_zero_record(x)) return;
  uint64_t head = (static_cast<uint64_t>(bcd_digit_word(x, 0)) << 32) | bcd_digit_word(x, 1);
  unsigned d16 = x->bytes[8] >> 4;
  if (!bcd_has_bad_nibble(head) && d16 <= 9 && (head >> 56) != 0 && (head >> 60) == 0) {
    // Plain normalised digits: the 5 added at digit 16 only carries when
    // digit 16 is 5 or more, and then adds one at digit 15.
    if (d16 >= 5) {
      uint64_t t1 = head + 0x0666666666666666ull;
      uint64_t t2 = t1 + 1;
      uint64_t no_carry = ~(t2 ^ t1 ^ 1) & 0x1111111111111110ull;
      head = t2 - ((no_carry >> 2) | (no_carry >> 3));
    }
    if ((head >> 60) == 0) {
      bcd_set_digit_word(x, 0, static_cast<uint32_t>(head >> 32));
      bcd_set_digit_word(x, 1, static_cast<uint32_t>(head));
      std::memset(x->bytes + 8, 0, 4);
      return;
    }
  }
  BcdAcc acc;
  bcd_acc_load(&acc, x->bytes);
  bcd_acc_add_at(&acc, 16, 5);
  bcd_store_normalize(x, &acc, bcd_exp_word(x));
  std::memset(x->bytes + 8, 0, 4);  // digits 16-23
}
