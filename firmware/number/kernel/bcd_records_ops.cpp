// Classification, comparison, sign, copies and small conversions on the
// working and extended forms.
#include <cstring>

#include "firmware/number/kernel/bcd_kernel.h"
#include "firmware/number/kernel/bcd_state.h"

// Reads class, sign and order straight from the tag nibble, exponent word and packed digits, and
// converts between the working form, the extended form and binary integers. Results are small
// codes rather than booleans: sign and comparison share 1 for zero or equal, 2 for negative or
// less, 4 for positive or greater. Integers are built in g_bcd.scratch[0], so a conversion
// overwrites that record.
static int classify_bytes(uint8_t byte0, uint16_t word) {
  unsigned tag = byte0 >> 4;
  if (tag == kBcdTagError) return kBcdClassError;
  if (tag == kBcdTagNumber) return kBcdClassFinite;
  // The error tag 0xF also has this bit set, so it has to be ruled out first. The sign of an
  // infinity comes from the exponent word alone.
  if (tag & 0x4) return word >= kBcdSignBit ? kBcdClassMinusInf : kBcdClassPlusInf;
  if (tag == kBcdTagFalse) return kBcdClassFalse;
  if (tag == kBcdTagTrue) return kBcdClassTrue;
  return kBcdClassUndefined;
}

int bcd_classify(const BcdWork* x) { return classify_bytes(x->bytes[0], bcd_exp_word(x)); }
int bcd_classify_ext(const BcdExt* x) { return classify_bytes(x->bytes[0], bcd_exp_word(x)); }

static int sign_of_word(uint16_t w) {
  if (w == 0) return 1;
  return w >= kBcdSignBit ? 2 : 4;
}

int bcd_sign(const BcdWork* x) { return sign_of_word(bcd_exp_word(x)); }
int bcd_sign_ext(const BcdExt* x) { return sign_of_word(bcd_exp_word(x)); }

// Both comparisons: signs first, then exponent words, then digit words.
static int compare_records(const uint8_t* a, uint16_t wa, const uint8_t* b, uint16_t wb, int words) {
  if (wa >= kBcdSignBit) {
    if (wb < kBcdSignBit) return 2;
    // Both negative: the larger magnitude is the smaller value.
    const uint8_t* t = a;
    // For -5 (0x6000) against -20 (0x6001) the exchange compares 0x6001 with 0x6000 and gives 4,
    // as -5 is the larger.
    a = b;
    b = t;
    uint16_t tw = wa;
    wa = wb;
    wb = tw;
  } else if (wb >= kBcdSignBit) {
    return 4;
  }
  // Exponents decide before digits, which holds only for normalised records; zero, with word 0,
  // sorts below positive values.
  if (wa != wb) return wa < wb ? 2 : 4;
  for (int i = 0; i < words; ++i) {
    uint32_t x = bcd_load_u32be(a + 4 * i), y = bcd_load_u32be(b + 4 * i);
    if (x != y) return x < y ? 2 : 4;
  }
  return 1;
}

int bcd_compare(const BcdWork* a, const BcdWork* b) {
  return compare_records(a->bytes, bcd_exp_word(a), b->bytes, bcd_exp_word(b), 2);
}

int bcd_compare_ext(const BcdExt* a, const BcdExt* b) {
  return compare_records(a->bytes, bcd_exp_word(a), b->bytes, bcd_exp_word(b), 3);
}

int bcd_equal(const BcdWork* a, const BcdWork* b) {
  if (bcd_exp_word(a) != bcd_exp_word(b)) return 6;
  // The tag nibble and the guard bytes 8-9 take no part in equality.
  if ((a->bytes[0] & 0x0F) != (b->bytes[0] & 0x0F)) return 6;
  return std::memcmp(a->bytes + 1, b->bytes + 1, 7) == 0 ? 1 : 6;
}

int bcd_is_zero(const BcdWork* x) { return bcd_exp_word(x) == 0 ? 1 : 6; }

int bcd_is_zero_number(const BcdWork* x) {
  // The limit on byte 0 keeps out infinity, undefined, logical and error tags, which could also
  // carry exponent word 0.
  return (x->bytes[0] <= 0x10 && bcd_exp_word(x) == 0) ? 1 : 2;
}

