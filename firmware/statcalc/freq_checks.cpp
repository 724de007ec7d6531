/*
 * Validates a frequency list and totals it, as integers if possible and as decimals otherwise. The
 * integer way checks and sums the whole list before a second pass stores the values in it. The
 * decimal way therefore still finds the elements unchanged when it starts over from the first one.
 */
#include "firmware/statcalc/freq_checks.h"

#include <cstring>

#include "firmware/number/poll/num_poll.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/typed/typed_block.h"

namespace {

constexpr int32_t kFreqIntMax = 65535;

// 0 with *v set, 64 not an integer (error values included), 16 out of range.
uint16_t small_freq(const BcdReal& f, int32_t* v) {
  if (num_is_error_value(&f)) return 64;
  CalcValue c{};
  std::memcpy(c.b, f.bytes, 12);
  if (val_small_int(&c, v)) return 64;
  return *v < 1 || *v > kFreqIntMax ? 16 : 0;
}

}  // namespace

uint16_t freq_int_at(const BcdReal* f) {
  return static_cast<uint16_t>(f->bytes[kFreqIntByte] << 8 | f->bytes[kFreqIntByte + 1]);
}

uint16_t freq_check_integers(BcdReal* f, uint32_t count, uint32_t* total) {
  if (count == 0) return 79;
  uint32_t sum = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (num_poll_break()) return 1;
    int32_t v = 0;
    if (uint16_t e = small_freq(f[i], &v)) return e;
    // The sum fits 32 bits for up to 65,537 elements, as 65,535 times 65,537 is 4,294,967,295.
    sum += static_cast<uint32_t>(v);
  }
  for (uint32_t i = 0; i < count; ++i) {
    int32_t v = 0;
    small_freq(f[i], &v);
    // High byte first: 300 is stored as 1 and 44, which freq_int_at joins again as 256 + 44.
    f[i].bytes[kFreqIntByte] = static_cast<uint8_t>(v >> 8);
    f[i].bytes[kFreqIntByte + 1] = static_cast<uint8_t>(v);
  }
  *total = sum;
  return 0;
}

uint16_t freq_check_and_total(BcdReal* f, uint32_t count, FreqTotal* out) {
  out->integral = false;
  out->int_total = 0;
  std::memset(out->total.bytes, 0, sizeof out->total.bytes);
  const uint16_t e = freq_check_integers(f, count, &out->int_total);
  if (e == 0) {
    out->integral = true;
    return 0;
  }
  // Only 64 and 16 lead on to the decimal sum; the break key and an empty list end here.
  if (e != 64 && e != 16) return e;
  for (uint32_t i = 0; i < count; ++i) {
    if (num_poll_break()) return 1;
    if (num_is_error_value(&f[i])) return f[i].bytes[1];
    if (num_sign(&f[i]) == kNum3FirstGreater) return 16;
    const int exp = num_exponent(&f[i]);
    if (exp < -9 || exp > 9) return 3;
    BcdReal sum;
    num_binop(&out->total, &f[i], 0, &sum);  // 0: +
    if (num_is_error_value(&sum)) return sum.bytes[1];
    out->total = sum;
  }
  return 0;
}
