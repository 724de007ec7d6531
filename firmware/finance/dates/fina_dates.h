#pragma once
// Day counts of the Finance calculations and the bonds built on them. Two
// day-count modes (SETUP byte 40): actual days, or 30-day months with the
// 30/360 adjustments. Coupons come once or twice a year (the record's
// coupon frequency, 0 or 1). Dates lie in 1901..2099; years divisible by 4
// are leap years there. Firmware thread only.
#include <cstdint>

#include "firmware/finance/memory/fina_memory.h"
#include "firmware/number/stored/bcd_real.h"
#include "registry/message_ids.h"

bool fina_day_count_360();
int fina_month_days(int year, int month);
// Day numbers: January 1 1901 is day 1 of the actual-day count.
int32_t fina_day_serial_365(int year, int month, int day);
int32_t fina_day_serial(int year, int month, int day);
// Days from d1 to d2 in the current mode (30/360 adjusted in the 360-day one).
int32_t fina_days_between(const FinaDate& d1, const FinaDate& d2);
// 0 Sunday .. 6 Saturday, from the actual-day number.
int fina_weekday(int32_t day_number);
// The message of the date's weekday, "(SUN)" .. "(SAT)".
uint16_t fina_weekday_msg(const FinaDate& d);

// The coupons of a bond settled on d1 and maturing on d2: A days since the
// last coupon, B days to the next, C days of the period (reals), N coupons
// left after d1 and D days from d1 to d2. 0, 16 (a year outside
// 1902..2097) or 1 (break).
struct FinaCoupons {
  BcdReal a, b, c;
  int32_t n, d;
};
uint16_t fina_coupon_schedule(const FinaMemory& arg, FinaCoupons* out);

// Price, accrued interest and cost at the yield YLD (all as paid: negative).
uint16_t fina_bond_price(const FinaMemory& arg, BcdReal* prc, BcdReal* interest, BcdReal* cost);
// The yield at the price PRC (percent a year); at most 256 Newton steps.
uint16_t fina_bond_yield(const FinaMemory& arg, BcdReal* yld);
