/*
 * Reduces a data list, optionally weighted by a frequency list, to its count, mean and sample
 * deviation. Lists given by number are copied into temporary work blocks and wrapped as list
 * values; lists given as values are passed on directly. Both routes end in the summary hook held
 * in g_stddev, which has to be installed before the first call. A finer mean is computed from the
 * copies on request, once the summary has succeeded.
 */
#include "firmware/statcalc/tests/list_stats.h"

#include <cstring>

#include "firmware/stat/lists/stat_lists.h"
#include "firmware/statcalc/tests/dist_checks.h"
#include "firmware/statcalc/tests/test_fine.h"
#include "firmware/statcalc/tests/test_lists.h"
#include "firmware/statcalc/tests/test_real.h"
#include "firmware/storage/workblock/workblock.h"
#include "registry/error_codes.h"

namespace {

// Bounds each work block at 12 × 999 = 11988 bytes.
constexpr uint32_t kMaxElements = 999;

TestStddevHook g_stddev = nullptr;

// A temporary list value over work block h of count reals.
CalcValue list_value(uint32_t h, uint32_t count) {
  // The count is split low byte first: 999 is 0x3E7, stored as E7 then 03. The value only refers
  // to the block, so it must not be used after the block is freed.
  CalcValue v{};
  v.b[0] = kValListKind;
  v.b[2] = static_cast<uint8_t>(count);
  v.b[3] = static_cast<uint8_t>(count >> 8);
  ListRef& ref = *reinterpret_cast<ListRef*>(v.b);
  listref_set_handle(ref, h);
  return v;
}

// The address is looked up afresh for each access, so no pointer is held across a list read or an
// allocation.
BcdReal* element(uint32_t h, uint32_t i) { return static_cast<BcdReal*>(var_work_block_ptr(h)) + i; }

// Copies the data (and the frequencies, each checked) element by element.
uint16_t copy_lists(int32_t list, int32_t freq, uint32_t count, uint32_t hx, uint32_t hf) {
  // List elements count from 1, block elements from 0. A failure returns at once with the blocks
  // partly filled, and the caller frees them.
  for (uint32_t i = 0; i < count; ++i) {
    BcdReal v;
    if (uint16_t code = stat_get_list_element(list, i + 1, &v)) return code;
    *element(hx, i) = v;
    if (!hf) continue;
    if (uint16_t code = stat_get_list_element(freq, i + 1, &v)) return code;
    if (uint16_t code = dist_check_nonneg_int(&v)) return code;
    *element(hf, i) = v;
  }
  return 0;
}

BcdReal real_of(const CalcValue& v) {
  BcdReal r;
  std::memcpy(r.bytes, v.b, 12);
  return r;
}

uint16_t summarise_values(const CalcValue& data, const CalcValue* freq, BcdReal* xbar, BcdReal* sx, BcdReal* n) {
  // A hook that was never installed is reported as ERR_MEMORY, not called through null.
  if (!g_stddev) return ERR_MEMORY;
  CalcValue vn, mean, s;
  if (!g_stddev(&data, freq, &vn, &mean, &s)) {
    const uint16_t code = test_real::error_of(real_of(vn));
    // If n carries no error code, ERR_MATH stands in, so a failed summary cannot come back as 0.
    return code ? code : ERR_MATH;
  }
  *n = real_of(vn);
  *xbar = real_of(mean);
  *sx = real_of(s);
  // All three results are written before this test, so a single observation returns its error with
  // n and the mean already set.
  return test_real::error_of(*sx);
}

uint16_t summarise(uint32_t hx, uint32_t hf, uint32_t count, BcdReal* xbar, BcdReal* sx, BcdReal* n) {
  const CalcValue data = list_value(hx, count);
  const CalcValue freq = hf ? list_value(hf, count) : CalcValue{};
  return summarise_values(data, hf ? &freq : nullptr, xbar, sx, n);
}

// The mean in 23 digits: the first element plus the weighted mean of the
// differences from it, each difference exact for data of one order.
BcdExt fine_mean_of(uint32_t hx, uint32_t hf, uint32_t count) {
  // For 1000000001, 1000000002 and 1000000006 the differences are 0, 1 and 5; their mean 2 added
  // to the first element gives 1000000003.
  const BcdExt first = test_fine::of(*element(hx, 0));
  BcdExt sum = fine::of(0), total = fine::of(0);
  for (uint32_t i = 0; i < count; ++i) {
    const BcdExt f = hf ? test_fine::of(*element(hf, i)) : fine::of(1);
    sum = fine::add(sum, fine::mul(f, fine::sub(test_fine::of(*element(hx, i)), first)));
    total = fine::add(total, f);
  }
  return fine::add(first, fine::div(sum, total));
}

}  // namespace

void test_install_stddev(TestStddevHook hook) { g_stddev = hook; }

uint16_t test_list_stats(BcdReal* xbar, BcdReal* sx, BcdReal* n, int32_t list, int32_t freq, BcdExt* fine_mean) {
  const uint32_t count = stat_list_length(list);
  if (count < 1) return ERR_NO_DATA;
  // the standard deviation refuses such a list anyway: no block that large
  if (count > kMaxElements) return ERR_DIMENSION;
  if (freq && stat_list_length(freq) != count) return ERR_DIMENSION;
  const uint32_t hx = var_alloc(12 * count);
  if (!hx) return ERR_MEMORY;
  const uint32_t hf = freq ? var_alloc(12 * count) : 0;
  // A failed second allocation sets the code instead of returning, so that the first block still
  // reaches var_free.
  uint16_t code = freq && !hf ? ERR_MEMORY : 0;
  if (!code) code = copy_lists(list, freq, count, hx, hf);
  if (!code) code = summarise(hx, hf, count, xbar, sx, n);
  // the summary refused a list whose frequencies add up to 0
  if (!code && fine_mean) *fine_mean = fine_mean_of(hx, hf, count);
  if (hf) var_free(hf);
  var_free(hx);
  return code;
}

uint16_t test_list_stats_values(BcdReal* xbar, BcdReal* sx, BcdReal* n, const BcdReal& list, const BcdReal& freq) {
  const CalcValue data = test_list_as_value(list), weights = test_list_as_value(freq);
  // Anything but a list value here, such as the zero real passed by test_list_stats_of, means
  // unweighted data.
  if (val_kind(&weights) != ValKind::List) return summarise_values(data, nullptr, xbar, sx, n);
  const TestList f = test_list_value(&freq);
  // This pass only validates. The check works on the copy w, and the hook then reads the caller's
  // own list.
  for (uint32_t i = 1; i <= test_list_count(f); ++i) {
    BcdReal w;
    if (uint16_t code = test_list_get(f, i, &w)) return code;
    if (uint16_t code = dist_check_nonneg_int(&w)) return code;
  }
  return summarise_values(data, &weights, xbar, sx, n);
}

uint16_t test_list_stats_of(BcdReal* xbar, BcdReal* sx, BcdReal* n, const TestList& list, const TestList& freq) {
  // The two forms do not mix: a frequency value beside a numbered list, or a frequency number
  // beside a list value, is dropped and the data counts as unweighted.
  if (!list.value) return test_list_stats(xbar, sx, n, list.number, freq.value ? 0 : freq.number);
  const BcdReal none{};
  return test_list_stats_values(xbar, sx, n, *list.value, freq.value ? *freq.value : none);
}