void bcd_negate(uint8_t* exp_word) {
  uint16_t w = bcd_load_u16le(exp_word);
  // Zero stays as it is, since adding the sign bit would make a second zero, 0x5000.
  if (w == 0) return;
  w = w >= kBcdSignBit ? static_cast<uint16_t>(w - kBcdSignBit) : static_cast<uint16_t>(w + kBcdSignBit);
  bcd_store_u16le(exp_word, w);
}

void bcd_signum(BcdWork* x) {
  uint16_t w = bcd_exp_word(x);
  if (w == 0) return;
  // Tag 0 with D1 = 1; the old tag is lost, so an infinity becomes 1 or -1.
  x->bytes[0] = 0x01;
  std::memset(x->bytes + 1, 0, 7);
  bcd_set_exp_word(x, w >= kBcdSignBit ? 0x6000 : kBcdExpOne);
}

void bcd_copy(const BcdWork* src, BcdWork* dst) { std::memmove(dst->bytes, src->bytes, 12); }

void bcd_unpack(const BcdWork* src, BcdExt* dst) {
  // Read first, because clearing bytes 8-11 would wipe the source's exponent word if both records
  // share storage.
  uint16_t w = bcd_exp_word(src);
  std::memmove(dst->bytes, src->bytes, 8);
  std::memset(dst->bytes + 8, 0, 4);
  bcd_set_exp_word(dst, w);
  dst->bytes[14] = 0;
  dst->bytes[15] = 0;
}

void bcd_pack(const BcdExt* src, BcdWork* dst) {
  uint16_t w = bcd_exp_word(src);
  // D16 to D23 are cut off, not rounded.
  std::memmove(dst->bytes, src->bytes, 8);
  dst->bytes[8] = 0;
  dst->bytes[9] = 0;
  bcd_set_exp_word(dst, w);
}

static void from_magnitude(uint32_t mag, bool negative, BcdWork* dst) {
  if (mag == 0) {
    std::memset(dst->bytes, 0, 12);
    return;
  }
  // Ten digit places D1..D10 with exponent 9, then normalised.
  BcdAcc acc;
  acc.hi = 0;
  acc.lo = 0;
  uint64_t scaled = static_cast<uint64_t>(mag);  // D10 sits at digit 10: times 10^13
  // For 42, hi is 0 and lo is 42 * 10^13, which puts 042 in digits 8-10. Normalising shifts out
  // eight zeros and lowers 0x1009 to 0x1001, giving 4.2 * 10^1.
  acc.hi = static_cast<uint32_t>(scaled / 1000u);  // digits 1..7 hold the top seven
  acc.lo = (scaled % 1000u) * 10000000000000ull;
  BcdExt* t = &g_bcd.scratch[0];
  bcd_store_normalize(t, &acc, negative ? 0x6009 : 0x1009);
  bcd_pack(t, dst);
}

void bcd_from_int32(int32_t n, BcdWork* dst) {
  // Unsigned negation gives the most negative value its magnitude 2147483648 without signed
  // overflow.
  uint32_t mag = n < 0 ? 0u - static_cast<uint32_t>(n) : static_cast<uint32_t>(n);
  from_magnitude(mag, n < 0, dst);
}

void bcd_from_int16(int16_t n, BcdWork* dst) { bcd_from_int32(n, dst); }

int bcd_exponent_of(const uint8_t* exp_word) {
  uint32_t w = bcd_load_u16le(exp_word);
  if (w >= kBcdSignBit) w -= kBcdSignBit;
  if (w >= kBcdExpOne) return static_cast<int>(bcd_word_to_bin(w - kBcdExpOne));
  // Words below 0x1000 are negative exponents: 0x0997 gives -3. The word of zero would give -1000,
  // so callers test for zero first if that matters.
  return -static_cast<int>(bcd_word_to_bin(bcd_word_sub(kBcdExpOne, w)));
}

void bcd_set_plus_inf(BcdExt* x) {
  x->bytes[0] = 0x40;
  x->bytes[1] = x->bytes[2] = x->bytes[3] = 0;
  bcd_set_exp_word(x, kBcdExpOne);
}

void bcd_set_minus_inf(BcdExt* x) {
  x->bytes[0] = 0x40;
  x->bytes[1] = x->bytes[2] = x->bytes[3] = 0;
  bcd_set_exp_word(x, 0x6000);
}

void bcd_clear_ext(BcdExt* x) { std::memset(x->bytes, 0, 14); }
