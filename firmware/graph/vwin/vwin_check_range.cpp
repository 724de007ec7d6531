// The whole-window check every zoom and the square window pass before a
// window is stored, and the rounding of the ROUND zoom.
#include "firmware/graph/vwin/vwin.h"
#include "firmware/graph/vwin/vwin_real.h"
#include "firmware/number/stored/num_stored.h"
#include "registry/error_codes.h"

namespace {
using namespace vwin_real;
constexpr int kXdot = 3, kTpitch = 9, kHalfXdot = 10;
constexpr int kMaxDigits = 15;
}  // namespace

int vwin_check_range(const uint8_t* record) {
  static const R low = text("-1e98"), high = text("1e98");
  for (int k = 0; k < kVwinValues; ++k) {
    const R v = at(record, k);
    // An error value compares as neither: it fails as well.
    if (num_compare(&v, &low, plot_real::kGreater) != 1 || num_compare(&v, &high, plot_real::kLess) != 1)
      return ERR_RANGE;
  }
  static constexpr int kNonZero[] = {kXdot, kTpitch, kHalfXdot};
  for (const int k : kNonZero)
    if (plot_real::is_zero(at(record, k))) return ERR_RANGE;
  return 0;
}

int vwin_round_real(const BcdReal* value, BcdReal* result, int n) {
  // The number library keeps n - 1 digits of its argument n.
  if (n + 1 >= kMaxDigits)
    *result = *value;
  else
    num_round_digits(value, static_cast<int16_t>(n + 2), result);
  return num_is_error_value(result) ? 1 : 0;
}
