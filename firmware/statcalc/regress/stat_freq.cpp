/*
 * Checks frequencies and prepares them as whole counts or as weights. stat_freq_copy tries
 * stat_freq_whole_counts first, which puts each element through whole_count. On a failure other
 * than an empty list it goes over the same source again, adding the values up as reals.
 * stat_freq_total stands apart: it checks a pair of lists and sums the frequencies without
 * requiring whole ones.
 */
#include "firmware/statcalc/regress/stat_freq.h"

#include <initializer_list>

#include "firmware/number/typed/typed.h"
#include "firmware/statcalc/regress/reg_arith.h"
#include "firmware/statcalc/regress/reg_poll.h"

namespace {

constexpr int32_t kCountMax = 65535;
constexpr int32_t kWholeMax = 99999;

// 0 with *n the whole count (0 for zero), else the code of the check.
uint16_t whole_count(const BcdReal& f, int32_t* n) {
  *n = 0;
  if (reg::is_error(f)) return 64;
  const int sign = num_sign(&f);
  if (sign == kNum3Equal) return 0;
  if (sign == kNum3FirstGreater) return 16;  // zero greater: negative
  if (reg::holds(f, reg::kRelLt, reg::integer(1))) return 64;
  // Tested before the conversion, so 100000.5 gives 16 here while 70000.5 gets as far as
  // val_small_int and gives 64.
  if (!reg::holds(f, reg::kRelLt, reg::integer(kWholeMax + 1))) return 16;
  const CalcValue v = reg::value_of(f);
  if (val_small_int(&v, n)) return 64;
  // The count must fit two bytes; 65536 would be stored as 0.
  return *n > kCountMax ? 16 : 0;
}

}  // namespace

// Valid only on elements in the whole-count form: bytes 1 and 44 give 256 + 44 = 300.
uint16_t stat_freq_count(const BcdReal* f) {
  return static_cast<uint16_t>(f->bytes[kFreqCountByte] << 8 | f->bytes[kFreqCountByte + 1]);
}

int stat_freq_total(const ListRef* data, const ListRef* freq, CalcValue* out) {
  *out = CalcValue{};
  for (const ListRef* l : {data, freq})
    if (val_is_error(l->b)) return std::memcpy(out->b, l->b, 12), 0;
  auto fail = [&](uint16_t code) { return val_set_err(out, code), 0; };
  if (val_is_complex(data->b) || val_is_complex(freq->b)) return fail(25);
  const uint32_t n = listref_count(*data);
  if (listref_count(*freq) != n || n == 0) return fail(9);
  // A pass of its own before the sum, so a negative frequency gives 16 even when an error value
  // stands earlier in the list.
  for (uint32_t i = 0; i < n; ++i) {
    const BcdReal f = reg::elem(*freq, i);
    if (num_sign(&f) == kNum3FirstGreater) return fail(16);
  }
  CalcValue sum{};
  for (uint32_t i = 0; i < n; ++i) {
    const CalcValue f = reg::value_of(reg::elem(*freq, i));
    CalcValue s;
    val_add(&sum, &f, &s, 0);
    sum = s;
  }
  *out = sum;
  return val_is_error(sum.b) ? 0 : 1;
}

uint16_t stat_freq_whole_counts(const BcdReal* src, BcdReal* dst, uint32_t count, uint32_t* whole_total) {
  if (count == 0) return 79;
  uint32_t sum = 0;
  for (uint32_t i = 0; i < count; ++i) {
    if (reg_poll()) return 1;
    int32_t n = 0;
    if (uint16_t e = whole_count(src[i], &n)) return e;
    sum += static_cast<uint32_t>(n);
  }
  // Written only now: src may be dst, and the weight mode reads it again.
  for (uint32_t i = 0; i < count; ++i) {
    int32_t n = 0;
    // The code is ignored because the first pass accepted this element; src[i] is read before
    // dst[i] changes, which lets both be one block.
    whole_count(src[i], &n);
    dst[i] = src[i];
    dst[i].bytes[kFreqCountByte] = static_cast<uint8_t>(n >> 8);
    dst[i].bytes[kFreqCountByte + 1] = static_cast<uint8_t>(n);
  }
  *whole_total = sum;
  return 0;
}

uint16_t stat_freq_copy(const BcdReal* src, BcdReal* dst, uint32_t count, BcdReal* total, int32_t* whole_total) {
  uint32_t whole = 0;
  const uint16_t e = stat_freq_whole_counts(src, dst, count, &whole);
  if (e == 0) {
    *whole_total = static_cast<int32_t>(whole);
    *total = reg::integer(static_cast<int32_t>(whole));
    return 0;
  }
  if (e == 79) return 79;
  *whole_total = -1;
  *total = BcdReal{};
  for (uint32_t i = 0; i < count; ++i) {
    if (reg_poll()) return 1;
    const BcdReal f = src[i];
    if (reg::is_error(f)) return f.bytes[1];
    const int sign = num_sign(&f);
    if (sign == kNum3FirstGreater) return 16;
    if (sign != kNum3Equal) {
      const int exponent = num_exponent(&f);
      // fixed: a frequency's accepted range, 1E-9 to below 1E10 (error 3 outside it)
      if (exponent < -9 || exponent > 9) return 3;
      *total = reg::add(*total, f);
    }
    // Copied as the loop goes, so a later failure leaves the earlier elements already written,
    // unlike in whole-count mode.
    dst[i] = f;
  }
  return 0;
}
