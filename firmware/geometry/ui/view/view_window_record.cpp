// A view window in the three numbers a document stores, and the test that
// a stored window can be shown.
#include <cstdlib>

#include "firmware/geometry/numerics/kernel/geo_rect.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "firmware/geometry/ui/view/view_window.h"
#include "firmware/number/stored/num_stored.h"
#include "firmware/number/work/num_work.h"
#include "registry/error_codes.h"

namespace {
// Rounding to 4 significant digits (the library keeps n - 1).
constexpr int16_t kFourDigits = 5;

BcdReal stored(const BcdWork& x) {
  BcdWork w = geo_num_kind(x) == kGeoFinite ? x : geo_num_error(ERR_MATH);
  BcdReal r;
  num_from_work(&w, &r);
  return r;
}

BcdWork work(const BcdReal& r) {
  BcdWork w;
  num_to_work(&r, &w);
  return w;
}

BcdWork four_digits(const BcdWork& x) {
  BcdWork w = x;
  num_work_round_digits(&w, kFourDigits);
  return w;
}

int exponent_of(const BcdWork& x) {
  const BcdReal r = stored(x);
  return num_exponent(&r);
}
}  // namespace

void geo_view_window_record(const NumRect& window, BcdReal out[3]) {
  out[0] = stored(window.left);
  out[1] = stored(window.right);
  BcdWork centre = geo_num_div(geo_num_add(window.top, window.bottom), geo_num_from_int(2));
  if (geo_num_kind(centre) == kGeoFinite) num_work_trim_digits(&centre);
  // Round-off about 0, as a window symmetric about a far axis leaves, is
  // stored as 0.
  out[2] = stored(geo_rect_round_off(centre, geo_num_sub(window.right, window.left)));
}

uint16_t geo_check_window(const BcdReal record[3]) {
  for (int i = 0; i < 3; ++i)
    if (num_is_error_value(&record[i])) return ERR_RANGE;
  const BcdWork x_min = work(record[0]), x_max = work(record[1]), y_centre = work(record[2]);
  if (!geo_num_less(x_min, x_max)) return ERR_RANGE;
  const BcdWork width = four_digits(geo_num_sub(x_max, x_min));
  const BcdWork least = geo_num_div(geo_num_from_int(1), geo_num_from_int(10000));
  if (geo_num_kind(width) != kGeoFinite || geo_num_less(width, least) || geo_num_less(geo_num_from_int(2000000), width))
    return ERR_RANGE;
  bool centre_zero = true;
  for (uint8_t b : record[2].bytes) centre_zero = centre_zero && b == 0;
  if (centre_zero) return 0;
  const int centre = exponent_of(four_digits(y_centre));
  // fixed: a stored window shows its centre within nine orders of its width
  if (std::abs(centre - exponent_of(four_digits(x_min))) > 9 || std::abs(centre - exponent_of(four_digits(x_max))) > 9)
    return ERR_RANGE;
  return 0;
}
