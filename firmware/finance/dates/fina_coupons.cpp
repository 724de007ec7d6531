// The coupon schedule of a bond: the coupon on or before settlement, the
// next one, and how many are left up to maturity.
#include <initializer_list>

#include "firmware/finance/dates/fina_dates.h"
#include "firmware/finance/fina_real.h"
#include "firmware/number/poll/num_poll.h"
#include "registry/error_codes.h"

namespace {
bool before(const FinaDate& a, const FinaDate& b) {
  if (a.year != b.year) return a.year < b.year;
  if (a.month != b.month) return a.month < b.month;
  return a.day < b.day;
}

bool leap(int year) { return year % 4 == 0; }

// Half a year back in the actual-day mode, by the month a coupon falls in:
// the month it moves to and the year step. February and August keep the
// maturity's day as far as the shorter month allows.
struct MonthMove {
  int8_t month, year_step;
};
constexpr MonthMove kHalfYearBack[12] = {{7, -1}, {8, -1}, {9, -1}, {10, -1}, {11, -1}, {12, -1},
                                         {1, 0},  {2, 0},  {3, 0},  {4, 0},   {5, 0},   {6, 0}};

FinaDate step_back(FinaDate d, const FinaDate& maturity, bool month_end, bool semiannual) {
  if (!semiannual) {
    --d.year;
    if (d.month == 2 && d.day == 28 && leap(d.year) && month_end) d.day = 29;
    if (d.month == 2 && d.day == 29 && !leap(d.year)) d.day = 28;
    return d;
  }
  const MonthMove& move = kHalfYearBack[d.month - 1];
  const int from = d.month;
  d.month = move.month;
  d.year = static_cast<int16_t>(d.year + move.year_step);
  if (month_end) {
    d.day = static_cast<int16_t>(fina_month_days(d.year, d.month));
  } else if (from == 2 && d.day < maturity.day) {
    d.day = maturity.day;
  } else if (from == 8 && d.day >= 29) {
    d.day = leap(d.year) ? 29 : 28;
  }
  return d;
}

bool on_coupon_date(const FinaDate& d1, const FinaDate& d2, bool semiannual) {
  if (d1.day != d2.day) return false;
  return semiannual ? (d1.month - d2.month) % 6 == 0 : d1.month == d2.month;
}

// The 360-day schedule: P strictly before d1 on the maturity's day.
void schedule_360(const FinaDate& d1, const FinaDate& d2, bool semiannual, FinaCoupons* out) {
  FinaDate p{d2.day, d2.month, static_cast<int16_t>(d1.year - 1)};
  const int months[2] = {d2.month, (d2.month + 5) % 12 + 1};
  for (int year = d1.year - 1; year <= d1.year; ++year)
    for (int k = 0; k < (semiannual ? 2 : 1); ++k) {
      const FinaDate c{d2.day, static_cast<int16_t>(months[k]), static_cast<int16_t>(year)};
      if (before(c, d1) && before(p, c)) p = c;
    }
  const bool coupon = on_coupon_date(d1, d2, semiannual);
  const int32_t period = semiannual ? 180 : 360;
  const int32_t a = coupon ? 0 : fina_days_between(p, d1);
  int32_t n = d2.year - p.year;
  if (semiannual) n = 2 * n + (d2.month > p.month ? 1 : d2.month < p.month ? -1 : 0);
  if (coupon) --n;
  out->a = fina_int(a);
  out->b = fina_int(period - a);
  out->c = fina_int(period);
  out->n = n;
}

// The actual-day schedule: back from maturity until a coupon is on or
// before d1.
uint16_t schedule_365(const FinaDate& d1, const FinaDate& d2, bool semiannual, FinaCoupons* out) {
  const bool month_end = d2.day == fina_month_days(d2.year, d2.month);
  FinaDate coupon = d2, next = d2;
  int32_t n = 0;
  while (before(d1, coupon)) {
    next = coupon;
    coupon = step_back(coupon, d2, month_end, semiannual);
    ++n;
    if (num_poll_break()) return ERR_BREAK;
  }
  const int32_t p = fina_day_serial_365(coupon.year, coupon.month, coupon.day);
  const int32_t s = fina_day_serial_365(d1.year, d1.month, d1.day);
  const int32_t q = fina_day_serial_365(next.year, next.month, next.day);
  out->a = fina_int(s - p);
  out->b = fina_int(q - s);
  out->c = fina_int(q - p);
  out->n = n;
  return 0;
}
}  // namespace

uint16_t fina_coupon_schedule(const FinaMemory& arg, FinaCoupons* out) {
  const FinaDate& d1 = arg.d1;
  const FinaDate& d2 = arg.d2;
  for (const FinaDate* d : {&d1, &d2})
    if (d->year <= 1901 || d->year >= 2098) return ERR_OUT_OF_DOMAIN;
  out->d = fina_days_between(d1, d2);
  const bool semiannual = arg.coupon_freq == 1;
  if (fina_day_count_360()) {
    schedule_360(d1, d2, semiannual, out);
  } else if (uint16_t code = schedule_365(d1, d2, semiannual, out)) {
    return code;
  }
  if (out->n <= 0) {
    out->a = out->b = out->c = BcdReal{};
    out->n = 0;
  }
  return 0;
}
